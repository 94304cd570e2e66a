#include "book/BookRollback.h"

#include "book/BookDocument.h"
#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/Folders.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Relative paths below folder, sub-folders with a trailing "/", leaving out
// the folders that are no part of the book (the area and import staging).
QStringList bookEntries(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = it.next().mid(folder.size());
        const QString top = rel.section('/', 0, 0);
        if (top == BookRollback::FolderName() || top == BookRollback::StagingFolderName())
            continue;
        out << (it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? rel + '/' : rel);
    }
    return out;
}

bool failed(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

} // namespace

BookRollback::BookRollback(const BookState &book)
    : BookRollback(book.ProjectFile().isEmpty() ? QString() : book.ProjectFolder())
{
    m_projectFile = book.ProjectFile();
}

BookRollback::BookRollback(const QString &bookFolder)
{
    if (bookFolder.isEmpty())
        return;
    m_folder = bookFolder.endsWith('/') ? bookFolder : bookFolder + '/';
    m_area = m_folder + FolderName() + '/';
}

bool BookRollback::Pending() const
{
    // A link in the area's place leads out of the book: it holds no state of it.
    return !m_folder.isEmpty() && IsRealFolder(m_area);
}

bool BookRollback::Begin(QString *errorText)
{
    if (m_folder.isEmpty() || Pending())
        return true;
    // Whatever else has the area's name (a link that came with the folder)
    // goes as itself, so that the area is never made through it.
    if (!RemoveEntry(m_area))
        return failed(errorText, QStringLiteral("\"%1\" cannot be removed.").arg(ExcludeTrailingSlash(m_area)));
    if (!QDir().mkpath(m_area + QStringLiteral("files/data")))
        return failed(errorText, QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(m_area));
    // The data documents are rewritten in place, so they are kept as copies.
    const QStringList entries = bookEntries(m_folder);
    for (const QString &rel : entries) {
        // A link among them is no document of the book's: it is not kept.
        if (!rel.startsWith(QStringLiteral("data/")) || rel.endsWith('/') || QFileInfo(m_folder + rel).isSymLink())
            continue;
        const QString kept = keptFile(rel);
        // Documents of data/ sub-folders (languages/) need their folder in the area.
        if (!QDir().mkpath(QFileInfo(kept).path())) {
            Forget();
            return failed(errorText, QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(QFileInfo(kept).path()));
        }
        if (!CopyFileOver(m_folder + rel, kept, errorText)) {
            Forget();
            return false;
        }
    }
    // The list comes last: an area without it was never complete.
    QString why;
    if (!WriteBytesFile(listFile(), entries.join('\n').toUtf8(), &why)) {
        Forget();
        return failed(errorText, QStringLiteral("\"%1\" could not be written: %2").arg(listFile(), why));
    }
    m_saved = QSet<QString>(entries.begin(), entries.end());
    m_savedRead = true;
    return true;
}

const QSet<QString> &BookRollback::savedEntries()
{
    if (!m_savedRead) {
        m_savedRead = true;
        bool ok = false;
        const QByteArray bytes = ReadBytesFile(listFile(), &ok);
        if (ok) {
            const QStringList entries = QString::fromUtf8(bytes).split('\n', Qt::SkipEmptyParts);
            m_saved = QSet<QString>(entries.begin(), entries.end());
        }
    }
    return m_saved;
}

bool BookRollback::SetAside(const QString &file, QString *errorText)
{
    return SetAsideFrom(file, file, errorText);
}

bool BookRollback::SetAsideFrom(const QString &file, const QString &stoodAt, QString *errorText)
{
    if (m_folder.isEmpty() || !stoodAt.startsWith(m_folder)) {
        if (QFileInfo::exists(file) && !QFile::remove(file))
            return failed(errorText, QStringLiteral("\"%1\" cannot be removed.").arg(file));
        return true;
    }
    // A file behind a linked folder of the book is not the book's own.
    if (LinkOnTheWay(m_folder, stoodAt) || (file != stoodAt && LinkOnTheWay(m_folder, file)))
        return failed(errorText, QStringLiteral("\"%1\" lies behind a link and is left as it is.").arg(file));
    if (!Begin(errorText))
        return false;
    const QString rel = relativeOf(stoodAt);
    const QString kept = keptFile(rel);
    if (!savedEntries().contains(rel) || QFileInfo::exists(kept)) {
        if (QFileInfo::exists(file) && !QFile::remove(file))
            return failed(errorText, QStringLiteral("\"%1\" cannot be removed.").arg(file));
        return true;
    }
    if (!QDir().mkpath(QFileInfo(kept).absolutePath()) || !QFile::rename(file, kept))
        return failed(errorText, QStringLiteral("\"%1\" could not be moved to \"%2\".").arg(file, kept));
    return true;
}

