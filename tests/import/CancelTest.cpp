// Cancel and failures end an import: nothing waits for pages that never
// come, the progress display is hidden and the next import can start.
#include "ImportChain.h"

#include "FakePrompter.h"
#include "FolderListing.h"
#include "LinkPdfFixture.h"
#include "PdfFixtures.h"
#include "book/ProgressSink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

using namespace importtest;

namespace {

// Records the progress texts; cancels once a text starting with cancelAt shows.
class RecordingProgress : public IProgress
{
public:
    // Every text ShowProgress receives, in call order, with repeats kept: the picture test expects
    // each "Loading image i/3" twice.
    QStringList texts;
    // Runs parallel to texts: percents[i] came with texts[i].
    QList<int> percents;
    // An empty cancelAt turns the prefix trigger off.
    QString cancelAt;
    int cancelFromPage = 0;  // Cancel once "Creating page N/..." shows with N at least this
    // Counts HideProgress calls, whichever signal caused them.
    int hides = 0;
    bool cancelled = false;
    bool visible = false;

    // Either trigger sets cancelled, and nothing here clears it again: only SetCancelled(false)
    // does, so a cancel stays in force until the test resets it. Events are processed on each
    // call, and the call always returns true.
    bool ShowProgress(const QString &text, int percent) override
    {
        texts << text;
        percents << percent;
        visible = true;
        if (!cancelAt.isEmpty() && text.startsWith(cancelAt))
            cancelled = true;
        // "Creating page 5/60" captures 5; with cancelFromPage 2, any page from 2 on cancels,
        // while 0 turns this trigger off.
        static const QRegularExpression creating(QStringLiteral("^Creating page (\\d+)/"));
        const QRegularExpressionMatch page = creating.match(text);
        if (cancelFromPage > 0 && page.hasMatch() && page.captured(1).toInt() >= cancelFromPage)
            cancelled = true;
        QCoreApplication::processEvents();
        return true;
    }
    bool HideProgress() override
    {
        ++hides;
        visible = false;
        return true;
    }
    bool Cancelled() const override { return cancelled; }
    void SetCancelled(bool c) override { cancelled = c; }
};

// The members are built in declaration order, so progress and the book exist before completion,
// importer and commands take references to them; moving a member above one it depends on would
// hand over an unbuilt object.
struct ProgressChain
{
    RecordingProgress progress;
    TempBook t;
    TImportCompletion completion{t.book};
    TPageImporter importer{t.book, completion, &progress};
    TImportCommands commands{t.book, importer, completion, &progress};
    int shown = 0;

    ProgressChain()
    {
        // An import that made no pages hides the display here; one that made pages hides it in the
        // pagesArrived handler instead.
        QObject::connect(&completion, &TImportCompletion::importEnded, [this](bool pagesMade) {
            if (!pagesMade)
                progress.HideProgress();
        });
        // Showing the book hides the progress display.
        QObject::connect(&completion, &TImportCompletion::pagesArrived, [this] {
            // shown counts how often the book was shown, so a test can check that a cancelled
            // import showed nothing.
            ++shown;
            progress.HideProgress();
        });
        importer.RenderThreads = 1;
    }
    QString source(const QString &name) const { return t.dir.path() + "/" + name; }
};

} // namespace

TEST(ImportEnd, PicturesShowTheirProgressTexts)
{
    FakePrompter prompts;
    ProgressChain c;
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        ASSERT_TRUE(WriteTestJpeg(c.source(name), 40, 40));
    prompts.openAnswers << QStringList{c.source("a.jpg"), c.source("b.jpg"), c.source("c.jpg")};
    EXPECT_TRUE(c.commands.AddPagesFromFiles());
    ASSERT_TRUE(WaitForImportEnd(c.completion, 10000));
    EXPECT_EQ(c.t.book.PageCount(), 3);
    // Three files give six texts, two for each index 0, 1 and 2. Their percents are index × 100 /
    // 3 rounded to the nearest: 1/3 gives 33, and 2/3 gives 67 where truncation would give 66.
    EXPECT_EQ(c.progress.texts,
              QStringList({"Loading image 0/3, please wait...", "Loading image 0/3, please wait...",
                           "Loading image 1/3, please wait...", "Loading image 1/3, please wait...",
                           "Loading image 2/3, please wait...", "Loading image 2/3, please wait..."}));
    EXPECT_EQ(c.progress.percents, QList<int>({0, 0, 33, 33, 67, 67}));
    EXPECT_FALSE(c.progress.visible);
}

