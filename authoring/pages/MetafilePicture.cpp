#include "pages/MetafilePicture.h"

#include "common/LittleEndian.h"
#include "pages/MemoryBudget.h"
#include "pages/MetafileRecords.h"
#include "pages/MetafileSvg.h"
#include "pages/MetafileText.h"
#include "pages/PageFileMaker.h"
#include "pages/PagePictureReader.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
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

using TWmfApi = std::unique_ptr<wmfAPI, WmfApiDeleter>;

// libwmf with its SVG device, or null.
TWmfApi CreateWmfApi()
{
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI *created = nullptr;
    const wmf_error_t made = wmf_api_create(&created, flags, &options);
    TWmfApi api(created);
    return made == wmf_E_None ? std::move(api) : TWmfApi();
}

// The box libwmf's scan gives for the metafile, in its device coordinates.
bool ScanWmf(wmfAPI *api, QByteArray &bytes, wmfD_Rect &box)
{
    return wmf_mem_open(api, reinterpret_cast<unsigned char *>(bytes.data()), long(bytes.size())) == wmf_E_None
        && wmf_scan(api, 0, &box) == wmf_E_None;
}

// A metafile of the original's headers and mapping records that draws one
// line, with libwmf's default pen, from `from` to `to` (logical units).
QByteArray WmfProbe(const QByteArray &original, const TMetafileCheck &check, QPointF from, QPointF to)
{
    QByteArray records = check.WmfMapping;
    const auto point = [&](uint16_t function, QPointF p) {
        AppendLE32(records, 5);
        AppendLE16(records, function);
        AppendLE16(records, uint16_t(int16_t(qRound(p.y()))));
        AppendLE16(records, uint16_t(int16_t(qRound(p.x()))));
    };
    point(0x0214, from);  // MOVETO
    point(0x0213, to);    // LINETO
    AppendLE32(records, 3);
    AppendLE16(records, 0);  // EOF
    QByteArray probe = original.left(check.WmfRecordsAt) + records;
    char *header = probe.data() + check.WmfRecordsAt - 18;
    const uint32_t words = uint32_t((18 + records.size()) / 2);
    for (int i = 0; i < 4; ++i)
        header[6 + i] = char((words >> (8 * i)) & 0xFF);  // the file's size in words
    return probe;
}

// The metafile's frame in libwmf's device coordinates. libwmf maps logical
// units through its map mode, window and viewport (with defaults of its
// own): rather than copy that, the frame's corners are drawn by libwmf in a
// probe that sets the same mapping. Its scan box holds the line widened by
// the pen on every side; a line of no length gives that widening.
bool WmfFrameOnDevice(const QByteArray &original, const TMetafileCheck &check, wmfD_Rect &frame)
{
    const QRectF f = check.WmfFrame;
    const auto fits = [](double v) { return v >= INT16_MIN && v <= INT16_MAX; };
    if (!fits(f.left()) || !fits(f.top()) || !fits(f.right()) || !fits(f.bottom()))
        return false;  // a probe's coordinates are 16-bit
    QByteArray diagonal = WmfProbe(original, check, f.topLeft(), f.bottomRight());
    QByteArray dot = WmfProbe(original, check, f.topLeft(), f.topLeft());
    const TWmfApi first = CreateWmfApi(), second = CreateWmfApi();
    wmfD_Rect box{}, pen{};
    if (!first || !second || !ScanWmf(first.get(), diagonal, box) || !ScanWmf(second.get(), dot, pen))
        return false;
    const float widening = (pen.BR.x - pen.TL.x) / 2;
    frame.TL.x = box.TL.x + widening;
    frame.TL.y = box.TL.y + widening;
    frame.BR.x = box.BR.x - widening;
    frame.BR.y = box.BR.y - widening;
    return frame.BR.x > frame.TL.x && frame.BR.y > frame.TL.y;
}

