/*
 * Normalizes and compares project file paths, keeps the recent projects list in the program
 * settings file, and shortens paths to fit welcome panel labels. Load rebuilds the entries from
 * the file, keeping only existing absolute files, each once. Save reads the file's list again
 * inside one IniFile change, puts the new project first and writes the section back, so entries
 * another run added meanwhile are kept. Both lean on SameProjectPath, which counts two paths as
 * equal when their cleaned absolute forms match or they reach one file.
 */
#include "book/RecentProjects.h"

#include "common/CopyFileOver.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("RecentProject");
}

QString AbsoluteProjectPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    // A relative path is taken from the current folder, then cleaned: from /home/u,
    // "a/./b/../c.qlp" becomes /home/u/a/c.qlp.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool SameProjectPath(const QString &a, const QString &b)
{
    const QString first = AbsoluteProjectPath(a), second = AbsoluteProjectPath(b);
    if (first == second)
        return true;
    // Two paths to one file: a linked folder on the way, a hard link.
    return !first.isEmpty() && !second.isEmpty() && IsSameFile(first, second);
}

bool RecentProjects::IsNotInRecentList(const QString &path) const
{
    for (const QString &entry : m_entries)
        if (SameProjectPath(entry, path))
            return false;
    return true;
}

bool RecentProjects::Save(IniFile &programIni, const QString &project) const
{
    const QString currentProject = AbsoluteProjectPath(project);
    // An empty path, or one already listed, returns true and writes nothing, so a listed project
    // keeps its place.
    if (currentProject.isEmpty() || !IsNotInRecentList(currentProject))
        return true;
    // The others are the list as the file holds it now, read and written as
    // one change: a project another run beside this one put there stays.
    bool ok = true;
    const bool written = programIni.Change([&] {
        RecentProjects others;
        others.Load(programIni);
        // With ten entries in the file and a new project, the new one goes first and the oldest is
        // dropped, as the list stops at MaxEntries.
        QStringList entries = {currentProject};
        for (const QString &entry : std::as_const(others.m_entries))
            if (!SameProjectPath(entry, currentProject) && entries.size() < MaxEntries)
                entries << entry;
        // The whole section is erased first so no old key outlasts a shorter list; writing stops
        // at the first failed key.
        ok = programIni.EraseSection(kSection);
        for (int i = 0; ok && i < entries.size(); ++i)
            ok = programIni.WriteString(kSection, QString::number(i), entries[i]);
    });
    return ok && written;
}

void RecentProjects::Load(const IniFile &programIni)
{
    m_entries.clear();
    for (int key = 0; key < MaxEntries; ++key) {
        const QString path = programIni.ReadString(kSection, QString::number(key), QString());
        // Entries are appended without gaps, so a skipped key moves the later ones up.
        if (path.isEmpty() || QDir::isRelativePath(path) || !QFileInfo(path).isFile() || !IsNotInRecentList(path))
            continue;
        m_entries << path;
    }
}

QString ShortenPathForLabel(const QString &path, const std::function<int(const QString &)> &textWidth)
{
    constexpr int kWidth = 290;
    QString text = path;
    // A path too wide becomes 19 characters, "...", and the last 30, which is 52 characters. The
    // loop then drops text up to each slash; with none left, it cuts the last blank-separated word
    // and adds ".qlp". It stops once the text fits, or when no blank is left, even if it is still
    // too wide.
    if (textWidth(text) > kWidth)
        text = text.left(19) + "..." + text.right(30);
    while (textWidth(text) > kWidth) {
        const int slash = text.indexOf('/');
        if (slash >= 0) {
            text = text.mid(slash + 1);
            continue;
        }
        const int blank = text.lastIndexOf(' ');
        if (blank < 0)
            break;
        text = text.left(blank).trimmed() + ".qlp";
    }
    return text;
}
