/*
 * Tests progress reporting two ways: a fake IProgress that records each shown text and turns
 * cancelled after a chosen number of calls, driven by the loop in RunSteps, and the real progress
 * window reached through the global ShowProgress and HideProgress functions and ProgressWindow().
 * The fixture builds a fresh main form and clears any cancel flag left on the shared ProgressForm,
 * and tear-down hides the window before the form is destroyed. The window tests check that
 * repeated shows reuse one window, that the command bar stays locked until a hide, and that a
 * cancel sets a flag that lasts until the caller clears it.
 */
#include "ui/MainFrm.h"
#include "ui/ProgressFrm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Logic code sees only the interface; a fake stands in for the window.
class FakeProgress : public IProgress
{
public:
    QStringList texts;
    int cancelAfter = -1;
    bool cancelled = false;
    bool ShowProgress(const QString &text, int) override
    {
        texts << text;
        // With cancelAfter at -1 this never matches, since the list holds at least one text here;
        // with 2 the flag turns on during the second call.
        if (texts.size() == cancelAfter)
            cancelled = true;
        return true;
    }
    bool HideProgress() override { return true; }
    bool Cancelled() const override { return cancelled; }
    void SetCancelled(bool c) override { cancelled = c; }
};

int RunSteps(IProgress &progress, int steps)
{
    // Clears a flag left by an earlier run, which would otherwise stop this one at zero steps.
    progress.SetCancelled(false);
    int done = 0;
    // Cancelled is checked before each step: with cancelAfter 2 the second ShowProgress sets it,
    // done reaches 2 and the loop ends.
    for (int i = 0; i < steps && !progress.Cancelled(); ++i) {
        // For 3 steps the percentages are 0, 33 and 66 and the last text is "step 2", which
        // WorksThroughTheInterface reads back.
        progress.ShowProgress(QString("step %1").arg(i), i * 100 / steps);
        ++done;
    }
    progress.HideProgress();
    return done;
}

TEST(ProgressSink, LogicStopsAtTheCancelOfAFake)
{
    FakeProgress fake;
    fake.cancelAfter = 2;
    EXPECT_EQ(RunSteps(fake, 10), 2);
}

class ProgressWindow_ : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TMainForm>();
        // ProgressForm is a global that outlives each form, so a flag set by a previous test is
        // reset here.
        if (ProgressForm)
            ProgressForm->Cancelled = false;
    }
    void TearDown() override
    {
        // Hides while the form still exists, since hiding also re-enables the form's command bar
        // and panel.
        HideProgress();
        form.reset();
    }
    std::unique_ptr<TMainForm> form;
};

TEST_F(ProgressWindow_, ShowUpdatesOneWindowAndLocksTheCommandBar)
{
    HideProgress();  // before or between shows: only unlocks
    EXPECT_TRUE(form->CoolBar1->isEnabled());

    EXPECT_TRUE(ShowProgress("Rendering page 1", 10));
    TProgressForm *first = ProgressForm;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(form->CoolBar1->isEnabled());
    EXPECT_FALSE(form->pnlGettingStart->isEnabled());

    ShowProgress("Rendering page 2", 55);
    EXPECT_EQ(ProgressForm, first);
    EXPECT_EQ(first->lblCaption->text(), "Rendering page 2");
    EXPECT_EQ(first->Gauge1->value(), 55);
    EXPECT_EQ(first->windowTitle(), "Quillora");
    EXPECT_EQ(first->size(), QSize(434, 103));

    EXPECT_TRUE(HideProgress());
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(form->CoolBar1->isEnabled());
    EXPECT_TRUE(form->pnlGettingStart->isEnabled());
}

TEST_F(ProgressWindow_, CancelClickSetsTheFlagAndHides)
{
    ShowProgress("Importing", 30);
    QTest::mouseClick(ProgressForm->btnCancel, Qt::LeftButton);
    EXPECT_TRUE(ProgressForm->Cancelled);
    EXPECT_TRUE(ProgressWindow().Cancelled());
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_TRUE(form->CoolBar1->isEnabled());

    ShowProgress("Importing", 40);  // the flag stays until the caller clears it
    EXPECT_TRUE(ProgressForm->Cancelled);
    ProgressWindow().SetCancelled(false);
    EXPECT_FALSE(ProgressForm->Cancelled);
}

TEST_F(ProgressWindow_, CancelHandledWhileShowProgressPumpsLeavesTheWindowUp)
{
    ShowProgress("Importing", 30);
    // Queued, so the click waits for the event loop; the next ShowProgress processes events, and a
    // cancel handled inside it leaves the window visible, unlike a direct click, while the command
    // bar is still unlocked.
    QMetaObject::invokeMethod(ProgressForm->btnCancel, "click", Qt::QueuedConnection);
    ShowProgress("Importing", 31);  // the click runs inside this call
    EXPECT_TRUE(ProgressForm->Cancelled);
    EXPECT_TRUE(ProgressForm->isVisible());
    EXPECT_TRUE(form->CoolBar1->isEnabled());
    HideProgress();
    EXPECT_FALSE(ProgressForm->isVisible());
}

TEST_F(ProgressWindow_, WorksThroughTheInterface)
{
    EXPECT_EQ(RunSteps(ProgressWindow(), 3), 3);
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_EQ(ProgressForm->lblCaption->text(), "step 2");
}

} // namespace
