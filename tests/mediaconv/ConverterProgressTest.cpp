/*
 * Checks two parsing helpers against tables of cases. ProgressPercentFromLine turns one line of
 * the converter's progress output and a duration in microseconds into a whole percent, or -1 when
 * the line gives none. ParseProbeDuration turns probe output into microseconds, or -1. Each row is
 * checked on its own, and a failure prints its input.
 */
#include "pages/ConverterProgress.h"

#include <gtest/gtest.h>

namespace {

struct ProgressCase
{
    const char *line;
    int64_t durationUs;
    // The expected result, where -1 means the line yields no percent.
    int percent;
};

TEST(ConverterProgress, PercentFromProgressLines)
{
    // Worked examples: 500000 of 2000000 µs gives 25. The last row, 360000000 of 7200000000, gives
    // 5, and its duration only fits because durationUs is 64-bit.
    const ProgressCase cases[] = {
        {"out_time_us=0", 2000000, 0},
        {"out_time_us=500000", 2000000, 25},
        {"out_time_us=457000", 1000000, 45},          // 45.7 % is truncated
        {"out_time_us=999999", 1000000, 99},
        {"out_time_us=1021678", 1000000, 100},        // past the probed end
        {"out_time_us=-23220", 1000000, 0},           // first packets before zero
        {"out_time_ms=750000", 1000000, 75},          // ffmpeg writes microseconds here too
        {"out_time_us=N/A", 1000000, -1},
        {"out_time_us=500000", -1, -1},               // duration unknown
        {"out_time_us=500000", 0, -1},
        {"out_time_us=500000\r", 1000000, 50},        // CR LF line ends
        {"progress=end", -1, 100},
        {"progress=end", 1000000, 100},
        {"progress=continue", 1000000, -1},
        {"out_time=00:00:00.500000", 1000000, -1},    // the readable form is not used
        {"frame=12", 1000000, -1},
        {"", 1000000, -1},
        {"garbage", 1000000, -1},
        {"=50", 1000000, -1},
        {"out_time_us=360000000", 7200000000, 5},     // six minutes into two hours
    };
    for (const ProgressCase &c : cases)
        EXPECT_EQ(ProgressPercentFromLine(QString::fromLatin1(c.line), c.durationUs), c.percent)
            << "line '" << c.line << "' duration " << c.durationUs;
}

TEST(ConverterProgress, DurationFromProbeOutput)
{
    // Seconds become microseconds, so 12.345 gives 12345000. Zero, negative and unreadable
    // durations give -1.
    const struct { const char *output; int64_t us; } cases[] = {
        {"1.000000\n", 1000000},
        {"12.345000", 12345000},
        {"  3.5 \n4.0\n", 3500000},   // first line only
        {"N/A\n", -1},
        {"", -1},
        {"0.000000", -1},
        {"-1.0", -1},
        {"abc", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseProbeDuration(QString::fromLatin1(c.output)), c.us) << "output '" << c.output << "'";
}

} // namespace
