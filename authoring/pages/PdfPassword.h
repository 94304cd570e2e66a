// The password loop of a protected PDF, apart from any dialog: the caller
// says how to try a password and how to ask for one.
#pragma once

#include <QString>

#include <functional>

enum class TOpenAttempt {
    Opened,         // the document is open
    NeedsPassword,  // protected, and the password given does not open it
    Failed,         // not openable for another reason
};

// Asks the user for the password of sourceFile. Round 0 is the first ask;
// later rounds follow a wrong password. False when the user cancelled.
using TAskPassword = std::function<bool(const QString &sourceFile, int round, QString &password)>;

// Tries remembered first (empty: no password). While the document needs a
// password, asks for one and tries it. A password that opens the document is
// stored in remembered, so later opens of the same import ask no more.
// cancelled is set when the user cancelled (an empty ask counts as a cancel).
TOpenAttempt OpenWithPassword(const std::function<TOpenAttempt(const QString &password)> &tryOpen,
                              const QString &sourceFile, const TAskPassword &ask, QString &remembered,
                              bool &cancelled);
