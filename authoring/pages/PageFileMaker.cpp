#include "pages/PageFileMaker.h"

#include "common/Formats.h"
#include "common/SwfWriter.h"
#include "pages/ImageScaling.h"
#include "pages/JpegImage.h"
#include "pages/PdfError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {

// Page pictures: progressive, so a viewer shows them smoothly while they
// load; never blurred before encoding, which would only soften the text. The
// SWF pages take baseline JPEG, which every SWF player decodes.
TJpegOptions PageJpeg(int quality) { return {quality, true, 0}; }
TJpegOptions ThumbJpeg() { return {kThumbnailQuality, true, 0}; }
TJpegOptions SwfJpeg(int quality) { return {quality, false, 0}; }

bool Fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Writes a whole page file; a failed write leaves no file behind and says
// why in the system's words (a full disk is told as such). Page files are
// made anew on every import, so they are not synced to disk one by one.
bool WritePageFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int failure = fd < 0 ? errno : 0;
    for (qsizetype done = 0; failure == 0 && done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno != EINTR)
            failure = errno;
        else if (wrote > 0)
            done += wrote;
    }
    if (fd >= 0 && ::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0)
        return true;
    if (error)
        *error = PageWriteFailureText(fileName, failure);
    if (fd >= 0)
        ::unlink(path.constData());
    return false;
}

// Writes the page picture and its design copy from one encoding.
bool WritePagePicture(const QImage &image, int bookPage, const TPageFileSettings &s, QString *error)
{
    QByteArray jpeg;
    if (!EncodeJpegImage(image, PageJpeg(s.Quality), jpeg, error))
        return false;
    if (!WritePageFile(PageFileName(s.PagesFolder, bookPage), jpeg, error))
        return false;
    return WritePageFile(PageFileName(s.DesignFolder, bookPage), jpeg, error);
}

bool WriteThumbnail(const QImage &image, QSize size, int bookPage, const TPageFileSettings &s, QString *error)
{
    const QImage thumb = ScaleImageDown(image, std::max(size.width(), 1), std::max(size.height(), 1));
    if (thumb.isNull())
        return Fail(error, QStringLiteral("Thumbnail of page %1 failed").arg(bookPage));
    QByteArray jpeg;
    return EncodeJpegImage(thumb, ThumbJpeg(), jpeg, error) &&
           WritePageFile(ThumbFileName(s.ThumbsFolder, bookPage), jpeg, error);
}

// The part [left, right) x [0, height) of the rendered page as an SWF page,
// encoded from the page picture in place.
bool WriteSwfPart(const QImage &page, int left, int right, int height, int bookPage, const TPageFileSettings &s,
                  QString *error)
{
    const int width = right - left;
    if (width <= 0 || height <= 0 || left < 0 || right > page.width() || height > page.height())
        return Fail(error, QStringLiteral("Empty SWF page %1").arg(bookPage));
    const bool asItIs = page.format() == QImage::Format_RGB888 || page.format() == QImage::Format_RGB32;
    const QImage rgb = asItIs ? page : page.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return Fail(error, QStringLiteral("SWF page %1 failed").arg(bookPage));
    QByteArray jpeg;
    if (!EncodeJpegColumns(rgb, left, width, height, SwfJpeg(s.Quality), jpeg, error))
        return false;
    const QByteArray movie = MakeJpegSwf(jpeg, width, height);
    if (movie.isEmpty())
        return Fail(error, QStringLiteral("SWF page %1 failed").arg(bookPage));
    return WritePageFile(SwfPageFileName(s.VectorFolder, bookPage), movie, error);
}

// Bytes of a progressive encoding of a picture of pixels: every
// coefficient of the picture is held until the scans are written (two bytes
// for each luma pixel, one for the quarter-size chroma planes), and the file
// with its copy, taken as half a byte a pixel each.
int64_t ProgressiveJpegBytes(int64_t pixels) { return 3 * pixels + pixels; }

// Bytes of a baseline encoding: only the file and its copies.
int64_t BaselineJpegBytes(int64_t pixels) { return pixels + pixels / 2; }

int64_t ThumbnailBytes(QSize picture, QSize thumb)
{
    const int64_t pixels = int64_t(thumb.width()) * thumb.height();
    return ScaleImageDownBytes(picture, thumb) + ProgressiveJpegBytes(pixels);
}

} // namespace

int PointsToPixels(double points, double dpi) { return int(RoundHalfEven(dpi * points / 72.0)); }

TPagePicture FitPagePicture(const QSizeF &points, double dpi)
{
    auto at = [&points](double d) {
        return TPagePicture{d, QSize(PointsToPixels(points.width(), d), PointsToPixels(points.height(), d))};
    };
    // In doubles: a PDF may claim a page wider than any int of pixels.
    const double w = points.width() * dpi / 72.0;
    const double h = points.height() * dpi / 72.0;
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0)
        return {dpi, QSize()};
    const double maxPixels = double(kMaxPagePixels);
    const double scale = std::min({w * h > maxPixels ? std::sqrt(maxPixels / (w * h)) : 1.0, kJpegMaxSide / w,
                                   kJpegMaxSide / h});
    if (scale >= 1.0)
        return at(dpi);
    TPagePicture fit = at(dpi * scale);
    // Rounding may pass a limit by a pixel: step down until within.
    auto within = [maxPixels](QSize size) {
        return size.width() <= kJpegMaxSide && size.height() <= kJpegMaxSide &&
               double(size.width()) * double(size.height()) <= maxPixels;
    };
    while (!within(fit.Size))
        fit = at(fit.Dpi * 0.999);
    fit.Size = fit.Size.expandedTo(QSize(1, 1));
    return fit;
}

