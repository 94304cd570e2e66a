/*
 * Converts between record units and panel pixels through each page picture's scale, and picks
 * pages and places for moved, new, pasted and audio objects. RecordToScreen and ScreenToRecord are
 * inverses up to rounding. ChangedRecordPlace uses both, so an edge the user did not touch keeps
 * its exact record value. PlaceNewObject advances a caller-owned NextPlacePair on each call, so
 * each placement depends on the one before. Audio places build on the largest Left already on a
 * page, which MaxAudioLeft reads from the BookState.
 */
#include "book/ObjectPlacement.h"

#include "book/BookState.h"
#include "common/Formats.h"

#include <algorithm>

namespace {

// Rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int Round(double value) { return static_cast<int>(RoundHalfEven(value)); }

const PagePictureGeometry &ZoomedPicture(const SpreadGeometry &view)
{
    // The left picture wins when it is visible; otherwise the right one is taken, visible or not.
    return view.Left.Visible ? view.Left : view.Right;
}

} // namespace

double PictureScale(const PagePictureGeometry &picture)
{
    // A zero or negative size would make the ratio meaningless or divide by zero, so such a
    // picture counts as unscaled.
    if (picture.PictureWidth <= 0 || picture.Bounds.width() <= 0)
        return 1.0;
    // A 1200-pixel design picture shown 600 wide gives 2.0, so one screen pixel is two record
    // units.
    return double(picture.PictureWidth) / double(picture.Bounds.width());
}

int ZoomedPage(const SpreadGeometry &view) { return view.Left.Visible ? view.LeftPage : view.RightPage; }

bool IsPageShown(const SpreadGeometry &view, int page)
{
    // Page 0 means no page on that side, so it is never shown. In the zoom, only the zoomed page
    // counts.
    if (page <= 0 || (page != view.LeftPage && page != view.RightPage))
        return false;
    return !view.OnePageZoom || page == ZoomedPage(view);
}

QRect RecordToScreen(const SpreadGeometry &view, int page, const QRect &record)
{
    // In the spread, a page that is both left and right uses the left picture.
    const PagePictureGeometry &picture =
        view.OnePageZoom ? ZoomedPicture(view) : (page == view.RightPage && page != view.LeftPage ? view.Right : view.Left);
    // Outside the zoom both pages take the left picture's top, so the right picture's own top is
    // never used.
    const int top = view.OnePageZoom ? picture.Bounds.top() : view.Left.Bounds.top();
    const double r = PictureScale(picture);
    // With r = 2.0, a record left of 300 on a picture starting at x 40 appears at 150 + 40 = 190.
    return QRect(Round(record.left() / r) + picture.Bounds.left(), Round(record.top() / r) + top,
                 Round(record.width() / r), Round(record.height() / r));
}

RecordPlace ScreenToRecord(const SpreadGeometry &view, ObjectKind kind, const QRect &control)
{
    RecordPlace place;
    const PagePictureGeometry *picture = nullptr;
    int top = 0;
    if (view.OnePageZoom) {
        picture = &ZoomedPicture(view);
        place.PageNumber = ZoomedPage(view);
        top = picture->Bounds.top();
    } else {
        // A link 300 wide at x 700 adds 10 and stays left while 710 is below the right picture's
        // left. For another kind 240 wide, on a left picture at 0 that is 600 wide, the threshold
        // is 600 − 200 = 400, so an offset of 390 is left.
        const bool onLeft = kind == ObjectKind::Link
            ? control.left() + Round(control.width() / 30.0) < view.Right.Bounds.left()
            : control.left() - view.Left.Bounds.left() < view.Left.Bounds.width() - Round(control.width() / 1.2);
        // A side without a page (the first or a lone last page) takes nothing:
        // the object stays on the page that is there.
        const bool left = onLeft ? view.LeftPage > 0 || view.RightPage <= 0 : view.RightPage <= 0;
        picture = left ? &view.Left : &view.Right;
        place.PageNumber = left ? view.LeftPage : view.RightPage;
        // Matches RecordToScreen: outside the zoom, tops are measured from the left picture for
        // both sides.
        top = view.Left.Bounds.top();
    }
    const double r = PictureScale(*picture);
    // This multiplies by r where RecordToScreen divides, so a round trip can drift by a unit after
    // rounding.
    place.Bounds = QRect(Round((control.left() - picture->Bounds.left()) * r), Round((control.top() - top) * r),
                         Round(control.width() * r), Round(control.height() * r));
    return place;
}

