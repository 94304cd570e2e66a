/*
 * Prepares and measures the SVG a metafile library wrote, working on its bytes and on Qt's XML
 * stream reader. SplitSvgLines finds each "<path " element by plain byte search, counts the
 * numbers in its d data, and rewrites a long, plainly stroked path of moves and lines as short
 * paths through ReadLinePoints and LinePieces; a long path it cannot split stops the whole
 * rewrite. MeasureSvgCoverage streams the elements with a stack of accumulated transforms, skips
 * the contents of definitions, and adds up the page area that pictures and filled shapes cover.
 * TSvgReadWarnings installs, once per process, a message handler that, while an instance lives on
 * the current thread, swallows the SVG reader's "Invalid path data" warning and records it in
 * thread-local state.
 */
#include "pages/MetafileSvg.h"

#include <QList>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStack>
#include <QTransform>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// ---- Stroked lines split into short paths

bool IsNumberChar(char c)
{
    // Signs and exponent letters count too, so "1e-3" reads as one number; no SVG path command
    // letter is e or E.
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

// Where a number that starts at i ends (a sign starts a number, or follows
// its exponent).
qsizetype NumberEnd(const QByteArray &d, qsizetype i)
{
    // The loop starts past the first character so a leading sign is kept; a later sign ends the
    // number unless it follows an exponent letter, so "3-4" gives "3" and "-4" while "1e-4" stays
    // whole.
    for (++i; i < d.size() && IsNumberChar(d[i]); ++i)
        if ((d[i] == '-' || d[i] == '+') && d[i - 1] != 'e' && d[i - 1] != 'E')
            break;
    return i;
}

struct TLinePoint
{
    // Kept as written so the rewritten paths repeat the numbers exactly, with no rounding.
    QByteArray X, Y;  // as written
    // True only for the first point of each subpath.
    bool Move = false;
};

// The points of path data made of absolute moves and lines only; false for
// any other command.
bool ReadLinePoints(const QByteArray &d, QList<TLinePoint> &points)
{
    bool move = false;
    QList<QByteArray> pending;
    for (qsizetype i = 0; i < d.size();) {
        const char c = d[i];
        if (c == 'M' || c == 'L') {
            // A command letter between an x and its y leaves a number unpaired, so the data is
            // refused.
            if (!pending.isEmpty())
                return false;
            move = c == 'M';
            ++i;
        } else if (IsNumberChar(c)) {
            const qsizetype start = i;
            i = NumberEnd(d, i);
            pending.append(d.mid(start, i - start));
            if (pending.size() == 2) {
                points.append({pending[0], pending[1], move});
                pending.clear();
                move = false;  // the pairs after a move's first are lines
            }
        } else if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else {
            return false;
        }
    }
    // Also refused when a number is left over, no point was read or the data does not begin with a
    // move; "M 0 0 L 1 1 2 2" gives three points, only the first a move.
    return pending.isEmpty() && !points.isEmpty() && points.first().Move;
}

qsizetype CountNumbers(const QByteArray &d)
{
    // Every number counts, whatever command it belongs to; the caller halves this into points.
    qsizetype numbers = 0;
    for (qsizetype i = 0; i < d.size();) {
        if (IsNumberChar(d[i])) {
            ++numbers;
            i = NumberEnd(d, i);
        } else {
            ++i;
        }
    }
    return numbers;
}

// Whether the element's attributes say it is stroked only, solid and opaque.
bool IsPlainStroke(const QByteArray &attributes)
{
    // A plain text search of the raw attributes: no fill as attribute or style, no dash array
    // unless set to none, and no opacity or marker of any kind.
    const bool noFill = attributes.contains("fill=\"none\"") || attributes.contains("fill:none");
    const bool dashed = attributes.contains("stroke-dasharray") && !attributes.contains("stroke-dasharray:none") &&
                        !attributes.contains("stroke-dasharray=\"none\"");
    return noFill && !dashed && !attributes.contains("opacity") && !attributes.contains("marker");
}

// The short paths, each with the element's other attributes.
QByteArray LinePieces(const QList<TLinePoint> &points, const QByteArray &attributes)
{
    QByteArray out;
    const auto point = [](const TLinePoint &p) { return p.X + ',' + p.Y; };
    qsizetype i = 0;
    while (i < points.size()) {
        // One subpath: from its move up to the next move.
        qsizetype end = i + 1;
        while (end < points.size() && !points[end].Move)
            ++end;
        qsizetype from = i;
        // The loop body runs at least once, so a subpath of a lone move still gives a path "M x,y"
        // with no lines.
        do {
            // Each piece spans at most kSvgLinePiece segments and the next starts at this one's
            // last point, so the pieces meet; 10 points with kSvgLinePiece 4 give pieces 0–4, 4–8
            // and 8–9.
            const qsizetype to = std::min(from + kSvgLinePiece, end - 1);
            out += "<path d=\"M " + point(points[from]);
            for (qsizetype k = from + 1; k <= to; ++k)
                out += " L " + point(points[k]);
            out += "\" " + attributes + "/>\n";
            from = to;
        } while (from < end - 1);
        i = end;
    }
    return out;
}

// ---- Coverage

bool HasNoFill(const QXmlStreamAttributes &attributes)
{
    // Blanks are removed from the style first, so "fill: none" matches too.
    return attributes.value(QLatin1String("fill")) == QLatin1String("none") ||
           attributes.value(QLatin1String("style")).toString().remove(QLatin1Char(' ')).contains(
               QLatin1String("fill:none"));
}

double Number(const QXmlStreamAttributes &attributes, const char *name)
{
    // A missing or unreadable attribute reads as 0.
    return attributes.value(QLatin1String(name)).toDouble();
}

// The numbers of a list separated by blanks or commas.
QList<double> Numbers(QStringView text)
{
    static const QRegularExpression separator(QStringLiteral("[\\s,]+"));
    QList<double> numbers;
    for (const QStringView n : text.split(separator, Qt::SkipEmptyParts))
        numbers.append(n.toDouble());
    return numbers;
}

// translate, scale, rotate and matrix, in the order written.
QTransform ParseTransform(QStringView text)
{
    static const QRegularExpression part(QStringLiteral("(\\w+)\\s*\\(([^)]*)\\)"));
    QTransform result;
    auto it = part.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        const QList<double> v = Numbers(m.capturedView(2));
        QTransform t;
        if (name == QLatin1String("translate") && !v.isEmpty())
            t.translate(v[0], v.value(1));
        else if (name == QLatin1String("scale") && !v.isEmpty())
            t.scale(v[0], v.size() > 1 ? v[1] : v[0]);
        else if (name == QLatin1String("rotate") && !v.isEmpty())
            t.rotate(v[0]);
        else if (name == QLatin1String("matrix") && v.size() == 6)
            t = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
        // Each new part goes on the left, so under Qt's row-vector mapping the last written part
        // acts on a point first, as SVG's order requires.
        result = t * result;
    }
    return result;
}

