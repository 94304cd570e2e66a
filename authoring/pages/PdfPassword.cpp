/*
 * Runs the password loop of a protected PDF: tries the remembered password, then no password, then
 * asks round by round until the document opens, fails for another reason, or the user cancels.
 */
#include "pages/PdfPassword.h"

TOpenAttempt OpenWithPassword(const std::function<TOpenAttempt(const QString &password)> &tryOpen,
                              const QString &sourceFile, const TAskPassword &ask, QString &remembered,
                              bool &cancelled)
{
    cancelled = false;
    TOpenAttempt attempt = tryOpen(remembered);
    if (attempt == TOpenAttempt::NeedsPassword && !remembered.isEmpty())
        attempt = tryOpen(QString());  // the remembered one belonged to another file
    for (int round = 0; attempt == TOpenAttempt::NeedsPassword; ++round) {
        QString password;
        // With no ask callback the loop stops here, and NeedsPassword is returned.
        if (!ask || !ask(sourceFile, round, password)) {
            cancelled = true;
            return attempt;
        }
        attempt = tryOpen(password);
        if (attempt == TOpenAttempt::Opened)
            remembered = password;
    }
    return attempt;
}
