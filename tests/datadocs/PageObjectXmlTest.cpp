// The player's page-object documents: attribute tables, message texts as
// CDATA, the sounds.xml edit, gallery pictures and reading hotlinks.xml back.
#include "QtPrinters.h"
#include "book/BookDocument.h"
#include "book/PageObjectXml.h"
#include "common/Formats.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

struct Element
{
    QString name;
    // Values appear as tinyxml2 returns them, with entities already resolved.
    QStringList attrs;   // "name=value" in file order
    // CDATA sections are text nodes to tinyxml2, so message texts end up here.
    QString text;        // all text children joined
};

class PageObjectXmlTest : public ::testing::Test
{
protected:
    // The data folder is made up front because the writers do not create missing folders, as the
    // failing write in EmptyListsReplaceOldFilesWithBareRoots shows.
    void SetUp() override
    {
        book.SetProjectFolder(dir.path());
        QDir().mkpath(book.DataFolder());
    }

    QString data(const QString &name) { return book.DataFolder() + name; }

    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The root's name and its child elements (one level, or the children of `under`).
    std::vector<Element> elements(const QString &path, const char *rootName, const char *under = nullptr)
    {
        tinyxml2::XMLDocument xml;
        const QByteArray b = ReadBytesFile(path);
        // A parse failure or a wrong root name is recorded as a failure, but the lists collected
        // so far are still returned, so later checks report what was found.
        EXPECT_EQ(xml.Parse(b.constData(), size_t(b.size())), tinyxml2::XML_SUCCESS) << path;
        const tinyxml2::XMLElement *root = xml.RootElement();
        EXPECT_TRUE(root && QByteArray(root->Name()) == rootName) << path;
        // With `under`, only the first child of that name is listed. If there is none, root
        // becomes null and the result is empty.
        if (root && under)
            root = root->FirstChildElement(under);
        std::vector<Element> out;
        for (auto *e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
            Element el;
            el.name = QString::fromUtf8(e->Name());
            for (auto *a = e->FirstAttribute(); a; a = a->Next())
                el.attrs << QString::fromUtf8(a->Name()) + "=" + QString::fromUtf8(a->Value());
            for (auto *n = e->FirstChild(); n; n = n->NextSibling())
                if (n->ToText())
                    el.text += QString::fromUtf8(n->Value());
            out.push_back(el);
        }
        return out;
    }

    // Returns the value of the first attribute named exactly `name`. Matching on "name=" keeps
    // "rollover" from matching "rolloverText". The "<missing>" result lets tests tell an absent
    // attribute from an empty one.
    static QString attr(const Element &e, const QString &name)
    {
        for (const QString &a : e.attrs)
            if (a.startsWith(name + "="))
                return a.mid(name.size() + 1);
        return "<missing>";
    }

    // The integer codes are the stored codes that FromStoredCode maps to the enums. The page is
    // always 2. The returned reference points into the object owned by the unique_ptr, so it stays
    // valid when later links are added.
    TLinkInfo &addLink(int type, int source, const QString &url)
    {
        auto link = std::make_unique<TLinkInfo>();
        link->LinkType = FromStoredCode<TLinkType>(type);
        link->SourceType = FromStoredCode<TSourceType>(source);
        link->URL = url;
        link->PageNumber = 2;
        book.EditObjects().FLinkInfos.push_back(std::move(link));
        return *book.LinkInfos().back();
    }

    // Every button gets the same icon path, so tests can expect image=content/images/icon.png.
    TButtonInfo &addButton(int type, int source, const QString &fileName)
    {
        auto button = std::make_unique<TButtonInfo>();
        button->ButtonType = FromStoredCode<TButtonType>(type);
        button->SourceType = FromStoredCode<TSourceType>(source);
        button->FileName = fileName;
        button->IconFileName = "/pictures/icon.png";
        book.EditObjects().FButtonInfos.push_back(std::move(button));
        return *book.ButtonInfos().back();
    }

    QTemporaryDir dir;
    BookDocument book;
};

} // namespace