// The WMF as SVG whose box is the metafile's frame, drawn at the page size
// the frame gives at dpi. Without a frame, the drawing's own box.
bool WmfToSvg(QByteArray bytes, const TMetafileCheck &check, double dpi, TSvgDrawing &drawing, QString *why)
{
    // A mapping libwmf cannot place the frame with: the drawing fills its
    // page, as libwmf draws it.
    wmfD_Rect frame{};
    const bool framed = !check.WmfFrame.isEmpty() && WmfFrameOnDevice(bytes, check, frame);
    const TWmfApi api = CreateWmfApi();
    if (!api)
        return Fail(why, QStringLiteral("the metafile library could not start (are its fonts installed?)"));
    wmfD_Rect bbox{};
    unsigned width = 0, height = 0;
    if (!ScanWmf(api.get(), bytes, bbox)
        || wmf_display_size(api.get(), &width, &height, kSizeResolution, kSizeResolution) != wmf_E_None)
        return Fail(why, QStringLiteral("the metafile is damaged"));
    if (framed)
        bbox = frame;
    if (!check.WmfFramePoints.isEmpty()) {
        drawing.Points = check.WmfFramePoints;
    } else {
        drawing.Points = QSizeF(width * 72.0 / kSizeResolution, height * 72.0 / kSizeResolution);
    }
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
    // The library draws none of the EMF+ records (a dual file's plain
    // records stand in for them): they are not even read.
    options.emfplus = false;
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

// What a metafile's drawing was reckoned to take before it was turned into
// SVG, and what its records hold, for the reason of a refusal.
struct TDrawingCost
{
    int64_t Bytes = 0;
    qsizetype Records = 0, Points = 0, Characters = 0;

    QString TooDear(const QString &more = QString()) const
    {
        return QStringLiteral("its %1 records, %2 points and %3 characters%4 would take more memory and time to draw "
                              "than a page may use")
            .arg(Records)
            .arg(Points)
            .arg(Characters)
            .arg(more);
    }
};

// The checked metafile drawn at dpi: its SVG, then the picture. Null with why.
QImage DrawChecked(QByteArray bytes, TMetafileKind kind, const TMetafileCheck &check, double dpi,
                   const TDrawingCost &cost, QString *why)
{
    TSvgDrawing drawing;
    // The converters get the one buffer (they write into it): no copy of the file.
    const bool converted = kind == TMetafileKind::Wmf ? WmfToSvg(std::move(bytes), check, dpi, drawing, why)
                                                      : EmfToSvg(std::move(bytes), check, drawing, why);
    if (!converted)
        return QImage();

    // Text needs the fonts of a GUI application; without one Qt would abort.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && drawing.Svg.contains("<text")) {
        *why = QStringLiteral("its text cannot be drawn without fonts");
        return QImage();
    }
    const QSize pixels = PagePixels(drawing.Points, dpi);
    if (pixels.isEmpty() || !SplitSvgLines(drawing.Svg, why)) {
        if (pixels.isEmpty())
            *why = QStringLiteral("the metafile is damaged");
        return QImage();
    }
    // Only the SVG tells where the pictures and shapes land on the page.
    const TSvgCoverage coverage = MeasureSvgCoverage(drawing.Svg, drawing.ViewBox, QSizeF(pixels));
    if (cost.Bytes + MetafileCoverageCost(coverage.PicturePixels, coverage.ShapePixels) >
        PictureMemoryBudget().Total()) {
        *why = cost.TooDear(QStringLiteral(" and the %1 pixels its pictures and shapes cover")
                                .arg(qint64(coverage.PicturePixels + coverage.ShapePixels)));
        return QImage();
    }
    std::optional<QSvgRenderer> renderer;
    {
        const TSvgReadWarnings warnings;
        renderer.emplace(drawing.Svg);
        if (warnings.PathCut()) {
            *why = QStringLiteral("a line or shape of it cannot be read whole");
            return QImage();
        }
    }
    if (!renderer->isValid()) {
        *why = QStringLiteral("the metafile is damaged");
        return QImage();
    }
    if (!drawing.ViewBox.isEmpty())
        renderer->setViewBox(drawing.ViewBox);
    QImage page(pixels, QImage::Format_RGB32);
    if (page.isNull()) {
        *why = QStringLiteral("not enough memory for its page");
        return QImage();
    }
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return page;
}

