// The spread view of the main window: the two page pictures on pnlBook, the
// navigator bar with the page-number box, one-page zoom and the bookmark
// tabs. The arithmetic lives in SpreadNavigation, SpreadLayout and
// BookmarkTabLayout; this file applies it to the widgets.
#include "ui/MainFrm.h"

#include "book/BookmarkTabLayout.h"
#include "book/BookmarksXml.h"
#include "book/SpreadLayout.h"
#include "book/SpreadNavigation.h"
#include "common/AppPaths.h"
#include "common/ConvertPublic.h"
#include "pages/PagePictureReader.h"
#include "ui/HintControl.h"
#include "ui/ProgressFrm.h"
#include "ui/RotatabledLabel.h"
#include "ui/ToolBoxFrm.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <climits>

namespace {

// Places of the navigator bar's children (the bar is 360 x 36).
constexpr QSize kNavigatorBarSize(360, 36);
constexpr int kButtonSize = 28;
constexpr int kButtonTop = 4;
constexpr int kFirstLeft = 8, kPreviousLeft = 40, kNextLeft = 212, kLastLeft = 244;
constexpr int kZoomLeftLeft = 290, kZoomRightLeft = 322;
constexpr QRect kPageNumberBox(72, 6, 136, 24);

// Navigator pictures of the program folder, read once each. A missing file
// gives a null picture, and the button then keeps the picture it shows.
QPixmap NavigatorPicture(const QString &name)
{
    static QHash<QString, QPixmap> cache;
    const QString path = ProgramFolder() + "images/" + name;
    auto it = cache.constFind(path);
    if (it == cache.constEnd())
        it = cache.insert(path, QPixmap(path));
    return *it;
}

void ShowPicture(QLabel *button, const QString &name)
{
    const QPixmap picture = NavigatorPicture(name);
    if (!picture.isNull() && button->pixmap().cacheKey() != picture.cacheKey())
        button->setPixmap(picture);
}

// A design picture, as large as the window holds one; null when the file is
// missing or unreadable.
QPixmap DesignPicture(const BookState &book, int page)
{
    if (page <= 0)
        return QPixmap();
    const QString file = book.DesignFolder() + QStringLiteral("page%1.jpg").arg(page);
    return QPixmap::fromImage(ReadPagePicture(file, INT_MAX, kShownPagePixels));
}

// Draws a page picture stretched into its box with the aspect ratio kept,
// from the top left (object positions scale with the picture's width).
void PaintPagePicture(QLabel *label)
{
    const QPixmap picture = label->pixmap();
    if (picture.isNull() || label->width() <= 0 || label->height() <= 0)
        return;
    const QSize size = picture.size().scaled(label->size(), Qt::KeepAspectRatio);
    QPainter painter(label);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), size), picture);
}

// The Copy and Paste items of a line edit's standard context menu.
bool IsCopyOrPasteAction(const QAction *action)
{
    if (action->objectName() == QLatin1String("edit-copy") || action->objectName() == QLatin1String("edit-paste"))
        return true;
    const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
    return text == QLineEdit::tr("&Copy") || text == QLineEdit::tr("&Paste");
}

// Routes the events of the page view's widgets to the window's handlers.
class SpreadViewEvents : public QObject
{
public:
    explicit SpreadViewEvents(TMainForm *form) : QObject(form), f(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == f->edtPageNumber)
            return PageNumberBoxWndProc(e);
        if (watched == f->imgLeftPage || watched == f->imgRightPage)
            return PagePicture(static_cast<QLabel *>(watched), e);
        if (watched == f->ScrollBox1->viewport()) {
            if (e->type() == QEvent::Resize) {
                f->LayOutSpreadView();
                f->ScrollBox1ConstrainedResize();
                f->CenterWelcomePanel();
            } else if (e->type() == QEvent::Wheel) {
                return f->ScrollBox1MouseWheel(static_cast<QWheelEvent *>(e)->angleDelta().y());
            }
        }
        if (e->type() == QEvent::MouseMove) {
            if (QLabel *button = WatchedButton(watched)) {
                f->imgNavigatorButtonMouseMove(button);
                return true;  // not on to the bar below, which would undo the hover
            }
            if (FirstSighting(static_cast<QMouseEvent *>(e)))
                f->imgNavigatorBarMouseMove();
        }
        // Left for a place that shows no hover (the status bar, another
        // window), the button would keep its hover picture.
        if (e->type() == QEvent::Leave && WatchedButton(watched))
            f->imgNavigatorBarMouseMove();
        if (e->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(e);
            auto *label = qobject_cast<QLabel *>(watched);
            if (label && me->button() == Qt::LeftButton && label->rect().contains(me->position().toPoint()))
                return NavigatorClick(label);
        }
        return false;
    }

