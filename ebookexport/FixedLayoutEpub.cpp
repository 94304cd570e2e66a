// The fixed-layout EPUB export: the template copied to a work folder, one page
// document per book page with its picture, the book's links, sounds, videos
// and buttons as data files for the package's script, the navigation and
// package documents, and the stored archive.
#include "QZEpubExport.h"

#include "QZPlatform.h"
#include "ZipPackageWriter.h"
#include "bookfiles.h"
#include "qzlog.h"
#include "qzutils.h"

#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace QZEPUB {

namespace {

// Always listed and packed after the pages.
const DataResouce ExtraPackageResources[] = {
    {"buttons", "data/buttons.xml", "text/xml"},
    {"videos", "data/videos.xml", "text/xml"},
    {"sounds", "data/sounds.xml", "text/xml"},
    {"closeButton", "images/close.png", "image/png"},
};

// Packed first by savePackage, in this order, with "mimetype" as the first entry of the archive as
// EPUB requires; each name is also the entry's path below the work folder.
const char *const StandardEntries[] = {
    "mimetype",          "META-INF/com.apple.ibooks.display-options.xml", "META-INF/container.xml",
    "OEBPS/content.opf", "OEBPS/cssstyles.css", "OEBPS/ebook.js", "OEBPS/jquery.js", "OEBPS/sprintf.js",
    "OEBPS/toc.ncx",
    // The navigation document that EPUB 3 readers take the contents from.
    "OEBPS/nav.xhtml",
};

// Media names in a data document that the package holds under other names.
void renameMedia(tinyxml2::XMLElement *element, const std::map<std::string, std::string> &hrefs)
{
    // Walks every sibling and recurses into each one's children, so elements at any depth are
    // checked.
    for (; element; element = element->NextSiblingElement()) {
        // Only these three attributes are looked at; a value that hrefs does not hold is left as
        // it is.
        for (const char *name : {"url", "image", "destination"}) {
            const char *value = element->Attribute(name);
            if (!value)
                continue;
            const auto href = hrefs.find(value);
            if (href != hrefs.end())
                element->SetAttribute(name, href->second.c_str());
        }
        renameMedia(element->FirstChildElement(), hrefs);
    }
}

} // namespace

// The steps run in table order and the first one that returns false ends the export without
// reset(). startSteps gets 12 because the table has 12 entries. The order matters: page documents
// exist before exportPages fills them, media is copied and listed by the link, sound, video and
// button steps before exportPackageDocument writes the list, and savePackage packs only what the
// earlier steps produced.
bool QZEpubExport::exportFixedLayout()
{
    startSteps(12);
    struct Step
    {
        const char *text;
        bool (QZEpubExport::*work)();
    };
    static const Step steps[] = {
        {"checking template", &QZEpubExport::loadBook},
        {"initializtion epub template", &QZEpubExport::prepareFixedTemplate},
        {"exporting pages", &QZEpubExport::exportPages},
        {"exporting ui", &QZEpubExport::exportStyles},
        {"exporting links", &QZEpubExport::exportLinks},
        {"exporting interactive", &QZEpubExport::exportInteractive},
        {"exporting audios", &QZEpubExport::exportAudios},
        {"exporting vidoes", &QZEpubExport::exportVideos},
        {"exporting buttons", &QZEpubExport::exportButtons},
        {"exporting table of content", &QZEpubExport::exportToc},
        {"finishing epub export", &QZEpubExport::exportPackageDocument},
        {"saving epub", &QZEpubExport::savePackage},
    };
    for (const Step &step : steps) {
        progressStep(step.text);
        // Calls the step's member function on this object.
        if (!(this->*step.work)())
            return false;
    }
    reset();
    return true;
}

