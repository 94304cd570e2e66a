#include "book/Prompter.h"

#include <QDebug>

namespace {

// Used while no window has installed its prompter (a run without a screen):
// every question is answered as if cancelled and the text goes to the log,
// so nothing waits for an answer that cannot come.
class SilentPrompter : public Prompter
{
public:
    TMsgResult MessageBox(const QString &text, const QString &caption, TMsgButtons, TMsgIcon) override
    {
        qWarning().noquote() << caption << ":" << text;
        return TMsgResult::Cancel;
    }
    QStringList OpenFiles(const QString &, const QString &, const QString &, bool) override { return {}; }
    QString SaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    QString BrowseFolder(const QString &, const QString &) override { return {}; }
    bool OpenUrl(const QUrl &) override { return false; }
};

Prompter *g_default = nullptr;
Prompter *g_replacement = nullptr;

} // namespace

Prompter &LoggingPrompter()
{
    static SilentPrompter silent;
    return silent;
}

Prompter &prompter()
{
    if (g_replacement)
        return *g_replacement;
    return g_default ? *g_default : LoggingPrompter();
}

void SetDefaultPrompter(Prompter *prompter) { g_default = prompter; }

void SetPrompter(Prompter *replacement) { g_replacement = replacement; }
