/*
 * Packs a folder's regular files into a ZIP archive with minizip, and unpacks an archive into a
 * folder. ZipFolder lists the files in name order, writes each one as a deflated entry into a
 * temporary file, and only then renames that file over the archive name. UnzipToFolder first reads
 * the whole central directory and refuses the archive outright if any entry is a link or an unsafe
 * path. An Extraction then makes folders and files, noting each one it created, so a failure or a
 * cancellation removes them again. ZipArchiveTotals counts the entries and their unpacked size
 * without extracting anything.
 */
#include "common/ZipFolder.h"

#include "common/AppPaths.h"
#include "common/CopyFileOver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <unzip.h>
#include <zip.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <vector>

namespace {

// Shared by the check between entries and the check between chunks of one entry, so the caller
// sees the same text either way.
const QString kStoppedText = QStringLiteral("The unpacking was stopped.");

constexpr int kChunk = 64 * 1024;
// The upper byte of an entry's "version made by" names its host system; only for Unix (3) do the
// external attributes carry Unix permission bits.
constexpr unsigned kHostUnix = 3;
constexpr uLong kUtf8NameFlag = 0x800;  // general purpose bit 11: the name is UTF-8

// errorText may be null; every error path goes through here.
void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

// Files below folder, with their paths relative to it, in name order.
// Links are left out: a link may point out of the folder, and the archive
// carries the folder's own files only.
void listFiles(const QString &folder, const QString &relative, QStringList &out)
{
    // Hidden and System entries are listed so that dot files are packed. Anything that is neither
    // a folder nor a regular file is skipped below.
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = relative + entry.fileName();
        // Checked before isDir, because isDir follows a link and would pack the folder it points
        // to.
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            listFiles(entry.filePath(), name + '/', out);
        else if (entry.isFile())
            out.append(name);
    }
}

// ZIP times are local times with no zone. The month is counted from 0 and the year is the full
// year; applyAttributes undoes both.
tm_zip zipTime(const QDateTime &when)
{
    const QDateTime local = when.toLocalTime();
    tm_zip t{};
    t.tm_sec = uInt(local.time().second());
    t.tm_min = uInt(local.time().minute());
    t.tm_hour = uInt(local.time().hour());
    t.tm_mday = uInt(local.date().day());
    t.tm_mon = uInt(local.date().month() - 1);
    t.tm_year = uInt(local.date().year());
    return t;
}

bool isAscii(const QByteArray &bytes)
{
    // A name made only of bytes below 0x80 reads the same in any encoding, so it needs no UTF-8
    // flag.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The archive could not be written: the system's reason when the failed
// write left one (a full disk), else just that.
QString archiveWriteError(const QString &archiveName, int errorNumber)
{
    // errno 0 means minizip failed without a system reason, so no reason is appended.
    if (errorNumber == 0)
        return QStringLiteral("Cannot write the archive \"%1\".").arg(archiveName);
    return QStringLiteral("Cannot write the archive \"%1\": %2").arg(archiveName, SystemErrorText(errorNumber));
}

bool addFile(zipFile zf, const QString &path, const QString &entryName, const QString &archiveName,
             QString *errorText)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(errorText, QStringLiteral("Cannot open \"%1\": %2").arg(path, in.errorString()));
        return false;
    }
    zip_fileinfo info{};
    info.tmz_date = zipTime(QFileInfo(path).lastModified());
    const QByteArray name = entryName.toUtf8();
    // Files of 4 GiB less one byte or more need zip64 sizes, which must be requested when the
    // entry is opened.
    const int zip64 = in.size() >= 0xFFFFFFFFLL ? 1 : 0;
    // No extra fields and no comment; default deflate settings with raw deflate (negative window
    // bits); no password. The UTF-8 name flag is set only for non-ASCII names.
    if (zipOpenNewFileInZip4_64(zf, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                isAscii(name) ? 0 : kUtf8NameFlag, zip64)
        != ZIP_OK) {
        setError(errorText, QStringLiteral("Cannot add \"%1\" to the archive.").arg(entryName));
        return false;
    }
    QByteArray buffer(kChunk, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            setError(errorText, QStringLiteral("Cannot read \"%1\": %2").arg(path, in.errorString()));
            ok = false;
            break;
        }
        if (got == 0)
            break;
        // Cleared before each write, so a value left after a failure belongs to that write and not
        // to an earlier call.
        errno = 0;
        if (zipWriteInFileInZip(zf, buffer.constData(), unsigned(got)) != ZIP_OK) {
            setError(errorText, archiveWriteError(archiveName, errno));
            ok = false;
            break;
        }
    }
    errno = 0;
    // The entry is closed even after a read or write failure. "&& ok" keeps the first error
    // message instead of overwriting it.
    if (zipCloseFileInZip(zf) != ZIP_OK && ok) {
        setError(errorText, archiveWriteError(archiveName, errno));
        ok = false;
    }
    return ok;
}

