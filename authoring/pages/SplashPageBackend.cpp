#include "pages/SplashPageBackend.h"

#include "pages/PopplerLibrarySettings.h"

#include <QFile>

#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <Stream.h>
#include <splash/SplashBitmap.h>

namespace {

class SplashPageBackend : public IPageRenderBackend
{
public:
    bool Open(const QString &pdfFile) override
    {
        KeepPopplerLibrarySettings();
        m_output.reset();
        m_doc.reset();
        m_file.close();
        m_file.setFileName(pdfFile);
        if (!m_file.open(QIODevice::ReadOnly) || m_file.size() <= 0)
            return false;
        // The stream only reads the mapping; it stays mapped while the file
        // is open, also when the file is removed from its folder meanwhile.
        m_bytes = m_file.map(0, m_file.size());
        return m_bytes && OpenDocument();
    }

    int PageCount() const override { return m_doc ? m_doc->getNumPages() : 0; }

    QSizeF PageSize(int page) const override
    {
        if (page < 0 || page >= PageCount())
            return {};
        const int rotate = m_doc->getPageRotate(page + 1);
        const QSizeF crop(m_doc->getPageCropWidth(page + 1), m_doc->getPageCropHeight(page + 1));
        return rotate == 90 || rotate == 270 ? crop.transposed() : crop;
    }

    QImage Render(int page, double dpi, int width, int height) override
    {
        if (page < 0 || page >= PageCount() || width <= 0 || height <= 0)
            return {};
        // The document keeps every page it has read (its objects, its
        // annotations); read afresh now and then, memory stays flat however
        // long the book is.
        if (++m_pagesDrawn % kPagesPerDocument == 0 && !OpenDocument())
            return {};
        m_doc->displayPageSlice(m_output.get(), page + 1, dpi, dpi, 0, false, true, false, 0, 0, width, height);
        SplashBitmap *bitmap = m_output->getBitmap();
        if (!bitmap || !bitmap->getDataPtr() || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0)
            return {};
        // The device draws into a 1 x 1 bitmap when it cannot allocate the
        // page's: that is a failed page, not a white one.
        if (bitmap->getWidth() == 1 && bitmap->getHeight() == 1 && int64_t(width) * height > 1)
            return {};
        // The device's bytes are red, green and blue, rows padded to four bytes.
        const QImage drawn(bitmap->getDataPtr(), bitmap->getWidth(), bitmap->getHeight(), bitmap->getRowSize(),
                           QImage::Format_RGB888);
        if (drawn.width() != width || drawn.height() != height)
            return CopyOnWhite(drawn, 0, width, height);
        return drawn;
    }

    int64_t KeptBytes() const override
    {
        const SplashBitmap *bitmap = m_output ? m_output->getBitmap() : nullptr;
        if (!bitmap)
            return 0;
        const int64_t pixels = int64_t(bitmap->getWidth()) * bitmap->getHeight();
        return int64_t(bitmap->getRowSize()) * bitmap->getHeight() + (bitmap->getAlphaPtr() ? pixels : 0);
    }

    void ReleaseBuffer() override
    {
        if (m_output)
            delete m_output->takeBitmap();  // the device keeps a 1 x 1 one
    }

private:
    static constexpr int kPagesPerDocument = 64;

    bool OpenDocument()
    {
        m_output.reset();
        m_doc = std::make_unique<PDFDoc>(
            new MemStream(reinterpret_cast<const char *>(m_bytes), 0, m_file.size(), Object(objNull)));
        if (!m_doc->isOk()) {
            m_doc.reset();
            return false;
        }
        SplashColor paper;
        paper[0] = paper[1] = paper[2] = paper[3] = 0xFF;
        // Three bytes a pixel: the page buffer and every page-size buffer the
        // rasteriser makes for transparency groups and shadings take a
        // quarter less than with a fourth byte, and the JPEG encoder reads
        // the rows as they are.
        m_output = std::make_unique<SplashOutputDev>(splashModeRGB8, 4, false, paper);
        m_output->setFontAntialias(true);
        m_output->setVectorAntialias(true);
        m_output->setFreeTypeHinting(false, false);
        m_output->startDoc(m_doc.get());
        return true;
    }

    // In this order so that they go in the reverse one: the device refers to
    // the document, the document reads the mapping of the file.
    QFile m_file;
    const uchar *m_bytes = nullptr;
    int m_pagesDrawn = 0;
    std::unique_ptr<PDFDoc> m_doc;
    std::unique_ptr<SplashOutputDev> m_output;
};

} // namespace

std::unique_ptr<IPageRenderBackend> MakeSplashPageBackend() { return std::make_unique<SplashPageBackend>(); }
