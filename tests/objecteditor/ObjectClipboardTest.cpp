// The clipboard text of copied page objects, the key map of the book area
// and the records a paste or a delete changes.
#include "book/ObjectClipboard.h"
#include "book/ObjectKeys.h"
#include "book/BookDocument.h"
#include "book/ObjectRecords.h"

#include <gtest/gtest.h>

namespace {

// Folder used as the book in every test here; the clipboard text carries a tag built from it, and
// the parser gives items back only when the same folder is passed.
const QString kBook = QStringLiteral("/home/u/books/one/");

// Puts a valid tag for kBook, made with an empty item list, in front of raw item text, so the
// table cases test the item part alone.
QString Tagged(const QString &items) { return ObjectClipboardText(kBook, {}) + items; }

TEST(ObjectClipboard, CopiedItemsKeepSelectionOrderEachWithAComma)
{
    // Items are written in the order given, each as its kind's key, "=", the id and a comma, after
    // the "\r\n" that closes the tag, so two items end in "\r\nLinkID=3,VideoID=1,".
    const QString text = ObjectClipboardText(kBook, {{ObjectKind::Link, 3}, {ObjectKind::Video, 1}});
    EXPECT_TRUE(text.endsWith("\r\nLinkID=3,VideoID=1,"));
    EXPECT_EQ(ParseObjectClipboard(text, kBook),
              (std::vector<ClipboardItem>{{ObjectKind::Link, 3}, {ObjectKind::Video, 1}}));
}

TEST(ObjectClipboard, ParserTable)
{
    struct Case { QString items; std::vector<ClipboardItem> parsed; };
    // Duplicates are both kept. An item whose value is not plain decimal digits is dropped on its
    // own, without losing the items after it: a letter, a sign, an empty value, or a value past 32
    // bits (4294967299). 2147483647 is still read. A last item without a comma runs to the end.
    // Text with no "Kind=" pair gives nothing.
    const Case cases[] = {
        {"ButtonID=2,AudioID=7,GalleryID=1,",
         {{ObjectKind::Button, 2}, {ObjectKind::Audio, 7}, {ObjectKind::Gallery, 1}}},
        {"LinkID=3,LinkID=3,", {{ObjectKind::Link, 3}, {ObjectKind::Link, 3}}},
        {"LinkID=x3,VideoID=4,", {{ObjectKind::Video, 4}}},           // not a number: skipped
        {"LinkID=-3,LinkID=+4,LinkID=,", {}},
        {"LinkID=4294967299,VideoID=2,", {{ObjectKind::Video, 2}}},   // past 32 bits
        {"LinkID=2147483647,", {{ObjectKind::Link, 2147483647}}},
        {"VideoID=12", {{ObjectKind::Video, 12}}},                    // no final comma: up to the end
        {"hello, world", {}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseObjectClipboard(Tagged(c.items), kBook), c.parsed) << c.items.toStdString();
}

TEST(ObjectClipboard, TextOfAnotherBookOrWithoutTagPastesNothing)
{
    // Same items, but tagged with a different folder than the one passed to the parser.
    const QString other = ObjectClipboardText("/home/u/books/two/", {{ObjectKind::Link, 1}});
    EXPECT_TRUE(ParseObjectClipboard(other, kBook).empty());
    EXPECT_TRUE(ParseObjectClipboard("LinkID=1,", kBook).empty());
    // A folder holding item text or a line break cannot fake the tag.
    const QString odd = "/tmp/LinkID=5,\r\nx/";
    // With no items after the tag, the item-like text inside the folder name must not be parsed,
    // so the list stays empty.
    EXPECT_EQ(ParseObjectClipboard(ObjectClipboardText(odd, {}), odd), std::vector<ClipboardItem>{});
}

TEST(ObjectKeys, KeyMap)
{
    using A = ObjectKeyAction;
    using P = NudgeProperty;
    const auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    struct Case { int key; Qt::KeyboardModifiers mods; Qt::MouseButtons buttons; bool zoomed; ObjectKeyCommand command; };
    // The default command {} means no action. Ctrl+arrow nudges Left or Top by one and Shift+arrow
    // nudges Width or Height; the keypad flag changes nothing. Ctrl+Shift, or Ctrl with the left
    // button held, turns the spread instead. A bare Left goes back a spread, but a bare Up does
    // nothing. Escape only leaves zoom while zoomed, and Ctrl+Shift+V is not a paste.
    const Case cases[] = {
        {Qt::Key_Left, ctrl, {}, false, {A::Nudge, P::Left, -1}},
        {Qt::Key_Right, ctrl | Qt::KeypadModifier, {}, false, {A::Nudge, P::Left, 1}},
        {Qt::Key_Up, ctrl, {}, false, {A::Nudge, P::Top, -1}},
        {Qt::Key_Down, ctrl, {}, false, {A::Nudge, P::Top, 1}},
        {Qt::Key_Left, shift, {}, false, {A::Nudge, P::Width, -1}},
        {Qt::Key_Down, shift, {}, false, {A::Nudge, P::Height, 1}},
        {Qt::Key_Right, ctrl | shift, {}, false, {A::NextSpread}},
        {Qt::Key_Right, ctrl, Qt::LeftButton, false, {A::NextSpread}},
        {Qt::Key_Left, {}, {}, false, {A::PreviousSpread}},
        {Qt::Key_Up, {}, {}, false, {}},
        {Qt::Key_Down, Qt::AltModifier, {}, false, {}},
        {Qt::Key_Home, shift, {}, false, {A::FirstSpread}},
        {Qt::Key_End, {}, {}, false, {A::LastSpread}},
        {Qt::Key_Delete, {}, {}, false, {A::Delete}},
        {Qt::Key_Escape, {}, {}, true, {A::LeaveZoom}},
        {Qt::Key_Escape, {}, {}, false, {}},
        {Qt::Key_C, ctrl, {}, false, {A::Copy}},
        {Qt::Key_V, ctrl, {}, false, {A::Paste}},
        {Qt::Key_V, ctrl | shift, {}, false, {}},
        {Qt::Key_C, {}, {}, false, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ObjectKeyFor(c.key, c.mods, c.buttons, c.zoomed), c.command) << std::hex << c.key;
}

class ObjectRecordsTest : public ::testing::Test
{
protected:
    BookDocument book;
    SpreadGeometry view;

    void SetUp() override
    {
        // The spread shows pages 4 and 5, each as a 448 x 600 rectangle side by side.
        view.LeftPage = 4;
        view.RightPage = 5;
        view.Left = {QRect(10, 20, 448, 600), true, 896};
        view.Right = {QRect(460, 20, 448, 600), true, 896};
        // Links 1 and 3 lie on page 9, which the spread does not show; the URL tells them apart.
        for (int id : {1, 3}) {
            auto link = std::make_unique<TLinkInfo>();
            link->Id = id;
            link->PageNumber = 9;
            link->Left = 100;
            link->Top = 200;
            link->URL = QStringLiteral("page %1").arg(id);
            book.EditObjects().FLinkInfos.push_back(std::move(link));
        }
    }
};

TEST_F(ObjectRecordsTest, LinkThreeTwiceGivesTwoClonesWithTheNextIds)
{
    // Each copy takes one more than the highest id: 3 gives 4, then 5. Id 7 does not exist, so 0
    // comes back and no record is added.
    EXPECT_EQ(PasteObjectCopy(book, ObjectKind::Link, 3, view), 4);
    EXPECT_EQ(PasteObjectCopy(book, ObjectKind::Link, 3, view), 5);
    EXPECT_EQ(PasteObjectCopy(book, ObjectKind::Link, 7, view), 0);  // missing: nothing
    ASSERT_EQ(book.LinkInfos().size(), 4u);
    // Indexes 2 and 3 are the two appended copies, after the two records from SetUp.
    for (int i : {2, 3}) {
        const TLinkInfo &copy = *book.LinkInfos()[i];
        EXPECT_EQ(copy.URL, "page 3");
        EXPECT_EQ(copy.PageNumber, 4);  // page 9 is not shown: the left page
        // The copy moves 30 right and 30 down from the source's (100, 200) and gets a 500 x 500
        // size.
        EXPECT_EQ(QPoint(copy.Left, copy.Top), QPoint(130, 230));
        EXPECT_EQ(QSize(copy.Width, copy.Height), QSize(500, 500));
    }
}

TEST_F(ObjectRecordsTest, AudioCopyGoesAfterTheLastIconOfTheLeftPage)
{
    auto audio = std::make_unique<TAudioInfo>();
    audio->Id = 2;
    audio->PageNumber = 4;
    audio->Left = 15;
    book.EditObjects().FAudioInfos.push_back(std::move(audio));
    ASSERT_EQ(PasteObjectCopy(book, ObjectKind::Audio, 2, view), 3);
    // The source icon sits at Left 15 on page 4, the shown left page; the copy lands at (52, 25),
    // after that icon.
    EXPECT_EQ(book.AudioInfos().back()->Left, 52);
    EXPECT_EQ(book.AudioInfos().back()->Top, 25);
}

TEST_F(ObjectRecordsTest, RemovePlaceAndIds)
{
    // Ids come back in record order.
    EXPECT_EQ(ObjectIds(book, ObjectKind::Link), std::vector<int>({1, 3}));
    EXPECT_TRUE(SetObjectPlace(book, ObjectKind::Link, 3, {5, QRect(1, 2, 3, 4)}));
    RecordPlace place;
    // ObjectPlace reads back what SetObjectPlace wrote, both page and bounds.
    ASSERT_TRUE(ObjectPlace(book, ObjectKind::Link, 3, &place));
    EXPECT_EQ(place.PageNumber, 5);
    EXPECT_EQ(place.Bounds, QRect(1, 2, 3, 4));
    EXPECT_TRUE(RemoveObjectRecord(book, ObjectKind::Link, 1));
    // The record is already gone, so a second removal reports false.
    EXPECT_FALSE(RemoveObjectRecord(book, ObjectKind::Link, 1));
    // Id 3 exists only as a link, so asking for a video with that id fails.
    EXPECT_FALSE(ObjectPlace(book, ObjectKind::Video, 3, &place));
    EXPECT_EQ(ObjectIds(book, ObjectKind::Link), std::vector<int>({3}));
}

} // namespace
