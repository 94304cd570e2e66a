/*
 * Blocks in a critical box until the user closes it; on offscreen only the text is printed,
 * without its caption.
 */
#include "player/PlayerMessages.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

void BoxPlayerMessages::ShowError(QWidget *parent, const QString &text, const QString &caption)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    QMessageBox::critical(parent, caption, text);
}
