/*
 * Collects each page's lines as blocks and writes the whole book as XHTML paragraphs into numbered
 * page files. writePages marks running headers, then walks pages, blocks and lines in order.
 * pageStart records the page file and places contents anchors, blockStart asks for a new
 * paragraph, lineText joins or opens paragraphs and switches files only at a paragraph start, and
 * pageEnd adds the page's pictures. Text waits in m_outputBuffer, and the paragraph flags carry
 * state from line to line and page to page.
 */
#include "TextPageLayout.h"

#include "PageFileWriter.h"

#include <cstdio>
#include <unordered_map>

namespace QZEPUB {

namespace {

const char *const PageFileHead = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n"
                                 " <html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
                                 "\n"
                                 "<head>\n"
                                 "<title></title> </head>\n"
                                 "<body>\n";
const char *const PageFileFoot = "<p></p> </body> </html>\n";

void writeText(const std::string &text)
{
    writePageFile(text.data(), text.size());
}

bool endsWith(const std::string &text, size_t end, const char *tail)
{
    const std::string t(tail);
    return end >= t.size() && text.compare(end - t.size(), t.size(), t) == 0;
}

// Whether the line ends a sentence: a full stop, question or exclamation mark
// or ellipsis, perhaps followed by closing quotes or brackets.
bool endsSentence(const std::string &text)
{
    size_t end = text.size();
    for (;;) {
        // Alternates between stripping blanks, ASCII quotes and brackets and stripping one of the
        // three multibyte closing marks (two or three bytes), until neither is found. A sentence
        // end behind any mix of them is still seen.
        while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '"' || text[end - 1] == '\'' ||
                           text[end - 1] == ')' || text[end - 1] == ']'))
            --end;
        if (endsWith(text, end, "\xE2\x80\x9D") || endsWith(text, end, "\xE2\x80\x99") || endsWith(text, end, "\xC2\xBB"))
            end -= endsWith(text, end, "\xC2\xBB") ? 2 : 3;
        else
            break;
    }
    if (end == 0)
        return false;
    const char last = text[end - 1];
    return last == '.' || last == '!' || last == '?' || endsWith(text, end, "\xE2\x80\xA6") /* ... */ ||
           endsWith(text, end, "\xD8\x9F") /* Arabic question mark */ || endsWith(text, end, "\xE3\x80\x82") /* ideographic full stop */;
}

} // namespace

bool isPageNumberText(const std::string &text)
{
    const size_t length = text.size();
    // Four bytes or more never count, so three digits is the most; leading blanks and tabs count
    // toward the length.
    if (length >= 4)
        return false;
    size_t i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    int value = 0;
    while (i < length && text[i] >= '0' && text[i] <= '9')
        value = value * 10 + (text[i++] - '0');
    // Only leading digits are read: "12a" gives 12 and counts, while "0" or "abc" give 0 and fall
    // through to the roman check.
    if (value >= 1)
        return true;
    return (length == 1 && text[0] == 'i') || text == "ii" || text == "iii";
}

