// A book made the way an import and the object records make it (contents,
// links and page text from a PDF, then every kind of record), read back by
// the e-book library's loader: both sides must agree on every document.
#include "LinkPdfFixture.h"
#include "book/BookDocument.h"
#include "book/PageObjectXml.h"
#include "book/PagesXml.h"
#include "common/Formats.h"
#include "pages/PdfDocuments.h"

#include "QZBookLoader.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace pdffixture;
using namespace QZEPUB;

namespace {

// The width of every page image, handed to both the link reading and the object writing; the
// player test expects each link's pagewidth to equal it.
constexpr int kPageWidth = 600;

// A page line carrying "]]>", which the text document must split across two
// CDATA sections.
const QString kTrickyLine = QStringLiteral("Ends ]]> inside");

// Three pages with one line each; page 1 holds a web link and a jump whose targetPage of 2 the
// loader reports as page 3, so the layout counts pages from 0.
PdfLayout ThreePageLayout()
{
    PdfLayout layout;
    layout.pages.resize(3);
    layout.pages[0].lines = {"First page"};
    layout.pages[1].lines = {kTrickyLine};
    layout.pages[2].lines = {"Third page"};
    LinkSpec web;
    web.kind = LinkSpec::Uri;
    web.x1 = 72, web.y1 = 600, web.x2 = 272, web.y2 = 640;
    web.uri = "http://example.com/a";
    LinkSpec jump;
    jump.kind = LinkSpec::GoTo;
    jump.x1 = 72, jump.y1 = 500, jump.x2 = 172, jump.y2 = 540;
    jump.targetPage = 2;
    layout.pages[0].links = {web, jump};
    // Outline pages also count from 0: Chapter 1 at 0, its section at 1 and Chapter 2 at 2 come
    // back as pages 1, 2 and 3, and the ampersand in the section title must survive escaping.
    OutlineSpec chapter1{"Chapter 1", 0, {}, {OutlineSpec{"Section & more", 1, {}, {}}}};
    OutlineSpec chapter2{"Chapter 2", 2, {}, {}};
    layout.outline = {chapter1, chapter2};
    return layout;
}

// A project folder inside a temporary folder, with the data and content subfolders, three page
// images in both the pages and design folders, and the media files the records point at.
class DocumentRoundTripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        book.SetProjectFolder(dir.filePath("book"));
        for (const char *folder : {"data", "content/pages", "content/design", "content/thumbs", "content/audios",
                                   "content/videos", "content/images"})
            ASSERT_TRUE(QDir().mkpath(book.ProjectFolder() + folder));
        // The page count of 3 matches the three images saved below and the three pages the tests
        // expect back.
        book.SetPageCount(3);
        QImage page(kPageWidth, 800, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(page.save(book.PagesFolder() + QString("page%1.jpg").arg(n)));
            ASSERT_TRUE(page.save(book.DesignFolder() + QString("page%1.jpg").arg(n)));
        }
        // Each media file the records name exists on disk, holding just a few bytes.
        for (const char *media : {"content/audios/voice.mp3", "content/audios/click.mp3", "content/videos/clip.mp4",
                                  "content/images/photo.jpg", "content/images/icon.png"})
            ASSERT_TRUE(WriteBytesFile(book.ProjectFolder() + media, "media"));
    }

    // What the import takes from the PDF, as the program writes it.
    void ImportPdfDocuments()
    {
        const QString pdf = dir.filePath("source.pdf");
        ASSERT_TRUE(WriteLinkPdf(pdf, ThreePageLayout()));
        auto doc = Poppler::Document::load(pdf);
        ASSERT_TRUE(doc);
        const PdfPageNumbering numbering{0, 0, true};
        ASSERT_TRUE(ExtractPdfContents(*doc, book.DataFolder() + "contents.xml", numbering));
        // Two links are expected: the layout's web link and its jump, both on page 1.
        ASSERT_EQ(ExtractPdfLinks(*doc, book.DataFolder() + "hotlinks.xml", PdfLinkStyle(), numbering), 2);
        ASSERT_TRUE(ExtractPdfText(*doc, book.DataFolder() + "search.xml", numbering));
        // The links come back into the records as they do when a book is shown.
        ReadHotlinksXml(book, kPageWidth);
        // Both come back into LinkInfos, ahead of the records that AddRecords pushes later.
        ASSERT_EQ(book.LinkInfos().size(), 2u);
    }

    // One record of every kind the loader reads.
    void AddRecords()
    {
        // Four link records, pushed in this order after the two imported links. The loaded book
        // keeps that order, so mail and picture are page 2's links and the empty picture and sound
        // are page 3's, which makes the empty picture link 5 overall.
        TLinkInfo mail;
        mail.LinkType = TLinkType::Mail, mail.URL = "ann@example.com", mail.PageNumber = 2, mail.Id = 10;
        TLinkInfo picture;
        // The path is absolute under the project folder; both readers see it as
        // content/images/photo.jpg, relative to the book.
        picture.LinkType = TLinkType::Picture, picture.URL = book.ProjectFolder() + "content/images/photo.jpg", picture.PageNumber = 2,
        picture.Id = 11;
        TLinkInfo noPicture;  // a web picture whose address was never given
        noPicture.LinkType = TLinkType::Picture, noPicture.SourceType = TSourceType::WebAddress,
        noPicture.PageNumber = 3, noPicture.Id = 12;
        TLinkInfo sound;
        sound.LinkType = TLinkType::Audio, sound.URL = book.ProjectFolder() + "content/audios/voice.mp3", sound.PageNumber = 3,
        sound.Id = 13;
        for (const TLinkInfo &link : {mail, picture, noPicture, sound})
            book.EditObjects().FLinkInfos.push_back(std::make_unique<TLinkInfo>(link));

        // One audio button on page 1 with a custom icon; its left, top, width and height of 30,
        // 40, 50, 60 must come back unchanged as x, y, width, height.
        TButtonInfo button;
        button.ButtonType = TButtonType::Audio, button.FileName = book.ProjectFolder() + "content/audios/click.mp3";
        button.IconFileName = book.ProjectFolder() + "content/images/icon.png", button.CustomIcon = true;
        button.PageNumber = 1, button.Id = 20, button.Left = 30, button.Top = 40, button.Width = 50, button.Height = 60;
        book.EditObjects().FButtonInfos.push_back(std::make_unique<TButtonInfo>(button));

        // FileName is absolute and URL relative; both readers give the relative
        // content/videos/clip.mp4, and PauseWhenFlip is checked only by the player test.
        TVideoInfo video;
        video.FileName = book.ProjectFolder() + "content/videos/clip.mp4", video.URL = "content/videos/clip.mp4";
        video.PageNumber = 2, video.Id = 30, video.AutoPlay = false, video.AutoRepeat = true, video.PauseWhenFlip = true;
        book.EditObjects().FVideoInfos.push_back(std::make_unique<TVideoInfo>(video));

        // AutoRepeat true and ShowControl false come back as repeat true and controlBar false on
        // page 3.
        TAudioInfo audio;
        audio.FileName = book.ProjectFolder() + "content/audios/voice.mp3";
        audio.PageNumber = 3, audio.Id = 40, audio.AutoRepeat = true, audio.ShowControl = false;
        book.EditObjects().FAudioInfos.push_back(std::make_unique<TAudioInfo>(audio));
    }

    void WriteBookDocuments()
    {
        // The book configuration documents come from the settings; these
        // hold what the loader needs of them.
        ASSERT_TRUE(WriteBytesFile(book.DataFolder() + "bookinfo.xml",
                                   "<bookinfo title=\"Round trip\" author=\"Ann\" pageWidth=\"600\" pageHeight=\"800\"/>"));
        ASSERT_TRUE(WriteBytesFile(book.DataFolder() + "sounds.xml",
                                   "<sounds><background enable=\"false\"/><flipping enable=\"true\"/><pages/></sounds>"));
        QString error;
        // The object documents are written from the book's records, so this runs after AddRecords
        // and after ReadHotlinksXml has put the imported links in.
        ASSERT_TRUE(WritePageObjectDocuments(book, book.DataFolder(), kPageWidth, &error)) << error.toStdString();
        // WritePagesXml returns the number of pages it wrote, 3 here; either call puts its failure
        // text into error.
        ASSERT_EQ(WritePagesXml(book, dir.filePath("settings.ini"), book.DataFolder() + "pages.xml", &error), 3)
            << error.toStdString();
    }

    // The order matters: importing first places the PDF's links ahead of the records' links, and
    // the documents can only be written once every record is in the book.
    void MakeBook()
    {
        ImportPdfDocuments();
        AddRecords();
        WriteBookDocuments();
    }

    // A failed load is reported with the loader's error text but does not stop here; the caller
    // checks what takeBook returns before using it.
    std::unique_ptr<QZBook> Load()
    {
        QZBookLoader loader;
        const std::string folder = book.ProjectFolder().toStdString();
        EXPECT_TRUE(loader.load(folder.c_str())) << loader.errorText();
        return loader.takeBook();
    }

    QTemporaryDir dir;
    BookDocument book;
};