private:
    // The navigator button watched is, or null.
    QLabel *WatchedButton(QObject *watched) const
    {
        for (QLabel *button : {f->imgFirstPage, f->imgPreviousPage, f->imgNextPage, f->imgLastPage,
                               f->imgZoomLeftPage, f->imgZoomRightPage})
            if (watched == button)
                return button;
        return nullptr;
    }

    // A move that no widget takes is passed on to its parents, several of
    // which are watched here; it is handled once.
    bool FirstSighting(const QMouseEvent *e)
    {
        const std::pair<quint64, QPoint> key(e->timestamp(), e->globalPosition().toPoint());
        if (key == m_lastMove)
            return false;
        m_lastMove = key;
        return true;
    }

    bool NavigatorClick(QLabel *label)
    {
        if (label == f->imgFirstPage) f->imgFirstPageClick();
        else if (label == f->imgPreviousPage) f->imgPreviousPageClick();
        else if (label == f->imgNextPage) f->imgNextPageClick();
        else if (label == f->imgLastPage) f->imgLastPageClick();
        else if (label == f->imgZoomLeftPage) f->imgZoomLeftPageClick();
        else if (label == f->imgZoomRightPage) f->imgZoomRightPageClick();
        else return false;
        return true;
    }

    bool PagePicture(QLabel *picture, QEvent *e)
    {
        switch (e->type()) {
        case QEvent::Paint:
            PaintPagePicture(picture);
            return true;
        case QEvent::MouseButtonPress:
            f->imgRightPageMouseDown(static_cast<QMouseEvent *>(e)->position().toPoint());
            return false;
        case QEvent::MouseButtonDblClick:
            f->imgRightPageMouseDown(static_cast<QMouseEvent *>(e)->position().toPoint());
            if (picture == f->imgLeftPage)
                f->imgLeftPageDblClick();
            else
                f->imgRightPageDblClick();
            return true;
        case QEvent::MouseMove:
            if (FirstSighting(static_cast<QMouseEvent *>(e)))
                f->imgNavigatorBarMouseMove();
            return false;
        default:
            return false;
        }
    }

    // The page-number box: copy and paste never reach it (keys, its context
    // menu, the middle-button paste); typing and Enter go to the handlers.
    bool PageNumberBoxWndProc(QEvent *e)
    {
        switch (e->type()) {
        case QEvent::ShortcutOverride: {
            // Claimed: typed here they belong to the box (which drops them),
            // not to the window's Copy and Paste of page objects.
            auto *ke = static_cast<QKeyEvent *>(e);
            if (!ke->matches(QKeySequence::Copy) && !ke->matches(QKeySequence::Paste))
                return false;
            ke->accept();
            return true;
        }
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(e);
            if (ke->matches(QKeySequence::Copy) || ke->matches(QKeySequence::Paste))
                return true;
            return f->edtPageNumberKeyPress(ke->key());
        }
        case QEvent::ContextMenu: {
            auto *ce = static_cast<QContextMenuEvent *>(e);
            QMenu *menu = f->edtPageNumber->createStandardContextMenu();
            for (QAction *action : menu->actions())
                if (IsCopyOrPasteAction(action))
                    action->setEnabled(false);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(ce->globalPos());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent *>(e)->button() == Qt::MiddleButton;
        case QEvent::FocusIn: {
            // Entering the box, not coming back from a menu or another window.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                f->edtPageNumberEnter();
            return false;
        }
        case QEvent::FocusOut:
            f->edtPageNumberExit();
            return false;
        default:
            return false;
        }
    }

    TMainForm *f;
    std::pair<quint64, QPoint> m_lastMove{~quint64(0), QPoint()};
};

