// Small Windows metafiles written byte by byte: a picture 2 x 1 inches with
// a red filled square on its left half and a blue filled circle on its right
// half, drawn without an outline. As a WMF (placeable: 96 units an inch; plain:
// a window of 192 x 96 units) and as an EMF (a 96-dpi reference device).
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <initializer_list>

namespace metafilefixture {

QByteArray TwoShapesWmf(bool placeable);
QByteArray TwoShapesEmf();

// A frame of 1200 x 900 units with margins around its drawing: a red
// rectangle at (200, 150)-(500, 400) and a blue ellipse at (700, 500)-(1100,
// 800). Placeable: 100 units an inch; plain: the frame is its window, mapped
// anisotropically.
// With an origin, the window and the shapes are moved by it.
QByteArray MarginsWmf(bool placeable, QPoint origin = QPoint());

// Black text "Hello" on a picture 2 x 1 inches: its first letter's cell
// starts at a tenth of the width, its baseline is near the middle, its
// letters are half the picture's height.
QByteArray HelloWmf();
QByteArray HelloEmf();

// "Hello" on a picture 2 x 1 inches (192 x 96 units), drawn by one text
// record with advances: its reference point at (kSpacedTextX, kSpacedTextY)
// with the default alignment (the top left of the text), each letter
// kSpacedTextAdvance units after the one before, far wider than the
// letters. In a font 16 units high or, with none selected, the device's
// default font. The EMF may align the text by its right end or its centre
// (TA_RIGHT 2, TA_CENTER 6): its reference point is then there, the letters
// in the same places.
constexpr int kSpacedTextX = 10;
constexpr int kSpacedTextY = 20;
constexpr int kSpacedTextAdvance = 36;
// The WMF may instead draw the text with TEXTOUT, without advances, each
// letter then at the font's own advance after the one before. Either may
// fill the rectangle kSpacedTextOpaqueBox (ETO_OPAQUE) in yellow behind the
// letters (the WMF only with advances).
const QRect kSpacedTextOpaqueBox(kSpacedTextX - 4, kSpacedTextY - 4, 5 * kSpacedTextAdvance + 8, 28);
QByteArray SpacedHelloWmf(bool withFont, int horizontalAlign = 0, bool withAdvances = true, bool opaque = false);
QByteArray SpacedHelloEmf(bool withFont, int horizontalAlign = 0, bool opaque = false);

// An EMF whose drawing is a path of `lines` LINETO records.
QByteArray LinesEmf(int lines);

// An EMF of `picture` pixels at 96 dpi whose drawing is one POLYLINE16
// record of `points` points zigzagging across the whole picture;
// claimedPoints > 0 is the count the record gives instead.
QByteArray PolylineEmf(int points, int claimedPoints = 0, QSize picture = QSize(192, 96));

// An EMF of `picture` pixels at 96 dpi drawing one POLYLINE16 (or, filled,
// POLYGON16) of `points` points: all but the last two zigzag across the
// left half of the picture, the last segment runs down the right half's
// middle, so a line cut short leaves the right half white.
QByteArray LongLineEmf(int points, bool filled = false, QSize picture = QSize(192, 96));

// An EMF of a POLYPOLYLINE16 of two lines of two points each, claiming
// claimedPoints points in all (4 when 0) and firstLine points for its first.
QByteArray PolyPolylineEmf(int claimedPoints = 0, int firstLine = 2);

// A WMF of one POLYLINE of `points` points.
QByteArray PolylineWmf(int points);

// A WMF of one POLYPOLYGON of polygons of those numbers of points, each
// count as the record gives it and followed by as many points.
QByteArray PolyPolygonWmf(std::initializer_list<int> polygonPoints);

// An EMF whose drawing is in EMF+ records alone (a red square filled by an
// EMF+ FillRects), or, dual, with the same square as plain records too.
QByteArray EmfPlusEmf(bool dual);

// An EMF of `picture` pixels at 96 dpi of `records` STRETCHDIBITS records,
// each a 2 x 2 bitmap stretched to 2^30 x 2^30 units around the picture.
QByteArray StretchedBitmapsEmf(int records, QSize picture = QSize(192, 96));

// An EMF of `records` EXTTEXTOUTW records of `characters` letters each, one
// below the other, and a WMF of as many TEXTOUT records.
QByteArray TextLinesEmf(int records, int characters);
QByteArray TextLinesWmf(int records, int characters);

} // namespace metafilefixture
