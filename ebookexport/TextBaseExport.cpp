/*
 * Turns a PDF and a published book folder into a flowable EPUB, a MOBI, or both.
 * QZEpubExport::exportTextBase checks its arguments, opens the PDF and loads the book, then drives
 * a TextBaseExport through a fixed order: template copy, anchor registration, page writing,
 * toc.ncx, content.opf, title page, then the zip package and the converter run. TextBaseExport
 * keeps the work folder, the layout and the extracted image names that later steps read. It writes
 * each failure into the caller's error string. Its destructor closes the page file and deletes the
 * work folder, so every return path cleans up.
 */
#include "TextBaseExport.h"

#include "PageFileWriter.h"
#include "PdfTextSource.h"
#include "QZBook.h"
#include "QZEpubExport.h"
#include "QZPlatform.h"
#include "bookfiles.h"
#include "packagefiles.h"
#include "privatefolders.h"
#include "qzlog.h"
#include "qzutils.h"
#include "ZipPackageWriter.h"
#include "tomeforge.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace QZEPUB {

namespace {

// Used when no contents entry yields a navigation point, so toc.ncx always holds at least one
// entry, aimed at the first page file.
const char *const FirstNavPoint = "<navPoint id=\"first\" playOrder=\"1\" > <navLabel> <text></text> </navLabel>"
                                  "<content src=\"html/page1.html\"/></navPoint>";

// Replaces every placeholder in one pass, so that a value (a book title that
// reads "$spine") is never taken for a placeholder itself.
void fillPlaceholders(std::string &text, const std::vector<std::pair<std::string, std::string>> &values)
{
    std::string filled;
    filled.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        // At each '$' the keys are tried in list order and the first prefix match wins, so a key
        // that begins another key must be listed after it. Example: "$bookTitle - $uid" with
        // {"$uid","X"} and {"$bookTitle","T"} gives "T - X". The text is only swapped in once the
        // whole pass is done.
        if (text[i] == '$')
            for (const auto &[key, value] : values)
                if (text.compare(i, key.size(), key) == 0) {
                    filled += value;
                    i += key.size();
                    replaced = true;
                    break;
                }
        if (!replaced)
            filled += text[i++];
    }
    text.swap(filled);
}

// Copies the regular file name below folder (never through a link) to target.
bool copyBookFile(const std::string &folder, const std::string &name, const std::string &target)
{
    std::string error;
    const FileDescriptor in = openFileBelow(folder, name, error);
    if (!in.valid())
        return false;
    // The "e" in the mode is the glibc close-on-exec flag, so the output descriptor does not leak
    // into the converter process.
    std::FILE *out = std::fopen(target.c_str(), "wbe");
    if (!out)
        return false;
    char buffer[1 << 16];
    ssize_t read;
    bool ok = true;
    while (ok && (read = ::read(in.get(), buffer, sizeof buffer)) > 0)
        ok = std::fwrite(buffer, 1, static_cast<size_t>(read), out) == static_cast<size_t>(read);
    // Success needs the reads to end at end of file (0) as well as every write to be complete; a
    // read error (-1) fails even when all writes succeeded.
    ok = read == 0 && ok;
    // fclose runs on every path past the open, and a failing close, such as a late write error,
    // also fails the copy.
    return std::fclose(out) == 0 && ok;
}

} // namespace

TextBaseExport::TextBaseExport(QZPlatform &platform, const QZBook &book, std::string &errorText)
    : m_platform(platform)
    , m_book(book)
    , m_errorText(errorText)
{
}

TextBaseExport::~TextBaseExport()
{
    // The page file is closed before the folder that holds it is removed.
    closePageFile();
    if (!m_workFolder.empty())
        m_platform.removePath(m_workFolder);
}

bool TextBaseExport::fail(const std::string &text)
{
    // m_errorText refers to the caller's string, so the text outlives this object; always returns
    // false so callers can write return fail(...).
    m_errorText = text;
    appendLogLine(text);
    return false;
}

