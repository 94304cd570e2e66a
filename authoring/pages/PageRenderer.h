// Page rasterisers behind one small interface, so that the renderers run
// (and are tested) with any of them. One backend object serves one thread.
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class IPageRenderBackend
{
public:
    virtual ~IPageRenderBackend() = default;
    // Opens the (unprotected) PDF; False when it cannot be read.
    virtual bool Open(const QString &pdfFile) = 0;
    virtual int PageCount() const = 0;
    // Size of the 0-based page in points as it is shown (its rotation applied).
    virtual QSizeF PageSize(int page) const = 0;
    // The page drawn at dpi into a width x height picture that starts at the
    // page's top-left corner; white where the page does not reach. Null on
    // failure. The picture may share the backend's drawing buffer: it is
    // valid until the next Render on this backend; copy it to keep it.
    virtual QImage Render(int page, double dpi, int width, int height) = 0;
    // Bytes of drawing buffer the backend keeps from its last Render for the
    // next one, and letting them go (the last picture is then invalid).
    virtual int64_t KeptBytes() const { return 0; }
    virtual void ReleaseBuffer() {}
};

using TBackendFactory = std::function<std::unique_ptr<IPageRenderBackend>()>;

// A width x height picture showing source from column left on, white where
// source does not reach (all white for a null source): RGB888 like an RGB888
// source, RGB32 for any other. Null when the picture cannot be allocated.
QImage CopyOnWhite(const QImage &source, int left, int width, int height);

// poppler's own rasteriser, anti-aliased, one document and output device per
// backend (pages/SplashPageBackend.h): the page pictures.
TBackendFactory PopplerBackendFactory();
// poppler through QPainter: the fall-back renderer when a page fails. It
// makes no backend (null) without a QGuiApplication.
TBackendFactory PopplerPainterBackendFactory();
