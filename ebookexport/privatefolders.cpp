/*
 * Builds the paths the library writes to on Linux from the environment and the process id, and
 * turns a title into a single folder-name component. runFolderPath and makeUniqueWorkFolder both
 * put getpid() into the name, and workFolderOwner reads the pid back out of a name of the second
 * kind, so a later run can tell which process left a folder behind. workFolderPath feeds
 * makeUniqueWorkFolder, and both rely on safeFolderName so that a title cannot add a path
 * separator.
 */
#include "privatefolders.h"

#include "common/BidiControls.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// An unset variable and an empty one both give an empty text.
std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A lone "/" is kept, so the root never turns into an empty path; "/tmp//" becomes "/tmp".
std::string withoutClosingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

std::string runFolderPath(const std::string &privateFolder)
{
    if (privateFolder.empty())
        return std::string();
    return withoutClosingSlash(privateFolder) + "/run-" + std::to_string(getpid());
}

std::string userDataFolder()
{
    std::string data = environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored like an unset one, and the folder falls back to
    // $HOME/.local/share.
    if (data.empty() || data.front() != '/') {
        const std::string home = environment("HOME");
        if (home.empty())
            return std::string();
        data = withoutClosingSlash(home) + "/.local/share";
    }
    const std::string folder = withoutClosingSlash(data) + "/Quillora";
    // With ec, create_directories reports failure instead of throwing, and an existing folder is
    // not an error; the is_directory test alone decides the result.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

namespace {

// The length of the UTF-8 sequence of a bidirectional control at text[at]; 0
// when none starts there. They take two (U+061C) or three bytes.
size_t bidiControlLength(const std::string &text, size_t at)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto continues = [&](size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
    // The marker bits of the lead byte pick a two- or three-byte sequence. Each continuation byte
    // must lie inside the text and have the form 10xxxxxx before its six bits are used. For
    // example, U+061C arrives as 0xD8 0x9C, and (0x18 << 6) | 0x1C gives 0x61C.
    if ((byte(at) & 0xE0) == 0xC0 && continues(at + 1))
        return IsBidiControl(((byte(at) & 0x1Fu) << 6) | (byte(at + 1) & 0x3Fu)) ? 2 : 0;
    if ((byte(at) & 0xF0) == 0xE0 && continues(at + 1) && continues(at + 2))
        return IsBidiControl(((byte(at) & 0x0Fu) << 12) | ((byte(at + 1) & 0x3Fu) << 6) | (byte(at + 2) & 0x3Fu)) ? 3
                                                                                                                  : 0;
    return 0;
}

} // namespace

std::string safeFolderName(const std::string &title)
{
    std::string name;
    for (size_t at = 0; at < title.size(); ++at) {
        const char c = title[at];
        // A whole control sequence becomes a single "_", and at skips its remaining bytes so that
        // the loop's ++at lands on the next character.
        if (const size_t length = bidiControlLength(title, at)) {
            name += '_';
            at += length - 1;
        } else {
            name += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '_' : c;
        }
    }
    return name;
}

std::string workFolderPath(const std::string &tempFolder, const std::string &prefix, const std::string &title)
{
    if (tempFolder.empty())
        return std::string();
    std::string name = safeFolderName(prefix + title);
    // Only a bare "." or ".." could still name something else; a prefix rules
    // that out, but keep the guarantee when it is empty.
    if (name.empty() || name == "." || name == "..")
        name = "_" + name;
    return withoutClosingSlash(tempFolder) + "/" + name;
}

std::string makeUniqueWorkFolder(const std::string &tempFolder, const std::string &prefix, const std::string &title)
{
    const std::string stem = workFolderPath(tempFolder, prefix, title);
    if (stem.empty())
        return std::string();
    // mkdtemp needs the name to end in exactly six X characters, which it replaces in place in the
    // writable path.data(); a null result means no folder was made.
    std::string path = stem + "." + std::to_string(getpid()) + "-XXXXXX";
    if (!mkdtemp(path.data()))
        return std::string();
    return path;
}

long workFolderOwner(const std::string &name)
{
    // ".<digits>-" and six characters at the end of the name.
    constexpr size_t suffix = 7;
    // Example: in "epub_Book.4321-a1B2c3" the "-" sits seven from the end and the digits 4321 run
    // back to a ".", so 4321 is returned. One digit, the dot and the seven-character suffix need
    // at least nine characters.
    if (name.size() < suffix + 2 || name[name.size() - suffix] != '-')
        return 0;
    const size_t end = name.size() - suffix;
    size_t start = end;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
        --start;
    // No digits, digits reaching the start of the name, or no dot before them all mean the name is
    // not of that form. The limit of nine digits keeps std::stol within range.
    if (start == end || start == 0 || name[start - 1] != '.' || end - start > 9)
        return 0;
    return std::stol(name.substr(start, end - start));
}
