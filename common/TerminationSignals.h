// SIGTERM and SIGINT (a logout, a service manager, Ctrl+C in a terminal)
// delivered to the event loop as an ordinary call, so that the program can
// close as it does from its own Exit command instead of ending on the spot.
#pragma once

#include <functional>

class QObject;

// From now on a SIGTERM or SIGINT no longer ends the program on the spot:
// it is kept until OnTerminationSignal hands it over. Called first thing in
// main, so that a signal during start-up is not lost; OnTerminationSignal
// calls it too.
void InstallTerminationSignals();

// From now on each SIGTERM or SIGINT calls handler on the thread that runs
// context's event loop; the call goes with context, and a signal kept since
// InstallTerminationSignals is handed over as soon as that loop runs.
// Installed once per program; a later call replaces the handler.
void OnTerminationSignal(QObject *context, std::function<void()> handler);

// True once a SIGTERM or SIGINT came after InstallTerminationSignals: for
// work that runs before the event loop can hand the signal over (it may
// poll this between steps and stop).
bool TerminationRequested();