// Copies the template into the work folder and creates the media folders. It then reserves the
// close button's name and every page picture's name in m_media before any later step copies media
// in. Last, it duplicates the template's page01.xhtml into page02.xhtml through pageNN.xhtml. The
// copies are made before exportPages fills page01, so each copy still holds the placeholders. For
// example, 3 pages gives copies page02.xhtml and page03.xhtml, while 0 or 1 page makes none.
bool QZEpubExport::prepareFixedTemplate()
{
    if (!copyTemplateToWorkFolder("epub_", "copy epub template error"))
        return false;
    std::error_code ec;
    // Errors from create_directories are collected in ec and not checked here; a folder that could
    // not be made shows up later as a failed copy into it.
    for (const char *folder : {"data", "images", "audios", "videos"})
        std::filesystem::create_directories(m_workFolder + "/OEBPS/" + folder, ec);

    const int count = static_cast<int>(m_book->pages.size());
    m_media.start(m_bookFolder, m_workFolder + "/OEBPS");
    m_media.names().reserve("images/close.png");
    for (int n = 1; n <= count; ++n)
        m_media.names().reserve(numbered("images/page%02d.jpg", n));
    logMessage("create pages %d", count);
    for (int n = 2; n <= count; ++n) {
        if (!m_platform->copyFile(m_workFolder + "/OEBPS/page01.xhtml", m_workFolder + numbered("/OEBPS/page%02d.xhtml", n))) {
            logMessage("create page %d error", n);
            return fail("create page error");
        }
    }
    return true;
}

// Copies each page's picture to images/pageNN.jpg (%02d gives page07.jpg for page 7 and
// page123.jpg for page 123), checks that it is a JPEG and copies pages.xml. It then fills each
// page document's placeholders.
bool QZEpubExport::exportPages()
{
    const int count = static_cast<int>(m_book->pages.size());
    std::string error;
    for (int n = 1; n <= count; ++n) {
        const std::string source = pagePictureOf(m_bookFolder, m_book->pages[n - 1].source);
        const std::string target = m_workFolder + numbered("/OEBPS/images/page%02d.jpg", n);
        logMessage("copy page %s to %s", source.c_str(), target.c_str());
        if (!copyBookFile(m_bookFolder, source, target, error))
            return fail("copy pages file error: " + error);
        // A reader shows a page it cannot decode as a hole, and validators refuse the package.
        if (!isJpegPicture(target))
            return fail(numbered("page %d is not a JPEG picture: ", n) + m_bookFolder + "/" + source);
    }
    logMessage("copy pages.xml to %s", (m_workFolder + "/OEBPS/data/pages.xml").c_str());
    // pages.xml goes over unchanged, and the copy error text is not added to the failure message.
    if (!copyBookFile(m_bookFolder, "data/pages.xml", m_workFolder + "/OEBPS/data/pages.xml", error))
        return fail("copy pages.xml error");

    logMessage("export page index");
    // Book texts keep their quotes, and templates put the title in attributes too.
    for (int n = 1; n <= count; ++n) {
        // $pageIndex is the same one-based n that names the page file and its picture.
        if (!fillTemplate(numbered("OEBPS/page%02d.xhtml", n),
                          {{"$pageIndex", std::to_string(n)},
                           {"$pageImage", numbered("images/page%02d.jpg", n)},
                           {"$bookWidth", std::to_string(m_book->width)},
                           {"$bookHeight", std::to_string(m_book->height)},
                           {"$bookTitle", escapeXml(m_book->title)},
                           {"$contentText", stripXmlChars(m_book->pages[n - 1].text)}}))
            return false;
    }
    return true;
}

bool QZEpubExport::exportStyles()
{
    // The style sheet gets sizes with a "px" unit, while the page documents and the script get
    // plain numbers.
    return fillTemplate("OEBPS/cssstyles.css", {{"$bookWidth", std::to_string(m_book->width) + "px"},
                                                {"$bookHeight", std::to_string(m_book->height) + "px"}});
}

