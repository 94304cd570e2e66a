/*
 * Builds a fixed-layout MOBI from a published book folder. It loads the book and copies the MOBI
 * template into a work folder. It fills one HTML page per book page with its picture,
 * table-of-contents anchors, links, buttons, videos and audios, then writes the collected CSS and
 * the package document and runs the converter. exportBook runs the steps in a fixed order, and the
 * first failing step ends the export with m_errorText set. exportMobiToc fills m_tocAnchorCounts,
 * which exportMobiPages reads; the box steps append rules to m_styleText, which exportStyleSheet
 * writes; copied media are listed in m_dataResources for the package document.
 */
#include "QZMOBIExport.h"

#include "QZPlatform.h"
#include "bookfiles.h"
#include "numbers.h"
#include "qzlog.h"
#include "qzutils.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace QZEPUB {

namespace {

// A colour from the book as a CSS value: only the characters a colour is
// written with, so it cannot end the rule it stands in, and without the
// blanks around it (the PDF import writes "#RRGGBB ").
std::string cssColor(const std::string &color)
{
    std::string kept;
    for (unsigned char c : color)
        if (std::isalnum(c) || c == '#' || c == '(' || c == ')' || c == ',' || c == '.' || c == ' ')
            kept += static_cast<char>(c);
    // Example: "#FF0000 " keeps all its characters and is trimmed to "#FF0000", while "red;}"
    // becomes "red". A colour of blanks only, or with no allowed characters, gives an empty value.
    const auto first = kept.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return kept.substr(first, kept.find_last_not_of(' ') - first + 1);
}

// Where a click on a box leads.
std::string hrefOf(const QZAction &action)
{
    // Actions of any other kind give an empty href.
    switch (action.kind) {
    case PageAction:
        // Page 3 gives page03.html, the name prepareMobiTemplate made for that page.
        return numbered("page%02d.html", action.page);
    case URLAction:
    case MailtoAction:
        return action.text;
    default:
        return std::string();
    }
}

// A length on the page picture scaled to the book, cut towards zero.
int scaled(double value, int picture, int book)
{
    // Example: a box at x 300 on a 1200-pixel-wide picture in a 600-wide book gives 150. A picture
    // width of 0 gives 0 rather than a division by zero.
    return picture > 0 ? static_cast<int>(value / picture * book) : 0;
}

const char *const NcxNamespace = "http://www.daisy.org/z3986/2005/ncx/";

} // namespace

QZMOBIExport::QZMOBIExport()
{
    m_loader.setUseFileCache(true);
}

bool QZMOBIExport::exportBook(int type, const char *bookFolder, const char *templateRoot, const char *outputFile)
{
    // A null path returns before reset and without setting an error text.
    if (!bookFolder || !templateRoot || !outputFile)
        return false;
    // reset removes the previous call's work folder and book before any member is set anew.
    reset();
    m_type = type;
    m_bookFolder = bookFolder;
    m_templateFolder = templateRoot;
    m_outputFile = outputFile;
    // The converter is looked for in the template root itself, while prepareMobiTemplate appends
    // /FixedTemplate to m_templateFolder.
    m_kindlegenFolder = templateRoot;
    m_tocAnchorCounts.clear();
    m_styleText.clear();
    m_kindlegenResult = 0;
    m_dataResources.clear();
    m_pictureSizes.clear();
    logMessage("begin export: %s, mobi path: %s, output: %s", bookFolder, templateRoot, outputFile);
    if (!loadBook())
        return false;
    // One step per page (counted in exportMobiPages) plus one for each of the ten entries of
    // steps. Example: 20 pages give a total of 30.
    startSteps(static_cast<float>(m_book->pages.size()) + 10);

    struct Step
    {
        const char *text;
        bool (QZMOBIExport::*work)();
    };
    // Each step's text goes to the progress callback before the step runs. The first step
    // returning false stops the export, with its error already set through fail.
    static const Step steps[] = {
        {"initializtion mobi template", &QZMOBIExport::prepareMobiTemplate},
        {"export mobi table of content", &QZMOBIExport::exportMobiToc},
        {"export mobi pages", &QZMOBIExport::exportMobiPages},
        {"export links", &QZMOBIExport::exportLinks},
        {"export buttons", &QZMOBIExport::exportButtons},
        {"export videos", &QZMOBIExport::exportVideos},
        {"export audios", &QZMOBIExport::exportAudios},
        {"export css", &QZMOBIExport::exportStyleSheet},
        {"finishing mobi export", &QZMOBIExport::exportMobiPackageDocument},
        {"save mobi file", &QZMOBIExport::saveMobi},
    };
    for (const Step &step : steps) {
        progressStep(step.text);
        if (!(this->*step.work)())
            return false;
    }
    return true;
}

