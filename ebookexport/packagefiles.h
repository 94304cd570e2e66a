// The files an e-book package holds beside its pages: their names inside the
// package, their media types, the list the package document declares, and
// the final hand-over of the finished package to the output path.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// Names for book files copied into a package. Every book file gets one name
// of its own (a name taken by a page picture, the close button or another
// file is never shared), made of letters, digits, ".", "-" and "_" only, so
// it stands in a package document and a URL as it is.
class PackageFileNames
{
public:
    // Keeps href ("images/close.png") for the file the template brings.
    void reserve(const std::string &href);
    // The href under folder ("audios") of the book file source; the same
    // source gives the same href. isNew is true the first time.
    std::string hrefFor(const std::string &folder, const std::string &source, bool &isNew);

private:
    std::map<std::string, std::string> m_bySource;
    std::set<std::string> m_taken; // lower case: a reader may ignore case
};

// Book files copied into a package folder, each once, under its own name.
class PackageMedia
{
public:
    // Starts afresh: book files from bookFolder into packageFolder.
    void start(const std::string &bookFolder, const std::string &packageFolder);
    PackageFileNames &names() { return m_names; }
    // Copies the book file source to its own name under folder ("audios") of
    // the package, once; its href, empty when the copy failed (error says why).
    std::string copyIn(const std::string &folder, const std::string &source, std::string &error);
    // The href a book file was copied to ("" when it was not).
    std::string hrefOf(const std::string &source) const;
    const std::map<std::string, std::string> &hrefs() const { return m_hrefs; }

private:
    std::string m_bookFolder, m_packageFolder;
    PackageFileNames m_names;
    std::map<std::string, std::string> m_hrefs; // book file -> href
};

struct DataResouce
{
    std::string id, href, mediaType;
};

// The extra files a package document lists, in the order first added.
class DataResourceList
{
public:
    // Adds href with the next id ("dataItem1", ...) unless it is listed.
    void add(const std::string &href, const std::string &mediaType);
    void clear();
    const std::vector<DataResouce> &items() const { return m_items; }

private:
    std::vector<DataResouce> m_items;
    int m_counter = 1;
};

// format filled with one number: numbered("page%02d.jpg", 3) is "page03.jpg".
std::string numbered(const char *format, int n);

// The media type readers expect for a file, by its extension
// ("a.mp3" -> "audio/mpeg", "a.jpg" -> "image/jpeg").
std::string mediaTypeOf(const std::string &name);

// The text with "&", "<", ">", '"' and "'" written as XML references.
std::string escapeXml(const std::string &text);

// The page picture to copy for a page: its source, or for a page whose source
// is missing (an SWF page has no page picture) the design picture of the same
// name.
std::string pagePictureOf(const std::string &bookFolder, const std::string &source);

// Moves source (a file of ours) to target, replacing target only once the
// new file is complete there: an older target stays as it was when anything
// fails. On failure error says why.
bool moveFileOver(const std::string &source, const std::string &target, std::string &error);
// Copies source to target the same way (complete beside it, then renamed
// over it). On failure error is "can not write <target>: <the system's
// reason>" ("No space left on device" on a full disk).
bool copyFileOver(const std::string &source, const std::string &target, std::string &error);

// Whether the file is a JPEG picture a reader can show: a start-of-image
// marker, segments of the lengths they state up to a frame header with a
// size and to the start of the scan, and an end-of-image marker after it.
bool isJpegPicture(const std::string &path);

// True when the author is empty or blanks only.
bool isBlankText(const std::string &text);

// Removes from a package document the element named tag ("dc:creator") that
// holds placeholder, with the blanks before it on its line: readers and
// validators take an empty creator for an error, so a book without an
// author has none.
void eraseElementHolding(std::string &document, const std::string &tag, const std::string &placeholder);
