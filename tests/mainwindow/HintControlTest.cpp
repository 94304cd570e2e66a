/*
 * Checks the hint balloon. HintAnchorPoint gives a control's bottom-left corner. THintControl
 * shows its text there in global coordinates and hides it when its five-second timer fires.
 * Repeating the same text neither restarts the timer nor moves the balloon, new text does both,
 * and empty text hides it.
 */
#include "ui/HintControl.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

TEST(HintBalloon, AnchorIsTheControlsBottomLeft)
{
    // Left stays 30 and the bottom is 40 + 25 = 65.
    EXPECT_EQ(HintAnchorPoint(QRect(30, 40, 100, 25)), QPoint(30, 65));
}

class HintBalloonWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.resize(400, 300);
        panel.move(100, 50);
        panel.show();
        // Both controls are children of the panel, so their corners reach the screen through
        // panel.mapToGlobal.
        anchor = new QWidget(&panel);
        anchor->setGeometry(30, 40, 100, 25);
        other = new QWidget(&panel);
        other->setGeometry(200, 100, 50, 50);
        hint.AnchorControl = anchor;
    }
    QWidget panel;
    QWidget *anchor = nullptr;
    QWidget *other = nullptr;
    THintControl hint;
};

TEST_F(HintBalloonWidget, ShowsUnderTheAnchorForFiveSeconds)
{
    hint.ShowHintText("Ctrl + Arrow keys to move\r\nShift + Arrow keys to resize\r\nOr use mouse to move and resize");
    EXPECT_TRUE(hint.HintWindow->isVisible());
    // Three lines joined by "\r\n" leave two line feeds in the label's text.
    EXPECT_EQ(hint.HintWindow->text().count('\n'), 2);
    EXPECT_EQ(hint.HintWindow->pos(), panel.mapToGlobal(QPoint(30, 65)));
    EXPECT_TRUE(hint.HideTimer->isActive());
    EXPECT_EQ(hint.HideTimer->interval(), 5000);

    // Calling the timer's slot directly stands for the five seconds passing.
    hint.HideTimerTimer();
    EXPECT_FALSE(hint.HintWindow->isVisible());
    EXPECT_FALSE(hint.HideTimer->isActive());
}

TEST_F(HintBalloonWidget, SameTextLeavesTheTimerAnotherTextRestartsAndMoves)
{
    hint.ShowHintAt("one", anchor);
    hint.HideTimer->stop();  // stands for time that has passed
    // Same text on another control: the stopped timer stays stopped and the balloon stays under
    // anchor at (30, 65).
    hint.ShowHintAt("one", other);
    EXPECT_FALSE(hint.HideTimer->isActive());
    EXPECT_EQ(hint.HintWindow->pos(), panel.mapToGlobal(QPoint(30, 65)));

    hint.ShowHintAt("two", other);
    EXPECT_TRUE(hint.HideTimer->isActive());
    // The bottom-left of other is 100 + 50 = 150 down, at x 200.
    EXPECT_EQ(hint.HintWindow->pos(), panel.mapToGlobal(QPoint(200, 150)));

    // Empty text hides the balloon.
    hint.ShowHintAt("", other);
    EXPECT_FALSE(hint.HintWindow->isVisible());
}

} // namespace