TEST_F(DocumentRoundTripTest, TheLoaderReadsWhatTheProgramWrites)
{
    MakeBook();
    // An ASSERT that fails inside a helper only leaves that helper, so the test stops here itself
    // when one fired.
    if (HasFatalFailure())
        return;
    const std::unique_ptr<QZBook> loaded = Load();
    ASSERT_TRUE(loaded);
    const QZBook &b = *loaded;

    EXPECT_EQ(b.title, "Round trip");
    ASSERT_EQ(b.pages.size(), 3u);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(b.pages[size_t(n - 1)].source, "content/pages/page" + std::to_string(n) + ".jpg");
    EXPECT_NE(b.pages[0].text.find("First page"), std::string::npos) << b.pages[0].text;
    // The line holding ]]> arrives whole in the page text.
    EXPECT_NE(b.pages[1].text.find(kTrickyLine.toStdString()), std::string::npos) << b.pages[1].text;
    EXPECT_NE(b.pages[2].text.find("Third page"), std::string::npos) << b.pages[2].text;

    // Links: the PDF's two on page 1, the records' mail and picture on page 2,
    // the empty picture and the sound on page 3.
    ASSERT_EQ(b.pages[0].links.size(), 2u);
    // Page 1's links keep the PDF's order: the web link first, then the jump to page 3.
    EXPECT_EQ(b.pages[0].links[0].action.kind, URLAction);
    EXPECT_EQ(b.pages[0].links[0].action.text, "http://example.com/a");
    EXPECT_EQ(b.pages[0].links[1].action.kind, PageAction);
    EXPECT_EQ(b.pages[0].links[1].action.page, 3);
    ASSERT_EQ(b.pages[1].links.size(), 2u);
    EXPECT_EQ(b.pages[1].links[0].action.kind, MailtoAction);
    EXPECT_EQ(b.pages[1].links[0].action.text, "mailto:ann@example.com");
    EXPECT_EQ(b.pages[1].links[1].action.kind, ImageAction);
    EXPECT_EQ(b.pages[1].links[1].action.text, "content/images/photo.jpg");
    ASSERT_EQ(b.pages[2].links.size(), 2u);
    EXPECT_EQ(b.pages[2].links[0].action.kind, ImageAction);
    // This loader keeps the picture that has no address, with empty text, unlike the player, which
    // leaves it out.
    EXPECT_EQ(b.pages[2].links[0].action.text, "");
    EXPECT_EQ(b.pages[2].links[1].action.kind, AudioAction);
    EXPECT_EQ(b.pages[2].links[1].action.text, "content/audios/voice.mp3");

    ASSERT_EQ(b.pages[0].buttons.size(), 1u);
    const QZButton &button = b.pages[0].buttons[0];
    EXPECT_EQ(button.action.kind, AudioAction);
    EXPECT_EQ(button.action.text, "content/audios/click.mp3");
    EXPECT_EQ(button.image, "content/images/icon.png");
    EXPECT_EQ(std::vector<int>({button.x, button.y, button.width, button.height}), std::vector<int>({30, 40, 50, 60}));

    ASSERT_EQ(b.pages[1].videos.size(), 1u);
    const QZVideo &video = b.pages[1].videos[0];
    EXPECT_EQ(video.url, "content/videos/clip.mp4");
    EXPECT_FALSE(video.autoPlay);
    EXPECT_TRUE(video.autoRepeat);

    ASSERT_EQ(b.pages[2].audios.size(), 1u);
    EXPECT_EQ(b.pages[2].audios[0].url, "content/audios/voice.mp3");
    EXPECT_TRUE(b.pages[2].audios[0].repeat);
    EXPECT_FALSE(b.pages[2].audios[0].controlBar);

    // Two top-level entries with the section nested under Chapter 1, and pages counted from 1.
    ASSERT_EQ(b.contents.children.size(), 2u);
    EXPECT_EQ(b.contents.children[0].title, "Chapter 1");
    EXPECT_EQ(b.contents.children[0].page, 1);
    ASSERT_EQ(b.contents.children[0].children.size(), 1u);
    EXPECT_EQ(b.contents.children[0].children[0].title, "Section & more");
    EXPECT_EQ(b.contents.children[0].children[0].page, 2);
    EXPECT_EQ(b.contents.children[1].title, "Chapter 2");
    EXPECT_EQ(b.contents.children[1].page, 3);
}