QLabel *NavigatorButton(QWidget *bar, int left, const QString &picture)
{
    auto *button = new QLabel(bar);
    button->setGeometry(left, kButtonTop, kButtonSize, kButtonSize);
    button->setMouseTracking(true);
    button->setCursor(Qt::PointingHandCursor);
    ShowPicture(button, picture);
    return button;
}

} // namespace

void TMainForm::HookPageNumberBox()
{
    auto *events = new SpreadViewEvents(this);

    // The navigator bar: its picture behind first, previous, the page-number
    // box, next, last and the two zoom buttons.
    pnlNavigatorBar->resize(kNavigatorBarSize);
    imgNavigatorBar = new QLabel(pnlNavigatorBar);
    imgNavigatorBar->setGeometry(QRect(QPoint(0, 0), kNavigatorBarSize));
    imgNavigatorBar->setAutoFillBackground(true);
    QPalette barPalette = imgNavigatorBar->palette();
    barPalette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    imgNavigatorBar->setPalette(barPalette);
    imgNavigatorBar->setMouseTracking(true);
    imgNavigatorBar->lower();

    imgFirstPage = NavigatorButton(pnlNavigatorBar, kFirstLeft, "firstpage.bmp");
    imgPreviousPage = NavigatorButton(pnlNavigatorBar, kPreviousLeft, "previouspage.bmp");
    imgNextPage = NavigatorButton(pnlNavigatorBar, kNextLeft, "nextpage.bmp");
    imgLastPage = NavigatorButton(pnlNavigatorBar, kLastLeft, "lastpage.bmp");
    imgZoomLeftPage = NavigatorButton(pnlNavigatorBar, kZoomLeftLeft, "leftzoom.bmp");
    imgZoomRightPage = NavigatorButton(pnlNavigatorBar, kZoomRightLeft, "rightzoom.bmp");
    imgFirstPage->setToolTip(QStringLiteral("First Page"));
    imgPreviousPage->setToolTip(QStringLiteral("Previous Page"));
    imgNextPage->setToolTip(QStringLiteral("Next Page"));
    imgLastPage->setToolTip(QStringLiteral("Last Page"));
    imgZoomLeftPage->setToolTip(QStringLiteral("Zoom Left Page"));
    imgZoomRightPage->setToolTip(QStringLiteral("Zoom Right Page"));

    edtPageNumber->setGeometry(kPageNumberBox);
    edtPageNumber->setAlignment(Qt::AlignCenter);
    edtPageNumberButton = edtPageNumber->addAction(style()->standardIcon(QStyle::SP_ArrowRight),
                                                   QLineEdit::TrailingPosition);
    connect(edtPageNumberButton, &QAction::triggered, this, [this] { edtPageNumberButtonClick(); });
    edtPageNumber->raise();

    for (QObject *watched : std::initializer_list<QObject *>{
             this, edtPageNumber, imgLeftPage, imgRightPage, ScrollBox1->viewport(), ScrollBox1Content, pnlBook,
             imgNavigatorBar, imgFirstPage, imgPreviousPage, imgNextPage, imgLastPage, imgZoomLeftPage,
             imgZoomRightPage})
        watched->installEventFilter(events);
    for (QWidget *tracked : std::initializer_list<QWidget *>{this, ScrollBox1->viewport(), ScrollBox1Content, pnlBook,
                                                             imgLeftPage, imgRightPage})
        tracked->setMouseTracking(true);
    pnlBook->move(2, 0);
}

// ---- showing the book ----

