// The analysed text of every page of a PDF, kept compactly (each line as its
// encoded UTF-8 text), and the writer that turns the whole book into XHTML
// page files: paragraphs of at least PageFileThreshold bytes per file, running
// headers and page numbers dropped, a contents anchor per table-of-contents
// entry at the start of its page, a page's pictures after its text. The page
// files go through the process-wide page-file writer (PageFileWriter.h), which
// must have its folder before writePages.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace QZEPUB {

struct TextLineBox
{
    bool isRunningHeader = false;
    std::string text; // encoded line text (TextLineEncoding.h), not yet escaped
};

struct TextBlockBox
{
    std::vector<TextLineBox> lines;
};

// One displayed page: its blocks in reading order, flow after flow. A page
// without text has none.
struct TextPageEntry
{
    std::vector<TextBlockBox> blocks;
};

class TextPageLayout
{
public:
    // A page file is closed at the first paragraph start once this many bytes wait.
    static constexpr size_t PageFileThreshold = 10240;
    // A paragraph this long ends after its next line that ends a sentence...
    static constexpr size_t ParagraphSoftBound = 10240;
    // ...and one this long after its next line, whatever that line ends with.
    static constexpr size_t ParagraphHardBound = 20480;

    // Appends the next displayed page (entry p - 1 is PDF page p).
    void addPage(TextPageEntry page);
    // Table-of-contents entry number index points to page (from 1; others are
    // ignored). Its anchor, PDFContent<index>-<page>, opens that page's text.
    void addContentAnchor(int page, int index);
    // A picture saved for page, in drawing order.
    void addPageImage(int page, const std::string &name);

    // Writes every page file; call once, after the last page.
    void writePages();

    const std::vector<TextPageEntry> &pages() const { return m_pages; }
    const std::vector<std::string> &pageFiles() const { return m_pageFiles; }
    // Per PDF page written: the number of page files opened when its text began.
    const std::vector<int> &pageFileOfPage() const { return m_pageFileOfPage; }

private:
    void markRunningHeaders();
    void pageStart();
    void pageEnd();
    void blockStart();
    void lineText(const std::string &text);
    void skippedLine();
    void openParagraph();
    void closeParagraph();
    void flushBuffer();
    void startPageFile();
    void finishPageFile();
    void append(const std::string &text) { m_outputBuffer += text; }

    std::vector<TextPageEntry> m_pages;
    std::vector<std::string> m_pageFiles;
    std::vector<int> m_pageFileOfPage;
    std::map<int, std::vector<int>> m_anchorsOfPage;
    std::map<int, std::vector<std::string>> m_imagesOfPage;

    std::string m_outputBuffer;
    int m_skipState = 0;
    bool m_paragraphOpen = false;
    bool m_newParagraphPending = true;
    size_t m_paragraphBytes = 0;
};

// Whether the last line of a block is a page number: "7", "12a" and "ii" are;
// "0", "iv" and anything of 4 bytes or more ("1234") are not.
bool isPageNumberText(const std::string &text);

// Text as XML character or attribute data: & " < > ' become entities.
std::string escapeXmlText(const std::string &text);

} // namespace QZEPUB
