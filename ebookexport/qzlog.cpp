/*
 * Writes the debug log. A process-wide switch gates appendLogLine, which trims the file when it
 * has grown past LogSizeLimit and then adds one entry: the local time, the text and an empty line.
 * logMessage formats into a 65536-byte buffer and hands the result to appendLogLine.
 */
#include "qzlog.h"

#include "QZPlatform.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool debugLog = false;
constexpr size_t LogEntrySize = 65536;
}

void setDebugLog(bool on)
{
    debugLog = on;
}

bool isDebugLog()
{
    return debugLog;
}

std::string formatLogTime(const std::tm &time)
{
    char buffer[64];
    // tm_year counts from 1900 and tm_mon from 0; %2d pads with blanks, not zeros.
    std::snprintf(buffer, sizeof buffer, "%4d-%2d-%2d %2d:%2d:%2d  ", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return buffer;
}

void trimLogFile(const std::string &path)
{
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= LogSizeLimit)
        return;
    std::FILE *in = std::fopen(path.c_str(), "rbe");
    if (!in)
        return;
    // stat showed the file is over LogSizeLimit, so seeking LogKeptSize back from the end stays
    // inside it; got is the number of bytes actually read.
    std::string tail(static_cast<size_t>(LogKeptSize), '\0');
    size_t got = 0;
    if (std::fseek(in, -LogKeptSize, SEEK_END) == 0)
        got = std::fread(tail.data(), 1, tail.size(), in);
    std::fclose(in);
    tail.resize(got);
    // The first whole entry: what follows the first entry end in the tail
    // (the converter's log has lines, not entries: the first whole line).
    size_t start = tail.find("\n\n");
    if (start != std::string::npos)
        start += 2;
    else if ((start = tail.find('\n')) != std::string::npos)
        start += 1;
    else
        start = tail.size();
    tail.erase(0, start);
    std::string temporary = path + ".XXXXXX";
    // mkostemp creates the copy in the log's own folder with mode 0600, so the rename below
    // replaces the log in one step; fchmod then gives the copy the log's permission bits.
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    bool written = true;
    for (size_t done = 0; written && done < tail.size();) {
        const ssize_t n = write(fd, tail.data() + done, tail.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    fchmod(fd, st.st_mode & 0777);
    // When any step fails, the partly written copy is removed and the log stays as it was.
    if (close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0)
        std::remove(temporary.c_str());
}

void appendLogLine(const std::string &text)
{
    if (!debugLog)
        return;
    const std::string path = currentPlatform()->logPath();
    if (path.empty())
        return;
    trimLogFile(path);
    // The "e" flag opens the file close-on-exec, so a program started later does not inherit the
    // descriptor.
    std::FILE *file = std::fopen(path.c_str(), "ae");
    if (!file)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    const std::string entry = formatLogTime(local) + text + "\n\n";
    std::fwrite(entry.data(), 1, entry.size(), file);
    std::fclose(file);
}

void logMessage(const char *format, ...)
{
    std::vector<char> buffer(LogEntrySize);
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts the text to fit the buffer and always ends it with a zero, so an over-long
    // entry is cut instead of overrunning the buffer.
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    appendLogLine(buffer.data());
}