QSize WithinThumbnailBox(double width, double height, int maxWidth, int maxHeight)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return {};
    const double scale = std::min({1.0, maxWidth / width, maxHeight / height});
    return QSize(std::max(1, int(RoundHalfEven(width * scale))), std::max(1, int(RoundHalfEven(height * scale))));
}

QSize PageThumbnailSize(const QSizeF &points)
{
    return WithinThumbnailBox(kThumbnailDpi * points.width() / 72.0, kThumbnailDpi * points.height() / 72.0,
                              kPageThumbnailMaxSide, kPageThumbnailMaxSide);
}

QString PageFileName(const QString &folder, int bookPage) { return folder + QStringLiteral("page%1.jpg").arg(bookPage); }
QString ThumbFileName(const QString &folder, int bookPage) { return folder + QStringLiteral("thumb%1.jpg").arg(bookPage); }
QString SwfPageFileName(const QString &folder, int bookPage) { return folder + QStringLiteral("page%1.swf").arg(bookPage); }

int64_t PageFilesMemory(const QSizeF &size, const TPageFileSettings &s, bool split)
{
    const TPagePicture picture = FitPagePicture(size, s.Dpi);
    const QSize thumb = PageThumbnailSize(size);
    if (picture.Size.isEmpty())
        return 0;
    const QSize W = picture.Size;
    const int64_t P = int64_t(W.width()) * W.height();
    // Up to four bytes a pixel (the rasteriser draws three, the fall-back
    // four) and the rasteriser's byte of coverage.
    const int64_t drawing = 5 * P;
    const int64_t swf = s.VectorOutput ? BaselineJpegBytes(P) : 0;
    if (!split)
        return drawing + std::max({ProgressiveJpegBytes(P), ThumbnailBytes(W, thumb), swf});
    // One half at a time: its copy, then its encoding or its thumbnail.
    const QSize half((W.width() + 1) / 2, W.height());
    const QSize halfThumb = PageThumbnailSize(QSizeF(size.width() / 2, size.height()));
    const int64_t halfPixels = int64_t(half.width()) * half.height();
    const int64_t halves =
        4 * halfPixels + std::max(ProgressiveJpegBytes(halfPixels), ThumbnailBytes(half, halfThumb));
    return drawing + std::max(halves, swf);
}

bool MakePageFiles(IPageRenderBackend &backend, int page, const QSizeF &size, int bookPage,
                   const TPageFileSettings &s, QString *error)
{
    const TPagePicture picture = FitPagePicture(size, s.Dpi);
    const int W = picture.Size.width();
    const int H = picture.Size.height();
    if (W <= 0 || H <= 0)
        return Fail(error, QStringLiteral("Page %1 has no size").arg(page + 1));
    const QImage image = backend.Render(page, picture.Dpi, W, H);
    if (image.isNull())
        return Fail(error, QStringLiteral("Page %1 could not be drawn").arg(page + 1));
    if (!WritePagePicture(image, bookPage, s, error))
        return false;
    if (!WriteThumbnail(image, PageThumbnailSize(size), bookPage, s, error))
        return false;
    if (s.VectorOutput && !WriteSwfPart(image, 0, W, H, bookPage, s, error))
        return false;
    return true;
}

bool MakeSpreadFiles(IPageRenderBackend &backend, int page, const QSizeF &size, int leftBookPage,
                     const TPageFileSettings &s, QString *error)
{
    const TPagePicture picture = FitPagePicture(size, s.Dpi);
    const int W = picture.Size.width();
    const int H = picture.Size.height();
    const int half = int(RoundHalfEven(W / 2.0));
    if (half <= 0 || H <= 0)
        return Fail(error, QStringLiteral("Page %1 has no size").arg(page + 1));
    const QImage image = backend.Render(page, picture.Dpi, W, H);
    if (image.isNull())
        return Fail(error, QStringLiteral("Page %1 could not be drawn").arg(page + 1));
    const QSize thumbSize = PageThumbnailSize(QSizeF(size.width() / 2, size.height()));
    // Both halves are half pixels wide; the right one shows the page from column half on.
    for (int side = 0; side < 2; ++side) {
        const QImage part = CopyOnWhite(image, side * half, half, image.height());
        if (part.isNull())
            return Fail(error, QStringLiteral("Half of page %1 could not be made").arg(page + 1));
        const int bookPage = leftBookPage + side;
        if (!WritePagePicture(part, bookPage, s, error) || !WriteThumbnail(part, thumbSize, bookPage, s, error))
            return false;
    }
    if (s.VectorOutput) {
        const int swfHalf = int(RoundHalfEven(size.width() * picture.Dpi / 72.0 / 2.0));
        if (!WriteSwfPart(image, 0, swfHalf, H, leftBookPage, s, error) ||
            !WriteSwfPart(image, swfHalf, W, H, leftBookPage + 1, s, error))
            return false;
    }
    return true;
}

void RemovePageFiles(int bookPage, const TPageFileSettings &s)
{
    QFile::remove(PageFileName(s.PagesFolder, bookPage));
    QFile::remove(PageFileName(s.DesignFolder, bookPage));
    QFile::remove(ThumbFileName(s.ThumbsFolder, bookPage));
    if (!s.VectorFolder.isEmpty())
        QFile::remove(SwfPageFileName(s.VectorFolder, bookPage));
}

bool CreatePageFolders(const TPageFileSettings &s)
{
    bool ok = QDir().mkpath(s.PagesFolder) && QDir().mkpath(s.DesignFolder) && QDir().mkpath(s.ThumbsFolder);
    if (!s.VectorFolder.isEmpty())
        ok = QDir().mkpath(s.VectorFolder) && ok;
    return ok;
}
