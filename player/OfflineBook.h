// The book an offline package carries: the player's own program file ends
// with the book's ZIP archive and the offset trailer
// (common/ArchiveOffsetTrailer.h). The archive is cut out into a private
// temporary file, unpacked into a private temporary folder and the file is
// deleted; the folder goes when the book is closed. Both names are unique
// (made by mkstemp/mkdtemp) inside GetTempFolder(), so players running at the
// same time never share them, and carry the player's process id, so a later
// player removes what a killed one left. No window is needed here.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The archive offset of a package: the number its last 10 bytes give, 0 when
// the file cannot be read, is shorter than a trailer, or the trailer is no
// positive number or points past the file's end (*errorText says which).
int64_t ReadArchiveOffset(const QString &exeFile, QString *errorText = nullptr);

// Copies the archive of exeFile (the bytes from its offset up to the
// trailer) into zipFile, replacing it. False with the reason when exeFile
// holds no archive or the copy fails (a partial zipFile is removed).
[[nodiscard]] bool ExtractBookArchive(const QString &exeFile, const QString &zipFile, QString *errorText = nullptr);

// What the start page index.html tells the player: the number quoted after
// "\"main?page=" (1 when missing or no number) and the text of <title>
// (trimmed, its HTML character references read).
struct TStartPage
{
    int Page = 1;
    QString Title;
    bool Found = false;  // false: no index.html, the title says nothing
};
TStartPage ReadStartPage(const QString &indexFile);

// The names of the temporary files of a player: "offline-<pid>-XXXXXX" for
// the book folder and "offline-<pid>-XXXXXX.zip" for the archive, pid being
// the player's process id.
QString OfflineTempTemplate(qint64 pid);

// Removes from tempFolder the books and archives of players that ended
// without removing them (killed): names of the form above whose process is
// gone. Links are removed as links, never followed; what a running player
// or an unknown process owns stays.
void SweepLeftBooks(const QString &tempFolder);

// The player page of a book played from page: "<folder>main.html?page=<n>".
inline constexpr const char *kPlayerPageName = "main.html";

class OfflineBook
{
public:
    OfflineBook() = default;
    ~OfflineBook();
    OfflineBook(const OfflineBook &) = delete;
    OfflineBook &operator=(const OfflineBook &) = delete;

    // Unpacks the archive of exeFile into a new private folder. False with
    // the reason when the package holds no archive, the archive is refused
    // before unpacking (PackageLimits.h), cannot be unpacked (a cut or
    // damaged archive, or one with entries that would land outside the
    // folder), the unpacking is cancelled (asked between entries) or the
    // book has no player page; nothing of the attempt is left behind then.
    [[nodiscard]] bool Open(const QString &exeFile, QString *errorText = nullptr,
                            const std::function<bool()> &cancelled = {});
    // Empties and removes the book folder (no-op when none).
    void Close();

    // The folder the book was unpacked into, with a trailing "/"; empty
    // before Open and after Close.
    QString BookFolder() const { return m_bookFolder; }
    const TStartPage &StartPage() const { return m_startPage; }
    // The movie that plays the book at its start page.
    QString Movie() const;
    // The custom icon the book carries; empty when there is none.
    QString IconFile() const;

private:
    QString m_bookFolder;
    TStartPage m_startPage;
};
