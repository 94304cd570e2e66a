#include "PdfTextSource.h"

#include "TextLineEncoding.h"
#include "TextPageLayout.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <GfxState.h>
#include <Page.h>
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

// What one run of pages gave: each page's text, and the pictures saved, by
// page, in drawing order.
struct PageRange
{
    std::vector<TextPageEntry> pages;
    std::vector<std::pair<int, std::string>> images;
};

// The text device of the library, keeping each page's lines in our model as
// soon as the page is analysed and saving the JPEG pictures drawn on it.
class CollectingTextDevice : public ::TextOutputDev
{
public:
    CollectingTextDevice(PageRange &range, const std::string &imageFolder)
        : ::TextOutputDev(nullptr, false, 0, false, false)
        , m_range(range)
        , m_imageFolder(imageFolder)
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
        m_range.pages.push_back(copyPage());
    }

    // Paths carry no text.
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
        m_range.images.emplace_back(m_currentPage, name);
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

    PageRange &m_range;
    std::string m_imageFolder;
    int m_currentPage = 0;
    int m_pageImageIndex = 0;
};

} // namespace

// The PDF file mapped into memory: the library reads it from there much
// faster than through its own small file reads, and every thread's document
// shares the one mapping.
class MappedFile
{
public:
    bool map(const std::string &path)
    {
        // Non-blocking, so that a named pipe cannot hold the export; regular files only.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void *bytes = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (bytes != MAP_FAILED) {
                m_bytes = static_cast<const char *>(bytes);
                m_size = static_cast<size_t>(st.st_size);
            }
        }
        ::close(fd);
        return m_bytes != nullptr;
    }
    ~MappedFile()
    {
        if (m_bytes)
            munmap(const_cast<char *>(m_bytes), m_size);
    }
    const char *bytes() const { return m_bytes; }
    size_t size() const { return m_size; }

private:
    const char *m_bytes = nullptr;
    size_t m_size = 0;
};

struct PdfTextSource::Impl
{
    // Made on first use of the library's settings, shared with any other
    // user of the library in the process (never replaced under it).
    GlobalParamsIniter settings {quietErrors};
    MappedFile file; // outlives every document below
    std::optional<GooString> ownerPassword;
    std::unique_ptr<PDFDoc> doc;

    std::unique_ptr<PDFDoc> openDocument() const
    {
        auto *stream = new MemStream(file.bytes(), 0, static_cast<Goffset>(file.size()), Object(objNull));
        auto opened = std::make_unique<PDFDoc>(stream, ownerPassword, std::optional<GooString>());
        return opened->isOk() ? std::move(opened) : nullptr;
    }

    // Displays pages first..last (from 1) with a document of its own.
    bool readRange(int first, int last, const std::string &imageFolder, PageRange &range) const
    {
        CollectingTextDevice device(range, imageFolder);
        std::unique_ptr<PDFDoc> own;
        for (int page = first; page <= last; ++page) {
            if ((page - first) % PagesPerDocument == 0 && !(own = openDocument()))
                return false;
            const size_t before = range.pages.size();
            own->displayPage(&device, page, 72, 72, 0, false, true, false);
            // A page the library could not display still keeps its place.
            while (range.pages.size() < before + 1)
                range.pages.emplace_back();
        }
        return true;
    }
};

namespace {

// Threads the pages are shared out to: the processor cores this process may
// use, at most 8, and never fewer than 16 pages each.
int threadCount(int pages)
{
    cpu_set_t set;
    int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    cores = std::clamp(cores, 1, 8);
    return std::clamp(pages / 16, 1, cores);
}

} // namespace

PdfTextSource::PdfTextSource() = default;

PdfTextSource::~PdfTextSource() = default;

namespace {

// The library makes its shared colour profiles when the first drawing state
// is made, without a lock, so threads that display their first pages at once
// could free one twice: made once here, before the threads start.
void makeSharedColourProfiles()
{
    static const bool made = [] {
        PDFRectangle box(0, 0, 1, 1);
        const GfxState state(72, 72, &box, 0, false);
        return true;
    }();
    (void)made;
}

} // namespace

PdfOpenStatus PdfTextSource::open(const std::string &file, const char *ownerPassword)
{
    makeSharedColourProfiles();
    d = std::make_unique<Impl>();
    if (!d->file.map(file)) {
        d.reset();
        return PdfOpenStatus::CannotOpen;
    }
    if (ownerPassword)
        d->ownerPassword.emplace(ownerPassword);
    // A wrong owner password keeps the file shut; without one it may open
    // and then only its permissions decide.
    d->doc = d->openDocument();
    if (!d->doc && d->ownerPassword) {
        d->ownerPassword.reset();
        d->doc = d->openDocument();
    }
    if (!d->doc) {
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
    // Runs of pages side by side, each with its own document, taken in page order.
    const int pages = pageCount();
    const int threads = threadCount(pages);
    std::vector<PageRange> ranges(static_cast<size_t>(threads));
    std::vector<char> done(static_cast<size_t>(threads), 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        const int first = 1 + pages * t / threads, last = pages * (t + 1) / threads;
        workers.emplace_back([&, t, first, last] {
            try {
                done[t] = d->readRange(first, last, imageFolder, ranges[t]);
            } catch (...) { // no exception may end the program from a thread
                done[t] = 0;
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    if (std::find(done.begin(), done.end(), 0) != done.end())
        return false;
    for (PageRange &range : ranges) {
        for (auto &[page, name] : range.images) {
            layout.addPageImage(page, name);
            imageFiles.push_back(name);
        }
        for (TextPageEntry &page : range.pages)
            layout.addPage(std::move(page));
    }
    return true;
}

} // namespace QZEPUB
