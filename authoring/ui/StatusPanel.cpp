/*
 * Draws the label's text cut at the right with an ellipsis to fit its contents rectangle, and sets
 * the whole text as the tool tip only while it is cut; SetText and every resize check this again.
 */
#include "ui/StatusPanel.h"

#include <QPainter>

void TStatusPanel::SetText(const QString &text)
{
    setText(text);
    UpdateToolTip();
}

bool TStatusPanel::IsElided() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

int TStatusPanel::WidthFor(const QString &text) const
{
    const QMargins margins = contentsMargins();
    // Text 100 px wide, margins 2 + 2 and a frame of 1 give 100 + 4 + 2 + 8 = 114.
    return fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 2 * frameWidth() + 8;
}

void TStatusPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}

void TStatusPanel::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    UpdateToolTip();
}

void TStatusPanel::UpdateToolTip()
{
    setToolTip(IsElided() ? text() : QString());
}
