// Windows metafiles (WMF and EMF) as page pictures: each is turned into SVG
// (libwmf for WMF, libemf2svg for EMF) and drawn by Qt's SVG renderer on
// white, at its own size and shape.
//
// The page is the metafile's frame at the import's resolution, and the
// drawing keeps its place within it: an EMF's frame (hundredths of a
// millimetre), a placeable WMF's bounding box in its units per inch, and for
// a plain WMF, which gives no physical size, the window its origin and
// extent records set, with a unit taken as a point. A plain WMF that sets no
// window is framed by what it draws.
#pragma once

#include "pages/MetafileRecords.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>

// What a metafile's drawing takes, counted in bytes of the picture budget.
// A record takes at most this much memory: its SVG text, the renderer's node
// and style, and the path it draws (measured: about 5 KB for a LINETO, the
// dearest).
constexpr int64_t kMetafileRecordMemory = 6000;
// A point of a line or shape and a character of text take memory (the
// point's coordinates as SVG text, parsed, and as a path element; a long
// stroked line is drawn as short paths, about 4.4 KB for each of four
// points), and time that grows with how far across the page they may reach:
// a line may cross it, a letter may be as high as it. That time is counted
// as bytes for each pixel of the page's width and height, so that a
// budget's worth of the worst lines and text draws within a minute.
constexpr int64_t kMetafilePointMemory = 1200;
constexpr int64_t kMetafilePointReach = 3;
constexpr int64_t kMetafileCharacterMemory = 2000;
constexpr int64_t kMetafileCharacterReach = 1;
// Pictures and filled shapes take time for every pixel of the page they
// cover, each time they are drawn: a pixel of a stretched picture about
// twenty nanoseconds, of a plain fill a tenth of that. Counted as a byte
// for so many pixels, with the budget's worth drawn within a minute.
constexpr int64_t kMetafilePicturePixelsPerByte = 2;
constexpr int64_t kMetafileShapePixelsPerByte = 20;

// What a point and a character take on a page of that size in pixels.
int64_t MetafilePointCost(QSize page);
int64_t MetafileCharacterCost(QSize page);
// What drawing a checked metafile takes on a page of that size, reckoned
// from what its records hold; more than the whole budget is refused.
int64_t MetafileDrawingCost(const TMetafileCheck &check, QSize page);
// What covering so many pixels with pictures and filled shapes takes.
int64_t MetafileCoverageCost(double picturePixels, double shapePixels);

// Whether the file is read as a metafile: by its extension, .wmf or .emf.
bool IsMetafileName(const QString &fileName);

// Called again and again on the caller's thread while a metafile is drawn
// on its own thread (a few times a second); false gives the drawing up.
using TMetafileWait = std::function<bool()>;

// The metafile drawn at dpi (a page of more than kShownPagePixels is drawn
// smaller, keeping its shape), within the picture budget: it waits for its
// share (MetafileDrawingCost) first. Null, with the reason naming the file
// in error, when the file cannot be read or is damaged, cut off or empty,
// when it would be drawn blank or in part (EMF+ records alone, a shape
// longer than the SVG reader takes), or when its drawing would take more
// than the whole budget, the area its pictures and shapes cover counted
// once it is turned into SVG. With wait, the whole work, from reading the
// file on, runs on a thread of its own while wait is called; when wait gives
// it up the result is null at once and the work finishes unseen.
QImage DrawMetafile(const QString &fileName, double dpi, QString *error = nullptr, const TMetafileWait &wait = {});

// Drawings on their own threads still running (given up ones among them):
// the program must not take its fonts down under them on its way out.
int MetafileDrawingsLeft();
