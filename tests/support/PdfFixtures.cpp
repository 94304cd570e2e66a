/*
 * Writes PDF files for tests. MakeCairoPdf and MakeNoisePdf draw new documents through cairo's PDF
 * surface. EncryptPdf, RotatePdfPages and BreakPageContents read an existing PDF with qpdf, change
 * it and write a copy. Each function returns false instead of throwing. The cairo functions read
 * the surface status after finishing it, and the qpdf functions catch any std::exception,
 * including an out-of-range page index.
 */
#include "PdfFixtures.h"

#include <QFile>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cairo-pdf.h>
#include <cairo.h>

namespace pdffixture {

bool MakeCairoPdf(const QString &fileName, const std::vector<QSizeF> &pageSizes, const QString &title)
{
    // An empty list has no first page to size the surface with, so nothing is created.
    if (pageSizes.empty())
        return false;
    const QByteArray name = QFile::encodeName(fileName);
    // The surface takes the first page's size; the loop sets each page's size again before drawing
    // on it.
    cairo_surface_t *surface =
        cairo_pdf_surface_create(name.constData(), pageSizes.front().width(), pageSizes.front().height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    // The metadata is set before any drawing; an empty title leaves the document without one.
    if (!title.isEmpty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
    cairo_t *cr = cairo_create(surface);
    for (size_t i = 0; i < pageSizes.size(); ++i) {
        const double w = pageSizes[i].width(), h = pageSizes[i].height();
        // Setting the size before the first drawing operation of a page makes it apply to that
        // page, so pages may differ, e.g. {595x842, 842x595} gives one upright and one turned
        // page.
        cairo_pdf_surface_set_size(surface, w, h);
        cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
        cairo_set_line_width(cr, 6);
        // A frame 10 points in from every edge: on a 612-wide page it spans x 10 to 602, stroked 6
        // wide.
        cairo_rectangle(cr, 10, 10, w - 20, h - 20);
        cairo_stroke(cr);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 48);
        cairo_move_to(cr, 40, 90);
        // Pages are labelled from 1, so index 0 shows "1".
        cairo_show_text(cr, QByteArray::number(qulonglong(i + 1)).constData());
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes out the file, and write errors show in the status only after this, so the
    // status is read here and not earlier.
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool MakeNoisePdf(const QString &fileName, int pages)
{
    cairo_surface_t *surface = cairo_pdf_surface_create(QFile::encodeName(fileName).constData(), 612, 792);
    // 153 x 198 pixels scaled by 4 fill the 612 x 792 page exactly.
    cairo_surface_t *noise = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 153, 198);
    // Flushing before touching the pixel buffer directly, and marking the surface dirty
    // afterwards, is what cairo requires for direct pixel access.
    cairo_surface_flush(noise);
    uint32_t seed = 12345;
    unsigned char *data = cairo_image_surface_get_data(noise);
    for (int y = 0; y < 198; ++y) {
        auto *row = reinterpret_cast<uint32_t *>(data + y * cairo_image_surface_get_stride(noise));
        for (int x = 0; x < 153; ++x) {
            // A fixed seed and a linear congruential step make the same pixels on every run, so
            // the file is the same each time.
            seed = seed * 1664525u + 1013904223u;
            // RGB24 ignores the top byte of each 32-bit pixel, so the upper 24 bits of the state
            // become the colour.
            row[x] = seed >> 8;
        }
    }
    cairo_surface_mark_dirty(noise);
    cairo_t *cr = cairo_create(surface);
    for (int i = 0; i < pages; ++i) {
        // save/restore keeps the 4x scale and the image source away from the page number drawn
        // after it.
        cairo_save(cr);
        cairo_scale(cr, 4, 4);
        cairo_set_source_surface(cr, noise, 0, 0);
        // Nearest-neighbour sampling keeps each noise pixel a hard 4x4 block instead of a blend of
        // its neighbours.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 48);
        cairo_move_to(cr, 40, 90);
        cairo_show_text(cr, QByteArray::number(i + 1).constData());
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    cairo_surface_destroy(noise);
    return ok;
}

bool EncryptPdf(const QString &in, const QString &out, const QString &userPassword, const QString &ownerPassword)
{
    try {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(in).constData());
        QPDFWriter w(pdf, QFile::encodeName(out).constData());
        // AES-256 (R6) with every permission allowed, full printing, and the metadata encrypted
        // too.
        w.setR6EncryptionParameters(userPassword.toUtf8().constData(), ownerPassword.toUtf8().constData(), true,
                                    true, true, true, true, true, qpdf_r3p_full, true);
        w.write();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool RotatePdfPages(const QString &in, const QString &out, const std::vector<int> &pages, int degrees)
{
    try {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(in).constData());
        std::vector<QPDFPageObjectHelper> all = QPDFPageDocumentHelper(pdf).getAllPages();
        // at() throws std::out_of_range for an index past the last page (a negative one becomes a
        // huge size_t), and the catch turns that into false. Passing false sets /Rotate to degrees
        // instead of adding them to an existing rotation.
        for (int p : pages)
            all.at(size_t(p)).rotatePage(degrees, false);
        QPDFWriter w(pdf, QFile::encodeName(out).constData());
        w.write();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool BreakPageContents(const QString &in, const QString &out, int page)
{
    try {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(in).constData());
        std::vector<QPDFPageObjectHelper> all = QPDFPageDocumentHelper(pdf).getAllPages();
        // An integer takes the place of the content stream, while the page itself keeps its place
        // in the page tree.
        all.at(size_t(page)).getObjectHandle().replaceKey("/Contents", QPDFObjectHandle::newInteger(42));
        QPDFWriter w(pdf, QFile::encodeName(out).constData());
        w.write();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace pdffixture
