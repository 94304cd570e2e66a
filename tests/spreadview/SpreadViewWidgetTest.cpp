// The spread view in the main window, offscreen: navigator clicks, the
// page-number box, one-page zoom, the wheel and the bookmark tabs, over a
// small book of JPEG pictures made by the test.
#include "FakePrompter.h"
#include "common/AppPaths.h"
#include "pages/PagePictureReader.h"
#include "ui/MainFrm.h"
#include "ui/RotatabledLabel.h"
#include "ui/ToolBoxFrm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

// A distinct colour per page, so a shown picture tells its page.
QColor PageColour(int page) { return QColor::fromHsv((page * 37) % 360, 200, 220); }

bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

class SpreadViewTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakePrompter prompts;
    std::unique_ptr<TMainForm> form;

    QString Folder() const { return dir.path() + "/"; }

    void WritePage(int page, QSize size = QSize(60, 80))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(PageColour(page));
        for (const char *sub : {"content/pages/", "content/design/"})
            ASSERT_TRUE(image.save(Folder() + sub + QStringLiteral("page%1.jpg").arg(page), "JPG"));
    }

    void WriteBookmarks(const QByteArray &lines)
    {
        QFile file(Folder() + "data/bookmarks.xml");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n<bookmarks>\r\n" + lines +
                   "</bookmarks>\r\n");
    }

    // A shown main window with a book of the given pages, on its first spread.
    void Open(int pages)
    {
        for (const char *sub : {"content/pages", "content/design", "data"})
            QDir(dir.path()).mkpath(sub);
        for (int page = 1; page <= pages; ++page)
            WritePage(page);
        form = std::make_unique<TMainForm>();
        form->FFormShown = true;  // no start-up work of the shell (placement, command line)
        form->resize(1000, 700);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->Book.SetProjectFolder(dir.path());
        form->Book.SetPageCount(pages);
        form->ShowBook(1, false);
    }

    void Activate()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    std::pair<int, int> Shown() const { return {form->View.FLeftPage, form->View.FRightPage}; }
    QString BoxText() const { return form->edtPageNumber->text(); }

    // The page a picture shows, from its colour; 0 for none.
    int PageOf(QLabel *picture) const
    {
        const QImage image = picture->pixmap().toImage();
        if (image.isNull())
            return 0;
        for (int page = 1; page <= form->Book.PageCount(); ++page)
            if (Near(image.pixelColor(image.width() / 2, image.height() / 2), PageColour(page)))
                return page;
        return -1;
    }

    void Click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

    void TypeInPageBox(const QString &text)
    {
        form->edtPageNumber->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(form->edtPageNumber, text);
    }
};

TEST_F(SpreadViewTest, NavigatorClicksMoveBetweenSpreadsOfAFivePageBook)
{
    Open(5);
    EXPECT_EQ(Shown(), std::make_pair(0, 1));
    EXPECT_EQ(BoxText(), "1 / 5");
    EXPECT_TRUE(form->pnlBook->isVisible());
    EXPECT_TRUE(form->pnlNavigatorBar->isVisible());
    EXPECT_FALSE(form->imgLeftPage->isVisible());
    EXPECT_TRUE(form->imgRightPage->isVisible());
    EXPECT_EQ(PageOf(form->imgRightPage), 1);

    Click(form->imgNextPage);
    EXPECT_EQ(Shown(), std::make_pair(2, 3));
    EXPECT_EQ(BoxText(), "2 - 3 / 5");
    EXPECT_TRUE(form->imgLeftPage->isVisible());
    EXPECT_EQ(PageOf(form->imgLeftPage), 2);
    EXPECT_EQ(PageOf(form->imgRightPage), 3);
    // Side by side, the right page starting where the left one ends.
    EXPECT_EQ(form->imgRightPage->x(), form->imgLeftPage->x() + form->imgLeftPage->width());
    EXPECT_GT(form->imgLeftPage->width(), 0);

    Click(form->imgLastPage);
    EXPECT_EQ(Shown(), std::make_pair(4, 5));
    EXPECT_EQ(BoxText(), "4 - 5 / 5");
    Click(form->imgNextPage);
    EXPECT_EQ(Shown(), std::make_pair(4, 5));
    Click(form->imgPreviousPage);
    EXPECT_EQ(Shown(), std::make_pair(2, 3));
    EXPECT_EQ(BoxText(), "2 - 3 / 5");
    Click(form->imgFirstPage);
    EXPECT_EQ(Shown(), std::make_pair(0, 1));
    EXPECT_FALSE(form->imgLeftPage->isVisible());

    // The View menu runs the same commands.
    form->mniLastPage->trigger();
    EXPECT_EQ(Shown(), std::make_pair(4, 5));
}