bool QZMOBIExport::prepareMobiTemplate()
{
    // exportBook resets m_templateFolder to the root on each call, so the suffix is appended once
    // per export.
    m_templateFolder += "/FixedTemplate";
    if (!copyTemplateToWorkFolder("mobi_", "copy mobi template error"))
        return false;
    std::error_code ec;
    // Folders the template already has are left as they are, and the error code is not checked.
    for (const char *folder : {"images", "audios", "videos"})
        std::filesystem::create_directories(m_workFolder + "/" + folder, ec);
    m_media.start(m_bookFolder, m_workFolder);
    const int count = static_cast<int>(m_book->pages.size());
    // Reserves the names exportMobiPages copies the page pictures to (images/page01.jpg and on)
    // among m_media's names.
    for (int n = 1; n <= count; ++n)
        m_media.names().reserve(numbered("images/page%02d.jpg", n));
    logMessage("create pages %d", count);
    // The template's page01.html is the pattern for every other page. Each copy still holds the
    // placeholders that later steps fill page by page.
    for (int n = 2; n <= count; ++n) {
        if (!m_platform->copyFile(m_workFolder + "/page01.html", m_workFolder + numbered("/page%02d.html", n))) {
            logMessage("create page %d error", n);
            return fail("create page error");
        }
    }
    return true;
}

std::string QZMOBIExport::ncxNavPointOf(const QZContent &entry, int &playOrder)
{
    // Walks the entries in pre-order. playOrder is shared across the whole walk, so the numbers
    // run 1, 2, 3 over the entries that get a navPoint.
    const int pages = static_cast<int>(m_book->pages.size());
    const bool onAPage = entry.page >= 1 && entry.page <= pages;
    const std::string label = stripXmlChars(entry.title);
    // An entry whose title is empty after stripping is dropped together with all its children, and
    // it takes no anchor.
    if (label.empty())
        return std::string();
    std::string own;
    if (onAPage) {
        // Anchors are numbered in pre-order: this entry's before its children's.
        const int k = ++m_tocAnchorCounts[entry.page - 1];
        own = "<navPoint id=\"" + numbered("page%02d", entry.page) + "toc" + std::to_string(k) + "\" playOrder=\"" +
              std::to_string(++playOrder) + "\">\n    <navLabel>\n    <text xmlns:ns=\"" + NcxNamespace + "\">" + label +
              "</text>\n    </navLabel>\n    <content src=\"" + numbered("page%02d.html", entry.page) + "#toc" +
              std::to_string(k) + "\"/>\n    ";
    }
    std::string children;
    for (const QZContent &child : entry.children)
        children += ncxNavPointOf(child, playOrder);
    // An entry without a page of this book would lead nowhere: its children take its place.
    return onAPage ? own + children + "\n    </navPoint>\n" : children;
}

// The children are built first only so they can stand alone when this entry has no page of the
// book. In the result, the entry's item still comes before theirs. Unlike ncxNavPointOf, an entry
// with an empty title still gets an item.
std::string QZMOBIExport::tocHtmlOf(const QZContent &entry, int depth)
{
    const int pages = static_cast<int>(m_book->pages.size());
    std::string children;
    for (const QZContent &child : entry.children)
        children += tocHtmlOf(child, depth + 1);
    if (entry.page < 1 || entry.page > pages)
        return children;
    std::string result;
    // Depth 3 gives two indent spans. Top-level entries get none and a plain li.
    for (int i = 1; i < depth; ++i)
        result += "<span class=\"indent\"/> \n";
    result += std::string(depth == 1 ? "<li>" : "<li class=\"subject\">") + "<a href=\"" +
              numbered("page%02d.html", entry.page) + "\">" + escapeXml(entry.title) + "</a></li>\n";
    return result + "<span class=\"subjectEnd\"/>\n" + children;
}

