/*
 * Keeps the set of selected page-object controls on a panel, with eight grab handles and a
 * four-bar outline. Controls are held as QPointers and pruned on each read, so deleted controls
 * simply drop out. A move or resize starts from a press, installs an application-wide event
 * filter, and follows MouseMove events with the outline only. On the left release the real bounds
 * are changed, the filter is removed, the handles return, and DragEnded is queued.
 */
#include "ui/Selection.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

TGrabHandle::TGrabHandle(QWidget *panel, int hitCode, TSelection *selection)
    : QWidget(panel), FHitCode(hitCode), FSelection(selection)
{
    setFixedSize(GrabHandleSize, GrabHandleSize);
    setAutoFillBackground(true);
    SetBlack(true);
    // Handles stay hidden until UpdateHandles shows them.
    hide();
}

void TGrabHandle::SetBlack(bool black)
{
    FBlack = black;
    QPalette p = palette();
    p.setColor(QPalette::Window, black ? Qt::black : Qt::gray);
    setPalette(p);
    setCursor(HandleCursor(FHitCode, black));
}

void TGrabHandle::mousePressEvent(QMouseEvent *e)
{
    // Gray handles, shown when the selection is not exactly one control, do not start a resize.
    if (e->button() == Qt::LeftButton && FBlack && FSelection)
        FSelection->ResizeWithHandle(FHitCode);
}

TSelection::TSelection(QWidget *panel)
    : FPanel(panel)
{
    // Handles are created in HandleHitCodes order, so index i carries code HandleHitCodes[i].
    for (size_t i = 0; i < FHandles.size(); ++i)
        FHandles[i] = new TGrabHandle(panel, HandleHitCodes[i], this);
    for (auto &bar : FBars) {
        bar = new QFrame(panel);
        bar->setFrameShape(QFrame::NoFrame);
        bar->setAutoFillBackground(true);
        QPalette p = bar->palette();
        p.setColor(QPalette::Window, Qt::gray);
        bar->setPalette(p);
        bar->hide();
    }
}

TSelection::~TSelection()
{
    // Ending a running drag removes the application event filter and any mouse grab before the
    // handles go away.
    if (IsDragging())
        EndDrag();
    // Deleting through QPointer skips bars or handles that the panel has already destroyed.
    for (auto &bar : FBars)
        delete bar.data();
    for (auto &handle : FHandles)
        delete handle.data();
}

void TSelection::Prune() const
{
    // Removes entries whose controls were destroyed. The list is mutable so const readers can
    // prune.
    FControls.removeAll(QPointer<QWidget>());
}

QList<QWidget *> TSelection::Alive() const
{
    Prune();
    QList<QWidget *> controls;
    for (const auto &c : FControls)
        controls.append(c.data());
    return controls;
}

int TSelection::Count() const { return Alive().size(); }

QWidget *TSelection::Items(int index) const
{
    const QList<QWidget *> controls = Alive();
    return index >= 0 && index < controls.size() ? controls[index] : nullptr;
}

bool TSelection::Contains(QWidget *control) const { return control && Alive().contains(control); }

void TSelection::ColourHandles()
{
    const bool black = Count() == 1;
    for (auto &handle : FHandles)
        if (handle)
            handle->SetBlack(black);
}

void TSelection::Toggle(QWidget *control)
{
    if (!control)
        return;
    Prune();
    const int index = FControls.indexOf(control);
    if (index >= 0)
        FControls.removeAt(index);
    else
        FControls.append(control);
    ColourHandles();
    // UpdateHandles returns early when visibility is unchanged, so handles are hidden and shown
    // again to move them to the new rectangle and recolour them. With nothing left selected, they
    // stay hidden.
    UpdateHandles(false);
    UpdateHandles(true);
}

void TSelection::Clear()
{
    FControls.clear();
    UpdateHandles(false);
}

void TSelection::SetOutline(int left, int top, int width, int height)
{
    const auto bars = OutlineBars(QRect(left, top, width, height));
    for (size_t i = 0; i < FBars.size(); ++i)
        if (FBars[i])
            FBars[i]->setGeometry(bars[i]);
}

void TSelection::ShowOutline(bool visible)
{
    for (auto &bar : FBars)
        if (bar)
            bar->setVisible(visible);
}

bool TSelection::HandlesVisible() const { return FHandles[0] && !FHandles[0]->isHidden(); }

// Returns early when the handles are already in the requested state, so repositioning requires
// hiding first. Showing happens only while something is selected.
void TSelection::UpdateHandles(bool visible)
{
    if (visible == HandlesVisible())
        return;
    if (!visible || Count() > 0)
        for (auto &handle : FHandles)
            if (handle)
                handle->setVisible(visible);
    if (!visible)
        return;
    const QRect r = GetSelectionRect();
    for (auto &handle : FHandles)
        if (handle)
            handle->move(HandlePosition(handle->HitCode(), r));
    // Raised after positioning so handles sit above the bars, and both sit above the controls.
    for (auto &bar : FBars)
        if (bar)
            bar->raise();
    for (auto &handle : FHandles)
        if (handle)
            handle->raise();
}

