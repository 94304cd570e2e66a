#include "QZBookLoader.h"

#include "QZPlatform.h"
#include "common/BookDocumentLimits.h"
#include "bookfiles.h"
#include "numbers.h"
#include "qzlog.h"
#include "qzutils.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include <sys/stat.h>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace QZEPUB {

namespace {

// Documents are read with entities decoded and white space kept as it stands.
struct BookDocument : XMLDocument
{
    // The first argument asks tinyxml2 to process entities, so attribute values arrive decoded.
    BookDocument() : XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE) {}
};

// "x of link 3 is bad".
std::string badItem(const char *attribute, const char *kind, int k)
{
    return std::string(attribute) + " of " + kind + " " + std::to_string(k) + " is bad";
}

bool readBool(const char *text)
{
    // Only the exact text "true" counts; null, "True", "1" and anything else give false.
    return text && std::string(text) == "true";
}

// Every child element of the root counts, whatever its name.
template <typename Visit>
bool forEachChildElement(const XMLElement *root, Visit visit)
{
    // The walk ends at the first child whose visit returns false, and that false is returned; a
    // root without child elements gives true.
    for (const XMLElement *e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        if (!visit(e))
            return false;
    return true;
}

// The attributes that must be present, checked in this order.
const char *firstMissing(const XMLElement *e, std::initializer_list<const char *> names)
{
    // Returns the first absent name, or null when all are present: with both "y" and "color"
    // missing from a link, "y" is reported.
    for (const char *name : names)
        if (!e->Attribute(name))
            return name;
    return nullptr;
}

std::string withoutObjectReplacement(std::string text)
{
    // Drops every occurrence of that three-byte UTF-8 sequence, the object replacement character.
    return replaceAll(text, "\xEF\xBF\xBC", "");
}

// All text and CDATA pieces directly inside element, joined: a text holding
// "]]>" is written as two adjacent CDATA sections, so one piece may be only a part.
std::string joinedText(const XMLElement *element)
{
    std::string text;
    // ToText matches CDATA nodes as well; child elements and comments are skipped, and so is any
    // text inside them.
    for (const XMLNode *child = element->FirstChild(); child; child = child->NextSibling())
        if (const tinyxml2::XMLText *piece = child->ToText())
            text += piece->Value();
    return text;
}

} // namespace

bool QZBookLoader::fail(const std::string &text)
{
    // Returns false so that a reader or one of its lambdas can end with return fail(...).
    m_errorText = text;
    return false;
}

