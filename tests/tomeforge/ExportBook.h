// The fixture book of the export tests: the valid three-page book of
// BookFolder.h with real media made by ffmpeg (page pictures, a button
// picture, sounds, a video), a design picture for its SWF page, and files
// whose names clash with the package's own. Also reading a written archive.
#pragma once

#include "BookFolder.h"

#include <minizip/unzip.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tomeforgetest {

// Runs a shell command line of the test's own making; its exit status.
inline int runCommand(const std::string &command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Media made once per test run: picture(w, h, "jpg") and friends.
inline fs::path madeMedia(const std::string &name, const std::string &lavfiSource, const std::string &options = "")
{
    static const fs::path folder = freshFolder("media");
    const fs::path path = folder / name;
    if (!fs::exists(path)) {
        const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i '" + lavfiSource + "' " + options +
                                    " '" + path.string() + "'";
        if (runCommand(command) != 0)
            throw std::runtime_error("ffmpeg could not make " + name);
    }
    return path;
}

inline fs::path pagePicture(int width, int height)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return madeMedia("page" + size + ".jpg", "color=c=steelblue:s=" + size, "-frames:v 1");
}
inline fs::path pngPicture() { return madeMedia("button.png", "color=c=red:s=16x16", "-frames:v 1"); }
inline fs::path mp3Sound() { return madeMedia("sound.mp3", "sine=frequency=440:duration=0.2", "-c:a libmp3lame"); }
inline fs::path mp4Video()
{
    return madeMedia("video.mp4", "testsrc=s=32x32:d=0.2", "-pix_fmt yuv420p -c:v libx264 -movflags +faststart");
}

// The JPEG with its first segment (JFIF) swapped for a camera's EXIF segment.
inline std::string exifJpeg(const fs::path &jfif)
{
    const std::string bytes = readFile(jfif);
    const size_t app0Length = (static_cast<unsigned char>(bytes[4]) << 8) | static_cast<unsigned char>(bytes[5]);
    const std::string exif = std::string("\xFF\xE1\x00\x10", 4) + "Exif" + std::string(10, '\0');
    return bytes.substr(0, 2) + exif + bytes.substr(4 + app0Length);
}

inline void copyInto(const fs::path &source, const fs::path &target)
{
    fs::create_directories(target.parent_path());
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
}

// The valid book with real media. Besides the fixture's items: a second
// button on page 1 whose picture is called close.png and a page-1 sound
// called s.mp3 from another folder, which clash with files of the package.
inline void writeExportBook(const fs::path &book, const std::map<std::string, std::string> &changes = {})
{
    std::map<std::string, std::string> documents = changes;
    if (!documents.count("buttons.xml"))
        documents["buttons.xml"] =
            "<buttons><button page=\"2\" target=\"_self\" pagewidth=\"600\" x=\"11\" y=\"12\" width=\"13\" height=\"14\""
            " image=\"content/images/b\xC3\xA4r.png\" type=\"audio\" destination=\"content/audios/click.mp3\"/>"
            "<button page=\"1\" pagewidth=\"600\" x=\"30\" y=\"40\" width=\"60\" height=\"80\" image=\"content/buttons/close.png\"/>"
            "</buttons>";
    if (!documents.count("sounds.xml"))
        documents["sounds.xml"] =
            "<sounds><background enable=\"false\"/><pages>"
            "<sound pageNumber=\"3\" repeat=\"true\" controlBar=\"false\" url=\"content/audios/s.mp3\"/>"
            "<sound pageNumber=\"1\" repeat=\"false\" controlBar=\"true\" url=\"content/other/s.mp3\"/>"
            "</pages></sounds>";
    writeBook(book, documents);
    copyInto(pagePicture(600, 800), book / "content/pages/page1.jpg");
    copyInto(pagePicture(600, 800), book / "content/pages/page2.jpg");
    // Page 3 is an SWF page: only its design picture exists.
    copyInto(pagePicture(300, 400), book / "content/design/page3.jpg");
    copyInto(pagePicture(40, 30), book / "content/images/big.jpg");
    copyInto(pngPicture(), book / "content/images/b\xC3\xA4r.png");
    copyInto(pngPicture(), book / "content/buttons/close.png");
    copyInto(mp3Sound(), book / "content/audios/s.mp3");
    copyInto(mp3Sound(), book / "content/audios/click.mp3");
    copyInto(mp3Sound(), book / "content/other/s.mp3");
    copyInto(mp4Video(), book / "content/videos/v.mp4");
}

// The entry names of an archive in their order, with their bytes.
struct ArchiveEntry
{
    std::string name;
    std::string bytes;
    int method = -1;
    tm_unz date {};  // the entry's time stamp, as minizip reads it
};

inline std::vector<ArchiveEntry> readArchive(const fs::path &path)
{
    std::vector<ArchiveEntry> entries;
    unzFile zip = unzOpen(path.c_str());
    if (!zip)
        return entries;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[1024];
        unz_file_info info;
        unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        ArchiveEntry entry {name, std::string(info.uncompressed_size, '\0'), static_cast<int>(info.compression_method),
                            info.tmu_date};
        unzOpenCurrentFile(zip);
        if (info.uncompressed_size)
            unzReadCurrentFile(zip, entry.bytes.data(), static_cast<unsigned>(info.uncompressed_size));
        unzCloseCurrentFile(zip);
        entries.push_back(entry);
    }
    unzClose(zip);
    return entries;
}

inline std::vector<std::string> entryNames(const std::vector<ArchiveEntry> &entries)
{
    std::vector<std::string> names;
    for (const ArchiveEntry &entry : entries)
        names.push_back(entry.name);
    return names;
}

inline std::string entryBytes(const std::vector<ArchiveEntry> &entries, const std::string &name)
{
    for (const ArchiveEntry &entry : entries)
        if (entry.name == name)
            return entry.bytes;
    return "(missing " + name + ")";
}

// The work folders an export may leave under the private temporary folder.
// The fractions the last export passed to its progress callback, in order.
inline std::vector<float> fractions;

inline int recordFraction(const char *, float fraction)
{
    fractions.push_back(fraction);
    return 0;
}

// One export of the book with the templates into output, its progress in
// `fractions` and its failure text in *error.
template <typename Exporter>
bool runExport(const fs::path &book, const fs::path &templates, const fs::path &output, std::string *error = nullptr)
{
    Exporter exporter;
    exporter.setProgressCallback(recordFraction);
    fractions.clear();
    const bool ok = exporter.exportBook(1, book.c_str(), templates.c_str(), output.c_str());
    if (error)
        *error = exporter.getError();
    return ok;
}

inline std::vector<std::string> leftWorkFolders()
{
    std::vector<std::string> left;
    std::error_code ec;
    for (const auto &entry : fs::recursive_directory_iterator(fs::temp_directory_path(), ec))
        if (entry.path().parent_path().filename() == "qzebook")
            left.push_back(entry.path().filename().string());
    return left;
}

} // namespace tomeforgetest
