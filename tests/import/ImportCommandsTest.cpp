// The file loops of Add, Replace and dropped files: which files are taken,
// in which order, and what is remembered of them.
#include "ImportChain.h"

#include "FakePrompter.h"
#include "MetafileFixtures.h"
#include "PdfFixtures.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>

using namespace importtest;

// The table expects DroppedFileKind to match case-insensitively on the whole text after the file
// name's last dot: "x.tiff", "x.ti", "x.jp" and "x.swf;" are refused, and "dir.v2/i.png" shows
// that a dot in a folder name does not count.
TEST(DropFilter, TakesWholeExtensionsOnly)
{
    const struct { const char *name; TImportKind kind; } cases[] = {
        {"a.pdf", TImportKind::Pdf},       {"A.PDF", TImportKind::Pdf},
        {"b.jpg", TImportKind::Jpeg},      {"b.JPEG", TImportKind::Jpeg},
        {"c.swf", TImportKind::Swf},       {"x.tif", TImportKind::Image},
        {"d.gif", TImportKind::Image},     {"e.png", TImportKind::Image},
        {"f.bmp", TImportKind::Image},     {"g.wmf", TImportKind::Image},
        {"h.emf", TImportKind::Image},     {"dir.v2/i.png", TImportKind::Image},
        {"x.tiff", TImportKind::Unsupported}, {"x.ti", TImportKind::Unsupported},
        {"x.p", TImportKind::Unsupported},    {"x.jp", TImportKind::Unsupported},
        {"x.pdf.txt", TImportKind::Unsupported}, {"noextension", TImportKind::Unsupported},
        {"x.", TImportKind::Unsupported},     {"x.swf;", TImportKind::Unsupported},
        {"x.docx", TImportKind::Unsupported},
    };
    // Each case prints its own name when it fails, so one bad entry in the table points to itself.
    for (const auto &c : cases)
        EXPECT_EQ(DroppedFileKind(c.name), c.kind) << c.name;
    // The Add dialog tries every other extension as a picture.
    EXPECT_EQ(ChosenFileKind("x.tiff"), TImportKind::Image);
    // An upper-case JPG extension still counts as a JPEG in the Add dialog, not as a general
    // picture.
    EXPECT_EQ(ChosenFileKind("x.JPG"), TImportKind::Jpeg);
}

TEST(ImportCommands, DroppedFilesSkipWhatTheyCannotTake)
{
    FakePrompter prompts;
    ImportChain c;
    // Clearing the section first means the LastPDFPath check at the end cannot pass or fail on a
    // value left by an earlier test.
    IniFile(ProgramIniPath()).EraseSection("Options");  // the untitled book's settings file too
    ASSERT_TRUE(WriteTestJpeg(c.source("one.jpg"), 100, 100));
    ASSERT_TRUE(WriteTestPng(c.source("x.tiff"), 50, 50));
    ASSERT_TRUE(TestPicture(120, 60).save(c.source("x.tif"), "TIFF"));
    ASSERT_TRUE(WriteTestPng(c.source("noext"), 50, 50));
    ASSERT_TRUE(WriteTestPng(c.source("y.jp"), 50, 50));
    // A directory whose name looks like a PDF, so the drop has to tell folders from files.
    QDir().mkpath(c.source("folder.pdf"));
    ASSERT_TRUE(WriteTestSwf(c.source("m.swf"), 100, 50));

    // Page numbers follow the order of the accepted files, so the skipped entries between them
    // must leave no gaps.
    c.commands.ImportDroppedFiles({c.source("one.jpg"), c.source("x.tiff"), c.source("noext"), c.source("folder.pdf"),
                                   c.source("gone.png"), c.source("y.jp"), c.source("x.tif"), c.source("m.swf")});
    ASSERT_TRUE(c.finish());

    EXPECT_EQ(c.t.book.PageCount(), 3);
    EXPECT_EQ(c.t.pictureSize("content/pages/page1.jpg"), QSize(100, 100));
    // The second page is the TIFF, 120 by 60, turned into a .jpg page.
    EXPECT_EQ(c.t.pictureSize("content/pages/page2.jpg"), QSize(120, 60));
    EXPECT_TRUE(c.t.exists("content/pages/page3.swf"));
    // There is no fourth page, so none of the refused entries made one.
    EXPECT_FALSE(c.t.exists("content/pages/page4.jpg"));
    // The drop's own end shows the book from page 1, reloading a book that was empty.
    ASSERT_FALSE(c.calls.showBook.empty());
    EXPECT_TRUE(c.calls.showBook.front());
    // Dropped files are not remembered.
    IniFile settings(ImportSettingsFile(c.t.book));
    // Neither the book's last PDF name nor the program's last folder is written by a drop.
    EXPECT_FALSE(settings.ValueExists("Options", "LastPDFFileName"));
    EXPECT_FALSE(IniFile(ProgramIniPath()).ValueExists("Options", "LastPDFPath"));
}

