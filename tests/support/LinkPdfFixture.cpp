#include "LinkPdfFixture.h"

#include <QFile>


namespace pdffixture {

namespace {

QByteArray num(double v)
{
    return QByteArray::number(v, 'f', 4);
}

// A PDF text string: UTF-16BE with its byte order mark, as hexadecimal.
QByteArray textString(const QString &s)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : s)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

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

class Writer
{
public:
    int reserve() { m_objects.emplace_back(); return int(m_objects.size()); }
    void set(int id, const QByteArray &body) { m_objects[size_t(id - 1)] = body; }
    int add(const QByteArray &body) { const int id = reserve(); set(id, body); return id; }

    QByteArray finish(int catalog) const
    {
        QByteArray out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
        std::vector<qsizetype> offsets;
        for (size_t i = 0; i < m_objects.size(); ++i) {
            offsets.push_back(out.size());
            out += QByteArray::number(qulonglong(i + 1)) + " 0 obj\n" + m_objects[i] + "\nendobj\n";
        }
        const qsizetype xref = out.size();
        out += "xref\n0 " + QByteArray::number(qulonglong(m_objects.size() + 1)) + "\n";
        out += "0000000000 65535 f\r\n";
        for (const qsizetype o : offsets)
            out += QByteArray::number(qlonglong(o)).rightJustified(10, '0') + " 00000 n\r\n";
        out += "trailer\n<< /Size " + QByteArray::number(qulonglong(m_objects.size() + 1)) + " /Root " +
               QByteArray::number(catalog) + " 0 R >>\nstartxref\n" + QByteArray::number(qlonglong(xref)) + "\n%%EOF\n";
        return out;
    }

private:
    std::vector<QByteArray> m_objects;
};

QByteArray ref(int id) { return QByteArray::number(id) + " 0 R"; }

// Writes the outline items of one level; returns their object numbers.
std::vector<int> writeOutline(Writer &w, const std::vector<OutlineSpec> &items, int parent,
                              const std::vector<int> &pageIds, int *count)
{
    std::vector<int> ids;
    for (size_t i = 0; i < items.size(); ++i)
        ids.push_back(w.reserve());
    for (size_t i = 0; i < items.size(); ++i) {
        const OutlineSpec &item = items[i];
        int childCount = 0;
        const std::vector<int> children = writeOutline(w, item.children, ids[i], pageIds, &childCount);
        QByteArray body = "<< /Title " + textString(item.title) + " /Parent " + ref(parent);
        if (i > 0)
            body += " /Prev " + ref(ids[i - 1]);
        if (i + 1 < ids.size())
            body += " /Next " + ref(ids[i + 1]);
        if (!children.empty())
            body += " /First " + ref(children.front()) + " /Last " + ref(children.back()) + " /Count " +
                    QByteArray::number(childCount);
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

} // namespace

QByteArray MakeLinkPdf(const PdfLayout &layout)
{
    Writer w;
    const int catalog = w.reserve();
    const int pagesId = w.reserve();
    const int font = w.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");

    std::vector<int> pageIds;
    for (size_t i = 0; i < layout.pages.size(); ++i)
        pageIds.push_back(w.reserve());

    for (size_t i = 0; i < layout.pages.size(); ++i) {
        const PageSpec &page = layout.pages[i];
        QByteArray content = "BT /F1 12 Tf 14 TL " + num(page.hasCrop ? page.cropX1 + 36 : 36) + " " +
                             num((page.hasCrop ? page.cropY2 : page.height) - 48) + " Td\n";
        for (const QString &line : page.lines)
            content += literal(line) + " Tj T*\n";
        content += "ET";
        const int stream = w.add("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");

        QByteArray annots;
        for (const LinkSpec &link : page.links) {
            QByteArray body = "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [" + num(link.x1) + " " + num(link.y1) +
                              " " + num(link.x2) + " " + num(link.y2) + "]";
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
                body += " /A << /S /JavaScript /JS (app.alert\\(1\\)) >>";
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
        body += " /Resources << /Font << /F1 " + ref(font) + " >> >> /Contents " + ref(stream);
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
        const int outlines = w.reserve();
        int count = 0;
        const std::vector<int> top = writeOutline(w, layout.outline, outlines, pageIds, &count);
        w.set(outlines, "<< /Type /Outlines /First " + ref(top.front()) + " /Last " + ref(top.back()) + " /Count " +
                            QByteArray::number(count) + " >>");
        catalogBody += " /Outlines " + ref(outlines);
    }
    w.set(catalog, catalogBody + " >>");
    return w.finish(catalog);
}

bool WriteLinkPdf(const QString &fileName, const PdfLayout &layout)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = MakeLinkPdf(layout);
    return f.write(bytes) == bytes.size();
}

} // namespace pdffixture
