// Window messages between parts of the program: a Qt event carrying the
// message number and its two arguments, posted to the receiving object's queue.
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include <cstdint>

constexpr int WM_USER = 0x0400;
constexpr int WM_START_PUBLISH = WM_USER + 261;
constexpr int WM_PAGES_RENDERED = WM_USER + 273;
constexpr int WM_EXPORT_PROGRESS = WM_USER + 400;

class TWindowMessage : public QEvent
{
public:
    TWindowMessage(int msg, intptr_t wParam, intptr_t lParam)
        : QEvent(EventType()), Msg(msg), WParam(wParam), LParam(lParam) {}

    static QEvent::Type EventType()
    {
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    const int Msg;
    const intptr_t WParam;
    const intptr_t LParam;
};

// Queues the message for target; it is handled when the event loop runs.
inline void PostWindowMessage(QObject *target, int msg, intptr_t wParam, intptr_t lParam)
{
    QCoreApplication::postEvent(target, new TWindowMessage(msg, wParam, lParam));
}

// Lets pending messages run ("pump messages").
inline void ProcessMessages() { QCoreApplication::processEvents(); }
