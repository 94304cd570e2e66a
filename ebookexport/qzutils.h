// Small file, text and picture utilities of the export library.
#pragma once

#include <string>
#include <vector>

// Width and height of a JPEG (baseline or progressive, JFIF or EXIF), GIF or
// PNG picture, read from its header. Any other file gives false.
bool getImageSize(const std::string &path, int &width, int &height);

// Replaces, left to right, every occurrence of from by to; inserted text is
// never searched again. An empty from changes nothing. Returns text.
std::string &replaceAll(std::string &text, const std::string &from, const std::string &to);

// The file's bytes up to the first zero byte; empty when it cannot be read.
std::string readWholeFile(const std::string &path);

// Creates or truncates the file and writes the text as UTF-8 (no byte order
// mark); false when the file cannot be created or written.
bool writeUtf8File(const std::string &path, const std::string &text);

// The text after the last "."; empty when there is none or it is the first character.
std::string fileExtension(const std::string &name);

// The text after the last "/"; the whole path when it holds none.
std::string fileNameOf(const std::string &path);

// The text before the last "/"; empty when the path holds none.
std::string folderPartOf(const std::string &path);

// The text without any "&", "<" or ">".
std::string stripXmlChars(const std::string &text);

// True when every character is an ASCII letter or digit (also for an empty text).
bool isAsciiAlnum(const std::string &text);

// The parts of name between "/" characters, leaving out empty ones and ".".
std::vector<std::string> pathParts(const std::string &name);

// True when name, taken relative to a folder, names something inside it: not
// empty, not absolute, and no ".." climbs above its start ("a/../b" is inside,
// "../b" and "a/../../b" are not).
bool staysInsideFolder(const std::string &name);

// The NCX "dtb:depth" of a navigation map holding the navigation points
// navPoints: their deepest nesting, and at least 1, as every map holds a
// point (the template's own, where the text is empty).
int navPointDepth(const std::string &navPoints);