namespace {

// Loads the design pictures of the spread and shows the pictures that have a page.
void LoadSpreadPictures(TMainForm &f)
{
    const BookView &view = f.View;
    f.imgLeftPage->setPixmap(DesignPicture(f.Book, view.FLeftPage));
    f.imgRightPage->setPixmap(DesignPicture(f.Book, view.FRightPage));
    f.imgLeftPage->setVisible(view.FLeftPage > 0);
    f.imgRightPage->setVisible(view.FRightPage > 0);
}

// How much of the scroll box's right the floating tool box hides: from its
// left edge to the box's right edge, 0 when it is hidden or lies elsewhere.
// The box's inside counts, not its frame: the desktop draws the frame a
// moment after the box shows, and the pages would move by its border then.
// They stay further from the box than a frame's border is wide.
int ToolBoxCoveredWidth(const TMainForm &f)
{
    if (!ToolBoxForm || !ToolBoxForm->isVisible())
        return 0;
    const QWidget *view = f.ScrollBox1->viewport();
    const QRect viewRect(view->mapToGlobal(QPoint(0, 0)), view->size());
    const QRect covered = viewRect.intersected(ToolBoxForm->geometry());
    return covered.isEmpty() ? 0 : viewRect.right() - covered.left() + 1;
}

void SetZoomButtonPictures(TMainForm &f)
{
    const bool zoomed = f.View.FOnePageZoom;
    ShowPicture(f.imgZoomLeftPage, zoomed ? "leftzoomout.bmp" : "leftzoom.bmp");
    ShowPicture(f.imgZoomRightPage, zoomed ? "rightzoomout.bmp" : "rightzoom.bmp");
}

void SetBookmarkTabsVisible(TMainForm &f, bool visible)
{
    for (TRotatabledLabel *tab : f.FBookmarkLabels)
        tab->setVisible(visible);
}

// Makes the scroll range cover the book panel (the navigator bar lies over
// the view and does not scroll).
void UpdateScrollRange(TMainForm &f)
{
    const QRect extent = f.pnlBook->isHidden() ? QRect() : f.pnlBook->geometry();
    f.ScrollBox1Content->setMinimumSize(std::max(0, extent.right() + 1), std::max(0, extent.bottom() + 1));
}

// Lets the scroll box show or hide its scroll bars now (it does so on queued
// calls), so that a scroll position set next meets the final range.
void SettleScrollBars(TMainForm &f)
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents(f.ScrollBox1, QEvent::MetaCall);
}

void FreeHintBalloon(TMainForm &f)
{
    delete f.FHintBalloon.data();
}

// Back to the normal two-page view.
void LeaveOnePageZoom(TMainForm &f)
{
    BookView &view = f.View;
    view.FOnePageZoom = false;
    view.FZoomRatio = 1.0;
    f.ScrollBox1->verticalScrollBar()->setValue(0);
    f.imgLeftPage->setVisible(view.FLeftPage > 0);
    f.imgRightPage->setVisible(view.FRightPage > 0);
    f.ScrollBox1Resize();
    SetBookmarkTabsVisible(f, true);
    SetZoomButtonPictures(f);
}

void EnterOnePageZoom(TMainForm &f, QLabel *picture)
{
    BookView &view = f.View;
    QLabel *other = picture == f.imgLeftPage ? f.imgRightPage : f.imgLeftPage;
    view.FOnePageZoom = true;
    const int normalWidth = picture->width();
    const int range = f.ScrollBox1Content->height();
    other->hide();
    if (picture == f.imgRightPage)
        picture->move(f.imgLeftPage->pos());
    picture->show();
    f.ScrollBox1Resize();
    SettleScrollBars(f);
    f.ScrollBox1->verticalScrollBar()->setValue(ZoomScrollPosition(f.FMouseDownY, range));
    view.FZoomRatio = ZoomRatio(picture->width(), normalWidth);
    f.ScrollBox1->setFocus();
    SetBookmarkTabsVisible(f, false);
    SetZoomButtonPictures(f);
}

