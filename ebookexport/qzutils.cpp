/*
 * Gathers small helpers the export code shares: reading a picture's size from its header bytes,
 * whole-file reading and writing through stdio, string and path splitting, and a nesting count for
 * NCX navigation points. File handles are held by unique_ptr with FileCloser, so every early
 * return closes them. No helper keeps state between calls.
 */
#include "qzutils.h"

#include "QZPlatform.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

// True only when the seek works and all count bytes were read; a short read near the end of the
// file fails.
bool readAt(std::FILE *file, long position, unsigned char *into, size_t count)
{
    return std::fseek(file, position, SEEK_SET) == 0 && std::fread(into, 1, count, file) == count;
}

// The start-of-frame markers whose header holds the picture size: the Huffman-coded kinds and the
// arithmetic-coded ones. Every other marker is stepped over.
bool isFrameMarker(unsigned char code)
{
    switch (code) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC9: case 0xCA: case 0xCB:
        return true;
    default:
        return false;
    }
}

} // namespace

bool getImageSize(const std::string &path, int &width, int &height)
{
    std::FILE *raw = std::fopen(path.c_str(), "rbe");
    if (!raw)
        return false;
    std::unique_ptr<std::FILE, FileCloser> file(raw);
    if (std::fseek(raw, 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(raw);
    unsigned char h[24] = {};
    // All three formats keep their size within the first 24 bytes, so a shorter file is rejected
    // before any check.
    if (size < 24 || !readAt(raw, 0, h, 24))
        return false;

    // Any JPEG: JFIF, EXIF (a camera's) or another first segment.
    if (h[0] == 0xFF && h[1] == 0xD8 && h[2] == 0xFF) {
        // Walk the segments from the first one to the frame header.
        long position = 2;
        // h[2..13] holds the first 12 bytes of the current segment: the marker at h[3], the
        // big-endian length at h[4..5] (which counts itself), and for a frame header the precision
        // at h[6] followed by height and width.
        while (h[2] == 0xFF) {
            if (isFrameMarker(h[3])) {
                height = h[7] * 256 + h[8];
                width = h[9] * 256 + h[10];
                return true;
            }
            // Example: an APP0 segment at position 2 with length 16 puts the next marker at 2 + 2
            // + 16 = 20.
            position += 2 + h[4] * 256 + h[5];
            // Twelve bytes are enough to reach a frame header's size fields; a segment whose next
            // 12 bytes would pass the end of the file ends the walk with false.
            if (position + 12 > size || !readAt(raw, position, h + 2, 12))
                return false;
        }
        return false;
    }
    if (std::memcmp(h, "GIF", 3) == 0) {
        // GIF stores width and height as little-endian 16-bit values in bytes 6 to 9.
        width = h[6] + h[7] * 256;
        height = h[8] + h[9] * 256;
        return true;
    }
    static const unsigned char pngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    // The IHDR chunk must come first, and it holds width and height as big-endian 32-bit values at
    // bytes 16 and 20.
    if (std::memcmp(h, pngSignature, 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0) {
        auto bigEndian = [&](int at) {
            return static_cast<int>((uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | h[at + 3]);
        };
        width = bigEndian(16);
        height = bigEndian(20);
        return true;
    }
    return false;
}

std::string &replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    if (from.empty())
        return text;
    size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Skipping past the inserted text keeps it from being matched again: replacing "a" by "aa"
        // in "aaa" gives "aaaaaa" and stops.
        position += to.size();
    }
    return text;
}

std::string readWholeFile(const std::string &path)
{
    std::FILE *raw = std::fopen(path.c_str(), "rbe");
    if (!raw)
        return std::string();
    std::unique_ptr<std::FILE, FileCloser> file(raw);
    std::string bytes;
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, raw)) > 0)
        bytes.append(buffer, count);
    // Everything from the first zero byte on is dropped, even when more text follows it.
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return bytes;
}

bool writeUtf8File(const std::string &path, const std::string &text)
{
    std::FILE *raw = std::fopen(path.c_str(), "wbe");
    if (!raw)
        return false;
    const std::string utf8 = currentPlatform()->ansiToUtf8(text);
    const bool written = std::fwrite(utf8.data(), 1, utf8.size(), raw) == utf8.size();
    // A full disk shows at the write or the close; either is a failure.
    return std::fclose(raw) == 0 && written;
}

std::string fileExtension(const std::string &name)
{
    const size_t dot = name.find_last_of('.');
    // A leading dot gives no extension: ".log" gives an empty text, while "a.tar.gz" gives "gz".
    if (dot == std::string::npos || dot == 0)
        return std::string();
    return name.substr(dot + 1);
}

std::string fileNameOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderPartOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string stripXmlChars(const std::string &text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '&' && c != '<' && c != '>')
            result += c;
    return result;
}

bool isAsciiAlnum(const std::string &text)
{
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

std::vector<std::string> pathParts(const std::string &name)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // start can equal name.size() after a trailing "/" or for an empty name; that round yields an
    // empty part, which is skipped. "a//./b/" gives {"a", "b"}.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

bool staysInsideFolder(const std::string &name)
{
    if (name.empty() || name.front() == '/')
        return false;
    // depth counts the parts entered below the start, and a ".." that would take it below zero
    // climbs out. For "a/../../b" it goes 1, 0, -1, so the result is false.
    int depth = 0;
    for (const std::string &part : pathParts(name)) {
        if (part != "..")
            ++depth;
        else if (--depth < 0)
            return false;
    }
    return true;
}

int navPointDepth(const std::string &navPoints)
{
    static const std::string open = "<navPoint", close = "</navPoint>";
    // deepest starts at 1, so a text with no navigation point still gives 1.
    int depth = 0, deepest = 1;
    for (size_t at = navPoints.find('<'); at != std::string::npos; at = navPoints.find('<', at + 1)) {
        // An opening tag counts only when a blank or ">" follows "<navPoint", so a longer tag name
        // that merely begins with it is skipped. Example: "<navPoint id=a><navPoint
        // id=b></navPoint></navPoint>" reaches depth 2.
        if (navPoints.compare(at, close.size(), close) == 0) {
            --depth;
        } else if (navPoints.compare(at, open.size(), open) == 0 && at + open.size() < navPoints.size() &&
                   (navPoints[at + open.size()] == ' ' || navPoints[at + open.size()] == '>')) {
            deepest = std::max(deepest, ++depth);
        }
    }
    return deepest;
}
