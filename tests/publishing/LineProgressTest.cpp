// Progress of a run without a window, as lines on a stream.
#include "publishing/LineProgress.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The lines shown for a series of (text, percent) steps.
QByteArray LinesShown(const std::vector<std::pair<const char *, int>> &steps)
{
    char *buffer = nullptr;
    size_t size = 0;
    std::FILE *out = open_memstream(&buffer, &size);
    if (!out)
        return "no stream";
    {
        TLineProgress progress(out);
        for (const auto &[text, percent] : steps)
            progress.ShowProgress(QString::fromUtf8(text), percent);
    }
    std::fclose(out);
    const QByteArray lines(buffer, qsizetype(size));
    std::free(buffer);
    return lines;
}

} // namespace

// A step without text (the e-book library's steps move the gauge on) keeps
// the text shown: its tenth of the way is shown with that text, never as a
// line of its own without one.
TEST(LineProgress, AStepWithoutTextKeepsTheTextShown)
{
    const struct
    {
        const char *name;
        std::vector<std::pair<const char *, int>> steps;
        QByteArray lines;
    } cases[] = {
        {"gauge steps of a shown text", {{"Generating epub...", 60}, {"", 61}, {"", 65}, {"", 70}, {"", 71}},
         "[ 60%] Generating epub...\n[ 70%] Generating epub...\n"},
        {"a new text, then its steps", {{"Copying...", 10}, {"Generating mobi...", 70}, {"", 79}, {"Done", 80}},
         "[ 10%] Copying...\n[ 70%] Generating mobi...\n[ 80%] Done\n"},
        {"nothing shown yet", {{"", 61}, {"", 75}}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesShown(c.steps), c.lines);
    }
}
