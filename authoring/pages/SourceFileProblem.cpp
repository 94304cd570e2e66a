/*
 * Says in plain words why a source file cannot be opened. It checks the path entry, what it points
 * to, its kind, and a read-only open; an empty text means no problem was found.
 */
#include "pages/SourceFileProblem.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemText(int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); }

} // namespace

QString SourceFileProblem(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat entry{};
    // lstat does not follow links, so a missing path is told apart from the dangling link that
    // stat finds below.
    if (::lstat(path.constData(), &entry) != 0) {
        const int e = errno;
        if (e == ENOENT)
            return QStringLiteral("the file does not exist");
        if (e == EACCES)
            return QStringLiteral("a folder on its path cannot be entered: ") + SystemText(e);
        return SystemText(e);
    }
    struct stat target{};
    if (::stat(path.constData(), &target) != 0) {
        const int e = errno;
        if (e == ELOOP)
            return QStringLiteral("its symbolic links lead round in a loop");
        if (e == ENOENT)
            return QStringLiteral("it is a symbolic link to a file that does not exist");
        return SystemText(e);
    }
    if (S_ISDIR(target.st_mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(target.st_mode))
        return QStringLiteral("it is a named pipe (FIFO), not a file");
    // Character and block devices and sockets end here.
    if (!S_ISREG(target.st_mode))
        return QStringLiteral("it is a device or socket, not a file");
    // Non-blocking, so that a file swapped for a pipe meanwhile cannot hang the open.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // A failed open, for example for lack of read permission, is reported with the system's
    // reason.
    if (fd < 0)
        return QStringLiteral("it cannot be read: ") + SystemText(errno);
    ::close(fd);
    return {};
}

QString CannotReadSourceText(const QString &fileName, const QString &problem)
{
    // The problem's first letter is raised and a full stop added, so "the file does not exist"
    // ends the box as "The file does not exist.".
    return QStringLiteral("This file cannot be read:\r\n\r\n%1\r\n\r\n").arg(fileName) + problem.left(1).toUpper() +
           problem.mid(1) + QLatin1Char('.');
}
