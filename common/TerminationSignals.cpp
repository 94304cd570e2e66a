#include "common/TerminationSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler may only write to a descriptor; the notifier reads it
// back in the event loop (the self-pipe pattern).
int g_signalSocket[2] = {-1, -1};
volatile sig_atomic_t g_terminationRequested = 0;

void WriteSignal(int signal)
{
    g_terminationRequested = 1;
    const char byte = char(signal);
    const ssize_t written = ::write(g_signalSocket[0], &byte, 1);
    (void)written;  // a full socket already holds a signal to handle
}

} // namespace

void OnTerminationSignal(QObject *context, std::function<void()> handler)
{
    static QSocketNotifier *notifier = nullptr;
    if (g_signalSocket[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalSocket) != 0)
        return;
    delete notifier;
    notifier = new QSocketNotifier(g_signalSocket[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QObject::destroyed, [] { notifier = nullptr; });
    QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
        char byte = 0;
        if (::read(g_signalSocket[1], &byte, 1) == 1 && handler)
            handler();
    });

    struct sigaction action = {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TerminationRequested()
{
    return g_terminationRequested != 0;
}