// Only image, audio and video actions have a file to copy; every other kind returns with nothing
// done.
void QZEpubExport::exportAction(QZAction &action)
{
    const char *folder = nullptr;
    const char *failure = nullptr;
    switch (action.kind) {
    case ImageAction:
        logMessage("export oepn image action, %s", action.text.c_str());
        folder = "images";
        failure = "copy image file error";
        break;
    case AudioAction:
        folder = "audios";
        failure = "copy audio file error";
        break;
    case VideoAction:
        folder = "videos";
        failure = "copy video file error";
        break;
    default:
        return;
    }
    std::string error;
    // copyIn returns an empty href on failure and fills error. A non-empty href is relative to
    // OEBPS, because savePackage packs it as "OEBPS/" + href.
    const std::string href = m_media.copyIn(folder, action.text, error);
    if (href.empty()) {
        // The export goes on: only this action has nothing to show.
        m_errorText = failure;
        logMessage("%s: %s", failure, error.c_str());
        return;
    }
    // Listed in the package document by exportPackageDocument and packed by savePackage.
    m_dataResources.add(href, mediaTypeOf(href));
}

// Writes one data/pageN_links.xml per page, even for a page without links (then only an empty
// hotlinks root). The page number here is not zero-padded, so page 3 gives page3_links.xml.
bool QZEpubExport::exportLinks()
{
    logMessage("export link");
    const int count = static_cast<int>(m_book->pages.size());
    for (int n = 1; n <= count; ++n) {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n  <hotlinks>\n";
        for (QZLink &link : m_book->pages[n - 1].links) {
            // The action's file is copied first so that m_media.hrefs() already holds its new name
            // when renameMedia rewrites this link.
            exportAction(link.action);
            tinyxml2::XMLDocument document;
            if (document.Parse(link.xml.c_str()) != tinyxml2::XML_SUCCESS) {
                // Link XML that does not parse is kept verbatim, with its media names not
                // rewritten.
                text += link.xml;
                continue;
            }
            renameMedia(document.FirstChildElement(), m_media.hrefs());
            // With no FILE the printer writes into its own buffer, which CStr returns; false asks
            // for indented rather than compact output.
            tinyxml2::XMLPrinter printer(nullptr, false);
            document.Print(&printer);
            text += printer.CStr();
        }
        text += "</hotlinks>\n";
        const std::string name = "data/page" + std::to_string(n) + "_links.xml";
        if (!writeUtf8File(m_workFolder + "/OEBPS/" + name, text))
            return fail("save page" + std::to_string(n) + "_links.xml error");
        m_dataResources.add(name, "text/xml");
    }
    return true;
}

bool QZEpubExport::exportInteractive()
{
    return fillTemplate("OEBPS/ebook.js", {{"$bookWidth", std::to_string(m_book->width)},
                                           {"$bookHeight", std::to_string(m_book->height)},
                                           {"$bookPageCount", std::to_string(m_book->pages.size())}});
}

// Copies data/name from the book and loads it. When either the copy or the parse fails, it builds
// a document with only a declaration and an emptyRoot element in its place. Media names are
// rewritten in both cases, so the only failure this call reports is a failed save. When the copy
// succeeded but parsing failed, error is empty in the log line.
bool QZEpubExport::copyDataDocument(const std::string &name, const char *emptyRoot)
{
    const std::string target = m_workFolder + "/OEBPS/data/" + name;
    std::string error;
    tinyxml2::XMLDocument document;
    // A book without the document (the loader takes it as empty) gets an empty one.
    if (!copyBookFile(m_bookFolder, "data/" + name, target, error) ||
        document.LoadFile(target.c_str()) != tinyxml2::XML_SUCCESS) {
        logMessage("copy %s error: %s", name.c_str(), error.c_str());
        document.Clear();
        document.InsertFirstChild(document.NewDeclaration());
        document.InsertEndChild(document.NewElement(emptyRoot));
    }
    renameMedia(document.FirstChildElement(), m_media.hrefs());
    if (document.SaveFile(target.c_str()) != tinyxml2::XML_SUCCESS)
        return fail("copy " + name + " error: " + target);
    return true;
}

bool QZEpubExport::exportAudios()
{
    logMessage("export audio files");
    std::string error;
    for (const QZPage &page : m_book->pages) {
        for (const QZAudio &audio : page.audios) {
            // error is reused across iterations, and copyIn fills it only on failure.
            const std::string href = m_media.copyIn("audios", audio.url, error);
            if (href.empty())
                logMessage("copy audio file error: %s", error.c_str()); // a missing sound is left out
            else
                m_dataResources.add(href, mediaTypeOf(href));
        }
    }
    return copyDataDocument("sounds.xml", "sounds");
}