// Enters one-page zoom on the picture, or leaves it when zoomed.
void ToggleOnePageZoom(TMainForm &f, QLabel *picture)
{
    if (f.Book.PageCount() <= 0)
        return;
    FreeHintBalloon(f);
    if (f.View.FOnePageZoom)
        LeaveOnePageZoom(f);
    else
        EnterOnePageZoom(f, picture);
    f.UpdatePageNumberBox();
    f.RefreshPageObjects();
}

// Shows another spread: pictures, page-number box, tabs and object controls.
void ChangeSpread(TMainForm &f, const Spread &spread)
{
    FreeHintBalloon(f);
    // The zoom shows one page of one spread; a new spread comes in the normal view.
    if (f.View.FOnePageZoom)
        LeaveOnePageZoom(f);
    SetShownSpread(f.View, spread);
    LoadSpreadPictures(f);
    f.ScrollBox1Resize();
    f.UpdatePageNumberBox();
    f.ShowBookmarkTabs();
    f.RefreshPageObjects();
}

// Frees and shows the controls kind by kind, in the order given; the
// commands then follow the cleared selection once.
template <typename Kinds>
void RebuildObjectControls(TMainForm &f, const Kinds &order)
{
    for (const ObjectKind kind : order) {
        f.FreeObjectControls(kind);
        f.ShowObjectControls(kind);
    }
    f.UpdateCommandStates();
}

// A command with nowhere to go (Next on the last spread) still puts the
// shown pages back into the page-number box.
void RunNavigation(TMainForm &f, NavCommand command)
{
    if (const auto spread = SpreadAfterCommand(command, ShownSpread(f.View), f.Book.PageCount()))
        ChangeSpread(f, *spread);
    else
        f.UpdatePageNumberBox();
}

} // namespace

void TMainForm::ShowBook(int rightPage, bool reload, TBookShown shown)
{
    Q_UNUSED(rightPage);  // the right page always pairs with the left one
    HideProgress();
    if (Book.PageCount() > 0) {
        if (View.FOnePageZoom)
            LeaveOnePageZoom(*this);
        pnlGettingStart->hide();
        pnlBook->show();
        edtPageNumber->show();
        pnlNavigatorBar->show();
        pnlNavigatorBar->raise();
        SetShownSpread(View, SpreadToShowBook(ShownSpread(View), Book.PageCount()));
        LoadSpreadPictures(*this);
        EnableEditing(true);
        if (reload)
            LoadBookObjects();
        ScrollBox1Resize();
        // Freed first: a book that already showed objects gets no second control.
        RebuildObjectControls(*this, std::array{ObjectKind::Link, ObjectKind::Video, ObjectKind::Button,
                                                 ObjectKind::Gallery, ObjectKind::Audio});
        if (shown == TBookShown::Imported) {
            const QString startPage = WriteBookConfig(Book.ProjectFolder() + "data/bookinfo.xml");
            if (!startPage.isEmpty())
                Book.SetStartPage(startPage);
        }
    }
    ScrollBox1Resize();
    UpdatePageNumberBox();
    ShowBookmarkTabs();
    UpdateBookStatus();
}

void TMainForm::GoToPage(int page)
{
    if (const auto spread = SpreadForPage(page, Book.PageCount()))
        ChangeSpread(*this, *spread);
}

void TMainForm::ResetBookView()
{
    View.FOnePageZoom = false;
    View.FZoomRatio = 1.0;
    ScrollBox1->verticalScrollBar()->setValue(0);
    imgLeftPage->setPixmap(QPixmap());
    imgLeftPage->hide();
    imgRightPage->show();
    SetZoomButtonPictures(*this);
    ScrollBox1Resize();
}

void TMainForm::UpdatePageNumberBox()
{
    edtPageNumber->setText(PageNumberBoxText(ShownSpread(View), Book.PageCount()));
    UpdateCommandStates();  // the page commands follow the shown spread
}

void TMainForm::RefreshPageObjects()
{
    RebuildObjectControls(*this, AllObjectKinds);
}

// ---- navigation ----

void TMainForm::imgFirstPageClick() { RunNavigation(*this, NavCommand::First); }
void TMainForm::imgPreviousPageClick() { RunNavigation(*this, NavCommand::Previous); }
void TMainForm::imgNextPageClick() { RunNavigation(*this, NavCommand::Next); }
void TMainForm::imgLastPageClick() { RunNavigation(*this, NavCommand::Last); }

