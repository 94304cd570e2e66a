// What long work on the UI thread needs of a progress display: a step text
// with a percentage, hiding, and the user's cancel. The progress window
// implements it (ProgressFrm.h: ProgressWindow()); logic code takes an
// IProgress& so that it runs, and is tested, without a window.
#pragma once

#include <QString>

class IProgress
{
public:
    virtual ~IProgress() = default;

    // Shows text and percent (0..100) and lets pending events run, so a
    // cancel click is noticed between steps. Always true.
    virtual bool ShowProgress(const QString &text, int percent) = 0;
    // Hides the display. Always true.
    virtual bool HideProgress() = 0;
    // Set by the user's cancel; stays set until the caller clears it
    // (callers clear it before each run).
    virtual bool Cancelled() const = 0;
    virtual void SetCancelled(bool cancelled) = 0;
};
