// The wait of the tests for the helper processes they start: a helper that
// takes longer than any fixed guess is still waited for, and one that ends
// before it is ready fails the test with its name and its messages.
#include "HelperStart.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QProcess>

TEST(HelperStart, ASlowHelperIsWaitedForWithinTheTestsLimit)
{
    // Longer than the ten seconds the servers of the tests were once given.
    QProcess slow;
    slow.start("sh", {"-c", "sleep 11; echo 4242; sleep 60"});
    EXPECT_EQ(FirstLineOfHelper(slow, "a slow server"), "4242");
    slow.kill();
    slow.waitForFinished(HelperStartLimitMs());
    EXPECT_GT(HelperStartLimitMs(), 0);
    EXPECT_LE(HelperStartLimitMs(), (kTestTimeLimitSeconds - kTestWorkMarginSeconds) * 1000);
}

TEST(HelperStart, AHelperThatEndsOrNeverStartsFailsTheTestNamingIt)
{
    QProcess ended;
    ended.start("sh", {"-c", "echo 'no module named pyftpdlib' >&2; exit 3"});
    QByteArray line = "unset";
    EXPECT_NONFATAL_FAILURE(line = FirstLineOfHelper(ended, "the FTP server"),
                            "the FTP server ended before it was ready");
    EXPECT_EQ(line, QByteArray());
    QProcess ended2;
    ended2.start("sh", {"-c", "echo 'no module named pyftpdlib' >&2; exit 3"});
    EXPECT_NONFATAL_FAILURE(FirstLineOfHelper(ended2, "the FTP server"), "no module named pyftpdlib");

    QProcess missing;
    missing.start("/nonexistent/server", {});
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(HelperStarted(missing, "the missing server")),
                            "the missing server did not start");
}
