#include "pages/PdfDocuments.h"

#include "book/BookXmlLines.h"
#include "book/ProgressSink.h"
#include "book/XmlDocumentFile.h"
#include "common/BookDocumentLimits.h"
#include "common/ConvertPublic.h"
#include "common/Formats.h"
#include "common/OutsideAddress.h"

#include <poppler-annotation.h>
#include <poppler-link.h>
#include <poppler-qt6.h>

#include <tinyxml2.h>

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

// Shows the step's caption; true when the user has cancelled.
bool announce(IProgress *progress, const QString &caption)
{
    if (!progress)
        return false;
    progress->ShowProgress(caption, 0);
    return progress->Cancelled();
}

bool cancelled(IProgress *progress)
{
    return progress && progress->Cancelled();
}

// The book page a destination page (1-based PDF number) becomes; 0 when the
// number is not a page of this PDF.
int bookPageOfPdfPage(const PdfBookPages &pages, int pdfPageNumber)
{
    return pages.BookPage(pdfPageNumber - 1);
}

QString bookmarkPage(const Poppler::OutlineItem &item, const PdfBookPages &pages)
{
    const QString uri = item.uri();
    if (!uri.isEmpty())
        return bookxml::EscapeText(BookLinkAddress(uri));
    int bookPage = 0;
    const QSharedPointer<const Poppler::LinkDestination> dest = item.destination();
    if (dest && item.externalFileName().isEmpty())
        bookPage = bookPageOfPdfPage(pages, dest->pageNumber());
    // A heading without a usable destination leads to the PDF's first page.
    if (bookPage == 0)
        bookPage = pages.BookPage(0);
    return QString::number(bookPage);
}

// The line of an outline entry: its escaped title and book page; false for
// an entry without either, which writes no line.
bool bookmarkLine(const Poppler::OutlineItem &item, const PdfBookPages &pages, QString *title, QString *page)
{
    *title = item.name();
    if (title->isEmpty())
        return false;
    *title = bookxml::EscapeText(*title);
    *page = bookmarkPage(item, pages);
    return !page->isEmpty();
}

// Every entry below items as leaves of one level, in outline order.
void addFlatBookmarks(const QVector<Poppler::OutlineItem> &items, const PdfBookPages &pages,
                      bookxml::LineDocument &file)
{
    for (const Poppler::OutlineItem &item : items) {
        QString title, page;
        if (bookmarkLine(item, pages, &title, &page))
            file.Add(bookxml::ContentLeafLine(title, page));
        addFlatBookmarks(item.children(), pages, file);
    }
}

// depth is the level the items land on (1: below the root). At the deepest
// level the readers take, an entry's children follow it as siblings.
void addBookmarks(const QVector<Poppler::OutlineItem> &items, const PdfBookPages &pages, bookxml::LineDocument &file,
                  int depth = 1)
{
    if (depth >= kMaxContentsDepth) {
        addFlatBookmarks(items, pages, file);
        return;
    }
    for (const Poppler::OutlineItem &item : items) {
        QString title, page;
        // An entry without title or page writes no line; its children move up a level.
        const bool written = bookmarkLine(item, pages, &title, &page);
        const QVector<Poppler::OutlineItem> children = item.children();
        if (!children.isEmpty()) {
            if (written)
                file.Add(bookxml::ContentOpenLine(title, page));
            addBookmarks(children, pages, file, written ? depth + 1 : depth);
            if (written)
                file.Add(bookxml::ContentCloseLine());
        } else if (written) {
            file.Add(bookxml::ContentLeafLine(title, page));
        }
    }
}

// "page:<book page>" for a link inside this PDF, the address of a web or
// mail link; empty for anything else (other files, programs, scripts).
QString linkDestination(const Poppler::Link *link, const PdfBookPages &pages)
{
    if (!link)
        return {};
    switch (link->linkType()) {
    case Poppler::Link::Goto: {
        const auto *go = static_cast<const Poppler::LinkGoto *>(link);
        if (go->isExternal())
            return {};
        const int bookPage = bookPageOfPdfPage(pages, go->destination().pageNumber());
        return bookPage > 0 ? QStringLiteral("page:") + QString::number(bookPage) : QString();
    }
    case Poppler::Link::Browse: {
        return BookLinkAddress(bookxml::XmlText(static_cast<const Poppler::LinkBrowse *>(link)->url()));
    }
    default:
        return {};
    }
}

QString colorText(TColorValue color)
{
    return ColorToHtml(TColor(uint32_t(color)));
}

} // namespace

QString BookLinkAddress(const QString &uri)
{
    const QString address = BrowserReadAddress(uri);
    const int colon = address.indexOf(':');
    if (colon <= 0)
        return {};
    const QString scheme = address.left(colon).toLower();
    const bool carried =
        scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
    return carried ? address : QString();
}

bool ExtractPdfContents(const Poppler::Document &doc, const QString &fileName, const PdfPageNumbering &numbering,
                        IProgress *progress)
{
    if (announce(progress, QStringLiteral("Extracting Table of Contents from PDF...")) || doc.isLocked())
        return false;
    const QVector<Poppler::OutlineItem> outline = doc.outline();
    if (cancelled(progress))
        return false;

    const PdfBookPages pages = PdfBookPages::FromDocument(doc, numbering);
    bookxml::LineDocument file;
    if (!file.Start(fileName, QStringLiteral("contents")))
        return false;
    addBookmarks(outline, pages, file);
    if (cancelled(progress))
        return false;
    return file.Save();
}

int ExtractPdfLinks(PdfPageSource source, const QString &fileName, const PdfLinkStyle &style,
                    const PdfPageNumbering &numbering, IProgress *progress)
{
    if (announce(progress, QStringLiteral("Extracting Links from PDF...")) || source.Document().isLocked())
        return 0;

    tinyxml2::XMLDocument xml;
    tinyxml2::XMLElement *root = nullptr;
    if (QFileInfo::exists(fileName)) {
        if (!LoadXmlDocument(xml, fileName))
            return 0;
        root = xml.RootElement();
        if (!root || QByteArray(root->Name()) != "hotlinks")
            return 0;
    } else {
        root = StartXmlDocument(xml, "hotlinks");
    }

    const PdfBookPages pages = PdfBookPages::FromDocument(source.Document(), numbering);
    const double firstPageWidth = double(pages.FirstPageWidth());
    const QString pageWidthText = SingleToStr(pages.FirstPageWidth());
    int written = 0;

    const int n = source.PageCount();
    for (int k = 0; k < n; ++k) {
        if (cancelled(progress))
            return 0;
        const std::unique_ptr<Poppler::Page> page = source.Page(k);
        if (!page)
            continue;
        // Link rectangles come normalised to the page as it is shown (crop box,
        // rotation applied), origin at the top left; scale them back to points.
        const QSizeF size = page->pageSizeF();
        const Poppler::Page::Orientation orientation = page->orientation();
        const bool turned = orientation == Poppler::Page::Landscape || orientation == Poppler::Page::Seascape;

        for (const std::unique_ptr<Poppler::Annotation> &annotation : page->annotations({Poppler::Annotation::ALink})) {
            const auto *linkAnnotation = static_cast<const Poppler::LinkAnnotation *>(annotation.get());
            const QString destination = linkDestination(linkAnnotation->linkDestination(), pages);
            if (destination.isEmpty())
                continue;

            const QRectF area = annotation->boundary();
            double x = area.left() * size.width();
            const double y = area.top() * size.height();
            const double width = area.width() * size.width();
            const double height = area.height() * size.height();
            int bookPage = pages.BookPage(k);
            if (pages.IsSplit(k) && x > firstPageWidth) {
                x -= firstPageWidth;   // on the right half of the spread
                ++bookPage;
            }

            tinyxml2::XMLElement *link = root->InsertNewChildElement("hotlink");
            SetXmlAttribute(link, "title", QString());
            SetXmlAttribute(link, "pagewidth", pageWidthText);
            SetXmlAttribute(link, "page", QString::number(bookPage));
            SetXmlAttribute(link, "x", FormatFloatFixed(x, 2));
            // A turned page writes its vertical values in the general number format.
            SetXmlAttribute(link, "y", turned ? FloatToStr(y) : FormatFloatFixed(y, 2));
            SetXmlAttribute(link, "target", QStringLiteral("_blank"));
            SetXmlAttribute(link, "width", FormatFloatFixed(width, 2));
            SetXmlAttribute(link, "height", turned ? FloatToStr(height) : FormatFloatFixed(height, 2));
            SetXmlAttribute(link, "color", colorText(style.RolloutColor));
            SetXmlAttribute(link, "fontColor", QStringLiteral("0x000000"));
            SetXmlAttribute(link, "fontSize", QStringLiteral("12"));
            SetXmlAttribute(link, "opacity", FloatToStr(style.RolloutOpacity / 100.0));
            SetXmlAttribute(link, "rolloverOpacity", FloatToStr(style.RolloverOpacity / 100.0));
            SetXmlAttribute(link, "rolloverText", style.RolloverText.isEmpty() ? destination : style.RolloverText);
            SetXmlAttribute(link, "rolloverColor", colorText(style.RolloverColor));
            SetXmlAttribute(link, "windowColor", colorText(0x808080));
            SetXmlAttribute(link, "destination", destination);
            SetXmlAttribute(link, "clickSound", QStringLiteral("false"));
            ++written;
        }
    }

    if (cancelled(progress) || !SaveXmlDocument(xml, fileName))
        return 0;
    return written;
}

QString PdfPageText(const Poppler::Page &page)
{
    QString text;
    const std::vector<std::unique_ptr<Poppler::TextBox>> words = page.textList();
    for (size_t i = 0; i < words.size(); ++i) {
        const Poppler::TextBox &word = *words[i];
        text += word.text();
        if (word.nextWord()) {
            if (word.hasSpaceAfter())
                text += ' ';
        } else if (i + 1 < words.size()) {
            text += '\n';
        }
    }
    return text;
}

namespace {

bool isRightToLeft(uint c)
{
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirR || d == QChar::DirAL;
}

bool isLeftToRight(uint c)
{
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirL || d == QChar::DirEN || d == QChar::DirAN;
}

// The words of one line of a page, left to right as they stand on it.
using PageLine = std::vector<const Poppler::TextBox *>;

std::vector<PageLine> pageLines(const std::vector<std::unique_ptr<Poppler::TextBox>> &words)
{
    std::vector<PageLine> lines(1);
    for (const std::unique_ptr<Poppler::TextBox> &word : words) {
        lines.back().push_back(word.get());
        if (!word->nextWord())
            lines.emplace_back();
    }
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

// A line's characters as they stand, left to right: each word's characters
// by their place (a right-to-left word may be drawn from its right end), a
// blank where poppler saw a gap between two words.
QString visualLineText(PageLine line)
{
    std::stable_sort(line.begin(), line.end(), [](const Poppler::TextBox *a, const Poppler::TextBox *b) {
        return a->boundingBox().left() < b->boundingBox().left();
    });
    QString text;
    for (size_t w = 0; w < line.size(); ++w) {
        const Poppler::TextBox &word = *line[w];
        const QString chars = word.text();
        std::vector<int> order(size_t(chars.size()));
        for (int i = 0; i < chars.size(); ++i)
            order[size_t(i)] = i;
        std::stable_sort(order.begin(), order.end(), [&word](int a, int b) {
            return word.charBoundingBox(a).left() < word.charBoundingBox(b).left();
        });
        if (w > 0 && line[w - 1]->boundingBox().right() < word.boundingBox().left() - 0.15 * word.boundingBox().height())
            text += ' ';
        for (const int i : order)
            text += chars.at(i);
    }
    return text;
}

} // namespace

QString RightToLeftReadingOrder(const QString &visual)
{
    // Read from the right end; a run of left-to-right text (a number, a Latin
    // word, with the blanks between its parts) keeps its own order.
    QList<uint> chars = visual.toUcs4();
    std::reverse(chars.begin(), chars.end());
    for (qsizetype i = 0; i < chars.size();) {
        if (!isLeftToRight(chars[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        for (qsizetype k = i + 1; k < chars.size() && !isRightToLeft(chars[k]); ++k)
            if (isLeftToRight(chars[k]))
                end = k;
        std::reverse(chars.begin() + i, chars.begin() + end + 1);
        i = end + 1;
    }
    return QString::fromUcs4(chars.constData(), chars.size());
}

QString PdfPageTextRightToLeft(const Poppler::Page &page)
{
    const std::vector<std::unique_ptr<Poppler::TextBox>> words = page.textList();
    QStringList lines;
    for (const PageLine &line : pageLines(words))
        lines << RightToLeftReadingOrder(visualLineText(line));
    return lines.join('\n');
}

bool ExtractPdfText(PdfPageSource source, const QString &fileName, const PdfPageNumbering &numbering,
                    IProgress *progress, bool rightToLeft)
{
    if (announce(progress, QStringLiteral("Extracting Text from PDF...")) || source.Document().isLocked())
        return false;
    const int n = source.PageCount();
    if (n <= 0)
        return false;

    const PdfBookPages pages = PdfBookPages::FromDocument(source.Document(), numbering);
    bookxml::LineDocument file;
    if (!file.Start(fileName, QStringLiteral("eBook")))
        return false;
    for (int k = 0; k < n; ++k) {
        if (cancelled(progress))
            return false;
        // A page that cannot be read gets no entry.
        if (const std::unique_ptr<Poppler::Page> page = source.Page(k))
            file.Add(bookxml::SearchPageLines(pages.BookPage(k),
                                              rightToLeft ? PdfPageTextRightToLeft(*page) : PdfPageText(*page)));
    }
    return file.Save();
}
