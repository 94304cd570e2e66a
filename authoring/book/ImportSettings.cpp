/*
 * Reads a book's import settings and keeps its remembered source PDF in an INI settings file: the
 * project file, or the program settings file while the book is untitled. Read takes every import
 * key in one reading and uses defaults for missing keys. Each Is* helper does a full Read to get
 * one value. The program settings' last PDF is cached in a function-local static that the first
 * load or any save fills. After that, loads of that file return the cache instead of rereading the
 * shared file.
 */
#include "book/ImportSettings.h"

#include "book/BookRollback.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kOptions = QStringLiteral("Options");
const QString kLastPdf = QStringLiteral("LastPDFFileName");

// The program settings' last PDF as this run knows it: read once, then
// changed only by this run's own imports. Other runs write the same file, and
// an untitled book must not take its e-book source from another run's PDF.
struct RunLastPdf
{
    // The file the cached name belongs to. It stays empty until the first load or save of the
    // program settings, so no lookup matches before then.
    QString settingsFile;
    QString fileName;
};
RunLastPdf &RunsLastPdf()
{
    static RunLastPdf known;
    return known;
}
// A plain string comparison, so another spelling of the same path counts as a different file and
// is read from disk.
bool IsProgramSettings(const QString &settingsFile) { return settingsFile == ProgramIniPath(); }
} // namespace

QString ImportSettingsFile(const BookState &book)
{
    // An empty project file means the book is untitled.
    return book.ProjectFile().isEmpty() ? ProgramIniPath() : book.ProjectFile();
}

TImportSettings TImportSettings::Read(const QString &settingsFile)
{
    IniFile ini(settingsFile);
    ini.BeginUpdate();  // every key from one reading of the file
    TImportSettings s;
    s.Dpi = ini.ReadInteger(kSettings, QStringLiteral("DPI"), 150);
    s.ImageQuality = ini.ReadInteger(kSettings, QStringLiteral("ImageQuality"), 76);
    s.PDFLayout = ini.ReadInteger(kSettings, QStringLiteral("PDFLayout"), 0);
    s.TextDirection = ini.ReadInteger(kSettings, QStringLiteral("TextDirection"), 0);
    s.VectorProfile = ini.ReadInteger(kSettings, QStringLiteral("VectorProfile"), 0);
    s.VectorOutput = ini.ReadInteger(kSettings, QStringLiteral("VectorOutput"), 0);
    s.ImportTable = ini.ReadBool(kSettings, QStringLiteral("ImportTable"), true);
    s.ImportLinks = ini.ReadBool(kSettings, QStringLiteral("ImportLinks"), true);
    s.LinkStyle.RolloutColor = TColorValue(ini.ReadInteger(kSettings, QStringLiteral("DefaultRolloutColor"), 65535));
    s.LinkStyle.RolloverColor = TColorValue(ini.ReadInteger(kSettings, QStringLiteral("DefaultRolloverColor"), 65535));
    s.LinkStyle.RolloutOpacity = ini.ReadInteger(kSettings, QStringLiteral("DefaultRolloutOpacity"), 10);
    s.LinkStyle.RolloverOpacity = ini.ReadInteger(kSettings, QStringLiteral("DefaultRolloverOpacity"), 30);
    s.LinkStyle.RolloverText = ini.ReadString(kSettings, QStringLiteral("DefaultRolloverText"), QString());
    ini.EndUpdate();
    return s;
}

int TImportSettings::LayoutMode() const
{
    switch (PDFLayout) {
    case 1: return 0;
    case 2: return 1;
    default: return 2;
    }
}

// Each of these helpers rereads the whole file through Read, so calling several in a row reads it
// several times.
bool IsVectorOutput(const QString &settingsFile) { return TImportSettings::Read(settingsFile).VectorOutput == 1; }

bool IsImportTable(const QString &settingsFile) { return TImportSettings::Read(settingsFile).ImportTable; }

bool IsImportLinks(const QString &settingsFile) { return TImportSettings::Read(settingsFile).ImportLinks; }

void SaveLastSourceFileName(const QString &settingsFile, const QString &fileName)
{
    // The value goes to disk first. Only for the program settings does the cache follow, so a
    // project file is always read fresh.
    IniFile(settingsFile).WriteString(kOptions, kLastPdf, fileName);
    if (IsProgramSettings(settingsFile))
        RunsLastPdf() = {settingsFile, fileName};
}

bool RecordLastSourceFileName(const BookState &book, const QString &fileName, QString *errorText)
{
    // The rollback keeps the old value before anything is written, so a failure leaves both the
    // file and the cache unchanged.
    if (!BookRollback(book).KeepProjectValue(book.ProjectFile(), kOptions, kLastPdf, errorText))
        return false;
    SaveLastSourceFileName(ImportSettingsFile(book), fileName);
    return true;
}

void LoadLastSourceFileName(const QString &settingsFile, QString &fileName)
{
    RunLastPdf &known = RunsLastPdf();
    // The cache answers only once it was filled for this same path; the first call falls through
    // and reads the file.
    if (IsProgramSettings(settingsFile) && known.settingsFile == settingsFile) {
        fileName = known.fileName;
        return;
    }
    fileName = IniFile(settingsFile).ReadString(kOptions, kLastPdf, QString());
    if (IsProgramSettings(settingsFile))
        known = {settingsFile, fileName};
}
