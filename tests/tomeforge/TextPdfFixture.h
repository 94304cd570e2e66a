// Small PDFs with text and pictures for the text-based e-book tests, drawn
// with cairo: a picture given JPEG bytes is embedded as those bytes (DCT),
// one without is embedded compressed (Flate).
#pragma once

#include <QBuffer>
#include <QImage>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tomeforgetest {

struct PdfText
{
    double x, y;
    std::string text;
    double size = 10;
};

struct PdfPicture
{
    double x, y;
    std::string jpeg; // empty: a Flate-compressed picture
};

struct PdfPage
{
    std::vector<PdfText> texts;
    std::vector<PdfPicture> pictures;
};

// A small JPEG picture of the given colour, as Qt writes it.
inline std::string jpegBytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes.toStdString();
}

// Lines of body text, one block: count lines of text starting at (x, y), 12 points apart.
inline std::vector<PdfText> textBlock(double x, double y, const std::vector<std::string> &lines)
{
    std::vector<PdfText> texts;
    for (size_t i = 0; i < lines.size(); ++i)
        texts.push_back({x, y + 12.0 * double(i), lines[i]});
    return texts;
}

// A4 pages (595 x 842 points).
inline bool makeTextPdf(const std::string &path, const std::vector<PdfPage> &pages)
{
    cairo_surface_t *surface = cairo_pdf_surface_create(path.c_str(), 595, 842);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_t *cr = cairo_create(surface);
    for (const PdfPage &page : pages) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const PdfText &text : page.texts) {
            cairo_set_font_size(cr, text.size);
            cairo_move_to(cr, text.x, text.y);
            cairo_show_text(cr, text.text.c_str());
        }
        for (const PdfPicture &picture : page.pictures) {
            cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
            cairo_t *ic = cairo_create(image);
            cairo_set_source_rgb(ic, 0.2, 0.6, 0.3);
            cairo_paint(ic);
            cairo_destroy(ic);
            if (!picture.jpeg.empty()) {
                auto *data = static_cast<unsigned char *>(std::malloc(picture.jpeg.size()));
                std::memcpy(data, picture.jpeg.data(), picture.jpeg.size());
                cairo_surface_set_mime_data(image, CAIRO_MIME_TYPE_JPEG, data, picture.jpeg.size(), std::free, data);
            }
            cairo_set_source_surface(cr, image, picture.x, picture.y);
            cairo_paint(cr);
            cairo_surface_destroy(image);
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace tomeforgetest