// The box of the coordinate pairs in a list of numbers.
QRectF BoxOfPairs(QStringView text)
{
    static const QRegularExpression number(QStringLiteral("[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false, isX = true;
    double x = 0;
    auto it = number.globalMatch(text);
    while (it.hasNext()) {
        const double v = it.next().captured(0).toDouble();
        // Command letters are skipped, so every two numbers in turn form a point; a trailing odd
        // number is ignored.
        if (isX) {
            x = v;
        } else if (!any) {
            left = right = x, top = bottom = v, any = true;
        } else {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, v), bottom = std::max(bottom, v);
        }
        isX = !isX;
    }
    // No pair gives an empty box, which the caller counts as no area.
    return any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

// The box an element draws in its own coordinates; empty when it draws no area.
QRectF ElementBox(QStringView name, const QXmlStreamAttributes &a, bool *picture)
{
    *picture = name == QLatin1String("image");
    // Normalized so a negative width or height still gives an area.
    const QRectF box = QRectF(Number(a, "x"), Number(a, "y"), Number(a, "width"), Number(a, "height")).normalized();
    // An image counts whatever its fill, and the caller adds it to the pictures.
    if (*picture)
        return box;
    // An unfilled shape covers nothing, whatever its stroke.
    if (HasNoFill(a))
        return QRectF();
    if (name == QLatin1String("rect"))
        return box;
    if (name == QLatin1String("ellipse")) {
        const double rx = Number(a, "rx"), ry = Number(a, "ry");
        return QRectF(Number(a, "cx") - rx, Number(a, "cy") - ry, 2 * rx, 2 * ry);
    }
    if (name == QLatin1String("circle")) {
        const double r = Number(a, "r");
        return QRectF(Number(a, "cx") - r, Number(a, "cy") - r, 2 * r, 2 * r);
    }
    if (name == QLatin1String("path"))
        return BoxOfPairs(a.value(QLatin1String("d")));
    if (name == QLatin1String("polygon") || name == QLatin1String("polyline"))
        return BoxOfPairs(a.value(QLatin1String("points")));
    return QRectF();
}

bool IsDefinition(QStringView name)
{
    // Content of these draws only where referenced, so coverage skips it.
    return name == QLatin1String("defs") || name == QLatin1String("clipPath") || name == QLatin1String("mask") ||
           name == QLatin1String("pattern") || name == QLatin1String("marker") || name == QLatin1String("symbol");
}

// ---- Reader warnings

thread_local int t_capturing = 0;
// Set by the handler during a capture; reset by each TSvgReadWarnings constructor.
thread_local bool t_pathCut = false;
// The handler in place before this one, to which every other message goes on.
QtMessageHandler g_previousHandler = nullptr;

void CaptureSvgWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Swallowed only while an instance lives on this thread, and only a qt.svg message beginning
    // "Invalid path data".
    if (t_capturing > 0 && context.category && std::strcmp(context.category, "qt.svg") == 0 &&
        message.startsWith(QLatin1String("Invalid path data"))) {
        t_pathCut = true;  // the drawing is refused with its reason instead
        return;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

bool SplitSvgLines(QByteArray &svg, QString *why)
{
    static const QByteArray pathStart = "<path ";
    QByteArray out;
    qsizetype copied = 0;
    // svg is only read during the scan; out collects the rewrite and copied marks how much of svg
    // has gone into it.
    for (qsizetype at = svg.indexOf(pathStart); at >= 0; at = svg.indexOf(pathStart, at + 1)) {
        const qsizetype end = svg.indexOf('>', at);
        if (end < 0)
            break;
        const QByteArray element = svg.mid(at, end + 1 - at);
        const qsizetype dAt = element.indexOf(" d=\"");
        const qsizetype dEnd = dAt < 0 ? -1 : element.indexOf('"', dAt + 4);
        // A path without a quoted d is left as it is.
        if (dEnd < 0)
            continue;
        const QByteArray d = element.mid(dAt + 4, dEnd - dAt - 4);
        const qsizetype points = CountNumbers(d) / 2;
        // A path of at most kSvgLinePiece segments stays whole.
        if (points <= kSvgLinePiece + 1)
            continue;
        // The attributes before d up to its leading space, then everything after d's closing quote
        // including the tag's end, which the next lines chop.
        QByteArray attributes = element.mid(pathStart.size(), dAt + 1 - pathStart.size()) + element.mid(dEnd + 1);
        const bool selfClosing = attributes.endsWith("/>");
        attributes.chop(selfClosing ? 2 : 1);
        QList<TLinePoint> linePoints;
        // Only an element with no content is split, as each piece is written self-closing.
        if (selfClosing && IsPlainStroke(attributes) && ReadLinePoints(d, linePoints)) {
            out += svg.mid(copied, at - copied);
            out += LinePieces(linePoints, attributes.trimmed());
            copied = end + 1;
        } else if (points > kSvgPathPoints) {
            if (why)
                *why = QStringLiteral("one of its shapes has %1 points, more than the %2 a shape can be drawn with")
                           .arg(points)
                           .arg(kSvgPathPoints);
            return false;
        }
    }
    // When nothing was split svg stays untouched; otherwise the tail after the last split is
    // added.
    if (copied > 0) {
        out += svg.mid(copied);
        svg = out;
    }
    return true;
}

TSvgCoverage MeasureSvgCoverage(const QByteArray &svg, const QRectF &view, const QSizeF &pagePixels)
{
    TSvgCoverage coverage;
    QXmlStreamReader reader(svg);
    // One entry per open element, its own transform times its parent's, popped at its end tag.
    QStack<QTransform> transforms;
    QRectF shown = view;
    int hidden = 0;  // depth inside definitions, which draw only where used
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (!transforms.isEmpty())
                transforms.pop();
            if (hidden > 0)
                --hidden;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        const QXmlStreamAttributes a = reader.attributes();
        const QTransform parent = transforms.isEmpty() ? QTransform() : transforms.top();
        transforms.push(ParseTransform(a.value(QLatin1String("transform"))) * parent);
        // Elements inside definitions still push a transform, so the stack stays matched with end
        // tags.
        if (hidden > 0 || IsDefinition(name)) {
            ++hidden;
            continue;
        }
        // The root sets the shown box only when the caller gave none: its viewBox when that has
        // four numbers, else 0, 0, width, height.
        if (name == QLatin1String("svg") && shown.isEmpty()) {
            const QList<double> box = Numbers(a.value(QLatin1String("viewBox")));
            shown = box.size() == 4 ? QRectF(box[0], box[1], box[2], box[3])
                                    : QRectF(0, 0, Number(a, "width"), Number(a, "height"));
            continue;
        }
        bool picture = false;
        const QRectF box = ElementBox(name, a, &picture);
        if (box.isEmpty() || shown.isEmpty())
            continue;
        // The box is mapped through the accumulated transform and clipped to the shown box, then
        // scaled to page pixels; a 10 by 10 square in a 100 by 100 view on a 1000 by 500 page
        // covers 100 × 10 × 5 = 5000 pixels, and overlaps count each time.
        const QRectF onPage = transforms.top().mapRect(box).intersected(shown);
        const double pixels = onPage.width() * onPage.height() * (pagePixels.width() / shown.width()) *
                              (pagePixels.height() / shown.height());
        (picture ? coverage.PicturePixels : coverage.ShapePixels) += pixels;
    }
    return coverage;
}

TSvgReadWarnings::TSvgReadWarnings()
{
    // Installed once per process; the handler stays after every instance ends and then passes all
    // messages on.
    static std::once_flag installed;
    std::call_once(installed, [] { g_previousHandler = qInstallMessageHandler(CaptureSvgWarning); });
    // A count, so nested instances keep capturing until the outermost one ends; each construction
    // clears the flag, nested ones too.
    ++t_capturing;
    t_pathCut = false;
}

TSvgReadWarnings::~TSvgReadWarnings() { --t_capturing; }

bool TSvgReadWarnings::PathCut() const { return t_pathCut; }