bool QZMOBIExport::exportMobiToc()
{
    // Sets one counter per page, all at 0, which ncxNavPointOf then raises. exportMobiPages writes
    // that many anchors on each page.
    m_tocAnchorCounts.assign(m_book->pages.size(), 0);
    std::string ncx, html;
    // ncxNavPointOf increments before use, so the first point gets play order 1.
    int playOrder = 0;
    for (const QZContent &entry : m_book->contents.children)
        ncx += ncxNavPointOf(entry, playOrder);
    for (const QZContent &entry : m_book->contents.children)
        html += tocHtmlOf(entry, 1);
    // Book texts keep their quotes, and templates put the title in attributes too.
    if (!fillTemplate("toc.ncx", {{"$tocDepth", std::to_string(navPointDepth(ncx))},
                                  {"$bookTitle", escapeXml(m_book->title)},
                                  {"$tableOfContent", ncx}}) ||
        !fillTemplate("toc.html", {{"$bookTitle", escapeXml(m_book->title)}, {"$tableOfContent", html}}))
        return false;
    // A book without contents leaves the toc items and the guide reference out of content.opf, yet
    // toc.ncx and toc.html are still filled.
    const bool hasContents = !m_book->contents.children.empty();
    return fillTemplate(
        "content.opf",
        {{"$tocItem", hasContents ? "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
                                    "<item id=\"toc\" href=\"toc.html\" media-type=\"application/xhtml+xml\"/>"
                                  : ""},
         {"$tocGuide", hasContents ? "<reference type=\"toc\" title=\"Table of Contents\" href=\"toc.html\"/>" : ""}});
}

bool QZMOBIExport::exportMobiPages()
{
    const int count = static_cast<int>(m_book->pages.size());
    std::string error;
    for (int n = 1; n <= count; ++n) {
        // source is relative to the book folder, as the error text below shows. copyBookFile sets
        // error to the reason on failure.
        const std::string source = pagePictureOf(m_bookFolder, m_book->pages[n - 1].source);
        const std::string target = m_workFolder + numbered("/images/page%02d.jpg", n);
        logMessage("copy page %s to %s", source.c_str(), target.c_str());
        if (!copyBookFile(m_bookFolder, source, target, error))
            return fail("copy pages file error: " + error);
        // Only JPEG pictures pass, since every page picture is named page NN.jpg and listed as
        // image/jpeg.
        if (!isJpegPicture(target))
            return fail(numbered("page %d is not a JPEG picture: ", n) + m_bookFolder + "/" + source);
        // One progress step per page, matching the pages counted in startSteps.
        progressStep("export page");
    }
    logMessage("export page index");
    for (int n = 1; n <= count; ++n) {
        std::string anchors;
        // Example: page 4 with two contents entries gets anchors toc1 and toc2, the targets of the
        // ncx points made for it.
        for (int k = 1; k <= m_tocAnchorCounts[n - 1]; ++k)
            anchors += "<a name=\"toc" + std::to_string(k) + "\"/>\n";
        // $links, $buttons, $videos and $audios stay in the page for the later steps to fill.
        if (!fillTemplate(numbered("page%02d.html", n), {{"$bgImage", numbered("images/page%02d.jpg", n)},
                                                         {"$bookTitle", escapeXml(m_book->title)},
                                                         {"$tocTag", anchors},
                                                         {"$contentText", stripXmlChars(m_book->pages[n - 1].text)}}))
            return false;
        // The picture is listed as a data resource; exportMobiPackageDocument lists the page
        // itself.
        m_dataResources.add(numbered("images/page%02d.jpg", n), "image/jpeg");
    }
    return true;
}

