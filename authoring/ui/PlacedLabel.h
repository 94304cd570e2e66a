// A label at a fixed place of a dialog laid out by coordinates.
#pragma once

#include <QLabel>

inline QLabel *PlacedLabel(const QString &text, QWidget *parent, int x, int y, int width = 100)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 20);
    return label;
}