// The metafile read, checked, reckoned and drawn within the picture budget;
// null with why. Nothing more is drawn once givenUp is set.
QImage ReadAndDraw(const QString &fileName, double dpi, QString *why, const std::atomic<bool> &givenUp)
{
    const auto refuse = [why](const QString &text) {
        Fail(why, text);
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
    if (givenUp)
        return QImage();

    const TMetafileKind kind =
        QFileInfo(fileName).suffix().toLower() == QLatin1String("wmf") ? TMetafileKind::Wmf : TMetafileKind::Emf;
    const TMetafileCheck check = CheckMetafile(bytes, kind);
    if (!check.Ok)
        return refuse(check.Problem);
    // The page's pixels are known from the frame before drawing; without a
    // frame (a WMF drawn in its own box) the largest page is reckoned.
    const QSizeF framePoints = kind == TMetafileKind::Wmf ? check.WmfFramePoints : check.EmfFramePoints;
    const QSize framePixels = framePoints.isEmpty() ? QSize() : PagePixels(framePoints, dpi);
    const int largestSide = int(std::sqrt(double(kShownPagePixels)));
    const QSize page = framePixels.isEmpty() ? QSize(largestSide, largestSide) : framePixels;
    TDrawingCost cost{MetafileDrawingCost(check, page), check.Records, check.Points, check.Characters};
    // Refused before its text is rewritten: that rewrite grows with the characters.
    if (cost.Bytes > PictureMemoryBudget().Total())
        return refuse(cost.TooDear());
    if (givenUp)
        return QImage();
    // Text split into its characters is drawn from more records.
    const qsizetype textRecords =
        kind == TMetafileKind::Emf ? PlaceEmfText(bytes) : PlaceWmfText(bytes, check.WmfRecordsAt);
    cost.Bytes += int64_t(textRecords) * kMetafileRecordMemory;
    if (cost.Bytes > PictureMemoryBudget().Total())
        return refuse(cost.TooDear());

    // Drawn within the budget the render threads share.
    const TMemoryLease lease(PictureMemoryBudget(), cost.Bytes);
    if (givenUp)  // given up while waiting for its share: nothing to draw for
        return QImage();
    return DrawChecked(std::move(bytes), kind, check, dpi, cost, why);
}

// A drawing on its own thread, shared by the thread and its waiter.
struct TDrawingJob
{
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    std::atomic<bool> GivenUp{false};
    QImage Page;
    QString Why;
};

std::atomic<int> g_drawingsLeft{0};

constexpr auto kWaitSlice = std::chrono::milliseconds(50);

} // namespace

int64_t MetafilePointCost(QSize page)
{
    return kMetafilePointMemory + kMetafilePointReach * (int64_t(page.width()) + page.height());
}

int64_t MetafileCharacterCost(QSize page)
{
    return kMetafileCharacterMemory + kMetafileCharacterReach * (int64_t(page.width()) + page.height());
}

int64_t MetafileDrawingCost(const TMetafileCheck &check, QSize page)
{
    return int64_t(check.Records) * kMetafileRecordMemory + int64_t(check.Points) * MetafilePointCost(page)
         + int64_t(check.Characters) * MetafileCharacterCost(page) + int64_t(page.width()) * page.height() * 4;
}

int64_t MetafileCoverageCost(double picturePixels, double shapePixels)
{
    const double bytes = picturePixels / kMetafilePicturePixelsPerByte + shapePixels / kMetafileShapePixelsPerByte;
    return bytes < 1e18 ? int64_t(bytes) : int64_t(1e18);
}

int MetafileDrawingsLeft() { return g_drawingsLeft.load(); }

bool IsMetafileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("wmf") || suffix == QLatin1String("emf");
}

QImage DrawMetafile(const QString &fileName, double dpi, QString *error, const TMetafileWait &wait)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("The metafile \"%1\" could not be drawn: %2.").arg(fileName, why);
        return QImage();
    };
    if (!wait) {
        QString why;
        const std::atomic<bool> never{false};
        const QImage page = ReadAndDraw(fileName, dpi, &why, never);
        return page.isNull() ? refuse(why) : page;
    }

    auto job = std::make_shared<TDrawingJob>();
    ++g_drawingsLeft;
    std::thread([job, fileName, dpi] {
        QString why;
        QImage page = ReadAndDraw(fileName, dpi, &why, job->GivenUp);
        {
            std::lock_guard<std::mutex> lock(job->Mutex);
            job->Page = std::move(page);
            job->Why = why;
            job->Finished = true;
        }
        job->Done.notify_all();
        --g_drawingsLeft;
    }).detach();
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(job->Mutex);
            if (job->Done.wait_for(lock, kWaitSlice, [&] { return job->Finished; }))
                break;
        }
        if (!wait()) {
            job->GivenUp = true;
            return refuse(QStringLiteral("the drawing was cancelled"));
        }
    }
    std::lock_guard<std::mutex> lock(job->Mutex);
    return job->Page.isNull() ? refuse(job->Why) : job->Page;
}
