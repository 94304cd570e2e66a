/*
 * Tests the rules that grey, uncheck or hide dependent settings controls when their governing box,
 * check or list changes. Each case fills a ControlStates map, runs ApplyControlRules on it in
 * place, then reads the map back. The table test resets every control named by RuleControlNames
 * before each case, so cases do not leak into one another. The vector-profile test instead starts
 * from an empty map and sets only the output list.
 */
#include "book/SettingsControlRules.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// One control to read back after the rules run: its expected Enabled value, and optionally its
// expected check.
struct Expect
{
    const char *control;
    bool enabled;
    int checked = -1;  // 0 / 1; -1 when the case does not care
};

// One row of the table: a label printed on failure, the box states and list indexes to set first,
// and the controls to check afterwards.
struct Case
{
    const char *what;
    std::vector<std::pair<const char *, bool>> checks;   // check boxes set before the rules run
    std::vector<std::pair<const char *, int>> lists;     // list entries chosen
    std::vector<Expect> expect;
};

// Each case starts from boxes that are all checked and enabled, so a rule
// that unchecks or greys shows.
TEST(SettingsControlRules, TableOfDependentControls)
{
    // Pairs of cases flip the same governing box both ways, so a rule that ignores its input fails
    // one of the pair. The Presentation case expects greyed boxes to keep their check (1), while
    // Save as PDF off expects an uncheck (0).
    const Case cases[] = {
        {"Save as PDF off unchecks and greys the whole-PDF download and its file",
         {{"ckbSaveAsPDF", false}, {"cbxDownloadEntirePDF", true}},
         {},
         {{"cbxDownloadEntirePDF", false, 0}, {"edtPDFFileName", false}, {"btnPDFFileName", false}}},
        {"Save as PDF on enables the download and leaves it as it is",
         {{"ckbSaveAsPDF", true}, {"cbxDownloadEntirePDF", false}},
         {},
         {{"cbxDownloadEntirePDF", true, 0}, {"edtPDFFileName", false}}},
        {"Offline download off unchecks and greys EXE and ZIP",
         {{"ckbDownload", false}, {"ckbDownloadExe", true}, {"ckbDownloadZip", true}},
         {},
         {{"ckbDownloadExe", false, 0}, {"ckbDownloadZip", false, 0}}},
        {"Offline download on keeps EXE and ZIP",
         {{"ckbDownload", true}, {"ckbDownloadExe", true}, {"ckbDownloadZip", false}},
         {},
         {{"ckbDownloadExe", true, 1}, {"ckbDownloadZip", true, 0}}},
        {"Presentation greys direction, gutter and flip speed but keeps their checks",
         {{"ckbRTL", true}, {"ckbGutterShadow", true}},
         {{"cbxViewType", 1}},
         {{"ckbRTL", false, 1}, {"ckbGutterShadow", false, 1}, {"btnSetGutterShadow", false},
          {"tkbFlipSpeed", false}, {"lblFlipSpeedValue", false}}},
        {"Page Flip enables them again",
         {{"ckbRTL", true}},
         {{"cbxViewType", 0}},
         {{"ckbRTL", true, 1}, {"ckbGutterShadow", true, 1}, {"tkbFlipSpeed", true}}},
        {"Auto thickness greys the bar",
         {{"cbxAutoThickness", true}},
         {},
         {{"tkbThickness", false}, {"lblThin", false}}},
        {"Links not imported grey the rollover defaults",
         {{"ckbImportLinks", false}},
         {},
         {{"grpRollover", false}, {"edtRolloverText", false}, {"shpRolloutColor", false}}},
        {"Intro on with the default page greys only the picture and address",
         {{"ckbShowIntro", true}, {"cbxDefaultIntro", true}},
         {},
         {{"cbxDefaultIntro", true, 1}, {"ckbHideWhenOpened", true, 1}, {"edtIntroImage", false},
          {"edtIntroURL", false}}},
        {"Intro off greys all of it",
         {{"ckbShowIntro", false}, {"cbxDefaultIntro", false}},
         {},
         {{"cbxDefaultIntro", false, 0}, {"edtIntroImage", false}}},
        {"Banners off grey their lists and buttons",
         {{"ckbShowAdvertisingTopbar", false}, {"ckbShowRightBanner", true}},
         {},
         {{"grdTopBanner", false}, {"btnDeleteTopBanner", false}, {"grdRightBanner", true},
          {"cbxRightBannerMode", true}}},
        {"Password, analytics, music, help, information and background follow their boxes",
         {{"cbxPasswordProtection", false}, {"cbxGoogleAnalytics", true}, {"ckbBackgroundMusic", false},
          {"ckbHelp", false}, {"ckbInformation", true}, {"ckbBackgroundImage", false}},
         {},
         {{"edtPassword", false}, {"edtAnalyticsUA", true}, {"edtBackgroundMusic", false},
          {"edtHelpURL", false}, {"edtInformation", true}, {"cbxBackgroundPosition", false}}},
    };
    // Each case gets its own fresh map, so one case's rules never affect the next.
    for (const Case &c : cases) {
        ControlStates states;
        // Every control the rules know about gets the same starting state, so a case only names
        // the boxes and lists it changes.
        for (const QString &name : RuleControlNames())
            states[name] = ControlState{true, -1, true, true};
        for (const auto &[name, on] : c.checks)
            states[name].Checked = on;
        for (const auto &[name, index] : c.lists)
            states[name].Index = index;
        // The rules run once, after all inputs of the case are set, and they write their results
        // into the same map.
        ApplyControlRules(states);
        for (const Expect &e : c.expect) {
            EXPECT_EQ(states[e.control].Enabled, e.enabled) << c.what << ": " << e.control;
            // A checked value of -1 means the case only asserts Enabled for this control.
            if (e.checked >= 0)
                EXPECT_EQ(states[e.control].Checked, e.checked == 1) << c.what << ": " << e.control;
        }
    }
}

// Only list index 1 shows the profile controls; index 0 and -1 (no entry chosen) both hide them.
TEST(SettingsControlRules, VectorProfileShowsOnlyForSwfOutput)
{
    for (const auto &[index, shown] : {std::pair{0, false}, std::pair{1, true}, std::pair{-1, false}}) {
        // A fresh map for each index, with only the output list's entry set before the rules run.
        ControlStates states;
        states["cbxVectorOutput"].Index = index;
        ApplyControlRules(states);
        EXPECT_EQ(states["cbxVectorProfile"].Visible, shown) << index;
        EXPECT_EQ(states["lblVectorProfile"].Visible, shown) << index;
    }
}

} // namespace