// Measures a copied page picture once and caches its size by page number. An unreadable or
// non-positive size fails the export.
bool QZMOBIExport::pagePictureSize(int n, int &width, int &height)
{
    const auto known = m_pictureSizes.find(n);
    if (known != m_pictureSizes.end()) {
        width = known->second.first;
        height = known->second.second;
        return true;
    }
    const std::string path = m_workFolder + numbered("/images/page%02d.jpg", n);
    if (!getImageSize(path, width, height) || width <= 0 || height <= 0)
        return fail("get page image size error: " + path);
    m_pictureSizes[n] = {width, height};
    return true;
}

// Calls box for every item of page p, then for the items of page p + 1 whose x is negative, since
// those reach back onto p. number counts boxes across both pages, so ids stay distinct. Each
// page's own picture size goes with its items. Example: an item of page 5 at x -100 on a 1000-wide
// picture is drawn on page 4 at left 900.
template <typename Item, typename Box>
bool QZMOBIExport::forEachBoxOn(int p, std::vector<Item> QZPage::*items, Box box)
{
    const int count = static_cast<int>(m_book->pages.size());
    int number = 0;
    // The last page has no next page, so the loop runs once for it.
    for (int page = p; page <= p + 1 && page <= count; ++page) {
        int width = 0, height = 0;
        if (!pagePictureSize(page, width, height))
            return false;
        for (const Item &item : m_book->pages[page - 1].*items) {
            double left = item.x;
            if (page != p) {
                // An item that starts left of the next page shows on this one too.
                if (item.x >= 0)
                    continue;
                left = width + item.x;
            }
            // A false from box ends the walk at once.
            if (!box(item, number++, left, width, height))
                return false;
        }
    }
    return true;
}

bool QZMOBIExport::exportLinks()
{
    const int count = static_cast<int>(m_book->pages.size());
    for (int p = 1; p <= count; ++p) {
        std::string anchors;
        const bool walked = forEachBoxOn(p, &QZPage::links, [&](const QZLink &link, int number, double left, int w, int h) {
            // The id uses the page number without padding (page4link0), unlike the page04 file
            // names.
            const std::string id = "page" + std::to_string(p) + "link" + std::to_string(number);
            char rule[1024];
            std::snprintf(rule, sizeof rule,
                          "#%s {\n position: absolute;\n left: %dpx;\n top: %dpx;\n width: %dpx;\n height: %dpx;\n"
                          " background-color:%s;\n opacity: %s;\n \n}\n",
                          id.c_str(), scaled(left, w, m_book->width), scaled(link.y, h, m_book->height),
                          scaled(link.width, w, m_book->width), scaled(link.height, h, m_book->height),
                          cssColor(link.color).c_str(), formatFloat(link.opacity).c_str());
            // Rules gather in m_styleText for exportStyleSheet. Each anchor is an empty a element
            // placed by its rule.
            m_styleText += rule;
            // The href comes from the book (a URL or mail text), so it is escaped for the
            // attribute.
            anchors += "<a id=\"" + id + "\" href=\"" + escapeXml(hrefOf(link.action)) + "\"/> \n";
            return true;
        });
        // This runs for a page without links too, so $links is always replaced, with an empty text
        // in that case.
        if (!walked || !fillTemplate(numbered("page%02d.html", p), {{"$links", anchors}}))
            return false;
    }
    return true;
}

// Copies a media file into folder of the work folder through m_media and lists the href it gets as
// a data resource, typed by mediaTypeOf. An empty href means failure, with error set.
std::string QZMOBIExport::copyMedia(const std::string &folder, const std::string &source, std::string &error)
{
    const std::string href = m_media.copyIn(folder, source, error);
    if (!href.empty())
        m_dataResources.add(href, mediaTypeOf(href));
    return href;
}

