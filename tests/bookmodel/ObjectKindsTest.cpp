// The kind descriptions and key tables of the page objects: every key of a
// kind is written and read back, and stored type numbers the program does
// not know survive a save and do nothing in the player's documents.
#include "book/ObjectKinds.h"
#include "book/PageObjectSections.h"
#include "book/PageObjectXml.h"
#include "book/RecordKeys.h"

#include "BookFixture.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// ---- a record of each kind with every stored field off its start value ------

template <typename T>
struct Sample;

// FileName lies inside the book folder, so it is written relative and must resolve back to this
// same absolute path on load.
template <>
struct Sample<TAudioInfo>
{
    // Gives the generic fixture the book's editable list of this kind, so it can fill and read it
    // without naming the field.
    static RecordList<TAudioInfo> &list(BookDocument &b) { return b.EditObjects().FAudioInfos; }
    static TAudioInfo record(const QString &folder)
    {
        TAudioInfo a;
        a.FileName = folder + "content/audios/song.mp3";
        a.PageNumber = 4;
        a.Left = 13;
        a.Top = 21;
        a.AutoRepeat = true;
        a.ShowControl = true;
        return a;
    }
    // The expected key order of the section, compared both with RecordKeyNames and with the keys
    // actually written to the file.
    static QStringList keys() { return {"Top", "Left", "PageNumber", "FileName", "AutoRepeat", "ShowControl"}; }
};

// The URL is a web address outside the book folder, so it must come back exactly as given.
template <>
struct Sample<TLinkInfo>
{
    static RecordList<TLinkInfo> &list(BookDocument &b) { return b.EditObjects().FLinkInfos; }
    static TLinkInfo record(const QString &)
    {
        TLinkInfo l;
        l.URL = "https://example.org/song.mp3";
        l.RolloverText = "Listen";
        l.Target = "_blank";
        l.LinkType = TLinkType::Audio;
        l.SourceType = TSourceType::WebAddress;
        l.PageNumber = 3;
        l.RolloverOpacity = 55;
        l.RolloutOpacity = 5;
        l.Width = 31;
        l.Height = 41;
        l.Left = 11;
        l.Top = 12;
        l.PopupWidth = 300;
        l.PopupHeight = 200;
        l.WindowColor = 4539717;
        l.RolloverColor = 255;
        l.RolloutColor = 16711680;
        return l;
    }
    static QStringList keys()
    {
        return {"Top",          "Left",           "Width",           "Height",       "PageNumber",
                "LinkType",     "Target",         "SourceType",      "URL",          "WindowColor",
                "RolloutColor", "RolloutOpacity", "RolloverOpacity", "RolloverText", "RolloverColor",
                "PopupWidth",   "PopupHeight"};
    }
};

// FileName holds an identifier rather than a path, while ThumbnialFileName is a relative path kept
// as it is.
template <>
struct Sample<TVideoInfo>
{
    static RecordList<TVideoInfo> &list(BookDocument &b) { return b.EditObjects().FVideoInfos; }
    static TVideoInfo record(const QString &)
    {
        TVideoInfo v;
        v.URL = "https://example.org/clip.mp4";
        v.FileName = "dQw4w9WgXcQ";
        v.ThumbnialFileName = "assets/clip.jpg";
        v.VideoType = 1;
        v.PageNumber = 2;
        v.Width = 320;
        v.Height = 240;
        v.Left = 7;
        v.Top = 8;
        v.AutoPlay = false;
        v.ShowControl = false;
        v.PauseWhenFlip = true;
        v.AutoRepeat = true;
        return v;
    }
    static QStringList keys()
    {
        return {"Top",        "Left",       "Width",       "Height",
                "PageNumber", "FileName",   "URL",         "ThumbnialFileName",
                "AutoPlay",   "AutoRepeat", "ShowControl", "PauseWhenFlip",
                "VideoType"};
    }
};

// A Link button with the Mail source, so FileName holds an address, not a book path; WindowColor 0
// differs from the 8421504 that a default button writes in the layout test.
template <>
struct Sample<TButtonInfo>
{
    static RecordList<TButtonInfo> &list(BookDocument &b) { return b.EditObjects().FButtonInfos; }
    static TButtonInfo record(const QString &folder)
    {
        TButtonInfo b;
        b.FileName = "someone@example.org";
        b.IconFileName = folder + "content/images/icon.png";
        b.Target = "_blank";
        b.RolloverText = "Write to us";
        b.CustomIcon = true;
        b.WhenRollover = 2;
        b.ButtonType = TButtonType::Link;
        b.SourceType = StoredLinkSource(TButtonLinkSource::Mail);
        b.PageNumber = 9;
        b.Width = 50;
        b.Height = 60;
        b.Left = 70;
        b.Top = 80;
        b.PopupWidth = 600;
        b.PopupHeight = 400;
        b.WindowColor = 0;
        return b;
    }
    static QStringList keys()
    {
        return {"Top",        "Left",         "Width",       "Height",     "PageNumber", "IconFileName",
                "ButtonType", "WhenRollover", "SourceType",  "FileName",   "CustomIcon", "RolloverText",
                "Target",     "PopupWidth",   "PopupHeight", "WindowColor"};
    }
};

