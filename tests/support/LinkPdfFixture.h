// Small PDFs with link annotations, bookmarks, page boxes, rotation and one
// line of text per page, written by hand as PDF text with an exact cross
// reference table (cairo cannot write link annotations reliably here).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace pdffixture {

struct LinkSpec
{
    enum Kind { GoTo, GoToOnAnnotation, Uri, Launch, JavaScript, GoToOtherFile };
    Kind kind = Uri;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // annotation rectangle, PDF user space
    int targetPage = 0;                     // 0-based page of GoTo kinds
    QString uri;                            // Uri; the file of Launch and GoToOtherFile
};

struct PageSpec
{
    double width = 612, height = 792;       // media box from 0 0
    int rotate = 0;
    bool hasCrop = false;
    double cropX1 = 0, cropY1 = 0, cropX2 = 0, cropY2 = 0;
    QStringList lines;                      // ASCII text lines drawn from the top left
    std::vector<LinkSpec> links;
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

} // namespace pdffixture
