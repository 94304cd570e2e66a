/*
 * Gives each book file copied into the package folder a file name of its own, copies it there
 * once, and supplies the text, file and picture helpers the package writers use. PackageMedia
 * holds the book folder, the package folder and a PackageFileNames. start sets them and must come
 * before copyIn, which asks the names for an href and copies through copyBookFile. Files are
 * replaced by writing a ".part" file beside the target and renaming it over.
 */
#include "packagefiles.h"

#include "bookfiles.h"
#include "qzlog.h"
#include "qzutils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

namespace {

std::string lowerCase(std::string text)
{
    // Hrefs are compared in lower case, so "Cover.png" and "cover.PNG" count as the same name.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string safeFileName(const std::string &name)
{
    std::string safe;
    // Any byte that is not an ASCII letter, digit, dot, dash or underscore becomes "_", so each
    // byte of a UTF-8 "é" gives one "_". The c < 0x80 test stops a locale's isalnum from passing
    // high bytes.
    for (unsigned char c : name)
        safe += (std::isalnum(c) || c == '.' || c == '-' || c == '_') && c < 0x80 ? static_cast<char>(c) : '_';
    // An empty result or one starting with a dot gets "file" in front, so ".svg" becomes
    // "file.svg".
    if (safe.empty() || safe.front() == '.')
        safe = "file" + safe;
    return safe;
}

} // namespace

void PackageFileNames::reserve(const std::string &href)
{
    m_taken.insert(lowerCase(href));
}

std::string PackageFileNames::hrefFor(const std::string &folder, const std::string &source, bool &isNew)
{
    // The newline joins folder and source into one key, so the same source asked for under two
    // folders gets two hrefs.
    const std::string key = folder + "\n" + source;
    const auto known = m_bySource.find(key);
    isNew = known == m_bySource.end();
    if (!isNew)
        return known->second;
    const std::string name = safeFileName(fileNameOf(source));
    const std::string extension = fileExtension(name);
    const std::string stem = extension.empty() ? name : name.substr(0, name.size() - extension.size() - 1);
    std::string href = folder + "/" + name;
    // On a clash a number from 2 up goes between stem and extension: with "images/photo.jpg"
    // taken, another photo.jpg becomes "images/photo-2.jpg", then "images/photo-3.jpg".
    for (int n = 2; m_taken.count(lowerCase(href)); ++n)
        href = folder + "/" + stem + "-" + std::to_string(n) + (extension.empty() ? "" : "." + extension);
    m_taken.insert(lowerCase(href));
    m_bySource.emplace(key, href);
    return href;
}

void PackageMedia::start(const std::string &bookFolder, const std::string &packageFolder)
{
    m_bookFolder = bookFolder;
    m_packageFolder = packageFolder;
    m_names = PackageFileNames();
    m_hrefs.clear();
}

std::string PackageMedia::copyIn(const std::string &folder, const std::string &source, std::string &error)
{
    // This cache is keyed on source alone, so a source already copied returns its first href even
    // when asked for under another folder.
    const auto known = m_hrefs.find(source);
    if (known != m_hrefs.end())
        return known->second;
    bool isNew = false;
    const std::string href = m_names.hrefFor(folder, source, isNew);
    const std::string target = m_packageFolder + "/" + href;
    logMessage("copy %s to %s", source.c_str(), target.c_str());
    // A failed copy is not recorded, so a later call tries again, and hrefFor then returns the
    // same href it already took for this source.
    if (!copyBookFile(m_bookFolder, source, target, error))
        return std::string();
    m_hrefs.emplace(source, href);
    return href;
}

std::string PackageMedia::hrefOf(const std::string &source) const
{
    const auto known = m_hrefs.find(source);
    return known == m_hrefs.end() ? std::string() : known->second;
}

std::string numbered(const char *format, int n)
{
    char text[256];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

void DataResourceList::add(const std::string &href, const std::string &mediaType)
{
    for (const DataResouce &item : m_items)
        if (item.href == href)
            return;
    m_items.push_back({"dataItem" + std::to_string(m_counter), href, mediaType});
    ++m_counter;
}

void DataResourceList::clear()
{
    m_items.clear();
    m_counter = 1;
}

std::string mediaTypeOf(const std::string &name)
{
    static const std::map<std::string, std::string> types = {
        {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"}, {"png", "image/png"},  {"gif", "image/gif"},
        {"svg", "image/svg+xml"}, {"mp3", "audio/mpeg"}, {"m4a", "audio/mp4"}, {"aac", "audio/mp4"},
        {"ogg", "audio/ogg"},   {"wav", "audio/wav"},   {"mp4", "video/mp4"},  {"m4v", "video/mp4"},
        {"webm", "video/webm"}, {"xml", "text/xml"},    {"css", "text/css"},   {"js", "text/javascript"},
    };
    // The extension is looked up in lower case, so "Cover.JPG" gives "image/jpeg"; an unlisted or
    // missing extension gives "application/octet-stream".
    const auto type = types.find(lowerCase(fileExtension(name)));
    return type == types.end() ? "application/octet-stream" : type->second;
}

std::string escapeXml(const std::string &text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string pagePictureOf(const std::string &bookFolder, const std::string &source)
{
    std::error_code ec;
    // A file system error counts as not there. When source is missing, a file of the same name in
    // content/design is used; when neither exists, source comes back unchanged.
    if (std::filesystem::exists(bookFolder + "/" + source, ec))
        return source;
    const std::string design = "content/design/" + fileNameOf(source);
    return std::filesystem::exists(bookFolder + "/" + design, ec) ? design : source;
}

bool moveFileOver(const std::string &source, const std::string &target, std::string &error)
{
    std::error_code ec;
    // On one file system a rename is the whole move.
    std::filesystem::rename(source, target, ec);
    // Any rename failure, such as a move across file systems, falls back to copyFileOver, which
    // only reads source and leaves it in place.
    return !ec || copyFileOver(source, target, error);
}

namespace {

// The bytes of source into a new file target; errno's value on failure.
// Written with plain reads and writes: the library's copy tells a copy cut
// short by a full disk as an input/output error.
int copyBytes(const std::string &source, const std::string &target)
{
    FILE *in = std::fopen(source.c_str(), "rb");
    if (!in)
        return errno;
    FILE *out = std::fopen(target.c_str(), "wb");
    if (!out) {
        const int why = errno;
        std::fclose(in);
        return why;
    }
    int why = 0;
    char buffer[1 << 16];
    for (;;) {
        const size_t got = std::fread(buffer, 1, sizeof buffer, in);
        if (got == 0) {
            // When errno is zero, a failed read is reported as EIO and a short write as ENOSPC, so
            // a failure never returns 0.
            if (std::ferror(in))
                why = errno ? errno : EIO;
            break;
        }
        if (std::fwrite(buffer, 1, got, out) != got) {
            why = errno ? errno : ENOSPC;
            break;
        }
    }
    std::fclose(in);
    // Closing out writes what stdio still buffers, so a full disk can show only here; an earlier
    // error is kept over this one.
    if (std::fclose(out) != 0 && why == 0)
        why = errno ? errno : EIO;
    return why;
}

} // namespace

bool copyFileOver(const std::string &source, const std::string &target, std::string &error)
{
    namespace fs = std::filesystem;
    const std::string partial = target + ".part";
    std::error_code ec;
    fs::remove(partial, ec);
    errno = 0;
    int why = copyBytes(source, partial);
    if (why == 0) {
        // The partial file sits in the target's folder, so the rename replaces target in one step:
        // a reader sees the old target or the whole new one, never a partial copy.
        fs::rename(partial, target, ec);
        why = ec.value();
    }
    if (why != 0) {
        error = "can not write " + target + ": " + std::strerror(why);
        std::error_code ignored;
        fs::remove(partial, ignored);
        return false;
    }
    return true;
}

bool isJpegPicture(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto byteAt = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 4 || byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return false;
    bool sized = false;
    size_t at = 2;
    // Each segment is FF, a marker byte and a two-byte big-endian length that counts itself but
    // not the marker, so a segment at 2 with length 16 puts the next at 20.
    while (at + 4 <= bytes.size()) {
        if (byteAt(at) != 0xFF)
            return false;
        const unsigned char marker = byteAt(at + 1);
        if (marker == 0xFF) { // fill byte before a marker
            ++at;
            continue;
        }
        const size_t length = (static_cast<size_t>(byteAt(at + 2)) << 8) | byteAt(at + 3);
        if (length < 2 || at + 2 + length > bytes.size())
            return false;
        // Frame headers: SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (length < 8)
                return false;
            // The byte at at+4 is the sample precision, and height and width follow it; a length
            // of at least 8 keeps these reads inside the segment.
            const size_t height = (static_cast<size_t>(byteAt(at + 5)) << 8) | byteAt(at + 6);
            const size_t width = (static_cast<size_t>(byteAt(at + 7)) << 8) | byteAt(at + 8);
            sized = width > 0 && height > 0;
        }
        // A picture counts only when a frame header before the scan gave a nonzero width and
        // height, and an end-of-image FF D9 appears somewhere after the scan header.
        if (marker == 0xDA) // start of scan: the picture data follows
            return sized && bytes.find("\xFF\xD9", at + 2 + length) != std::string::npos;
        at += 2 + length;
    }
    return false;
}

bool isBlankText(const std::string &text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void eraseElementHolding(std::string &document, const std::string &tag, const std::string &placeholder)
{
    // Only the first placeholder is handled; the element runs from the nearest "<tag" before it to
    // the first closing tag after it.
    const size_t held = document.find(placeholder);
    if (held == std::string::npos)
        return;
    size_t start = document.rfind("<" + tag, held);
    const std::string close = "</" + tag + ">";
    const size_t end = document.find(close, held);
    if (start == std::string::npos || end == std::string::npos)
        return;
    // The indent before the element and one line end after it (CRLF or LF) are removed with it, so
    // "  <p>X</p>\n" leaves no blank line.
    while (start > 0 && (document[start - 1] == ' ' || document[start - 1] == '\t'))
        --start;
    size_t stop = end + close.size();
    if (stop < document.size() && document[stop] == '\r')
        ++stop;
    if (stop < document.size() && document[stop] == '\n')
        ++stop;
    document.erase(start, stop - start);
}