bool TextBaseExport::prepareFlowableTemplate(const std::string &templateFolder)
{
    const std::string temp = m_platform.tempFolder();
    if (temp.empty())
        return fail("can not make the temporary folder");
    // The title is one folder-name part: it can never lead out of the temporary folder.
    m_workFolder = copyTemplateToNewWorkFolder(m_platform, templateFolder, "epub_", m_book.title);
    logMessage("prepare epub flowable template from: %s, at: %s", templateFolder.c_str(), m_workFolder.c_str());
    if (m_workFolder.empty())
        return fail("copy epub template error");
    const std::string html = m_workFolder + "/OEBPS/html";
    logMessage("Create folder %s", html.c_str());
    if (!m_platform.createFolder(html))
        return fail("fail to create html folder");
    if (!m_platform.createFolder(html + "/images"))
        return fail("fail to create images folder");
    // Page files are written from here on into OEBPS/html with the "page" prefix; this must run
    // before exportTextBasePages.
    setPageFileFolder(html, "page");
    return true;
}

void TextBaseExport::registerContentAnchors()
{
    int index = 0;
    for (const QZContent &entry : m_book.contents.children)
        registerContentAnchors(entry, index);
}

void TextBaseExport::registerContentAnchors(const QZContent &entry, int &index)
{
    // Anchors are named by the entry's own pre-order number, the number its
    // navigation point links to, whatever order the pages come in.
    m_layout.addContentAnchor(entry.page, index++);
    for (const QZContent &child : entry.children)
        registerContentAnchors(child, index);
}

bool TextBaseExport::exportTextBasePages(PdfTextSource &pdf, const std::string &bookFolder)
{
    logMessage("export text base flowable pages");
    if (!pdf.readPages(m_layout, m_workFolder + "/OEBPS/html/images", m_imageFiles))
        return fail("can not read the pdf pages");
    m_layout.writePages();
    logMessage("export cover image");
    if (!copyBookFile(bookFolder, "content/pages/page1.jpg", m_workFolder + "/OEBPS/coverImage.jpg"))
        return fail("fail to copy cover image");
    return true;
}

std::string TextBaseExport::makeNavPoint(const QZContent &entry)
{
    // The number is taken before the children recurse, giving the same pre-order as
    // registerContentAnchors. Since this counter starts at 1, c - 1 is the anchor index. Skipped
    // entries still use up their number, so the two stay aligned.
    const int c = m_playOrderCounter++;
    std::string children;
    for (const QZContent &child : entry.children)
        children += makeNavPoint(child);
    const std::string title = stripXmlChars(entry.title);
    const std::vector<int> &pageFileOfPage = m_layout.pageFileOfPage();
    // An entry with no usable title or a page outside the layout yields nothing, and the
    // navigation points built for its children are dropped with it.
    if (title.empty() || entry.page < 1 || static_cast<size_t>(entry.page) > pageFileOfPage.size())
        return std::string();
    char content[128];
    // Example: c = 3 for an entry on page 5 whose text lies in page file 2 gives
    // "html/page2.html#PDFContent2-5". pageFileOfPage is indexed from 0, hence page - 1.
    std::snprintf(content, sizeof content, "html/page%d.html#PDFContent%d-%d", pageFileOfPage[entry.page - 1], c - 1,
                  entry.page);
    return "<navPoint id=\"Content" + std::to_string(c) + "\" playOrder=\"" + std::to_string(c) +
           "\">\n        <navLabel>\n        <text>" + title + "</text>\n        </navLabel>\n        <content src=\"" +
           content + "\"/>\n        " + children + "\n        </navPoint>\n";
}

bool TextBaseExport::exportFlowableToc()
{
    // Reset on each call so the play order starts at 1 and lines up with the anchor numbers.
    m_playOrderCounter = 1;
    std::string navigation;
    for (const QZContent &entry : m_book.contents.children)
        navigation += makeNavPoint(entry);
    if (navigation.empty())
        navigation = FirstNavPoint;
    const std::string path = m_workFolder + "/OEBPS/toc.ncx";
    std::string text = readWholeFile(path);
    if (text.empty())
        return fail("load toc.ncx error");
    const std::string title = escapeXmlText(m_book.title);
    if (isBlankText(m_book.author))
        eraseElementHolding(text, "dc:creator", "$authorName");
    // The depth is measured on the finished navigation text, and the escaped title serves as both
    // the uid and the book title.
    fillPlaceholders(text, {{"$tocDepth", std::to_string(navPointDepth(navigation))},
                            {"$uid", title},
                            {"$bookTitle", title},
                            {"$tableOfContent", navigation}});
    if (!writeUtf8File(path, text))
        return fail("save toc.ncx error");
    return true;
}

