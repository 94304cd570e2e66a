// The debug log qzebook.log (its place: QZPlatform::logPath). Entries are
// written only while the process-wide switch is on; an entry is the local
// time, two blanks, the text and an empty line.
#pragma once

#include <ctime>
#include <string>

// The logs are appended to by every export that logs (the text-based one
// always does) for as long as the user keeps the program, in a folder that
// is never cleared: a log past LogSizeLimit bytes keeps only its last
// LogKeptSize bytes, from the first whole entry in them, so it holds the
// recent exports and never fills the disk.
inline constexpr long LogSizeLimit = 4L << 20;
inline constexpr long LogKeptSize = 1L << 20;

// Cuts the file at path as above when it is past LogSizeLimit; entries end
// with an empty line. The file is replaced at once (a new file renamed over
// it), never left half written.
void trimLogFile(const std::string &path);

void setDebugLog(bool on);
bool isDebugLog();

// Appends one entry when the switch is on; nothing when the file cannot be opened.
void appendLogLine(const std::string &text);

// Formats like printf (integers and texts; an entry stays below 65536 bytes,
// longer ones are cut) and appends the entry. Never pass outside text as the format.
void logMessage(const char *format, ...) __attribute__((format(printf, 1, 2)));

// "%4d-%2d-%2d %2d:%2d:%2d  " for the given local time: "2013- 5- 7 14: 3: 9  ".
std::string formatLogTime(const std::tm &time);

// A printable stand-in for a null text argument.
inline const char *orNull(const char *text) { return text ? text : "(null)"; }