bool QZBookLoader::openDocument(XMLDocument &document, const char *name, std::string &detail) const
{
    // Used only to build messages; the file itself is opened relative to the book folder.
    const std::string path = m_bookFolder + "/data/" + name;
    FileDescriptor file = openFileBelow(m_bookFolder, std::string("data/") + name, detail);
    // On failure openFileBelow has already put the reason into detail.
    if (!file.valid())
        return false;
    struct stat st;
    // When fstat fails, the size check is skipped and the file is read anyway.
    if (fstat(file.get(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > MaxBookDocumentBytes) {
        detail = path + " is larger than " + std::to_string(MaxBookDocumentBytes >> 20) + " MiB";
        return false;
    }
    // fdopen takes over the descriptor, so FileDescriptor gives it up only after fdopen succeeds;
    // on failure it still owns the descriptor and closes it.
    std::FILE *stream = fdopen(file.get(), "rb");
    if (!stream) {
        detail = path + ": " + std::strerror(errno);
        return false;
    }
    file.release();
    const bool loaded = document.LoadFile(stream) == tinyxml2::XML_SUCCESS;
    // Closing the stream also closes the descriptor that was released above.
    std::fclose(stream);
    if (!loaded)
        detail = document.ErrorStr() ? document.ErrorStr() : "";
    return loaded;
}

XMLNode *QZBookLoader::cloneXmlNode(const XMLNode *node, XMLDocument *document)
{
    // ShallowClone copies the node with its attributes but without children; the children are
    // copied recursively and owned by document. Recursion goes as deep as the element nesting.
    XMLNode *copy = node->ShallowClone(document);
    for (const XMLNode *child = node->FirstChild(); child; child = child->NextSibling())
        copy->InsertEndChild(cloneXmlNode(child, document));
    return copy;
}

bool QZBookLoader::load(const char *bookFolder)
{
    // A null folder fails before any state is changed.
    if (!bookFolder)
        return fail("template path is bad");
    setCacheFolder(bookFolder);
    m_bookFolder = bookFolder;
    // Each call starts from an empty book. The && chain stops at the first failing reader, and on
    // failure the book is dropped.
    m_book = std::make_unique<QZBook>();
    const bool loaded = loadBookInfo() && loadPages() && loadLinks() && loadButtons() && loadContents()
        && loadSounds() && loadVideos();
    if (!loaded)
        m_book.reset();
    return loaded;
}

bool QZBookLoader::loadBookInfo()
{
    BookDocument document;
    std::string detail;
    if (!openDocument(document, "bookinfo.xml", detail))
        return fail("load bookinfo error: " + detail);
    const XMLElement *root = document.FirstChildElement("bookinfo");
    if (!root)
        return fail("can not find bookinfo");
    QZPlatform *platform = currentPlatform();
    // Text the isAsciiAlnum check accepts is kept as it stands; other text is converted by the
    // platform first. Both go through stripXmlChars.
    auto bookText = [&](const std::string &text) {
        return stripXmlChars(isAsciiAlnum(text) ? text : platform->utf8ToAnsi(text));
    };
    const char *title = root->Attribute("title");
    if (!title)
        return fail("can not find book title");
    m_book->title = bookText(title);
    const char *width = root->Attribute("pageWidth");
    // Width and height must parse to a positive number; each is parsed once here and again when it
    // is stored.
    if (!width || parseLeadingInt(width) <= 0)
        return fail("book width is bad");
    const char *height = root->Attribute("pageHeight");
    if (!height || parseLeadingInt(height) <= 0)
        return fail("book height is bad");
    const char *author = root->Attribute("author");
    if (!author)
        return fail("book author is bad");
    m_book->width = parseLeadingInt(width);
    m_book->height = parseLeadingInt(height);
    m_book->author = bookText(author);
    return true;
}

bool QZBookLoader::loadPages()
{
    BookDocument document;
    std::string detail;
    if (!openDocument(document, "pages.xml", detail))
        return fail("load pages error: " + detail);
    const XMLElement *root = document.FirstChildElement("pages");
    if (!root)
        return fail("can not find pages");
    // The pages root needs at least one child element, whatever its name.
    if (!root->FirstChildElement())
        return fail("the book have not any page");

    // The page texts: the first page element of search.xml with a page's
    // number holds its text. Any problem there only leaves the texts empty.
    BookDocument search;
    std::map<int, const XMLElement *> textOfPage;
    std::string ignored;
    // A missing or unreadable search.xml leaves every page text empty and is no error.
    if (openDocument(search, "search.xml", ignored)) {
        if (const XMLElement *eBook = search.FirstChildElement("eBook"))
            for (const XMLElement *e = eBook->FirstChildElement(); e; e = e->NextSiblingElement())
                textOfPage.emplace(parseLeadingInt(e->Attribute("pageNumber")), e);
    }
    auto pageText = [&](int n) {
        const auto found = textOfPage.find(n);
        if (found == textOfPage.end())
            return std::string();
        // Only the first child element of a page's search entry is read for its text.
        const XMLElement *textElement = found->second->FirstChildElement();
        const std::string text = withoutObjectReplacement(textElement ? joinedText(textElement) : "");
        return isAsciiAlnum(text) ? text : currentPlatform()->utf8ToAnsi(text);
    };

    // n numbers the page elements from 1 in document order, and search.xml is keyed by that same
    // number.
    int n = 0;
    return forEachChildElement(root, [&](const XMLElement *e) {
        ++n;
        const char *source = e->Attribute("source");
        QZPage page;
        page.source = source ? source : "";
        // Vector pages are shown by their JPEG renderings.
        replaceAll(page.source, ".swf", ".jpg");
        replaceAll(page.source, "content/vector", "content/pages");
        // A page image outside the book folder, or reached through a link, is as bad as none.
        if (!source || !staysInsideBook(m_bookFolder, page.source))
            return fail("source of page " + std::to_string(n) + " is bad");
        page.text = pageText(n);
        m_book->pages.push_back(std::move(page));
        return true;
    });
}

// Returns nullopt only for an error that ends the load, with m_errorText set, so callers return
// false without calling fail. An action of kind NoAction is a usable result.
std::optional<QZAction> QZBookLoader::parseAction(const XMLElement *element)
{
    QZAction action;
    const char *destination = element->Attribute("destination");
    if (const char *type = element->Attribute("type")) {
        const std::string kind = type;
        if (kind != "audio" && kind != "video" && kind != "image")
            return action;
        // A media file outside the book folder, or reached through a link, counts as no destination.
        const bool usable = destination && staysInsideBook(m_bookFolder, destination);
        // An empty one names no file at all: the link loads with nothing to show or play.
        const bool empty = destination && !*destination;
        if (kind == "audio") {
            if (!usable && !empty) {
                m_errorText = "load audio action error, destination is bad";
                return std::nullopt;
            }
            action.kind = AudioAction;
        } else if (kind == "image") {
            if (!usable && !empty) {
                m_errorText = "load image action error, destination is bad";
                return std::nullopt;
            }
            action.kind = ImageAction;
        } else {
            // An online video carries youtubeId instead: the link stays, without action.
            if (!usable) {
                m_errorText = "load video action error, destination is bad";
                return action;
            }
            action.kind = VideoAction;
        }
        // destination is non-null here, since both usable and empty require it.
        action.text = destination;
        return action;
    }
    if (!destination)
        return action;
    const std::string text = destination;
    // rfind at position 0 is a prefix test. A destination starting "https:" matches none of these
    // prefixes and stays NoAction.
    if (text.rfind("mailto:", 0) == 0) {
        action.kind = MailtoAction;
        action.text = text;
    } else if (text.rfind("http:", 0) == 0) {
        action.kind = URLAction;
        action.text = text;
    } else if (text.rfind("page:", 0) == 0) {
        // The second non-empty piece between ":" characters is the page number.
        std::string second;
        int piece = 0;
        size_t start = 0;
        // Trace "page:12": the pieces are "page" (1) and "12" (2), so second = "12". For "page::5"
        // the empty piece between the colons does not count, and second = "5". "page:" has one
        // piece only and fails.
        while (start <= text.size() && piece < 2) {
            size_t end = text.find(':', start);
            if (end == std::string::npos)
                end = text.size();
            if (end > start && ++piece == 2)
                second = text.substr(start, end - start);
            start = end + 1;
        }
        if (piece < 2) {
            m_errorText = "goto page parameters is bad";
            return std::nullopt;
        }
        action.kind = PageAction;
        action.page = parseLeadingInt(second.c_str());
    }
    return action;
}

std::string QZBookLoader::resolveFileName(const std::string &name)
{
    // Without the cache, the converted name is used, or the original when conversion gives
    // nothing.
    const std::string converted = currentPlatform()->utf8ToAnsi(name);
    if (!m_useFileCache)
        return converted.empty() ? name : converted;
    if (converted.empty()) {
        logMessage("can't decode cache file");
        return name;
    }
    logMessage("cache file: %s, %s", name.c_str(), converted.c_str());
    // With the cache on, every failed step returns the original name: no conversion, a converted
    // name missing from the book folder, or no cached copy.
    if (!currentPlatform()->fileExists(m_bookFolder + "/" + converted)) {
        logMessage("cache file is not exist");
        return name;
    }
    logMessage("new file: %s", converted.c_str());
    const std::string cached = cacheFile(converted);
    if (cached.empty())
        return name; // no copy: the media keeps its own name
    logMessage("cache file ok: %s", cached.c_str());
    return cached;
}

bool QZBookLoader::loadLinks()
{
    BookDocument document;
    std::string detail;
    if (!openDocument(document, "hotlinks.xml", detail))
        return fail("load links error: " + detail);
    const XMLElement *root = document.FirstChildElement("hotlinks");
    if (!root)
        return fail("can not find hotlinks");
    // Taken from loadPages, which must already have run.
    const int pageCount = static_cast<int>(m_book->pages.size());
    int k = 1;
    return forEachChildElement(root, [&](const XMLElement *e) {
        // A missing page attribute fails the load. A page outside 1..pageCount skips the link
        // without an error and without advancing k.
        if (!e->Attribute("page"))
            return fail(badItem("page", "link", k));
        const int page = parseLeadingInt(e->Attribute("page"));
        if (page <= 0 || page > pageCount)
            return true;
        if (const char *missing = firstMissing(e, {"x", "y", "width", "height", "pagewidth", "color", "opacity"}))
            return fail(badItem(missing, "link", k));
        QZLink link;
        link.x = parseLeadingInt(e->Attribute("x"));
        link.y = parseLeadingInt(e->Attribute("y"));
        link.width = parseLeadingInt(e->Attribute("width"));
        link.height = parseLeadingInt(e->Attribute("height"));
        link.pagewidth = parseLeadingInt(e->Attribute("pagewidth"));
        link.color = e->Attribute("color");
        link.opacity = static_cast<float>(parseLeadingDouble(e->Attribute("opacity")));
        {
            // The element is cloned into a document of its own so that the printer outputs just
            // this element.
            XMLDocument single(true, tinyxml2::PRESERVE_WHITESPACE);
            single.InsertEndChild(cloneXmlNode(e, &single));
            // With compact set to false, the printed XML keeps the printer's line breaks and
            // indentation.
            tinyxml2::XMLPrinter printer(nullptr, false);
            single.Print(&printer);
            const std::string printed = printer.CStr();
            link.xml = isAsciiAlnum(printed) ? printed : currentPlatform()->utf8ToAnsi(printed);
        }
        const std::optional<QZAction> action = parseAction(e);
        // parseAction has already set m_errorText.
        if (!action)
            return false;
        link.action = *action;
        // page - 1 is a valid index because of the range check above.
        m_book->pages[page - 1].links.push_back(std::move(link));
        ++k;
        return true;
    });
}

bool QZBookLoader::loadButtons()
{
    BookDocument document;
    std::string detail;
    if (!openDocument(document, "buttons.xml", detail))
        return fail("load button error: " + detail);
    const XMLElement *root = document.FirstChildElement("buttons");
    if (!root)
        return fail("can not find buttons");
    const int pageCount = static_cast<int>(m_book->pages.size());
    int k = 1;
    return forEachChildElement(root, [&](const XMLElement *e) {
        if (!e->Attribute("page"))
            return fail(badItem("page", "button", k));
        const int page = parseLeadingInt(e->Attribute("page"));
        if (page <= 0 || page > pageCount)
            return true;
        if (const char *missing = firstMissing(e, {"x", "y", "width", "height", "image"}))
            return fail(badItem(missing, "button", k));
        const std::string image = e->Attribute("image");
        // The name is checked as written in the file, before any conversion or caching.
        if (!staysInsideBook(m_bookFolder, image))
            return fail(badItem("image", "button", k));
        QZButton button;
        button.x = parseLeadingInt(e->Attribute("x"));
        button.y = parseLeadingInt(e->Attribute("y"));
        button.width = parseLeadingInt(e->Attribute("width"));
        button.height = parseLeadingInt(e->Attribute("height"));
        // Only names the isAsciiAlnum check rejects go through resolveFileName.
        button.image = isAsciiAlnum(image) ? image : resolveFileName(image);
        const std::optional<QZAction> action = parseAction(e);
        if (!action)
            return false;
        button.action = *action;
        m_book->pages[page - 1].buttons.push_back(std::move(button));
        ++k;
        return true;
    });
}

bool QZBookLoader::loadVideos()
{
    BookDocument document;
    std::string detail;
    // A book without videos loads all the same; the text stays as a note.
    if (!openDocument(document, "videos.xml", detail)) {
        m_errorText = "load video error: " + detail;
        return true;
    }
    const XMLElement *root = document.FirstChildElement("videos");
    if (!root) {
        m_errorText = "can not find videos";
        return true;
    }
    const int pageCount = static_cast<int>(m_book->pages.size());
    int k = 1;
    return forEachChildElement(root, [&](const XMLElement *e) {
        if (!e->Attribute("page"))
            return fail(badItem("page", "video", k));
        const int page = parseLeadingInt(e->Attribute("page"));
        if (page <= 0 || page > pageCount)
            return true;
        if (const char *missing = firstMissing(e, {"x", "y", "width", "height"}))
            return fail(badItem(missing, "video", k));
        // An online video has no url; one whose url leaves the book is dropped alike.
        const char *url = e->Attribute("url");
        // A video without a url is skipped with no error and does not advance k.
        if (!url)
            return true;
        if (!staysInsideBook(m_bookFolder, url)) {
            logMessage("video url outside the book: %s", url);
            return true;
        }
        // These flags are required only for videos that are kept.
        if (const char *missing = firstMissing(e, {"autoPlay", "autoRepeat", "showControl"}))
            return fail(badItem(missing, "video", k));
        QZVideo video;
        video.x = parseLeadingInt(e->Attribute("x"));
        video.y = parseLeadingInt(e->Attribute("y"));
        video.width = parseLeadingInt(e->Attribute("width"));
        video.height = parseLeadingInt(e->Attribute("height"));
        video.url = isAsciiAlnum(url) ? std::string(url) : resolveFileName(url);
        video.autoPlay = readBool(e->Attribute("autoPlay"));
        video.autoRepeat = readBool(e->Attribute("autoRepeat"));
        video.showControl = readBool(e->Attribute("showControl"));
        const std::optional<QZAction> action = parseAction(e);
        if (!action)
            return false;
        video.action = *action;
        m_book->pages[page - 1].videos.push_back(std::move(video));
        ++k;
        return true;
    });
}

bool QZBookLoader::loadSounds()
{
    BookDocument document;
    std::string detail;
    // A book without page sounds loads all the same; the text stays as a note.
    if (!openDocument(document, "sounds.xml", detail)) {
        m_errorText = "load sound error: " + detail;
        return true;
    }
    const XMLElement *root = document.FirstChildElement("sounds");
    if (!root) {
        m_errorText = "can not find sound";
        return true;
    }
    // The pages list is there only when the book has page sounds.
    const XMLElement *pages = root->FirstChildElement("pages");
    if (!pages)
        return true;
    const int pageCount = static_cast<int>(m_book->pages.size());
    int k = 1;
    return forEachChildElement(pages, [&](const XMLElement *e) {
        if (!e->Attribute("pageNumber"))
            return fail(badItem("page", "audio", k));
        const int page = parseLeadingInt(e->Attribute("pageNumber"));
        if (page <= 0 || page > pageCount)
            return true;
        const char *url = e->Attribute("url");
        // Unlike a video, a sound with no url or with one outside the book fails the load.
        if (!url || !staysInsideBook(m_bookFolder, url))
            return fail(badItem("url", "sound", k));
        if (const char *missing = firstMissing(e, {"repeat", "controlBar"}))
            return fail(badItem(missing, "sound", k));
        QZAudio audio;
        audio.repeat = readBool(e->Attribute("repeat"));
        audio.controlBar = readBool(e->Attribute("controlBar"));
        audio.url = isAsciiAlnum(url) ? std::string(url) : resolveFileName(url);
        m_book->pages[page - 1].audios.push_back(std::move(audio));
        ++k;
        return true;
    });
}

bool QZBookLoader::loadContents()
{
    BookDocument document;
    std::string detail;
    if (!openDocument(document, "contents.xml", detail))
        return fail("load contents.xml error: " + detail);
    const XMLElement *root = document.FirstChildElement("contents");
    if (!root)
        return fail("can not find contents");
    // Top-level entries start at depth 1 under the root entry.
    return forEachChildElement(root, [&](const XMLElement *e) { return loadContentEntry(e, m_book->contents, 1); });
}

bool QZBookLoader::loadContentEntry(const XMLElement *element, QZContent &parent, int depth)
{
    // The depth limit bounds the recursion, so at most kMaxContentsDepth nested levels are
    // accepted.
    if (depth > kMaxContentsDepth)
        return fail("contents nest deeper than " + std::to_string(kMaxContentsDepth) + " levels");
    const char *title = element->Attribute("title");
    if (!title)
        return fail("content title is bad");
    const char *page = element->Attribute("page");
    if (!page)
        return fail("content page is bad");
    QZContent entry;
    entry.title = isAsciiAlnum(title) ? std::string(title) : currentPlatform()->utf8ToAnsi(title);
    // page is stored as parsed, without checking it against the page count.
    entry.page = parseLeadingInt(page);
    // Children are read into entry before it is appended, so a parent only ever receives complete
    // subtrees. A failure anywhere ends the whole load.
    if (!forEachChildElement(element,
                             [&](const XMLElement *child) { return loadContentEntry(child, entry, depth + 1); }))
        return false;
    parent.children.push_back(std::move(entry));
    return true;
}

} // namespace QZEPUB
