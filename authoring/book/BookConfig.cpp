#include "book/BookConfig.h"

#include "book/BookSettingsKeys.h"
#include "book/MakerInfo.h"
#include "book/SoundLanguageSettings.h"
#include "book/ThemeApplication.h"
#include "book/ThemeCatalogueEdits.h"
#include "book/XmlDocumentFile.h"
#include "common/AppPaths.h"
#include "common/ConvertPublic.h"
#include "common/CopyFileOver.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "common/Scrambler.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <tinyxml2.h>

using tinyxml2::XMLElement;

namespace {

const QString kSettings = QStringLiteral("Settings");

bool fail(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

QString folderOf(const QString &folder) { return folder.endsWith('/') ? folder : folder + '/'; }

const char *trueFalse(bool value) { return value ? "true" : "false"; }

// An attribute value: XML-safe, and tabs and line breaks as the blanks a
// reader turns them into.
void setText(XMLElement *element, const char *name, const QString &value)
{
    QString safe = XmlSafeText(value);
    for (QChar &c : safe)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    SetXmlAttribute(element, name, safe);
}

void setFlag(XMLElement *element, const char *name, bool value) { element->SetAttribute(name, trueFalse(value)); }

// The child named name, appended when missing.
XMLElement *child(XMLElement *parent, const char *name)
{
    XMLElement *found = parent->FirstChildElement(name);
    return found ? found : parent->InsertNewChildElement(name);
}

void removeChildren(XMLElement *parent, const char *name)
{
    while (XMLElement *found = parent->FirstChildElement(name))
        parent->DeleteChild(found);
}

class Reader
{
public:
    explicit Reader(const QString &file) : m_ini(file) {}
    bool flag(const char *key, bool fallback) const { return m_ini.ReadBool(kSettings, key, fallback); }
    int number(const char *key, int fallback) const { return m_ini.ReadInteger(kSettings, key, fallback); }
    QString text(const char *key, const QString &fallback = QString()) const
    {
        return m_ini.ReadString(kSettings, key, fallback);
    }
    QString colour(const char *key, TColor fallback) const
    {
        return ColorToHtml(static_cast<TColor>(m_ini.ReadInteger(kSettings, key, static_cast<int>(fallback))));
    }
    const IniFile &ini() const { return m_ini; }

private:
    IniFile m_ini;
};

// Copies source into folder under its own name; the reference
// "<prefix><file>" on success, a null text otherwise.
QString copyInto(const QString &source, const QString &folder, const QString &prefix)
{
    if (source.isEmpty() || !QFileInfo(source).isFile() || !QDir().mkpath(folder))
        return QString();
    const QString name = QFileInfo(source).fileName();
    QString ignored;
    if (!CopyFileOver(source, folderOf(folder) + name, &ignored))
        return QString();
    return prefix + name;
}

struct Button
{
    const char *element;
    const char *key;
    bool fallback;
    bool dicon;
};

const Button kLeftButtons[] = {
    {"toc", "TableContentButton", true, false},   {"thumbs", "ThumbnailViewButton", true, false},
    {"email", "ShareButton", true, false},        {"sns", "ShareSocialNetworkButton", true, false},
    {"print", "PrintButton", true, false},        {"pdf", "SaveAsPDFButton", true, false},
    {"download", "DownloadButton", false, false}, {"issues", "IssuesButton", false, false},
    {"setting", "SettingsButton", true, false},   {"about", "AboutUsButton", true, false},
    {"close", "Exit", false, false},
};

const Button kBottomButtons[] = {
    {"help", "HelpButton", true, false},          {"info", "InformationButton", true, false},
    {"zoom", "ZoomButton", true, true},           {"sound", "AudioOnOff", false, true},
    {"back", "BackButton", true, false},          {"forward", "ForwardButton", true, false},
    {"autoflip", "AutoFlipButton", true, false},  {"search", "SearchButton", true, false},
    {"highlight", "HighlightsButton", true, false}, {"bookmark", "BookmarkButton", true, false},
    {"notes", "NotesButton", true, false},        {"fullscreen", "FullScreenButton", true, true},
};

// The maker's web addresses, as the settings model has them.
QString keyDefault(const char *key) { return FindSettingKey(key)->TextDefault; }
QString readerHelpPage() { return MakerSitePage("readerhelp/index.html"); }

XMLElement *setButton(XMLElement *menu, const Button &button, const Reader &settings)
{
    XMLElement *element = child(menu, button.element);
    setFlag(element, "visible", settings.flag(button.key, button.fallback));
    element->SetAttribute("icon", "");
    if (button.dicon)
        element->SetAttribute("dicon", "");
    return element;
}

// topAd / rightAd: removed, then made again from the banner rows while shown.
bool writeBanners(XMLElement *root, const Reader &settings, const QString &book, bool top, QString *errorText)
{
    const char *element = top ? "topAd" : "rightAd";
    removeChildren(root, element);
    const bool shown = settings.flag(top ? "ShowAdvertisingTopbar" : "ShowRightBanner", false);
    const int count = settings.number(top ? "TopBannerCount" : "RightBannerCount", 0);
    if (!shown || count <= 0)
        return true;
    XMLElement *ad = root->InsertNewChildElement(element);
    setFlag(ad, "slideShow", settings.number(top ? "TopBannerMode" : "RightBannerMode", 0) != 0);
    static const char *const topPlaces[] = {"left", "center", "right"};
    static const char *const rightPlaces[] = {"top", "middle", "bottom"};
    const int place = settings.number(top ? "TopBannerPosition" : "RightBannerPosition", 1);
    if (place >= 0 && place <= 2)
        ad->SetAttribute("position", top ? topPlaces[place] : rightPlaces[place]);
    const QString sub = top ? QStringLiteral("topad") : QStringLiteral("rightad");
    const QString folder = book + "content/images/" + sub + '/';
    if (!QDir().mkpath(folder))
        return fail(errorText, QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(folder));
    for (int n = 0; n < count; ++n) {
        const QString section = (top ? QStringLiteral("TopBanner%1") : QStringLiteral("RightBanner%1")).arg(n);
        const IniFile &ini = settings.ini();
        const QString prefix = "content/images/" + sub + '/';
        const QString image = ini.ReadString(section, "ImageFile", QString());
        QString url = copyInto(image, folder, prefix);
        // A picture moved away after an earlier write is still in the book.
        if (url.isNull() && !image.isEmpty() && !QFileInfo::exists(image)
            && QFileInfo(folder + QFileInfo(image).fileName()).isFile())
            url = prefix + QFileInfo(image).fileName();
        if (url.isNull())
            continue;
        XMLElement *pic = ad->InsertNewChildElement("pic");
        setText(pic, "url", url);
        setText(pic, "href", ini.ReadString(section, "URL", QString()));
        setText(pic, "width", ini.ReadString(section, "Width", "0"));
        setText(pic, "height", ini.ReadString(section, "Height", "0"));
        setText(pic, "time", ini.ReadString(section, "Duration", "5"));
    }
    return true;
}

} // namespace

QString XmlSafeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        if (c.isSurrogate() || c == QChar(0xFFFE) || c == QChar(0xFFFF))
            continue;
        if (c.unicode() < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        out += c;
    }
    return out;
}

