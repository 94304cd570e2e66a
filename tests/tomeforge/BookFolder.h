// A small published book folder written by the test: the data documents of a
// valid three-page book, each of which a test can replace or remove.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <unistd.h>

namespace tomeforgetest {

namespace fs = std::filesystem;

inline void writeFile(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below folder (links not followed) with its bytes, by path
// relative to folder: two snapshots differ when anything was written or deleted.
inline std::map<std::string, std::string> folderContents(const fs::path &folder)
{
    std::map<std::string, std::string> contents;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        contents[fs::relative(entry.path(), folder).string()] = entry.is_regular_file() ? readFile(entry.path()) : "(folder)";
    return contents;
}

// A fresh folder under the test run's private TMPDIR.
inline fs::path freshFolder(const std::string &stem)
{
    static int counter = 0;
    const fs::path folder = fs::temp_directory_path() / (stem + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The documents of the valid book, by file name in data/.
inline std::map<std::string, std::string> validDocuments()
{
    return {
        {"bookinfo.xml",
         "\xEF\xBB\xBF<bookinfo bgColor=\"#454545 \" pageWidth=\"600\" pageHeight=\"800\" title=\"My Book &amp; Co\""
         " author=\"Ann &lt;Lee&gt;\"><leftmenu visible=\"true\"/></bookinfo>"},
        {"pages.xml",
         "<pages preload=\"true\">\r\n"
         "<page id=\"1\" shadow=\"true\" source=\"content/pages/page1.jpg\" thumb=\"content/thumbs/thumb1.jpg\"/>\r\n"
         "<page id=\"2\" shadow=\"true\" source=\"content/pages/page2.jpg\" thumb=\"content/thumbs/thumb2.jpg\"/>\r\n"
         "<page id=\"3\" shadow=\"false\" source=\"content/vector/page3.swf\" thumb=\"content/thumbs/thumb3.jpg\"/>\r\n"
         "</pages>\r\n"},
        {"hotlinks.xml",
         "<hotlinks>"
         "<hotlink page=\"1\" target=\"_self\" pagewidth=\"600\" x=\"10\" y=\"20.75\" width=\"30\" height=\"40\" color=\"#FFFF00\""
         " opacity=\"0.3\" destination=\"page:2\"/>"
         "<hotlink page=\"0\" pagewidth=\"600\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#000000\" opacity=\"1\" destination=\"http://a.example/\"/>"
         "<hotlink page=\"2\" pagewidth=\"600\" x=\"5\" y=\"6\" width=\"7\" height=\"8\" color=\"#000000\" opacity=\"1\" destination=\"http://b.example/x\"/>"
         "<hotlink page=\"40\" pagewidth=\"600\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#000000\" opacity=\"1\"/>"
         "<hotlink page=\"2\" pagewidth=\"600\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#000000\" opacity=\"0\" destination=\"https://c.example/\"/>"
         "<hotlink page=\"3\" pagewidth=\"600\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#000000\" opacity=\"0.1\" destination=\"mailto:ann@example.com\"/>"
         "<hotlink page=\"3\" pagewidth=\"600\" x=\"2\" y=\"2\" width=\"2\" height=\"2\" color=\"#000000\" opacity=\"0.5\" type=\"image\" destination=\"content/images/big.jpg\"/>"
         "</hotlinks>"},
        {"buttons.xml",
         "<buttons><button page=\"2\" target=\"_self\" rollover=\"zoom\" pagewidth=\"600\" x=\"11\" y=\"12\" width=\"13\" height=\"14\""
         " image=\"content/images/b\xC3\xA4r.png\" type=\"audio\" destination=\"content/audios/click.mp3\"/></buttons>"},
        {"videos.xml",
         "<videos>"
         "<video page=\"1\" pagewidth=\"600\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" youtubeId=\"abc\" autoPlay=\"true\" autoRepeat=\"false\" showControl=\"true\" stopWhenFlip=\"true\"/>"
         "<video page=\"1\" pagewidth=\"600\" x=\"5\" y=\"6\" width=\"7\" height=\"8\" url=\"content/videos/v.mp4\" autoPlay=\"true\" autoRepeat=\"TRUE\" showControl=\"true\" stopWhenFlip=\"true\"/>"
         "</videos>"},
        {"sounds.xml",
         "<sounds><background enable=\"false\"/><flipping enable=\"true\"/><click enable=\"true\" url=\"content/audios/click.mp3\"/>"
         "<pages><sound pageNumber=\"3\" repeat=\"true\" controlBar=\"false\" url=\"content/audios/s.mp3\"/></pages></sounds>"},
        {"contents.xml",
         "\xEF\xBB\xBF<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n<contents>\r\n"
         "  <content title=\"Part &amp; One\" page=\"1\">\r\n"
         "  <content title=\"Chapter\" page=\"2\"/>\r\n"
         "  </content>\r\n"
         "  <content title=\"End\" page=\"3\"/>\r\n"
         "</contents>\r\n"},
        {"search.xml",
         "\xEF\xBB\xBF<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n<eBook>\r\n"
         "  <page pageNumber = \"1\">\r\n     <text><![CDATA[First \xEF\xBF\xBCpage]]></text>\r\n  </page>\r\n"
         "  <page pageNumber = \"2\">\r\n     <text><![CDATA[Second]]></text>\r\n  </page>\r\n"
         "  <page pageNumber = \"2\">\r\n     <text><![CDATA[Not this one]]></text>\r\n  </page>\r\n"
         "</eBook>\r\n"},
    };
}

// Writes the valid book into folder, then applies changes: a document text,
// or an empty text to leave that document out.
inline void writeBook(const fs::path &folder, const std::map<std::string, std::string> &changes = {})
{
    std::map<std::string, std::string> documents = validDocuments();
    for (const auto &[name, text] : changes)
        documents[name] = text;
    fs::remove_all(folder / "data");
    for (const auto &[name, text] : documents)
        if (!text.empty())
            writeFile(folder / "data" / name, text);
    writeFile(folder / "content/audios/s.mp3", "sound");
    writeFile(folder / "content/images/b\xC3\xA4r.png", "picture");
}

// contents.xml of one chain of entries levels deep, "Level 1" to "Level n",
// on the pages 1 to pages in turn.
inline std::string chainOfContents(int levels, int pages)
{
    std::string text = "<contents>";
    for (int n = 1; n <= levels; ++n)
        text += "<content title=\"Level " + std::to_string(n) + "\" page=\"" + std::to_string(1 + (n - 1) % pages) + "\">";
    for (int n = 1; n <= levels; ++n)
        text += "</content>";
    return text + "</contents>";
}

// The deepest nesting of the element name in an XML text.
inline int nestingOf(const std::string &text, const std::string &name)
{
    const std::regex tag("<(/?)" + name + "[\\s>]");
    int depth = 0, deepest = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
        depth += (*it)[1].length() == 0 ? 1 : -1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// The value of an NCX document's dtb:depth, or "(none)".
inline std::string ncxDepthOf(const std::string &ncx)
{
    std::smatch match;
    static const std::regex meta("<meta name=\"dtb:depth\" content=\"([^\"]*)\"");
    return std::regex_search(ncx, match, meta) ? match[1].str() : "(none)";
}

} // namespace tomeforgetest