// ---- extraction ----

struct Entry
{
    QString name;        // relative path with "/" separators
    bool isFolder = false;
    unsigned mode = 0;   // Unix permission bits when the archive keeps them
    tm_unz time{};
    // Where the entry sits in the directory, so extraction can jump back to it after the whole
    // directory has been read.
    unz64_file_pos pos{};
};

// The entry's name as a relative path, or an empty text when the name is
// absolute, holds "..", or is otherwise unfit to extract.
QString safeRelativeName(const QByteArray &raw, bool utf8)
{
    // An embedded NUL would cut the name short when it is passed on as a C string, so such a name
    // is refused.
    if (raw.isEmpty() || raw.contains('\0'))
        return QString();
    // The entry's UTF-8 flag or a pure-ASCII name means UTF-8; any other name is read as Latin-1.
    QString name = utf8 || isAscii(raw) ? QString::fromUtf8(raw) : QString::fromLatin1(raw);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Absolute names, including drive-letter names such as "C:x" after the backslash swap, are
    // refused.
    if (name.startsWith(QLatin1Char('/')) || (name.size() >= 2 && name.at(1) == QLatin1Char(':')))
        return QString();
    QStringList parts;
    // Empty and "." parts are dropped and any ".." refuses the name: "a/./b//c" gives "a/b/c",
    // "a/../b" gives empty, and "./" gives empty.
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return QString();
        if (!part.isEmpty() && part != QLatin1String("."))
            parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

// Reads the archive's directory; False with the reason when an entry is refused.
bool readDirectory(unzFile uf, std::vector<Entry> &entries, QString *errorText)
{
    int rc = unzGoToFirstFile(uf);
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        // The first call passes no buffers and only learns the name length; the second call fills
        // in the name.
        if (unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            setError(errorText, QStringLiteral("The archive is damaged."));
            return false;
        }
        QByteArray raw(int(info.size_filename), '\0');
        unzGetCurrentFileInfo64(uf, &info, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0);
        const QString shown = QString::fromUtf8(raw);
        // The high 16 bits of the external attributes hold a Unix mode. Links are refused whatever
        // host the entry names.
        const unsigned unixMode = unsigned(info.external_fa >> 16);
        if ((unixMode & S_IFMT) == S_IFLNK) {
            setError(errorText, QStringLiteral("The archive holds a link: \"%1\".").arg(shown));
            return false;
        }
        // An entry is a folder when its name ends in a separator or its DOS directory attribute
        // (0x10) is set.
        const bool isFolder = raw.endsWith('/') || raw.endsWith('\\') || (info.external_fa & 0x10);
        const QString name = safeRelativeName(raw, info.flag & kUtf8NameFlag);
        // A "./" folder entry names the destination itself and is skipped without error; any other
        // unfit name refuses the whole archive.
        if (name.isEmpty() && !(isFolder && (raw == "./" || raw == ".\\"))) {
            setError(errorText, QStringLiteral("The archive holds an unsafe path: \"%1\".").arg(shown));
            return false;
        }
        Entry e;
        e.name = name;
        e.isFolder = isFolder;
        // Permissions are kept only for Unix entries; mode 0 leaves the new file's default mode.
        if ((info.version >> 8) == kHostUnix)
            e.mode = unixMode & 0777;
        e.time = info.tmu_date;
        unzGetFilePos64(uf, &e.pos);
        if (!name.isEmpty())
            entries.push_back(e);
        rc = unzGoToNextFile(uf);
    }
    // Stopping at anything other than the end of the list means the directory could not be read
    // through.
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        setError(errorText, QStringLiteral("The archive is damaged."));
        return false;
    }
    return true;
}

