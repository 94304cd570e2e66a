// The PDF processor: spread test, password loop and dialog, title and page
// count, the unprotected working copy and its removal, and bad input.
#include "FakePrompter.h"
#include "PdfFixtures.h"
#include "PdfTestSupport.h"
#include "TestPaths.h"
#include "book/MakerInfo.h"
#include "pages/PDFProcessor.h"
#include "ui/PasswdDlg.h"

#include "common/AppPaths.h"
#include "common/RunOwnedEntries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

// Defined before the qpdf headers, which read this macro while they are compiled.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <poppler-qt6.h>

namespace {

// Builds a readable box with its corner at the origin, so its width is w and its height h; rotate
// is passed through in degrees, as the turned-page cases use it.
TPageBox Box(double w, double h, int rotate = 0) { return {true, 0, h, w, 0, rotate}; }

// Answers password questions from a list; records the rounds asked.
struct FakeAsker
{
    // Each ask consumes one answer from the front; once the list is empty the next ask returns
    // false, which the code under test treats as cancel.
    QStringList answers;  // next answers; an exhausted list cancels
    // The round of every ask, the cancelling one included, so a cancel after one wrong answer
    // leaves {0, 1}.
    std::vector<int> rounds;
    QStringList files;
    // The callback keeps a pointer to this asker, so the asker must outlive every processor or
    // loop given the callback.
    TAskPassword Ask()
    {
        return [this](const QString &file, int round, QString &password) {
            // Recorded before the answer list is checked, so a round that ends in cancel still
            // shows up in rounds and files.
            rounds.push_back(round);
            files.append(file);
            if (answers.isEmpty())
                return false;
            password = answers.takeFirst();
            return true;
        };
    }
};

// Lists the working copies left in the program's run folder; after a processor is destroyed the
// tests expect this list to be empty.
QStringList WorkingCopies()
{
    return QDir(RunFolder() + "quillora").entryList({"temp*.pdf"}, QDir::Files);
}

// Each test gets its own temporary folder for source PDFs, and reads prompter.messages for the
// message boxes that the processor shows.
class PdfProcessorTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakePrompter prompter;
    FakeAsker asker;

    // Writes a PDF with one page per size and an optional title; EXPECT rather than ASSERT, so a
    // failed write still returns the path and the test goes on to fail on its checks.
    QString Pdf(const QString &name, const std::vector<QSizeF> &sizes, const QString &title = {})
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(pdffixture::MakeCairoPdf(file, sizes, title));
        return file;
    }
};

} // namespace

// The cases show a spread when a later page is wider than 1.5 times the first readable page: 612 x
// 1.5 = 918, so 918 is no spread and 919 is.
TEST(PdfSpread, WidthsAndRotation)
{
    struct Case {
        const char *name;
        std::vector<TPageBox> pages;
        bool spread;
        float first;
    } cases[] = {
        {"612 1224 612", {Box(612, 792), Box(1224, 792), Box(612, 792)}, true, 612},
        {"612 918 is not above 1.5x", {Box(612, 792), Box(918, 792)}, false, 612},
        {"612 919", {Box(612, 792), Box(919, 792)}, true, 612},
        {"one wide page alone", {Box(1224, 792)}, false, 1224},
        {"turned page measured by height", {Box(612, 792), Box(1224, 792, 90)}, false, 612},
        {"turned page that is tall", {Box(612, 792), Box(612, 1300, 270)}, true, 612},
        {"-90 counts as turned", {Box(612, 792), Box(612, 1300, -90)}, true, 612},
        {"180 is not turned", {Box(612, 792), Box(612, 1300, 180)}, false, 612},
        {"turned first page", {Box(792, 612, 90), Box(1000, 792)}, true, 612},
        {"unreadable boxes skipped", {TPageBox{}, Box(600, 800), TPageBox{}, Box(700, 800)}, false, 600},
        {"no pages", {}, false, 0},
    };
    // first starts at -1, so a case in which TestSpread never sets it fails its check.
    for (const Case &c : cases) {
        float first = -1;
        // A wide page turned by 90 shows its height (792, not above 918), a tall one turned by 270
        // or -90 shows 1300, and a first page turned by 90 shows 612 against 1000.
        EXPECT_EQ(TestSpread(c.pages, first), c.spread) << c.name;
        EXPECT_EQ(first, c.first) << c.name;
    }
    // Shown widths round halves to even: 595.5 gives 596 and 594.5 gives 594.
    EXPECT_EQ(ShownPageWidth(Box(595.5, 800)), 596);  // halves to even
    EXPECT_EQ(ShownPageWidth(Box(594.5, 800)), 594);
    // The width is the right edge minus the left one: 605.276 - 10 = 595.276, which rounds to 595.
    EXPECT_EQ(ShownPageWidth({true, 10, 800, 605.276, 0, 0}), 595);
}

