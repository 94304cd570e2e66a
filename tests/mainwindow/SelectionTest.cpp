/*
 * Exercises the selection of page controls at two levels. Pure functions place the eight grab
 * handles, resize a rectangle from one handle, build the outline bars, unite control rectangles
 * and pick cursors. TSelection is then driven by synthetic mouse events on controls of a shown
 * panel: controls toggled in and out, one control resized by a handle drag, several moved together
 * from a press on one, and controls or the selection itself deleted while a move is under way.
 */
#include "book/SelectionGeometry.h"
#include "ui/Selection.h"

#include "MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {

// ---- plain geometry ----

TEST(SelectionGeometry, HandlesSitOnTheFrameWithHalvesCutTowardsZero)
{
    // Handles sit two pixels up and left of the point they mark; the middle is (L + R) / 2 with R
    // exclusive, so HTTOP is at (10 + 111) / 2 - 2 = 58.
    const QRect r(10, 20, 101, 51);  // L 10, T 20, R 111, B 71 (exclusive)
    const struct { int code; QPoint at; } cases[] = {
        {HTTOPLEFT, {8, 18}},    {HTTOP, {58, 18}},    {HTTOPRIGHT, {108, 18}}, {HTLEFT, {8, 43}},
        {HTRIGHT, {108, 43}},    {HTBOTTOMLEFT, {8, 68}}, {HTBOTTOM, {58, 68}}, {HTBOTTOMRIGHT, {108, 68}}};
    for (const auto &c : cases)
        EXPECT_EQ(HandlePosition(c.code, r), c.at) << c.code;
    // Negative coordinates: (L + R) / 2 cuts towards zero, not down.
    EXPECT_EQ(HandlePosition(HTTOP, QRect(-11, 0, 5, 4)), QPoint(-8 - 2, -2));  // -17 / 2 is -8
}

TEST(SelectionGeometry, HandleDragsGiveNormalisedRectangles)
{
    // The edge or corner opposite the handle stays and the result is normalised: HTTOPLEFT dragged
    // to (150,80) keeps (110,60) and gives 40 x 20 from there; a code that is not a handle returns
    // c unchanged.
    const QRect c(10, 10, 100, 50);  // corners (10,10) and (110,60)
    const struct { int code; QPoint mouse; QRect expected; } cases[] = {
        {HTTOPLEFT, {150, 80}, QRect(110, 60, 40, 20)},  // dragged across both opposite edges
        {HTTOPLEFT, {0, 5}, QRect(0, 5, 110, 55)},
        {HTTOP, {999, 30}, QRect(10, 30, 100, 30)},
        {HTTOPRIGHT, {130, 0}, QRect(10, 0, 120, 60)},
        {HTLEFT, {30, 999}, QRect(30, 10, 80, 50)},
        {HTRIGHT, {50, 999}, QRect(10, 10, 40, 50)},
        {HTBOTTOMLEFT, {20, 70}, QRect(20, 10, 90, 60)},
        {HTBOTTOM, {0, 100}, QRect(10, 10, 100, 90)},
        {HTBOTTOMRIGHT, {200, 200}, QRect(10, 10, 190, 190)},
        {HTBOTTOMRIGHT, {-10, 0}, QRect(-10, 0, 20, 10)},
        {99, {1, 1}, c},  // not a handle code
    };
    for (const auto &k : cases)
        EXPECT_EQ(ResizedRect(k.code, c, k.mouse), k.expected) << k.code << " " << k.mouse.x();
}

TEST(SelectionGeometry, ADragToNothingLeavesAGrabbableControl)
{
    const QRect c(10, 10, 100, 50);
    // A side dragged to nothing is raised to MinGrabSize; the drag to (12,11) leaves sides of 2
    // and 1 pixels, and both are raised.
    EXPECT_EQ(ResizedRect(HTRIGHT, c, {10, 30}), QRect(10, 10, MinGrabSize, 50));
    EXPECT_EQ(ResizedRect(HTBOTTOMRIGHT, c, {12, 11}), QRect(10, 10, MinGrabSize, MinGrabSize));
}

TEST(SelectionGeometry, OutlineBarsAndUnion)
{
    // Each bar is two pixels thick along the inside edge: the right bar starts at 5 + 40 - 2 = 43,
    // the bottom at 6 + 30 - 2 = 34.
    const auto bars = OutlineBars(QRect(5, 6, 40, 30));
    EXPECT_EQ(bars[0], QRect(5, 6, 40, 2));
    EXPECT_EQ(bars[1], QRect(5, 6, 2, 30));
    EXPECT_EQ(bars[2], QRect(43, 6, 2, 30));
    EXPECT_EQ(bars[3], QRect(5, 34, 40, 2));
    EXPECT_EQ(SelectionRect({}), QRect());
    // The 0 x 0 rectangle adds nothing to the union, so only the first two count, spanning (0,0)
    // to (30,35).
    EXPECT_EQ(SelectionRect({QRect(0, 0, 10, 10), QRect(20, 5, 10, 30), QRect(500, 500, 0, 0)}), QRect(0, 0, 30, 35));
}

