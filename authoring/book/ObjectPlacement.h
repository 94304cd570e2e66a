// Where page objects go on the spread view: record units (pixels of the
// page's design picture) to on-screen bounds in the book panel and back,
// the page an object lies on after a move, the place of a new object of each
// kind, audio icon places and the place of a pasted copy. Pure arithmetic:
// the window passes the geometry of its two page pictures.
// All rounding is to the nearest whole number, halves to the even one.
#pragma once

#include "book/ObjectKinds.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class BookState;

// A page picture control: its bounds in the book panel, whether it is
// visible, and the pixel width of the design picture it shows.
struct PagePictureGeometry
{
    QRect Bounds;
    bool Visible = false;
    int PictureWidth = 0;
};

// The shown spread as the object editor sees it.
struct SpreadGeometry
{
    int LeftPage = 0;     // 0: no page on that side
    int RightPage = 0;
    bool OnePageZoom = false;
    PagePictureGeometry Left, Right;
};

// Picture width / on-screen width; 1.0 when either is not positive.
double PictureScale(const PagePictureGeometry &picture);

// The one page shown in the zoomed view: the left page when its picture is
// visible, else the right page.
int ZoomedPage(const SpreadGeometry &view);

// Whether a record of that page gets a control in this view.
bool IsPageShown(const SpreadGeometry &view, int page);

// Record bounds (link, video, button, gallery) to control bounds.
QRect RecordToScreen(const SpreadGeometry &view, int page, const QRect &record);

struct RecordPlace
{
    int PageNumber = 0;
    QRect Bounds;  // in record units
};

// Control bounds back to the record: the page it now lies on and its bounds.
// A link belongs to the left page while its left edge plus a thirtieth of
// its width lies left of the right picture; other objects while their offset
// in the left picture is below that picture's width less five sixths of theirs.
RecordPlace ScreenToRecord(const SpreadGeometry &view, ObjectKind kind, const QRect &control);

// The record of a control that may have been moved or resized: record is
// the place it holds, control the control's bounds now. A control still
// where the record puts it (RecordToScreen) leaves the record as it is; of
// a changed one only the edges the user changed are measured again, since
// the screen is coarser than the record and a round trip would shift the
// others by a pixel. An object that went over to the other page is measured
// afresh.
RecordPlace ChangedRecordPlace(const SpreadGeometry &view, ObjectKind kind, const RecordPlace &record,
                               const QRect &control);

// ---- new objects ----

// The page a new object goes to: the left page when its picture is visible
// (a full spread takes the left one), else the right page.
int NewObjectPage(const SpreadGeometry &view);

// Left and top of a new link, video, button, picture (Button) or gallery.
// The pair takes them and then wraps each value that passes the on-screen
// size of the picture less 20. scroll: the vertical scroll position.
QPoint PlaceNewObject(ObjectKind kind, NextPlacePair &pair, bool zoomed, int scroll, QSize pictureOnScreen);

// Record size of a new object of the kind. picture: a picture object
// (a Button with a picture) takes a third of the design picture's width.
QSize NewObjectSize(ObjectKind kind, int designPictureWidth, bool picture = false);

// File name of a gallery's preview copy in content/images/.
QString GalleryThumbName(int page, int id, int random);

// ---- audio ----

// Largest Left among the audio records of the page, 0 when it has none.
int MaxAudioLeft(const BookState &book, int page);

// Left of a new audio record of that page (maxLeft: MaxAudioLeft of it).
int NewAudioLeft(const SpreadGeometry &view, int page, int maxLeft);

// On-screen left of an audio icon; its top is the left picture's top + 5.
int AudioIconLeft(const SpreadGeometry &view, int page, int recordLeft);

// ---- paste ----

// The page of a pasted copy: kept while it is shown in the spread, else the
// left page, or page 1 when there is no left page.
int PastePage(const SpreadGeometry &view, int page);

// How far a pasted copy lies right of and below its original.
int PasteOffset(ObjectKind kind);

// Left of a pasted audio copy: maxLeft + 37, or the left picture's left + 5
// on a page without audio.
int PasteAudioLeft(const SpreadGeometry &view, int maxLeft);
