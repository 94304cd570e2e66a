/*
 * Wraps a folder's open descriptor, so that later lookups, writes, moves and removals happen
 * relative to it through the *at system calls, without following links. Open takes one path; Down
 * and MakeDown descend part by part with O_NOFOLLOW. IsPlainName rejects any name that could leave
 * the folder. Identities come from statx of a single name. WriteFile writes under a random hidden
 * name, syncs, renames over the target and syncs the folder; MoveEntryBetween renames without
 * replacing, and checks first where the file system cannot refuse.
 */
#include "common/FolderHandle.h"

#include "common/AppPaths.h"
#include "common/CopyFileOver.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// O_NOFOLLOW fails when the last part is a link, O_DIRECTORY fails for anything but a folder, and
// O_CLOEXEC keeps the descriptor out of started programs.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// One name inside a folder: a path of more parts, or one that leaves the
// folder, would be looked up through whatever stands on its way.
bool IsPlainName(const QString &name)
{
    // A NUL is refused too, because the encoded name would end there.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

qint64 Nanoseconds(const statx_timestamp &time)
{
    // 2 seconds and 500 nanoseconds give 2000000500.
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The identity of the entry name of folder (name empty: the folder itself).
TEntryIdentity IdentityAt(int folder, const QByteArray &name)
{
    struct statx st;
    // With an empty name, AT_EMPTY_PATH makes statx describe the folder descriptor itself.
    const int flags = AT_SYMLINK_NOFOLLOW | (name.isEmpty() ? AT_EMPTY_PATH : 0);
    // A closed handle or a failed statx gives the default identity, whose Type 0 makes Exists
    // false.
    if (folder < 0 || ::statx(folder, name.constData(), flags, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return {};
    TEntryIdentity identity{quint64(makedev(st.stx_dev_major, st.stx_dev_minor)), quint64(st.stx_ino),
                            quint32(st.stx_mode & S_IFMT)};
    if (st.stx_mask & STATX_BTIME)
        identity.Born = Nanoseconds(st.stx_btime);
    if (!identity.IsFolder())
        identity.Modified = Nanoseconds(st.stx_mtime);
    return identity;
}

} // namespace

bool TEntryIdentity::IsFolder() const
{
    return Type == S_IFDIR;
}

TFolderHandle::~TFolderHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

TFolderHandle::TFolderHandle(TFolderHandle &&other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

TFolderHandle &TFolderHandle::operator=(TFolderHandle &&other) noexcept
{
    // Without the check, a self-move would close the handle's own descriptor.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

TFolderHandle TFolderHandle::Open(const QString &path)
{
    const QString name = ExcludeTrailingSlash(path);
    if (name.isEmpty())
        return {};
    // Only the last part is refused when it is a link; the folders that lead to it are followed as
    // usual.
    return TFolderHandle(::open(QFile::encodeName(name).constData(), kFolderFlags));
}

TFolderHandle TFolderHandle::Down(const QString &relative) const
{
    if (m_fd < 0)
        return {};
    // A fresh open of the folder itself, not a duplicate: a walk of its
    // entries must not share a position with another.
    TFolderHandle folder(::openat(m_fd, ".", kFolderFlags));
    if (relative.isEmpty())
        return folder;
    // Each part is opened from the handle before it: "a/b" opens "a" here and then "b" in "a";
    // "a//b" yields an empty part and "../x" yields "..", both refused.
    for (const QString &part : relative.split(QLatin1Char('/'))) {
        if (!IsPlainName(part))
            return {};
        folder = TFolderHandle(::openat(folder.m_fd, QFile::encodeName(part).constData(), kFolderFlags));
        if (!folder.IsOpen())
            return {};
    }
    return folder;
}

TFolderHandle TFolderHandle::MakeDown(const QString &name, unsigned mode) const
{
    if (m_fd < 0 || !IsPlainName(name))
        return {};
    ::mkdirat(m_fd, QFile::encodeName(name).constData(), mode);
    return Down(name);
}

TEntryIdentity TFolderHandle::Identity() const
{
    return IdentityAt(m_fd, QByteArray());
}

TEntryIdentity TFolderHandle::EntryIdentity(const QString &name) const
{
    return IsPlainName(name) ? IdentityAt(m_fd, QFile::encodeName(name)) : TEntryIdentity();
}

QStringList TFolderHandle::EntryNames() const
{
    QStringList names;
    TFolderHandle walked = Down(QString());
    // fdopendir takes over the descriptor on success, so m_fd is cleared afterwards to keep
    // walked's destructor from closing it a second time.
    DIR *entries = walked.IsOpen() ? ::fdopendir(walked.m_fd) : nullptr;
    if (!entries)
        return names;
    walked.m_fd = -1;  // closedir closes it
    while (const dirent *entry = ::readdir(entries)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names << name;
    }
    ::closedir(entries);
    return names;
}

QString TFolderHandle::Path() const
{
    // Descriptor 7 gives "/proc/self/fd/7", which reaches the folder only while this handle stays
    // open.
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

bool TFolderHandle::WriteFile(const QString &name, const QByteArray &bytes, unsigned mode, QString *reason) const
{
    if (m_fd < 0 || !IsPlainName(name)) {
        *reason = SystemErrorText(EINVAL);
        return false;
    }
    // A name nobody else has taken, in a folder others may write as well.
    QByteArray partial;
    int fd = -1;
    // The base-36 random suffix is retried up to 100 times, and only while O_EXCL finds the name
    // taken (EEXIST); any other error ends the loop.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        partial = QFile::encodeName("." + name + "." + QString::number(QRandomGenerator::global()->generate(), 36));
        fd = ::openat(m_fd, partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *reason = SystemErrorText(errno);
        return false;
    }
    bool written = WriteToDescriptor(fd, bytes.constData(), bytes.size(), reason);
    // fsync comes before the rename so the bytes are on disk before the name points at them; each
    // failing step stores its errno in reason, and the steps after it are skipped.
    written = written && (::fsync(fd) == 0 || (*reason = SystemErrorText(errno), false));
    ::close(fd);
    written = written && (::renameat(m_fd, partial.constData(), m_fd, QFile::encodeName(name).constData()) == 0 ||
                          (*reason = SystemErrorText(errno), false));
    if (!written) {
        ::unlinkat(m_fd, partial.constData(), 0);
        return false;
    }
    // Syncs the folder so that the rename itself is on disk.
    Sync();
    return true;
}

void TFolderHandle::Sync() const
{
    if (m_fd >= 0)
        ::fsync(m_fd);
}

bool TFolderHandle::RemoveEntry(const QString &name) const
{
    if (m_fd < 0 || !IsPlainName(name))
        return false;
    const TEntryIdentity entry = EntryIdentity(name);
    if (!entry.Exists())
        return true;
    const QByteArray encoded = QFile::encodeName(name);
    // Everything inside is removed first, each entry through RemoveEntry, so nested folders
    // recurse; a failure inside is not reported by itself, but it makes the final AT_REMOVEDIR
    // fail on a folder that is not empty.
    if (entry.IsFolder()) {
        const TFolderHandle inside = Down(name);
        for (const QString &inner : inside.EntryNames())
            inside.RemoveEntry(inner);
        // ENOENT counts as success because the entry is gone either way.
        return ::unlinkat(m_fd, encoded.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT;
    }
    return ::unlinkat(m_fd, encoded.constData(), 0) == 0 || errno == ENOENT;
}

std::error_code MoveEntryBetween(const TFolderHandle &from, const QString &name, const TFolderHandle &to,
                                 const QString &toName)
{
    if (!IsPlainName(name) || !IsPlainName(toName))
        return std::make_error_code(std::errc::invalid_argument);
    const QByteArray source = QFile::encodeName(name), target = QFile::encodeName(toName);
    // RENAME_NOREPLACE makes the rename fail with EEXIST instead of replacing toName.
    if (::renameat2(from.Descriptor(), source.constData(), to.Descriptor(), target.constData(), RENAME_NOREPLACE) == 0)
        return {};
    // EINVAL is the answer of a file system that does not take the flag; any other error is
    // returned as it is.
    if (errno != EINVAL)
        return std::error_code(errno, std::generic_category());
    // A file system that cannot refuse to replace: the target is looked at first.
    if (to.EntryIdentity(toName).Exists())
        return std::make_error_code(std::errc::file_exists);
    if (::renameat(from.Descriptor(), source.constData(), to.Descriptor(), target.constData()) == 0)
        return {};
    return std::error_code(errno, std::generic_category());
}
