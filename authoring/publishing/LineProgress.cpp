#include "publishing/LineProgress.h"

#include <QCoreApplication>

bool TLineProgress::ShowProgress(const QString &text, int percent)
{
    // A step without text moves the gauge of the text shown (as the
    // window's labels keep theirs); with none shown there is no line.
    const QString shown = text.isEmpty() ? m_text : text;
    const int tenth = qBound(0, percent, 100) / 10;
    if (!shown.isEmpty() && (shown != m_text || tenth != m_tenth)) {
        m_text = shown;
        m_tenth = tenth;
        // One line per step, whatever line breaks the text carries; the
        // program's own "quillora: " lines are the reasons of a failed run.
        std::fprintf(m_out, "[%3d%%] %s\n", qBound(0, percent, 100), qPrintable(shown.simplified()));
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