std::string escapeXmlText(const std::string &text)
{
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '"': escaped += "&quot;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

void TextPageLayout::addPage(TextPageEntry page)
{
    m_pages.push_back(std::move(page));
}

void TextPageLayout::addContentAnchor(int page, int index)
{
    if (page >= 1)
        m_anchorsOfPage[page].push_back(index);
}

void TextPageLayout::addPageImage(int page, const std::string &name)
{
    m_imagesOfPage[page].push_back(name);
}

void TextPageLayout::markRunningHeaders()
{
    // The first line of a page that opens two or more pages is a running header.
    std::unordered_map<std::string, int> counts;
    // Lines are compared by exact encoded text. A heading opening pages 5 and 6 counts 2 and is
    // marked on both; one carrying its page number differs each time and stays.
    for (const TextPageEntry &page : m_pages)
        if (!page.blocks.empty() && !page.blocks.front().lines.empty())
            ++counts[page.blocks.front().lines.front().text];
    for (TextPageEntry &page : m_pages)
        if (!page.blocks.empty() && !page.blocks.front().lines.empty()) {
            TextLineBox &first = page.blocks.front().lines.front();
            first.isRunningHeader = counts[first.text] >= 2;
        }
}

void TextPageLayout::writePages()
{
    markRunningHeaders();
    m_pageFiles.clear();
    m_pageFileOfPage.clear();
    m_skipState = 0;
    m_outputBuffer.clear();
    m_outputBuffer.reserve(512000);
    m_paragraphOpen = false;
    // The buffer is still empty, so this leaves "<p>" in it, and the book's first line, finding a
    // paragraph open, adds "</p> <p> ".
    openParagraph();
    m_newParagraphPending = true;
    startPageFile();
    for (const TextPageEntry &page : m_pages) {
        pageStart();
        for (const TextBlockBox &block : page.blocks) {
            blockStart();
            for (size_t i = 0; i < block.lines.size(); ++i) {
                const TextLineBox &line = block.lines[i];
                // A running header is always dropped, a page number only as its block's last line:
                // block ["text", "12"] loses "12", but "12" followed by more lines is kept.
                if (line.isRunningHeader)
                    skippedLine();
                else if (i + 1 < block.lines.size() || !isPageNumberText(line.text))
                    lineText(line.text);
                else
                    skippedLine();
            }
        }
        pageEnd();
    }
    // The rest goes into the last file without a size check.
    if (!m_outputBuffer.empty()) {
        closeParagraph();
        writeText(m_outputBuffer);
        m_outputBuffer.clear();
    }
    finishPageFile();
}

void TextPageLayout::pageStart()
{
    // Taken before any line of the page, so if the page's first paragraph start switches files,
    // this is the count from before the switch.
    m_pageFileOfPage.push_back(pageFileCount());
    const int page = static_cast<int>(m_pageFileOfPage.size());
    const auto anchors = m_anchorsOfPage.find(page);
    if (anchors == m_anchorsOfPage.end())
        return;
    for (const int index : anchors->second) {
        // Each anchor closes the open paragraph to stand in its own; the next line then opens a
        // fresh one.
        closeParagraph();
        char anchor[96];
        // At most 54 characters plus the terminator: 20 before the numbers, two ints of up to 11
        // characters, the dash and 11 after.
        std::snprintf(anchor, sizeof anchor, "<p><a id=\"PDFContent%d-%d\"></a></p>\n", index, page);
        append(anchor);
    }
}

void TextPageLayout::pageEnd()
{
    const bool wasOpen = m_paragraphOpen;
    // Pictures join an open paragraph; otherwise they get a paragraph of their own.
    if (!wasOpen)
        append("<p>");
    const auto images = m_imagesOfPage.find(static_cast<int>(m_pageFileOfPage.size()));
    if (images != m_imagesOfPage.end())
        for (const std::string &name : images->second)
            append("<img  alt=\"\" src=\"images/" + name + "\"/>\n");
    if (!wasOpen)
        append("</p>");
}

void TextPageLayout::blockStart()
{
    // After a skipped line the next block continues the paragraph, so text running past a dropped
    // page number or header is not split.
    if (m_skipState == 0)
        m_newParagraphPending = true;
}

void TextPageLayout::lineText(const std::string &text)
{
    // Text never stands outside a paragraph: after an anchor or a flushed
    // file a continuing line opens one too.
    if (m_newParagraphPending || m_outputBuffer.empty() || !m_paragraphOpen) {
        // A buffer of 10300 bytes meets the 10240 threshold: it is written with its paragraph
        // closed, and the new paragraph opens the next file.
        if (m_outputBuffer.size() >= PageFileThreshold) {
            flushBuffer();
            finishPageFile();
            startPageFile();
        }
        openParagraph();
    } else {
        append(" ");
        ++m_paragraphBytes;
    }
    if (m_skipState != 0)
        m_skipState = 0;
    else
        m_newParagraphPending = false;
    const std::string escaped = escapeXmlText(text);
    append(escaped);
    m_paragraphBytes += escaped.size();
    // An overlong paragraph ends at a sentence end, or at least at a line end
    // (a word end), so that page files keep near their size.
    if (m_paragraphBytes >= ParagraphHardBound || (m_paragraphBytes >= ParagraphSoftBound && endsSentence(text)))
        m_newParagraphPending = true;
}

void TextPageLayout::skippedLine()
{
    m_skipState = 2;
    m_newParagraphPending = false;
}

void TextPageLayout::openParagraph()
{
    if (m_paragraphOpen && !m_outputBuffer.empty())
        append("</p> <p> ");
    else {
        closeParagraph();
        append("<p>");
    }
    m_paragraphOpen = true;
    m_paragraphBytes = 0;
}

void TextPageLayout::closeParagraph()
{
    if (m_paragraphOpen) {
        append("</p>");
        m_paragraphOpen = false;
    }
}

void TextPageLayout::flushBuffer()
{
    closeParagraph();
    writeText(m_outputBuffer);
    m_outputBuffer.clear();
}

void TextPageLayout::startPageFile()
{
    const int count = openNextPageFile();
    m_pageFiles.push_back(pageFilePrefix() + std::to_string(count + 1) + ".html");
    writeText(PageFileHead);
}

void TextPageLayout::finishPageFile()
{
    writeText(PageFileFoot);
    closePageFile();
}

} // namespace QZEPUB