// project.ini of the area: [Project] File names the project file; every
// other section holds the kept keys with their saved values, and [Missing]
// lists as "section/key" the keys that the saved file did not have.
bool BookRollback::KeepProjectValue(const QString &projectFile, const QString &section, const QString &key,
                                    QString *errorText)
{
    if (m_folder.isEmpty() || projectFile.isEmpty())
        return true;
    if (!Begin(errorText))
        return false;
    IniFile kept(projectValuesFile());
    const QString missingKey = section + '/' + key;
    if (kept.ValueExists(section, key) || kept.ValueExists(QStringLiteral("Missing"), missingKey))
        return true;  // the first change keeps the saved value
    const IniFile project(projectFile);
    const bool ok = project.ValueExists(section, key)
                        ? kept.WriteString(section, key, project.ReadString(section, key, QString()))
                        : kept.WriteString(QStringLiteral("Missing"), missingKey, QStringLiteral("1"));
    if (!ok || !kept.WriteString(QStringLiteral("Project"), QStringLiteral("File"), projectFile))
        return failed(errorText, QStringLiteral("\"%1\" could not be written.").arg(projectValuesFile()));
    return true;
}

bool BookRollback::restoreProjectValues(QString *errorText)
{
    if (!QFileInfo::exists(projectValuesFile()))
        return true;
    const IniFile kept(projectValuesFile());
    IniFile project(kept.ReadString(QStringLiteral("Project"), QStringLiteral("File"), QString()));
    if (project.FileName().isEmpty() || !QFileInfo::exists(project.FileName()))
        return true;  // the book's project file is gone: nothing to put back
    // Only this book's own project file: an area that came with the folder
    // may name any file.
    if (project.FileName() != m_projectFile
        && QDir::cleanPath(BookDocument::ProjectFolderOf(project.FileName())) != QDir::cleanPath(m_folder))
        return true;
    bool ok = true;
    for (const QString &section : kept.ReadSections()) {
        if (section.compare(QStringLiteral("Project"), Qt::CaseInsensitive) == 0)
            continue;
        const bool missing = section.compare(QStringLiteral("Missing"), Qt::CaseInsensitive) == 0;
        for (const QString &key : kept.ReadSection(section)) {
            if (missing)
                ok = project.DeleteKey(key.section('/', 0, 0), key.section('/', 1)) && ok;
            else
                ok = project.WriteString(section, key, kept.ReadString(section, key, QString())) && ok;
        }
    }
    if (!ok)
        return failed(errorText, QStringLiteral("\"%1\" could not be written.").arg(project.FileName()));
    return true;
}

bool BookRollback::Restore(QString *errorText)
{
    if (!Pending())
        return true;
    const bool listed = QFileInfo::exists(listFile());
    const QSet<QString> saved = savedEntries();
    bool ok = true;
    auto fail = [&](const QString &text) {
        if (ok)
            failed(errorText, text);
        ok = false;
    };
    // What was added since the save goes; folders deepest first.
    QStringList added;
    if (listed)
        for (const QString &rel : bookEntries(m_folder))
            if (!saved.contains(rel))
                added << rel;
    std::sort(added.begin(), added.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &rel : added) {
        if (!RemoveEntry(m_folder + rel))
            fail(QStringLiteral("\"%1\" cannot be removed.").arg(m_folder + rel));
    }
    // What was set aside comes back: the area's own files only, never
    // through or from a link, and never into a linked folder of the book.
    const QString keptRoot = keptFile(QString());
    if (IsRealFolder(keptRoot)) {
        QDirIterator it(keptRoot, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString kept = it.next();
            const QString target = m_folder + kept.mid(keptRoot.size());
            if (LinkOnTheWay(m_folder, target) || !RemoveEntry(target)
                || !QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::rename(kept, target))
                fail(QStringLiteral("\"%1\" could not be moved back to \"%2\".").arg(kept, target));
        }
    }
    // Saved folders that a change emptied away (never made behind a link).
    for (const QString &rel : saved)
        if (rel.endsWith('/') && !LinkOnTheWay(m_folder, m_folder + rel))
            QDir().mkpath(m_folder + rel);
    QString projectError;
    if (!restoreProjectValues(&projectError))
        fail(projectError);
    if (ok) {
        Forget();
        RemoveEntry(m_folder + StagingFolderName());
    }
    return ok;
}

void BookRollback::Forget()
{
    if (!m_folder.isEmpty())
        RemoveEntry(m_area);
    m_saved.clear();
    m_savedRead = false;
}
