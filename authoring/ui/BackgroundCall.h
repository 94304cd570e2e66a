// Blocking network calls off the window's thread: the work runs on a thread
// of its own while this thread keeps handling events (the window repaints,
// an Abort button can be clicked); the call returns when the work has ended.
#pragma once

#include <functional>

void RunWhileEventsRun(const std::function<void()> &work);