TEST(SelectionGeometry, CursorsFollowTheAxisOnlyWhileResizable)
{
    EXPECT_EQ(HandleCursor(HTTOPLEFT, true), Qt::SizeFDiagCursor);
    EXPECT_EQ(HandleCursor(HTBOTTOMRIGHT, true), Qt::SizeFDiagCursor);
    EXPECT_EQ(HandleCursor(HTTOPRIGHT, true), Qt::SizeBDiagCursor);
    EXPECT_EQ(HandleCursor(HTBOTTOMLEFT, true), Qt::SizeBDiagCursor);
    EXPECT_EQ(HandleCursor(HTTOP, true), Qt::SizeVerCursor);
    EXPECT_EQ(HandleCursor(HTLEFT, true), Qt::SizeHorCursor);
    EXPECT_EQ(HandleCursor(HTLEFT, false), Qt::ArrowCursor);
}

// ---- the widgets ----

// A page object that starts a move of the selection when pressed, as the
// page editor does, and records when its release arrives.
class PressToMove : public QWidget
{
public:
    PressToMove(QWidget *panel, TSelection *selection) : QWidget(panel), m_selection(selection) {}
    QList<QPoint> positionsAtRelease;

protected:
    void mousePressEvent(QMouseEvent *e) override { m_selection->MoveSelection(this, e->globalPosition().toPoint()); }
    // Recording pos() at release shows whether the move was applied before the control saw its
    // release.
    void mouseReleaseEvent(QMouseEvent *) override { positionsAtRelease.append(pos()); }

private:
    TSelection *m_selection;
};

// Sends the event straight to w; moves carry no button, and left is held except on release, so a
// move reads as a left-button drag.
void SendMouse(QWidget *w, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint global = w->mapToGlobal(local);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, local, local, global, type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class SelectionWidgets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.resize(600, 400);
        panel.show();
        // Declared after panel, the selection is destroyed before the panel and the controls it
        // owns.
        selection = std::make_unique<TSelection>(&panel);
    }
    PressToMove *Control(QRect bounds)
    {
        auto *c = new PressToMove(&panel, selection.get());
        c->setGeometry(bounds);
        c->show();
        return c;
    }
    QWidget panel;
    std::unique_ptr<TSelection> selection;
};

TEST_F(SelectionWidgets, OneControlGivesBlackHandlesTwoGiveGray)
{
    PressToMove *a = Control({10, 10, 100, 50});
    PressToMove *b = Control({200, 100, 40, 40});
    selection->Toggle(a);
    EXPECT_TRUE(selection->HandlesVisible());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(selection->Handle(i)->IsBlack());
    EXPECT_EQ(selection->Handle(0)->pos(), QPoint(8, 8));

    selection->Toggle(b);
    EXPECT_EQ(selection->Count(), 2);
    EXPECT_FALSE(selection->Handle(0)->IsBlack());
    // Handle 7 is bottom-right of the union of both controls, which ends at (240,140) exclusive:
    // 240 - 3 and 140 - 3.
    EXPECT_EQ(selection->Handle(7)->pos(), QPoint(237, 137));  // around both

    // A gray handle does nothing when pressed.
    SendMouse(selection->Handle(0), QEvent::MouseButtonPress, {2, 2});
    // Two controls make the handles gray, and a press on one starts no drag.
    EXPECT_FALSE(selection->IsDragging());
    EXPECT_EQ(a->geometry(), QRect(10, 10, 100, 50));

    selection->Toggle(a);  // removing: the handles follow the rest
    EXPECT_FALSE(selection->Contains(a));
    EXPECT_TRUE(selection->Handle(0)->IsBlack());
    EXPECT_EQ(selection->Handle(0)->pos(), QPoint(198, 98));

    selection->Clear();
    EXPECT_EQ(selection->Count(), 0);
    EXPECT_FALSE(selection->HandlesVisible());
}

TEST_F(SelectionWidgets, DragOfTheTopLeftHandleResizesOnce)
{
    PressToMove *a = Control({10, 10, 100, 50});
    selection->Toggle(a);
    TGrabHandle *topLeft = selection->Handle(0);
    ASSERT_EQ(topLeft->HitCode(), HTTOPLEFT);

    SendMouse(topLeft, QEvent::MouseButtonPress, {2, 2});  // starts the drag and returns
    EXPECT_TRUE(selection->IsDragging());
    // Mouse positions are local to the handle, so the panel point is mapped there through global
    // coordinates.
    const QPoint target = topLeft->mapFromGlobal(panel.mapToGlobal(QPoint(150, 80)));
    SendMouse(topLeft, QEvent::MouseMove, target);
    SendMouse(topLeft, QEvent::MouseButtonRelease, target);

    // Same as the matching ResizedRect case: (110,60) stays and the control flips past it.
    EXPECT_EQ(a->geometry(), QRect(110, 60, 40, 20));
    EXPECT_FALSE(selection->IsDragging());
    EXPECT_TRUE(selection->HandlesVisible());
}

