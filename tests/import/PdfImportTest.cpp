// PDF imports on real PDFs: pages, their pictures and the book's documents,
// several PDFs one after another, spreads, Replace.
#include "ImportChain.h"
#include "LinkPdfFixture.h"
#include "PdfFixtures.h"
#include "PopplerErrorWatch.h"
#include "TestPaths.h"
#include "common/Formats.h"

#include "FakePrompter.h"
#include "common/RunOwnedEntries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>

#include <set>

#include <unistd.h>

using namespace importtest;

namespace {

// Paths relative to the test corpus; CopyCorpusPdf copies the named PDF into the test's folder
// before it is imported, and kMinimal is fetched directly through testpaths::corpusFile.
const QString k4Pages = "004-pdflatex-4-pages/pdflatex-4-pages.pdf";
const QString kOutline = "006-pdflatex-outline/pdflatex-outline.pdf";
const QString kLink = "016-libre-office-link/libre-office-link.pdf";
const QString kMinimal = "001-trivial/minimal-document.pdf";
const QString kPassword = "005-libreoffice-writer-password/libreoffice-writer-password.pdf";

// Reads a whole file, or returns the marker "<missing>" when it cannot be opened. A before/after
// comparison then still works on absent documents: two missing files compare equal, while a
// missing file never equals an empty one.
QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Working copies left in the private temporary folder.
QStringList WorkingCopies()
{
    QStringList found;
    // Searches every subfolder of the temporary folder for files matching temp*.pdf. The tests
    // expect an empty list, whether the import succeeded or failed, so no working copy is left
    // behind.
    QDirIterator it(GetTempFolder(), {"temp*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

QStringList PagesXmlLines(const BookState &book)
{
    // The document is read as Latin-1 and split on CRLF, with blank lines dropped. The counts the
    // tests expect are the page count plus two: 4 pages give 6 lines, 26 give 28, 3 give 5.
    return QString::fromLatin1(FileBytes(book.DataFolder() + "pages.xml")).split("\r\n", Qt::SkipEmptyParts);
}

} // namespace

TEST(PdfImport, FourPagesIntoAnEmptyBook)
{
    FakePrompter prompts;
    // The watch is created before the chain and the import, so it collects every message poppler
    // reports while this test runs.
    PopplerErrorWatch poppler;
    ImportChain c;
    const QString pdf = CopyCorpusPdf(k4Pages, c.t.dir.path());
    c.importer.ImportPdf(pdf);
    ASSERT_TRUE(c.finish());

    EXPECT_EQ(c.t.book.PageCount(), 4);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(c.t.pictureSize(QString("content/pages/page%1.jpg").arg(n)), QSize(1240, 1754)) << n;
        EXPECT_TRUE(c.t.exists(QString("content/design/page%1.jpg").arg(n))) << n;
        EXPECT_EQ(c.t.pictureSize(QString("content/thumbs/thumb%1.jpg").arg(n)), QSize(149, 210)) << n;
    }
    EXPECT_TRUE(c.t.exists("data/search.xml"));
    EXPECT_EQ(PagesXmlLines(c.t.book).size(), 6);
    // The book is marked modified exactly once, with true, for the whole import.
    EXPECT_EQ(c.calls.modified, std::vector<bool>{true});
    EXPECT_EQ(c.bookName, "pdflatex-4-pages");
    EXPECT_TRUE(WorkingCopies().isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
    // Every document handed to poppler (the working copy among them) reads cleanly.
    EXPECT_EQ(poppler.Messages().join(QLatin1Char('\n')).toStdString(), "");
}

TEST(PdfImport, AnUntitledBookIsNamedAfterTheFileWithBlanksForPercent20)
{
    FakePrompter prompts;
    ImportChain c;
    // The source file's name holds a literal "%20". The expected book name "My Book" shows the
    // import turns it into a blank and drops the extension.
    const QString pdf = c.source("My%20Book.pdf");
    ASSERT_TRUE(QFile::copy(testpaths::corpusFile(kMinimal), pdf));
    c.importer.ImportPdf(pdf);
    ASSERT_TRUE(c.finish());
    EXPECT_EQ(c.bookName, "My Book");
    EXPECT_EQ(c.t.book.PageCount(), 1);
}

TEST(PdfImport, AProtectedPdfAsksForItsPasswordAndImports)
{
    FakePrompter prompts;
    ImportChain c;
    c.importer.ImportPdf(CopyCorpusPdf(kPassword, c.t.dir.path()));
    ASSERT_TRUE(c.finish());
    EXPECT_EQ(c.t.book.PageCount(), 1);
    // Only "at least once" is checked, so the test still holds if the importer asks more than once
    // before the password is accepted.
    EXPECT_GE(c.passwordAsks, 1);
    EXPECT_TRUE(c.t.exists("content/pages/page1.jpg"));
}

// Cancel in the password dialog, at once or after a wrong password, ends the
// import with the one box that names the file: no request to send it in.
TEST(PdfImport, ACancelledPasswordEndsTheImportWithTheBoxNamingTheFile)
{
    const struct
    {
        const char *what;
        QStringList answers;  // then Cancel
    } cases[] = {
        {"cancelled at once", {}},
        {"cancelled after a wrong password", {"wrong"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        FakePrompter prompts;
        ImportChain c;
        QStringList answers = k.answers;
        // Stands in for the password dialog. It hands out the queued answers one at a time and
        // then returns false, which the importer takes as Cancel. An empty list cancels at the
        // first ask.
        c.importer.AskPassword = [&](const QString &, int, QString &password) {
            if (answers.isEmpty())
                return false;
            password = answers.takeFirst();
            return true;
        };
        const QString pdf = CopyCorpusPdf(kPassword, c.t.dir.path());
        // ImportPdf returns 0 here, and nothing else happened: no page, no name, no modified call,
        // no completion still running.
        EXPECT_EQ(c.importer.ImportPdf(pdf), 0);
        EXPECT_FALSE(c.completion.Running()) << "nothing waits for the pages";
        EXPECT_EQ(c.t.book.PageCount(), 0);
        EXPECT_FALSE(c.t.exists("content/pages/page1.jpg"));
        EXPECT_TRUE(c.bookName.isEmpty());
        EXPECT_TRUE(c.calls.modified.empty());
        EXPECT_TRUE(WorkingCopies().isEmpty());
        ASSERT_EQ(prompts.messages.size(), 1);
        // The single box starts with the security error and ends with the file's path in single
        // quotes, so the user sees which file was refused.
        EXPECT_TRUE(prompts.messages.first().text.startsWith("Error [Security]"));
        EXPECT_TRUE(prompts.messages.first().text.endsWith("'" + pdf + "'"));
        EXPECT_EQ(prompts.messages.first().icon, TMsgIcon::Error);
    }
}

TEST(PdfImport, AnUnreadablePdfShowsTheBoxAndEndsTheImport)
{
    FakePrompter prompts;
    ImportChain c;
    // The book already holds one page with its design picture. The failed import must leave that
    // count at 1 rather than resetting it.
    c.t.book.SetPageCount(1);
    WriteDesignPages(c.t.book, 1, 1);
    QFile bad(c.source("bad.pdf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file carries a PDF header followed by junk, so it gets past a header check and fails
    // only when it is parsed.
    bad.write("%PDF-1.4 this is no PDF");
    bad.close();
    EXPECT_EQ(c.importer.ImportPdf(c.source("bad.pdf")), 0);
    EXPECT_FALSE(c.completion.Running()) << "nothing waits for the pages";
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.last().text.startsWith("Fail to process this PDF:\r\n\r\n" + c.source("bad.pdf")));
    EXPECT_EQ(prompts.messages.last().icon, TMsgIcon::Error);
    EXPECT_EQ(c.t.book.PageCount(), 1);
    EXPECT_TRUE(c.calls.modified.empty());
    EXPECT_TRUE(WorkingCopies().isEmpty());
}

// A working copy that cannot be written is no fault of the PDF: the box
// says why, and nobody is asked to send the PDF in.
TEST(PdfImport, AWorkingCopyThatCannotBeWrittenSaysWhyWithoutAskingForThePdf)
{
    FakePrompter prompts;
    ImportChain c;
    ASSERT_TRUE(pdffixture::MakeCairoPdf(c.source("fine.pdf"), {QSizeF(300, 400)}));
    // The working copies' folder is taken by a file.
    const QString blocker = RunFolder() + "quillora";
    QDir(blocker).removeRecursively();
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(c.importer.ImportPdf(c.source("fine.pdf")), 0);
    // The blocker is removed before any ASSERT can end the test early, so later tests can create
    // the folder again.
    QFile::remove(blocker);
    EXPECT_FALSE(c.completion.Running());
    ASSERT_FALSE(prompts.messages.isEmpty());
    for (const auto &message : prompts.messages)
        EXPECT_FALSE(message.text.contains("Please send")) << message.text.toStdString();
    EXPECT_TRUE(prompts.messages.last().text.startsWith("Error occurred when saving image file.\r\n"))
        << prompts.messages.last().text.toStdString();
    EXPECT_EQ(c.t.book.PageCount(), 0);
    EXPECT_TRUE(WorkingCopies().isEmpty());
}

TEST(PdfImport, APdfThatCannotBeDrawnShowsTheBoxAndLeavesTheDocumentsAsTheyWere)
{
    const QStringList documents = {"data/contents.xml", "data/hotlinks.xml", "data/search.xml"};
    // Each page count is tried on an empty book and on a book that already has its own contents,
    // link and search documents. This covers both drawing paths the case comments name.
    struct Case { const char *what; bool bookHasDocuments; int pages; } cases[] = {
        {"one page into an empty book", false, 1},         // drawn directly
        {"twelve pages into an empty book", false, 12},    // drawn by render jobs
        {"one page after a book's own documents", true, 1},
        {"twelve pages after a book's own documents", true, 12},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        FakePrompter prompts;
        ImportChain c;
        if (k.bookHasDocuments) {
            // Two corpus imports give the book its contents, link and search documents. Their
            // bytes are then recorded as the state that must survive.
            c.importer.ImportPdf(CopyCorpusPdf(kOutline, c.t.dir.path()));
            ASSERT_TRUE(c.finish());
            c.importer.ImportPdf(CopyCorpusPdf(kLink, c.t.dir.path()));
            ASSERT_TRUE(c.finish());
        }
        const int pagesBefore = c.t.book.PageCount();
        QList<QByteArray> before;
        for (const QString &d : documents)
            before << FileBytes(c.t.path(d));
        ASSERT_TRUE(pdffixture::MakeCairoPdf(c.source("good.pdf"), std::vector<QSizeF>(size_t(k.pages), {144, 144})));
        // Only the first page's content stream is broken; the other pages of the twelve-page case
        // are intact and still must not be added.
        ASSERT_TRUE(pdffixture::BreakPageContents(c.source("good.pdf"), c.source("broken.pdf"), 0));
        // Messages from the earlier imports are dropped, so that the single expected box belongs
        // to the broken PDF.
        prompts.messages.clear();

        c.importer.ImportPdf(c.source("broken.pdf"));
        // finish still succeeds: the failure is reported through the box, not by leaving the chain
        // hanging.
        ASSERT_TRUE(c.finish());

        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].text.startsWith("Fail to process this PDF:\r\n\r\n" + c.source("broken.pdf")))
            << qPrintable(prompts.messages[0].text);
        EXPECT_EQ(prompts.messages[0].icon, TMsgIcon::Error);
        EXPECT_EQ(c.t.book.PageCount(), pagesBefore);
        // No page picture was written past the old last page, so a partly drawn import leaves
        // nothing behind.
        EXPECT_FALSE(c.t.exists(QString("content/pages/page%1.jpg").arg(pagesBefore + 1)));
        for (int i = 0; i < documents.size(); ++i)
            EXPECT_EQ(FileBytes(c.t.path(documents[i])), before[i]) << qPrintable(documents[i]);
        EXPECT_TRUE(WorkingCopies().isEmpty());
    }
}

TEST(PdfImport, TwentyFivePagesInTwoJobsAfterAPicture)
{
    FakePrompter prompts;
    ImportChain c;
    std::vector<QSizeF> sizes(25, QSizeF(200, 300));
    ASSERT_TRUE(pdffixture::MakeCairoPdf(c.source("25.pdf"), sizes));
    ASSERT_TRUE(WriteTestJpeg(c.source("cover.jpg"), 100, 150));
    // The fake open dialog returns both files in one answer: the picture becomes page 1, and the
    // PDF's 25 pages follow as pages 2 to 26.
    prompts.openAnswers << QStringList{c.source("cover.jpg"), c.source("25.pdf")};
    EXPECT_TRUE(c.commands.AddPagesFromFiles());
    ASSERT_TRUE(c.finish());

    EXPECT_EQ(c.t.book.PageCount(), 26);
    EXPECT_EQ(c.t.pictureSize("content/pages/page1.jpg"), QSize(100, 150));
    for (int n = 2; n <= 26; ++n)
        EXPECT_EQ(c.t.pictureSize(QString("content/pages/page%1.jpg").arg(n)), QSize(417, 625)) << n;
    EXPECT_FALSE(c.t.exists("content/pages/page27.jpg"));
    EXPECT_EQ(PagesXmlLines(c.t.book).size(), 28);
}

TEST(PdfImport, SeveralPdfsContinueThePageNumberingOneAfterAnother)
{
    FakePrompter prompts;
    ImportChain c;
    // Pages of different sizes tell the PDFs apart in the page pictures.
    ASSERT_TRUE(pdffixture::MakeCairoPdf(c.source("a.pdf"), std::vector<QSizeF>(12, QSizeF(144, 144))));
    ASSERT_TRUE(pdffixture::MakeCairoPdf(c.source("b.pdf"), std::vector<QSizeF>(3, QSizeF(288, 144))));
    ASSERT_TRUE(pdffixture::MakeCairoPdf(c.source("c.pdf"), std::vector<QSizeF>(11, QSizeF(144, 288))));
    prompts.openAnswers << QStringList{c.source("a.pdf"), c.source("b.pdf"), c.source("c.pdf")};
    EXPECT_TRUE(c.commands.AddPagesFromFiles());
    ASSERT_TRUE(c.finish());

    EXPECT_EQ(c.t.book.PageCount(), 26);
    for (int n = 1; n <= 26; ++n) {
        // Page sizes trace back to the PDFs. Pages 1-12 come from a.pdf, at 144 points, which is
        // 300 pixels. Pages 13-15 come from b.pdf, 288 x 144, which is 600 x 300. Pages 16-26 come
        // from c.pdf, 144 x 288, which is 300 x 600.
        const QSize expected = n <= 12 ? QSize(300, 300) : n <= 15 ? QSize(600, 300) : QSize(300, 600);
        EXPECT_EQ(c.t.pictureSize(QString("content/pages/page%1.jpg").arg(n)), expected) << n;
        EXPECT_EQ(c.t.pictureSize(QString("content/design/page%1.jpg").arg(n)), expected) << n;
    }
    // ShowBook is called once per PDF, three in all, instead of once for the whole selection.
    EXPECT_EQ(c.calls.showBook.size(), 3u) << "each import completes on its own";
    EXPECT_TRUE(WorkingCopies().isEmpty());
}

TEST(PdfImport, ASpreadPdfMakesTwoBookPagesOfEachWidePage)
{
    FakePrompter prompts;
    ImportChain c;
    // The first page is narrow and is kept whole. The two 288-point-wide pages are each cut into
    // two halves of 144 x 216 points. That makes 1 + 2 + 2 = 5 pages, each 300 x 450 pixels at 150
    // dpi.
    ASSERT_TRUE(pdffixture::MakeCairoPdf(c.source("spread.pdf"),
                                         {QSizeF(144, 216), QSizeF(288, 216), QSizeF(288, 216)}));
    c.importer.ImportPdf(c.source("spread.pdf"));
    ASSERT_TRUE(c.finish());
    EXPECT_EQ(c.t.book.PageCount(), 5);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(c.t.pictureSize(QString("content/pages/page%1.jpg").arg(n)), QSize(300, 450)) << n;
}

TEST(PdfImport, ReplaceKeepsTheBooksDocumentsAndLeavesNoScratchFiles)
{
    FakePrompter prompts;
    ImportChain c;
    c.importer.ImportPdf(CopyCorpusPdf(kOutline, c.t.dir.path()));
    ASSERT_TRUE(c.finish());
    c.importer.ImportPdf(CopyCorpusPdf(kLink, c.t.dir.path()));
    ASSERT_TRUE(c.finish());
    // The outline and link corpus PDFs together give the book 5 pages and all three documents.
    // Replace must keep those documents byte for byte.
    ASSERT_EQ(c.t.book.PageCount(), 5);
    const QStringList documents = {"data/contents.xml", "data/hotlinks.xml", "data/search.xml"};
    QList<QByteArray> before;
    for (const QString &d : documents) {
        ASSERT_TRUE(c.t.exists(d)) << qPrintable(d);
        before << FileBytes(c.t.path(d));
    }

    ASSERT_TRUE(pdffixture::MakeCairoPdf(c.source("new.pdf"), std::vector<QSizeF>(3, QSizeF(144, 144))));
    prompts.openAnswers << QStringList{c.source("new.pdf")};
    // The argument is the window caption that a box from this command would carry. Replace then
    // takes new.pdf from the queued dialog answer.
    c.commands.SwitchPdfCommand("Quillora");
    ASSERT_TRUE(c.finish());

    EXPECT_EQ(c.t.book.PageCount(), 3);
    EXPECT_EQ(c.t.pictureSize("content/pages/page1.jpg"), QSize(300, 300));
    // Replace drops every page past the new PDF's three, together with their pictures and
    // thumbnails.
    EXPECT_FALSE(c.t.exists("content/pages/page4.jpg"));
    EXPECT_FALSE(c.t.exists("content/thumbs/thumb5.jpg"));
    for (int i = 0; i < documents.size(); ++i)
        EXPECT_EQ(FileBytes(c.t.path(documents[i])), before[i]) << qPrintable(documents[i]);
    // Temporary documents that might be written while the book's documents are handled must not
    // remain after Replace.
    for (const char *scratch : {"data/contents1.xml", "data/hotlinks_tmp.xml", "data/search_tmp.xml"})
        EXPECT_FALSE(c.t.exists(scratch)) << scratch;
    EXPECT_TRUE(WorkingCopies().isEmpty());
    EXPECT_EQ(PagesXmlLines(c.t.book).size(), 5);
    IniFile settings(ImportSettingsFile(c.t.book));
    // The replacing PDF is recorded as the last PDF in the book's import settings.
    EXPECT_EQ(settings.ReadString("Options", "LastPDFFileName", ""), c.source("new.pdf"));
}

TEST(PdfImport, AReplaceWhosePdfCannotBeReadLeavesTheBookAsItWas)
{
    FakePrompter prompts;
    ImportChain c;
    c.importer.ImportPdf(CopyCorpusPdf(k4Pages, c.t.dir.path()));
    ASSERT_TRUE(c.finish());
    const QByteArray page2 = FileBytes(c.t.path("content/pages/page2.jpg"));
    c.calls.modified.clear();

    QFile bad(c.source("bad.pdf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no PDF");
    bad.close();
    // The selection pairs the unreadable PDF with a picture that does not exist. The unreadable
    // PDF alone must stop the whole Replace before any page of the book is touched.
    prompts.openAnswers << QStringList{c.source("bad.pdf"), c.source("gone.jpg")};
    c.commands.ReplacePagesFromFiles();
    // The failure is synchronous: nothing is left running, so finish is not needed.
    EXPECT_FALSE(c.completion.Running());

    EXPECT_EQ(c.t.book.PageCount(), 4);
    EXPECT_EQ(FileBytes(c.t.path("content/pages/page2.jpg")), page2);
    EXPECT_TRUE(c.t.exists("content/thumbs/thumb4.jpg"));
    EXPECT_TRUE(c.calls.modified.empty());
    EXPECT_FALSE(c.importer.ClearPending());
}

TEST(PdfImport, ReplaceOnAnEmptyBookOnlySaysSo)
{
    FakePrompter prompts;
    ImportChain c;
    prompts.openAnswers << QStringList{c.source("x.pdf")};
    c.commands.SwitchPdfCommand("Untitled - Quillora");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "This book is empty now. \r\n\r\n"
                                        "Please click \"Add PDF\" button to load PDF or images first.");
    EXPECT_EQ(prompts.messages[0].caption, "Untitled - Quillora");
    EXPECT_EQ(prompts.messages[0].icon, TMsgIcon::Information);
    // The queued dialog answer is still there, which shows the empty-book check runs before any
    // file dialog is shown.
    EXPECT_EQ(prompts.openAnswers.size(), 1) << "no dialog";
}

// The links the import takes from a PDF become the book's link records,
// each import's after the ones before; a Replace keeps the book's records.
// The documents handed to poppler on the way read without an error.
TEST(PdfImport, ThePdfsLinksBecomeTheBooksLinkRecords)
{
    FakePrompter prompts;
    PopplerErrorWatch poppler;
    ImportChain c;
    ASSERT_TRUE(pdffixture::WriteRewrittenLinkPdf(c.source("guide.pdf"), pdffixture::LinkedBookLayout()));
    c.importer.ImportPdf(c.source("guide.pdf"));
    ASSERT_TRUE(c.finish());
    c.importer.ImportPdf(c.source("guide.pdf"));
    ASSERT_TRUE(c.finish());
    // The same three-page PDF is imported twice, giving 6 pages; the second copy's links must
    // point into pages 4 to 6.
    ASSERT_EQ(c.t.book.PageCount(), 6);

    // 300-point pages drawn at 150 dpi: 625 pixels wide.
    const int designWidth = c.t.pictureSize("content/design/page1.jpg").width();
    ASSERT_EQ(designWidth, 625);
    // Link rectangles are given in PDF points and stored in design-picture pixels. For example, x
    // = 30 becomes 30 * 625 / 300 = 62.5, checked within one pixel.
    const double scale = designWidth / 300.0;
    // In these records, type 0 carries a page number as its URL and type 1 a web address. The
    // second import's page targets are the first import's plus three, for example "3" becomes "6".
    struct Expected { int page; int type; const char *url; double x, y, w, h; } expected[] = {
        {1, 0, "3", 30, 80, 120, 20},
        {1, 0, "2", 30, 120, 120, 20},
        {1, 1, "https://example.com/guide", 30, 160, 170, 20},
        {3, 0, "1", 100, 250, 100, 50},
        // the second import's pages follow the first's
        {4, 0, "6", 30, 80, 120, 20},
        {4, 0, "5", 30, 120, 120, 20},
        {4, 1, "https://example.com/guide", 30, 160, 170, 20},
        {6, 0, "4", 100, 250, 100, 50},
    };
    ASSERT_EQ(c.t.book.LinkInfos().size(), std::size(expected));
    std::set<int> ids;
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const TLinkInfo &link = *c.t.book.LinkInfos()[i];
        const Expected &e = expected[i];
        EXPECT_EQ(link.PageNumber, e.page);
        EXPECT_EQ(StoredCode(link.LinkType), e.type);
        EXPECT_EQ(link.URL, e.url);
        EXPECT_NEAR(link.Left, e.x * scale, 1);
        EXPECT_NEAR(link.Top, e.y * scale, 1);
        EXPECT_NEAR(link.Width, e.w * scale, 1);
        EXPECT_NEAR(link.Height, e.h * scale, 1);
        EXPECT_EQ(link.RolloutOpacity, 10);
        EXPECT_EQ(link.RolloverOpacity, 30);
        ids.insert(link.Id);
    }
    // Ids must differ across both imports, so records of the second import do not reuse the
    // first's.
    EXPECT_EQ(ids.size(), std::size(expected)) << "every record has an Id of its own";

    // Replace takes the book's links as they are.
    ASSERT_TRUE(pdffixture::WriteRewrittenLinkPdf(c.source("other.pdf"), pdffixture::LinkedBookLayout()));
    prompts.openAnswers << QStringList{c.source("other.pdf")};
    c.commands.SwitchPdfCommand("Quillora");
    ASSERT_TRUE(c.finish());
    EXPECT_EQ(c.t.book.PageCount(), 3);
    ASSERT_EQ(c.t.book.LinkInfos().size(), std::size(expected));
    // After Replace the record for page 4 still targets page "6", although the book now has three
    // pages: the records are kept exactly as they were.
    EXPECT_EQ(c.t.book.LinkInfos()[4]->URL, "6");

    EXPECT_EQ(poppler.Messages().join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// With the setting TextDirection 1 the page text is read right to left.
TEST(PdfImport, RightToLeftPageTextFollowsTheTextDirectionSetting)
{
    using pdffixture::GlyphSpec;
    // "שלום 12" as a right-to-left line shows it: the number at the left.
    const std::vector<GlyphSpec> shown = {{'1', 50},     {'2', 56},     {QChar(0x05DD), 66},
                                          {QChar(0x05D5), 72}, {QChar(0x05DC), 78}, {QChar(0x05E9), 84}};
    pdffixture::PdfLayout layout;
    layout.pages.resize(1);
    layout.pages[0].width = 300;
    layout.pages[0].height = 400;
    layout.pages[0].glyphLines = {{350, shown}};
    // With direction "0" the logical right-to-left string must be absent from the search text;
    // with "1" it must be present. The setting is written before the import reads it.
    for (const char *direction : {"0", "1"}) {
        SCOPED_TRACE(direction);
        FakePrompter prompts;
        ImportChain c;
        ASSERT_TRUE(pdffixture::WriteLinkPdf(c.source("hebrew.pdf"), layout));
        IniFile(ImportSettingsFile(c.t.book)).WriteString("Settings", "TextDirection", direction);
        c.importer.ImportPdf(c.source("hebrew.pdf"));
        ASSERT_TRUE(c.finish());
        const QString text = QString::fromUtf8(FileBytes(c.t.path("data/search.xml")));
        EXPECT_EQ(text.contains(QStringLiteral("<![CDATA[שלום 12]]>")), QByteArray(direction) == "1")
            << text.toStdString();
    }
}

// Thumbnails stay thumbnails whatever size a PDF gives its pages: within
// 320 x 320 pixels, at the page's shape; ordinary pages, a ledger page on its
// side too, keep their 18 dpi.
TEST(PdfImport, ThumbnailsOfHugePagesStayWithinTheThumbnailBox)
{
    FakePrompter prompts;
    ImportChain c;
    // A low dpi keeps the page pictures of these pages small; no page is
    // split as a spread.
    IniFile settings(ImportSettingsFile(c.t.book));
    settings.WriteInteger("Settings", "DPI", 18);
    settings.WriteInteger("Settings", "PDFLayout", 1);
    const QString pdf = c.source("huge pages.pdf");
    // At 18 dpi a point is a quarter pixel. So 612 x 792 gives 153 x 198 and 1224 x 792 gives 306
    // x 198, both inside the box. 14400 points give 3600 pixels, so that page is scaled down into
    // 320 x 320 at its shape. For example, 14400 x 1440 gives 320 x 32, 100 x 14400 gives 2 x 320,
    // and 1e7 x 100 gives 320 x 1, with the tiny side kept at one pixel.
    ASSERT_TRUE(pdffixture::MakeCairoPdf(pdf, {{612, 792}, {14400, 14400}, {1e7, 100}, {100, 14400}, {14400, 1440}, {1224, 792}}));
    c.importer.ImportPdf(pdf);
    ASSERT_TRUE(c.finish());
    ASSERT_EQ(c.t.book.PageCount(), 6);
    const QSize thumbs[] = {{153, 198}, {320, 320}, {320, 1}, {2, 320}, {320, 32}, {306, 198}};
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(c.t.pictureSize(QString("content/thumbs/thumb%1.jpg").arg(n)), thumbs[n - 1]) << n;
    EXPECT_TRUE(prompts.messages.isEmpty());
    // The program settings outlive the book: the next test starts without them.
    settings.DeleteKey("Settings", "DPI");
    settings.DeleteKey("Settings", "PDFLayout");
}

// A PDF the program cannot read is not the PDF's fault: the box says why,
// and asks for no file.
TEST(PdfImport, AFileThatCannotBeReadSaysWhyInsteadOfBlamingThePdf)
{
    struct Case
    {
        const char *name;
        // mode only picks the setup. 0 writes a bare PDF header and clears every permission; any
        // other value writes an empty file readable by its owner.
        int mode;  // permissions of the file
        const char *why;
        bool needsNoRoot;
    };
    const Case cases[] = {
        {"empty.pdf", 0644, "The file is empty (0 bytes).", false},
        {"unreadable.pdf", 0, "It cannot be read: Permission denied.", true},
    };
    for (const Case &c : cases) {
        if (c.needsNoRoot && ::geteuid() == 0)
            continue;  // root reads whatever the permissions say
        SCOPED_TRACE(c.name);
        FakePrompter prompts;
        // Named c2 because c already names the case.
        ImportChain c2;
        const QString file = c2.source(c.name);
        ASSERT_TRUE(WriteBytesFile(file, c.mode == 0 ? QByteArray("%PDF-1.4\n") : QByteArray()));
        ASSERT_TRUE(QFile::setPermissions(file, c.mode == 0 ? QFileDevice::Permissions() : QFileDevice::ReadOwner));
        EXPECT_EQ(c2.importer.ImportPdf(file), 0);
        EXPECT_FALSE(c2.completion.Running());
        ASSERT_EQ(prompts.messages.size(), 1);
        // The box names the file and the cause, with no request to send the file in.
        EXPECT_EQ(prompts.messages[0].text, "This file cannot be read:\r\n\r\n" + file + "\r\n\r\n" + c.why);
        EXPECT_EQ(c2.t.book.PageCount(), 0);
        // LastSourceFile stays empty, so an unreadable file is never recorded as the book's
        // source.
        EXPECT_TRUE(c2.t.book.LastSourceFile().isEmpty()) << "the book is left as it was";
    }
}
