/*
 * Builds the one ordered table of book setting keys and the lookups over it. Small builders make
 * each row: key() sets the kind and the default, and wrappers such as when(), unsaved() and
 * bookOnly() each return a changed copy, so they nest around a row. makeKeys() lists the rows in
 * write order, and BookSettingKeys() builds that list once and keeps it. FindSettingKey,
 * BookOnlySettingKeys and BannerSectionName all read that same table.
 */
#include "book/BookSettingsKeys.h"

#include "book/MakerInfo.h"
#include "common/AppPaths.h"

namespace {

// Both IntDefault and UnsavedDefault start from the same number, so they differ only after
// unsaved(). Text kinds keep 0 there and carry their default in TextDefault.
SettingKey key(const char *name, SettingKind kind, int number = 0, const QString &text = {})
{
    SettingKey k;
    k.Name = QString::fromLatin1(name);
    k.Kind = kind;
    k.IntDefault = number;
    k.UnsavedDefault = number;
    k.TextDefault = text;
    return k;
}
SettingKey boolKey(const char *name, bool on) { return key(name, SettingKind::Bool, on ? 1 : 0); }
SettingKey colourKey(const char *name, int value) { return key(name, SettingKind::Colour, value); }
SettingKey textKey(const char *name, const QString &value = {}) { return key(name, SettingKind::Text, 0, value); }
// Min and Max are the clamp range that Load and the setters apply. The default given here is not
// checked against that range.
SettingKey intKey(const char *name, int value, int min, int max)
{
    SettingKey k = key(name, SettingKind::Int, value);
    k.Min = min;
    k.Max = max;
    return k;
}
// The index is 0-based into entries; for example, HorizontalToolbar's 1 is "Top".
SettingKey listKey(const char *name, int index, const QStringList &entries)
{
    SettingKey k = key(name, SettingKind::ListIndex, index);
    k.Entries = entries;
    return k;
}
SettingKey listTextKey(const char *name, const QString &value, const QStringList &entries)
{
    SettingKey k = key(name, SettingKind::ListText, 0, value);
    k.Entries = entries;
    return k;
}
// The row is taken by value and returned changed, so the wrappers nest; for example,
// when(W::ImportLinks, intKey(...)) keeps the range and adds the condition.
SettingKey when(WriteCondition condition, SettingKey key)
{
    key.Condition = condition;
    return key;
}
// bookinfo.xml's value for a key that a settings file never saved through
// the dialog lacks, where it differs from the dialog's default.
SettingKey unsaved(bool on, SettingKey key)
{
    // Only 0 or 1 is stored here. For example, DownloadExe keeps IntDefault 0 but gets
    // UnsavedDefault 1, and ShowNavigatorWhenZoom goes the other way, from 1 to 0.
    key.UnsavedDefault = on ? 1 : 0;
    return key;
}
// Only the two password rows carry this mark, and BookOnlySettingKeys collects them.
SettingKey bookOnly(SettingKey key)
{
    key.BookOnly = true;
    return key;
}

// The entries of the ListText key Language. The default "English" is also the first entry, which
// is what unknown text falls back to.
const QStringList kLanguages = {"English", "Japanese", "French", "German", "Spanish", "Portuguese",
                                "Simplified Chinese", "Traditional Chinese", "Dutch", "Russian", "Arabic",
                                "Korean", "Italian", "Norwegian", "Hebrew", "Swedish", "Danish", "Hungarian",
                                "Turkish", "Greek"};
// Shared by TopBannerMode and RightBannerMode, so both modes index the same two entries.
const QStringList kBannerModes = {"Tile", "Slideshow"};

// The order of the rows is the order a save writes them, so moving a row moves its line in every
// saved file. The condition keys sit after the switch they depend on.
std::vector<SettingKey> makeKeys()
{
    // These three defaults are read only while the table is built. The values present at the first
    // use stay for the rest of the run.
    const QString home = ReadMakerInfo().HomePage;
    const QString help = MakerSitePage("readerhelp/index.html");
    const QString logo = ProgramFolder() + "images/logo-poweredby.png";
    using W = WriteCondition;
    return {
        intKey("TabIndex", 0, 0, 7),
        boolKey("GutterShadow", true),
        boolKey("GutterShadowGrayed", false),
        listKey("ViewType", 0, {"Page Flip", "Presentation (Single Page)"}),
        boolKey("RightToLeft", false),
        intKey("BookSize", 10, 1, 10),
        intKey("FlipSpeed", 80, 1, 100),
        intKey("Thickness", 30, 1, 130),
        boolKey("AutoThickness", true),
        colourKey("TooltipColor", 0),
        colourKey("TooltipTextColor", 16777215),
        boolKey("ShowClicktoZoomTooltip", true),
        boolKey("ShowClicktoFlipTooltip", true),
        intKey("BookmarkWidth", 18, 1, 300),
        intKey("BookmarkHeight", 150, 1, 300),
        intKey("BookmarkFontSize", 10, 1, 50),
        boolKey("TableContentButton", true),
        boolKey("ThumbnailViewButton", true),
        boolKey("AboutUsButton", true),
        boolKey("Exit", false),
        boolKey("ShareButton", true),
        boolKey("ShareSocialNetworkButton", true),
        boolKey("PrintButton", true),
        boolKey("DownloadButton", false),
        unsaved(true, boolKey("DownloadExe", false)),
        unsaved(true, boolKey("DownloadZip", false)),
        boolKey("SaveAsPDFButton", true),
        boolKey("DownloadEntirePDF", false),
        textKey("PDFFileName"),
        boolKey("IssuesButton", false),
        boolKey("SettingsButton", true),
        boolKey("BookmarkButton", true),
        boolKey("SearchButton", true),
        boolKey("FullScreenButton", true),
        boolKey("InformationButton", true),
        textKey("Information", home),
        boolKey("AutoFlipButton", true),
        boolKey("HighlightsButton", true),
        boolKey("NotesButton", true),
        boolKey("HelpButton", true),
        textKey("HelpURL", help),
        boolKey("ZoomButton", true),
        boolKey("AudioOnOff", false),
        unsaved(true, boolKey("BackButton", false)),
        unsaved(true, boolKey("ForwardButton", false)),
        boolKey("ShowToolbarBackground", false),
        boolKey("AutoHideBottomToolbar", true),
        boolKey("ShowArrow", false),
        boolKey("PromptFullScreen", false),
        boolKey("HardCover", false),
        listKey("HorizontalToolbar", 1, {"Bottom", "Top", "None"}),
        listKey("VerticalToolbar", 0, {"Left", "None"}),
        listKey("DefaultZoomLevel", 2, {"Fit Screen Width", "1 X", "2 X", "3 X", "4 X", "5 X", "6 X"}),
        listKey("ZoomNavigation", 1, {"Auto Move After Zoom", "Click and Drag"}),
        listKey("ZoomMode", 0, {"Default", "Show both Zoom in/out buttons (Scalable Zooming)"}),
        listKey("ClickToZoom", 0, {"Single Click", "Double Click", "Disable Click to Zoom"}),
        boolKey("ZoomInAfterLoaded", false),
        boolKey("LimitTo100", false),
        unsaved(false, boolKey("ShowNavigatorWhenZoom", true)),
        unsaved(false, boolKey("ShowLeftToolbarWhenZoom", true)),
        unsaved(false, boolKey("ShowBottomToolbarWhenZoom", true)),
        boolKey("UseWheelToMovePage", true),
        boolKey("UseWheelToAdjustZoom", false),
        colourKey("WindowColor", 4539717),
        colourKey("BackgroundColor", 4539717),
        unsaved(true, boolKey("ShowBackgroundImage", false)),
        textKey("BackgroundImage"),
        listKey("BackgroundPosition", 0, {"Center", "Stretch", "Fit", "Fill", "Tile"}),
        bookOnly(boolKey("PasswordProtection", false)),
        bookOnly(textKey("Password")),
        boolKey("GoogleAnalytics", false),
        textKey("AnalyticsUA"),
        boolKey("ImportLinks", true),
        // Without link import the link look stays as the file has it.
        when(W::ImportLinks, colourKey("DefaultRolloverColor", 65535)),
        when(W::ImportLinks, intKey("DefaultRolloverOpacity", 30, 0, 100)),
        when(W::ImportLinks, colourKey("DefaultRolloutColor", 65535)),
        when(W::ImportLinks, intKey("DefaultRolloutOpacity", 10, 0, 100)),
        when(W::ImportLinks, textKey("DefaultRolloverText")),
        boolKey("ImportTable", true),
        intKey("DPI", 150, 1, 300),
        intKey("ImageQuality", 76, 1, 100),
        listKey("VectorOutput", 0, {"JPEG", "SWF (Vector Graphics)"}),
        listKey("VectorProfile", 0, {"Default", "Optimal Vector"}),
        listKey("PDFLayout", 0, {"Auto Detect", "Single Page Spread", "Double Page Spread"}),
        listKey("TextDirection", 0, {"LTR (Left-to-Right)", "RTL (Right-to-Left)"}),
        textKey("BookAuthor"),
        textKey("CompanyName"),
        textKey("CompanyLogo"),
        textKey("CompanyURL", home),
        textKey("CompanyAddress"),
        textKey("CompanyTel"),
        textKey("CompanyEmail"),
        boolKey("ShowCopyrightInfo", true),
        key("AboutUs", SettingKind::Base64Text),
        listTextKey("Language", "English", kLanguages),
        boolKey("GenerateSEFiles", true),
        boolKey("ShowThumbnailBar", true),
        intKey("StartPageNumber", 1, 1, 1000),
        boolKey("StartAutoFlip", false),
        intKey("AutoFlipSeconds", 5, 1, 100),
        boolKey("EnableFlippingSound", true),
        boolKey("EnableAudio", true),
        boolKey("EnableBackgroundMusic", false),
        when(W::BackgroundMusic, textKey("BackgroundMusic")),
        boolKey("ShowLoadingImage", false),
        textKey("LoadingImage"),
        boolKey("ShowAdvertisingTopbar", false),
        when(W::TopBanner, listKey("TopBannerMode", 0, kBannerModes)),
        when(W::TopBanner, listKey("TopBannerPosition", 1, {"Left", "Center", "Right"})),
        when(W::TopBanner, key("TopBannerCount", SettingKind::BannerCount)),
        boolKey("ShowIntro", false),
        textKey("IntroImage"),
        textKey("IntroURL"),
        boolKey("DefaultIntro", false),
        boolKey("HideWhenOpened", true),
        boolKey("ShowBranding", true),
        textKey("LogoImage", logo),
        textKey("LogoURL", home),
        boolKey("ShowRightBanner", false),
        when(W::RightBanner, listKey("RightBannerMode", 0, kBannerModes)),
        when(W::RightBanner, listKey("RightBannerPosition", 1, {"Top", "Middle", "Bottom"})),
        when(W::RightBanner, key("RightBannerCount", SettingKind::BannerCount)),
        // The theme list is the catalogue's; only a negative index is known to be wrong here.
        listKey("Theme", 0, {}),
        // The name of the chosen theme: it finds the theme when deleting others
        // renumbered the list. Read after Theme, whose change clears it.
        textKey("ThemeName"),
        // The pages with a gutter shadow (0-based, "0,3,4"); it counts only
        // while the shadow is on for some pages, so only then is it written.
        when(W::SomeGutterPages, textKey("GutterShadowState")),
    };
}

} // namespace

// The function-local static is built on the first call, and C++ makes that first build happen
// once. The returned reference and the row pointers taken from it stay valid for the rest of the
// program.
const std::vector<SettingKey> &BookSettingKeys()
{
    static const std::vector<SettingKey> keys = makeKeys();
    return keys;
}

// A linear, case-insensitive scan: "tabindex" finds the "TabIndex" row. The pointer it returns
// points into the static table.
const SettingKey *FindSettingKey(const QString &name)
{
    for (const SettingKey &key : BookSettingKeys())
        if (key.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &key;
    return nullptr;
}

// For example, (Right, 3) gives "RightBanner3". The row number is used as it is given.
QString BannerSectionName(BannerPlace place, int row)
{
    return (place == BannerPlace::Top ? QStringLiteral("TopBanner") : QStringLiteral("RightBanner"))
           + QString::number(row);
}

// The names come back in table order: "PasswordProtection", then "Password".
QStringList BookOnlySettingKeys()
{
    QStringList names;
    for (const SettingKey &key : BookSettingKeys())
        if (key.BookOnly)
            names << key.Name;
    return names;
}
