// Placement arithmetic of page objects on the spread view.
#include "book/BookDocument.h"
#include "book/ObjectPlacement.h"

#include <gtest/gtest.h>

namespace {

// A spread of two pictures 448 x 600 on screen showing 896-pixel designs
// (scale 2), the right one 450 pixels further right.
SpreadGeometry TwoPages(int left = 4, int right = 5)
{
    // PictureWidth 896 shown in 448 pixels gives the scale of 2. A page number of 0 marks a side
    // that has no page, and that side's Visible flag comes out false.
    SpreadGeometry view;
    view.LeftPage = left;
    view.RightPage = right;
    view.Left = {QRect(10, 20, 448, 600), left > 0, 896};
    view.Right = {QRect(460, 20, 448, 600), right > 0, 896};
    return view;
}

// All five calls share one pair, so each place depends on the calls before it. The left of 480
// already lies past the 448-pixel width, yet the places only start over after the fourth call,
// when the top reaches 600.
TEST(NewObjectPlace, FiveVideosOnAPictureShown448WideWrapAfterTheFourth)
{
    // The pair is passed by reference and advanced by every call, starting from FirstObjectPlace.
    NextPlacePair pair = FirstObjectPlace;
    const QSize shown(448, 600);
    std::vector<int> lefts, tops;
    for (int i = 0; i < 5; ++i) {
        // The false and the 0 give an unzoomed view with no scroll.
        const QPoint place = PlaceNewObject(ObjectKind::Video, pair, false, 0, shown);
        lefts.push_back(place.x());
        tops.push_back(place.y());
    }
    EXPECT_EQ(lefts, std::vector<int>({120, 240, 360, 480, 120}));
    // 150, 300, 450, 600: 600 passes 580, so the pair wraps to 0.
    EXPECT_EQ(tops, std::vector<int>({150, 300, 450, 600, 150}));
}

// The pair's fields are checked as well as the returned place. After the first call Left is
// already back at 100, because the 130-pixel shown width leaves no room for another step.
TEST(NewObjectPlace, LinksStepBy20And50AndWrapToTheirOwnStart)
{
    NextPlacePair pair = FirstLinkPlace;
    EXPECT_EQ(PlaceNewObject(ObjectKind::Link, pair, false, 0, QSize(130, 200)), QPoint(120, 170));
    EXPECT_EQ(pair.Left, 100);  // 110 < 120: wrapped
    EXPECT_EQ(pair.Top, 170);
    // The zoomed view counts twice the scroll position and 30 down.
    EXPECT_EQ(PlaceNewObject(ObjectKind::Link, pair, true, 10, QSize(130, 200)), QPoint(120, 220));
    EXPECT_EQ(pair.Top, 120);
}

// At a design width of 900, a picture button is 900 / 3 = 300 wide and 300 x 0.75 = 225 high. A
// gallery is 900 / 1.6 = 562.5, rounded half to even to 562, wide and 375 high.
TEST(NewObjectPlace, SizesPerKind)
{
    struct Case { ObjectKind kind; bool picture; QSize size; };
    const Case cases[] = {
        {ObjectKind::Link, false, QSize(500, 50)},    {ObjectKind::Video, false, QSize(640, 480)},
        {ObjectKind::Button, false, QSize(172, 131)}, {ObjectKind::Button, true, QSize(300, 225)},
        {ObjectKind::Gallery, false, QSize(562, 375)},
    };
    // The kind is printed as a number so that a failure names its case.
    for (const Case &c : cases)
        EXPECT_EQ(NewObjectSize(c.kind, 900, c.picture), c.size) << int(c.kind);
    // 1000 / 3 = 333.3 -> 333, x 0.75 = 249.75 -> 250; 1000 / 1.6 = 625, x 2 / 3 = 416.7 -> 417.
    EXPECT_EQ(NewObjectSize(ObjectKind::Button, 1000, true), QSize(333, 250));
    // The gallery call passes no third argument, so NewObjectSize relies on a default for the
    // picture flag.
    EXPECT_EQ(NewObjectSize(ObjectKind::Gallery, 1000), QSize(625, 417));
}

// On the first spread the left side has no page, so the new object goes to the right page, 1.
// Otherwise it goes to the left page, 4.
TEST(NewObjectPlace, PageIsTheLeftOneWhenItsPictureShows)
{
    EXPECT_EQ(NewObjectPage(TwoPages(0, 1)), 1);
    EXPECT_EQ(NewObjectPage(TwoPages(4, 5)), 4);
}

// At scale 2 the screen value is the picture's left or top plus half the record value. For
// example, page 4's record left 100 becomes 10 + 50 = 60, and page 5's 0 becomes the right
// picture's 460.
TEST(RecordPlacement, RecordToScreenAndBackRoundTrips)
{
    const SpreadGeometry view = TwoPages();
    struct Case { int page; QRect record; QRect screen; };
    const Case cases[] = {
        {4, QRect(100, 50, 500, 60), QRect(60, 45, 250, 30)},
        {5, QRect(0, 0, 640, 480), QRect(460, 20, 320, 240)},
        // 25 / 2 = 12.5 -> 12 (even), 27 / 2 = 13.5 -> 14.
        {4, QRect(25, 27, 102, 20), QRect(22, 34, 51, 10)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RecordToScreen(view, c.page, c.record), c.screen);
        // Going back must find the page from the screen rectangle alone.
        const RecordPlace back = ScreenToRecord(view, ObjectKind::Video, c.screen);
        EXPECT_EQ(back.PageNumber, c.page);
        // The exact bounds are compared only when the left and top are even. Halving an odd
        // coordinate loses a pixel, e.g. 25 becomes 12 on screen and 24 back in the record.
        if (c.record.left() % 2 == 0 && c.record.top() % 2 == 0) {
            EXPECT_EQ(back.Bounds, c.record);
        }
    }
}

// The right picture is shown at scale 1, so the record and screen sizes match and the round trip
// is exact. Each coordinate is just moved by the picture's left of 10 and top of 20.
TEST(RecordPlacement, ZoomedViewUsesTheVisiblePicture)
{
    SpreadGeometry view = TwoPages();
    view.OnePageZoom = true;
    // Hiding the left picture in the zoomed view makes page 5 the zoomed page, so page 4 counts as
    // not shown even though it is still LeftPage.
    view.Left.Visible = false;
    view.Right = {QRect(10, 20, 896, 1200), true, 896};  // scale 1, moved to the left place
    EXPECT_EQ(ZoomedPage(view), 5);
    EXPECT_TRUE(IsPageShown(view, 5));
    EXPECT_FALSE(IsPageShown(view, 4));
    EXPECT_EQ(RecordToScreen(view, 5, QRect(100, 50, 40, 30)), QRect(110, 70, 40, 30));
    const RecordPlace back = ScreenToRecord(view, ObjectKind::Link, QRect(110, 70, 40, 30));
    EXPECT_EQ(back.PageNumber, 5);
    EXPECT_EQ(back.Bounds, QRect(100, 50, 40, 30));
}

// The page chosen depends on the kind of object. A link is measured against the right picture's
// left edge, less a twentieth... less round(width / 30). A button or a gallery is measured by its
// offset into the left picture.
TEST(RecordPlacement, WriteBackPageThresholds)
{
    const SpreadGeometry view = TwoPages();
    // This is 460, the right picture's left from TwoPages.
    const int rightEdge = view.Right.Bounds.left();
    // A 300-pixel link: round(300 / 30) = 10.
    struct Case { ObjectKind kind; int left; int width; int page; };
    const Case cases[] = {
        {ObjectKind::Link, rightEdge - 11, 300, 4},
        {ObjectKind::Link, rightEdge - 10, 300, 5},
        {ObjectKind::Link, rightEdge - 9, 300, 5},
        // A 120-pixel button: left while its offset is below 448 - 100.
        {ObjectKind::Button, 10 + 347, 120, 4},
        {ObjectKind::Button, 10 + 348, 120, 5},
        {ObjectKind::Gallery, 10 + 347, 120, 4},
    };
    // The kind and the left position are printed to identify a failing case.
    for (const Case &c : cases)
        EXPECT_EQ(ScreenToRecord(view, c.kind, QRect(c.left, 40, c.width, 50)).PageNumber, c.page)
            << int(c.kind) << " at " << c.left;
}

// Even when most of an object lies over the side without a page, the object is recorded on the
// side that has one: page 1 on the first spread and page 6 on the last.
TEST(RecordPlacement, ASideWithoutAPageGivesItsObjectsToTheOtherPage)
{
    const SpreadGeometry first = TwoPages(0, 1);
    EXPECT_EQ(ScreenToRecord(first, ObjectKind::Link, QRect(20, 40, 100, 50)).PageNumber, 1);
    const SpreadGeometry last = TwoPages(6, 0);
    EXPECT_EQ(ScreenToRecord(last, ObjectKind::Button, QRect(700, 40, 100, 50)).PageNumber, 6);
}

// Design pictures of 1000 pixels shown 448 wide: a record does not survive
// the way to the screen and back, so only what the user changed may be
// measured again.
TEST(RecordPlacement, OnlyWhatTheUserChangedIsMeasuredAgain)
{
    // A design width of 1000 shown in 448 pixels gives a scale of about 2.23, so odd record values
    // do not survive the trip to the screen and back.
    SpreadGeometry view = TwoPages();
    view.Left.PictureWidth = view.Right.PictureWidth = 1000;
    const RecordPlace record{4, QRect(101, 57, 301, 203)};
    const QRect shown = RecordToScreen(view, 4, record.Bounds);
    // This assertion guards the test's premise: if the trip were lossless, the "left alone" cases
    // would prove nothing.
    ASSERT_NE(ScreenToRecord(view, ObjectKind::Video, shown).Bounds, record.Bounds) << "the fixture loses pixels";
    // Over the gutter, more of it on the right page's side: measured afresh
    // it would belong to the right page.
    const RecordPlace gutter{4, QRect(850, 10, 300, 100)};
    const QRect gutterShown = RecordToScreen(view, 4, gutter.Bounds);
    // Measured afresh the gutter object would move to page 5, so keeping it on page 4 when left
    // alone shows that an unchanged control is not measured again.
    ASSERT_EQ(ScreenToRecord(view, ObjectKind::Button, gutterShown).PageNumber, 5);

    struct Case
    {
        const char *what;
        ObjectKind kind;
        RecordPlace record;
        QRect control;
        RecordPlace expected;
    };
    // Only the top-left corner of this fresh measurement is expected to be used in the "moved"
    // case.
    const RecordPlace moved = ScreenToRecord(view, ObjectKind::Video, shown.translated(20, 10));
    const RecordPlace wider = ScreenToRecord(view, ObjectKind::Video, shown.adjusted(0, 0, 15, 0));
    // A width and a height that each come back a pixel short from the screen,
    // so that an edge taken for the other one shows.
    const RecordPlace lossy{4, QRect(101, 57, 302, 204)};
    const QRect lossyShown = RecordToScreen(view, 4, lossy.Bounds);
    // The shown width and height differ, so taking one edge for the other would give a visible
    // mismatch.
    ASSERT_NE(lossyShown.width(), lossyShown.height());
    ASSERT_NE(ScreenToRecord(view, ObjectKind::Video, lossyShown).Bounds.size(), lossy.Bounds.size());
    const RecordPlace lossyWider = ScreenToRecord(view, ObjectKind::Video, lossyShown.adjusted(0, 0, 15, 0));
    const RecordPlace lossyTaller = ScreenToRecord(view, ObjectKind::Video, lossyShown.adjusted(0, 0, 0, 15));
    // The shift of 450 is the distance from the left picture at 10 to the right picture at 460.
    const QRect overThere = shown.translated(450, 0);
    const Case cases[] = {
        {"left alone", ObjectKind::Video, record, shown, record},
        {"left alone by the gutter", ObjectKind::Button, gutter, gutterShown, gutter},
        {"moved: the size stays", ObjectKind::Video, record, shown.translated(20, 10),
         {4, QRect(moved.Bounds.topLeft(), record.Bounds.size())}},
        {"right edge dragged: the rest stays", ObjectKind::Video, record, shown.adjusted(0, 0, 15, 0),
         {4, QRect(101, 57, wider.Bounds.width(), 203)}},
        {"over to the right page", ObjectKind::Link, record, overThere,
         ScreenToRecord(view, ObjectKind::Link, overThere)},
        {"right edge dragged: the height stays", ObjectKind::Video, lossy, lossyShown.adjusted(0, 0, 15, 0),
         {4, QRect(101, 57, lossyWider.Bounds.width(), 204)}},
        {"bottom edge dragged: the width stays", ObjectKind::Video, lossy, lossyShown.adjusted(0, 0, 0, 15),
         {4, QRect(101, 57, 302, lossyTaller.Bounds.height())}},
    };
    for (const Case &c : cases) {
        // Every expectation takes a field from a fresh measurement only when that field changed on
        // screen, and keeps the record's own value otherwise. A move to the other page takes the
        // whole fresh measurement.
        const RecordPlace got = ChangedRecordPlace(view, c.kind, c.record, c.control);
        EXPECT_EQ(got.PageNumber, c.expected.PageNumber) << c.what;
        EXPECT_EQ(got.Bounds, c.expected.Bounds) << c.what;
    }
    EXPECT_EQ(ChangedRecordPlace(view, ObjectKind::Link, record, overThere).PageNumber, 5);
    // This check makes sure the moved control really lands on a different record corner, so the
    // "moved" case cannot pass as an unchanged one.
    EXPECT_NE(moved.Bounds.topLeft(), record.Bounds.topLeft());
}

// Page 4 holds icons at 5 and 42, and page 5 one at 79. A page without icons, 7, gives a maximum
// of 0.
TEST(AudioPlacement, NewAndPastedAudioFollowTheLastIconOfThePage)
{
    BookDocument book;
    for (auto [page, left] : {std::pair{4, 5}, std::pair{4, 42}, std::pair{5, 79}}) {
        auto audio = std::make_unique<TAudioInfo>();
        audio->PageNumber = page;
        audio->Left = left;
        // Each record is moved into the book's list as a unique_ptr, so the book takes ownership
        // of it.
        book.EditObjects().FAudioInfos.push_back(std::move(audio));
    }
    EXPECT_EQ(MaxAudioLeft(book, 4), 42);
    EXPECT_EQ(MaxAudioLeft(book, 7), 0);

    SpreadGeometry view = TwoPages();
    EXPECT_EQ(NewAudioLeft(view, 4, 42), 79);
    EXPECT_EQ(NewAudioLeft(view, 4, 0), 5);
    EXPECT_EQ(NewAudioLeft(view, 5, 0), 5);
    EXPECT_EQ(PasteAudioLeft(view, 42), 79);
    EXPECT_EQ(PasteAudioLeft(view, 0), view.Left.Bounds.left() + 5);
    // The icon's screen left is its record left plus its picture's left: 460 + 5 on the right page
    // and 10 + 5 on the left.
    EXPECT_EQ(AudioIconLeft(view, 5, 5), 465);
    EXPECT_EQ(AudioIconLeft(view, 4, 5), 15);

    view.OnePageZoom = true;
    view.Left.Visible = false;
    // The odd width of 897 makes half of it 448.5, so the rounding half to even is what the
    // expected value below checks.
    view.Right.Bounds = QRect(10, 20, 897, 1200);
    EXPECT_EQ(NewAudioLeft(view, 5, 0), 453);  // round(448.5) = 448 (halves to even), + 5
}

// A pasted object keeps its page when that page is shown. Otherwise it goes to the left page, or
// to the right page when the left side has none. GalleryThumbName joins its three numbers with no
// separator.
TEST(PastePlacement, PageOffsetsAndGalleryName)
{
    const SpreadGeometry first = TwoPages(0, 1);
    const SpreadGeometry middle = TwoPages(4, 5);
    EXPECT_EQ(PastePage(middle, 5), 5);
    EXPECT_EQ(PastePage(middle, 9), 4);
    EXPECT_EQ(PastePage(first, 9), 1);
    EXPECT_EQ(PasteOffset(ObjectKind::Link), 30);
    EXPECT_EQ(PasteOffset(ObjectKind::Video), 50);
    EXPECT_EQ(PasteOffset(ObjectKind::Gallery), 50);
    EXPECT_EQ(GalleryThumbName(3, 12, 407), "gallerythumb-312407.jpg");
}

} // namespace