// What the player's readers make of the book, as tests/roundtrip/player_reads_book.js prints it.
QJsonObject ReadWithPlayer(const QString &bookFolder)
{
    // Runs node on the reader script with the book folder. A run that does not finish within 60
    // seconds or exits non-zero adds a failure and gives an empty object, which the caller's
    // ASSERT_FALSE on isEmpty then stops on.
    QProcess node;
    node.start(QStringLiteral(NODE_EXECUTABLE), {QStringLiteral(PLAYER_READER_SCRIPT), bookFolder});
    if (!node.waitForFinished(60000) || node.exitCode() != 0) {
        ADD_FAILURE() << "node failed: " << node.readAllStandardError().toStdString();
        return {};
    }
    // Output that is not a JSON object also gives an empty object.
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

QJsonObject Action(const QJsonValue &object)
{
    // A missing action gives an empty object, so checks on its fields fail rather than crash.
    return object.toObject().value("action").toObject();
}

TEST_F(DocumentRoundTripTest, ThePlayerReadsWhatTheProgramWrites)
{
    MakeBook();
    if (HasFatalFailure())
        return;
    const QJsonObject b = ReadWithPlayer(book.ProjectFolder());
    ASSERT_FALSE(b.isEmpty());

    EXPECT_EQ(b["title"].toString(), "Round trip");
    // The one object the player cannot use: the web picture without an address.
    EXPECT_EQ(b["problems"].toArray(), QJsonArray({"link 5 of hotlinks.xml is left out: the address \"\" is not used"}));
    EXPECT_EQ(b["pages"].toArray(), QJsonArray({"content/pages/page1.jpg", "content/pages/page2.jpg",
                                               "content/pages/page3.jpg"}));
    const QJsonArray search = b["search"].toArray();
    ASSERT_EQ(search.size(), 3);
    EXPECT_TRUE(search[0].toObject()["text"].toString().contains("First page"));
    EXPECT_TRUE(search[1].toObject()["text"].toString().contains(kTrickyLine));
    EXPECT_EQ(search[2].toObject()["page"].toInt(), 3);

    // The PDF's web link and jump on page 1, the records' mail and picture on
    // page 2; the picture without an address is left out by the player, the
    // sound link stays.
    const QJsonArray links = b["links"].toArray();
    // Six link records minus the one left out give five.
    ASSERT_EQ(links.size(), 5);
    EXPECT_EQ(Action(links[0])["url"].toString(), "http://example.com/a");
    EXPECT_EQ(Action(links[1])["kind"].toString(), "page");
    EXPECT_EQ(Action(links[1])["page"].toInt(), 3);
    EXPECT_EQ(Action(links[2])["url"].toString(), "mailto:ann@example.com");
    EXPECT_EQ(Action(links[3])["url"].toString(), "content/images/photo.jpg");
    EXPECT_EQ(Action(links[4])["url"].toString(), "content/audios/voice.mp3");
    // Each link carries the page width it was written with.
    for (const QJsonValue &link : links)
        EXPECT_EQ(link.toObject()["pagewidth"].toInt(), kPageWidth);

    const QJsonArray buttons = b["buttons"].toArray();
    ASSERT_EQ(buttons.size(), 1);
    const QJsonObject button = buttons[0].toObject();
    EXPECT_EQ(Action(button)["url"].toString(), "content/audios/click.mp3");
    EXPECT_EQ(button["image"].toString(), "content/images/icon.png");
    EXPECT_EQ(QJsonArray({button["x"], button["y"], button["width"], button["height"]}), QJsonArray({30, 40, 50, 60}));

    const QJsonArray videos = b["videos"].toArray();
    ASSERT_EQ(videos.size(), 1);
    EXPECT_EQ(videos[0].toObject()["url"].toString(), "content/videos/clip.mp4");
    EXPECT_FALSE(videos[0].toObject()["autoPlay"].toBool());
    EXPECT_TRUE(videos[0].toObject()["autoRepeat"].toBool());
    // PauseWhenFlip reaches the player's document.
    EXPECT_TRUE(videos[0].toObject()["pauseWhenFlip"].toBool());

    const QJsonArray sounds = b["sounds"].toArray();
    ASSERT_EQ(sounds.size(), 1);
    EXPECT_EQ(sounds[0].toObject()["url"].toString(), "content/audios/voice.mp3");
    EXPECT_TRUE(sounds[0].toObject()["repeat"].toBool());
    EXPECT_FALSE(sounds[0].toObject()["controlBar"].toBool());

    const QJsonArray contents = b["contents"].toArray();
    ASSERT_EQ(contents.size(), 2);
    EXPECT_EQ(contents[0].toObject()["title"].toString(), "Chapter 1");
    const QJsonArray section = contents[0].toObject()["children"].toArray();
    ASSERT_EQ(section.size(), 1);
    EXPECT_EQ(section[0].toObject()["title"].toString(), "Section & more");
    // Pages in the player's contents also count from 1.
    EXPECT_EQ(section[0].toObject()["page"].toInt(), 2);
    EXPECT_EQ(contents[1].toObject()["page"].toInt(), 3);
}

} // namespace
