// A colour swatch of the settings dialogs: a small framed box that shows a
// colour (held as the book files store it) and reports a mouse press.
#pragma once

#include "common/ConvertPublic.h"

#include <QColor>
#include <QFrame>

// Book colours hold red in the low byte, green in the second, blue in the third.
QColor ColorFromBook(TColor color);
TColor ColorToBook(const QColor &color);

class TColourSwatch : public QFrame
{
    Q_OBJECT
public:
    explicit TColourSwatch(QWidget *parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);

signals:
    void Pressed();

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    TColor FColor = 0;
};
