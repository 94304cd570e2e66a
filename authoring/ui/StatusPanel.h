// A panel of the status bar: a text too wide for it ends in "..." and the
// whole text shows as its tool tip.
#pragma once

#include <QLabel>

class TStatusPanel : public QLabel
{
public:
    explicit TStatusPanel(QWidget *parent = nullptr) : QLabel(parent) {}

    void SetText(const QString &text);
    bool IsElided() const;
    // The width that shows text whole, frame and margins included.
    int WidthFor(const QString &text) const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void UpdateToolTip();
};