// Holds the state of one unpacking. m_created lists, in order, each folder and file this run made,
// and undo removes them.
class Extraction
{
public:
    // The destination gets a trailing slash so that m_dest + name forms each target path.
    Extraction(unzFile uf, const QString &dest, const std::function<bool()> &cancelled)
        : m_uf(uf), m_dest(IncludeTrailingSlash(dest)), m_cancelled(cancelled)
    {
    }

    // A missing callback never cancels.
    bool cancelled() const { return m_cancelled && m_cancelled(); }

    // Makes the folder rel (relative to the destination) with its parents.
    // Every part that exists must be a real folder, never a link.
    bool makeFolder(const QString &rel, QString *errorText)
    {
        // lstat is used so that a link in a folder's place counts as something in the way and is
        // never followed out of the destination.
        QString path = ExcludeTrailingSlash(m_dest);
        for (const QString &part : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            path += '/' + part;
            struct stat st;
            const QByteArray p = QFile::encodeName(path);
            if (lstat(p.constData(), &st) == 0) {
                if (!S_ISDIR(st.st_mode)) {
                    setError(errorText, QStringLiteral("\"%1\" is in the way of a folder of the archive.").arg(path));
                    return false;
                }
                continue;
            }
            if (mkdir(p.constData(), 0755) != 0) {
                setError(errorText, QStringLiteral("Cannot create the folder \"%1\".").arg(path));
                return false;
            }
            // Only folders made here are recorded, so undo leaves folders that already existed.
            m_created.append(path);
        }
        return true;
    }

    bool extractFile(const Entry &e, QString *errorText)
    {
        // slash > 0: an entry at the top has no parent folder to make.
        const int slash = e.name.lastIndexOf(QLatin1Char('/'));
        if (slash > 0 && !makeFolder(e.name.left(slash), errorText))
            return false;
        const QString target = m_dest + e.name;
        struct stat st;
        // A link or folder at the target is refused. existed keeps an overwritten file off the
        // undo list, so undo never deletes a file that was there before.
        const bool existed = lstat(QFile::encodeName(target).constData(), &st) == 0;
        if (existed && !S_ISREG(st.st_mode)) {
            setError(errorText, QStringLiteral("\"%1\" is in the way of a file of the archive.").arg(target));
            return false;
        }
        if (unzOpenCurrentFile(m_uf) != UNZ_OK) {
            setError(errorText, QStringLiteral("Cannot read \"%1\" from the archive.").arg(e.name));
            return false;
        }
        // QSaveFile replaces the target only on commit, so an entry that fails leaves any older
        // file as it was.
        QSaveFile out(target);
        bool ok = out.open(QIODevice::WriteOnly);
        bool written = ok;
        QByteArray buffer(kChunk, Qt::Uninitialized);
        bool stopped = false;
        while (ok) {
            // Cancellation is checked before each 64 KiB chunk, so a large entry can be stopped
            // part way.
            if (cancelled()) {
                ok = false;
                stopped = true;
                break;
            }
            // A negative result is a read or inflate error from the archive side.
            const int got = unzReadCurrentFile(m_uf, buffer.data(), unsigned(buffer.size()));
            if (got < 0) {
                ok = false;
                break;
            }
            if (got == 0)
                break;
            // A short write (a disk filling up) says nothing; writing the rest
            // brings the system's reason.
            for (qint64 done = 0; ok && done < got;) {
                const qint64 wrote = out.write(buffer.constData() + done, got - done);
                // Clearing written marks the failure as the output's, which adds the output's
                // error text to the message.
                ok = written = wrote > 0;
                done += std::max<qint64>(wrote, 0);
            }
        }
        // Closing checks the CRC of the whole entry.
        if (unzCloseCurrentFile(m_uf) != UNZ_OK)
            ok = false;
        // A failed commit is a failure of the output file, so its error text is reported as well.
        if (ok && !out.commit())
            ok = written = false;
        if (!ok) {
            // The reason is added only for output failures; archive-side failures get the plain
            // message.
            const QString why = written ? QString() : QStringLiteral(" to \"%1\": %2").arg(target, out.errorString());
            out.cancelWriting();
            if (stopped)
                setError(errorText, kStoppedText);
            else
                setError(errorText, QStringLiteral("Cannot extract \"%1\" from the archive%2.").arg(e.name, why));
            return false;
        }
        if (!existed)
            m_created.append(target);
        applyAttributes(target, e);
        return true;
    }

