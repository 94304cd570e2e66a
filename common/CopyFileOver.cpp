/*
 * Copies a file by streaming the source into a hidden temporary file beside the target and
 * renaming that file over the target, so the target is replaced in one step or not at all. The
 * chunks go straight to the temporary file's descriptor through WriteToDescriptor, so a full disk
 * reports its real reason. The copy then gets the mode that NewFileMode derives from the umask,
 * executable when the source has any execute bit. IsSameFile is checked first, and CurrentUmask
 * reads the umask from /proc when it can.
 */
#include "common/CopyFileOver.h"

#include "common/FileSystemPath.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Fills errorText with the source, the target and the reason when one is given and returns false,
// so each failure path is a single return.
bool fail(QString *errorText, const QString &source, const QString &target, const QString &reason)
{
    if (errorText)
        *errorText = QStringLiteral("\"%1\" could not be copied to \"%2\": %3").arg(source, target, reason);
    return false;
}

} // namespace

bool CopyFileOver(const QString &source, const QString &target, QString *errorText)
{
    if (!QFileInfo(source).isFile())
        return fail(errorText, source, target, QStringLiteral("the file does not exist."));
    // Checked before any temporary file is made, so a copy onto itself writes nothing at all.
    if (IsSameFile(source, target))
        return true;

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(errorText, source, target, in.errorString());
    const QFileInfo to(target);
    // The temporary file lives in the target's own folder, so the later rename stays on one file
    // system; QTemporaryFile replaces XXXXXX with random characters, e.g. "/b/book.epub" gives
    // "/b/.book.epub.a1B2c3.part".
    QTemporaryFile part(to.absolutePath() + QStringLiteral("/.") + to.fileName() + QStringLiteral(".XXXXXX.part"));
    if (!part.open())
        return fail(errorText, source, target, part.errorString());
    char chunk[1 << 16];
    for (;;) {
        const qint64 got = in.read(chunk, sizeof chunk);
        if (got < 0)
            return fail(errorText, source, target, in.errorString());
        if (got == 0)
            break;
        QString reason;
        // Writes through the raw descriptor rather than QTemporaryFile::write, so nothing is
        // buffered in Qt and a short write carries the system's reason.
        if (!WriteToDescriptor(part.handle(), chunk, got, &reason))
            return fail(errorText, source, target, reason);
    }
    // Any one of the three execute bits is enough to make the copy executable.
    const bool executable = in.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    // QTemporaryFile creates its file with mode 0600; this gives it the ordinary new-file mode
    // before it appears at target.
    if (!GiveNewFileMode(part.handle(), executable))
        return fail(errorText, source, target, SystemErrorText(errno));
    part.close();

    // rename replaces the target in one step; until then the old one is whole.
    std::error_code ec;
    fs::rename(FileSystemPath(part.fileName()), FileSystemPath(target), ec);
    if (ec)
        return fail(errorText, source, target, QString::fromLocal8Bit(ec.message().c_str()));
    // Auto-removal is turned off only after a successful rename; on every earlier return the
    // QTemporaryFile destructor deletes the partial file.
    part.setAutoRemove(false);
    return true;
}

bool IsSameFile(const QString &a, const QString &b)
{
    std::error_code ec;  // set (and the answer false) when either does not exist
    return fs::equivalent(FileSystemPath(a), FileSystemPath(b), ec);
}

QString SystemErrorText(int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); }

bool WriteToDescriptor(int fd, const char *data, qint64 size, QString *reason)
{
    // Loops because write may take fewer bytes than asked for; EINTR retries the same remainder.
    for (qint64 done = 0; done < size;) {
        const ssize_t wrote = ::write(fd, data + done, size_t(size - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        // A write that takes 0 bytes sets no errno, so it is reported as ENOSPC.
        if (wrote <= 0) {
            if (reason)
                *reason = SystemErrorText(wrote < 0 ? errno : ENOSPC);
            return false;
        }
        done += wrote;
    }
    return true;
}

namespace {

// The umask without changing it: the kernel tells it (Linux 4.7 and later);
// else it is set and put back at once, under a lock.
mode_t CurrentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            // The status line "Umask:\t0022" gives "\t0022" after the 6-character key, "0022" once
            // trimmed, and 022 when read as octal.
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return mode_t(mask & 0777);
        }
    }
    static std::mutex lock;
    const std::lock_guard<std::mutex> held(lock);
    // umask returns the old mask only by setting a new one, so the old one is put back at once;
    // the lock keeps two callers here from interleaving.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

unsigned NewFileMode(bool executable)
{
    // Under umask 022 this gives 0644 for a plain file and 0755 for an executable one.
    return (executable ? 0777u : 0666u) & ~unsigned(CurrentUmask());
}

bool GiveNewFileMode(int fd, bool executable)
{
    return ::fchmod(fd, mode_t(NewFileMode(executable))) == 0;
}

bool GiveNewFileMode(const QString &file, bool executable)
{
    return ::chmod(QFile::encodeName(file).constData(), mode_t(NewFileMode(executable))) == 0;
}
