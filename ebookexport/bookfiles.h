// Opening the files of a book folder. The folder comes from the user, and a
// name read from one of its documents is only text: what it names may be a
// link leading out of the folder, a named pipe that blocks a reader for good,
// or a device. Every read, copy and delete that a book document names goes
// through here, so it stays below the folder and touches regular files only.
#pragma once

#include <string>

// One open file descriptor, closed with the object.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(other.release()) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor();

    bool valid() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    // Gives the descriptor up without closing it.
    int release();

private:
    int m_fd = -1;
};

// The folder named by subfolder below folder ("" for folder itself), opened
// for use with the *at calls. The folder itself may be a link (the user chose
// it); nothing below it may be. On failure error says why, naming the path.
FileDescriptor openFolderBelow(const std::string &folder, const std::string &subfolder, std::string &error);

// The regular file leaf of the open folder, opened for reading: never through
// a link, and a pipe or device is refused without waiting for a writer.
// shownPath names the file in error.
FileDescriptor openRegularFileAt(int folder, const std::string &leaf, const std::string &shownPath,
                                 std::string &error);

// The regular file name below folder, opened for reading; name must stay
// inside the folder (see staysInsideFolder) and lead through no link. On
// failure error is the path alone when nothing is there, else the path and why.
FileDescriptor openFileBelow(const std::string &folder, const std::string &name, std::string &error);

// True when name stays inside folder as text and none of the parts of it that
// exist below folder is a link: what it names, now or once made, is inside.
bool staysInsideBook(const std::string &folder, const std::string &name);

// Copies what is left to read of source to target; false on a read or write error.
bool copyBytes(int source, int target);

// Copies the regular file name below folder (the rules of openFileBelow) to
// target, a path of ours, replacing it. On failure error says why and no
// partial target is left.
bool copyBookFile(const std::string &folder, const std::string &name, const std::string &target, std::string &error);
