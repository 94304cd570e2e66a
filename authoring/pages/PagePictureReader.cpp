#include "pages/PagePictureReader.h"

#include "pages/PageFileMaker.h"

#include <QFile>
#include <QImageReader>
#include <QSysInfo>

#include <algorithm>
#include <csetjmp>
#include <climits>
#include <cstdio>

#include <jpeglib.h>

namespace {

constexpr int kScaleDenominator = 8;

struct ErrorManager
{
    jpeg_error_mgr pub;
    jmp_buf jump;
};

void OnError(j_common_ptr cinfo) { longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1); }
void OnMessage(j_common_ptr, int) {}

// Errors jump back to the caller's setjmp on err.jump; warnings are dropped.
void UseErrorManager(jpeg_decompress_struct &cinfo, ErrorManager &err)
{
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
}

// The colour spaces libjpeg turns into RGB itself; others (CMYK) go through Qt.
bool DecodesToRgb(J_COLOR_SPACE space) { return space == JCS_YCbCr || space == JCS_RGB || space == JCS_GRAYSCALE; }

// Plain C state only between setjmp and the last library call: nothing here
// needs a destructor when the library jumps back on an error.

// The picture's size, whether libjpeg decodes it to RGB and the bytes of the
// coefficients it buffers (a file of several scans); false when the file is
// no JPEG.
bool ReadJpegHeader(FILE *file, int *width, int *height, bool *rgb, int64_t *coefficientBytes)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    UseErrorManager(cinfo, err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    *width = int(cinfo.image_width);
    *height = int(cinfo.image_height);
    *rgb = DecodesToRgb(cinfo.jpeg_color_space);
    *coefficientBytes = 0;
    if (jpeg_has_multiple_scans(&cinfo))
        for (int c = 0; c < cinfo.num_components; ++c)
            *coefficientBytes += int64_t(cinfo.comp_info[c].width_in_blocks) *
                                 int64_t(cinfo.comp_info[c].height_in_blocks) * DCTSIZE2 * int64_t(sizeof(JCOEF));
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Decodes at scale/8 into pixels (RGB32 rows stride bytes apart), which hold
// width x height, the size libjpeg gives at that scale.
bool DecodeJpeg(FILE *file, int scale, uint8_t *pixels, int width, int height, qsizetype stride)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    UseErrorManager(cinfo, err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = unsigned(scale);
    cinfo.scale_denom = kScaleDenominator;
    cinfo.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&cinfo);
    if (int(cinfo.output_width) != width || int(cinfo.output_height) != height) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + qsizetype(cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// libjpeg's size at scale/8: each side rounded up.
QSize ScaledSize(QSize full, int scale)
{
    auto side = [scale](int n) { return int((int64_t(n) * scale + kScaleDenominator - 1) / kScaleDenominator); };
    return QSize(side(full.width()), side(full.height()));
}

int64_t Pixels(QSize size) { return int64_t(size.width()) * size.height(); }

struct TChoice
{
    TPagePictureScale Scale;
    int Eighths = 0;  // 0: no scale fits
    bool Jpeg = false;
    bool Rgb = false;
};

TChoice Choose(const QString &file, int minWidth, int64_t maxPixels)
{
    TChoice choice;
    int width = 0;
    int height = 0;
    int64_t coefficientBytes = 0;
    if (FILE *f = std::fopen(QFile::encodeName(file).constData(), "rb")) {
        choice.Jpeg = ReadJpegHeader(f, &width, &height, &choice.Rgb, &coefficientBytes);
        std::fclose(f);
    }
    if (choice.Jpeg) {
        choice.Scale.Full = QSize(width, height);
    } else {
        choice.Scale.Full = QImageReader(file).size();  // other kinds are read whole
        if (choice.Scale.Full.isValid() && Pixels(choice.Scale.Full) <= maxPixels) {
            choice.Scale.Decoded = choice.Scale.Full;
            choice.Scale.Bytes = 2 * 4 * Pixels(choice.Scale.Full);  // the picture and its RGB32 copy
            choice.Eighths = kScaleDenominator;
        }
        return choice;
    }
    if (choice.Scale.Full.isEmpty())
        return choice;
    int eighths = 1;
    while (eighths < kScaleDenominator && ScaledSize(choice.Scale.Full, eighths).width() < minWidth)
        ++eighths;
    while (eighths > 0 && Pixels(ScaledSize(choice.Scale.Full, eighths)) > maxPixels)
        --eighths;
    if (eighths > 0) {
        choice.Eighths = eighths;
        choice.Scale.Decoded = ScaledSize(choice.Scale.Full, eighths);
        // Qt's reading of a CMYK file holds its picture twice.
        choice.Scale.Bytes = coefficientBytes + (choice.Rgb ? 4 : 8) * Pixels(choice.Scale.Decoded);
    }
    return choice;
}

} // namespace

TPagePictureScale ChoosePagePictureScale(const QString &file, int minWidth, int64_t maxPixels)
{
    return Choose(file, minWidth, maxPixels).Scale;
}

QImage ReadPagePicture(const QString &file, int minWidth, int64_t maxPixels, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return QImage();
    };
    const TChoice choice = Choose(file, minWidth, maxPixels);
    if (choice.Scale.Full.isEmpty())
        return fail(QStringLiteral("Cannot read the picture %1").arg(file));
    if (choice.Eighths == 0)
        return fail(QStringLiteral("The picture %1 is too large (%2 x %3)")
                        .arg(file)
                        .arg(choice.Scale.Full.width())
                        .arg(choice.Scale.Full.height()));
    const QSize size = choice.Scale.Decoded;
    if (!choice.Jpeg || !choice.Rgb) {
        // Qt reads the rest (a CMYK JPEG at the scale asked, other kinds whole).
        QImageReader reader(file);
        if (choice.Jpeg)
            reader.setScaledSize(size);
        AllowPictureOfSize(reader, size);
        QImage picture = reader.read();
        if (picture.isNull())
            return fail(QStringLiteral("Cannot read the picture %1: %2").arg(file, reader.errorString()));
        return picture.convertToFormat(QImage::Format_RGB32);
    }
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return fail(QStringLiteral("No memory for a %1 x %2 picture").arg(size.width()).arg(size.height()));
    FILE *f = std::fopen(QFile::encodeName(file).constData(), "rb");
    const bool ok = f && DecodeJpeg(f, choice.Eighths, picture.bits(), size.width(), size.height(),
                                    picture.bytesPerLine());
    if (f)
        std::fclose(f);
    if (!ok)
        return fail(QStringLiteral("Cannot read the picture %1").arg(file));
    return picture;
}

void AllowPictureOfSize(QImageReader &reader, QSize size)
{
    // Eight bytes a pixel: a picture of 16 bits a channel is read as such.
    const int64_t megabytes = (Pixels(size) * 8 >> 20) + 1;
    reader.setAllocationLimit(int(std::clamp<int64_t>(megabytes, reader.allocationLimit(), INT_MAX)));
}

QString PictureTooLargeText(const QString &file)
{
    const QSize size = ChoosePagePictureScale(file, 0, kMaxPagePixels).Full;
    if (!size.isValid() || Pixels(size) <= kMaxPagePixels)
        return {};
    return QStringLiteral("This picture is too large: %1 x %2 pixels. A page may have at most %3 megapixels.")
               .arg(size.width())
               .arg(size.height())
               .arg(kMaxPagePixels / 1'000'000) +
           QStringLiteral("\r\n\r\n") + file;
}