// OpenWithPassword first tries the remembered password, then asks in rounds numbered from 0 until
// the opener accepts an answer or the asker cancels.
TEST(PdfPassword, LoopAsksUntilMatchOrCancel)
{
    struct Case {
        const char *name;
        QString remembered;
        // The fake opener below accepts any password when right is empty.
        QString right;  // empty: the document is not protected
        QStringList answers;
        TOpenAttempt result;
        std::vector<int> rounds;
        bool cancelled;
    } cases[] = {
        {"unprotected", "", "", {}, TOpenAttempt::Opened, {}, false},
        {"remembered opens", "pw", "pw", {}, TOpenAttempt::Opened, {}, false},
        {"remembered belongs to another file", "pw", "", {}, TOpenAttempt::Opened, {}, false},
        {"right at once", "", "pw", {"pw"}, TOpenAttempt::Opened, {0}, false},
        {"wrong twice then right", "", "pw", {"a", "b", "pw"}, TOpenAttempt::Opened, {0, 1, 2}, false},
        {"cancel after a wrong one", "", "pw", {"a"}, TOpenAttempt::NeedsPassword, {0, 1}, true},
    };
    for (const Case &c : cases) {
        FakeAsker asker;
        asker.answers = c.answers;
        QString remembered = c.remembered;
        bool cancelled = false;
        // With a remembered password that opens, or a file that needs none, the asker is never
        // called and rounds stays empty.
        const TOpenAttempt r = OpenWithPassword(
            [&](const QString &pw) {
                return c.right.isEmpty() || pw == c.right ? TOpenAttempt::Opened : TOpenAttempt::NeedsPassword;
            },
            "/books/x.pdf", asker.Ask(), remembered, cancelled);
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(asker.rounds, c.rounds) << c.name;
        EXPECT_EQ(cancelled, c.cancelled) << c.name;
        // After an opened, protected document the remembered password holds the one that worked,
        // so later opens of the same import need no asking.
        if (r == TOpenAttempt::Opened && !c.right.isEmpty()) {
            EXPECT_EQ(remembered, c.right) << c.name;
        }
    }
    // A document that fails for another reason is never asked about; no asker means cancel.
    QString remembered;
    // Starts true, so the check below shows that a failure other than a password one sets
    // cancelled back to false.
    bool cancelled = true;
    FakeAsker asker;
    EXPECT_EQ(OpenWithPassword([](const QString &) { return TOpenAttempt::Failed; }, "f", asker.Ask(), remembered,
                               cancelled),
              TOpenAttempt::Failed);
    EXPECT_TRUE(asker.rounds.empty());
    EXPECT_FALSE(cancelled);
    // An empty asker callback counts as an immediate cancel: NeedsPassword comes back and
    // cancelled is set.
    EXPECT_EQ(OpenWithPassword([](const QString &) { return TOpenAttempt::NeedsPassword; }, "f", {}, remembered,
                               cancelled),
              TOpenAttempt::NeedsPassword);
    EXPECT_TRUE(cancelled);
}

