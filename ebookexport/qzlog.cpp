#include "qzlog.h"

#include "QZPlatform.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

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
    std::snprintf(buffer, sizeof buffer, "%4d-%2d-%2d %2d:%2d:%2d  ", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return buffer;
}

void appendLogLine(const std::string &text)
{
    if (!debugLog)
        return;
    const std::string path = currentPlatform()->logPath();
    if (path.empty())
        return;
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
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    appendLogLine(buffer.data());
}
