// The controls that stand for page objects on the book panel: the link area
// (a flat colour at a chosen opacity over the page, optional frame) and the
// icons of audio, video, button and picture, and gallery objects. The kind
// tells the editor which record list a control belongs to; the tag is the
// record's Id.
#pragma once

#include "book/ObjectPlacement.h"
#include "book/PageObjects.h"

#include <QPixmap>
#include <QWidget>

class TObjectControl : public QWidget
{
    Q_OBJECT

public:
    TObjectControl(ObjectKind kind, QWidget *parent);

    ObjectKind Kind() const { return FKind; }
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

private:
    ObjectKind FKind;
    int FTag = 0;
};

// A link area: paints Color at BlendValue % opacity over whatever lies
// beneath, and a one-pixel frame when Border is on.
class TTransPanel : public TObjectControl
{
    Q_OBJECT

public:
    explicit TTransPanel(QWidget *parent);

    int BlendValue() const { return FBlendValue; }
    void SetBlendValue(int value);     // clamped to 0..100
    TColorValue Color() const { return FColor; }
    void SetColor(TColorValue color);
    bool Border() const { return FBorder; }
    void SetBorder(bool border);

    // The colour as painted: BlendValue x 255 div 100 as its alpha.
    QColor PaintColor() const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int FBlendValue = 100;
    TColorValue FColor = 0xF0F0F0;
    bool FBorder = false;
};

// An object icon: its picture fitted into the control with its shape kept
// and centred, or at the picture's own size (audio).
class TObjectIcon : public TObjectControl
{
    Q_OBJECT

public:
    TObjectIcon(ObjectKind kind, QWidget *parent);

    // Shows the picture; a null one shows a placeholder (a framed box).
    void SetPicture(const QPixmap &picture);
    const QPixmap &Picture() const { return FPicture; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap FPicture;
};

// A Windows colour value (red in the lowest byte) as a QColor, and back.
QColor ColorOfValue(TColorValue value);
TColorValue ValueOfColor(const QColor &color);