// Audio that is not MP3 gets a .mp3 name, and the check ignores case, so "Loud.MP3" is kept. Only
// the last extension is replaced, so "a.b.ogg" becomes "a.b.mp3", and a name without one gets
// ".mp3" added. Video keeps MP4 and SWF names and otherwise gets ".mp4". Images keep their name,
// spaces included. Every source folder is replaced by the book's content folder.
TEST(BookMediaUrls, ExtensionRules)
{
    EXPECT_EQ(BookAudioUrl("/music/Song.WAV"), "content/audios/Song.mp3");
    EXPECT_EQ(BookAudioUrl("/music/Loud.MP3"), "content/audios/Loud.MP3");
    EXPECT_EQ(BookAudioUrl("/music/a.b.ogg"), "content/audios/a.b.mp3");
    EXPECT_EQ(BookAudioUrl("/music/noext"), "content/audios/noext.mp3");
    EXPECT_EQ(BookVideoUrl("/v/clip.avi"), "content/videos/clip.mp4");
    EXPECT_EQ(BookVideoUrl("/v/anim.SWF"), "content/videos/anim.SWF");
    EXPECT_EQ(BookVideoUrl("/v/done.mp4"), "content/videos/done.mp4");
    EXPECT_EQ(BookImageUrl("/p/x y.png"), "content/images/x y.png");
}

TEST_F(PageObjectXmlTest, HotlinkAttributesInOrder)
{
    TLinkInfo &link = addLink(0, 0, "7");
    link.Target = "_self";
    link.Left = 10; link.Top = -3; link.Width = 200; link.Height = 50;
    link.PopupWidth = 640; link.PopupHeight = 8000;   // 8000 is too large: left out
    link.RolloutColor = 0x00FFFF;                      // yellow
    link.WindowColor = 0x808080;
    link.RolloverColor = 0x0000FF;                     // red
    link.RolloutOpacity = 10; link.RolloverOpacity = 30;
    link.RolloverText = "Go <on> & \"on\"";
    link.ClickSound = true;
    // The third argument becomes the pagewidth attribute, which is 1275 here.
    ASSERT_TRUE(WriteHotlinksXml(book, data("hotlinks.xml"), 1275));
    const auto links = elements(data("hotlinks.xml"), "hotlinks");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].name, "hotlink");
    // Colours are written with their byte order reversed, so 0x00FFFF becomes #FFFF00 and 0x0000FF
    // becomes #FF0000. Opacities are percentages divided by 100, so 10 becomes 0.1. The font
    // colour and size are fixed. The rollover text is shown after tinyxml2 has unescaped it.
    EXPECT_EQ(links[0].attrs, QStringList({"page=2", "target=_self", "pagewidth=1275", "x=10", "y=-3", "width=200",
                                           "height=50", "popupWidth=640", "color=#FFFF00", "windowColor=#808080",
                                           "fontColor=0x000000", "fontSize=12", "opacity=0.1", "rolloverOpacity=0.3",
                                           "rolloverText=Go <on> & \"on\"", "rolloverColor=#FF0000",
                                           "clickSound=true", "destination=page:7"}));
}