// The truncated WMF, which keeps only its first 30 bytes, is refused with one message naming it.
// It takes no page number, so the good WMF after it becomes page 2.
TEST(ImportCommands, DroppedMetafilesBecomePagesInTheirOrder)
{
    FakePrompter prompts;
    ImportChain c;
    ASSERT_TRUE(WriteBytesFile(c.source("shapes.emf"), metafilefixture::TwoShapesEmf()));
    ASSERT_TRUE(WriteBytesFile(c.source("broken.wmf"), metafilefixture::TwoShapesWmf(true).left(30)));
    ASSERT_TRUE(WriteBytesFile(c.source("shapes.wmf"), metafilefixture::TwoShapesWmf(true)));
    c.commands.ImportDroppedFiles({c.source("shapes.emf"), c.source("broken.wmf"), c.source("shapes.wmf")});
    ASSERT_TRUE(c.finish());

    EXPECT_EQ(c.t.book.PageCount(), 2);
    EXPECT_EQ(c.t.pictureSize("content/pages/page1.jpg"), QSize(300, 150));
    EXPECT_EQ(c.t.pictureSize("content/pages/page2.jpg"), QSize(300, 150));
    // The thumbnail keeps the page's 2:1 shape: 300 by 150 becomes 200 by 100.
    EXPECT_EQ(c.t.pictureSize("content/thumbs/thumb2.jpg"), QSize(200, 100));
    ASSERT_EQ(prompts.messages.size(), 1) << "the broken one is refused";
    EXPECT_TRUE(prompts.messages[0].text.contains(c.source("broken.wmf")));
}

TEST(ImportCommands, AddRemembersTheFolderAndTheLastPdfTaken)
{
    FakePrompter prompts;
    ImportChain c;
    IniFile(ProgramIniPath()).EraseSection("Options");
    ASSERT_TRUE(pdffixture::MakeCairoPdf(c.source("first.pdf"), {QSizeF(144, 144)}));
    ASSERT_TRUE(pdffixture::MakeCairoPdf(c.source("second.pdf"), {QSizeF(144, 144)}));
    ASSERT_TRUE(WriteTestJpeg(c.source("p.jpg"), 80, 80));

    // Only pictures: LastPDFFileName stays as it was.
    IniFile(ImportSettingsFile(c.t.book)).WriteString("Options", "LastPDFFileName", "/old/book.pdf");
    // Each list queued on openAnswers is what the fake open dialog returns for one call.
    prompts.openAnswers << QStringList{c.source("p.jpg")};
    EXPECT_TRUE(c.commands.AddPagesFromFiles());
    ASSERT_TRUE(c.finish());
    IniFile settings(ImportSettingsFile(c.t.book));
    EXPECT_EQ(settings.ReadString("Options", "LastPDFFileName", ""), "/old/book.pdf");
    // The remembered folder is the folder of the chosen files, with a trailing slash.
    EXPECT_EQ(IniFile(ProgramIniPath()).ReadString("Options", "LastPDFPath", ""), c.t.dir.path() + "/");

    // Two PDFs then a picture: the last PDF is recorded.
    prompts.openAnswers << QStringList{c.source("first.pdf"), c.source("second.pdf"), c.source("p.jpg")};
    EXPECT_TRUE(c.commands.AddPagesFromFiles());
    ASSERT_TRUE(c.finish());
    // The last PDF in the selection is recorded, even though a picture comes after it.
    EXPECT_EQ(IniFile(ImportSettingsFile(c.t.book)).ReadString("Options", "LastPDFFileName", ""), c.source("second.pdf"));
    // One picture from the first call, then one page from each one-page PDF and one from the
    // picture: 1 + 3 = 4.
    EXPECT_EQ(c.t.book.PageCount(), 4);

    // A cancelled dialog changes nothing.
    EXPECT_FALSE(c.commands.AddPagesFromFiles());
    EXPECT_EQ(c.t.book.PageCount(), 4);
}

TEST(ImportCommands, ReplaceWithPicturesEmptiesTheBookFirst)
{
    FakePrompter prompts;
    ImportChain c;
    ASSERT_TRUE(WriteTestJpeg(c.source("a.jpg"), 100, 100));
    ASSERT_TRUE(WriteTestJpeg(c.source("b.jpg"), 60, 90));
    // The same file chosen three times gives three pages; duplicates are not merged.
    prompts.openAnswers << QStringList{c.source("a.jpg"), c.source("a.jpg"), c.source("a.jpg")};
    c.commands.AddPagesFromFiles();
    ASSERT_TRUE(c.finish());
    ASSERT_EQ(c.t.book.PageCount(), 3);

    // The missing file is skipped, so only b.jpg replaces the three pages.
    prompts.openAnswers << QStringList{c.source("missing.jpg"), c.source("b.jpg")};
    c.commands.SwitchPdfCommand("Quillora");
    ASSERT_TRUE(c.finish());
    EXPECT_EQ(c.t.book.PageCount(), 1);
    EXPECT_EQ(c.t.pictureSize("content/pages/page1.jpg"), QSize(60, 90));
    // The old pictures and thumbnails beyond the new single page are deleted, not just hidden by
    // the page count.
    EXPECT_FALSE(c.t.exists("content/pages/page2.jpg"));
    EXPECT_FALSE(c.t.exists("content/thumbs/thumb3.jpg"));
}

TEST(ImportCommands, ACommandLineFileOfAnUnsupportedKindIsRefused)
{
    FakePrompter prompts;
    ImportChain c;
    EXPECT_FALSE(c.commands.ImportCommandLineFile(c.source("notes.txt")));
    ASSERT_EQ(prompts.messages.size(), 1);
    // The error text is the fixed sentence, a blank CRLF line, and then the refused path.
    EXPECT_EQ(prompts.messages[0].text, "This format of file is not supported!\r\n\r\n" + c.source("notes.txt"));
    EXPECT_EQ(prompts.messages[0].icon, TMsgIcon::Error);

    ASSERT_TRUE(WriteTestPng(c.source("cover.png"), 90, 30));
    EXPECT_TRUE(c.commands.ImportCommandLineFile(c.source("cover.png")));
    ASSERT_TRUE(c.finish());
    EXPECT_EQ(c.t.book.PageCount(), 1);
    // A successful command-line import counts as one finished file.
    EXPECT_EQ(c.completion.FFilesDone, 1);
}
