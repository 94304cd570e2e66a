#include "pages/PageRenderer.h"

#include "pages/SplashPageBackend.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <poppler-qt6.h>

#include <algorithm>
#include <cstring>

namespace {

class PopplerBackend : public IPageRenderBackend
{
public:
    explicit PopplerBackend(Poppler::Document::RenderBackend backend) : m_backend(backend) {}
    // One document per thread: the library's shared set-up is guarded by itself.
    bool Open(const QString &pdfFile) override
    {
        m_doc = Poppler::Document::load(pdfFile);
        if (!m_doc || m_doc->isLocked()) {
            m_doc.reset();
            return false;
        }
        m_doc->setRenderBackend(m_backend);
        m_doc->setPaperColor(Qt::white);
        m_doc->setRenderHint(Poppler::Document::Antialiasing, true);
        m_doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
        return true;
    }

    int PageCount() const override { return m_doc ? m_doc->numPages() : 0; }

    QSizeF PageSize(int page) const override
    {
        if (!m_doc || page < 0 || page >= m_doc->numPages())
            return {};
        std::unique_ptr<Poppler::Page> p = m_doc->page(page);
        return p ? p->pageSizeF() : QSizeF();
    }

    QImage Render(int page, double dpi, int width, int height) override
    {
        if (!m_doc || page < 0 || page >= m_doc->numPages() || width <= 0 || height <= 0)
            return {};
        std::unique_ptr<Poppler::Page> p = m_doc->page(page);
        if (!p)
            return {};
        QImage image = p->renderToImage(dpi, dpi, 0, 0, width, height);
        if (image.isNull())
            return {};
        // Drawn on white paper, so opaque: RGB32 without a copy.
        if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied)
            image.reinterpretAsFormat(QImage::Format_RGB32);
        // Fit what was drawn into the exact picture size on white.
        if (image.width() != width || image.height() != height)
            return CopyOnWhite(image, 0, width, height);
        return image;
    }

private:
    Poppler::Document::RenderBackend m_backend;
    std::unique_ptr<Poppler::Document> m_doc;
};

} // namespace

QImage CopyOnWhite(const QImage &source, int left, int width, int height)
{
    const QImage::Format format =
        source.format() == QImage::Format_RGB888 ? QImage::Format_RGB888 : QImage::Format_RGB32;
    QImage out(width, height, format);
    if (out.isNull())
        return {};  // too large to allocate
    out.fill(Qt::white);
    const int columns = std::clamp(source.width() - left, 0, width);
    const int rows = std::min(height, source.height());
    const QImage src = source.format() == format ? source : source.convertToFormat(format);
    if (src.isNull())
        return columns > 0 ? QImage() : out;  // a source that could not be converted is not shown as white
    const size_t pixelBytes = size_t(out.depth() / 8);
    for (int y = 0; y < rows && columns > 0; ++y)
        std::memcpy(out.scanLine(y), src.constScanLine(y) + size_t(left) * pixelBytes, size_t(columns) * pixelBytes);
    return out;
}

TBackendFactory PopplerBackendFactory() { return [] { return MakeSplashPageBackend(); }; }

TBackendFactory PopplerPainterBackendFactory()
{
    return []() -> std::unique_ptr<IPageRenderBackend> {
        // It draws text through Qt's fonts, which need a GUI application: a
        // run without one (the command-line conversion) has no fall-back.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return nullptr;
        return std::make_unique<PopplerBackend>(Poppler::Document::QPainterBackend);
    };
}