TEST_F(PageObjectXmlTest, HotlinkTypeAndDestinationTable)
{
    struct Case { int type; int source; const char *url; const char *typeAttr; const char *destination; const char *youtube; };
    // Link type codes 0 to 7, with their source codes, are traced through type, destination and
    // youtubeId. Page, web and mail links get no type attribute. Local media goes through the
    // BookAudioUrl and BookVideoUrl rules, and online media keeps its URL. Source 2 of a video
    // becomes a youtubeId, and source 3 writes neither attribute. Both message types write no
    // destination.
    const Case cases[] = {
        {0, 0, "12", "<missing>", "page:12", "<missing>"},
        {1, 0, "https://a.example/", "<missing>", "https://a.example/", "<missing>"},
        {2, 0, "me@a.example", "<missing>", "mailto:me@a.example", "<missing>"},
        {3, 0, "/m/tune.wav", "audio", "content/audios/tune.mp3", "<missing>"},
        {3, 1, "https://a.example/t.mp3", "audio", "https://a.example/t.mp3", "<missing>"},
        {4, 0, "/v/clip.mov", "video", "content/videos/clip.mp4", "<missing>"},
        {4, 0, "/v/old.swf", "video", "content/videos/old.swf", "<missing>"},
        {4, 1, "https://a.example/v.mp4", "video", "https://a.example/v.mp4", "<missing>"},
        {4, 2, "dQw4w9WgXcQ", "video", "<missing>", "dQw4w9WgXcQ"},
        {4, 3, "x", "video", "<missing>", "<missing>"},
        {5, 0, "/p/pic.jpg", "image", "content/images/pic.jpg", "<missing>"},
        {5, 1, "https://a.example/p.jpg", "image", "https://a.example/p.jpg", "<missing>"},
        {6, 0, "hello", "message", "<missing>", "<missing>"},
        {7, 0, "hover", "message-hover", "<missing>", "<missing>"},
    };
    for (const Case &c : cases)
        addLink(c.type, c.source, c.url);
    ASSERT_TRUE(WriteHotlinksXml(book, data("hotlinks.xml"), 1000));
    const auto links = elements(data("hotlinks.xml"), "hotlinks");
    // The links are written in list order, so each element pairs with the case at the same index.
    ASSERT_EQ(links.size(), std::size(cases));
    for (size_t i = 0; i < links.size(); ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(attr(links[i], "type"), c.typeAttr) << i;
        EXPECT_EQ(attr(links[i], "destination"), c.destination) << i;
        EXPECT_EQ(attr(links[i], "youtubeId"), c.youtube) << i;
        // type, destination and youtubeId come last.
        const QString last = links[i].attrs.last();
        EXPECT_TRUE(last.startsWith("clickSound=") || last.startsWith("type=") || last.startsWith("destination=") ||
                    last.startsWith("youtubeId="))
            << i;
    }
}

