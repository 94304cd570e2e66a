#include "PdfTextSource.h"

#include "TextLineEncoding.h"
#include "TextPageLayout.h"

#include <cstdio>
#include <optional>

#include <GlobalParams.h>
#include <goo/GooString.h>
#include <PDFDoc.h>
#include <Stream.h>
#include <TextOutputDev.h>

namespace QZEPUB {

namespace {

// The document keeps every page and object it has read; read afresh now and
// then, memory stays flat however long the book is.
constexpr int PagesPerDocument = 64;

// The library's messages about damaged files are no concern of the host.
void quietErrors(ErrorCategory, Goffset, const char *) { }

// The text device of the library, keeping each page's lines in our model as
// soon as the page is analysed and saving the JPEG pictures drawn on it.
class CollectingTextDevice : public ::TextOutputDev
{
public:
    CollectingTextDevice(TextPageLayout &layout, const std::string &imageFolder, std::vector<std::string> &imageFiles)
        : ::TextOutputDev(nullptr, false, 0, false, false)
        , m_layout(layout)
        , m_imageFolder(imageFolder)
        , m_imageFiles(imageFiles)
    {
    }

    bool needNonText() override { return true; } // so that pictures are drawn

    void startPage(int pageNum, GfxState *state, XRef *xref) override
    {
        m_currentPage = pageNum;
        m_pageImageIndex = 0;
        ::TextOutputDev::startPage(pageNum, state, xref);
    }

    void drawChar(GfxState *state, double x, double y, double dx, double dy, double originX, double originY, CharCode c,
                  int nBytes, const Unicode *u, int uLen) override
    {
        // The layout takes a glyph's characters to stand in page order, as
        // separate glyphs do; a right-to-left ligature maps to reading order.
        if (uLen > 1) {
            const std::vector<uint32_t> ordered = glyphTextInPageOrder(u, static_cast<size_t>(uLen));
            ::TextOutputDev::drawChar(state, x, y, dx, dy, originX, originY, c, nBytes, ordered.data(), uLen);
            return;
        }
        ::TextOutputDev::drawChar(state, x, y, dx, dy, originX, originY, c, nBytes, u, uLen);
    }

    void endPage() override
    {
        ::TextOutputDev::endPage();
        m_layout.addPage(copyPage());
    }

    // Paths and shadings carry no text.
    void stroke(GfxState *) override { }
    void fill(GfxState *) override { }
    void eoFill(GfxState *) override { }
    void processLink(AnnotLink *) override { }

    void drawImage(GfxState *state, Object *ref, Stream *str, int width, int height, GfxImageColorMap *colorMap,
                   bool interpolate, const int *maskColors, bool inlineImg) override
    {
        if (str->getKind() != strDCT) {
            OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
            return;
        }
        const std::string name = "page_" + std::to_string(m_currentPage) + "_" + std::to_string(m_pageImageIndex++) + ".jpg";
        m_imageFiles.push_back(name);
        m_layout.addPageImage(m_currentPage, name);
        std::FILE *file = std::fopen((m_imageFolder + "/" + name).c_str(), "wbe");
        if (!file)
            return;
        // The JPEG data as the PDF holds it, undecoded.
        Stream *raw = str->getNextStream();
        raw->reset();
        unsigned char buffer[16384];
        int read;
        while ((read = raw->doGetChars(sizeof buffer, buffer)) > 0)
            std::fwrite(buffer, 1, static_cast<size_t>(read), file);
        raw->close();
        std::fclose(file);
    }

private:
    TextPageEntry copyPage()
    {
        TextPageEntry page;
        const TextFlow *flows = getFlows();
        // The page's primary direction: the script most of its letters are in.
        long direction = 0;
        for (const TextFlow *flow = flows; flow; flow = flow->getNext())
            for (const TextBlock *block = flow->getBlocks(); block; block = block->getNext())
                for (const TextLine *line = block->getLines(); line; line = line->getNext())
                    for (const TextWord *word = line->getWords(); word; word = word->getNext())
                        for (int i = 0; i < word->getLength(); ++i) {
                            const BidiKind kind = bidiKindOf(*word->getChar(i));
                            direction += kind == BidiKind::LeftToRight ? 1 : kind == BidiKind::RightToLeft ? -1 : 0;
                        }
        const bool leftToRight = direction >= 0;
        std::vector<BidiChar> characters;
        for (const TextFlow *flow = flows; flow; flow = flow->getNext())
            for (const TextBlock *block = flow->getBlocks(); block; block = block->getNext()) {
                TextBlockBox &box = page.blocks.emplace_back();
                for (const TextLine *line = block->getLines(); line; line = line->getNext()) {
                    characters.clear();
                    for (const TextWord *word = line->getWords(); word; word = word->getNext()) {
                        for (int i = 0; i < word->getLength(); ++i) {
                            const Unicode c = *word->getChar(i);
                            characters.push_back({c, bidiKindOf(c)});
                        }
                        if (word->getSpaceAfter())
                            characters.push_back({' ', BidiKind::Neutral});
                    }
                    box.lines.push_back({false, encodeLineText(characters, leftToRight)});
                }
                box.lines.shrink_to_fit();
            }
        page.blocks.shrink_to_fit();
        return page;
    }

    TextPageLayout &m_layout;
    std::string m_imageFolder;
    std::vector<std::string> &m_imageFiles;
    int m_currentPage = 0;
    int m_pageImageIndex = 0;
};

} // namespace

struct PdfTextSource::Impl
{
    // Made on first use of the library's settings, shared with any other
    // user of the library in the process (never replaced under it).
    GlobalParamsIniter settings {quietErrors};
    std::string file;
    std::optional<GooString> ownerPassword;
    std::unique_ptr<PDFDoc> doc;

    bool openDocument()
    {
        doc = std::make_unique<PDFDoc>(std::make_unique<GooString>(file), ownerPassword, std::optional<GooString>());
        return doc->isOk();
    }
};

PdfTextSource::PdfTextSource() = default;

PdfTextSource::~PdfTextSource() = default;

PdfOpenStatus PdfTextSource::open(const std::string &file, const char *ownerPassword)
{
    d = std::make_unique<Impl>();
    d->file = file;
    if (ownerPassword)
        d->ownerPassword.emplace(ownerPassword);
    // A wrong owner password keeps the file shut; without one it may open
    // and then only its permissions decide.
    bool opened = d->openDocument();
    if (!opened && d->ownerPassword) {
        d->ownerPassword.reset();
        opened = d->openDocument();
    }
    if (!opened) {
        d.reset();
        return PdfOpenStatus::CannotOpen;
    }
    if (!d->doc->okToCopy()) {
        d.reset();
        return PdfOpenStatus::CopyRefused;
    }
    return PdfOpenStatus::Opened;
}

int PdfTextSource::pageCount() const
{
    return d && d->doc ? d->doc->getNumPages() : 0;
}

bool PdfTextSource::readPages(TextPageLayout &layout, const std::string &imageFolder, std::vector<std::string> &imageFiles)
{
    if (!d || !d->doc)
        return false;
    CollectingTextDevice device(layout, imageFolder, imageFiles);
    const int pages = pageCount();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1 && (page - 1) % PagesPerDocument == 0 && !d->openDocument())
            return false;
        const size_t before = layout.pages().size();
        d->doc->displayPage(&device, page, 72, 72, 0, false, true, false);
        // A page the library could not display still keeps its place.
        while (layout.pages().size() < before + 1)
            layout.addPage({});
    }
    return true;
}

} // namespace QZEPUB