TEST_F(SpreadViewTest, LastPageOfAnEvenBookStandsAloneOnTheLeft)
{
    Open(6);
    Click(form->imgLastPage);
    EXPECT_EQ(Shown(), std::make_pair(6, 0));
    EXPECT_EQ(BoxText(), "6 / 6");
    EXPECT_TRUE(form->imgLeftPage->isVisible());
    EXPECT_FALSE(form->imgRightPage->isVisible());
    EXPECT_EQ(PageOf(form->imgLeftPage), 6);
    // The lone page still has its size (from its own picture).
    EXPECT_GT(form->imgLeftPage->width(), 0);
    Click(form->imgNextPage);
    EXPECT_EQ(Shown(), std::make_pair(6, 0));

    // Pages added to the book: showing it again pairs page 7 with page 6.
    WritePage(7);
    form->Book.SetPageCount(7);
    form->ShowBook(1, false);
    EXPECT_EQ(Shown(), std::make_pair(6, 7));
    EXPECT_EQ(BoxText(), "6 - 7 / 7");
    EXPECT_TRUE(form->imgRightPage->isVisible());
    EXPECT_EQ(PageOf(form->imgRightPage), 7);
}

TEST_F(SpreadViewTest, TypingAPageNumberGoesToItsSpread)
{
    Open(10);
    Activate();
    form->edtPageNumber->setFocus();
    QApplication::processEvents();
    // Entering the box moves its text into the hint and empties it.
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(form->edtPageNumber->toolTip(), "1 / 10");

    QTest::keyClicks(form->edtPageNumber, "4");
    QTest::keyClick(form->edtPageNumber, Qt::Key_Return);
    EXPECT_EQ(Shown(), std::make_pair(4, 5));
    EXPECT_EQ(BoxText(), "4 - 5 / 10");
    EXPECT_TRUE(form->ScrollBox1->hasFocus());

    TypeInPageBox("3");
    QTest::keyClick(form->edtPageNumber, Qt::Key_Enter);
    EXPECT_EQ(Shown(), std::make_pair(2, 3));

    // Not a number: nothing happens.
    TypeInPageBox("abc");
    QTest::keyClick(form->edtPageNumber, Qt::Key_Return);
    EXPECT_EQ(Shown(), std::make_pair(2, 3));
    EXPECT_TRUE(form->edtPageNumber->hasFocus());

    // The box's button does what Enter does; a number past the end shows the last page.
    form->edtPageNumber->clear();
    QTest::keyClicks(form->edtPageNumber, "99");
    form->edtPageNumberButton->trigger();
    EXPECT_EQ(Shown(), std::make_pair(10, 0));
    EXPECT_EQ(BoxText(), "10 / 10");
}

