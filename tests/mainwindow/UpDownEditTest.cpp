/*
 * Tests the up-down number field in two layers: the free rules in updown for clamping, parsing,
 * accepted characters and arrow placement, then a shown widget's arrow steps, typing filter,
 * clipboard handling, focus-out clamp and arrow-pair state. The widget tests share a fixture that
 * sizes, shows, activates and focuses the field before each test, because QTest key clicks only
 * reach an active, focused window.
 */
#include "ui/UpDownEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// Equal limits switch clamping off: with min and max both 0, the values -50 and 500 pass
// unchanged. In the case 7,7,7 the result is still 7, and -3 against -10..-5 becomes -5.
TEST(UpDownRules, ClampOnlyWhenTheLimitsDiffer)
{
    const struct { int v, min, max, expected; } cases[] = {
        {5, 1, 100, 5}, {0, 1, 100, 1}, {101, 1, 100, 100}, {-50, 0, 0, -50}, {500, 0, 0, 500},
        {7, 7, 7, 7}, {-3, -10, -5, -5}};
    for (const auto &c : cases)
        EXPECT_EQ(updown::ClampValue(c.v, c.min, c.max), c.expected) << c.v << " " << c.min << " " << c.max;
}

TEST(UpDownRules, TextToValue)
{
    // Empty text gives 0, not the minimum. Text that is no whole number ("+-", "-", "12a") gives
    // the second argument instead. "99999999" shows that eight digits parse without loss.
    const struct { const char *text; int min; int expected; } cases[] = {
        {"", 5, 0}, {"42", 5, 42}, {"-5", 0, -5}, {"+7", 0, 7}, {"+-", 3, 3}, {"-", 9, 9}, {"12a", 1, 1},
        {"99999999", 0, 99999999}};
    for (const auto &c : cases)
        EXPECT_EQ(updown::ParseValue(c.text, c.min), c.expected) << c.text;
}

TEST(UpDownRules, AcceptedCharacters)
{
    // Digits, both signs and the listed control codes pass. The second list shows that
    // punctuation, letters, the space and "e" are refused, so no decimal or exponent can be typed.
    for (char16_t c : {u'0', u'5', u'9', u'+', u'-', char16_t(1), char16_t(3), char16_t(22), char16_t(24), char16_t(27)})
        EXPECT_TRUE(updown::IsValidChar(QChar(c))) << int(c);
    for (char16_t c : {char16_t(8), char16_t(13), u'.', u'a', u' ', u',', u'e'})
        EXPECT_FALSE(updown::IsValidChar(QChar(c))) << int(c);
}

TEST(UpDownRules, ArrowPairSitsInsideTheRightEdge)
{
    // The pair is 20 wide and 4 pixels shorter than the field, with its left edge 24 pixels in
    // from the right: 121 - 24 = 97 and 24 - 4 = 20.
    EXPECT_EQ(updown::ArrowPairGeometry(QSize(121, 24)), QRect(97, 0, 20, 20));
}

class UpDownEditWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        edit.resize(120, 24);
        edit.show();
        QApplication::setActiveWindow(&edit);
        edit.setFocus();
    }
    TUpDownEdit edit;
};

TEST_F(UpDownEditWidget, ArrowsStepWithinTheRangeAndCountFreelyWithoutOne)
{
    EXPECT_EQ(edit.text(), "0");
    edit.MinValue = 1;
    edit.MaxValue = 100;
    edit.SetValue(100);
    // At MaxValue the up arrow has no effect, while the Down key still steps below the limit.
    edit.UpDownClick(TUpDownEdit::btNext);
    EXPECT_EQ(edit.GetValue(), 100);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.GetValue(), 99);

    // With both limits 0 no range applies, so 90 + 60 = 150 and 10 - 60 = -50 pass any bound.
    edit.MinValue = edit.MaxValue = 0;
    edit.Increment = 60;
    edit.SetValue(90);
    edit.UpDownClick(TUpDownEdit::btNext);
    EXPECT_EQ(edit.text(), "150");
    edit.SetValue(10);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "-50");

    // A read-only field ignores the arrows.
    edit.setReadOnly(true);
    edit.UpDownClick(TUpDownEdit::btNext);
    EXPECT_EQ(edit.text(), "-50");
}

TEST_F(UpDownEditWidget, TypingTakesOnlyNumberCharacters)
{
    edit.clear();
    QTest::keyClicks(&edit, "12a");
    EXPECT_EQ(edit.text(), "12");
    QTest::keyClick(&edit, Qt::Key_Backspace);  // refused: nothing removed
    EXPECT_EQ(edit.text(), "12");
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);     // the Delete key still deletes
    EXPECT_EQ(edit.text(), "2");
    edit.clear();
    // The "." is dropped, so "-5.0" becomes "-50".
    QTest::keyClicks(&edit, "-5.0");
    EXPECT_EQ(edit.text(), "-50");
    // The filter keeps QLineEdit's length limit: of ten digits typed, only the first eight stay.
    edit.setMaxLength(8);
    edit.clear();
    QTest::keyClicks(&edit, "1234567890");
    EXPECT_EQ(edit.text(), "12345678");
}

TEST_F(UpDownEditWidget, NoPasteNoCopyButCut)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText("777");
    edit.setText("12");
    edit.selectAll();
    // Ctrl+V and Shift+Insert are both refused, and Ctrl+C leaves the clipboard alone, but Ctrl+X
    // still cuts the selection into it.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "12");
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "777");
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(clipboard->text(), "12");
}

TEST_F(UpDownEditWidget, LeavingTheFieldClampsAnOutOfRangeNumberOnly)
{
    QLineEdit other;
    other.show();
    edit.MinValue = 1;
    edit.MaxValue = 100;
    // Numbers outside 1..100 clamp and "+-" is left alone because it is no number. Empty text
    // parses as 0, which is below the minimum, so it becomes "1".
    const struct { const char *typed; const char *after; } cases[] = {
        {"500", "100"}, {"-3", "1"}, {"50", "50"}, {"+-", "+-"}, {"", "1"}};  // empty is 0: below
    for (const auto &c : cases) {
        edit.setFocus();
        edit.setText(c.typed);
        // The focus-out is sent straight to the field, so the result does not depend on the window
        // system moving focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &out);
        EXPECT_EQ(edit.text(), c.after) << c.typed;
    }
}

TEST_F(UpDownEditWidget, ArrowPairFollowsEnabledState)
{
    edit.setEnabled(false);
    EXPECT_FALSE(edit.ArrowPair()->isEnabled());
    edit.setEnabled(true);
    EXPECT_TRUE(edit.ArrowPair()->isEnabled());
    // Resizing moves the pair by the same rule as ArrowPairGeometry: 200 - 24 = 176 and 30 - 4 =
    // 26.
    edit.resize(200, 30);
    EXPECT_EQ(edit.ArrowPair()->geometry(), QRect(176, 0, 20, 26));
}

} // namespace
