// The list of recently left projects: ten entries in the File menu ("0" the
// newest), the first nine also on the welcome panel, kept in the program
// settings file under [RecentProject] with the keys "0" to "9".
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class IniFile;

class RecentProjects
{
public:
    static constexpr int MaxEntries = 10;     // menu items
    static constexpr int MaxWelcomeRows = 9;  // rows of the welcome panel

    // The paths shown, newest first; never more than ten, never twice.
    const QStringList &Entries() const { return m_entries; }

    // False when the path is one of the entries (SameProjectPath).
    bool IsNotInRecentList(const QString &path) const;

    // Puts currentProject (made absolute) first and the entries after it, when the project
    // is not listed yet; a listed project keeps its place and nothing is
    // written. Nothing for an empty path. The entries are those the file
    // holds at that moment (as Load finds them), so that a project another
    // run listed meanwhile stays.
    bool Save(IniFile &programIni, const QString &currentProject) const;

    // Reads the keys "0" to "9", skipping empty values, relative paths
    // (which name no one file), missing files and repeats; the entries
    // become exactly what was found.
    void Load(const IniFile &programIni);

private:
    QStringList m_entries;
};

// A path shortened to fit a label of the welcome panel (290 pixels wide):
// first 19 characters, "...", last 30; then leading folders dropped, or the
// last word cut, until it fits. textWidth measures a text in pixels.
QString ShortenPathForLabel(const QString &path, const std::function<int(const QString &)> &textWidth);

// A project file's path as the program keeps it, however it was named (a
// program argument, a dialog, the recent list): absolute, a relative path
// taken from the current folder, and cleaned. Empty stays empty.
QString AbsoluteProjectPath(const QString &path);

// The same project file, as the program compares project paths: their
// absolute forms are equal (letter case counts, as it does in file names), or
// both lead to one file (through a linked folder, or a hard link).
bool SameProjectPath(const QString &a, const QString &b);
