// The status bar's first panel: its text follows the book, and a text wider
// than the panel is cut with "..." and shown whole as the tool tip.
#include "FakePrompter.h"
#include "book/BookStatusText.h"
#include "common/AppPaths.h"
#include "ui/MainFrm.h"
#include "ui/StatusPanel.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const QString kAddPdfHint = "Please click \"Add PDF\" button to load PDF or images first.";

TEST(BookStatusText, HintUntilThereArePagesThenTheirCount)
{
    const struct
    {
        int pages;
        QString text;
    } cases[] = {
        {-1, kAddPdfHint}, {0, kAddPdfHint}, {1, "1 page"}, {2, "2 pages"}, {120, "120 pages"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BookStatusText(c.pages), c.text) << c.pages;
    // While an import runs the empty book is waiting for its pages, not for the user.
    EXPECT_EQ(BookStatusText(0, true), "Importing pages, please wait...");
    EXPECT_EQ(BookStatusText(3, true), "3 pages");
}

TEST(StatusPanel, TooNarrowATextEndsInDotsAndShowsWholeAsTheTip)
{
    TStatusPanel panel;
    panel.show();
    panel.SetText(kAddPdfHint);
    panel.resize(panel.fontMetrics().horizontalAdvance(kAddPdfHint) + 10, 20);
    EXPECT_FALSE(panel.IsElided());
    EXPECT_TRUE(panel.toolTip().isEmpty());

    panel.resize(80, 20);  // the tip follows a resize
    EXPECT_TRUE(panel.IsElided());
    EXPECT_EQ(panel.toolTip(), kAddPdfHint);
    EXPECT_EQ(panel.text(), kAddPdfHint);

    panel.SetText("3 pages");  // a short text again: no tip
    EXPECT_FALSE(panel.IsElided());
    EXPECT_TRUE(panel.toolTip().isEmpty());
}

// The hint shows until the book has pages, then the count, and again after
// Close Project; either it fits its panel or the tip holds all of it.
TEST(StatusPanel, FirstPanelFollowsTheBook)
{
    FakePrompter prompts;
    QFile::remove(ProgramIniPath());
    TMainForm form;
    form.resize(900, 650);
    form.show();
    TStatusPanel *panel = form.StatusPanels[0];
    EXPECT_EQ(panel->text(), kAddPdfHint);
    // The hint fits: the panel widens for it when the window has room.
    EXPECT_FALSE(panel->IsElided());
    EXPECT_GE(panel->width(), 300);
    EXPECT_GT(form.StatusPanels[1]->width(), 0);

    form.Book.SetPageCount(3);
    form.ShowBook(1, false);
    EXPECT_EQ(panel->text(), "3 pages");
    EXPECT_TRUE(panel->toolTip().isEmpty());
    EXPECT_EQ(panel->width(), 300);

    form.mniCloseProjectClick();
    EXPECT_EQ(form.Book.PageCount(), 0);
    EXPECT_EQ(panel->text(), kAddPdfHint);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace
