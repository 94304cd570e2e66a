// What the gallery dialog does without its widgets: the remembered settings
// ([GallerySettings] of the program settings file), the picture rows with
// their moves, the OK check, the record it fills and the preview collage it
// writes into the private temporary folder.
#pragma once

#include "book/PageObjects.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TGallerySettings
{
    int Duration = 3;               // seconds per picture, 1..100
    TColorValue BackgroundColor = 0;
    bool ShowControlBar = true;
    bool ShowBackground = false;

    friend bool operator==(const TGallerySettings &, const TGallerySettings &) = default;
};

TGallerySettings LoadGallerySettings(const QString &programIni);
// ShowBackground is written last.
bool SaveGallerySettings(const QString &programIni, const TGallerySettings &settings);

// The values of a gallery record shown by the dialog.
TGallerySettings GallerySettingsOf(const TGalleryInfo &gallery);

struct TGalleryRow
{
    QString FileName;
    QString URL;

    friend bool operator==(const TGalleryRow &, const TGalleryRow &) = default;
};

// The picture list: rows in showing order and the focused row (-1: none).
class TGalleryRows
{
public:
    std::vector<TGalleryRow> Rows;
    int Focused = -1;

    static TGalleryRows Of(const TGalleryInfo &gallery);

    // Each file becomes a row after the focused one (or at the end) with an
    // empty address, and is focused in turn.
    void AddFiles(const QStringList &files);
    // The focused row's file, or a new row when none is focused.
    void ReplaceFile(const QString &file);
    void DeleteFocused();
    void MoveUp();
    void MoveDown();
    QStringList Files() const;
};

// The OK check: a warning and false for an empty list or a first picture
// that cannot be read (it makes the gallery's preview).
bool CheckGalleryRows(const TGalleryRows &rows);

// Pictures, addresses and settings into the record (ThumbnialFileName is the
// collage's business).
void FillGalleryRecord(TGalleryInfo &gallery, const TGalleryRows &rows, const TGallerySettings &settings);

// Writes the collage of the first four rows under a new name in the
// temporary folder's assets/ and returns its path; empty with the reason
// when the folder cannot be made or the collage not written.
QString WriteGalleryPreview(const QStringList &files, QString *errorText);

// Deletes a collage WriteGalleryPreview made, and its folder once nothing is
// left there.
void RemoveGalleryPreview(const QString &collage);