TEST(ImportEnd, CancelStopsThePictureLoopBeforeTheNextFile)
{
    FakePrompter prompts;
    ProgressChain c;
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        ASSERT_TRUE(WriteTestJpeg(c.source(name), 40, 40));
    // The cancel shows while the second file is announced, so only a.jpg becomes a page and
    // page2.jpg is never written.
    c.progress.cancelAt = "Loading image 1/3";
    prompts.openAnswers << QStringList{c.source("a.jpg"), c.source("b.jpg"), c.source("c.jpg")};
    c.commands.AddPagesFromFiles();
    ASSERT_TRUE(WaitForImportEnd(c.completion, 10000));
    EXPECT_EQ(c.t.book.PageCount(), 1);
    EXPECT_FALSE(c.progress.visible);
    EXPECT_FALSE(QFileInfo::exists(c.t.book.PagesFolder() + "page2.jpg"));
}

TEST(ImportEnd, ACancelledRenderEndsTheImportWithoutItsPages)
{
    FakePrompter prompts;
    ProgressChain c;
    // Large pages, and Cancel once two are made: the render stops long
    // before its end, and none of its pages stays.
    ASSERT_TRUE(pdffixture::MakeCairoPdf(c.source("long.pdf"), std::vector<QSizeF>(60, QSizeF(600, 800))));
    // Cancel comes once "Creating page 2/60" shows, long before all 60 pages are rendered.
    c.progress.cancelFromPage = 2;
    c.importer.ImportPdf(c.source("long.pdf"));
    ASSERT_TRUE(WaitForImportEnd(c.completion, 60000)) << "a cancelled import must end";

    EXPECT_EQ(c.t.book.PageCount(), 0);
    // Only the empty data/ folder is left: no page, design or link file survives the cancel.
    EXPECT_EQ(FolderListing(c.t.book.ProjectFolder()).join('\n').toStdString(), "data/");
    EXPECT_EQ(c.shown, 0);
    EXPECT_FALSE(c.progress.visible);
    // Both counters are back at zero, so the next import's page count does not build on the
    // cancelled one.
    EXPECT_EQ(c.completion.FConvertedPages, 0);
    EXPECT_EQ(c.completion.FExpectedPages, 0);

    // The next import starts where the book ended.
    c.progress.cancelFromPage = 0;
    c.progress.SetCancelled(false);
    ASSERT_TRUE(WriteTestJpeg(c.source("next.jpg"), 40, 40));
    c.importer.AddJpegPage(c.source("next.jpg"));
    ASSERT_TRUE(WaitForImportEnd(c.completion, 10000));
    EXPECT_EQ(c.t.book.PageCount(), 1);
}

// A cancelled import takes no link records and leaves no link file.
TEST(ImportEnd, ACancelledImportMakesNoLinkRecords)
{
    FakePrompter prompts;
    ProgressChain c;
    pdffixture::PdfLayout layout = pdffixture::LinkedBookLayout();
    // Copies pages[1] until the layout has 60 pages, long enough for the cancel at page 2 to land
    // part-way.
    layout.pages.resize(60, layout.pages[1]);
    ASSERT_TRUE(pdffixture::WriteRewrittenLinkPdf(c.source("links.pdf"), layout));
    c.progress.cancelFromPage = 2;
    c.importer.ImportPdf(c.source("links.pdf"));
    ASSERT_TRUE(WaitForImportEnd(c.completion, 60000));
    EXPECT_EQ(c.t.book.PageCount(), 0);
    EXPECT_TRUE(c.t.book.LinkInfos().empty());
    EXPECT_FALSE(c.t.exists("data/hotlinks.xml"));
}

