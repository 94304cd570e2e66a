/*
 * Builds the Settings dialog's dependency table once and applies it to a map of control states
 * keyed by name. Each rule evaluates its condition on the current states and writes Enabled,
 * Visible or Checked into its targets. Rules run in table order over the same map, so a change
 * made by one rule, such as an uncheck, is seen by every later rule in the same pass.
 * RuleControlNames lists each controller and target once, in the order first met.
 */
#include "book/SettingsControlRules.h"

namespace {

// QHash::value returns a default ControlState for an unknown name, so a control that is not in the
// map reads as unchecked.
bool checked(const ControlStates &s, const char *name) { return s.value(QString::fromLatin1(name)).Checked; }

std::function<bool(const ControlStates &)> whenChecked(const char *name)
{
    // The lambda keeps the pointer, not a copy of the text; every caller here passes a string
    // literal, which lives for the whole program.
    return [name](const ControlStates &s) { return checked(s, name); };
}

std::function<bool(const ControlStates &)> whenUnchecked(const char *name)
{
    return [name](const ControlStates &s) { return !checked(s, name); };
}

std::vector<ControlRule> makeRules()
{
    using E = RuleEffect;
    // Only the vector output rule changes visibility, and only the Save as PDF and download rules
    // uncheck; every other rule only enables or greys its targets. The intro picture rule reads
    // ckbShowIntro and cbxDefaultIntro directly, because the first intro rule greys the default
    // box but leaves its check as it is.
    return {
        // Presentation has no spread: no gutter, no reading direction, no flip.
        // The check marks stay as they are.
        {{"cbxViewType"}, [](const ControlStates &s) { return s.value("cbxViewType").Index != 1; },
         {"ckbRTL", "ckbGutterShadow", "btnSetGutterShadow", "lblFlipSpeed", "tkbFlipSpeed", "lblFlipSpeedValue"},
         E::Enable},
        {{"cbxAutoThickness"}, whenUnchecked("cbxAutoThickness"), {"tkbThickness", "lblThin", "lblThick"}, E::Enable},
        {{"ckbShowBranding"}, whenChecked("ckbShowBranding"),
         {"lblLogoImage", "edtLogoImage", "btnLogoImage", "lblLogoURL", "edtLogoURL"}, E::Enable},
        {{"ckbShowLoadingImage"}, whenChecked("ckbShowLoadingImage"),
         {"lblLoadingImage", "edtLoadingImage", "btnLoadingImage"}, E::Enable},
        {{"ckbImportLinks"}, whenChecked("ckbImportLinks"),
         {"grpRollover", "lblRolloverOpacity", "tkbRolloverOpacity", "lblRolloverOpacityValue", "lblRolloverColor",
          "shpRolloverColor", "btnRolloverColor", "lblRolloverText", "edtRolloverText", "grpRollout",
          "lblRolloutOpacity", "tkbRolloutOpacity", "lblRolloutOpacityValue", "lblRolloutColor", "shpRolloutColor",
          "btnRolloutColor"},
         E::Enable},
        {{"cbxVectorOutput"}, [](const ControlStates &s) { return s.value("cbxVectorOutput").Index == 1; },
         {"lblVectorProfile", "cbxVectorProfile"}, E::Show},
        {{"cbxPasswordProtection"}, whenChecked("cbxPasswordProtection"), {"lblPassword", "edtPassword"}, E::Enable},
        {{"cbxGoogleAnalytics"}, whenChecked("cbxGoogleAnalytics"),
         {"lblAnalyticsUA", "edtAnalyticsUA", "lblAnalyticsHint"}, E::Enable},
        {{"ckbBackgroundMusic"}, whenChecked("ckbBackgroundMusic"), {"edtBackgroundMusic", "btnBackgroundMusic"},
         E::Enable},
        // "Save as PDF" first: unchecking it unchecks the whole-PDF download,
        // whose own rule then greys the file.
        {{"ckbSaveAsPDF"}, whenChecked("ckbSaveAsPDF"), {"cbxDownloadEntirePDF"}, E::EnableOrUncheck},
        {{"cbxDownloadEntirePDF"}, whenChecked("cbxDownloadEntirePDF"), {"edtPDFFileName", "btnPDFFileName"},
         E::Enable},
        {{"ckbDownload"}, whenChecked("ckbDownload"), {"ckbDownloadExe", "ckbDownloadZip"}, E::EnableOrUncheck},
        {{"ckbInformation", "ckbForward"}, whenChecked("ckbInformation"), {"edtInformation"}, E::Enable},
        {{"ckbHelp"}, whenChecked("ckbHelp"), {"edtHelpURL"}, E::Enable},
        {{"ckbShowIntro"}, whenChecked("ckbShowIntro"), {"cbxDefaultIntro", "ckbHideWhenOpened"}, E::Enable},
        {{"ckbShowIntro", "cbxDefaultIntro", "ckbHideWhenOpened"},
         [](const ControlStates &s) { return checked(s, "ckbShowIntro") && !checked(s, "cbxDefaultIntro"); },
         {"lblIntroImage", "edtIntroImage", "btnIntroImage", "lblIntroURL", "edtIntroURL"}, E::Enable},
        {{"ckbShowAdvertisingTopbar"}, whenChecked("ckbShowAdvertisingTopbar"),
         {"lblTopBannerMode", "cbxTopBannerMode", "lblTopBannerPosition", "cbxTopBannerPosition", "grdTopBanner",
          "btnAddTopBanner", "btnEditTopBanner", "btnDeleteTopBanner"},
         E::Enable},
        {{"ckbShowRightBanner"}, whenChecked("ckbShowRightBanner"),
         {"lblRightBannerMode", "cbxRightBannerMode", "lblRightBannerPosition", "cbxRightBannerPosition",
          "grdRightBanner", "btnAddRightBanner", "btnEditRightBanner", "btnDeleteRightBanner"},
         E::Enable},
        {{"ckbBackgroundImage"}, whenChecked("ckbBackgroundImage"),
         {"edtBackgroundImage", "btnBackgroundImage", "lblBackgroundPosition", "cbxBackgroundPosition"}, E::Enable},
    };
}

} // namespace

const std::vector<ControlRule> &SettingsControlRules()
{
    // A function-local static is built on the first call and shared after that, so every caller
    // sees the same vector.
    static const std::vector<ControlRule> rules = makeRules();
    return rules;
}

QStringList RuleControlNames()
{
    QStringList names;
    for (const ControlRule &rule : SettingsControlRules())
        for (const QStringList *list : {&rule.Controllers, &rule.Targets})
            for (const QString &name : *list)
                if (!names.contains(name))
                    names << name;
    return names;
}

void ApplyControlRules(ControlStates &states)
{
    for (const ControlRule &rule : SettingsControlRules()) {
        const bool on = rule.Condition(states);
        for (const QString &target : rule.Targets) {
            // operator[] inserts a default state (enabled, visible, unchecked) for a target not
            // yet in the map.
            ControlState &state = states[target];
            if (rule.Effect == RuleEffect::Show) {
                state.Visible = on;
                // Show rules touch only visibility and leave Enabled and Checked alone.
                continue;
            }
            state.Enabled = on;
            // A disabled EnableOrUncheck target loses its check, and enabling it again does not
            // bring the check back.
            if (rule.Effect == RuleEffect::EnableOrUncheck && !on)
                state.Checked = false;
        }
    }
}
