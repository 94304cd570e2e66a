#include "QZFileCache.h"

#include "bookfiles.h"
#include "qzlog.h"
#include "qzutils.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QZEPUB {

namespace {

// Deletes leaf of the open folder only while it is still the regular file
// made: a file put in its place is someone else's. The change time tells a
// new file that happens to get the freed inode number of ours.
bool removeIfSame(int folder, const std::string &leaf, const struct stat &made)
{
    struct stat st;
    if (fstatat(folder, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
        || st.st_dev != made.st_dev || st.st_ino != made.st_ino || st.st_ctim.tv_sec != made.st_ctim.tv_sec
        || st.st_ctim.tv_nsec != made.st_ctim.tv_nsec)
        return false;
    return unlinkat(folder, leaf.c_str(), 0) == 0;
}

} // namespace

QZFileCache::~QZFileCache()
{
    clear();
}

void QZFileCache::setFolder(const std::string &folder)
{
    clear();
    m_folder = folder;
}

std::string QZFileCache::cacheFile(const std::string &name)
{
    if (m_folder.empty())
        return std::string();
    logMessage("create file cache: %s", name.c_str());
    const std::string dir = folderPartOf(name);
    const std::string ext = fileExtension(fileNameOf(name));
    std::string error;
    const FileDescriptor folder = openFolderBelow(m_folder, dir, error);
    const FileDescriptor source =
        folder.valid() ? openRegularFileAt(folder.get(), fileNameOf(name), m_folder + "/" + name, error) : FileDescriptor();
    if (!source.valid()) {
        logMessage("copy file cache error: %s", error.c_str());
        return std::string();
    }
    // The first free number: a file or link already there is not ours to replace.
    std::string numbered;
    FileDescriptor target;
    for (;; ++m_count) {
        numbered = "qztemplatefile" + std::to_string(m_count) + "." + ext;
        target = FileDescriptor(openat(folder.get(), numbered.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (target.valid() || errno != EEXIST)
            break;
    }
    // A name without a folder part gets its copy at the top of the folder.
    const std::string result = dir.empty() ? numbered : dir + "/" + numbered;
    logMessage("copy file cache: %s to %s", name.c_str(), result.c_str());
    if (!target.valid()) {
        logMessage("copy file cache error: can not create %s", result.c_str());
        return std::string();
    }
    const bool copied = copyBytes(source.get(), target.get());
    struct stat made;
    if (fstat(target.get(), &made) != 0) {
        logMessage("copy file cache error: can not read back %s", result.c_str());
        return std::string();
    }
    if (!copied) {
        logMessage("copy file cache error: can not copy to %s", result.c_str());
        removeIfSame(folder.get(), numbered, made);
        return std::string();
    }
    m_copies.push_back({result, made});
    ++m_count;
    return result;
}

void QZFileCache::clear()
{
    for (const Copy &copy : m_copies) {
        logMessage("remove file cache: %s", copy.name.c_str());
        std::string error;
        const FileDescriptor folder = openFolderBelow(m_folder, folderPartOf(copy.name), error);
        if (!folder.valid() || !removeIfSame(folder.get(), fileNameOf(copy.name), copy.made))
            logMessage("file cache copy is gone or replaced, left alone: %s", copy.name.c_str());
    }
    m_copies.clear();
    m_count = 0;
}

std::vector<std::string> QZFileCache::names() const
{
    std::vector<std::string> names;
    for (const Copy &copy : m_copies)
        names.push_back(copy.name);
    return names;
}

} // namespace QZEPUB