bool QZMOBIExport::exportButtons()
{
    const int count = static_cast<int>(m_book->pages.size());
    std::string error;
    for (int p = 1; p <= count; ++p) {
        // Copies this page's button images before its boxes are walked. The lambda calls copyMedia
        // again for each box it draws, including boxes reaching over from the next page, to get
        // the href.
        for (const QZButton &button : m_book->pages[p - 1].buttons)
            if (copyMedia("images", button.image, error).empty())
                return fail("copy button image error: " + error);
        std::string anchors;
        const bool walked = forEachBoxOn(p, &QZPage::buttons, [&](const QZButton &button, int number, double left, int w, int h) {
            const std::string id = "page" + std::to_string(p) + "button" + std::to_string(number);
            const std::string href = copyMedia("images", button.image, error);
            if (href.empty())
                return fail("copy button image error: " + error);
            // The image is scaled to fill the box: background-size uses the box's own width and
            // height.
            const int width = scaled(button.width, w, m_book->width);
            const int height = scaled(button.height, h, m_book->height);
            char rule[1024];
            std::snprintf(rule, sizeof rule,
                          "#%s {\n position: absolute;\n left: %dpx;\n top: %dpx;\n width: %dpx;\n height: %dpx;\n"
                          " background-image: url( \"%s\" );\n background-size: %dpx %dpx; \n"
                          " background-color: rgba(0,0,0,0);\n }\n",
                          id.c_str(), scaled(left, w, m_book->width), scaled(button.y, h, m_book->height), width, height,
                          href.c_str(), width, height);
            m_styleText += rule;
            anchors += "<a id=\"" + id + "\" href=\"" + escapeXml(hrefOf(button.action)) + "\"/> \n";
            return true;
        });
        if (!walked || !fillTemplate(numbered("page%02d.html", p), {{"$buttons", anchors}}))
            return false;
    }
    return true;
}

// Copies every video first, then gives each page one black, absolutely placed box rule and one
// video element per video. Unlike links and buttons, videos of the next page are not drawn here.
bool QZMOBIExport::exportVideos()
{
    logMessage("export videos");
    std::string error;
    for (const QZPage &page : m_book->pages)
        for (const QZVideo &video : page.videos)
            if (copyMedia("videos", video.url, error).empty())
                return fail("copy video file error: " + error);
    const int count = static_cast<int>(m_book->pages.size());
    for (int p = 1; p <= count; ++p) {
        const QZPage &page = m_book->pages[p - 1];
        std::string elements;
        int number = 0;
        for (const QZVideo &video : page.videos) {
            int w = 0, h = 0;
            // Measured inside the loop, so a page without videos needs no picture size.
            if (!pagePictureSize(p, w, h))
                return false;
            const std::string id = "page" + std::to_string(p) + "video" + std::to_string(number++);
            char rule[1024];
            std::snprintf(rule, sizeof rule,
                          "#%s {\n position: absolute;\n left: %dpx;\n top: %dpx;\n width: %dpx;\n height: %dpx;\n"
                          " background-color: black;\n }\n",
                          id.c_str(), scaled(video.x, w, m_book->width), scaled(video.y, h, m_book->height),
                          scaled(video.width, w, m_book->width), scaled(video.height, h, m_book->height));
            m_styleText += rule;
            std::string attributes;
            if (video.showControl)
                attributes += "controls=\"controls\" ";
            if (video.autoRepeat)
                attributes += "loop=\"loop\" ";
            if (video.autoPlay)
                attributes += "autoplay=\"autoplay\" ";
            // src is the name m_media gave the copy made above.
            elements += "<video id=\"" + id + "\" src=\"" + m_media.hrefOf(video.url) + "\" " + attributes + "/> \n";
        }
        if (!fillTemplate(numbered("page%02d.html", p), {{"$videos", elements}}))
            return false;
    }
    return true;
}