TEST_F(SelectionWidgets, ClickOnABlackHandleWithoutMovingChangesNothing)
{
    PressToMove *a = Control({10, 10, 3, 3});  // smaller than the grab minimum: still kept as it is
    selection->Toggle(a);
    // A press and release at one point on handle 7 must not apply MinGrabSize to the 3 x 3
    // control.
    SendMouse(selection->Handle(7), QEvent::MouseButtonPress, {2, 2});
    SendMouse(selection->Handle(7), QEvent::MouseButtonRelease, {2, 2});
    EXPECT_FALSE(selection->IsDragging());
    EXPECT_EQ(a->geometry(), QRect(10, 10, 3, 3));
}

TEST_F(SelectionWidgets, MovingThreeControlsKeepsTheirDistancesAndReleaseSeesTheNewPlace)
{
    PressToMove *a = Control({10, 10, 50, 30});
    PressToMove *b = Control({100, 40, 20, 20});
    PressToMove *c = Control({30, 200, 60, 10});
    for (QWidget *w : {a, b, c})
        selection->Toggle(w);

    QList<QWidget *> ended;
    QObject::connect(selection.get(), &TSelection::DragEnded, [&](QWidget *w) { ended << w; });
    SendMouse(b, QEvent::MouseButtonPress, {5, 5});
    SendMouse(b, QEvent::MouseMove, {15, 12});
    SendMouse(b, QEvent::MouseMove, {40, 27});  // 35 right, 22 down from the press
    SendMouse(b, QEvent::MouseButtonRelease, {40, 27});
    EXPECT_TRUE(ended.isEmpty());  // told after the release has been handled
    // DragEnded goes through the event queue, so it arrives only once pending events run.
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, QList<QWidget *>({b}));

    // Each selected control moves by the same 35, 22: a from (10,10), b from (100,40), c from
    // (30,200).
    EXPECT_EQ(a->pos(), QPoint(45, 32));
    EXPECT_EQ(b->pos(), QPoint(135, 62));
    EXPECT_EQ(c->pos(), QPoint(65, 222));
    ASSERT_EQ(b->positionsAtRelease.size(), 1);
    EXPECT_EQ(b->positionsAtRelease.first(), QPoint(135, 62));  // release after the move
    // The handles follow the group: its top-left (45,32) less two.
    EXPECT_EQ(selection->Handle(0)->pos(), QPoint(43, 30));
}

TEST_F(SelectionWidgets, ControlsDeletedDuringAMoveDoNotCrashIt)
{
    PressToMove *a = Control({10, 10, 50, 30});
    QPointer<PressToMove> b = Control({100, 40, 20, 20});
    PressToMove *c = Control({30, 200, 60, 10});
    for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(b.data()), static_cast<QWidget *>(c)})
        selection->Toggle(w);

    // Another selected control goes away mid-move: the rest still move.
    SendMouse(a, QEvent::MouseButtonPress, {5, 5});
    SendMouse(a, QEvent::MouseMove, {15, 15});
    // Deleting b after a 10 x 10 move nulls the QPointer, and the selection drops it, so Count
    // falls to 2.
    delete b.data();
    SendMouse(a, QEvent::MouseButtonRelease, {15, 15});
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(a->pos(), QPoint(20, 20));
    EXPECT_EQ(c->pos(), QPoint(40, 210));
    EXPECT_EQ(selection->Count(), 2);

    // The pressed control itself goes away: the move ends, nothing else changes.
    SendMouse(a, QEvent::MouseButtonPress, {5, 5});
    SendMouse(a, QEvent::MouseMove, {30, 30});
    delete a;  // the drag ends with it
    EXPECT_FALSE(selection->IsDragging());
    SendMouse(c, QEvent::MouseMove, {40, 40});
    SendMouse(c, QEvent::MouseButtonRelease, {40, 40});
    // c is back at the place it had before this press, and the move and release sent to c
    // afterwards start nothing.
    EXPECT_EQ(c->pos(), QPoint(40, 210));
    EXPECT_EQ(selection->Count(), 1);
}

TEST_F(SelectionWidgets, ASelectionFreedDuringItsMoveReturnsSafely)
{
    PressToMove *a = Control({10, 10, 50, 30});
    selection->Toggle(a);
    SendMouse(a, QEvent::MouseButtonPress, {5, 5});
    selection.reset();  // mid-drag: the later events find no drag to follow
    SendMouse(a, QEvent::MouseMove, {30, 30});
    SendMouse(a, QEvent::MouseButtonRelease, {30, 30});
    QCoreApplication::processEvents();
    // a keeps (10,10) even after the queued events run.
    EXPECT_EQ(a->pos(), QPoint(10, 10));
}

} // namespace