TEST_F(PageObjectXmlTest, MessageTextsAsCdataEachInItsOwnElement)
{
    // Twelve messages are used so that "message 1" and "message 10" both occur. The raw checks
    // then prove that each text has its own CDATA section, because "message 1]]>" cannot match
    // inside "message 10".
    for (int i = 0; i < 12; ++i)
        addLink(6, 0, QString("message %1").arg(i));
    addLink(7, 0, "two\r\nlines & <markup> \"quoted\"");
    addLink(6, 0, "ends ]]> early]]>");
    ASSERT_TRUE(WriteHotlinksXml(book, data("hotlinks.xml"), 1000));
    const QByteArray raw = ReadBytesFile(data("hotlinks.xml"));
    EXPECT_TRUE(raw.contains("<![CDATA[message 1]]>"));
    EXPECT_TRUE(raw.contains("<![CDATA[message 10]]>"));
    EXPECT_TRUE(raw.contains("<![CDATA[two"));
    const auto links = elements(data("hotlinks.xml"), "hotlinks");
    ASSERT_EQ(links.size(), 14u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(links[size_t(i)].text, QString("message %1").arg(i));
    EXPECT_EQ(links[12].text, "two\nlines & <markup> \"quoted\"");   // XML reads CR LF as LF
    // A text containing "]]>" is stored so that the parser reads it back whole.
    EXPECT_EQ(links[13].text, "ends ]]> early]]>");
    // A message link without a popup size has no popup attributes.
    EXPECT_EQ(attr(links[0], "popupWidth"), "<missing>");
    EXPECT_EQ(attr(links[0], "popupHeight"), "<missing>");
}

TEST_F(PageObjectXmlTest, EmptyListsReplaceOldFilesWithBareRoots)
{
    // The old hotlink element must not survive, which shows that the writer replaces the file
    // instead of editing it.
    writeFile(data("hotlinks.xml"), "<hotlinks><hotlink page=\"9\"/></hotlinks>");
    ASSERT_TRUE(WriteHotlinksXml(book, data("hotlinks.xml"), 1000));
    ASSERT_TRUE(WriteVideosXml(book, data("videos.xml"), 1000));
    ASSERT_TRUE(WriteButtonsXml(book, data("buttons.xml"), 1000));
    ASSERT_TRUE(WriteSlideshowXml(book, data("slideshow.xml")));
    EXPECT_TRUE(elements(data("hotlinks.xml"), "hotlinks").empty());
    EXPECT_TRUE(elements(data("videos.xml"), "videos").empty());
    EXPECT_TRUE(elements(data("buttons.xml"), "buttons").empty());
    EXPECT_TRUE(elements(data("slideshow.xml"), "slideshows").empty());

    QString error;
    // A path in a missing folder makes the writer return false and fill in the error text.
    EXPECT_FALSE(WriteHotlinksXml(book, dir.filePath("no/such/folder/hotlinks.xml"), 1000, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PageObjectXmlTest, VideoAttributes)
{
    auto file = std::make_unique<TVideoInfo>();
    file->PageNumber = 3; file->Left = 1; file->Top = 2; file->Width = 3; file->Height = 4;
    file->URL = "content/videos/a.mp4";
    file->PauseWhenFlip = true;
    auto online = std::make_unique<TVideoInfo>();
    online->VideoType = 1;
    online->FileName = "abc123";
    online->AutoPlay = false;
    online->AutoRepeat = true;
    book.EditObjects().FVideoInfos.push_back(std::move(file));
    book.EditObjects().FVideoInfos.push_back(std::move(online));
    ASSERT_TRUE(WriteVideosXml(book, data("videos.xml"), 800));
    const auto videos = elements(data("videos.xml"), "videos");
    ASSERT_EQ(videos.size(), 2u);
    // The first video has a URL, so it writes url. Its autoRepeat, showControl and stopWhenFlip
    // values come from TVideoInfo defaults and from PauseWhenFlip.
    EXPECT_EQ(videos[0].attrs, QStringList({"page=3", "pagewidth=800", "x=1", "y=2", "width=3", "height=4",
                                            "url=content/videos/a.mp4", "autoPlay=true", "autoRepeat=false",
                                            "showControl=true", "stopWhenFlip=false"}));
    // A video of type 1 writes its FileName as youtubeId in place of url. Position and size come
    // from the object's defaults, so page 0 at 120,50 with a size of 500 by 500.
    EXPECT_EQ(videos[1].attrs, QStringList({"page=0", "pagewidth=800", "x=120", "y=50", "width=500", "height=500",
                                            "youtubeId=abc123", "autoPlay=false", "autoRepeat=true",
                                            "showControl=true", "stopWhenFlip=true"}));
}

TEST_F(PageObjectXmlTest, ButtonAttributesAndTypes)
{
    TButtonInfo &message = addButton(4, 0, "Line one\nline two ]]> end");
    message.WhenRollover = 1;
    message.Target = "_blank";
    message.RolloverText = "tip";
    TButtonInfo &sized = addButton(4, 0, "sized");
    sized.PopupWidth = 300; sized.PopupHeight = 9000;
    TButtonInfo &hover = addButton(6, 0, "hover text");
    hover.WhenRollover = 7;                            // not a known effect: no attribute
    addButton(0, 0, "/p/big.jpg");
    addButton(0, 1, "https://a.example/big.jpg");
    addButton(1, 0, "/m/a.ogg");
    addButton(2, 0, "/v/a.avi");
    addButton(2, 2, "vid");
    addButton(3, 0, "https://a.example/");
    addButton(3, 1, "5");
    addButton(3, 2, "me@a.example");
    addButton(3, 3, "nothing");
    addButton(5, 0, "");
    ASSERT_TRUE(WriteButtonsXml(book, data("buttons.xml"), 640));
    const auto buttons = elements(data("buttons.xml"), "buttons");
    ASSERT_EQ(buttons.size(), 13u);
    // WhenRollover 1 is written as rollover=zoom, and the defaults give a popup of 680 by 500. The
    // icon path goes through the image URL rule, and message buttons carry their text as CDATA, as
    // the next line checks.
    EXPECT_EQ(buttons[0].attrs, QStringList({"page=0", "target=_blank", "rollover=zoom", "pagewidth=640", "x=120",
                                             "y=50", "width=500", "height=500", "popupWidth=680", "popupHeight=500",
                                             "image=content/images/icon.png", "rolloverText=tip",
                                             "windowColor=#808080", "type=message"}));
    EXPECT_EQ(buttons[0].text, "Line one\nline two ]]> end");
    EXPECT_EQ(attr(buttons[1], "popupWidth"), "300");
    // A popup width of 300 is kept, but the height of 9000 is too large and falls back to the
    // default 500.
    EXPECT_EQ(attr(buttons[1], "popupHeight"), "500");
    EXPECT_EQ(attr(buttons[2], "rollover"), "<missing>");
    EXPECT_EQ(attr(buttons[2], "popupWidth"), "<missing>");
    EXPECT_EQ(attr(buttons[2], "type"), "message-hover");
    EXPECT_EQ(buttons[2].text, "hover text");

    struct Expect { size_t index; const char *type; const char *destination; const char *youtube; };
    // Button type 0 is an image, 1 audio and 2 video, with source 2 meaning youtubeId. Type 3 is a
    // link whose source selects web, page or mail, while source 3 writes neither attribute, and
    // none of the type 3 buttons has a type attribute. Type 5 is "none". All of these get
    // rollover=none.
    const Expect expects[] = {
        {3, "image", "content/images/big.jpg", "<missing>"},
        {4, "image", "https://a.example/big.jpg", "<missing>"},
        {5, "audio", "content/audios/a.mp3", "<missing>"},
        {6, "video", "content/videos/a.mp4", "<missing>"},
        {7, "video", "<missing>", "vid"},
        {8, "<missing>", "https://a.example/", "<missing>"},
        {9, "<missing>", "page:5", "<missing>"},
        {10, "<missing>", "mailto:me@a.example", "<missing>"},
        {11, "<missing>", "<missing>", "<missing>"},
        {12, "none", "<missing>", "<missing>"},
    };
    for (const Expect &x : expects) {
        EXPECT_EQ(attr(buttons[x.index], "type"), x.type) << x.index;
        EXPECT_EQ(attr(buttons[x.index], "destination"), x.destination) << x.index;
        EXPECT_EQ(attr(buttons[x.index], "youtubeId"), x.youtube) << x.index;
        EXPECT_EQ(attr(buttons[x.index], "rollover"), "none") << x.index;
    }
}

TEST_F(PageObjectXmlTest, SoundsDocumentIsEditedInPlace)
{
    const QString path = data("sounds.xml");
    // Returns true even though no file exists, so a missing sounds.xml is not an error.
    EXPECT_TRUE(WriteSoundsXml(book, path));          // no file: nothing happens
    EXPECT_FALSE(QFile::exists(path));

    writeFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sounds>\n"
                    "<background enable=\"true\"><sound url=\"content/audios/bg.mp3\"/></background>\n"
                    "<flipping enable=\"false\"/>\n<click enable=\"true\" url=\"content/audios/click.mp3\"/>\n"
                    "<pages><sound pageNumber=\"9\" repeat=\"true\" controlBar=\"true\" url=\"old.mp3\"/></pages>\n"
                    "<extra keep=\"me\"/>\n</sounds>\n");
    for (const char *name : {"/snd/Intro.WAV", "/snd/Keep.MP3"}) {
        auto audio = std::make_unique<TAudioInfo>();
        audio->FileName = name;
        audio->PageNumber = int(book.AudioInfos().size()) + 1;
        audio->AutoRepeat = book.AudioInfos().empty();
        book.EditObjects().FAudioInfos.push_back(std::move(audio));
    }
    ASSERT_TRUE(WriteSoundsXml(book, path));
    const auto top = elements(path, "sounds");
    QStringList names;
    for (const Element &e : top)
        names << e.name;
    // Unknown elements such as extra are kept with their attributes. The pages element is rebuilt
    // and ends up after them, and it holds only the book's sounds; the old page 9 sound is gone.
    EXPECT_EQ(names, QStringList({"background", "flipping", "click", "extra", "pages"}));
    EXPECT_EQ(attr(top[3], "keep"), "me");
    const auto sounds = elements(path, "sounds", "pages");
    ASSERT_EQ(sounds.size(), 2u);
    // The URLs follow BookAudioUrl, so the WAV file gets an .mp3 name and "Keep.MP3" is kept. The
    // repeat value follows AutoRepeat, which only the first audio has. controlBar is false for
    // both.
    EXPECT_EQ(sounds[0].attrs, QStringList({"pageNumber=1", "repeat=true", "controlBar=false", "url=content/audios/Intro.mp3"}));
    EXPECT_EQ(sounds[1].attrs, QStringList({"pageNumber=2", "repeat=false", "controlBar=false", "url=content/audios/Keep.MP3"}));

    // Without page sounds the pages element goes away.
    book.EditObjects().FAudioInfos.clear();
    ASSERT_TRUE(WriteSoundsXml(book, path));
    EXPECT_FALSE(ReadBytesFile(path).contains("<pages"));
    // Other contents of the file, such as the background sound, survive when the pages element is
    // dropped.
    EXPECT_TRUE(ReadBytesFile(path).contains("bg.mp3"));

    // A file without the sounds root is an error for the caller.
    writeFile(path, "<other/>");
    QString error;
    EXPECT_FALSE(WriteSoundsXml(book, path, &error));
    EXPECT_FALSE(error.isEmpty());
}

// The slide show names the book's own copies of the pictures and writes no
// picture: a picture from elsewhere never replaces a file of its name in
// content/images/ (another object's picture), and is left out.
TEST_F(PageObjectXmlTest, SlideshowListsTheBooksPicturesAndCopiesNothing)
{
    QDir().mkpath(dir.filePath("src"));
    writeFile(dir.filePath("src/a.jpg"), "A");
    const QString images = book.ProjectFolder() + "content/images/";
    QDir().mkpath(images);
    writeFile(images + "a.jpg", "another object's");
    writeFile(images + "in.jpg", "IN");
    writeFile(images + "c.png", "C");

    auto shown = std::make_unique<TGalleryInfo>();
    shown->PageNumber = 4; shown->Left = 5; shown->Top = 6; shown->Width = 7; shown->Height = 8;
    shown->Duration = 2;
    shown->ShowBackground = true;
    shown->BackgroundColor = 0x454545;
    // Of the four names, "in.jpg" and "c.png" exist inside content/images and are listed.
    // "src/a.jpg" lies outside the book and "missing.jpg" does not exist, so both are left out.
    shown->ImageFileName = {images + "in.jpg", dir.filePath("src/a.jpg"), images + "missing.jpg", images + "c.png"};
    shown->ImageURL = {"https://a.example/", "https://b.example/"};
    auto plain = std::make_unique<TGalleryInfo>();
    plain->BackgroundColor = 0xFF;
    book.EditObjects().FGalleryInfos.push_back(std::move(shown));
    book.EditObjects().FGalleryInfos.push_back(std::move(plain));

    ASSERT_TRUE(WriteSlideshowXml(book, data("slideshow.xml")));
    const auto shows = elements(data("slideshow.xml"), "slideshows");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].attrs, QStringList({"page=4", "x=5", "y=6", "width=7", "height=8", "time=2", "transition=fade",
                                           "ctrlBarAlpha=0.3", "bgColor=#454545 "}));
    // The second show does not set ShowBackground, so bgColor is empty despite its colour value.
    EXPECT_EQ(attr(shows[1], "bgColor"), "");
    const auto pics = elements(data("slideshow.xml"), "slideshows", "slideshow");
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(pics[0].attrs, QStringList({"url=content/images/in.jpg", "href=https://a.example/"}));
    // href follows a picture's place in ImageFileName, not its place in the written list. "in.jpg"
    // was first and gets the first URL. "c.png" was fourth, and there is no fourth URL, so its
    // href is empty.
    EXPECT_EQ(pics[1].attrs, QStringList({"url=content/images/c.png", "href="}));
    EXPECT_EQ(ReadBytesFile(images + "a.jpg"), "another object's");
    EXPECT_EQ(QDir(images).entryList(QDir::Files), QStringList({"a.jpg", "c.png", "in.jpg"}));
}

