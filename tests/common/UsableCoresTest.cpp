/*
 * Tests the count of cores the process may use. cgroup v2 cpu.max text and v1 quota and period
 * pairs become whole cores, with 0 for no quota or unreadable text. UsableCores itself follows the
 * scheduler's affinity mask.
 */
#include "common/UsableCores.h"

#include <gtest/gtest.h>

#include <sched.h>

TEST(UsableCores, CgroupQuotasGiveWholeCores)
{
    // Quota divided by period is rounded up: 150000 / 100000 gives 2, and 50000 / 100000 gives 1.
    // A trailing newline is allowed, and "max" or a negative quota gives 0.
    const struct
    {
        const char *cpuMax;
        int cores;
    } v2[] = {
        {"max 100000", 0}, {"200000 100000", 2}, {"150000 100000", 2}, {"50000 100000", 1},
        {"400000 100000\n", 4}, {"", 0}, {"garbage", 0}, {"-1 100000", 0},
    };
    for (const auto &c : v2)
        EXPECT_EQ(CoresOfCpuMax(QString::fromLatin1(c.cpuMax)), c.cores) << c.cpuMax;
    EXPECT_EQ(CoresOfCfsQuota(-1, 100000), 0);  // v1: no quota
    EXPECT_EQ(CoresOfCfsQuota(300000, 100000), 3);
    EXPECT_EQ(CoresOfCfsQuota(1, 100000), 1);
}

TEST(UsableCores, FollowsTheAffinityMask)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const int before = UsableCores();
    EXPECT_GE(before, 1);
    EXPECT_LE(before, CPU_COUNT(&all));

    // Pins the process to its first allowed CPU, then restores the full mask so that later tests
    // see the count from before.
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(UsableCores(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(UsableCores(), before);
}
