// A colour swatch of the object and settings dialogs: a framed box showing a colour
// value, which a click (or its "Select" button) lets the user change.
#pragma once

#include "book/PageObjects.h"

#include <QFrame>

#include <functional>
#include <optional>

// The colour dialog (full palette) set to current; nothing when cancelled.
// Tests replace it through the dialogs' ChooseColor member.
using ColorChooser = std::function<std::optional<TColorValue>(TColorValue current)>;
std::optional<TColorValue> ChooseColorWithDialog(TColorValue current);

class TColorSwatch : public QFrame
{
    Q_OBJECT
public:
    explicit TColorSwatch(QWidget *parent = nullptr);

    TColorValue Color() const { return FColor; }
    void SetColor(TColorValue color);
    // Asks chooser for a new colour and takes it.
    void Choose(const ColorChooser &chooser);

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    TColorValue FColor = 0;
};
