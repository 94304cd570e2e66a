#include "common/JpegWriter.h"

#include "common/Formats.h"

#include <QSysInfo>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

struct ErrorManager
{
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr, int) {}

// Progressive scans by spectral selection alone: the DC of every component,
// then the whole AC band of each component in one scan. Every coefficient is
// sent at full precision at once, so the picture decodes to exactly the pixels
// of a baseline file; the successive-approximation refinement scans of the
// library's standard script cost about twice the encoding time for files of
// the same size.
void SetSpectralProgression(jpeg_compress_struct &cinfo, jpeg_scan_info (&scans)[MAX_COMPS_IN_SCAN + 1])
{
    const int components = cinfo.num_components;
    jpeg_scan_info &dc = scans[0];
    dc.comps_in_scan = components;
    for (int c = 0; c < components; ++c)
        dc.component_index[c] = c;
    dc.Ss = dc.Se = dc.Ah = dc.Al = 0;
    for (int c = 0; c < components; ++c) {
        jpeg_scan_info &ac = scans[c + 1];
        ac.comps_in_scan = 1;
        ac.component_index[0] = c;
        ac.Ss = 1;
        ac.Se = DCTSIZE2 - 1;
        ac.Ah = ac.Al = 0;
    }
    cinfo.scan_info = scans;
    cinfo.num_scans = components + 1;
    cinfo.optimize_coding = TRUE;
}

// Plain C state only between setjmp and the last library call: nothing here
// needs a destructor when the library jumps back on an error.
bool Encode(const uint8_t *pixels, int width, int height, int stride, J_COLOR_SPACE space, int components,
            const TJpegOptions &options, unsigned char **buffer, unsigned long *size, char *message)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    err.message[0] = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, options.Quality < 1 ? 1 : options.Quality > 100 ? 100 : options.Quality, TRUE);
    cinfo.smoothing_factor = options.Smoothing < 0 ? 0 : options.Smoothing > 100 ? 100 : options.Smoothing;
    jpeg_scan_info scans[MAX_COMPS_IN_SCAN + 1];
    if (options.Progressive)
        SetSpectralProgression(cinfo, scans);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + size_t(cinfo.next_scanline) * size_t(stride));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

bool EncodeJpeg(const uint8_t *pixels, int width, int height, int stride, TPixelLayout layout,
                const TJpegOptions &options, QByteArray &out, QString *error)
{
    out.clear();
    if (!pixels || width <= 0 || height <= 0 || width > kJpegMaxSide || height > kJpegMaxSide) {
        if (error)
            *error = QStringLiteral("Invalid picture size %1 x %2").arg(width).arg(height);
        return false;
    }
    J_COLOR_SPACE space = JCS_RGB;
    int components = 3;
    switch (layout) {
    case TPixelLayout::Rgb888: space = JCS_RGB; components = 3; break;
    case TPixelLayout::Rgb32:
        space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        components = 4;
        break;
    case TPixelLayout::Gray8: space = JCS_GRAYSCALE; components = 1; break;
    }
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    const bool ok = Encode(pixels, width, height, stride, space, components, options, &buffer, &size, message);
    if (ok)
        out = QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size));
    else if (error)
        *error = QString::fromLocal8Bit(message);
    std::free(buffer);
    return ok;
}

bool WriteJpegFile(const QString &fileName, const uint8_t *pixels, int width, int height, int stride,
                   TPixelLayout layout, const TJpegOptions &options, QString *error)
{
    QByteArray bytes;
    if (!EncodeJpeg(pixels, width, height, stride, layout, options, bytes, error))
        return false;
    return WriteBytesFile(fileName, bytes, error);
}