bool QZEpubExport::exportVideos()
{
    logMessage("export video files");
    std::string error;
    for (const QZPage &page : m_book->pages) {
        for (const QZVideo &video : page.videos) {
            const std::string href = m_media.copyIn("videos", video.url, error);
            if (href.empty())
                return fail("copy video file error: " + error);
            m_dataResources.add(href, mediaTypeOf(href));
        }
    }
    return copyDataDocument("videos.xml", "videos");
}

// A button's image must copy successfully or the export ends. Its action's file is copied
// afterwards, and a failure there only sets m_errorText.
bool QZEpubExport::exportButtons()
{
    logMessage("export button");
    std::string error;
    for (QZPage &page : m_book->pages) {
        for (QZButton &button : page.buttons) {
            const std::string href = m_media.copyIn("images", button.image, error);
            if (href.empty())
                return fail("copy button image error: " + error);
            exportAction(button.action);
            m_dataResources.add(href, mediaTypeOf(href));
        }
    }
    return copyDataDocument("buttons.xml", "buttons");
}

// Appends one NCX navPoint and one navigation list item for entry, with the entry's children
// nested inside both. An entry whose page is out of range is replaced by its children at the same
// level. An entry with an empty label is dropped together with all of its children. The id joins
// the padded page number and a running count of written points, so the fifth point, which leads to
// page 3, is "page03-5".
void QZEpubExport::navPointOf(const QZContent &entry, TocNumbering &numbering, std::string &ncx, std::string &nav)
{
    const int pages = static_cast<int>(m_book->pages.size());
    // An entry without a page of this book would lead nowhere: its children
    // take its place.
    if (entry.page < 1 || entry.page > pages) {
        for (const QZContent &child : entry.children)
            navPointOf(child, numbering, ncx, nav);
        return;
    }
    const std::string label = stripXmlChars(entry.title);
    if (label.empty())
        return;
    const std::string id = "page" + numbered("%02d", entry.page) + "-" + std::to_string(++numbering.entries);
    // This point before its children: the first point to a page gives it the next number.
    const int nextPlayOrder = static_cast<int>(numbering.playOrderOfPage.size()) + 1;
    // try_emplace keeps the first number given to a page, and it runs before the children are
    // visited. Starting from {1:1}, a point to page 4 gets 2, its child to page 2 gets 3, and a
    // later point to page 4 reuses 2.
    const int playOrder = numbering.playOrderOfPage.try_emplace(entry.page, nextPlayOrder).first->second;
    const std::string page = numbered("page%02d.xhtml", entry.page);
    std::string childPoints, childItems;
    for (const QZContent &child : entry.children)
        navPointOf(child, numbering, childPoints, childItems);
    ncx += "<navPoint id=\"" + id + "\" playOrder=\"" + std::to_string(playOrder) + "\">\n<navLabel>\n<text>" + label +
           "</text>\n</navLabel>\n<content src=\"" + page + "\"/>\n" + childPoints + "\n</navPoint>\n";
    // The nested list is written only when the children produced at least one item.
    nav += "<li><a href=\"" + page + "\">" + label + "</a>" + (childItems.empty() ? "" : "<ol>\n" + childItems + "</ol>") +
           "</li>\n";
}

bool QZEpubExport::exportToc()
{
    std::string ncx, nav;
    TocNumbering numbering;
    // The template's cover point comes first, leading to page 1 with number
    // 1: a point to another page must not take that number, and one to page 1
    // shares it.
    numbering.playOrderOfPage[1] = 1;
    for (const QZContent &entry : m_book->contents.children)
        navPointOf(entry, numbering, ncx, nav);
    // The depth comes from the finished NCX text. Because of &&, nav.xhtml is not filled when
    // filling toc.ncx fails.
    return fillTemplate("OEBPS/toc.ncx", {{"$tocDepth", std::to_string(navPointDepth(ncx))},
                                         {"$bookTitle", escapeXml(m_book->title)},
                                         {"$tableOfContent", ncx}}) &&
           fillTemplate("OEBPS/nav.xhtml", {{"$bookTitle", escapeXml(m_book->title)}, {"$tableOfContent", nav}});
}

