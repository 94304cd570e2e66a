// The page-object records of a book: identifiers, lookups, clearing, and
// their sections in the project file (AudioInfo, LinkInfo, VideoInfo,
// ButtonInfo, GalleryInfo with a Count each, then one section per record).
//
// Paths of files inside the book folder are stored relative to it ("content/
// audios/song.mp3"), so a project folder moved to another place or machine
// still finds them; in memory they are absolute. Paths elsewhere are stored
// as they stand.
#pragma once

#include "book/BookState.h"

#include <QPoint>
#include <QString>

#include <functional>

class BookDocument;
class IniFile;

// Largest Id of the kind, 0 for an empty list.
int MaxAudioId(const BookState &book);
int MaxLinkId(const BookState &book);
int MaxVideoId(const BookState &book);
int MaxButtonId(const BookState &book);
int MaxGalleryId(const BookState &book);

// The record with that Id, searched from the end of the list; nullptr when none.
TAudioInfo *FindAudioInfo(const BookState &book, int id);
TLinkInfo *FindLinkInfo(const BookState &book, int id);
TVideoInfo *FindVideoInfo(const BookState &book, int id);
TButtonInfo *FindButtonInfo(const BookState &book, int id);
TGalleryInfo *FindGalleryInfo(const BookState &book, int id);

// Frees the records of the five kinds. The window's ClearPageObjects also
// clears the selection frame, the bookmark tabs and the on-page controls.
void ClearPageObjectRecords(PageObjectRecords &records);

// Writes one kind's records into the project file: erases the old record
// sections, writes Count, then one section per record. False (with the
// reason) when the file cannot be written.
[[nodiscard]] bool SaveAudioSections(const BookState &book, IniFile &ini, QString *errorText = nullptr);
[[nodiscard]] bool SaveLinkSections(const BookState &book, IniFile &ini, QString *errorText = nullptr);
[[nodiscard]] bool SaveVideoSections(const BookState &book, IniFile &ini, QString *errorText = nullptr);
[[nodiscard]] bool SaveButtonSections(const BookState &book, IniFile &ini, QString *errorText = nullptr);
[[nodiscard]] bool SaveGallerySections(const BookState &book, IniFile &ini, QString *errorText = nullptr);
// The five kinds in the order audio, link, video, button, gallery.
[[nodiscard]] bool SavePageObjectSections(const BookState &book, IniFile &ini, QString *errorText = nullptr);

// What the loaders need besides the file.
struct PageObjectLoadContext
{
    // Top-left of the left page picture on screen: an audio record without
    // Left/Top gets this point moved by 5, 5.
    QPoint audioIconOrigin;
    // Title of the warning about a button whose picture is gone.
    QString warningCaption;
    // Reads the links from data/hotlinks.xml of the book folder, replacing
    // the link records; called when the project file holds no links.
    std::function<void(BookDocument &)> readHotlinksXml;
};

// Append the records stored in the project file to the kind's list (the
// caller empties the lists first). Files are resolved against ProjectFolder().
void LoadAudioSections(BookDocument &book, const IniFile &ini, const PageObjectLoadContext &context);
void LoadLinkSections(BookDocument &book, const IniFile &ini, const PageObjectLoadContext &context);
void LoadVideoSections(BookDocument &book, const IniFile &ini, const PageObjectLoadContext &context);
void LoadButtonSections(BookDocument &book, const IniFile &ini, const PageObjectLoadContext &context);
void LoadGallerySections(BookDocument &book, const IniFile &ini, const PageObjectLoadContext &context);
// The five kinds in the order audio, link, video, button, gallery.
void LoadPageObjectSections(BookDocument &book, const IniFile &ini, const PageObjectLoadContext &context);

// Rewrites every record path that lies in oldFolder to the same place in
// newFolder (the book folder was copied there by a save).
void MoveRecordPaths(PageObjectRecords &records, const QString &oldFolder, const QString &newFolder);

// The name part of a stored path; "\" counts as a separator too, so books
// made on Windows find their media by name.
QString StoredPathName(const QString &path);
// A path as stored: relative to bookFolder when the file lies inside it.
QString StoredBookPath(const QString &path, const QString &bookFolder);
// A stored path made absolute: a relative one names a file of bookFolder
// when that file exists; anything else is returned as it stands.
QString ResolvedBookPath(const QString &stored, const QString &bookFolder);
