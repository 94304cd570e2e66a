// The documents every new book is copied from: bookinfo.xml carries the whole
// element tree the book configuration edits in place, languages.xml the
// player's twenty languages, and the other documents parse.
#include "TestPaths.h"
#include "book/XmlDocumentFile.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <tinyxml2.h>

namespace {

// Ends in a slash so document names can be appended.
QString templateData() { return testpaths::programFolder() + "template/data/"; }

// Follows a path of element names ("bookinfo/leftmenu/toc") from the root.
const tinyxml2::XMLElement *findPath(const tinyxml2::XMLDocument &doc, const QString &path)
{
    // The first name must be the root's name; each later name takes the first child element with
    // that name, and a missing step makes the result null. Example: "bookinfo/leftmenu/toc" gives
    // root bookinfo, then leftmenu, then toc.
    const QStringList names = path.split('/');
    const tinyxml2::XMLElement *element = doc.RootElement();
    if (!element || names.first() != element->Name())
        return nullptr;
    for (int i = 1; i < names.size() && element; ++i)
        element = element->FirstChildElement(names[i].toUtf8().constData());
    return element;
}

// An element path and the attributes it must carry; only presence is checked, and an empty value
// counts.
struct ElementCase
{
    const char *path;
    QStringList attributes;
};

// Attribute lists shared by the many plain buttons.
const QStringList kButton = {"visible", "icon"};
const QStringList kButtonWithDicon = {"visible", "icon", "dicon"};

// Every element and attribute that bookinfo.xml must hold.
const ElementCase kBookInfoTree[] = {
    {"bookinfo",
     {"bgColor", "windowColor", "singlepageMode", "rightToLeft", "autoFlip", "fitScreenAfterZoom",
      "defaultZoomScale", "autoMoveAfterZoom", "clickToZoom", "zoomAfterLoaded", "limitTo100", "showZoomBox",
      "mouseWheelZoom", "flipArrow", "autoFlipSeconds", "bookmarkWidth", "bookmarkHeight", "bookmarkFontSize",
      "bgImage", "bgPosition", "shadow", "pageWidth", "pageHeight", "flipSpeedBoost", "bookSize", "thickness",
      "title", "author", "companyName", "companyUrl", "companyAddress", "tel", "email", "companyLogo",
      "loadingLogo", "zipUrl", "exeUrl", "fullScreen", "hardCover", "pdfUrl", "password", "id", "analyticsUA"}},
    {"bookinfo/leftmenu", {"showTabBackground", "visible", "hideAfterZoom"}},
    {"bookinfo/leftmenu/toc", kButton},
    {"bookinfo/leftmenu/thumbs", kButton},
    {"bookinfo/leftmenu/email", kButton},
    {"bookinfo/leftmenu/sns", kButton},
    {"bookinfo/leftmenu/print", kButton},
    {"bookinfo/leftmenu/pdf", {"visible", "icon", "singlePage", "doublePage", "entirePDF"}},
    {"bookinfo/leftmenu/download", kButton},
    {"bookinfo/leftmenu/issues", kButton},
    {"bookinfo/leftmenu/setting", kButton},
    {"bookinfo/leftmenu/about", kButton},
    {"bookinfo/leftmenu/close", kButton},
    {"bookinfo/bottommenu",
     {"visible", "iconSameSize", "position", "hideAfterZoom", "showBackground", "autoHideOnFullScreen"}},
    {"bookinfo/bottommenu/help", {"visible", "icon", "url"}},
    {"bookinfo/bottommenu/info", {"visible", "icon", "url"}},
    {"bookinfo/bottommenu/zoom", {"visible", "icon", "dicon", "mode"}},
    {"bookinfo/bottommenu/sound", kButtonWithDicon},
    {"bookinfo/bottommenu/back", kButton},
    {"bookinfo/bottommenu/forward", kButton},
    {"bookinfo/bottommenu/autoflip", kButton},
    {"bookinfo/bottommenu/search", kButton},
    {"bookinfo/bottommenu/highlight", kButton},
    {"bookinfo/bottommenu/bookmark", kButton},
    {"bookinfo/bottommenu/notes", kButton},
    {"bookinfo/bottommenu/fullscreen", kButtonWithDicon},
    {"bookinfo/bottommenu/firstpage", {"icon"}},
    {"bookinfo/bottommenu/prevpage", {"icon"}},
    {"bookinfo/bottommenu/nextpage", {"icon"}},
    {"bookinfo/bottommenu/lastpage", {"icon"}},
    {"bookinfo/bottomthumb", {"bgAlpha", "bgColor", "visible"}},
    {"bookinfo/tooltip", {"bgColor", "fgColor", "showZoomTip", "showFlipTip"}},
    {"bookinfo/bookLogo", {"url", "href"}},
};

// The ASSERT returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void loadTemplate(tinyxml2::XMLDocument &doc, const QString &relative)
{
    QString error;
    ASSERT_TRUE(LoadXmlDocument(doc, templateData() + relative, &error)) << error.toStdString();
}

} // namespace