QRect TSelection::GetSelectionRect() const
{
    QList<QRect> rects;
    for (QWidget *c : Alive())
        rects.append(c->geometry());
    return SelectionRect(rects);
}

void TSelection::MoveSelection(QWidget *control) { MoveSelection(control, QCursor::pos()); }

void TSelection::MoveSelection(QWidget *control, QPoint startGlobal)
{
    if (!control || IsDragging())
        return;
    // Handles are hidden for the whole drag; only the outline follows the mouse.
    UpdateHandles(false);
    FDragKind = DragKind::Move;
    FDragControl = control;
    FStartGlobal = startGlobal;
    FStartRect = FDragRect = GetSelectionRect();
    FMouseMoved = false;
    SetOutline(FStartRect.x(), FStartRect.y(), FStartRect.width(), FStartRect.height());
    ShowOutline(true);
    BeginDrag(control);
}

void TSelection::ResizeWithHandle(int hitCode)
{
    QWidget *control = Items(0);
    if (!IsHandleHitCode(hitCode) || !control || IsDragging())
        return;
    UpdateHandles(false);
    FDragKind = DragKind::Resize;
    FHitCode = hitCode;
    FDragControl = control;
    FStartRect = FDragRect = control->geometry();
    FMouseMoved = false;
    SetOutline(FStartRect.x(), FStartRect.y(), FStartRect.width(), FStartRect.height());
    ShowOutline(true);
    // The grabber is the handle carrying hitCode. IsHandleHitCode has already checked the code, so
    // std::find locates it.
    BeginDrag(FHandles[std::find(HandleHitCodes.begin(), HandleHitCodes.end(), hitCode) - HandleHitCodes.begin()]);
}

// The drag follows the mouse events that reach the application until the
// left button's release. When the control being dragged goes away first the
// drag ends and nothing else changes.
void TSelection::BeginDrag(QWidget *grabber)
{
    FGrabber = grabber;
    // Only a visible grabber takes the mouse grab.
    if (grabber && grabber->isVisible())
        grabber->grabMouse();
    FDragWatch = connect(FDragControl.data(), &QObject::destroyed, this, [this] { EndDrag(); });
    qApp->installEventFilter(this);
}

void TSelection::EndDrag()
{
    // Undoes BeginDrag in reverse, then shows the handles around the new bounds.
    disconnect(FDragWatch);
    qApp->removeEventFilter(this);
    if (FGrabber)
        FGrabber->releaseMouse();
    FGrabber = nullptr;
    FDragKind = DragKind::None;
    FDragControl = nullptr;
    ShowOutline(false);
    UpdateHandles(true);
}

bool TSelection::eventFilter(QObject *watched, QEvent *e)
{
    // Every path returns false, so mouse events still reach their targets during a drag.
    if (FDragKind == DragKind::None || !FDragControl)
        return false;
    if (e->type() != QEvent::MouseMove && e->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(e);
    const QPoint global = mouse->globalPosition().toPoint();

    if (e->type() == QEvent::MouseMove) {
        if (FDragKind == DragKind::Move) {
            // Example: start rect (10,10,50,20) with the press at global (100,100); the cursor at
            // (130,95) gives (40,5,50,20). A resize instead uses the cursor in panel coordinates.
            FDragRect = FStartRect.translated(global - FStartGlobal);
        } else if (FPanel) {
            FDragRect = ResizedRect(FHitCode, FStartRect, FPanel->mapFromGlobal(global));
        }
        FMouseMoved = true;
        SetOutline(FDragRect.x(), FDragRect.y(), FDragRect.width(), FDragRect.height());
        return false;
    }
    // A release of another button leaves the drag running.
    if (mouse->button() != Qt::LeftButton)
        return false;

    // The release: change the bounds now, so that the control's own release
    // handling (which lets the event through below) sees the new place.
    if (FMouseMoved) {
        // A press and release without movement changes no bounds. A move shifts every alive
        // control by the outline's offset, for example (30,-5).
        if (FDragKind == DragKind::Move) {
            const QPoint offset = FDragRect.topLeft() - FStartRect.topLeft();
            for (QWidget *c : Alive()) {
                c->move(c->pos() + offset);
                c->update();
            }
        } else if (FDragControl) {
            FDragControl->setGeometry(FDragRect);
        }
    }
    // Copied before EndDrag clears it. The queued call checks it again in case the control is
    // deleted meanwhile.
    const QPointer<QWidget> control = FDragControl;
    EndDrag();
    // After the control's own release handling, which this event goes on to.
    QMetaObject::invokeMethod(
        this, [this, control] { if (control) emit DragEnded(control); }, Qt::QueuedConnection);
    return false;
}