RecordPlace ChangedRecordPlace(const SpreadGeometry &view, ObjectKind kind, const RecordPlace &record,
                               const QRect &control)
{
    const QRect shown = RecordToScreen(view, record.PageNumber, record.Bounds);
    // An unmoved control returns the stored record untouched, page included.
    if (control == shown)
        return record;
    RecordPlace place = ScreenToRecord(view, kind, control);
    // An object that crossed to the other page takes the fresh measurement whole.
    if (place.PageNumber != record.PageNumber)
        return place;
    const QRect &old = record.Bounds;
    QRect &bounds = place.Bounds;
    // At r 2.0 a record 301 wide shows as 150 (150.5 rounds to even). Widening the control to 160
    // re-measures only the width, to 320, while left, top and height keep their record values.
    bounds = QRect(control.left() == shown.left() ? old.left() : bounds.left(),
                   control.top() == shown.top() ? old.top() : bounds.top(),
                   control.width() == shown.width() ? old.width() : bounds.width(),
                   control.height() == shown.height() ? old.height() : bounds.height());
    return place;
}

// Same rule as ZoomedPage, applied in the spread too: with the left picture hidden, the right page
// takes the object.
int NewObjectPage(const SpreadGeometry &view) { return view.Left.Visible ? view.LeftPage : view.RightPage; }

QPoint PlaceNewObject(ObjectKind kind, NextPlacePair &pair, bool zoomed, int scroll, QSize pictureOnScreen)
{
    // Audio returns the pair as it is and does not advance it. Its left comes from NewAudioLeft
    // instead.
    if (kind == ObjectKind::Audio)
        return QPoint(pair.Left, pair.Top);
    const ObjectKindDescription &description = KindDescription(kind);
    const NewObjectSteps &step = description.Steps;
    const int left = pair.Left + step.Left;
    // In the zoom, a video with scroll 100 and pair.Top 150 gets 200 + 150 + 150 = 500.
    const int top = zoomed ? 2 * scroll + pair.Top + step.ZoomedTop : pair.Top + step.Top;
    pair = {left, top};
    // The pair keeps the new place before the wrap, but the returned point is the unwrapped one. A
    // link with pair.Left 570 on a picture 600 wide returns 590, and only the next link starts
    // again at 100.
    if (pictureOnScreen.width() - 20 < pair.Left)
        pair.Left = description.FirstPlace.Left;
    if (pictureOnScreen.height() - 20 < pair.Top)
        pair.Top = description.FirstPlace.Top;
    return QPoint(left, top);
}

QSize NewObjectSize(ObjectKind kind, int designPictureWidth, bool picture)
{
    // A picture button 1500 wide in design gets 1500/3 = 500 wide and 375 high.
    const NewObjectShape &shape =
        picture && kind == ObjectKind::Button ? PictureObjectShape : KindDescription(kind).NewShape;
    // A divisor of 0 means a fixed size. Audio's empty shape gives an empty QSize.
    if (shape.WidthDivisor == 0)
        return shape.Fixed;
    const int w = Round(designPictureWidth / shape.WidthDivisor);
    return QSize(w, Round(w * shape.HeightRatio));
}

QString GalleryThumbName(int page, int id, int random)
{
    // The numbers are joined with no separator: page 3, id 7 and random 42 give
    // gallerythumb-3742.jpg.
    return QStringLiteral("gallerythumb-%1%2%3.jpg").arg(page).arg(id).arg(random);
}

int MaxAudioLeft(const BookState &book, int page)
{
    int m = 0;
    // Left is converted to int. A page with no audio, or only audio at Left 0 or below, gives 0.
    for (const auto &audio : book.AudioInfos())
        if (audio->PageNumber == page)
            m = std::max(m, int(audio->Left));
    return m;
}

int NewAudioLeft(const SpreadGeometry &view, int page, int maxLeft)
{
    // Each further icon sits 37 right of the rightmost one, so 42 gives 79.
    if (maxLeft != 0)
        return maxLeft + 37;
    if (page == view.RightPage && page != view.LeftPage && view.OnePageZoom)
        return Round(view.Right.Bounds.width() / 2.0) + 5;
    return 5;
}

int AudioIconLeft(const SpreadGeometry &view, int page, int recordLeft)
{
    // With only the right page zoomed, half the picture's width is taken off, so a record left of
    // 305 on a 600-wide picture shows at 5.
    if (view.OnePageZoom && !view.Left.Visible)
        return recordLeft - Round(view.Right.Bounds.width() / 2.0);
    if (page == view.RightPage && page != view.LeftPage)
        return view.Right.Bounds.left() + recordLeft;
    return view.Left.Bounds.left() + recordLeft;
}

int PastePage(const SpreadGeometry &view, int page)
{
    // A page still in the spread keeps the copy; page 0 never matches.
    if (page > 0 && (page == view.LeftPage || page == view.RightPage))
        return page;
    return view.LeftPage > 0 ? view.LeftPage : 1;
}

int PasteOffset(ObjectKind kind) { return KindDescription(kind).PasteOffset; }

int PasteAudioLeft(const SpreadGeometry &view, int maxLeft)
{
    // A page without audio starts at the left picture's left plus 5, in panel pixels rather than
    // record units.
    return maxLeft == 0 ? view.Left.Bounds.left() + 5 : maxLeft + 37;
}