TEST_F(SpreadViewTest, CopyAndPasteNeverReachThePageNumberBox)
{
    Open(5);
    Activate();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("7");
    TypeInPageBox("12");
    form->edtPageNumber->selectAll();

    QTest::keyClick(form->edtPageNumber, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "7");
    QTest::keyClick(form->edtPageNumber, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(BoxText(), "12");
    QTest::keyClick(form->edtPageNumber, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(BoxText(), "12");
    QTest::mouseClick(form->edtPageNumber, Qt::MiddleButton);
    EXPECT_EQ(BoxText(), "12");

    // The context menu offers neither.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), form->edtPageNumber->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->edtPageNumber, &menuEvent);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    int checked = 0;
    for (QAction *action : menu->actions())
        if (action->text().startsWith("&Copy") || action->text().startsWith("&Paste")) {
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
            ++checked;
        }
    EXPECT_EQ(checked, 2);
    menu->close();

    // Other keys still type.
    form->edtPageNumber->end(false);
    QTest::keyClicks(form->edtPageNumber, "3");
    EXPECT_EQ(BoxText(), "123");
}

TEST_F(SpreadViewTest, OnePageZoomEnlargesAPageAndComesBack)
{
    Open(5);
    WriteBookmarks("  <bookmark page=\"3\" content=\"Three\" color=\"#FF0000\"/>\r\n");
    Click(form->imgNextPage);
    ASSERT_EQ(form->FBookmarkLabels.size(), 1);
    const QRect leftBefore = form->imgLeftPage->geometry();
    const QRect rightBefore = form->imgRightPage->geometry();

    // A double click high on the right page: it takes the left page's place
    // and the view's width, scrolled to the top.
    QTest::mouseDClick(form->imgRightPage, Qt::LeftButton, {}, QPoint(10, 5));
    QApplication::processEvents();
    EXPECT_TRUE(form->View.FOnePageZoom);
    EXPECT_FALSE(form->imgLeftPage->isVisible());
    EXPECT_TRUE(form->imgRightPage->isVisible());
    const QRect zoomed = form->imgRightPage->geometry();
    EXPECT_EQ(zoomed.left(), leftBefore.left());
    EXPECT_EQ(zoomed.width(), form->ScrollBox1->viewport()->width() - 2 * zoomed.left());
    EXPECT_EQ(zoomed.height(), 80 * zoomed.width() / 60);
    EXPECT_EQ(form->pnlBook->height(), zoomed.height() + 8);
    EXPECT_EQ(form->ScrollBox1->verticalScrollBar()->value(), 0);
    EXPECT_GT(form->View.FZoomRatio, 1.0);
    EXPECT_FALSE(form->FBookmarkLabels[0]->isVisible());

    // The wheel scrolls three lines per notch, down for a negative delta.
    QScrollBar *bar = form->ScrollBox1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 3 * bar->singleStep());
    QWheelEvent down(QPointF(50, 50), form->ScrollBox1->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->ScrollBox1->viewport(), &down);
    EXPECT_EQ(bar->value(), 3 * bar->singleStep());
    QWheelEvent up(QPointF(50, 50), form->ScrollBox1->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->ScrollBox1->viewport(), &up);
    EXPECT_EQ(bar->value(), 0);

    // The zoom button leaves the zoom: both pages and the tab come back.
    Click(form->imgZoomRightPage);
    QApplication::processEvents();
    EXPECT_FALSE(form->View.FOnePageZoom);
    EXPECT_DOUBLE_EQ(form->View.FZoomRatio, 1.0);
    EXPECT_TRUE(form->imgLeftPage->isVisible());
    EXPECT_TRUE(form->imgRightPage->isVisible());
    EXPECT_EQ(form->imgLeftPage->geometry(), leftBefore);
    EXPECT_EQ(form->imgRightPage->geometry(), rightBefore);
    EXPECT_TRUE(form->FBookmarkLabels[0]->isVisible());
}

TEST_F(SpreadViewTest, ZoomFromLowOnThePageScrollsToTheEndAndAPageTurnEndsTheZoom)
{
    Open(5);
    Click(form->imgNextPage);
    const int low = form->imgLeftPage->height() - 2;
    const int rangeBefore = form->ScrollBox1Content->height();
    QTest::mouseDClick(form->imgLeftPage, Qt::LeftButton, {}, QPoint(10, low));
    QApplication::processEvents();
    ASSERT_TRUE(form->View.FOnePageZoom);
    EXPECT_EQ(form->FMouseDownY, low);
    QScrollBar *bar = form->ScrollBox1->verticalScrollBar();
    // Below two thirds of the old scroll range: the position becomes that
    // range (as far as the new one goes).
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_GT(low, rangeBefore * 2 / 3);
    EXPECT_EQ(bar->value(), std::min(rangeBefore, bar->maximum()));

    Click(form->imgNextPage);
    EXPECT_EQ(Shown(), std::make_pair(4, 5));
    EXPECT_FALSE(form->View.FOnePageZoom);
    EXPECT_TRUE(form->imgLeftPage->isVisible());
    EXPECT_TRUE(form->imgRightPage->isVisible());
    EXPECT_EQ(form->imgRightPage->x(), form->imgLeftPage->x() + form->imgLeftPage->width());
}

TEST_F(SpreadViewTest, BookmarkTabsHangBesideTheirPagesAndGoThere)
{
    Open(10);
    WriteBookmarks("  <bookmark page=\"3\" content=\"Intro\" color=\"#FF0000 \"/>\r\n"
                   "  <bookmark page=\"seven\" content=\"Broken\" color=\"#00FF00\"/>\r\n"
                   "  <bookmark page=\"8\" content=\"End\" color=\"#0000FF\"/>\r\n");
    form->GoToPage(4);
    EXPECT_EQ(Shown(), std::make_pair(4, 5));
    ASSERT_EQ(form->FBookmarkLabels.size(), 2);
    EXPECT_TRUE(prompts.messages.isEmpty());

    TRotatabledLabel *intro = form->FindBookmarkTab(3);
    TRotatabledLabel *end = form->FindBookmarkTab(8);
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(form->FindBookmarkTab(7), nullptr);
    // Page 3 before the left page: on the left, its right edge on the picture.
    EXPECT_EQ(intro->x() + intro->width(), form->imgLeftPage->x());
    EXPECT_EQ(intro->y(), form->imgLeftPage->y());
    EXPECT_EQ(intro->width(), 23);
    EXPECT_EQ(intro->height(), QFontMetrics(form->font()).horizontalAdvance("Intro") + 25);
    EXPECT_EQ(intro->text(), "Intro");
    EXPECT_EQ(intro->toolTip(), "Intro");
    EXPECT_EQ(intro->LabelStyle().Angle(), 270);
    EXPECT_FALSE(intro->MyTransparent());
    EXPECT_EQ(intro->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Page 8 after it: against the right page's right edge.
    EXPECT_EQ(end->x(), form->imgRightPage->x() + form->imgRightPage->width());
    EXPECT_EQ(end->palette().color(QPalette::Window), QColor(0, 0, 255));

    // A click on a tab of a page not shown goes there; the tabs move along.
    Click(end);
    EXPECT_EQ(Shown(), std::make_pair(8, 9));
    EXPECT_EQ(form->FBookmarkLabels.size(), 2);
    EXPECT_EQ(end->x() + end->width(), form->imgLeftPage->x());
    Click(end);
    EXPECT_EQ(Shown(), std::make_pair(8, 9));
    Click(intro);
    EXPECT_EQ(Shown(), std::make_pair(2, 3));
    // Both pages now come after the left page: both tabs on the right, stacked.
    EXPECT_EQ(intro->x(), form->imgRightPage->x() + form->imgRightPage->width());
    EXPECT_EQ(end->y(), intro->y() + intro->height());

    // Resizing the window keeps the tabs on the page edges.
    form->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(end->x(), form->imgRightPage->x() + form->imgRightPage->width());
    EXPECT_EQ(intro->x(), form->imgRightPage->x() + form->imgRightPage->width());
    EXPECT_EQ(intro->y(), form->imgRightPage->y());

    form->FreeBookmarkTabs();
    EXPECT_TRUE(form->FBookmarkLabels.isEmpty());
}

TEST_F(SpreadViewTest, MissingOrBrokenDesignPicturesNeverBreakTheView)
{
    Open(5);
    QFile::remove(Folder() + "content/design/page2.jpg");
    QFile::remove(Folder() + "content/design/page3.jpg");
    {
        QFile broken(Folder() + "content/design/page4.jpg");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    Click(form->imgNextPage);
    EXPECT_EQ(Shown(), std::make_pair(2, 3));
    EXPECT_EQ(BoxText(), "2 - 3 / 5");
    EXPECT_TRUE(form->imgLeftPage->pixmap().isNull());
    EXPECT_EQ(form->imgLeftPage->width(), 0);
    // Zooming a page without a picture neither divides by zero nor sticks.
    QTest::mouseDClick(form->imgRightPage, Qt::LeftButton, {}, QPoint(0, 5));
    form->imgZoomLeftPageClick();
    form->imgZoomLeftPageClick();
    form->imgZoomLeftPageClick();
    EXPECT_FALSE(form->View.FOnePageZoom);

    Click(form->imgNextPage);
    EXPECT_EQ(Shown(), std::make_pair(4, 5));
    EXPECT_TRUE(form->imgLeftPage->pixmap().isNull());
    EXPECT_EQ(PageOf(form->imgRightPage), 5);
    EXPECT_GT(form->imgRightPage->width(), 0);
}

// An A0 page at 150 dpi is a picture larger than Qt reads at once: the view
// shows it from a reduced decoding, in the spread and zoomed.
TEST_F(SpreadViewTest, APosterSizePageIsShownInTheSpreadAndZoomed)
{
    Open(3);
    const QSize poster(4967, 7021);
    WritePage(1, poster);
    form->ShowBook(1, false);
    // Clear of the tool box, so that the page keeps the shape of its picture.
    HideToolBox();
    QApplication::processEvents();
    EXPECT_EQ(PageOf(form->imgRightPage), 1);
    const QSize shown = form->imgRightPage->pixmap().size();
    EXPECT_LE(int64_t(shown.width()) * shown.height(), kShownPagePixels);
    EXPECT_GT(shown.width(), poster.width() / 2) << "as large as the window holds, not a thumbnail";
    EXPECT_NEAR(double(shown.height()) / shown.width(), double(poster.height()) / poster.width(), 0.001);
    EXPECT_GT(form->imgRightPage->width(), 0);
    EXPECT_NEAR(double(form->imgRightPage->height()) / form->imgRightPage->width(),
                double(poster.height()) / poster.width(), 0.02);

    QTest::mouseDClick(form->imgRightPage, Qt::LeftButton, {}, QPoint(10, 5));
    QApplication::processEvents();
    EXPECT_TRUE(form->View.FOnePageZoom);
    EXPECT_EQ(PageOf(form->imgRightPage), 1);
    EXPECT_GT(form->imgRightPage->width(), form->ScrollBox1->viewport()->width() / 2);
}

// A portrait page beside a landscape one: the two pictures touch at the
// seam, and the pages move out from under the Insert tool box.
TEST_F(SpreadViewTest, PagesOfDifferentShapesTouchAndKeepClearOfTheToolBox)
{
    Open(3);
    WritePage(3, QSize(160, 90));
    Click(form->imgNextPage);
    ASSERT_EQ(Shown(), std::make_pair(2, 3));
    QApplication::processEvents();

    const QImage shot = form->pnlBook->grab().toImage();
    const int seam = form->imgRightPage->x();
    const int y = form->imgRightPage->y() + 10;
    EXPECT_EQ(seam, form->imgLeftPage->geometry().right() + 1);
    EXPECT_TRUE(Near(shot.pixelColor(seam - 3, y), PageColour(2))) << "a gap left of the seam";
    EXPECT_TRUE(Near(shot.pixelColor(seam + 3, y), PageColour(3)));

    // The box opens with the book, at the screen's right over the window;
    // moved further in, the pages move out from under it again.
    const auto rightEdge = [&] { return form->imgRightPage->mapToGlobal(QPoint(form->imgRightPage->width(), 0)).x(); };
    ASSERT_TRUE(ToolBoxForm && ToolBoxForm->isVisible());
    EXPECT_LT(rightEdge(), ToolBoxForm->frameGeometry().left());
    ToolBoxForm->move(rightEdge() - 100, ToolBoxForm->y());
    QApplication::processEvents();
    EXPECT_LT(rightEdge(), ToolBoxForm->frameGeometry().left());
    const QPoint seamPoint(form->imgRightPage->x() - 3, form->imgRightPage->y() + 10);
    EXPECT_TRUE(Near(form->pnlBook->grab().toImage().pixelColor(seamPoint), PageColour(2)));

    // Closed, the box leaves the pages centred again.
    HideToolBox();
    QApplication::processEvents();
    const int rightMargin = form->pnlBook->width() - (form->imgRightPage->geometry().right() + 1);
    EXPECT_NEAR(form->imgLeftPage->x(), rightMargin, 1);
}

// The desktop draws the tool box's frame a moment after the box shows: a
// book shown at once (from the command line, the recent list) was laid out
// without it, a page turn later with it. Only the box's inside counts, so
// its frame moves no page: here the frame alone reaches over the view.
TEST_F(SpreadViewTest, TheToolBoxsFrameMovesNoPage)
{
    Open(3);
    ASSERT_TRUE(ToolBoxForm && ToolBoxForm->isVisible());
    const QWidget *view = form->ScrollBox1->viewport();
    const QPoint viewTopLeft = view->mapToGlobal(QPoint(0, 0));
    const auto pages = [&] { return QList<QRect>{form->imgLeftPage->geometry(), form->imgRightPage->geometry()}; };
    const auto placeBox = [&](QPoint inside) {
        ToolBoxForm->setGeometry(QRect(inside, ToolBoxForm->size()));
        QApplication::processEvents();
        return pages();
    };
    const auto clear = placeBox(viewTopLeft + QPoint(0, view->height() + 50));
    EXPECT_EQ(placeBox(viewTopLeft + QPoint(view->width(), 0)), clear);
    ASSERT_LT(ToolBoxForm->frameGeometry().left(), ToolBoxForm->geometry().left()) << "a frame on the box's left";
    Click(form->imgNextPage);
    Click(form->imgPreviousPage);
    EXPECT_EQ(pages(), clear);
}

// Text typed into the page-number box goes once the view moves or zooms.
TEST_F(SpreadViewTest, NavigationAndZoomPutTheShownPagesBackIntoTheBox)
{
    Open(5);
    Activate();
    const struct
    {
        const char *what;
        std::function<void()> act;
        QString box;
    } steps[] = {
        {"zoom button", [&] { Click(form->imgZoomRightPage); }, "1 / 5"},
        {"zoom button again", [&] { Click(form->imgZoomRightPage); }, "1 / 5"},
        {"next page", [&] { Click(form->imgNextPage); }, "2 - 3 / 5"},
        {"double click", [&] { QTest::mouseDClick(form->imgLeftPage, Qt::LeftButton, {}, QPoint(5, 5)); }, "2 - 3 / 5"},
        {"last page from the zoom", [&] { Click(form->imgLastPage); }, "4 - 5 / 5"},
        {"next on the last spread", [&] { Click(form->imgNextPage); }, "4 - 5 / 5"},
        {"first page from the menu", [&] { form->mniFirstPage->trigger(); }, "1 / 5"},
        {"previous on the first spread", [&] { form->mniPreviousPage->trigger(); }, "1 / 5"},
    };
    for (const auto &step : steps) {
        form->ScrollBox1->setFocus();  // entering the box empties it
        TypeInPageBox("abc");
        QTest::keyClick(form->edtPageNumber, Qt::Key_Return);  // not a number: it stays
        ASSERT_EQ(BoxText(), "abc") << step.what;
        step.act();
        QApplication::processEvents();
        EXPECT_EQ(BoxText(), step.box) << step.what;
    }
}

// Zoomed, the navigator bar stays at the bottom of the view however far the
// page is scrolled, and goes back to its place after the zoom.
TEST_F(SpreadViewTest, NavigatorBarStaysInViewWhileAZoomedPageScrolls)
{
    Open(5);
    QWidget *view = form->ScrollBox1->viewport();
    auto barInView = [&] { return QRect(form->pnlNavigatorBar->mapTo(view, QPoint(0, 0)), form->pnlNavigatorBar->size()); };
    const QRect normal = barInView();
    ASSERT_TRUE(view->rect().contains(normal));

    QTest::mouseDClick(form->imgRightPage, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    ASSERT_TRUE(form->View.FOnePageZoom);
    QScrollBar *bar = form->ScrollBox1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);
    for (int value : {0, bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(value);
        QApplication::processEvents();
        const QRect shown = barInView();
        EXPECT_TRUE(form->pnlNavigatorBar->isVisible()) << value;
        EXPECT_TRUE(view->rect().contains(shown)) << value;
        EXPECT_EQ(shown.bottom(), view->height() - 5) << value;  // 4 pixels above the bottom
        EXPECT_EQ(shown.center().x(), view->rect().center().x()) << value;
        EXPECT_FALSE(form->ScrollBox1->horizontalScrollBar()->isVisible()) << value;
        // On top: a click on the bar reaches its buttons, not the page.
        EXPECT_EQ(view->childAt(shown.center()) != nullptr &&
                      form->pnlNavigatorBar->isAncestorOf(view->childAt(shown.center())),
                  true)
            << value;
    }
    Click(form->imgZoomRightPage);
    QApplication::processEvents();
    EXPECT_FALSE(form->View.FOnePageZoom);
    EXPECT_EQ(barInView(), normal);
}

TEST_F(SpreadViewTest, HoverShowsTheOverPictures)
{
    Open(5);
    auto shows = [](QLabel *button, const char *name) {
        const QImage expected(ProgramFolder() + "images/" + name);
        return !expected.isNull() && button->pixmap().toImage().convertToFormat(QImage::Format_RGB32) ==
                                         expected.convertToFormat(QImage::Format_RGB32);
    };
    auto moveOver = [](QWidget *w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    EXPECT_TRUE(shows(form->imgNextPage, "nextpage.bmp"));
    moveOver(form->imgNextPage);
    EXPECT_TRUE(shows(form->imgNextPage, "nextpage-over.bmp"));
    moveOver(form->pnlBook);
    EXPECT_TRUE(shows(form->imgNextPage, "nextpage.bmp"));

    // Zoomed, the zoom buttons show their zoom-out pictures.
    QTest::mouseDClick(form->imgRightPage, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(form->View.FOnePageZoom);
    EXPECT_TRUE(shows(form->imgZoomRightPage, "rightzoomout.bmp"));
    moveOver(form->imgZoomRightPage);
    EXPECT_TRUE(shows(form->imgZoomRightPage, "rightzoomout-over.bmp"));
    moveOver(form->imgNavigatorBar);
    EXPECT_TRUE(shows(form->imgZoomRightPage, "rightzoomout.bmp"));
    EXPECT_TRUE(shows(form->imgZoomLeftPage, "leftzoomout.bmp"));
}

} // namespace

// The pointer leaves a navigator button for a place that shows no hover of
// its own (the status bar below, another window): the button loses its
// hover picture all the same.
TEST_F(SpreadViewTest, AButtonThePointerLeftLosesItsHoverPicture)
{
    Open(5);
    const auto shows = [](QLabel *button, const QString &name) {
        const QImage expected(ProgramFolder() + "images/" + name);
        return !expected.isNull() && button->pixmap().toImage().convertToFormat(QImage::Format_RGB32) ==
                                         expected.convertToFormat(QImage::Format_RGB32);
    };
    const struct { QLabel *button; const char *picture; } buttons[] = {
        {form->imgFirstPage, "firstpage"}, {form->imgPreviousPage, "previouspage"},
        {form->imgNextPage, "nextpage"},   {form->imgLastPage, "lastpage"},
        {form->imgZoomLeftPage, "leftzoom"}, {form->imgZoomRightPage, "rightzoom"},
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.picture);
        QTest::mouseMove(b.button, QPoint(5, 5));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(b.button, QString(b.picture) + "-over.bmp"); }, 2000));
        QTest::mouseMove(form->StatusBar1, QPoint(5, 5));
        EXPECT_TRUE(QTest::qWaitFor([&] { return shows(b.button, QString(b.picture) + ".bmp"); }, 2000));
    }
}
