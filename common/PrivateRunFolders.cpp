#include "common/PrivateRunFolders.h"

#include "common/ProcessEnded.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string withoutClosingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

TEntryOwner &entryOwnerForTests()
{
    static TEntryOwner owner;
    return owner;
}

bool isPrivate(const struct stat &st)
{
    return S_ISDIR(st.st_mode) && IsOwnedByThisUser(st) && (st.st_mode & 0777) == 0700;
}

// Makes path a private folder, or takes it as one when this user's real
// folder of mode 0700 is there already. A folder found in any other state is
// left alone: a mode opened to others may have let anyone put files in it.
bool usablePrivateFolder(const std::string &path)
{
    if (mkdir(path.c_str(), 0700) == 0) {
        // Made here: a umask may have taken bits of 0700 away.
        struct stat made;
        return lstat(path.c_str(), &made) == 0 && S_ISDIR(made.st_mode) && IsOwnedByThisUser(made) &&
               ((made.st_mode & 0777) == 0700 || chmod(path.c_str(), 0700) == 0);
    }
    struct stat st;
    return errno == EEXIST && lstat(path.c_str(), &st) == 0 && isPrivate(st);
}

// The fresh folders this process made when no shared one could be had, by
// temporary folder; they go when the process ends normally.
class FreshFolders
{
public:
    ~FreshFolders()
    {
        for (const auto &made : m_made) {
            std::error_code ignored;  // remove_all removes links as links
            std::filesystem::remove_all(made.second, ignored);
        }
    }

    std::string For(const std::string &base, const std::string &stem)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &made : m_made)
            if (made.first == base && IsPrivateFolder(made.second))
                return made.second;
        std::string path = stem + "-XXXXXX";
        if (!mkdtemp(path.data()))
            return std::string();
        m_made.emplace_back(base, path);
        return path;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<std::string, std::string>> m_made;
};

} // namespace

std::string PrivateTempFolder()
{
    const char *tmpdir = std::getenv("TMPDIR");
    std::string base = tmpdir ? tmpdir : "";
    std::error_code ec;
    if (base.empty() || !std::filesystem::is_directory(base, ec))
        base = "/tmp";
    const std::string stem = withoutClosingSlash(base) + "/quillora-" + std::to_string(geteuid());
    if (usablePrivateFolder(stem))
        return stem;
    for (int i = 1; i < 100; ++i) {
        const std::string candidate = stem + "-" + std::to_string(i);
        if (usablePrivateFolder(candidate))
            return candidate;
    }
    static FreshFolders fresh;
    return fresh.For(base, stem);
}

bool IsOwnedByThisUser(const std::string &path)
{
    struct stat st;
    return !path.empty() && lstat(withoutClosingSlash(path).c_str(), &st) == 0 && IsOwnedByThisUser(st);
}

bool IsOwnedByThisUser(const struct stat &entry)
{
    const TEntryOwner &owner = entryOwnerForTests();
    return (owner ? owner(entry) : entry.st_uid) == geteuid();
}

void SetEntryOwnerForTests(TEntryOwner owner)
{
    entryOwnerForTests() = std::move(owner);
}

bool IsPrivateFolder(const std::string &path)
{
    struct stat st;
    return !path.empty() && lstat(withoutClosingSlash(path).c_str(), &st) == 0 && isPrivate(st);
}

long long RunFolderOwner(const std::string &name)
{
    const std::string prefix = "run-";
    if (name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    size_t end = prefix.size();
    while (end < name.size() && name[end] >= '0' && name[end] <= '9')
        ++end;
    if (end == prefix.size() || end - prefix.size() > 10)
        return 0;
    if (end != name.size()) {
        // "-XXXXXX": six letters or digits.
        if (name.size() != end + 7 || name[end] != '-')
            return 0;
        for (size_t i = end + 1; i < name.size(); ++i)
            if (!std::isalnum(static_cast<unsigned char>(name[i])))
                return 0;
    }
    return std::stoll(name.substr(prefix.size(), end - prefix.size()));
}

RunLock::~RunLock() { Release(); }

RunLock::RunLock(RunLock &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

RunLock &RunLock::operator=(RunLock &&other) noexcept
{
    if (this != &other) {
        Release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void RunLock::Release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool RunLock::Hold(const std::string &path, bool exclusive)
{
    Release();
    // Close-on-exec: a program this run starts must not keep the run marked
    // live after the run itself has ended.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !isPrivate(st) || ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    // A sweep may have removed the folder between the open and the lock.
    if (!Holds(path)) {
        Release();
        return false;
    }
    return true;
}

bool RunLock::TakeUnheld(const std::string &path)
{
    Release();
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    // Another user's entry marks no run of ours, whatever its name.
    if (!IsOwnedByThisUser(st))
        return false;
    if (S_ISLNK(st.st_mode))
        return true;
    // Non-blocking: a named pipe must not hold the sweep.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool unsupported = errno != EWOULDBLOCK;
        ::close(fd);
        // Where the file system has no locks, nobody can have marked it.
        return unsupported;
    }
    m_fd = fd;
    return true;
}

bool RunLock::Holds(const std::string &path) const
{
    struct stat held, named;
    return m_fd >= 0 && ::fstat(m_fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::set<long long> LiveRunIds(const std::string &privateFolder)
{
    std::set<long long> live;
    DIR *dir = privateFolder.empty() ? nullptr : ::opendir(privateFolder.c_str());
    if (!dir)
        return live;
    const std::string folder = withoutClosingSlash(privateFolder) + "/";
    while (const dirent *entry = ::readdir(dir)) {
        const long long pid = RunFolderOwner(entry->d_name);
        if (pid <= 0 || live.count(pid))
            continue;
        const std::string path = folder + entry->d_name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Any lock another run holds on it conflicts with this one.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            live.insert(pid);
        ::close(fd);
    }
    ::closedir(dir);
    return live;
}

bool RunHasEnded(long long pid, const std::set<long long> &liveRuns)
{
    return ProcessHasEnded(pid) && !liveRuns.count(pid);
}
