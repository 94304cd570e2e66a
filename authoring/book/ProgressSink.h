// What long work on the UI thread needs of a progress display: a step text
// with a percentage, hiding, the user's cancel, and a busy mark for steps
// that show no text. The progress window implements it (ui/ProgressFrm.h:
// ProgressWindow()); logic code takes an IProgress so that it runs, and is
// tested, without a window: it never runs the event loop or sets a cursor
// itself.
#pragma once

#include <QString>

#include <functional>
#include <utility>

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
    // Lets pending events run between steps that show nothing new, so that
    // the window stays responsive and a cancel click is noticed.
    virtual void LetEventsRun() {}
    // Work without steps to show is under way (the window's wait cursor).
    virtual void SetBusy(bool busy) { (void)busy; }
};

// Marks work as busy for the lifetime of the object through a busy callback;
// an empty callback does nothing.
class BusyScope
{
public:
    explicit BusyScope(std::function<void(bool)> setBusy) : m_setBusy(std::move(setBusy))
    {
        if (m_setBusy)
            m_setBusy(true);
    }
    explicit BusyScope(IProgress *progress)
        : BusyScope(progress ? std::function<void(bool)>([progress](bool busy) { progress->SetBusy(busy); })
                             : std::function<void(bool)>())
    {
    }
    ~BusyScope()
    {
        if (m_setBusy)
            m_setBusy(false);
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    std::function<void(bool)> m_setBusy;
};