    // Removes what this extraction created, newest first.
    void undo()
    {
        // Newest first, so files and subfolders go before their folders. unlink fails on a folder,
        // and rmdir then removes it only if it is empty.
        for (auto it = m_created.crbegin(); it != m_created.crend(); ++it) {
            const QByteArray p = QFile::encodeName(*it);
            if (::unlink(p.constData()) != 0)
                ::rmdir(p.constData());
        }
    }

private:
    static void applyAttributes(const QString &target, const Entry &e)
    {
        const QByteArray p = QFile::encodeName(target);
        // The owner always keeps read and write, and group and others never get write: 0777 gives
        // 0755, and 0444 gives 0644.
        if (e.mode != 0)
            chmod(p.constData(), (e.mode & 0755) | 0600);
        std::tm t{};
        t.tm_sec = int(e.time.tm_sec);
        t.tm_min = int(e.time.tm_min);
        t.tm_hour = int(e.time.tm_hour);
        t.tm_mday = int(e.time.tm_mday);
        t.tm_mon = int(e.time.tm_mon);
        t.tm_year = int(e.time.tm_year) - 1900;
        // -1 lets mktime decide whether daylight saving time applied at that local time.
        t.tm_isdst = -1;
        const time_t when = mktime(&t);
        if (when != time_t(-1)) {
            struct timeval times[2] = {{when, 0}, {when, 0}};
            // The access and modification times are both set to the entry's time.
            utimes(p.constData(), times);
        }
    }

    unzFile m_uf;
    QString m_dest;
    // Only a reference: the callback must outlive the Extraction, which UnzipToFolder ensures by
    // keeping both within one call.
    const std::function<bool()> &m_cancelled;
    QStringList m_created;
};

} // namespace

bool ZipFolder(const QString &Folder, const QString &ArchiveName, QString *errorText)
{
    // Cleared first, so a success leaves no stale text from an earlier call.
    setError(errorText, QString());
    const QString root = IncludeTrailingSlash(Folder);
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        setError(errorText, QStringLiteral("The folder \"%1\" does not exist.").arg(Folder));
        return false;
    }
    QStringList files;
    listFiles(root, QString(), files);
    // The archive may be made inside the folder it packs; never pack it into itself.
    const QString archivePath = QFileInfo(ArchiveName).absoluteFilePath();
    // Compared as absolute paths, so a relative ArchiveName still matches its listed file.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const QString &f) { return QFileInfo(root + f).absoluteFilePath() == archivePath; }),
                files.end());
    // A folder with no regular files gives false and leaves errorText empty.
    if (files.isEmpty())
        return false;

    // Written under a temporary name and renamed over ArchiveName when complete.
    QTemporaryFile temp(QFileInfo(archivePath).absolutePath() + "/.zip-XXXXXX");
    if (!temp.open()) {
        setError(errorText, QStringLiteral("Cannot create \"%1\": %2").arg(ArchiveName, temp.errorString()));
        return false;
    }
    const QByteArray tempName = QFile::encodeName(temp.fileName());
    // minizip writes into the temporary file that was just created, which starts empty.
    zipFile zf = zipOpen64(tempName.constData(), APPEND_STATUS_CREATE);
    if (!zf) {
        setError(errorText, QStringLiteral("Cannot create \"%1\".").arg(ArchiveName));
        return false;
    }
    bool ok = true;
    for (const QString &f : files) {
        if (!addFile(zf, root + f, f, ArchiveName, errorText)) {
            ok = false;
            break;
        }
    }
    errno = 0;
    // zipClose writes the central directory, so the archive is only complete once this succeeds.
    if (zipClose(zf, nullptr) != ZIP_OK && ok) {
        setError(errorText, archiveWriteError(ArchiveName, errno));
        ok = false;
    }
    if (!ok)
        return false;  // the temporary file goes with temp
    // QFile::rename does not replace an existing file, so any older archive is removed first.
    QFile::remove(archivePath);
    if (!temp.rename(archivePath)) {
        setError(errorText, QStringLiteral("Cannot create \"%1\": %2").arg(ArchiveName, temp.errorString()));
        return false;
    }
    // From here the file is the archive and must survive temp's destruction.
    temp.setAutoRemove(false);
    GiveNewFileMode(archivePath);
    return true;
}