// ---- one-page zoom ----

void TMainForm::imgLeftPageDblClick() { ToggleOnePageZoom(*this, imgLeftPage); }
void TMainForm::imgRightPageDblClick() { ToggleOnePageZoom(*this, imgRightPage); }

void TMainForm::imgZoomLeftPageClick()
{
    const PageSide side = ZoomButtonTarget(PageSide::Left, ShownSpread(View));
    ToggleOnePageZoom(*this, side == PageSide::Left ? imgLeftPage : imgRightPage);
}

void TMainForm::imgZoomRightPageClick()
{
    const PageSide side = ZoomButtonTarget(PageSide::Right, ShownSpread(View));
    ToggleOnePageZoom(*this, side == PageSide::Left ? imgLeftPage : imgRightPage);
}

void TMainForm::imgRightPageMouseDown(const QPoint &pos)
{
    FMouseDownY = pos.y();
}

// ---- layout ----

void TMainForm::ScrollBox1Resize()
{
    const QSize client = ScrollBox1->viewport()->size();
    if (View.FOnePageZoom) {
        QLabel *picture = imgLeftPage->isVisibleTo(pnlBook) ? imgLeftPage : imgRightPage;
        const ZoomLayoutResult zoom = LayOutOnePageZoom(client.width(), picture->geometry(), picture->pixmap().size());
        picture->setGeometry(zoom.Page);
        // As wide as the view, which narrows when the vertical scroll bar
        // comes: no horizontal scroll bar for a page that fits.
        pnlBook->resize(std::max(0, client.width() - 4), zoom.BookHeight);
        const QPoint bar = NavigatorBarPlace(client, pnlNavigatorBar->size());
        FNavigatorTop = bar.y();
        pnlNavigatorBar->move(bar);
    } else {
        const SpreadLayoutResult layout = LayOutSpread({client, pnlNavigatorBar->size(), imgRightPage->pixmap().size(),
                                                         imgLeftPage->pixmap().size(), ToolBoxCoveredWidth(*this)});
        pnlBook->resize(layout.Book);
        imgLeftPage->setGeometry(layout.LeftPage);
        imgRightPage->setGeometry(layout.RightPage);
        FNavigatorTop = layout.NavigatorBar.y();
        pnlNavigatorBar->move(layout.NavigatorBar);
        // The tabs hang on the page edges, which may have moved.
        if (!FBookmarkLabels.isEmpty())
            ShowBookmarkTabs();
    }
    UpdateScrollRange(*this);
}

void TMainForm::LayOutSpreadView()
{
    const QRect left = imgLeftPage->geometry(), right = imgRightPage->geometry();
    ScrollBox1Resize();
    if (Book.PageCount() > 0 && (imgLeftPage->geometry() != left || imgRightPage->geometry() != right))
        RefreshPageObjects();
}

void TMainForm::ScrollBox1ConstrainedResize()
{
    pnlNavigatorBar->move(pnlNavigatorBar->x(),
                          NavigatorBarTop(FNavigatorTop, ScrollBox1->horizontalScrollBar()->isVisible()));
}

bool TMainForm::ScrollBox1MouseWheel(int wheelDelta)
{
    static WheelScrollLines wheel;
    const int lines = wheel.Add(wheelDelta);
    if (lines == 0)
        return false;
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    for (int i = 0; i < std::abs(lines); ++i)
        bar->triggerAction(lines > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    return true;
}

// ---- the page-number box ----

void TMainForm::edtPageNumberEnter()
{
    edtPageNumber->setToolTip(edtPageNumber->text());
    edtPageNumber->clear();
}

void TMainForm::edtPageNumberExit() {}

void TMainForm::edtPageNumberButtonClick()
{
    const auto page = ParsePageNumber(edtPageNumber->text());
    if (!page)
        return;
    GoToPage(*page);
    ScrollBox1->setFocus();
}

bool TMainForm::edtPageNumberKeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    edtPageNumberButtonClick();
    return true;
}