// Round 0 names the file in plain text; any later round replaces it with a bold red notice that
// the password was wrong.
TEST(PasswordDialog, TextsOfFirstAndLaterRounds)
{
    TPasswordDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Enter Password");
    EXPECT_EQ(dlg.Label2->text(), "Please enter a password:");
    EXPECT_EQ(dlg.OKBtn->text(), "OK");
    EXPECT_EQ(dlg.CancelBtn->text(), "Cancel");
    EXPECT_TRUE(dlg.OKBtn->isDefault());
    EXPECT_EQ(dlg.edtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dlg.Label1->wordWrap());
    dlg.SetRound("/books/a.pdf", 0);
    // The lines are joined with \r\n, and the file name is set between single quotes.
    EXPECT_EQ(dlg.Label1->text(), "The document:\r\n'/books/a.pdf'\r\nis protected.");
    EXPECT_FALSE(dlg.Label1->font().bold());
    dlg.SetRound("/books/a.pdf", 1);
    EXPECT_EQ(dlg.Label1->text(), "The password you input is incorrect.\r\nPlease try it again.");
    EXPECT_TRUE(dlg.Label1->font().bold());
    EXPECT_EQ(dlg.Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// Three pages of 612, 1224 and 612 make a spread, since 1224 is above 918.
TEST_F(PdfProcessorTest, ReadsTitleCountAndSpreadAndWritesAnUnprotectedCopy)
{
    const QString file = Pdf("spread.pdf", {{612, 792}, {1224, 792}, {612, 792}}, "Geometry Notes");
    QString copy;
    {
        // No progress display is given here; the asker is given but is expected never to be called
        // for an unprotected file.
        TPDFProcessor pdf(file, nullptr, nullptr, asker.Ask());
        EXPECT_EQ(pdf.FPdfPageCount, 3);
        EXPECT_EQ(pdf.FTitle, "Geometry Notes");
        EXPECT_EQ(pdf.GetTitle(), "Geometry Notes");
        EXPECT_TRUE(pdf.FIsSpread);
        EXPECT_EQ(pdf.FirstPageWidth, 612.0f);
        EXPECT_EQ(pdf.FLayoutMode, 2);
        EXPECT_FALSE(pdf.FVectorOutput || pdf.FVectorProfile || pdf.FRightToLeft);
        EXPECT_TRUE(prompter.messages.isEmpty());
        // The working copy's path is kept outside the block, so its removal can be checked once
        // the processor is destroyed.
        copy = pdf.FTempFile;
        EXPECT_TRUE(copy.startsWith(RunFolder() + "quillora/temp"));
        ASSERT_TRUE(QFile::exists(copy));

        // Same pages in the same order and sizes.
        QPDF q;
        // Opened without a password: the copy must be unencrypted and keep all three pages with
        // the same widths.
        q.processFile(QFile::encodeName(copy).constData());
        EXPECT_FALSE(q.isEncrypted());
        const std::vector<TPageBox> boxes = ReadPageBoxes(q);
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(ShownPageWidth(boxes[1]), 1224);
        EXPECT_TRUE(asker.rounds.empty());
    }
    // Destroying the processor deletes its working copy.
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(WorkingCopies().isEmpty());
}

TEST_F(PdfProcessorTest, NoTitleNoSpreadAndTurnedPages)
{
    // The second page is 918 wide, exactly 1.5 times 612 and so not above it: no spread.
    const QString plain = Pdf("plain.pdf", {{612, 792}, {918, 792}});
    TPDFProcessor a(plain, nullptr, nullptr, asker.Ask());
    EXPECT_EQ(a.FPdfPageCount, 2);
    EXPECT_TRUE(a.FTitle.isEmpty());
    EXPECT_FALSE(a.FIsSpread);

    // A wide page turned by 90 degrees is measured by its height: no spread;
    // a tall page turned by 90 degrees is wide: a spread.
    const QString source = Pdf("turn.pdf", {{612, 792}, {1224, 792}, {612, 1300}});
    const QString turnedWide = dir.filePath("turned-wide.pdf");
    // Only page 1 (1224 by 792) is turned, so it shows 792 and no page is above 918.
    ASSERT_TRUE(pdffixture::RotatePdfPages(source, turnedWide, {1}, 90));
    TPDFProcessor b(turnedWide, nullptr, nullptr, asker.Ask());
    EXPECT_FALSE(b.FIsSpread);
    const QString turnedTall = dir.filePath("turned-tall.pdf");
    // Page 2 (612 by 1300) is turned as well and shows 1300, which is above 918.
    ASSERT_TRUE(pdffixture::RotatePdfPages(source, turnedTall, {1, 2}, 90));
    TPDFProcessor c(turnedTall, nullptr, nullptr, asker.Ask());
    EXPECT_TRUE(c.FIsSpread);
    // All three processors are alive at this point, so their working copies exist at the same
    // time.
    EXPECT_NE(a.FTempFile, b.FTempFile);  // live working copies never share a name
    EXPECT_NE(b.FTempFile, c.FTempFile);
}

TEST_F(PdfProcessorTest, ProtectedPdfAsksOncePerImport)
{
    const QString plain = Pdf("secret-src.pdf", {{612, 792}, {612, 792}}, "Hidden");
    const QString file = dir.filePath("secret.pdf");
    // The user password opens the file, and the second password is given as the owner password.
    ASSERT_TRUE(pdffixture::EncryptPdf(plain, file, "letmein", "owner-pw"));
    // One wrong answer and then the right one give rounds 0 and 1, both naming the same source
    // file.
    asker.answers = {"wrong", "letmein"};
    TPDFProcessor pdf(file, nullptr, nullptr, asker.Ask());
    EXPECT_EQ(asker.rounds, (std::vector<int>{0, 1}));
    EXPECT_EQ(asker.files, (QStringList{file, file}));
    EXPECT_EQ(pdf.FPdfPageCount, 2);
    EXPECT_EQ(pdf.FTitle, "Hidden");
    EXPECT_TRUE(prompter.messages.isEmpty());

    // The working copy opens without a password and holds the same pages.
    QPDF q;
    q.processFile(QFile::encodeName(pdf.FTempFile).constData());
    EXPECT_FALSE(q.isEncrypted());
    EXPECT_EQ(ReadPageBoxes(q).size(), 2u);
    // The decrypted copy is readable by its owner only.
    EXPECT_EQ(QFile::permissions(pdf.FTempFile) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // Later steps of the same import open the source again without asking.
    std::unique_ptr<QPDF> doc;
    // The remembered password from the import opens the source again, through qpdf and then
    // through poppler, with no third round.
    EXPECT_FALSE(pdf.OpenDocument(file, doc).Failed());
    EXPECT_TRUE(doc);
    std::unique_ptr<Poppler::Document> pop = pdf.OpenPopplerDocument(file);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->numPages(), 2);
    EXPECT_EQ(asker.rounds.size(), 2u);
}

TEST_F(PdfProcessorTest, CorpusPdfWithUserPassword)
{
    const QString file = dir.filePath("protected.pdf");
    // The corpus file is copied into the test's temporary folder and opened from there.
    ASSERT_TRUE(QFile::copy(testpaths::corpusFile(
                                "005-libreoffice-writer-password/libreoffice-writer-password.pdf"),
                            file));
    asker.answers = {"openpassword"};
    TPDFProcessor pdf(file, nullptr, nullptr, asker.Ask());
    EXPECT_EQ(asker.rounds, std::vector<int>{0});
    EXPECT_EQ(pdf.FPdfPageCount, 1);
    EXPECT_FALSE(pdf.FIsSpread);
    EXPECT_TRUE(QFile::exists(pdf.FTempFile));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Cancel at the first ask or after a wrong password ends the import with the
// error box naming the file.
TEST_F(PdfProcessorTest, CancelledPasswordGivesTheErrorBoxNamingTheFile)
{
    // One page, encrypted with user password "u" and owner password "o".
    const QString plain = Pdf("c-src.pdf", {{612, 792}});
    const QString file = dir.filePath("c.pdf");
    ASSERT_TRUE(pdffixture::EncryptPdf(plain, file, "u", "o"));
    struct Case
    {
        const char *name;
        QStringList answers;  // then cancel
        std::vector<int> rounds;
    } const cases[] = {
        {"at the first ask", {}, {0}},
        {"after a wrong password", {"nope"}, {0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompter.messages.clear();
        // A fresh asker for each case, since rounds and files grow across asks.
        asker = FakeAsker();
        asker.answers = c.answers;
        {
            TPDFProcessor pdf(file, nullptr, nullptr, asker.Ask());
            EXPECT_EQ(asker.rounds, c.rounds);
            // A cancelled import reads no pages and leaves no working copy, both while the
            // processor lives and after it is destroyed.
            EXPECT_EQ(pdf.FPdfPageCount, 0);
            ASSERT_EQ(prompter.messages.size(), 1);
            const ShownMessage &m = prompter.messages.first();
            EXPECT_TRUE(m.text.startsWith("Error [Security]: ")) << m.text.toStdString();
            // The box text ends with \r\n followed by the file path in single quotes.
            EXPECT_TRUE(m.text.endsWith("\r\n'" + file + "'")) << m.text.toStdString();
            EXPECT_EQ(m.icon, TMsgIcon::Error);
            EXPECT_EQ(m.caption, ApplicationTitle());
            EXPECT_FALSE(pdf.FLastError.isEmpty());
            EXPECT_TRUE(pdf.FPasswordDeclined);
            EXPECT_FALSE(QFile::exists(pdf.FTempFile));
        }
        EXPECT_TRUE(WorkingCopies().isEmpty());
    }
}

TEST_F(PdfProcessorTest, BadInputGivesTheErrorBoxAndNoPages)
{
    const QString good = Pdf("good.pdf", {{612, 792}, {612, 792}});
    // The bytes of a valid two-page PDF, read here and then edited in place below so that the page
    // tree and page objects no longer match their names.
    QByteArray goodBytes;
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        goodBytes = f.readAll();
    }
    // A readable PDF without pages shows no box here: the importer reports
    // it ("Fail to process this PDF").
    struct Case { const char *name; QByteArray bytes; bool box; } cases[] = {
        {"empty.pdf", {}, true},
        {"text.pdf", "Dear reader,\nthis is a letter, not a PDF.\n", true},
        {"header-only.pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\ngarbage garbage\n%%EOF\n", true},
        {"no-page-tree.pdf", goodBytes.replace("/Pages", "/Pagez").replace("/Type /Page", "/Type /Pag"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is written to a file named after the case, so the path in the box identifies
        // the case.
        const QString file = dir.filePath(c.name);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        prompter.messages.clear();
        {
            TPDFProcessor pdf(file, nullptr, nullptr, asker.Ask());
            EXPECT_EQ(pdf.FPdfPageCount, 0);
            EXPECT_FALSE(QFile::exists(pdf.FTempFile));
            ASSERT_EQ(prompter.messages.size(), c.box ? 1 : 0);
            if (c.box) {
                EXPECT_TRUE(prompter.messages.first().text.startsWith("Error ["));
                EXPECT_TRUE(prompter.messages.first().text.endsWith("'" + file + "'"));
            }
        }
        // Unreadable input never reaches the password loop, so the shared asker is never called.
        EXPECT_TRUE(asker.rounds.empty());
    }
    prompter.messages.clear();
    // A path with no file behind it also reads no pages and shows one box naming that path.
    TPDFProcessor missing(dir.filePath("missing.pdf"), nullptr, nullptr, asker.Ask());
    EXPECT_EQ(missing.FPdfPageCount, 0);
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.first().text.endsWith("'" + dir.filePath("missing.pdf") + "'"));
}

TEST_F(PdfProcessorTest, CancelDuringTheBuildWritesNoCopy)
{
    const QString file = Pdf("long.pdf", {{612, 792}, {612, 792}, {612, 792}});
    RecordingProgress progress;
    // The first ShowProgress call sets Cancelled, so the build stops right after it shows its
    // caption.
    progress.cancelAfter = 1;  // Cancel as soon as the build shows its caption
    TPDFProcessor pdf(file, &progress, nullptr, asker.Ask());
    EXPECT_EQ(progress.texts.first(), "Loading PDF files, please wait...");
    // A cancelled build writes no working copy and shows no error box.
    EXPECT_FALSE(QFile::exists(pdf.FTempFile));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST(WorkingCopyFile, NamesAreTakenOnlyOnceAndStaleFilesGiveWay)
{
    const QString folder = RunFolder() + "quillora/";
    QDir().mkpath(folder);
    // Nine empty files take the names temp0.pdf to temp8.pdf before any copy is made.
    for (int n = 0; n < 9; ++n) {  // stale files of an earlier run
        QFile f(folder + QString("temp%1.pdf").arg(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    std::vector<std::shared_ptr<TWorkingCopyFile>> live;
    QStringList names;
    for (int n = 0; n < 9; ++n) {
        live.push_back(TWorkingCopyFile::Create());
        ASSERT_TRUE(live.back());
        names.append(live.back()->Path());
        // Create hands out a name with no file behind it, even where an empty file of that name
        // was left before.
        EXPECT_FALSE(QFile::exists(names.last()));
    }
    names.removeDuplicates();
    // The nine live copies all have distinct names.
    EXPECT_EQ(names.size(), 9);
    QString error;
    // With nine copies live, one more Create returns null and fills error.
    EXPECT_FALSE(TWorkingCopyFile::Create(&error));
    EXPECT_FALSE(error.isEmpty());
    const QString freed = live[4]->Path();
    {
        QFile f(freed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Dropping the last reference deletes the file written at that path.
    live[4].reset();
    EXPECT_FALSE(QFile::exists(freed));
    std::shared_ptr<TWorkingCopyFile> again = TWorkingCopyFile::Create();
    ASSERT_TRUE(again);
    // The freed name is taken again by the next Create.
    EXPECT_EQ(again->Path(), freed);
}