// Add and Replace, cancelled part-way or failing on a page that cannot be
// drawn: the book folder holds what it held before, byte for byte.
TEST(ImportEnd, ACancelledOrFailedImportLeavesTheBookFolderAsItWas)
{
    // replace picks ReplaceFromPdf over ImportPdf; cancel picks the page-2 cancel over a broken
    // page; pages is the new PDF's page count, and a single page is drawn directly rather than in
    // a render job.
    struct Case { const char *what; bool replace; bool cancel; int pages; } cases[] = {
        // Many large pages: Cancel comes long before the render's end.
        {"add cancelled", false, true, 60},
        {"replace cancelled", true, true, 60},
        {"add failing in a render job", false, false, 12},
        {"replace failing in a render job", true, false, 12},
        {"replace failing when drawn directly", true, false, 1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        FakePrompter prompts;
        ProgressChain c;
        // Two corpus PDFs give the 5-page book, and its folder listing is the state every case
        // must restore.
        c.importer.ImportPdf(CopyCorpusPdf("006-pdflatex-outline/pdflatex-outline.pdf", c.t.dir.path()));
        ASSERT_TRUE(WaitForImportEnd(c.completion, 60000));
        c.importer.ImportPdf(CopyCorpusPdf("016-libre-office-link/libre-office-link.pdf", c.t.dir.path()));
        ASSERT_TRUE(WaitForImportEnd(c.completion, 60000));
        ASSERT_EQ(c.t.book.PageCount(), 5);
        const QStringList before = FolderListing(c.t.book.ProjectFolder());

        QString source = c.source("new.pdf");
        ASSERT_TRUE(pdffixture::MakeCairoPdf(source, std::vector<QSizeF>(size_t(k.pages), QSizeF(600, 800))));
        if (k.cancel) {
            c.progress.cancelFromPage = 2;
        } else {
            // broken.pdf is a copy of the source with one page's contents broken (page index
            // k.pages - 1), and the import reads that copy.
            ASSERT_TRUE(pdffixture::BreakPageContents(source, c.source("broken.pdf"), k.pages - 1));
            source = c.source("broken.pdf");
        }
        c.importer.SetClearPending(k.replace);
        if (k.replace)
            c.importer.ReplaceFromPdf(source);
        else
            c.importer.ImportPdf(source);
        ASSERT_TRUE(WaitForImportEnd(c.completion, 60000));

        EXPECT_EQ(c.t.book.PageCount(), 5);
        EXPECT_EQ(FolderListing(c.t.book.ProjectFolder()).join('\n').toStdString(), before.join('\n').toStdString());
        EXPECT_EQ(c.importer.ClearPending(), k.replace) << "a later file of the Replace still empties the book";
        EXPECT_FALSE(c.progress.visible);
    }
}

TEST(ImportEnd, ACancelledPasswordEndsTheImport)
{
    FakePrompter prompts;
    ProgressChain c;
    // Answering false is a refused password prompt: this PDF gives no pages, and the import goes
    // on to the next file.
    c.importer.AskPassword = [](const QString &, int, QString &) { return false; };
    ASSERT_TRUE(WriteTestJpeg(c.source("after.jpg"), 40, 40));
    prompts.openAnswers << QStringList{
        CopyCorpusPdf("005-libreoffice-writer-password/libreoffice-writer-password.pdf", c.t.dir.path()),
        c.source("after.jpg")};
    c.commands.AddPagesFromFiles();
    ASSERT_TRUE(WaitForImportEnd(c.completion, 10000));
    EXPECT_EQ(c.t.book.PageCount(), 1) << "the picture after it still came";
    // The single message quotes the full path in single quotes: the folder after the opening quote
    // and the file name before the closing one.
    ASSERT_EQ(prompts.messages.size(), 1) << "the error box naming the file, and no other";
    EXPECT_TRUE(prompts.messages.first().text.contains("'" + c.t.dir.path()));
    EXPECT_TRUE(prompts.messages.first().text.contains("libreoffice-writer-password.pdf'"));
    EXPECT_FALSE(c.progress.visible);
}
