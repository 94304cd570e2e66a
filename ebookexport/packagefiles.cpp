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
#include <system_error>

#include <unistd.h>

namespace {

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string safeFileName(const std::string &name)
{
    std::string safe;
    for (unsigned char c : name)
        safe += (std::isalnum(c) || c == '.' || c == '-' || c == '_') && c < 0x80 ? static_cast<char>(c) : '_';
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
    const std::string key = folder + "\n" + source;
    const auto known = m_bySource.find(key);
    isNew = known == m_bySource.end();
    if (!isNew)
        return known->second;
    const std::string name = safeFileName(fileNameOf(source));
    const std::string extension = fileExtension(name);
    const std::string stem = extension.empty() ? name : name.substr(0, name.size() - extension.size() - 1);
    std::string href = folder + "/" + name;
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
    const auto known = m_hrefs.find(source);
    if (known != m_hrefs.end())
        return known->second;
    bool isNew = false;
    const std::string href = m_names.hrefFor(folder, source, isNew);
    const std::string target = m_packageFolder + "/" + href;
    logMessage("copy %s to %s", source.c_str(), target.c_str());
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
    if (std::filesystem::exists(bookFolder + "/" + source, ec))
        return source;
    const std::string design = "content/design/" + fileNameOf(source);
    return std::filesystem::exists(bookFolder + "/" + design, ec) ? design : source;
}

bool moveFileOver(const std::string &source, const std::string &target, std::string &error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // On one file system a rename is the whole move.
    fs::rename(source, target, ec);
    if (!ec)
        return true;
    const std::string partial = target + ".part";
    ec.clear();
    fs::remove(partial, ec);
    fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(partial, target, ec);
    if (ec) {
        error = "can not write " + target + ": " + ec.message();
        std::error_code ignored;
        fs::remove(partial, ignored);
        return false;
    }
    return true;
}