bool WriteCopyrightXml(const QString &projectFolder, const QString &text, QString *errorText)
{
    const QString dataFolder = folderOf(projectFolder) + "data/";
    if (!QDir().mkpath(dataFolder))
        return fail(errorText, QStringLiteral("Unable to create %1").arg(dataFolder));
    QString body = XmlSafeText(text);
    body.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    QByteArray bytes = Utf8Bom();
    bytes += "<copyright>" + CrLf();
    bytes += "<![CDATA[" + body.toUtf8() + "]]>" + CrLf();
    bytes += "</copyright>" + CrLf();
    return WriteBytesFile(dataFolder + "copyright.xml", bytes, errorText);
}

bool WriteBookInfoXml(const BookConfigContext &book, const QString &bookInfoFile, QString *startPage,
                      QString *errorText)
{
    if (errorText)
        errorText->clear();
    if (startPage)
        *startPage = QStringLiteral("1");
    if (!QFileInfo::exists(bookInfoFile))
        return true;

    // Check the whole document before any file changes.
    tinyxml2::XMLDocument doc;
    if (!LoadXmlDocument(doc, bookInfoFile, errorText))
        return false;
    XMLElement *root = doc.RootElement();
    if (!root || qstrcmp(root->Name(), "bookinfo") != 0)
        return fail(errorText, QStringLiteral("%1: the root element is not \"bookinfo\"").arg(bookInfoFile));
    XMLElement *leftMenu = root->FirstChildElement("leftmenu");
    XMLElement *bottomMenu = root->FirstChildElement("bottommenu");
    if (!leftMenu || !bottomMenu)
        return fail(errorText, QStringLiteral("%1: \"%2\" is missing")
                                   .arg(bookInfoFile, leftMenu ? "bottommenu" : "leftmenu"));

    const Reader settings(book.SettingsFile);
    const QString folder = folderOf(book.ProjectFolder);
    const QString images = folder + "content/images/";

    root->SetAttribute("bgColor", settings.colour("BackgroundColor", 4539717).toUtf8().constData());
    root->SetAttribute("windowColor", settings.colour("WindowColor", 4539717).toUtf8().constData());

    // The player page: the new one replaces the old only once it is copied.
    const bool singlePage = settings.number("ViewType", 0) == 1;
    const QString playerPage = folderOf(book.TemplateFolder) + (singlePage ? "smain.html" : "main.html");
    QString ignored;
    (void)CopyFileOver(playerPage, folder + "main.html", &ignored);
    setFlag(root, "singlepageMode", singlePage);
    setFlag(root, "rightToLeft", !singlePage && settings.flag("RightToLeft", false));

    setFlag(root, "autoFlip", settings.flag("StartAutoFlip", false));
    const int zoomLevel = settings.number("DefaultZoomLevel", 2);
    setFlag(root, "fitScreenAfterZoom", zoomLevel == 0);
    if (zoomLevel != 0)
        root->SetAttribute("defaultZoomScale", zoomLevel);
    setFlag(root, "autoMoveAfterZoom", settings.number("ZoomNavigation", 1) == 0);
    static const char *const clickModes[] = {"singleclick", "doubleclick", "none"};
    const int click = settings.number("ClickToZoom", 0);
    if (click >= 0 && click <= 2)
        root->SetAttribute("clickToZoom", clickModes[click]);
    setFlag(root, "zoomAfterLoaded", settings.flag("ZoomInAfterLoaded", false));
    setFlag(root, "limitTo100", settings.flag("LimitTo100", false));
    setFlag(root, "showZoomBox", settings.flag("ShowNavigatorWhenZoom", false));
    setFlag(root, "mouseWheelZoom", settings.flag("UseWheelToAdjustZoom", false));
    setFlag(root, "flipArrow", settings.flag("ShowArrow", false));
    root->SetAttribute("autoFlipSeconds", settings.number("AutoFlipSeconds", 5));
    root->SetAttribute("bookmarkWidth", settings.number("BookmarkWidth", 18));
    root->SetAttribute("bookmarkHeight", settings.number("BookmarkHeight", 150));
    root->SetAttribute("bookmarkFontSize", settings.number("BookmarkFontSize", 10));
    if (settings.flag("ShowBackgroundImage", true)) {
        const QString url = copyInto(settings.text("BackgroundImage"), images, "content/images/");
        static const char *const positions[] = {"center", "stretch", "fit", "fill", "tile"};
        const int position = settings.number("BackgroundPosition", 0);
        if (!url.isNull()) {
            setText(root, "bgImage", url);
            if (position >= 0 && position <= 4)
                root->SetAttribute("bgPosition", positions[position]);
        }
    } else {
        root->SetAttribute("bgImage", "");
    }
    setFlag(root, "shadow", settings.flag("GutterShadow", true));
    root->SetAttribute("pageWidth", book.PageWidth);
    root->SetAttribute("pageHeight", book.PageHeight);
    root->SetAttribute("flipSpeedBoost", settings.number("FlipSpeed", 80));
    root->SetAttribute("bookSize", settings.number("BookSize", 10));
    root->SetAttribute("thickness", settings.flag("AutoThickness", true) ? 0 : settings.number("Thickness", 30));

    const QString bookName = settings.text("BookName");
    const QString title = book.BookTitle.isEmpty() ? bookName : book.BookTitle;
    setText(root, "title", title);
    setText(root, "author", settings.text("BookAuthor"));
    setText(root, "companyName", settings.text("CompanyName"));
    setText(root, "companyUrl", settings.text("CompanyURL"));
    setText(root, "companyAddress", settings.text("CompanyAddress"));
    setText(root, "tel", settings.text("CompanyTel"));
    setText(root, "email", settings.text("CompanyEmail"));
    const QString aboutUs = QString::fromUtf8(
        QByteArray::fromBase64(settings.ini().ReadLongString(kSettings, "AboutUs", QString()).toLatin1()));
    if (!WriteCopyrightXml(book.ProjectFolder, aboutUs, errorText))
        return false;
    const QString logo = copyInto(settings.text("CompanyLogo"), images, "content/images/");
    if (!logo.isNull())
        setText(root, "companyLogo", logo);
    if (settings.flag("ShowLoadingImage", false)) {
        const QString loading = copyInto(settings.text("LoadingImage"), images, "content/images/");
        if (!loading.isNull())
            setText(root, "loadingLogo", loading);
    } else {
        root->SetAttribute("loadingLogo", "");
    }
    // A download address is written only for a file that is there: the
    // offline files lie in offline/ beside data/ of the document's book.
    QString offlineName = bookName;
    offlineName.replace(' ', '_');
    const QString offline = QFileInfo(bookInfoFile).absolutePath() + "/../offline/";
    const auto download = [&](const char *key, const QString &file) {
        return settings.flag(key, true) && !offlineName.isEmpty() && QFileInfo(offline + file).isFile()
                   ? "offline/" + file
                   : QString();
    };
    setText(root, "zipUrl", download("DownloadZip", offlineName + ".zip"));
    setText(root, "exeUrl", download("DownloadExe", offlineName));
    setFlag(root, "fullScreen", settings.flag("PromptFullScreen", false));
    setFlag(root, "hardCover", settings.flag("HardCover", false));
    const bool entirePdf = settings.flag("DownloadEntirePDF", false);
    if (entirePdf) {
        const QString pdf = QFileInfo(book.LastSourceFile).isFile() ? book.LastSourceFile : settings.text("PDFFileName");
        const QString url = copyInto(pdf, folder + "content/", "content/");
        if (!url.isNull())
            setText(root, "pdfUrl", url);
    } else {
        root->SetAttribute("pdfUrl", "");
    }

    const QString password = settings.flag("PasswordProtection", false) ? settings.text("Password")
                                                                          : QString::fromLatin1(kNoPasswordMark);
    const QByteArray key = MakeScrambleKey(book.PageWidth, book.PageHeight).toLatin1();
    root->SetAttribute("password", ScrambleText(password.toUtf8(), key).toBase64().constData());

    QString id = MakeValidFileName(title);
    for (const QChar c : {QChar('&'), QChar('#'), QChar('\''), QChar('~')})
        id.remove(c);
    setText(root, "id", MakeValidFileName(id));
    setText(root, "analyticsUA", settings.flag("GoogleAnalytics", false) ? settings.text("AnalyticsUA") : QString());

    leftMenu->SetAttribute("showTabBackground", "true");
    setFlag(leftMenu, "visible", settings.number("VerticalToolbar", 0) == 0);
    setFlag(leftMenu, "hideAfterZoom", !settings.flag("ShowLeftToolbarWhenZoom", false));
    for (const Button &button : kLeftButtons) {
        XMLElement *element = setButton(leftMenu, button, settings);
        if (qstrcmp(button.element, "pdf") == 0) {
            element->SetAttribute("singlePage", "true");
            element->SetAttribute("doublePage", "true");
            setFlag(element, "entirePDF", entirePdf);
        }
    }

    bottomMenu->SetAttribute("visible", "true");
    bottomMenu->SetAttribute("iconSameSize", "false");
    switch (settings.number("HorizontalToolbar", 1)) {
    case 0: bottomMenu->SetAttribute("position", "bottom"); break;
    case 1: bottomMenu->SetAttribute("position", "top"); break;
    case 2: bottomMenu->SetAttribute("visible", "false"); break;
    default: break;
    }
    setFlag(bottomMenu, "hideAfterZoom", !settings.flag("ShowBottomToolbarWhenZoom", false));
    setFlag(bottomMenu, "showBackground", settings.flag("ShowToolbarBackground", false));
    setFlag(bottomMenu, "autoHideOnFullScreen", settings.flag("AutoHideBottomToolbar", true));
    for (const Button &button : kBottomButtons) {
        XMLElement *element = setButton(bottomMenu, button, settings);
        if (qstrcmp(button.element, "help") == 0)
            setText(element, "url", settings.text("HelpURL"));
        else if (qstrcmp(button.element, "info") == 0) {
            // Information only opens its address: without one it is not shown.
            const QString url = settings.text("Information", keyDefault("Information")).trimmed();
            setText(element, "url", url);
            if (url.isEmpty())
                setFlag(element, "visible", false);
        }
        else if (qstrcmp(button.element, "zoom") == 0)
            element->SetAttribute("mode", settings.number("ZoomMode", 0) != 0 ? "scalable" : "normal");
    }
    for (const char *pageButton : {"firstpage", "prevpage", "nextpage", "lastpage"})
        if (XMLElement *element = bottomMenu->FirstChildElement(pageButton))
            element->SetAttribute("icon", "");

    if (startPage)
        *startPage = settings.text("StartPageNumber", "1");

    XMLElement *thumb = child(root, "bottomthumb");
    thumb->SetAttribute("bgAlpha", "0");
    thumb->SetAttribute("bgColor", "#000000");
    setFlag(thumb, "visible", settings.flag("ShowThumbnailBar", true));
    XMLElement *tooltip = child(root, "tooltip");
    tooltip->SetAttribute("bgColor", settings.colour("TooltipColor", 0).toUtf8().constData());
    tooltip->SetAttribute("fgColor", settings.colour("TooltipTextColor", 0xFFFFFF).toUtf8().constData());
    setFlag(tooltip, "showZoomTip", settings.flag("ShowClicktoZoomTooltip", true));
    setFlag(tooltip, "showFlipTip", settings.flag("ShowClicktoFlipTooltip", true));

    if (!settings.flag("ShowIntro", false)) {
        removeChildren(root, "mainAd");
    } else if (settings.flag("DefaultIntro", false)) {
        XMLElement *intro = child(root, "mainAd");
        intro->SetAttribute("url", "content/images/defaultIntro.swf");
        setText(intro, "href", readerHelpPage());
        setFlag(intro, "hideWhenOpened", settings.flag("HideWhenOpened", true));
    } else {
        const QString url = copyInto(settings.text("IntroImage"), images, "content/images/");
        if (!url.isNull()) {
            XMLElement *intro = child(root, "mainAd");
            setText(intro, "url", url);
            setText(intro, "href", settings.text("IntroURL"));
            setFlag(intro, "hideWhenOpened", settings.flag("HideWhenOpened", true));
        }
    }
    if (!writeBanners(root, settings, folder, true, errorText) ||
        !writeBanners(root, settings, folder, false, errorText))
        return false;

    if (settings.flag("ShowBranding", true)) {
        const QString logoImage = settings.text("LogoImage", folderOf(book.ProgramFolder) + "images/logo-poweredby.png");
        const QString url = copyInto(logoImage, images, "content/images/");
        XMLElement *bookLogo = child(root, "bookLogo");
        if (!url.isNull()) {
            setText(bookLogo, "url", url);
            setText(bookLogo, "href", settings.text("LogoURL", keyDefault("LogoURL")));
        }
    } else {
        removeChildren(root, "bookLogo");
    }

    QString themeError;
    // The name beside the number keeps the book's theme when other themes are deleted.
    const int themeIndex = ResolveThemeIndex(book.Themes, settings.number("Theme", 0), settings.text("ThemeName"));
    if (ApplyTheme(doc, themeIndex, {book.ProjectFolder, book.Themes}, &themeError) == 0
        && !themeError.isEmpty())
        qWarning().noquote() << "The book keeps its theme:" << themeError;

    return SaveXmlDocument(doc, bookInfoFile, errorText);
}

bool WriteBookConfig(const BookConfigContext &book, const QString &bookInfoFile, QString *startPage,
                     QString *errorText)
{
    if (!WriteBookInfoXml(book, bookInfoFile, startPage, errorText))
        return false;
    QString soundError;
    if (!WriteSoundSettings(book.ProjectFolder, book.SettingsFile, bookInfoFile, &soundError))
        qWarning().noquote() << "The sound switches were not written:" << soundError;
    return WriteLanguageDefault(book.ProjectFolder, book.SettingsFile, bookInfoFile, errorText);
}
