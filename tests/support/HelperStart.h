// Waiting for a helper process that a test starts (an HTTP or FTP server, a
// player, the program itself) to run and be ready. A loaded machine can take
// long to start a python server, so the wait is bounded by the test's own
// time limit less a margin for what the test does afterwards: only a helper
// that never gets ready fails the test, and says so.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

// The time limit ctest gives every test, in seconds (tests/CMakeLists.txt).
inline constexpr int kTestTimeLimitSeconds = QUILLORA_TEST_TIMEOUT;
// What a test keeps of it for its own work once its helpers are ready.
inline constexpr int kTestWorkMarginSeconds = 300;

// Milliseconds a helper is given to get ready, from the start of its wait:
// ctest's limit still ends the test, and a test program run whole, outside
// ctest, does not refuse its later helpers.
inline int HelperStartLimitMs() { return (kTestTimeLimitSeconds - kTestWorkMarginSeconds) * 1000; }

// Waits for the started process to run; a failure of the test naming what
// when it does not.
inline bool HelperStarted(QProcess &process, const QString &what)
{
    if (process.waitForStarted(HelperStartLimitMs()))
        return true;
    ADD_FAILURE() << what.toStdString() << " did not start: " << process.errorString().toStdString();
    return false;
}

// The first line the started process prints (a server's port), without its
// line break; empty, with a failure of the test naming what and its
// messages, when it ends or the time is up first.
inline QByteArray FirstLineOfHelper(QProcess &process, const QString &what)
{
    if (!HelperStarted(process, what))
        return {};
    const QDeadlineTimer deadline(HelperStartLimitMs());
    while (!process.canReadLine() && process.state() == QProcess::Running && !deadline.hasExpired())
        process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
    if (process.canReadLine())
        return process.readLine().trimmed();
    ADD_FAILURE() << what.toStdString()
                  << (process.state() == QProcess::Running ? " printed nothing within the test's time limit of "
                                                           : " ended before it was ready; the limit was ")
                  << kTestTimeLimitSeconds << " s less " << kTestWorkMarginSeconds << " s for the test: "
                  << process.readAllStandardError().toStdString();
    return {};
}
