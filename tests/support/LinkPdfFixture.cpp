/*
 * Builds PDF bytes from a PdfLayout by writing every object as text through Writer, which hands
 * out object numbers from 1 in reserve order and fills bodies later, so objects can refer to ones
 * not yet written. MakeLinkPdf reserves the catalog, page tree and pages first, then writes each
 * page's content stream, fonts and link annotations, and fills the outline and named destinations
 * into the catalog last. Writer::finish lays the objects out in number order behind a cross
 * reference table of their byte offsets. WriteLinkPdf saves these bytes as they are;
 * WriteRewrittenLinkPdf passes them through qpdf with object streams.
 */
#include "LinkPdfFixture.h"

#include <QFile>

// qpdf's headers read this macro when they are included, so it must come before them.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>


namespace pdffixture {

namespace {

// Fixed four decimals keep coordinates out of exponent form, which PDF numbers do not have: 36
// gives "36.0000".
QByteArray num(double v)
{
    return QByteArray::number(v, 'f', 4);
}

// A PDF text string: UTF-16BE with its byte order mark, as hexadecimal.
QByteArray textString(const QString &s)
{
    // Each UTF-16 code unit becomes four upper-case hex digits after the mark: "Ab" gives
    // <FEFF00410062>.
    QByteArray hex = "<FEFF";
    for (const QChar c : s)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

// Parentheses and backslashes get a backslash, so "a(b" becomes (a\(b); toLatin1 turns characters
// outside Latin-1 into '?', so callers pass ASCII.
QByteArray literal(const QString &s)
{
    QByteArray out = "(";
    for (const char c : s.toLatin1()) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ")";
}

// Bodies are stored at object number minus one; reserve gives the next number with an empty body
// that set must fill before finish, and set takes only numbers that reserve returned.
class Writer
{
public:
    int reserve() { m_objects.emplace_back(); return int(m_objects.size()); }
    void set(int id, const QByteArray &body) { m_objects[size_t(id - 1)] = body; }
    int add(const QByteArray &body) { const int id = reserve(); set(id, body); return id; }

    QByteArray finish(int catalog) const
    {
        // The second line is a comment of non-ASCII bytes, the usual mark that the file holds
        // binary data.
        QByteArray out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
        std::vector<qsizetype> offsets;
        for (size_t i = 0; i < m_objects.size(); ++i) {
            // Each offset is taken before its object is appended, counted in bytes of out, as the
            // cross reference table needs.
            offsets.push_back(out.size());
            out += QByteArray::number(qulonglong(i + 1)) + " 0 obj\n" + m_objects[i] + "\nendobj\n";
        }
        const qsizetype xref = out.size();
        // The table starts at object 0, the head of the free list, so it has one entry more than
        // there are objects: three objects give "0 4". Every entry is exactly 20 bytes (ten-digit
        // offset, generation, type, CR LF), which the fixed-width format requires.
        out += "xref\n0 " + QByteArray::number(qulonglong(m_objects.size() + 1)) + "\n";
        out += "0000000000 65535 f\r\n";
        for (const qsizetype o : offsets)
            out += QByteArray::number(qlonglong(o)).rightJustified(10, '0') + " 00000 n\r\n";
        // /Size counts object 0 too, and startxref gives the byte offset of the xref keyword
        // measured before the table was appended.
        out += "trailer\n<< /Size " + QByteArray::number(qulonglong(m_objects.size() + 1)) + " /Root " +
               QByteArray::number(catalog) + " 0 R >>\nstartxref\n" + QByteArray::number(qlonglong(xref)) + "\n%%EOF\n";
        return out;
    }

private:
    std::vector<QByteArray> m_objects;
};

// An indirect reference with generation 0: 5 gives "5 0 R".
QByteArray ref(int id) { return QByteArray::number(id) + " 0 R"; }

// Writes the outline items of one level; returns their object numbers.
std::vector<int> writeOutline(Writer &w, const std::vector<OutlineSpec> &items, int parent,
                              const std::vector<int> &pageIds, int *count)
{
    // All siblings are reserved before any child is written, so /Prev and /Next can name items not
    // yet filled; children get numbers after their whole sibling row.
    std::vector<int> ids;
    for (size_t i = 0; i < items.size(); ++i)
        ids.push_back(w.reserve());
    for (size_t i = 0; i < items.size(); ++i) {
        const OutlineSpec &item = items[i];
        int childCount = 0;
        // The recursive call fills childCount with every descendant of this item, not only its
        // direct children.
        const std::vector<int> children = writeOutline(w, item.children, ids[i], pageIds, &childCount);
        QByteArray body = "<< /Title " + textString(item.title) + " /Parent " + ref(parent);
        if (i > 0)
            body += " /Prev " + ref(ids[i - 1]);
        if (i + 1 < ids.size())
            body += " /Next " + ref(ids[i + 1]);
        // A positive /Count shows the item open, with that many descendants visible.
        if (!children.empty())
            body += " /First " + ref(children.front()) + " /Last " + ref(children.back()) + " /Count " +
                    QByteArray::number(childCount);
        // A URI wins when both it and a page are set; an item with neither gets no destination,
        // and page must be below the number of pages.
        if (!item.uri.isEmpty())
            body += " /A << /S /URI /URI " + literal(item.uri) + " >>";
        else if (item.page >= 0)
            body += " /Dest [" + ref(pageIds[size_t(item.page)]) + " /XYZ null null null]";
        body += " >>";
        w.set(ids[i], body);
        *count += 1 + childCount;
    }
    return ids;
}

QByteArray hex2(int code)
{
    // Two upper-case hex digits for a one-byte code: 10 gives "0A".
    return QByteArray::number(code, 16).rightJustified(2, '0').toUpper();
}

// A Type 3 font of filled boxes, code n (from 1) for chars[n - 1], with a
// ToUnicode map so that text extraction reads the characters.
int addGlyphFont(Writer &w, const QString &chars)
{
    // Every glyph draws the same 450 by 700 filled box with an advance of 500 units; the 0.001
    // FontMatrix makes that advance 6 points at size 12.
    QByteArray procs, names, widths, map;
    for (int i = 0; i < chars.size(); ++i) {
        const QByteArray draw = "500 0 0 0 450 700 d1 0 0 450 700 re f";
        const int proc = w.add("<< /Length " + QByteArray::number(draw.size()) + " >>\nstream\n" + draw + "\nendstream");
        procs += "/g" + QByteArray::number(i + 1) + " " + ref(proc) + " ";
        names += "/g" + QByteArray::number(i + 1) + " ";
        widths += "500 ";
        // Code i + 1 maps to the character's UTF-16 unit: for the characters "xy", <01> maps to
        // <0078>.
        map += "<" + hex2(i + 1) + "> <" + QByteArray::number(chars[i].unicode(), 16).rightJustified(4, '0').toUpper() + ">\n";
    }
    // The one-byte code space <00> to <FF> leaves room for at most 255 distinct glyph characters,
    // since code 0 is never used.
    const QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                            "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n" +
                            QByteArray::number(chars.size()) + " beginbfchar\n" + map +
                            "endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
    const int toUnicode = w.add("<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream");
    // The /Differences names from code 1 onward match the CharProcs keys, and FirstChar 1 to
    // LastChar gives each code one width entry.
    return w.add("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 500 700] /FontMatrix [0.001 0 0 0.001 0 0]"
                 " /CharProcs << " + procs + ">> /Encoding << /Type /Encoding /Differences [1 " + names +
                 "] >> /FirstChar 1 /LastChar " + QByteArray::number(chars.size()) + " /Widths [" + widths +
                 "] /ToUnicode " + ref(toUnicode) + " /Resources << >> >>");
}

} // namespace

QByteArray MakeLinkPdf(const PdfLayout &layout)
{
    Writer w;
    // Reserved first, the catalog gets number 1 and the page tree 2, before any other object.
    const int catalog = w.reserve();
    const int pagesId = w.reserve();
    const int font = w.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    // Distinct glyph characters across all pages in first-seen order; a character's index plus one
    // is its code in the glyph font.
    QString glyphChars;
    for (const PageSpec &page : layout.pages)
        for (const auto &line : page.glyphLines)
            for (const GlyphSpec &g : line.second)
                if (!glyphChars.contains(g.ch))
                    glyphChars += g.ch;
    // 0 means no glyph font, since object numbers start at 1; pages then name only /F1.
    const int glyphFont = glyphChars.isEmpty() ? 0 : addGlyphFont(w, glyphChars);
    std::vector<std::pair<QString, int>> names;  // named destinations and their 0-based pages

    std::vector<int> pageIds;
    // All page numbers are reserved before any page is written, so links and outline items can
    // point at later pages.
    for (size_t i = 0; i < layout.pages.size(); ++i)
        pageIds.push_back(w.reserve());

    for (size_t i = 0; i < layout.pages.size(); ++i) {
        const PageSpec &page = layout.pages[i];
        QByteArray content = "BT /F1 12 Tf 14 TL " + num(page.hasCrop ? page.cropX1 + 36 : 36) + " " +
                             num((page.hasCrop ? page.cropY2 : page.height) - 48) + " Td\n";
        for (const QString &line : page.lines)
            content += literal(line) + " Tj T*\n";
        content += "ET";
        for (const auto &line : page.glyphLines) {
            content += "\nBT /F2 12 Tf";
            // Each glyph sets its own text matrix, so it lands at its x and the line's height
            // regardless of the glyph drawn before it.
            for (const GlyphSpec &g : line.second)
                content += " 1 0 0 1 " + num(g.x) + " " + num(line.first) + " Tm <" + hex2(int(glyphChars.indexOf(g.ch)) + 1) + "> Tj";
            content += " ET";
        }
        const int stream = w.add("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");

        QByteArray annots;
        for (const LinkSpec &link : page.links) {
            QByteArray body = "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [" + num(link.x1) + " " + num(link.y1) +
                              " " + num(link.x2) + " " + num(link.y2) + "]";
            // GoTo carries an action, GoToOnAnnotation puts /Dest on the annotation itself,
            // GoToNamed gives a name resolved through the catalog's /Names, and GoToOtherFile a
            // bare 0-based page number in another file instead of a reference.
            switch (link.kind) {
            case LinkSpec::GoTo:
                body += " /A << /S /GoTo /D [" + ref(pageIds[size_t(link.targetPage)]) + " /Fit] >>";
                break;
            case LinkSpec::GoToOnAnnotation:
                body += " /Dest [" + ref(pageIds[size_t(link.targetPage)]) + " /Fit]";
                break;
            case LinkSpec::Uri:
                body += " /A << /S /URI /URI " + literal(link.uri) + " >>";
                break;
            case LinkSpec::Launch:
                body += " /A << /S /Launch /F " + literal(link.uri) + " >>";
                break;
            case LinkSpec::JavaScript:
                // The escaped parentheses keep the literal string balanced.
                body += " /A << /S /JavaScript /JS (app.alert\\(1\\)) >>";
                break;
            case LinkSpec::GoToNamed:
                body += " /A << /S /GoTo /D " + literal(link.uri) + " >>";
                // Each named link records its name and page for the catalog's name tree.
                names.emplace_back(link.uri, link.targetPage);
                break;
            case LinkSpec::GoToOtherFile:
                body += " /A << /S /GoToR /F " + literal(link.uri) + " /D [" + QByteArray::number(link.targetPage) + " /Fit] >>";
                break;
            }
            body += " >>";
            annots += ref(w.add(body)) + " ";
        }

        QByteArray body = "<< /Type /Page /Parent " + ref(pagesId) + " /MediaBox [0 0 " + num(page.width) + " " +
                          num(page.height) + "]";
        if (page.hasCrop)
            body += " /CropBox [" + num(page.cropX1) + " " + num(page.cropY1) + " " + num(page.cropX2) + " " + num(page.cropY2) + "]";
        if (page.rotate != 0)
            body += " /Rotate " + QByteArray::number(page.rotate);
        body += " /Resources << /Font << /F1 " + ref(font) +
                (glyphFont ? " /F2 " + ref(glyphFont) : QByteArray()) + " >> >> /Contents " + ref(stream);
        // /Annots is left out entirely when the page has no links.
        if (!annots.isEmpty())
            body += " /Annots [" + annots.trimmed() + "]";
        body += " >>";
        w.set(pageIds[i], body);
    }

    QByteArray kids;
    for (const int id : pageIds)
        kids += ref(id) + " ";
    w.set(pagesId, "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(qulonglong(pageIds.size())) + " >>");

    QByteArray catalogBody = "<< /Type /Catalog /Pages " + ref(pagesId);
    if (!layout.outline.empty()) {
        // top is never empty here, since the outline list is not empty.
        const int outlines = w.reserve();
        int count = 0;
        const std::vector<int> top = writeOutline(w, layout.outline, outlines, pageIds, &count);
        w.set(outlines, "<< /Type /Outlines /First " + ref(top.front()) + " /Last " + ref(top.back()) + " /Count " +
                            QByteArray::number(count) + " >>");
        catalogBody += " /Outlines " + ref(outlines);
    }
    if (!names.empty()) {
        // Sorting orders by name, as a name tree's /Names array needs, and unique drops only
        // repeated pairs of the same name and page.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        QByteArray tree;
        for (const auto &[name, page] : names)
            tree += literal(name) + " [" + ref(pageIds[size_t(page)]) + " /Fit] ";
        catalogBody += " /Names << /Dests << /Names [" + tree.trimmed() + "] >> >>";
    }
    w.set(catalog, catalogBody + " >>");
    return w.finish(catalog);
}

bool WriteLinkPdf(const QString &fileName, const PdfLayout &layout)
{
    QFile f(fileName);
    // Opening write-only truncates an existing file; false when it cannot be opened or fewer bytes
    // than built were written.
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = MakeLinkPdf(layout);
    return f.write(bytes) == bytes.size();
}

bool WriteRewrittenLinkPdf(const QString &fileName, const PdfLayout &layout)
{
    const QByteArray bytes = MakeLinkPdf(layout);
    try {
        QPDF pdf;
        // "links.pdf" only names the input in qpdf's messages; a problem qpdf repairs while
        // parsing leaves a warning, which makes the result false.
        pdf.processMemoryFile("links.pdf", bytes.constData(), size_t(bytes.size()));
        QPDFWriter w(pdf, QFile::encodeName(fileName).constData());
        // Non-stream objects, the named destinations among them, go into compressed object
        // streams.
        w.setObjectStreamMode(qpdf_o_generate);
        w.write();
        // The output file has already been written even when warnings make the result false.
        return !pdf.anyWarnings();
    } catch (const std::exception &) {
        return false;
    }
}

PdfLayout LinkedBookLayout()
{
    PdfLayout layout;
    layout.pages.resize(3);
    for (int i = 0; i < 3; ++i) {
        layout.pages[size_t(i)].width = 300;
        layout.pages[size_t(i)].height = 400;
        layout.pages[size_t(i)].lines = {QStringLiteral("Page %1").arg(i + 1)};
    }
    // Fields in order: kind, x1, y1, x2, y2, targetPage, uri; targetPage is 0-based, so 2 is page
    // 3.
    LinkSpec toThree{LinkSpec::GoTo, 30, 300, 150, 320, 2, {}};
    LinkSpec toTwo{LinkSpec::GoToNamed, 30, 260, 150, 280, 1, QStringLiteral("chapter.two")};
    LinkSpec web{LinkSpec::Uri, 30, 220, 200, 240, 0, QStringLiteral("https://example.com/guide")};
    // targetPage 0 is page 1, given on the annotation's own /Dest.
    LinkSpec back{LinkSpec::GoToOnAnnotation, 100, 100, 200, 150, 0, {}};
    layout.pages[0].links = {toThree, toTwo, web};
    layout.pages[2].links = {back};
    return layout;
}

} // namespace pdffixture