TEST_F(PageObjectXmlTest, ReadHotlinksScalesAndTypesTheLinks)
{
    writeFile(data("hotlinks.xml"),
              "<hotlinks>"
              "<hotlink title=\"\" pagewidth=\"595.276000976563\" page=\"3\" x=\"100.50\" y=\"0.00\" target=\"_blank\" "
              "width=\"59.53\" height=\"20\" color=\"#FFFF00 \" opacity=\"0.1\" rolloverOpacity=\"0.3\" "
              "rolloverText=\"go\" rolloverColor=\"#0000FF \" windowColor=\"#808080 \" destination=\"page:5\" clickSound=\"true\"/>"
              "<hotlink page=\"1\" target=\"_self\" pagewidth=\"500\" x=\"10\" y=\"20\" width=\"30\" height=\"41\" "
              "color=\"#FF0000\" opacity=\"1\" rolloverOpacity=\"0\" destination=\"mailto:a@b.example\"/>"
              "<hotlink page=\"2\" pagewidth=\"500\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" opacity=\"0\" "
              "rolloverOpacity=\"0\" destination=\"https://x.example/?to=page:3&amp;mailto:y\"/>"
              "<hotlink page=\"2\" pagewidth=\"0\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" opacity=\"0\" rolloverOpacity=\"0\"/>"
              "<hotlink page=\"4\" pagewidth=\"500\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" opacity=\"0\" rolloverOpacity=\"0\"/>"
              "</hotlinks>");
    // This link must be gone afterwards, since reading replaces the book's whole link list.
    addLink(1, 0, "replaced");
    ReadHotlinksXml(book, 1000);
    ASSERT_EQ(book.LinkInfos().size(), 3u);   // the fourth (pagewidth 0) ends the reading

    const TLinkInfo &a = *book.LinkInfos()[0];
    EXPECT_EQ(a.Id, 0);
    EXPECT_EQ(a.PageNumber, 3);
    EXPECT_EQ(a.Target, "_blank");
    // F = round(1000 / 595 * 10000) = 16807.
    EXPECT_EQ(a.Left, 169);    // 100.5 * 1.6807 = 168.91
    EXPECT_EQ(a.Top, 0);
    EXPECT_EQ(a.Width, 100);   // 59.53 * 1.6807 = 100.05
    EXPECT_EQ(a.Height, 34);   // 20 * 1.6807 = 33.61
    // Read colours are reversed back, so "#FFFF00 " with its trailing space becomes 0x00FFFF.
    // Opacities are multiplied by 100.
    EXPECT_EQ(a.RolloutColor, 0x00FFFF);
    EXPECT_EQ(a.RolloverColor, 0xFF0000);
    EXPECT_EQ(a.WindowColor, 0x808080);
    EXPECT_EQ(a.RolloutOpacity, 10);
    EXPECT_EQ(a.RolloverOpacity, 30);
    EXPECT_EQ(a.RolloverText, "go");
    EXPECT_EQ(a.LinkType, TLinkType::Page);
    // "page:5" gives a Page link with URL "5". Ids are given in reading order, starting at 0.
    EXPECT_EQ(a.URL, "5");
    EXPECT_FALSE(a.ClickSound);   // not read
    EXPECT_EQ(a.PopupWidth, 0);

    // A document at half the current width doubles everything.
    const TLinkInfo &b = *book.LinkInfos()[1];
    EXPECT_EQ(b.Id, 1);
    // pagewidth 500 gives F = 20000, so x 10 becomes 20 and height 41 becomes 82.
    EXPECT_EQ(b.Left, 20);
    EXPECT_EQ(b.Top, 40);
    EXPECT_EQ(b.Width, 60);
    EXPECT_EQ(b.Height, 82);
    EXPECT_EQ(b.LinkType, TLinkType::Mail);
    EXPECT_EQ(b.URL, "a@b.example");
    // An opacity of 1 is read as 100.
    EXPECT_EQ(b.RolloutOpacity, 100);
    EXPECT_EQ(b.RolloverText, "");

    const TLinkInfo &c = *book.LinkInfos()[2];
    EXPECT_EQ(c.LinkType, TLinkType::Web);   // "page:" and "mailto:" not at the start: a web link
    // The &amp; entity is already resolved in the stored URL.
    EXPECT_EQ(c.URL, "https://x.example/?to=page:3&mailto:y");
    EXPECT_EQ(c.Target, "");
}

