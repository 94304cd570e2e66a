#include "book/BookConfig.h"

#include "book/BookInfoAttributes.h"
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

// The one section every Reader call and BookStartPage read their keys from.
const QString kSettings = QStringLiteral("Settings");

// Stores the reason only when the caller asked for one, and returns false so that callers can end
// with "return fail(...)".
bool fail(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

QString folderOf(const QString &folder) { return folder.endsWith('/') ? folder : folder + '/'; }

// Boolean attributes are written as these literal words, not as tinyxml2's own bool form.
const char *trueFalse(bool value) { return value ? "true" : "false"; }

// An attribute value: XML-safe, and tabs and line breaks as the blanks a
// reader turns them into.
void setText(XMLElement *element, const char *name, const QString &value)
{
    QString safe = XmlSafeText(value);
    // XmlSafeText keeps only tab, LF and CR among the control characters, so after this loop no
    // control character is left in the attribute.
    for (QChar &c : safe)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    SetXmlAttribute(element, name, safe);
}

void setFlag(XMLElement *element, const char *name, bool value) { element->SetAttribute(name, trueFalse(value)); }

// The child named name, appended when missing.
XMLElement *child(XMLElement *parent, const char *name)
{
    // Only the first child of that name is reused; any further children of the same name are left
    // as they are.
    XMLElement *found = parent->FirstChildElement(name);
    return found ? found : parent->InsertNewChildElement(name);
}

void removeChildren(XMLElement *parent, const char *name)
{
    // Asks for the first match again after each deletion, so every child of that name goes, not
    // just the first.
    while (XMLElement *found = parent->FirstChildElement(name))
        parent->DeleteChild(found);
}

// The Settings section; a key missing from the file reads as the key
// table's UnsavedDefault, a missing text as empty.
class Reader
{
public:
    explicit Reader(const QString &file) : m_ini(file) {}
    // A flag whose table default is non-zero reads as true when the file lacks the key.
    bool flag(const char *key) const { return m_ini.ReadBool(kSettings, key, defaultOf(key) != 0); }
    int number(const char *key) const { return m_ini.ReadInteger(kSettings, key, defaultOf(key)); }
    // Text keys have no table default: the fallback given here, else empty.
    QString text(const char *key, const QString &fallback = QString()) const
    {
        return m_ini.ReadString(kSettings, key, fallback);
    }
    // The colour is stored as a number and written as HTML colour text.
    QString colour(const char *key) const { return ColorToHtml(static_cast<TColor>(number(key))); }
    const IniFile &ini() const { return m_ini; }

private:
    // A key missing from the table stops a debug build at the assert; otherwise it reads as 0,
    // that is false or zero.
    static int defaultOf(const char *key)
    {
        const SettingKey *row = FindSettingKey(QString::fromLatin1(key));
        Q_ASSERT_X(row, "bookinfo.xml", key);
        return row ? row->UnsavedDefault : 0;
    }
    IniFile m_ini;
};

// Copies source into folder under its own name; the reference
// "<prefix><file>" on success, a null text otherwise.
QString copyInto(const QString &source, const QString &folder, const QString &prefix)
{
    // Null on failure, so callers can test isNull(); a success is never null, because prefix plus
    // a file name is never null.
    if (source.isEmpty() || !QFileInfo(source).isFile() || !QDir().mkpath(folder))
        return QString();
    const QString name = QFileInfo(source).fileName();
    QString ignored;
    // The copy keeps the source's file name, so two sources with the same name in different
    // folders end up as one file in folder.
    if (!CopyFileOver(source, folderOf(folder) + name, &ignored))
        return QString();
    return prefix + name;
}

// The menu buttons; their switches are rows of BookInfoAttributes().
struct Button
{
    const char *element;
    // True adds an empty dicon attribute beside icon.
    bool dicon;
};

// The left-menu buttons in the order setButton appends the missing ones.
const Button kLeftButtons[] = {
    {"toc", false},      {"thumbs", false}, {"email", false},   {"sns", false},   {"print", false}, {"pdf", false},
    {"download", false}, {"issues", false}, {"setting", false}, {"about", false}, {"close", false},
};

const Button kBottomButtons[] = {
    {"help", false},      {"info", false},   {"zoom", true},      {"sound", true},
    {"back", false},      {"forward", false}, {"autoflip", false}, {"search", false},
    {"highlight", false}, {"bookmark", false}, {"notes", false},   {"fullscreen", true},
};

// The maker's web addresses, as the settings model has them.
QString keyDefault(const char *key) { return FindSettingKey(key)->TextDefault; }
QString readerHelpPage() { return MakerSitePage("readerhelp/index.html"); }

// Clears icon (and dicon) to empty text on an existing or new button element; its other attributes
// are kept.
XMLElement *setButton(XMLElement *menu, const Button &button)
{
    XMLElement *element = child(menu, button.element);
    element->SetAttribute("icon", "");
    if (button.dicon)
        element->SetAttribute("dicon", "");
    return element;
}

// The element at path ("", "tooltip", "leftmenu/toc") below root, made when missing.
XMLElement *elementAt(XMLElement *root, const char *path)
{
    // SkipEmptyParts makes "" return root itself; "leftmenu/toc" walks to leftmenu, then to toc,
    // making each element when it is missing.
    XMLElement *element = root;
    for (const QString &name : QString::fromLatin1(path).split('/', Qt::SkipEmptyParts))
        element = child(element, name.toLatin1().constData());
    return element;
}

// The attributes that are one key each.
void writeKeyAttributes(XMLElement *root, const Reader &settings)
{
    // Each row names an element path, an attribute, a settings key and a form; NotFlag writes the
    // inverse of the key.
    for (const BookInfoAttribute &row : BookInfoAttributes()) {
        XMLElement *element = elementAt(root, row.Element);
        switch (row.Form) {
        case AttributeForm::Flag: setFlag(element, row.Name, settings.flag(row.Key)); break;
        case AttributeForm::NotFlag: setFlag(element, row.Name, !settings.flag(row.Key)); break;
        case AttributeForm::Number: element->SetAttribute(row.Name, settings.number(row.Key)); break;
        case AttributeForm::Colour: element->SetAttribute(row.Name, settings.colour(row.Key).toUtf8().constData()); break;
        case AttributeForm::Text: setText(element, row.Name, settings.text(row.Key)); break;
        }
    }
}

// The template's player page for the view type becomes the book's main.html:
// smain.html for single pages, main.html for page flips. The book keeps its
// page when the copy fails.
void copyPlayerPageOfView(const BookConfigContext &book, bool singlePage)
{
    // ViewType 1 picks smain.html; every other view type picks main.html.
    const QString playerPage = folderOf(book.TemplateFolder) + (singlePage ? "smain.html" : "main.html");
    QString ignored;
    (void)CopyFileOver(playerPage, folderOf(book.ProjectFolder) + "main.html", &ignored);
}

// topAd / rightAd: removed, then made again from the banner rows while shown.
bool writeBanners(XMLElement *root, const Reader &settings, const QString &book, bool top, QString *errorText)
{
    const char *element = top ? "topAd" : "rightAd";
    // Removed first, so banners from an earlier write vanish when they are now hidden or have no
    // rows.
    removeChildren(root, element);
    const bool shown = settings.flag(top ? "ShowAdvertisingTopbar" : "ShowRightBanner");
    const int count = settings.number(top ? "TopBannerCount" : "RightBannerCount");
    // A hidden banner, or a count of zero or below, leaves no element at all.
    if (!shown || count <= 0)
        return true;
    XMLElement *ad = root->InsertNewChildElement(element);
    // Any non-zero banner mode means a slide show.
    setFlag(ad, "slideShow", settings.number(top ? "TopBannerMode" : "RightBannerMode") != 0);
    static const char *const topPlaces[] = {"left", "center", "right"};
    static const char *const rightPlaces[] = {"top", "middle", "bottom"};
    const int place = settings.number(top ? "TopBannerPosition" : "RightBannerPosition");
    // Only 0 to 2 write a position: for example 1 gives "center" for the top banner and "middle"
    // for the right one. Other values write no position.
    if (place >= 0 && place <= 2)
        ad->SetAttribute("position", top ? topPlaces[place] : rightPlaces[place]);
    const QString sub = top ? QStringLiteral("topad") : QStringLiteral("rightad");
    // book is the project folder with its trailing slash, so this is <book>content/images/topad/
    // or …/rightad/.
    const QString folder = book + "content/images/" + sub + '/';
    if (!QDir().mkpath(folder))
        return fail(errorText, QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(folder));
    for (int n = 0; n < count; ++n) {
        // The rows are the sections TopBanner0 to TopBanner<count-1>, or the RightBanner sections
        // in the same way.
        const QString section = (top ? QStringLiteral("TopBanner%1") : QStringLiteral("RightBanner%1")).arg(n);
        const IniFile &ini = settings.ini();
        const QString prefix = "content/images/" + sub + '/';
        const QString image = ini.ReadString(section, "ImageFile", QString());
        QString url = copyInto(image, folder, prefix);
        // A picture moved away after an earlier write is still in the book.
        if (url.isNull() && !image.isEmpty() && !QFileInfo::exists(image)
            && QFileInfo(folder + QFileInfo(image).fileName()).isFile())
            url = prefix + QFileInfo(image).fileName();
        // A row whose picture is neither copied nor already in the book adds no pic, so there can
        // be fewer pic elements than count.
        if (url.isNull())
            continue;
        XMLElement *pic = ad->InsertNewChildElement("pic");
        setText(pic, "url", url);
        setText(pic, "href", ini.ReadString(section, "URL", QString()));
        // Width, height and duration are copied as text, with the defaults "0", "0" and "5".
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
        // A high surrogate directly followed by a low one is a valid pair and is kept whole; the
        // index skips past the low half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        // A surrogate without its partner, and U+FFFE and U+FFFF, are dropped.
        if (c.isSurrogate() || c == QChar(0xFFFE) || c == QChar(0xFFFF))
            continue;
        // C0 control characters other than tab, LF and CR are dropped; for example "a\x01b"
        // becomes "ab".
        if (c.unicode() < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        out += c;
    }
    return out;
}

QString BookStartPage(const QString &settingsFile)
{
    // The key is returned as text without any check; when it is missing, the table's IntDefault is
    // returned as a decimal string.
    return IniFile(settingsFile)
        .ReadString(kSettings, "StartPageNumber", QString::number(FindSettingKey("StartPageNumber")->IntDefault));
}

std::optional<QString> BookInfoRootAttribute(const QString &bookInfoFile, const char *name)
{
    tinyxml2::XMLDocument doc;
    // A missing file or a document that does not parse gives nullopt rather than an empty value.
    if (!QFileInfo(bookInfoFile).isFile() || !LoadXmlDocument(doc, bookInfoFile))
        return std::nullopt;
    // The document's first element named bookinfo; a document with another root gives nullopt.
    const XMLElement *root = doc.FirstChildElement("bookinfo");
    if (!root)
        return std::nullopt;
    return XmlAttribute(root, name);
}

bool WriteCopyrightXml(const QString &projectFolder, const QString &text, QString *errorText)
{
    const QString dataFolder = folderOf(projectFolder) + "data/";
    if (!QDir().mkpath(dataFolder))
        return fail(errorText, QStringLiteral("Unable to create %1").arg(dataFolder));
    QString body = XmlSafeText(text);
    // Splits each "]]>" over two CDATA sections: "a]]>b" becomes CDATA "a]]" followed by CDATA
    // ">b", and a reader joins them again.
    body.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    // A byte order mark first, then three lines, each ended by CrLf().
    QByteArray bytes = Utf8Bom();
    bytes += "<copyright>" + CrLf();
    bytes += "<![CDATA[" + body.toUtf8() + "]]>" + CrLf();
    bytes += "</copyright>" + CrLf();
    return WriteBytesFile(dataFolder + "copyright.xml", bytes, errorText);
}

bool WriteBookInfoXml(const BookConfigContext &book, const QString &bookInfoFile, QString *startPage,
                      QString *errorText)
{
    // Cleared first, so that a true return always leaves an empty reason.
    if (errorText)
        errorText->clear();
    // Set before any check, so that every early return leaves "1".
    if (startPage)
        *startPage = QStringLiteral("1");
    if (!QFileInfo::exists(bookInfoFile))
        return true;

    // Check the whole document before any file changes.
    tinyxml2::XMLDocument doc;
    // Loading parses the whole document; a parse failure returns here, before any file is written.
    if (!LoadXmlDocument(doc, bookInfoFile, errorText))
        return false;
    XMLElement *root = doc.RootElement();
    if (!root || qstrcmp(root->Name(), "bookinfo") != 0)
        return fail(errorText, QStringLiteral("%1: the root element is not \"bookinfo\"").arg(bookInfoFile));
    XMLElement *leftMenu = root->FirstChildElement("leftmenu");
    XMLElement *bottomMenu = root->FirstChildElement("bottommenu");
    // When both menus are missing, the message names leftmenu.
    if (!leftMenu || !bottomMenu)
        return fail(errorText, QStringLiteral("%1: \"%2\" is missing")
                                   .arg(bookInfoFile, leftMenu ? "bottommenu" : "leftmenu"));

    const Reader settings(book.SettingsFile);
    const QString folder = folderOf(book.ProjectFolder);
    const QString images = folder + "content/images/";

    // Attributes set after this step replace any table row that writes the same name on the same
    // element.
    writeKeyAttributes(root, settings);

    const bool singlePage = settings.number("ViewType") == 1;
    // The player page is copied now, before the save, so a failure further on still leaves the new
    // main.html.
    copyPlayerPageOfView(book, singlePage);
    setFlag(root, "singlepageMode", singlePage);
    // Right-to-left applies only to page flips; single-page mode always writes false.
    setFlag(root, "rightToLeft", !singlePage && settings.flag("RightToLeft"));

    // Level 0 means fit to screen and writes no scale; a defaultZoomScale from an earlier write is
    // kept in that case.
    const int zoomLevel = settings.number("DefaultZoomLevel");
    setFlag(root, "fitScreenAfterZoom", zoomLevel == 0);
    if (zoomLevel != 0)
        root->SetAttribute("defaultZoomScale", zoomLevel);
    setFlag(root, "autoMoveAfterZoom", settings.number("ZoomNavigation") == 0);
    static const char *const clickModes[] = {"singleclick", "doubleclick", "none"};
    const int click = settings.number("ClickToZoom");
    // Click modes 0 to 2 map to the three names; other values leave clickToZoom as it was.
    if (click >= 0 && click <= 2)
        root->SetAttribute("clickToZoom", clickModes[click]);
    // When the background picture cannot be copied, the earlier bgImage and bgPosition stay; when
    // the background is switched off, bgImage is cleared.
    if (settings.flag("ShowBackgroundImage")) {
        const QString url = copyInto(settings.text("BackgroundImage"), images, "content/images/");
        static const char *const positions[] = {"center", "stretch", "fit", "fill", "tile"};
        const int position = settings.number("BackgroundPosition");
        if (!url.isNull()) {
            setText(root, "bgImage", url);
            if (position >= 0 && position <= 4)
                root->SetAttribute("bgPosition", positions[position]);
        }
    } else {
        root->SetAttribute("bgImage", "");
    }
    root->SetAttribute("pageWidth", book.PageWidth);
    root->SetAttribute("pageHeight", book.PageHeight);
    // Automatic thickness is written as 0; otherwise the Thickness key is used.
    root->SetAttribute("thickness", settings.flag("AutoThickness") ? 0 : settings.number("Thickness"));

    const QString bookName = settings.text("BookName");
    // The book-name box wins; the BookName key is used only when the box is empty.
    const QString title = book.BookTitle.isEmpty() ? bookName : book.BookTitle;
    setText(root, "title", title);
    const QString aboutUs = QString::fromUtf8(
        QByteArray::fromBase64(settings.ini().ReadLongString(kSettings, "AboutUs", QString()).toLatin1()));
    if (!WriteCopyrightXml(book.ProjectFolder, aboutUs, errorText))
        return false;
    // A logo that cannot be copied leaves the earlier companyLogo attribute in place.
    const QString logo = copyInto(settings.text("CompanyLogo"), images, "content/images/");
    if (!logo.isNull())
        setText(root, "companyLogo", logo);
    if (settings.flag("ShowLoadingImage")) {
        const QString loading = copyInto(settings.text("LoadingImage"), images, "content/images/");
        if (!loading.isNull())
            setText(root, "loadingLogo", loading);
    } else {
        root->SetAttribute("loadingLogo", "");
    }
    // A download address is written only for a file that is there: the
    // offline files lie in offline/ beside data/ of the document's book.
    QString offlineName = bookName;
    // Spaces become underscores: the book "My Book" is looked for as offline/My_Book.zip and
    // offline/My_Book.
    offlineName.replace(' ', '_');
    // offline/ is a sibling of the document's folder: for …/data/bookinfo.xml this is …/offline/.
    const QString offline = QFileInfo(bookInfoFile).absolutePath() + "/../offline/";
    // The address is empty, and so clears the attribute, when the switch is off, the name is
    // empty, or the file is not there.
    const auto download = [&](const char *key, const QString &file) {
        return settings.flag(key) && !offlineName.isEmpty() && QFileInfo(offline + file).isFile()
                   ? "offline/" + file
                   : QString();
    };
    setText(root, "zipUrl", download("DownloadZip", offlineName + ".zip"));
    setText(root, "exeUrl", download("DownloadExe", offlineName));
    const bool entirePdf = settings.flag("DownloadEntirePDF");
    if (entirePdf) {
        // The last imported PDF is used while it still exists; otherwise the PDFFileName key is
        // used.
        const QString pdf = QFileInfo(book.LastSourceFile).isFile() ? book.LastSourceFile : settings.text("PDFFileName");
        const QString url = copyInto(pdf, folder + "content/", "content/");
        if (!url.isNull())
            setText(root, "pdfUrl", url);
    } else {
        root->SetAttribute("pdfUrl", "");
    }

    // With no protection, the marker text is scrambled instead of a password. The scramble key
    // comes from the page size, so a change of page size changes the stored text.
    const QString password = settings.flag("PasswordProtection") ? settings.text("Password")
                                                                  : QString::fromLatin1(kNoPasswordMark);
    const QByteArray key = MakeScrambleKey(book.PageWidth, book.PageHeight).toLatin1();
    root->SetAttribute("password", ScrambleText(password.toUtf8(), key).toBase64().constData());

    // The id is the title made a valid file name, stripped of & # ' and ~, then made valid once
    // more.
    QString id = MakeValidFileName(title);
    for (const QChar c : {QChar('&'), QChar('#'), QChar('\''), QChar('~')})
        id.remove(c);
    setText(root, "id", MakeValidFileName(id));
    setText(root, "analyticsUA", settings.flag("GoogleAnalytics") ? settings.text("AnalyticsUA") : QString());

    leftMenu->SetAttribute("showTabBackground", "true");
    // The left menu is visible only when VerticalToolbar is 0.
    setFlag(leftMenu, "visible", settings.number("VerticalToolbar") == 0);
    for (const Button &button : kLeftButtons) {
        XMLElement *element = setButton(leftMenu, button);
        if (qstrcmp(button.element, "pdf") == 0) {
            // Only the pdf button gets the page switches, and entirePDF follows the download
            // switch.
            element->SetAttribute("singlePage", "true");
            element->SetAttribute("doublePage", "true");
            setFlag(element, "entirePDF", entirePdf);
        }
    }

    bottomMenu->SetAttribute("visible", "true");
    bottomMenu->SetAttribute("iconSameSize", "false");
    // HorizontalToolbar 0 puts the menu at the bottom, 1 at the top and 2 hides it; any other
    // value keeps the document's position with the menu visible.
    switch (settings.number("HorizontalToolbar")) {
    case 0: bottomMenu->SetAttribute("position", "bottom"); break;
    case 1: bottomMenu->SetAttribute("position", "top"); break;
    case 2: bottomMenu->SetAttribute("visible", "false"); break;
    default: break;
    }
    for (const Button &button : kBottomButtons) {
        XMLElement *element = setButton(bottomMenu, button);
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
            element->SetAttribute("mode", settings.number("ZoomMode") != 0 ? "scalable" : "normal");
    }
    // Page buttons only have their icon cleared when the document already has them; missing ones
    // are not made.
    for (const char *pageButton : {"firstpage", "prevpage", "nextpage", "lastpage"})
        if (XMLElement *element = bottomMenu->FirstChildElement(pageButton))
            element->SetAttribute("icon", "");

    // Read only once the document has passed its checks; the early returns leave "1".
    if (startPage)
        *startPage = BookStartPage(book.SettingsFile);

    // The thumbnail strip is always fully transparent black, whatever the document held.
    XMLElement *thumb = child(root, "bottomthumb");
    thumb->SetAttribute("bgAlpha", "0");
    thumb->SetAttribute("bgColor", "#000000");

    // Intro off removes mainAd. The default intro uses a fixed picture and the help page as its
    // link. A custom intro whose picture cannot be copied keeps the mainAd already there.
    if (!settings.flag("ShowIntro")) {
        removeChildren(root, "mainAd");
    } else if (settings.flag("DefaultIntro")) {
        XMLElement *intro = child(root, "mainAd");
        intro->SetAttribute("url", "content/images/defaultIntro.swf");
        setText(intro, "href", readerHelpPage());
        setFlag(intro, "hideWhenOpened", settings.flag("HideWhenOpened"));
    } else {
        const QString url = copyInto(settings.text("IntroImage"), images, "content/images/");
        if (!url.isNull()) {
            XMLElement *intro = child(root, "mainAd");
            setText(intro, "url", url);
            setText(intro, "href", settings.text("IntroURL"));
            setFlag(intro, "hideWhenOpened", settings.flag("HideWhenOpened"));
        }
    }
    // The top banner is written first; a failure there returns before the right banner is touched.
    if (!writeBanners(root, settings, folder, true, errorText) ||
        !writeBanners(root, settings, folder, false, errorText))
        return false;

    if (settings.flag("ShowBranding")) {
        // The program's powered-by picture is used when LogoImage is missing; bookLogo is made
        // even when the copy fails, keeping its earlier url and href.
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
    const int themeIndex = ResolveThemeIndex(book.Themes, settings.number("Theme"), settings.text("ThemeName"));
    // An apply that returns 0 with a reason is only logged; the save below goes ahead.
    if (ApplyTheme(doc, themeIndex, {book.ProjectFolder, book.Themes}, &themeError) == 0
        && !themeError.isEmpty())
        qWarning().noquote() << "The book keeps its theme:" << themeError;

    // The one write of bookinfo.xml; until here the document has changed only in memory.
    return SaveXmlDocument(doc, bookInfoFile, errorText);
}

bool WriteBookConfig(const BookConfigContext &book, const QString &bookInfoFile, QString *startPage,
                     QString *errorText)
{
    if (!WriteBookInfoXml(book, bookInfoFile, startPage, errorText))
        return false;
    // A book made before the template shipped the click sound gets it here.
    const QString click = IncludeTrailingSlash(book.ProjectFolder) + kClickSoundFile;
    // The sound is copied only when the template folder is known and the book lacks the file; a
    // failed copy is logged and does not fail the write.
    if (!book.TemplateFolder.isEmpty() && !QFileInfo::exists(click) && QDir().mkpath(QFileInfo(click).path()) &&
        !CopyFileOver(IncludeTrailingSlash(book.TemplateFolder) + kClickSoundFile, click, nullptr))
        qWarning().noquote() << "The book has no click sound:" << click;
    QString soundError;
    // A failure in the sound switches is only logged and does not change the result.
    if (!WriteSoundSettings(book.ProjectFolder, book.SettingsFile, bookInfoFile, &soundError))
        qWarning().noquote() << "The sound switches were not written:" << soundError;
    // The result of the language default becomes the result of the whole write.
    return WriteLanguageDefault(book.ProjectFolder, book.SettingsFile, bookInfoFile, errorText);
}
