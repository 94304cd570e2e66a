// The commands that cannot run say the reason that holds now, in every
// place that shows them, the mode first; the status bar tells the same story.
#include "FakePlayerControl.h"
#include "FakePrompter.h"
#include "MainWindowTestSupport.h"
#include "PdfFixtures.h"
#include "book/ProjectLifecycle.h"
#include "common/AppPaths.h"
#include "ui/ImportSession.h"
#include "ui/MainFrm.h"
#include "ui/ProgressFrm.h"
#include "ui/Selection.h"
#include "ui/StatusPanel.h"
#include "ui/ToolBoxFrm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class ReasonPlayerWidget : public QWidget, public FakePlayerControl
{
public:
    using QWidget::QWidget;
};

const QString kDesign = "Switch to Design first";
const QString kLoad = "Load PDF or images first";
const QString kWait = "Wait until the pages are imported";
const QString kSelect = "Select an object on the page first";
const QString kCopy = "Copy an object on the page first";
const QString kNoLeft = "No page on the left of this spread";
const QString kNoChange = "No changes to save";

// A shown main window; Open gives it an untitled book of four pages on its
// first spread (the cover alone on the right).
class CommandReasons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(ProgramIniPath());
        QGuiApplication::clipboard()->clear();
        form.CreatePlayerControl = [](QWidget *parent) -> PlayerControl * { return new ReasonPlayerWidget(parent); };
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void Open(int pages = 4)
    {
        QString error;
        ASSERT_TRUE(form.PrepareWorkingFolder(&error)) << error.toStdString();
        for (int page = 1; page <= pages; ++page)
            for (const char *folder : {"content/pages/", "content/design/"})
                ASSERT_TRUE(WritePicture(form.Book.ProjectFolder() + folder + QString("page%1.jpg").arg(page),
                                         Qt::white, 40));
        form.Book.SetPageCount(pages);
        form.ShowBook(1, false);
    }

    // Why the command is off, as both its tips say it; empty when it is on.
    static QString Why(QAction *a)
    {
        if (a->isEnabled())
            return a->statusTip();
        EXPECT_EQ(a->statusTip(), a->toolTip()) << a->text().toStdString();
        return a->toolTip();
    }

    FakePrompter prompts;
    TMainForm form;
};

} // namespace

TEST_F(CommandReasons, EachOffCommandSaysTheReasonThatHoldsNow)
{
    struct Row
    {
        QAction *command;
        QString noBook, design, preview, publish, importing;
    };
    const std::vector<Row> rows = {
        {form.mniAddLink, kLoad, "", kDesign, kDesign, kWait},
        {form.mniPageOrder, kLoad, "", kDesign, kDesign, kWait},
        {form.mniCopy, kLoad, kSelect, kDesign, kDesign, kWait},
        {form.mniDelete, kLoad, kSelect, kDesign, kDesign, kWait},
        {form.mniDeleteLeftPage, kLoad, kNoLeft, kDesign, kDesign, kWait},
        {form.mniDeleteRightPage, kLoad, "", kDesign, kDesign, kWait},
        {form.mniPaste, kLoad, kCopy, kDesign, kDesign, kWait},
        {form.mniSave, kLoad, "", kDesign, kDesign, kWait},
        {form.mniAddPDF, "", "", kDesign, kDesign, ""},
        {form.mniSwitchPDF, "", "", kDesign, kDesign, ""},
    };
    const auto check = [&](const char *state, QString Row::*expected) {
        for (const Row &r : rows)
            EXPECT_EQ(Why(r.command), r.*expected) << state << ": " << r.command->text().toStdString();
    };
    check("no book", &Row::noBook);

    // The first import into the empty book: its pages are on their way.
    form.ImportSession().Completion.BeginImport();
    check("importing", &Row::importing);
    EXPECT_EQ(form.StatusPanels[0]->text(), "Importing pages, please wait...");
    form.ImportSession().Completion.AbandonImport();
    check("import over", &Row::noBook);
    EXPECT_EQ(form.StatusPanels[0]->text(), "Please click \"Add PDF\" button to load PDF or images first.");

    Open();
    check("book in Design", &Row::design);
    form.btnPreviewClick();
    check("Preview", &Row::preview);
    // The command bar's button says what the command says.
    EXPECT_EQ(form.ToolBar1->widgetForAction(form.mniAddLink)->toolTip(), kDesign);
    form.btnPublishClick();
    check("Publish", &Row::publish);

    // A tip shown while the mouse rested on an off command goes with the mode.
    QStatusTipEvent tip(form.mniAddLink->statusTip());
    QApplication::sendEvent(&form, &tip);
    ASSERT_FALSE(form.statusBar()->currentMessage().isEmpty());
    form.btnDesignClick();
    check("back in Design", &Row::design);
    EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(form.StatusPanels[0]->text(), "4 pages");
}

