// Small PDFs with link annotations, bookmarks, page boxes, rotation and one
// line of text per page, written by hand as PDF text with an exact cross
// reference table (cairo cannot write link annotations reliably here).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace pdffixture {

struct LinkSpec
{
    enum Kind { GoTo, GoToOnAnnotation, Uri, Launch, JavaScript, GoToOtherFile, GoToNamed };
    Kind kind = Uri;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // annotation rectangle, PDF user space
    int targetPage = 0;                     // 0-based page of GoTo kinds (GoToNamed: of the name)
    QString uri;                            // Uri; the file of Launch and GoToOtherFile; GoToNamed: the name
};

// One glyph of a hand-placed line: drawn alone at x (points from the left
// of the media box), from a font whose glyphs read as these characters.
struct GlyphSpec
{
    QChar ch;
    double x = 0;
};

struct PageSpec
{
    double width = 612, height = 792;       // media box from 0 0
    int rotate = 0;
    bool hasCrop = false;
    double cropX1 = 0, cropY1 = 0, cropX2 = 0, cropY2 = 0;
    QStringList lines;                      // ASCII text lines drawn from the top left
    std::vector<LinkSpec> links;
    // Lines of glyphs drawn one by one in the order given, each line at its
    // own height (points from the bottom), 12 points high and 6 wide.
    std::vector<std::pair<double, std::vector<GlyphSpec>>> glyphLines;
};

struct OutlineSpec
{
    QString title;
    int page = -1;                          // 0-based destination page; -1 none
    QString uri;                            // a URI action instead of a page
    std::vector<OutlineSpec> children;
};

struct PdfLayout
{
    std::vector<PageSpec> pages;
    std::vector<OutlineSpec> outline;
};

QByteArray MakeLinkPdf(const PdfLayout &layout);
bool WriteLinkPdf(const QString &fileName, const PdfLayout &layout);
// The same rewritten by qpdf with object streams, as a PDF that a program
// saved (the named destinations then live in compressed objects).
bool WriteRewrittenLinkPdf(const QString &fileName, const PdfLayout &layout);

// Three 300 x 400 point pages that a reader moves through by links: on page
// 1 a link to page 3 by an explicit destination, one to page 2 by a named
// destination and a web link; on page 3 a link back to page 1 given on the
// annotation itself. kLinkedBookLinks of them, in that order.
PdfLayout LinkedBookLayout();
constexpr int kLinkedBookLinks = 4;

} // namespace pdffixture