// Builds the manifest and spine fragments for the package document. Every page document is listed
// as scripted, but image items and spine itemrefs are produced only from page 2 on, so page 1's
// picture and spine entry do not come from this code. The data files list the fixed resources
// first and then every media and link file collected by the earlier steps.
bool QZEpubExport::exportPackageDocument()
{
    logMessage("export book info");
    const int count = static_cast<int>(m_book->pages.size());
    std::string pageList, pageImageList, spine, dataFiles;
    for (int n = 1; n <= count; ++n) {
        const std::string page = numbered("%02d", n);
        // The pages run the package's script.
        pageList += "<item id=\"page" + page + "\" href=\"page" + page +
                    ".xhtml\" media-type=\"application/xhtml+xml\" properties=\"scripted\" />";
        if (n >= 2) {
            pageImageList += "<item id=\"pageImage" + page + "\" href=\"images/page" + page +
                             ".jpg\" media-type=\"image/jpeg\" />\n";
            spine += "<itemref idref=\"page" + page + "\" />\n";
        }
    }
    // The id, href and media type go into the attributes without escaping.
    auto item = [](const DataResouce &resource) {
        return "<item id=\"" + resource.id + "\" href=\"" + resource.href + "\" media-type=\"" + resource.mediaType +
               "\" />\n";
    };
    for (const DataResouce &resource : ExtraPackageResources)
        dataFiles += item(resource);
    for (const DataResouce &resource : m_dataResources.items())
        dataFiles += item(resource);
    logMessage("save content.opf");
    // When the author is blank, the creator element is removed before the placeholders are filled,
    // and a failed removal ends the export.
    if (isBlankText(m_book->author) && !dropCreatorElement("OEBPS/content.opf"))
        return false;
    // $bookID is filled from the escaped title.
    return fillTemplate("OEBPS/content.opf", {{"$bookTitle", escapeXml(m_book->title)},
                                              {"$bookID", escapeXml(m_book->title)},
                                              {"$authorName", escapeXml(m_book->author)},
                                              {"$pageList", pageList},
                                              {"$pageImageList", pageImageList},
                                              {"$spine", spine},
                                              {"$dataFiles", dataFiles}});
}

// Builds the archive as test.zip inside the work folder. Entries go in this order: the standard
// files, then each page document with its picture, then the fixed resources, then the collected
// data files. Each entry's name is its path relative to the work folder. m_outputFile is touched
// only after the archive has been closed successfully.
bool QZEpubExport::savePackage()
{
    logMessage("save epub package");
    const std::string zipPath = m_workFolder + "/test.zip";
    ZipPackageWriter zip;
    if (!zip.open(zipPath))
        return fail("create package file error: " + zip.error());
    auto add = [&](const std::string &name) {
        // When addFile fails, fail records the message and its result becomes add's result.
        return zip.addFile(m_workFolder + "/" + name, name) || fail("append " + name + " error: " + zip.error());
    };
    logMessage("append standard file");
    for (const char *name : StandardEntries)
        if (!add(name))
            return false;
    const int count = static_cast<int>(m_book->pages.size());
    for (int n = 1; n <= count; ++n)
        if (!add(numbered("OEBPS/page%02d.xhtml", n)) || !add(numbered("OEBPS/images/page%02d.jpg", n)))
            return false;
    logMessage("append data file");
    for (const DataResouce &resource : ExtraPackageResources)
        if (!add("OEBPS/" + resource.href))
            return false;
    for (const DataResouce &resource : m_dataResources.items())
        if (!add("OEBPS/" + resource.href))
            return false;
    if (!zip.close())
        return fail("close package error: " + zip.error());
    std::string error;
    if (!moveFileOver(zipPath, m_outputFile, error))
        return fail("output epub file error, " + error);
    return true;
}

} // namespace QZEPUB