TEST(TemplateDocuments, BookInfoHoldsEveryElementAndAttribute)
{
    tinyxml2::XMLDocument doc;
    ASSERT_NO_FATAL_FAILURE(loadTemplate(doc, "bookinfo.xml"));
    for (const ElementCase &c : kBookInfoTree) {
        SCOPED_TRACE(c.path);
        const tinyxml2::XMLElement *element = findPath(doc, c.path);
        // A missing element stops the test; a missing attribute is reported by name and checking
        // goes on.
        ASSERT_NE(element, nullptr);
        for (const QString &attribute : c.attributes)
            EXPECT_NE(element->Attribute(attribute.toUtf8().constData()), nullptr) << attribute.toStdString();
    }
}

TEST(TemplateDocuments, LanguagesListsTheTwentyCodesWithOneDefault)
{
    tinyxml2::XMLDocument doc;
    ASSERT_NO_FATAL_FAILURE(loadTemplate(doc, "languages/languages.xml"));
    const tinyxml2::XMLElement *root = findPath(doc, "languages");
    ASSERT_NE(root, nullptr);
    // A set, so a repeated code collapses and only the codes themselves are compared; defaults are
    // counted apart.
    QSet<QString> codes;
    int defaults = 0;
    for (auto *child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        codes.insert(XmlAttribute(child, "content"));
        if (XmlAttribute(child, "default") == "yes")
            ++defaults;
    }
    const QSet<QString> expected = {"chs", "eng", "fra", "ptg", "cht", "deu", "jpn", "esn", "nld", "rus",
                                    "arb", "kor", "ita", "nor", "heb", "sve", "den", "hun", "tur", "gre"};
    EXPECT_EQ(codes, expected);
    // Exactly one child has default="yes".
    EXPECT_EQ(defaults, 1);
}

TEST(TemplateDocuments, SoundsHoldsTheSwitchesAndNoPageSounds)
{
    tinyxml2::XMLDocument doc;
    ASSERT_NO_FATAL_FAILURE(loadTemplate(doc, "sounds.xml"));
    EXPECT_NE(findPath(doc, "sounds/background"), nullptr);
    EXPECT_NE(findPath(doc, "sounds/flipping"), nullptr);
    const tinyxml2::XMLElement *pages = findPath(doc, "sounds/pages");
    ASSERT_NE(pages, nullptr);
    // pages must have no child elements.
    EXPECT_EQ(pages->FirstChildElement(), nullptr);
}

TEST(TemplateDocuments, ContentsIsAnEmptyRoot)
{
    tinyxml2::XMLDocument doc;
    ASSERT_NO_FATAL_FAILURE(loadTemplate(doc, "contents.xml"));
    const tinyxml2::XMLElement *root = findPath(doc, "contents");
    ASSERT_NE(root, nullptr);
    // The contents root must have no child elements.
    EXPECT_EQ(root->FirstChildElement(), nullptr);
}

// The player pages of the program folder read the documents script first and
// load only scripts that the program folder holds (the page-turn library is
// copied there by the build); nothing is loaded from the network.
TEST(TemplateDocuments, PlayerPagesLoadOnlyScriptsOfTheTemplate)
{
    // Named with a trailing underscore because template is a C++ keyword.
    const QString template_ = testpaths::programFolder() + "template/";
    for (const char *page : {"main.html", "smain.html", "html5.html", "zoom.html"}) {
        SCOPED_TRACE(page);
        QFile file(template_ + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // Lowered first, so the doctype may be written in any case.
        EXPECT_TRUE(html.toLower().startsWith("<!doctype html>"));
        // A data: address (the page's empty icon) is no request at all.
        EXPECT_FALSE(html.contains(QRegularExpression("(src|href)=\"(?!data:)[a-z]+:")));
        // Captures only tags written exactly as <script src="...">, so a src placed after another
        // attribute is not found.
        const QRegularExpression source(QStringLiteral("<script src=\"([^\"]+)\""));
        QStringList scripts;
        for (auto it = source.globalMatch(html); it.hasNext();)
            scripts << it.next().captured(1);
        ASSERT_FALSE(scripts.isEmpty());
        // data/documents.js must come first and is left out of the existence check below.
        EXPECT_EQ(scripts.first(), "data/documents.js");
        for (const QString &script : scripts.mid(1))
            EXPECT_TRUE(QFileInfo::exists(template_ + script)) << script.toStdString();
        // Matches both main.html and smain.html.
        if (QString(page).endsWith("main.html")) {
            EXPECT_TRUE(scripts.contains("assets/vendor/page-flip/page-flip.browser.js"));
            EXPECT_TRUE(QFileInfo::exists(template_ + "assets/vendor/page-flip/LICENSE"));
        }
    }
}
