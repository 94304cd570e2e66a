#include "pages/MetafilePicture.h"

#include "pages/MetafileRecords.h"
#include "pages/PageFileMaker.h"
#include "pages/PagePictureReader.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>
#include <utility>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace {

// Far beyond any real drawing; a metafile is read whole into memory.
constexpr qint64 kMaxMetafileBytes = 256LL * 1024 * 1024;
// libwmf's sizes are whole pixels: asked at this resolution they are points
// to a tenth.
constexpr unsigned kSizeResolution = 720;

struct TSvgDrawing
{
    QByteArray Svg;
    QSizeF Points;   // the page's size
    QRectF ViewBox;  // the page within the SVG; empty: the whole SVG
};

bool Fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// The page's size in pixels at dpi, within the limits of a shown page.
QSize PagePixels(const QSizeF &points, double dpi)
{
    TPagePicture picture = FitPagePicture(points, dpi);
    const double pixels = double(picture.Size.width()) * picture.Size.height();
    if (pixels > double(kShownPagePixels))
        picture = FitPagePicture(points, picture.Dpi * std::sqrt(double(kShownPagePixels) / pixels) * 0.999);
    return picture.Size;
}

struct WmfApiDeleter
{
    void operator()(wmfAPI *api) const { wmf_api_destroy(api); }
};

// The WMF as SVG drawn at the page size its frame gives at dpi.
bool WmfToSvg(QByteArray bytes, double dpi, TSvgDrawing &drawing, QString *why)
{
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI *created = nullptr;
    const wmf_error_t made = wmf_api_create(&created, flags, &options);
    std::unique_ptr<wmfAPI, WmfApiDeleter> api(created);
    if (made != wmf_E_None || !api)
        return Fail(why, QStringLiteral("the metafile library could not start (are its fonts installed?)"));
    wmfD_Rect bbox{};
    unsigned width = 0, height = 0;
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char *>(bytes.data()), long(bytes.size())) != wmf_E_None
        || wmf_scan(api.get(), 0, &bbox) != wmf_E_None
        || wmf_display_size(api.get(), &width, &height, kSizeResolution, kSizeResolution) != wmf_E_None)
        return Fail(why, QStringLiteral("the metafile is damaged"));
    drawing.Points = QSizeF(width * 72.0 / kSizeResolution, height * 72.0 / kSizeResolution);
    const QSize pixels = PagePixels(drawing.Points, dpi);
    if (pixels.isEmpty())
        return Fail(why, QStringLiteral("the metafile's frame has no size"));

    wmf_svg_t *svg = WMF_SVG_GetData(api.get());
    svg->out = wmf_stream_create(api.get(), nullptr);
    svg->bbox = bbox;
    svg->width = unsigned(pixels.width());
    svg->height = unsigned(pixels.height());
    svg->flags |= WMF_SVG_INLINE_IMAGES;  // never a picture file beside it
    const wmf_error_t played = wmf_play(api.get(), 0, &bbox);
    char *text = nullptr;
    unsigned long length = 0;
    if (svg->out)
        wmf_stream_destroy(api.get(), svg->out, &text, &length);
    if (played != wmf_E_None || !text)
        return Fail(why, QStringLiteral("the metafile is damaged"));
    drawing.Svg = QByteArray(text, qsizetype(length));
    return true;
}

bool EmfToSvg(QByteArray bytes, const TMetafileCheck &check, TSvgDrawing &drawing, QString *why)
{
    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.svgDelimiter = true;
    options.emfplus = true;
    char *text = nullptr;
    size_t length = 0;
    const int converted = emf2svg(bytes.data(), size_t(bytes.size()), &text, &length, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    if (converted == 0 || !text || length == 0)
        return Fail(why, QStringLiteral("the metafile is damaged"));
    drawing.Svg = QByteArray(text, qsizetype(length));
    drawing.Points = check.EmfFramePoints;
    drawing.ViewBox = check.EmfFrameView;
    return true;
}

} // namespace

bool IsMetafileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("wmf") || suffix == QLatin1String("emf");
}

QImage DrawMetafile(const QString &fileName, double dpi, QString *error)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("The metafile \"%1\" could not be drawn: %2.").arg(fileName, why);
        return QImage();
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    if (file.size() > kMaxMetafileBytes)
        return refuse(QStringLiteral("the file is larger than %1 MB").arg(kMaxMetafileBytes >> 20));
    QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return refuse(file.errorString());

    const TMetafileKind kind =
        QFileInfo(fileName).suffix().toLower() == QLatin1String("wmf") ? TMetafileKind::Wmf : TMetafileKind::Emf;
    const TMetafileCheck check = CheckMetafile(bytes, kind);
    if (!check.Ok)
        return refuse(check.Problem);
    TSvgDrawing drawing;
    QString why;
    // The converters get the one buffer (they write into it): no copy of the file.
    const bool converted = kind == TMetafileKind::Wmf ? WmfToSvg(std::move(bytes), dpi, drawing, &why)
                                                      : EmfToSvg(std::move(bytes), check, drawing, &why);
    if (!converted)
        return refuse(why);

    const QSize pixels = PagePixels(drawing.Points, dpi);
    QSvgRenderer renderer(drawing.Svg);
    if (pixels.isEmpty() || !renderer.isValid())
        return refuse(QStringLiteral("the metafile is damaged"));
    if (!drawing.ViewBox.isEmpty())
        renderer.setViewBox(drawing.ViewBox);
    QImage page(pixels, QImage::Format_RGB32);
    if (page.isNull())
        return refuse(QStringLiteral("not enough memory for its page"));
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return page;
}