bool TextBaseExport::exportFlowableContentIndex()
{
    logMessage("export flowable content index");
    const std::string path = m_workFolder + "/OEBPS/content.opf";
    std::string text = readWholeFile(path);
    if (text.empty())
        return fail("load content.opf error");
    logMessage("export book info");
    logMessage("export pageList");
    // The template lists the first page file itself.
    const size_t pageFiles = m_layout.pageFiles().size();
    std::string pageList, spine;
    // Starts at 2: with three page files only page2 and page3 are added, and with one or none
    // nothing is added.
    for (size_t i = 2; i <= pageFiles; ++i) {
        const std::string n = std::to_string(i);
        pageList += "<item id=\"page" + n + "\" href=\"html/page" + n + ".html\" media-type=\"application/xhtml+xml\" />\n";
        spine += "<itemref idref=\"page" + n + "\" />\n";
    }
    // The cover is always listed. The extracted images are numbered from image_1 in list order,
    // and every one is declared image/jpeg.
    std::string images = "<item id=\"coverImage\" href=\"coverImage.jpg\" media-type=\"image/jpeg\"/> \n";
    for (size_t j = 0; j < m_imageFiles.size(); ++j)
        images += "<item id=\"image_" + std::to_string(j + 1) + "\" href=\"html/images/" + m_imageFiles[j] +
                  "\" media-type=\"image/jpeg\" />\n";
    const std::string title = escapeXmlText(m_book.title);
    if (isBlankText(m_book.author))
        eraseElementHolding(text, "dc:creator", "$authorName");
    fillPlaceholders(text, {{"$bookTitle", title}, {"$bookID", title}, {"$authorName", escapeXmlText(m_book.author)},
                            {"$pageList", pageList}, {"$pageImageList", images}, {"$spine", spine}});
    logMessage("save content.opf");
    if (!writeUtf8File(path, text))
        return fail("export pageList error");
    return true;
}

bool TextBaseExport::exportTitlePage()
{
    logMessage("export title page");
    const std::string path = m_workFolder + "/OEBPS/title.xhtml";
    std::string text = readWholeFile(path);
    if (text.empty())
        return fail("fail to load title.xhtml");
    logMessage("export title info");
    fillPlaceholders(text, {{"$coverWidth", std::to_string(m_book.width)}, {"$coverHeight", std::to_string(m_book.height)}});
    logMessage("save title.xhtml");
    if (!writeUtf8File(path, text))
        return fail("fail to export title");
    return true;
}

bool TextBaseExport::replaceOutput(const std::string &source, const std::string &target, std::string &error)
{
    // A complete copy beside the target, then renamed over it: the older
    // file stays as it was until the new one is whole.
    return copyFileOver(source, target, error);
}

bool TextBaseExport::saveTextBasePackage(const std::string &epubOutput)
{
    logMessage("save text base epub package");
    // The package is built inside the work folder, so it is deleted with it, and the output is
    // touched only after the zip is closed.
    const std::string package = m_workFolder + "/test.zip";
    ZipPackageWriter zip;
    if (!zip.open(package))
        return fail("create package file error: " + zip.error());
    logMessage("append standard file");
    // The mimetype entry is added first, then the container and the package documents. Any failed
    // add ends the export before the output is replaced.
    for (const char *name : {"mimetype", "META-INF/container.xml", "OEBPS/content.opf", "OEBPS/toc.ncx", "OEBPS/title.xhtml"})
        if (!zip.addFile(m_workFolder + "/" + name, name))
            return fail(std::string("append ") + name + " error: " + zip.error());
    for (const std::string &name : m_layout.pageFiles()) {
        const std::string path = m_workFolder + "/OEBPS/html/" + name;
        if (!zip.addFile(path, "OEBPS/html/" + name))
            return fail("append page file error: " + zip.error());
    }
    if (!zip.addFile(m_workFolder + "/OEBPS/coverImage.jpg", "OEBPS/coverImage.jpg"))
        return fail("append cover image error: " + zip.error());
    for (const std::string &name : m_imageFiles) {
        const std::string path = m_workFolder + "/OEBPS/html/images/" + name;
        if (!zip.addFile(path, "OEBPS/html/images/" + name))
            return fail("append " + path + " error: " + zip.error());
    }
    if (!zip.close())
        return fail("close package error: " + zip.error());
    std::string error;
    if (!replaceOutput(package, epubOutput, error))
        return fail("output epub file error, " + error);
    return true;
}

