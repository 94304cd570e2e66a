/*
 * Checks three steps of adding audio: which question about pages a spread calls for, which records
 * a choice yields, and how a chosen file is checked. The spreads come from View, which sets only
 * page numbers, the zoom flag and visibility. Records are compared by their page order through
 * Pages. The file check reports its faults through the prompter, and the test reads the messages
 * that the FakePrompter collects.
 */
#include "TouchFile.h"
#include "pages/AudioPages.h"
#include "pages/MediaServices.h"

#include "FakePrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Right.Visible is false only when the view is zoomed and the left picture shows, so a zoomed view
// shows exactly one of the two pictures.
SpreadGeometry View(int left, int right, bool zoom = false, bool leftVisible = true)
{
    SpreadGeometry view;
    view.LeftPage = left;
    view.RightPage = right;
    view.OnePageZoom = zoom;
    view.Left.Visible = leftVisible;
    view.Right.Visible = !zoom || !leftVisible;
    return view;
}

// Keeps the records' order, because the order of pages is what the adding test expects.
std::vector<int> Pages(const std::vector<TAudioInfo> &records)
{
    std::vector<int> pages;
    for (const TAudioInfo &a : records)
        pages.push_back(a.PageNumber);
    return pages;
}


} // namespace

// A kind of 0 means that both pages show and the user must be asked. A zoomed view or a side
// without a page gives apLeft or apRight without a question.
TEST(AddAudio, PageQuestionKindFollowsTheView)
{
    struct Case { const char *what; SpreadGeometry view; int kind; };
    const Case cases[] = {
        {"zoomed left page", View(4, 5, true, true), apLeft},
        {"zoomed right page", View(4, 5, true, false), apRight},
        {"left page only", View(6, 0), apLeft},
        {"both pages: ask", View(4, 5), 0},
        {"right page only (first spread)", View(0, 1), apRight},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AudioPageKind(c.view), c.kind) << c.what;
}

// With apBoth, a converted file gives records for pages 4 then 5, and an MP3 gives 5 then 4.
// apCancel gives no records at all.
TEST(AddAudio, BothPagesAddLeftFirstForAConversionAndRightFirstForAnMp3)
{
    TAudioInfo chosen;
    chosen.FileName = "/book/content/audios/tune.mp3";
    chosen.AutoRepeat = true;
    chosen.ShowControl = true;
    struct Case { int choice; bool converted; std::vector<int> pages; };
    const Case cases[] = {
        {apBoth, true, {4, 5}},   // a WAV converted
        {apBoth, false, {5, 4}},  // an MP3 copied
        {apLeft, false, {4}},
        {apRight, true, {5}},
        {apCancel, true, {}},
    };
    for (const Case &c : cases) {
        // 4 and 5 are passed as the spread's left and right pages, and each record must carry the
        // chosen file name and both flags.
        const std::vector<TAudioInfo> records = AudioRecordsFor(c.choice, chosen, 4, 5, c.converted);
        EXPECT_EQ(Pages(records), c.pages) << c.choice << " " << c.converted;
        for (const TAudioInfo &a : records) {
            EXPECT_EQ(a.FileName, chosen.FileName);
            EXPECT_TRUE(a.AutoRepeat && a.ShowControl);
        }
    }
}

TEST(EditAudio, FileCheckNamesTheFault)
{
    QTemporaryDir dir;
    // Both files are created empty, so an accepted "song.Wav" shows that the check goes by the
    // name, with its mixed-case extension, and not by the content.
    ASSERT_TRUE(TouchFile(dir.filePath("song.Wav")) && TouchFile(dir.filePath("notes.txt")));
    FakePrompter fake;
    EXPECT_TRUE(CheckAudioFile(dir.filePath("song.Wav")));
    EXPECT_FALSE(CheckAudioFile(dir.filePath("gone.mp3")));
    EXPECT_FALSE(CheckAudioFile(dir.filePath("notes.txt")));
    // The accepted file adds no message, so the two rejected ones account for exactly two, in call
    // order.
    ASSERT_EQ(fake.messages.size(), 2);
    EXPECT_EQ(fake.messages[0].text, "This File is not found!\r\n\r\n" + dir.filePath("gone.mp3"));
    EXPECT_EQ(fake.messages[1].text, "This File must be an audio file!\r\n\r\n" + dir.filePath("notes.txt"));
    EXPECT_EQ(fake.messages[1].icon, TMsgIcon::Warning);
}