TEST_F(PageObjectXmlTest, ReadHotlinksWithoutFileOrFromAWrittenFile)
{
    addLink(1, 0, "kept");
    ReadHotlinksXml(book, 1000);
    // With no hotlinks.xml, the existing list is left unchanged.
    ASSERT_EQ(book.LinkInfos().size(), 1u);   // no file: nothing happens

    book.EditObjects().FLinkInfos.clear();
    TLinkInfo &page = addLink(0, 0, "12");
    page.Left = 33; page.Top = 44; page.Width = 55; page.Height = 66;
    page.RolloutOpacity = 20; page.RolloverOpacity = 70;
    page.RolloverColor = 0x112233; page.RolloutColor = 0x445566; page.WindowColor = 0x778899;
    page.RolloverText = "tip";
    addLink(2, 0, "a@b.example");
    addLink(6, 0, "a message");   // no destination: read back as an empty web link
    addLink(1, 0, "https://c.example/");
    ASSERT_TRUE(WriteHotlinksXml(book, data("hotlinks.xml"), 1000));
    // Writing and reading at the same width 1000 gives F = 10000, so position, size, colours and
    // opacities come back unchanged.
    ReadHotlinksXml(book, 1000);
    ASSERT_EQ(book.LinkInfos().size(), 4u);
    const TLinkInfo &r = *book.LinkInfos()[0];
    EXPECT_EQ(r.URL, "12");
    EXPECT_EQ(r.LinkType, TLinkType::Page);
    EXPECT_EQ(r.Left, 33); EXPECT_EQ(r.Top, 44); EXPECT_EQ(r.Width, 55); EXPECT_EQ(r.Height, 66);
    EXPECT_EQ(r.RolloutOpacity, 20); EXPECT_EQ(r.RolloverOpacity, 70);
    EXPECT_EQ(r.RolloverColor, 0x112233); EXPECT_EQ(r.RolloutColor, 0x445566); EXPECT_EQ(r.WindowColor, 0x778899);
    EXPECT_EQ(r.RolloverText, "tip");
    EXPECT_EQ(book.LinkInfos()[1]->LinkType, TLinkType::Mail);
    EXPECT_EQ(book.LinkInfos()[2]->LinkType, TLinkType::Web);
    EXPECT_EQ(book.LinkInfos()[2]->URL, "");
    EXPECT_EQ(book.LinkInfos()[3]->URL, "https://c.example/");
}

TEST_F(PageObjectXmlTest, AllDocumentsAreWrittenPastOneThatFailsAndTheFailureIsReported)
{
    // hotlinks.xml cannot be written: a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(data("hotlinks.xml")));
    QString error;
    // The writer returns false, but it still goes on to the other documents, and the error names
    // the one that failed.
    EXPECT_FALSE(WritePageObjectDocuments(book, book.DataFolder(), 600, &error));
    EXPECT_TRUE(error.contains("hotlinks.xml")) << error.toStdString();
    for (const char *written : {"videos.xml", "buttons.xml", "slideshow.xml"})
        EXPECT_TRUE(QFileInfo(data(written)).isFile()) << written;

    ASSERT_TRUE(QDir(data("hotlinks.xml")).removeRecursively());
    error.clear();
    // With the blocking folder gone, the same call succeeds and writes hotlinks.xml as a file.
    EXPECT_TRUE(WritePageObjectDocuments(book, book.DataFolder(), 600, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(data("hotlinks.xml")).isFile());
}
