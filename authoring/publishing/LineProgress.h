// Progress of work without a window: each new step text, and each tenth of
// the way, becomes one line on a stream (stderr in the program); a step
// without text goes on with the text shown. Nobody can
// click Cancel; Cancel() is for a termination signal.
#pragma once

#include "book/ProgressSink.h"

#include <QString>

#include <cstdio>

class TLineProgress : public IProgress
{
public:
    explicit TLineProgress(std::FILE *out = stderr) : m_out(out) {}

    bool ShowProgress(const QString &text, int percent) override;
    bool HideProgress() override;
    bool Cancelled() const override { return m_cancelled; }
    void SetCancelled(bool cancelled) override { m_cancelled = cancelled; }
    // Runs the posted events: the render jobs' page messages arrive here.
    void LetEventsRun() override;

private:
    std::FILE *m_out;
    bool m_cancelled = false;
    QString m_text;
    int m_tenth = -1;
};