// Audios get no CSS box. Each one becomes an audio element that always plays automatically, with
// controls and loop only when the book asks for them.
bool QZMOBIExport::exportAudios()
{
    logMessage("export audios");
    std::string error;
    for (const QZPage &page : m_book->pages)
        for (const QZAudio &audio : page.audios)
            if (copyMedia("audios", audio.url, error).empty())
                return fail("copy audio file error: " + error);
    const int count = static_cast<int>(m_book->pages.size());
    for (int p = 1; p <= count; ++p) {
        std::string elements;
        int number = 0;
        for (const QZAudio &audio : m_book->pages[p - 1].audios) {
            std::string attributes;
            if (audio.controlBar)
                attributes += "controls=\"controls\" ";
            if (audio.repeat)
                attributes += "loop=\"loop\" ";
            attributes += "autoplay=\"autoplay\" ";
            elements += "<audio id=\"page" + std::to_string(p) + "audio" + std::to_string(number++) + "\" src=\"" +
                        m_media.hrefOf(audio.url) + "\" " + attributes + "/> \n";
        }
        if (!fillTemplate(numbered("page%02d.html", p), {{"$audios", elements}}))
            return false;
    }
    return true;
}

bool QZMOBIExport::exportStyleSheet()
{
    logMessage("export css");
    // $bookWidth and $bookHeight are the book size the boxes were scaled to.
    return fillTemplate("style.css", {{"$cssText", m_styleText},
                                      {"$bookWidth", std::to_string(m_book->width)},
                                      {"$bookHeight", std::to_string(m_book->height)}});
}

bool QZMOBIExport::exportMobiPackageDocument()
{
    logMessage("export book info");
    const int count = static_cast<int>(m_book->pages.size());
    std::string dataSource, spine;
    for (int n = 1; n <= count; ++n) {
        const std::string page = numbered("%02d", n);
        // Every page becomes a manifest item, but the spine here lists only pages from the second
        // on.
        dataSource += "<item id=\"page" + page + "\" href=\"page" + page + ".html\" media-type=\"application/xhtml+xml\" />\n";
        if (n >= 2)
            spine += "<itemref idref=\"page" + page + "\" />\n";
    }
    // Page pictures and media follow the pages, in the order they were added.
    for (const DataResouce &resource : m_dataResources.items())
        dataSource += "<item id=\"" + resource.id + "\" href=\"" + resource.href + "\" media-type=\"" + resource.mediaType +
                      "\" />\n";
    // Only the year of the local clock goes into $publishDate.
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // For a blank author, the dc:creator element is removed first. This must happen before the
    // fill below, because the element is found by the $authorName placeholder still in it.
    if (isBlankText(m_book->author) && !dropCreatorElement("content.opf"))
        return false;
    return fillTemplate("content.opf", {{"$bookTitle", escapeXml(m_book->title)},
                                        {"$isFixedLayout", "true"},
                                        {"$bookWidth", std::to_string(m_book->width)},
                                        {"$bookHeight", std::to_string(m_book->height)},
                                        {"$authorName", escapeXml(m_book->author)},
                                        {"$publishDate", numbered("%04d", local.tm_year + 1900)},
                                        {"$dataSource", dataSource},
                                        {"$spine", spine}});
}

bool QZMOBIExport::saveMobi()
{
    // An old test.mobi is removed first, so a stale file cannot pass the existence check below.
    const std::string built = m_workFolder + "/test.mobi";
    std::error_code ec;
    std::filesystem::remove(built, ec);
    m_kindlegenResult =
        m_platform->runKindlegen(m_kindlegenFolder, m_workFolder + "/content.opf", m_platform->mobiLogPath(), "test.mobi");
    // Any nonzero result fails with a readable text and the log's path. That covers an exit code
    // or the platform's timeout, cancel and not-started codes.
    if (m_kindlegenResult != 0)
        return fail("create mobi error: " + converterFailureText(m_kindlegenResult, m_platform->converterTimeLimit(),
                                                          m_platform->converterFailureReason()) +
                    " (see " + m_platform->mobiLogPath() + ")");
    // A result of 0 is not enough on its own: the built file must also exist.
    if (!m_platform->fileExists(built))
        return fail("create mobi error: the converter wrote no " + built);
    std::string error;
    // The built file is moved to m_outputFile, and error holds the reason when it cannot be.
    if (!moveFileOver(built, m_outputFile, error))
        return fail("output mobi file error, " + error);
    return true;
}

} // namespace QZEPUB
