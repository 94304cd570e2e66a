#include "bookfiles.h"

#include "qzutils.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string joined(const std::string &folder, const std::string &name)
{
    return name.empty() ? folder : folder + "/" + name;
}

// Why opening part of the open folder failed, for an error text.
std::string openFailure(int folder, const std::string &part, const std::string &shownPath, int code)
{
    if (code == ENOENT)
        return shownPath;
    struct stat st;
    if (fstatat(folder, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        return shownPath + " goes through a link";
    return shownPath + ": " + std::strerror(code);
}

} // namespace

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        close(m_fd);
}

int FileDescriptor::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

namespace {

// Opens folder, then each part below it in turn; missing tells that the
// failure was only a part not being there.
FileDescriptor walkFolders(const std::string &folder, const std::string &subfolder, std::string &error, bool &missing)
{
    missing = false;
    FileDescriptor current(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current.valid()) {
        missing = errno == ENOENT;
        error = missing ? folder : folder + ": " + std::strerror(errno);
        return current;
    }
    // No part is followed if it is a link: ".." after a real folder is its
    // real parent, and the text never climbs above the start.
    std::string walked;
    for (const std::string &part : pathParts(subfolder)) {
        walked = walked.empty() ? part : walked + "/" + part;
        FileDescriptor next(openat(current.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            missing = errno == ENOENT;
            error = openFailure(current.get(), part, joined(folder, walked), errno);
            return FileDescriptor();
        }
        current = std::move(next);
    }
    return current;
}

} // namespace

FileDescriptor openFolderBelow(const std::string &folder, const std::string &subfolder, std::string &error)
{
    if (!subfolder.empty() && !staysInsideFolder(subfolder)) {
        error = joined(folder, subfolder) + " is outside the book folder";
        return FileDescriptor();
    }
    bool missing = false;
    return walkFolders(folder, subfolder, error, missing);
}

FileDescriptor openRegularFileAt(int folder, const std::string &leaf, const std::string &shownPath,
                                 std::string &error)
{
    // Not blocking: opening a pipe for reading would wait for a writer.
    FileDescriptor file(openat(folder, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        error = openFailure(folder, leaf, shownPath, errno);
        return file;
    }
    struct stat st;
    if (fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = shownPath + " is not a regular file";
        return FileDescriptor();
    }
    // Reads of a regular file never block; the flag goes for plain reads.
    fcntl(file.get(), F_SETFL, fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

FileDescriptor openFileBelow(const std::string &folder, const std::string &name, std::string &error)
{
    const std::string shownPath = joined(folder, name);
    if (!staysInsideFolder(name)) {
        error = shownPath + " is outside the book folder";
        return FileDescriptor();
    }
    const std::string folderPart = folderPartOf(name);
    const std::string leaf = fileNameOf(name);
    bool missing = false;
    const FileDescriptor parent = walkFolders(folder, folderPart, error, missing);
    if (!parent.valid()) {
        if (missing)
            error = shownPath;
        return FileDescriptor();
    }
    // "a/.." ends in a folder, never a file.
    if (leaf.empty() || leaf == "." || leaf == "..") {
        error = shownPath + " is not a regular file";
        return FileDescriptor();
    }
    return openRegularFileAt(parent.get(), leaf, shownPath, error);
}

bool staysInsideBook(const std::string &folder, const std::string &name)
{
    if (!staysInsideFolder(name))
        return false;
    // Every part as written, ".." included: a link before a ".." would lead
    // the rest of the name elsewhere.
    std::string path = folder;
    for (const std::string &part : pathParts(name)) {
        path += "/" + part;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0)
            return true; // nothing there yet: nothing beyond can be a link
        if (S_ISLNK(st.st_mode))
            return false;
    }
    return true;
}

bool copyBytes(int source, int target)
{
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(source, buffer, sizeof buffer);
        if (count == 0)
            return true;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < count;) {
            const ssize_t written = write(target, buffer + done, static_cast<size_t>(count - done));
            if (written < 0 && errno != EINTR)
                return false;
            if (written > 0)
                done += written;
        }
    }
}

bool copyBookFile(const std::string &folder, const std::string &name, const std::string &target, std::string &error)
{
    const FileDescriptor source = openFileBelow(folder, name, error);
    if (!source.valid())
        return false;
    const FileDescriptor out(open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out.valid()) {
        error = target + ": " + std::strerror(errno);
        return false;
    }
    if (!copyBytes(source.get(), out.get())) {
        // The system's reason ("No space left on device") is what the user can act on.
        error = "can not copy " + joined(folder, name) + " to " + target + ": " + std::strerror(errno);
        unlink(target.c_str());
        return false;
    }
    return true;
}
