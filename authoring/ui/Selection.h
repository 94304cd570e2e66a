// The selection frame over the book panel: the selected page-object
// controls, eight grab handles around them, and moving all of them or
// resizing a single one with the mouse. A drag starts at a press and is
// carried by the mouse events that follow (no event loop of its own): the
// press returns at once. It changes the controls' bounds directly; owners
// learn of changes through the controls' own events (the left-button release
// that ends a drag reaches its control after the change) and DragEnded.
#pragma once

#include "book/SelectionGeometry.h"

#include <QFrame>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>

class TSelection;

class TGrabHandle : public QWidget
{
    Q_OBJECT

public:
    TGrabHandle(QWidget *panel, int hitCode, TSelection *selection);

    int HitCode() const { return FHitCode; }
    // Black while exactly one control is selected (resizing possible), else gray.
    bool IsBlack() const { return FBlack; }
    void SetBlack(bool black);

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    int FHitCode;
    TSelection *FSelection;
    bool FBlack = true;
};

class TSelection : public QObject
{
    Q_OBJECT

public:
    explicit TSelection(QWidget *panel);
    ~TSelection() override;  // frees the bars and handles, not the selected controls

    int Count() const;
    QWidget *Items(int index) const;
    bool Contains(QWidget *control) const;
    void Toggle(QWidget *control);
    void Clear();

    // Starts moving every selected control with the mouse until the left
    // button is released. startGlobal: the press point in screen coordinates.
    void MoveSelection(QWidget *control, QPoint startGlobal);
    void MoveSelection(QWidget *control);  // from the cursor's position now
    // Starts resizing the first selected control with the handle of that code.
    void ResizeWithHandle(int hitCode);
    bool IsDragging() const { return FDragKind != DragKind::None; }

    void SetOutline(int left, int top, int width, int height);
    void ShowOutline(bool visible);
    bool HandlesVisible() const;
    void UpdateHandles(bool visible);
    QRect GetSelectionRect() const;

    TGrabHandle *Handle(int index) const { return FHandles[index]; }
    QWidget *Panel() const { return FPanel; }

signals:
    // A drag ended at the left button's release, after the control's own
    // release event. Not sent when the dragged control went away.
    void DragEnded(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    enum class DragKind { None, Move, Resize };
    QList<QWidget *> Alive() const;
    void Prune() const;
    void BeginDrag(QWidget *grabber);
    void EndDrag();
    void ColourHandles();

    QPointer<QWidget> FPanel;
    mutable QList<QPointer<QWidget>> FControls;
    std::array<QPointer<TGrabHandle>, 8> FHandles;
    std::array<QPointer<QFrame>, 4> FBars;

    // The running drag.
    DragKind FDragKind = DragKind::None;
    QPointer<QWidget> FDragControl;  // the pressed control, or the one being resized
    QPointer<QWidget> FGrabber;
    QPoint FStartGlobal;
    QRect FStartRect;
    QRect FDragRect;
    bool FMouseMoved = false;
    int FHitCode = 0;
    QMetaObject::Connection FDragWatch;  // ends the drag when its control goes away
};
