/*
 * Gets the book out of a package and keeps it while it plays. Open cuts the archive out of the
 * program file into a temporary file, checks its directory against the package limits and the free
 * space, unpacks it into a temporary folder and reads the start page; Close removes the folder.
 * m_bookFolder is set once the archive is cut out, and Close removes whatever folder it names, so
 * a failing Open leaves no book behind.
 */
#include "player/OfflineBook.h"

#include "common/AppPaths.h"
#include "common/ArchiveOffsetTrailer.h"
#include "common/ConvertPublic.h"
#include "common/Folders.h"
#include "common/RunOwnedEntries.h"
#include "common/ZipFolder.h"
#include "player/PackageLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextDocumentFragment>

int64_t ReadArchiveOffset(const QString &exeFile, QString *errorText)
{
    TPackageArchive archive;
    return FindPackageArchive(exeFile, &archive, errorText) ? archive.Offset : 0;
}

bool ExtractBookArchive(const QString &exeFile, const QString &zipFile, QString *errorText)
{
    TPackageArchive archive;
    if (!FindPackageArchive(exeFile, &archive, errorText))
        return false;
    QFile exe(exeFile);
    QFile zip(zipFile);
    QString error;
    if (!exe.open(QIODevice::ReadOnly) || !exe.seek(archive.Offset))
        error = exe.errorString();
    else if (!zip.open(QIODevice::WriteOnly | QIODevice::Truncate))
        error = zip.errorString();
    // Copies at most 8192 bytes a round: an archive of 20000 bytes goes in blocks of 8192, 8192
    // and 3616. The first error stops the copy.
    for (int64_t left = archive.Length; error.isEmpty() && left > 0;) {
        const QByteArray block = exe.read(std::min<int64_t>(left, 8192));
        if (block.isEmpty())
            error = exe.errorString();
        else if (zip.write(block) != block.size())
            error = zip.errorString();
        left -= block.size();
    }
    // Flushing surfaces a write error still held in the buffer before success is returned.
    if (error.isEmpty() && !zip.flush())
        error = zip.errorString();
    if (error.isEmpty())
        return true;
    zip.close();
    QFile::remove(zipFile);
    if (errorText)
        *errorText = "Fail to generate file \"" + zipFile + "\"" + error;
    return false;
}

TStartPage ReadStartPage(const QString &indexFile)
{
    TStartPage start;
    if (!QFileInfo(indexFile).isFile())
        return start;
    const QString text = LoadTextFile(indexFile);
    // Found is set for any index.html that exists, whatever it holds.
    start.Found = true;
    bool ok = false;
    // The number runs up to the next quote: "main?page=12" gives 12, while "main?page=x" or no
    // such text gives 1.
    const int page = ExtractBetween(text, "\"main?page=", "\"").toInt(&ok);
    start.Page = ok ? page : 1;
    // Publishing escapes the title for HTML: the caption shows the text itself.
    start.Title = QTextDocumentFragment::fromHtml(ExtractBetween(text, "<title>", "</title>")).toPlainText();
    return start;
}

QString OfflineTempTemplate(qint64 pid)
{
    return RunOwnedTemplate(QStringLiteral("offline"), pid);
}

void SweepLeftBooks(const QString &tempFolder)
{
    SweepEntriesOfEndedRuns(tempFolder, QStringLiteral("offline"), {QStringLiteral(".zip")});
}

OfflineBook::~OfflineBook() { Close(); }

namespace {

// Why the archive may not be unpacked into folder; empty when it may.
QString RefusalOfArchive(const QString &zipFile, const QString &folder)
{
    TPackageTotals totals;
    totals.ArchiveBytes = QFileInfo(zipFile).size();
    qint64 entries = 0, unpacked = 0;
    if (!ZipArchiveTotals(zipFile, &entries, &unpacked))
        return QStringLiteral("The book cannot be unpacked: its archive is damaged.");
    totals.Entries = entries;
    totals.UnpackedBytes = unpacked;
    // The free space is asked of the book folder, where the entries will go.
    return PackageRefusal(totals, FreeBytesIn(folder));
}

} // namespace

bool OfflineBook::Open(const QString &exeFile, QString *errorText, const std::function<bool()> &cancelled)
{
    Close();
    const QString temp = GetTempFolder();
    // Leftovers of players that ended without cleaning up are removed before this player adds its
    // own.
    SweepLeftBooks(temp);
    QString error;
    const QString ownName = OfflineTempTemplate(QCoreApplication::applicationPid());
    // Removed on every way out of here: the book is unpacked from it at once.
    QTemporaryFile zip(temp + ownName + ".zip");
    QTemporaryDir folder(temp + ownName);
    // The folder must outlive this call; Close removes it through m_bookFolder.
    folder.setAutoRemove(false);
    if (!zip.open())
        error = "Fail to generate file \"" + zip.fileTemplate() + "\"" + zip.errorString();
    else if (!folder.isValid())
        error = "Fail to create directory: \r\n\r\n\"" + folder.path() + "\"";
    else if (ExtractBookArchive(exeFile, zip.fileName(), &error)) {
        m_bookFolder = IncludeTrailingSlash(folder.path());
        // The limits are checked before unpacking, so a refused archive writes no entry.
        const QString refusal = RefusalOfArchive(zip.fileName(), m_bookFolder);
        if (!refusal.isEmpty())
            error = refusal;
        else if (!UnzipToFolder(zip.fileName(), m_bookFolder, &error, cancelled))
            error = "The book cannot be unpacked: " + error;
        else if (!QFileInfo(m_bookFolder + kPlayerPageName).isFile())
            error = QStringLiteral("The book has no ") + kPlayerPageName;
    }
    if (!error.isEmpty()) {
        // rmdir removes only an empty folder; a partly unpacked one is removed by Close through
        // m_bookFolder.
        if (folder.isValid())
            QDir().rmdir(folder.path());  // in case nothing came into it
        Close();
        if (errorText)
            *errorText = error;
        return false;
    }
    m_startPage = ReadStartPage(m_bookFolder + "index.html");
    return true;
}

void OfflineBook::Close()
{
    if (!m_bookFolder.isEmpty())
        RemoveFolder(m_bookFolder);
    m_bookFolder.clear();
    // The start page is reset too, so Movie and StartPage tell nothing of a closed book.
    m_startPage = {};
}

QString OfflineBook::Movie() const
{
    return m_bookFolder.isEmpty() ? QString()
                                  : m_bookFolder + kPlayerPageName + "?page=" + QString::number(m_startPage.Page);
}

QString OfflineBook::IconFile() const
{
    const QString icon = m_bookFolder + kOfflineIconName;
    return !m_bookFolder.isEmpty() && QFileInfo(icon).isFile() ? icon : QString();
}