// Paste waits for a copy, a page deletion for a page on its side, Save for a
// change to save.
TEST_F(CommandReasons, PasteDeleteLeftPageAndSaveFollowWhatThereIs)
{
    Open();
    EXPECT_EQ(Why(form.mniDeleteLeftPage), kNoLeft);  // the cover stands alone
    form.GoToPage(2);
    EXPECT_EQ(Why(form.mniDeleteLeftPage), "");
    form.GoToPage(4);
    EXPECT_EQ(Why(form.mniDeleteRightPage), "No page on the right of this spread");

    EXPECT_EQ(Why(form.mniPaste), kCopy);
    ASSERT_TRUE(form.AddLinkRecord(std::make_unique<TLinkInfo>()));
    EXPECT_EQ(Why(form.mniCopy), "");
    form.mniCopy->trigger();
    EXPECT_EQ(Why(form.mniPaste), "");
    QGuiApplication::clipboard()->setText("plain words");
    EXPECT_EQ(Why(form.mniPaste), kCopy);

    // Saved, nothing to save; a change turns Save on.
    EXPECT_EQ(Why(form.mniSave), "");  // never saved
    QTemporaryDir target;
    prompts.saveAnswers << target.filePath("Guide.qzp");
    form.mniSaveAs->trigger();
    ASSERT_FALSE(form.Book.ProjectFile().isEmpty());
    ASSERT_FALSE(form.Book.Modified());
    EXPECT_EQ(Why(form.mniSave), kNoChange);
    form.SetModified(true);
    EXPECT_EQ(Why(form.mniSave), "");
}

// Escape in the progress window cancels a Replace as Cancel does; the book
// keeps its pages and the Insert tool box stays, its menu item checked.
TEST_F(CommandReasons, EscapeCancelsAReplaceAndTheToolBoxStays)
{
    Open();
    ASSERT_TRUE(ToolBoxForm && ToolBoxForm->isVisible());
    QTemporaryDir sources;
    const QString pdf = sources.filePath("long.pdf");
    ASSERT_TRUE(pdffixture::MakeCairoPdf(pdf, std::vector<QSizeF>(60, QSizeF(600, 800))));
    prompts.openAnswers << QStringList{pdf};
    bool escaped = false;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (escaped || !ProgressForm || !ProgressForm->isVisible())
            return;
        escaped = true;
        QTest::keyClick(ProgressForm, Qt::Key_Escape);
    });
    press.start(5);
    form.dmnSwitchPDFClick();
    ASSERT_TRUE(WaitForImportEnd(form.ImportSession().Completion, 60000)) << "a cancelled import must end";
    press.stop();

    ASSERT_TRUE(escaped);
    EXPECT_TRUE(ProgressForm->Cancelled);
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_EQ(form.Book.PageCount(), 4);
    ASSERT_TRUE(ToolBoxForm);
    EXPECT_TRUE(ToolBoxForm->isVisible());
    EXPECT_TRUE(form.mniShowToolBox->isChecked());
    EXPECT_EQ(Why(form.mniAddLink), "");
    EXPECT_EQ(form.StatusPanels[0]->text(), "4 pages");
    ProgressForm->Cancelled = false;
}