// ---- bookmark tabs ----

void TMainForm::ShowBookmarkTabs()
{
    std::vector<BookmarkTabEntry> entries;
    if (!ReadBookmarkTabs(Book.DataFolder() + "bookmarks.xml", entries))
        return;  // no bookmarks file, or not readable

    std::vector<int> tags;
    for (const TRotatabledLabel *tab : FBookmarkLabels)
        tags.push_back(tab->property("Tag").toInt());
    const QFontMetrics metrics(font());
    const BookmarkTabSpread spread{View.FLeftPage, Book.PageCount(), imgLeftPage->geometry(), imgRightPage->geometry()};
    const auto placements = PlaceBookmarkTabs(entries, tags, spread,
                                              [&](const QString &text) { return metrics.horizontalAdvance(text); });

    for (const BookmarkTabPlacement &place : placements) {
        TRotatabledLabel *tab = nullptr;
        if (place.TabIndex < FBookmarkLabels.size()) {
            tab = FBookmarkLabels[place.TabIndex];
        } else {
            tab = new TRotatabledLabel(pnlBook);
            tab->LabelStyle().SetAngle(270);
            tab->LabelStyle().SetAStyle3D(A3dNormal);
            tab->LabelStyle().SetAShadeLTSet(false);
            tab->SetMyTransparent(false);
            QFont tabFont = tab->font();
            tabFont.setPointSize(8);
            tab->setFont(tabFont);
            tab->setCursor(Qt::PointingHandCursor);
            connect(tab, &TRotatabledLabel::clicked, this, [this, tab] { BookmarkTabClick(tab); });
            FBookmarkLabels.append(tab);
            tab->setVisible(!View.FOnePageZoom);
        }
        tab->setProperty("Tag", place.Page);
        QPalette palette = tab->palette();
        const TColor colour = HtmlToColor(place.Color);
        palette.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        tab->setPalette(palette);
        tab->setText(place.Content);
        tab->setToolTip(place.Content);
        tab->setGeometry(place.Left, place.Top, BookmarkTabWidth, place.Height);
        tab->raise();
    }
}

TRotatabledLabel *TMainForm::FindBookmarkTab(int page) const
{
    for (TRotatabledLabel *tab : FBookmarkLabels)
        if (tab->property("Tag").toInt() == page)
            return tab;
    return nullptr;
}

void TMainForm::BookmarkTabClick(TRotatabledLabel *tab)
{
    const int page = tab->property("Tag").toInt();
    if (page != View.FLeftPage && page != View.FRightPage)
        GoToPage(page);
}

void TMainForm::FreeBookmarkTabs()
{
    qDeleteAll(FBookmarkLabels);
    FBookmarkLabels.clear();
}

// ---- hover pictures ----

void TMainForm::imgNavigatorButtonMouseMove(QLabel *button)
{
    const bool zoomed = View.FOnePageZoom;
    if (button == imgFirstPage) ShowPicture(button, "firstpage-over.bmp");
    else if (button == imgPreviousPage) ShowPicture(button, "previouspage-over.bmp");
    else if (button == imgNextPage) ShowPicture(button, "nextpage-over.bmp");
    else if (button == imgLastPage) ShowPicture(button, "lastpage-over.bmp");
    else if (button == imgZoomLeftPage) ShowPicture(button, zoomed ? "leftzoomout-over.bmp" : "leftzoom-over.bmp");
    else if (button == imgZoomRightPage) ShowPicture(button, zoomed ? "rightzoomout-over.bmp" : "rightzoom-over.bmp");
}

void TMainForm::imgNavigatorBarMouseMove()
{
    ShowPicture(imgFirstPage, "firstpage.bmp");
    ShowPicture(imgPreviousPage, "previouspage.bmp");
    ShowPicture(imgNextPage, "nextpage.bmp");
    ShowPicture(imgLastPage, "lastpage.bmp");
    SetZoomButtonPictures(*this);
    RestoreLinkColors();
}
