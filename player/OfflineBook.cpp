#include "player/OfflineBook.h"

#include "common/AppPaths.h"
#include "common/ArchiveOffsetTrailer.h"
#include "common/ConvertPublic.h"
#include "common/Folders.h"
#include "common/ProcessEnded.h"
#include "common/ZipFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QRegularExpression>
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
    for (int64_t left = archive.Length; error.isEmpty() && left > 0;) {
        const QByteArray block = exe.read(std::min<int64_t>(left, 8192));
        if (block.isEmpty())
            error = exe.errorString();
        else if (zip.write(block) != block.size())
            error = zip.errorString();
        left -= block.size();
    }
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
    start.Found = true;
    bool ok = false;
    const int page = ExtractBetween(text, "\"main?page=", "\"").toInt(&ok);
    start.Page = ok ? page : 1;
    // Publishing escapes the title for HTML: the caption shows the text itself.
    start.Title = QTextDocumentFragment::fromHtml(ExtractBetween(text, "<title>", "</title>")).toPlainText();
    return start;
}

QString OfflineTempTemplate(qint64 pid)
{
    return "offline-" + QString::number(pid) + "-XXXXXX";
}

namespace {

// True when the process pid has ended: never for our own process or a
// number that is no process id (0 and -1 would address process groups).
} // namespace

void SweepLeftBooks(const QString &tempFolder)
{
    static const QRegularExpression name(QStringLiteral("^offline-([0-9]{1,10})-[A-Za-z0-9]{6}(\\.zip)?$"));
    const QFileInfoList entries =
        QDir(tempFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (!match.hasMatch() || !ProcessHasEnded(match.captured(1).toLongLong()))
            continue;
        if (entry.isDir() && !entry.isSymLink()) {
            ClearFolder(entry.filePath());
            QDir().rmdir(entry.filePath());
        } else {
            QFile::remove(entry.filePath());
        }
    }
}

OfflineBook::~OfflineBook() { Close(); }

bool OfflineBook::Open(const QString &exeFile, QString *errorText)
{
    Close();
    const QString temp = GetTempFolder();
    SweepLeftBooks(temp);
    QString error;
    const QString ownName = OfflineTempTemplate(QCoreApplication::applicationPid());
    // Removed on every way out of here: the book is unpacked from it at once.
    QTemporaryFile zip(temp + ownName + ".zip");
    QTemporaryDir folder(temp + ownName);
    folder.setAutoRemove(false);
    if (!zip.open())
        error = "Fail to generate file \"" + zip.fileTemplate() + "\"" + zip.errorString();
    else if (!folder.isValid())
        error = "Fail to create directory: \r\n\r\n\"" + folder.path() + "\"";
    else if (ExtractBookArchive(exeFile, zip.fileName(), &error)) {
        m_bookFolder = IncludeTrailingSlash(folder.path());
        if (!UnzipToFolder(zip.fileName(), m_bookFolder, &error))
            error = "The book cannot be unpacked: " + error;
        else if (!QFileInfo(m_bookFolder + kPlayerPageName).isFile())
            error = QStringLiteral("The book has no ") + kPlayerPageName;
    }
    if (!error.isEmpty()) {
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
    if (!m_bookFolder.isEmpty() && QFileInfo(m_bookFolder).isDir()) {
        ClearFolder(m_bookFolder);
        QDir().rmdir(m_bookFolder);
    }
    m_bookFolder.clear();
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
