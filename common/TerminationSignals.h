// SIGTERM and SIGINT (a logout, a service manager, Ctrl+C in a terminal)
// delivered to the event loop as an ordinary call, so that the program can
// close as it does from its own Exit command instead of ending on the spot.
#pragma once

#include <functional>

class QObject;

// From now on each SIGTERM or SIGINT calls handler on the thread that runs
// context's event loop; the call goes with context. Installed once per
// program; a later call replaces the handler.
void OnTerminationSignal(QObject *context, std::function<void()> handler);

// True once a SIGTERM or SIGINT came after OnTerminationSignal: for work
// that runs before the event loop can hand the signal over (it may poll
// this between steps and stop).
bool TerminationRequested();
