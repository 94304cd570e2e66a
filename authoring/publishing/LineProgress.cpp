#include "publishing/LineProgress.h"

#include <QCoreApplication>

bool TLineProgress::ShowProgress(const QString &text, int percent)
{
    const int tenth = qBound(0, percent, 100) / 10;
    if (text != m_text || tenth != m_tenth) {
        m_text = text;
        m_tenth = tenth;
        // One line per step, whatever line breaks the text carries; the
        // program's own "quillora: " lines are the reasons of a failed run.
        std::fprintf(m_out, "[%3d%%] %s\n", qBound(0, percent, 100), qPrintable(text.simplified()));
        std::fflush(m_out);
    }
    LetEventsRun();
    return true;
}

bool TLineProgress::HideProgress()
{
    m_text.clear();
    m_tenth = -1;
    return true;
}

void TLineProgress::LetEventsRun() { QCoreApplication::processEvents(); }