bool UnzipToFolder(const QString &ArchiveName, const QString &DestFolder, QString *errorText,
                   const std::function<bool()> &cancelled)
{
    setError(errorText, QString());
    const QByteArray archive = QFile::encodeName(ArchiveName);
    unzFile uf = unzOpen64(archive.constData());
    if (!uf) {
        setError(errorText, QStringLiteral("\"%1\" is not a readable ZIP archive.").arg(ArchiveName));
        return false;
    }
    std::vector<Entry> entries;
    // The whole directory is checked before anything is written, so a refused archive leaves the
    // disk untouched.
    bool ok = readDirectory(uf, entries, errorText);
    int extracted = 0;
    if (ok) {
        // Noted before mkpath, so that after a failure the destination is removed only if this
        // call made it.
        const bool destExisted = QFileInfo(DestFolder).isDir();
        Extraction extraction(uf, DestFolder, cancelled);
        ok = QDir().mkpath(DestFolder);
        if (!ok)
            setError(errorText, QStringLiteral("Cannot create the folder \"%1\".").arg(DestFolder));
        // Entries are handled in directory order; folder entries only create folders and do not
        // count as extracted.
        for (auto it = entries.begin(); ok && it != entries.end(); ++it) {
            if (extraction.cancelled()) {
                setError(errorText, kStoppedText);
                ok = false;
                break;
            }
            if (it->isFolder) {
                ok = extraction.makeFolder(it->name, errorText);
                continue;
            }
            // Jumps back to the entry's recorded position, because extractFile reads the archive's
            // current file.
            ok = unzGoToFilePos64(uf, &it->pos) == UNZ_OK && extraction.extractFile(*it, errorText);
            if (ok)
                ++extracted;
            else if (errorText && errorText->isEmpty())
                setError(errorText, QStringLiteral("The archive is damaged."));
        }
        if (!ok) {
            extraction.undo();
            // rmdir removes the destination only when undo has emptied it.
            if (!destExisted)
                QDir().rmdir(DestFolder);
        }
    }
    unzClose(uf);
    // An archive of folders only ends as a failure too.
    if (ok && extracted == 0) {
        setError(errorText, QStringLiteral("The archive holds no files."));
        return false;
    }
    return ok;
}

bool ZipArchiveTotals(const QString &ArchiveName, qint64 *entryCount, qint64 *unpackedBytes)
{
    unzFile uf = unzOpen64(QFile::encodeName(ArchiveName).constData());
    if (!uf)
        return false;
    qint64 count = 0;
    qint64 bytes = 0;
    int rc = unzGoToFirstFile(uf);
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        ++count;
        // Each stated size is capped at 2^50 bytes, so that one forged size cannot overflow the
        // total.
        bytes += qint64(std::min<ZPOS64_T>(info.uncompressed_size, ZPOS64_T(1) << 50));
        rc = unzGoToNextFile(uf);
    }
    unzClose(uf);
    // An unreadable directory gives false, and the outputs are left unchanged.
    if (rc != UNZ_END_OF_LIST_OF_FILE)
        return false;
    if (entryCount)
        *entryCount = count;
    if (unpackedBytes)
        *unpackedBytes = bytes;
    return true;
}
