/*
 * Pushes or pops the program-wide wait cursor; each push needs one pop.
 */
#include "ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

void SetWaitCursor(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}