bool TextBaseExport::saveTextBaseMobi(const std::string &mobiTemplateRoot, const std::string &mobiOutput)
{
    const std::string mobi = m_workFolder + "/OEBPS/test.mobi";
    // A test.mobi left over from an earlier run is removed, so the existence check below only sees
    // this run's output.
    m_platform.removePath(mobi);
    const int result = m_platform.runKindlegen(mobiTemplateRoot, m_workFolder + "/OEBPS/content.opf",
                                               m_platform.mobiLogPath(), "test.mobi");
    // The converter's word is its exit status and the file it leaves.
    if (result != 0)
        return fail("create mobi error: " + converterFailureText(result, m_platform.converterTimeLimit(),
                                                                      m_platform.converterFailureReason()));
    // An exit status of 0 is not enough on its own; the converter must also have left the file.
    if (!m_platform.fileExists(mobi))
        return fail("create mobi error");
    std::string error;
    if (!replaceOutput(mobi, mobiOutput, error))
        return fail("output mobi file error, " + error);
    return true;
}

bool QZEpubExport::exportTextBase(const char *pdfFile, const char *ownerPassword, const char *bookFolder,
                                  const char *epubTemplateRoot, const char *mobiTemplateRoot,
                                  const char *epubOutput, const char *mobiOutput, int type)
{
    // Checked before reset, so a call with missing paths leaves the earlier state as it was.
    if (!pdfFile || !bookFolder)
        return fail("no pdf file or book folder given");
    reset();
    m_bookFolder = bookFolder;
    m_templateFolder = std::string(orNull(epubTemplateRoot)) + "/FlowableTemplate";
    m_outputFile = epubOutput ? epubOutput : "";
    m_type = type;
    logMessage("begin export text base epub: %s, template: %s, type: %d", pdfFile, bookFolder, type);
    const bool wantsEpub = type == TextBaseEPUB || type == TextBaseEPUBAndMOBI;
    const bool wantsMobi = type == TextBaseMOBI || type == TextBaseEPUBAndMOBI;
    if (!wantsEpub && !wantsMobi)
        return fail("unknown text-based e-book type " + std::to_string(type));
    // EPUB needs its output path; MOBI needs a non-empty MOBI path and a template root.
    if ((wantsEpub && m_outputFile.empty()) || (wantsMobi && (!mobiOutput || !*mobiOutput || !mobiTemplateRoot)))
        return fail("no output file given");

    PdfTextSource pdf;
    switch (pdf.open(pdfFile, ownerPassword)) {
    case PdfOpenStatus::CannotOpen:
        return fail(std::string("Fail to open pdf ") + pdfFile);
    case PdfOpenStatus::CopyRefused:
        return fail(std::string("Read permission denied ") + pdfFile);
    case PdfOpenStatus::Opened:
        break;
    }

    // Seven steps, one for each progressStep call below.
    startSteps(7);
    progressStep("checking template");
    if (!loadBook())
        return false;
    // Made only after loadBook succeeds, since it keeps references to the book and platform. From
    // here on any early return runs its destructor, which deletes the work folder.
    TextBaseExport work(*m_platform, *m_book, m_errorText);
    progressStep("initializtion epub template");
    if (!work.prepareFlowableTemplate(m_templateFolder))
        return false;
    work.registerContentAnchors();
    progressStep("export pages");
    if (!work.exportTextBasePages(pdf, m_bookFolder))
        return false;
    progressStep("export table of content");
    if (!work.exportFlowableToc())
        return false;
    progressStep("export content index");
    if (!work.exportFlowableContentIndex())
        return false;
    progressStep("export title page");
    if (!work.exportTitlePage())
        return false;
    progressStep("save package");
    if (wantsEpub && !work.saveTextBasePackage(m_outputFile))
        return false;
    // When both kinds are asked for, the EPUB is saved first, and a failed EPUB means no MOBI is
    // attempted.
    if (wantsMobi && !work.saveTextBaseMobi(mobiTemplateRoot, mobiOutput))
        return false;
    reset();
    return true;
}

} // namespace QZEPUB
