#include "common/TerminationSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler may only write to a descriptor; the notifier reads it
// back in the event loop (the self-pipe pattern).
int g_signalSocket[2] = {-1, -1};
volatile sig_atomic_t g_terminationRequested = 0;

void WriteSignal(int signal)
{
    const int savedErrno = errno;  // the interrupted code may be about to read it
    g_terminationRequested = 1;
    const char byte = char(signal);
    const ssize_t written = ::write(g_signalSocket[0], &byte, 1);
    (void)written;  // a full socket already holds a signal to handle
    errno = savedErrno;
}

} // namespace

void InstallTerminationSignals()
{
    if (g_signalSocket[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalSocket) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A starter that blocked them (the mask passes through exec) would keep
    // them pending for ever: one that came before this point is taken now.
    sigset_t termination;
    sigemptyset(&termination);
    sigaddset(&termination, SIGTERM);
    sigaddset(&termination, SIGINT);
    pthread_sigmask(SIG_UNBLOCK, &termination, nullptr);
}

void OnTerminationSignal(QObject *context, std::function<void()> handler)
{
    static QSocketNotifier *notifier = nullptr;
    InstallTerminationSignals();
    if (g_signalSocket[0] < 0)
        return;
    delete notifier;
    notifier = new QSocketNotifier(g_signalSocket[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QObject::destroyed, [] { notifier = nullptr; });
    QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
        char byte = 0;
        if (::read(g_signalSocket[1], &byte, 1) == 1 && handler)
            handler();
    });
}

bool TerminationRequested()
{
    return g_terminationRequested != 0;
}