// Two pictures, so ImageCount is written as 2 and is followed by picture keys numbered 0 and 1.
template <>
struct Sample<TGalleryInfo>
{
    static RecordList<TGalleryInfo> &list(BookDocument &b) { return b.EditObjects().FGalleryInfos; }
    static TGalleryInfo record(const QString &folder)
    {
        TGalleryInfo g;
        g.ImageFileName = {folder + "content/images/a.jpg", folder + "content/images/b.jpg"};
        g.ImageURL = {"https://example.org", "https://example.com"};
        g.ThumbnialFileName = folder + "content/images/a.jpg";
        g.PageNumber = 1;
        g.Width = 90;
        g.Height = 91;
        g.Left = 92;
        g.Top = 93;
        g.Duration = 7;
        g.BackgroundColor = 123456;
        g.ShowBackground = true;
        g.ShowControlBar = false;
        return g;
    }
    // The pictures' keys follow ImageCount.
    static QStringList keys()
    {
        return {"Top",
                "Left",
                "Width",
                "Height",
                "PageNumber",
                "ImageCount",
                "ThumbnialFileName",
                "Duration",
                "BackgroundColor",
                "ShowControlBar",
                "ShowBackground"};
    }
};

// Typed over the five kinds; section() names the first record's section, the kind's section name
// followed by "0", which is the section of the single sample that is saved.
template <typename T>
class KindKeys : public BookFixture
{
protected:
    QString section() const { return QString::fromLatin1(KindDescription(RecordKind<T>::Kind).Section) + "0"; }

    // Saves the sample alone, then reads the file back into a new book.
    RecordList<T> saveAndLoad(IniFile &ini, const std::function<void()> &edit = {})
    {
        // Clearing first leaves the sample as the only record, so it is saved as record 0, in the
        // section that section() names.
        Sample<T>::list(book).clear();
        Sample<T>::list(book).push_back(std::make_unique<T>(Sample<T>::record(book.ProjectFolder())));
        // edit runs after the save and before the load, so a caller can change the file in
        // between, for example by deleting one key.
        EXPECT_TRUE(SavePageObjectSections(book, ini));
        if (edit)
            edit();
        // The fresh document gets the same project folder, so relative paths resolve to the same
        // absolute paths as in the sample.
        BookDocument loaded;
        loaded.SetProjectFolder(book.ProjectFolder());
        LoadPageObjectSections(loaded, ini, {});
        // The list is moved out of the local document before that document is destroyed on return.
        return std::move(Sample<T>::list(loaded));
    }
};
using Kinds = ::testing::Types<TAudioInfo, TLinkInfo, TVideoInfo, TButtonInfo, TGalleryInfo>;
TYPED_TEST_SUITE(KindKeys, Kinds);

// The kind's table names the keys of its section in their documented order,
// the record comes back whole, and a section without any one of its keys
// reads a different record: every key is both written and read.
TYPED_TEST(KindKeys, EveryKeyIsWrittenAndReadBack)
{
    // The key table must match the hand-written list exactly, including its order.
    QStringList expected = Sample<TypeParam>::keys();
    EXPECT_EQ(RecordKeyNames<TypeParam>(), expected);

    IniFile ini(this->book.ProjectFile());
    const RecordList<TypeParam> whole = this->saveAndLoad(ini);
    // Rebuilt from the same folder, because record() builds its paths from it.
    const TypeParam sample = Sample<TypeParam>::record(this->book.ProjectFolder());
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_TRUE(*whole[0] == sample);

    // ReadSection gives the keys in file order. The numbered gallery picture keys are removed
    // because keys() lists only the fixed keys.
    QStringList written = ini.ReadSection(this->section());
    written.removeIf([](const QString &key) { return key.startsWith("ImageFileName") || key.startsWith("ImageURL"); });
    EXPECT_EQ(written, expected);

    // Each pass saves the sample again, which restores the key the previous pass deleted, and then
    // removes only this key. An empty list covers kinds whose record is dropped when the key is
    // missing.
    for (const QString &key : expected) {
        const RecordList<TypeParam> without =
            this->saveAndLoad(ini, [&] { ASSERT_TRUE(ini.DeleteKey(this->section(), key)); });
        EXPECT_TRUE(without.empty() || !(*without[0] == sample)) << key.toStdString() << " is not read";
    }
}

// ---- the table of kinds -------------------------------------------------------

TEST(KindDescriptions, EachKindHasItsOwnRowAndNames)
{
    // Collects all four names of every kind, so any name shared between two kinds or two roles
    // fails.
    QSet<QString> names;
    for (const ObjectKind kind : AllObjectKinds) {
        const ObjectKindDescription &d = KindDescription(kind);
        // Each row carries its own kind, so looking up a kind never returns another kind's row.
        EXPECT_EQ(d.Kind, kind);
        for (const char *name : {d.Section, d.DataDocument, d.Element, d.ClipboardPrefix}) {
            EXPECT_FALSE(names.contains(name)) << name;
            names.insert(name);
        }
    }
}

