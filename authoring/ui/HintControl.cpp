/*
 * Shows a hint as a frameless tool-tip label placed under a control in screen coordinates, and
 * hides it when HideTimer fires. ShowHintText uses AnchorControl, which the owner sets first.
 */
#include "ui/HintControl.h"

#include <QApplication>
#include <QLabel>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

QPoint HintAnchorPoint(const QRect &controlGeometry)
{
    // Geometry at (10, 20) sized 80 by 30 gives (10, 50), in the parent's coordinates.
    return {controlGeometry.x(), controlGeometry.y() + controlGeometry.height()};
}

THintControl::THintControl(QObject *owner)
    : QObject(owner)
{
    // The label is a top-level window with no parent, so the destructor deletes it itself.
    HintWindow = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    HintWindow->setPalette(QToolTip::palette());
    HintWindow->setFont(QToolTip::font());
    HintWindow->setAutoFillBackground(true);
    HintWindow->setFrameShape(QFrame::Box);
    HintWindow->setMargin(2);
    HideTimer = new QTimer(this);
    HideTimer->setInterval(DefaultHidePause);
    connect(HideTimer, &QTimer::timeout, this, &THintControl::HideTimerTimer);
}

THintControl::~THintControl()
{
    HideTimer->stop();
    delete HintWindow;
}

void THintControl::ShowHintText(const QString &text) { ShowHintAt(text, AnchorControl); }

void THintControl::ShowHintAt(const QString &text, QWidget *control)
{
    if (text.isEmpty()) {
        HintWindow->hide();
        return;
    }
    QString shown = text;
    // Line breaks are made plain so the comparison below matches the label's stored text.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (HintWindow->isVisible() && HintWindow->text() == shown)
        return;
    HintWindow->setText(shown);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        HintWindow->setMaximumWidth(screen->size().width());
    HintWindow->adjustSize();
    if (control) {
        const QPoint local = HintAnchorPoint(control->geometry());
        QWidget *parent = control->parentWidget();
        // The label is a top-level window, so the point is mapped through the parent to screen
        // coordinates.
        HintWindow->move(parent ? parent->mapToGlobal(local) : local);
    }
    HintWindow->show();
    HideTimer->setInterval(ShowMilliseconds);
    HideTimer->start();
}

void THintControl::HideTimerTimer()
{
    HideTimer->stop();
    HintWindow->hide();
}
