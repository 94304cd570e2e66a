// The import settings of a book (section "Settings" of its settings file:
// the project file, or the program settings file while the book is
// untitled) and the remembered source PDF (section "Options").
#pragma once

#include "book/BookState.h"
#include "book/PageObjects.h"

#include <QString>

// The book's settings file: ProjectFile(), or the program settings file while untitled.
QString ImportSettingsFile(const BookState &book);

// Look of the link areas made from link annotations (the import settings).
struct PdfLinkStyle
{
    TColorValue RolloutColor = 65535;    // yellow
    TColorValue RolloverColor = 65535;
    int RolloutOpacity = 10;             // percent
    int RolloverOpacity = 30;
    QString RolloverText;                // empty: the link's destination is shown
};

struct TImportSettings
{
    int Dpi = 150;
    int ImageQuality = 76;
    int PDFLayout = 0;
    int TextDirection = 0;
    int VectorProfile = 0;
    int VectorOutput = 0;
    bool ImportTable = true;
    bool ImportLinks = true;
    PdfLinkStyle LinkStyle;

    static TImportSettings Read(const QString &settingsFile);
    // The processor's layout mode: PDFLayout 1 gives 0, 2 gives 1, any other value 2.
    int LayoutMode() const;
};

bool IsVectorOutput(const QString &settingsFile);
bool IsImportTable(const QString &settingsFile);
bool IsImportLinks(const QString &settingsFile);

// LastPDFFileName of section Options: the last PDF an Add, a Replace or a
// command-line run took.
void SaveLastSourceFileName(const QString &settingsFile, const QString &fileName);
// A completed import makes fileName the book's source PDF. A saved book
// keeps the value of its last save in its rollback first, so No at the save
// question puts it back with the book's pages. False (with the reason) when
// the value could not be kept; nothing is written then.
[[nodiscard]] bool RecordLastSourceFileName(const BookState &book, const QString &fileName, QString *errorText);
// The program settings' value is read once a run: later it is what this
// run saved, never what another run wrote to the shared file.
void LoadLastSourceFileName(const QString &settingsFile, QString &fileName);