// ---- stored numbers the program does not know --------------------------------

// A type or source number from another program's file is kept through a
// load and a save, its text is taken as it stands, and the player's
// document gets neither a type nor a destination for it.
class UnknownTypes : public BookFixture
{
};

TEST_F(UnknownTypes, StoredNumbersAreKeptAndDoNothing)
{
    // Hand-written file. LinkInfo0 has LinkType 42; LinkInfo1 has LinkType 4 with SourceType 9;
    // ButtonInfo0 has ButtonType 42 and a FileName without FileNameDecoded; ButtonInfo1 has
    // ButtonType 3 with SourceType 7.
    ASSERT_TRUE(WriteBytesFile(book.ProjectFile(),
                               "[LinkInfo]\r\nCount=2\r\n"
                               "[LinkInfo0]\r\nLinkType=42\r\nURL=content/audios/song.mp3\r\n"
                               "[LinkInfo1]\r\nLinkType=4\r\nSourceType=9\r\nURL=clip\r\n"
                               "[ButtonInfo]\r\nCount=2\r\n"
                               "[ButtonInfo0]\r\nIconFileName=content/images/icon.png\r\nButtonType=42\r\n"
                               "FileName=SGk=\r\n"
                               "[ButtonInfo1]\r\nIconFileName=content/images/icon.png\r\nButtonType=3\r\n"
                               "SourceType=7\r\nFileName=somewhere\r\n"));
    IniFile ini(book.ProjectFile());
    LoadPageObjectSections(book, ini, {});
    ASSERT_EQ(book.LinkInfos().size(), 2u);
    ASSERT_EQ(book.ButtonInfos().size(), 2u);
    // StoredCode returns the raw number that was read, even though no named value matches it.
    EXPECT_EQ(StoredCode(book.LinkInfos()[0]->LinkType), 42);
    EXPECT_EQ(book.LinkInfos()[0]->URL, "content/audios/song.mp3"); // no file of the book: not resolved
    EXPECT_EQ(StoredCode(book.LinkInfos()[1]->SourceType), 9);
    EXPECT_EQ(StoredCode(book.ButtonInfos()[0]->ButtonType), 42);
    EXPECT_EQ(book.ButtonInfos()[0]->FileName, "SGk="); // no message: not decoded
    EXPECT_EQ(StoredCode(book.ButtonInfos()[1]->SourceType), 7);
    // Neither record maps to a known action, the first by its type and the second by its source.
    EXPECT_EQ(ActionOf(*book.LinkInfos()[0]), ObjectAction::Unknown);
    EXPECT_EQ(ActionOf(*book.ButtonInfos()[1]), ObjectAction::Unknown);

    // Saving writes the kept numbers back unchanged.
    ASSERT_TRUE(SavePageObjectSections(book, ini));
    EXPECT_EQ(ini.ReadString("LinkInfo0", "LinkType", ""), "42");
    EXPECT_EQ(ini.ReadString("LinkInfo0", "URL", ""), "content/audios/song.mp3");
    EXPECT_EQ(ini.ReadString("LinkInfo1", "SourceType", ""), "9");
    EXPECT_EQ(ini.ReadString("ButtonInfo0", "ButtonType", ""), "42");
    // ButtonInfo0 is not a message button, so its FileName is written without the decoded flag.
    EXPECT_FALSE(ini.ValueExists("ButtonInfo0", "FileNameDecoded"));
    EXPECT_EQ(ini.ReadString("ButtonInfo1", "SourceType", ""), "7");

    // A video link of an unknown source is still a video, without a destination.
    ASSERT_TRUE(WriteHotlinksXml(book, dir.filePath("hotlinks.xml"), 1000));
    const QString links = QString::fromUtf8(ReadBytesFile(dir.filePath("hotlinks.xml")));
    // Only LinkInfo1, whose LinkType 4 is known, gets a type attribute; LinkInfo0 gets none.
    EXPECT_EQ(links.count("type="), 1) << links.toStdString();
    EXPECT_TRUE(links.contains("type=\"video\"")) << links.toStdString();
    EXPECT_FALSE(links.contains("destination=")) << links.toStdString();
    EXPECT_FALSE(links.contains("youtubeId=")) << links.toStdString();
    ASSERT_TRUE(WriteButtonsXml(book, dir.filePath("buttons.xml"), 1000));
    const QString buttons = QString::fromUtf8(ReadBytesFile(dir.filePath("buttons.xml")));
    // Neither button has a known type and source pair, so no type or destination is written, and
    // no message text is written in CDATA.
    EXPECT_FALSE(buttons.contains("type=")) << buttons.toStdString();
    EXPECT_FALSE(buttons.contains("destination=")) << buttons.toStdString();
    EXPECT_FALSE(buttons.contains("CDATA")) << buttons.toStdString();
}

} // namespace
