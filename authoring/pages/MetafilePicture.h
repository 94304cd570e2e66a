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

#include <QImage>
#include <QSizeF>
#include <QString>

#include <cstdint>

// Memory a metafile's drawing takes for each of its records, at most: its
// SVG text, the renderer's node and style, and the path it draws (measured:
// about 5 KB for a LINETO, the dearest). A metafile is drawn within the
// picture budget, and refused when it would need more than the whole budget.
constexpr int64_t kMetafileRecordMemory = 6000;

// Whether the file is read as a metafile: by its extension, .wmf or .emf.
bool IsMetafileName(const QString &fileName);

// The metafile drawn at dpi (a page of more than kShownPagePixels is drawn
// smaller, keeping its shape). Null, with the reason naming the file in
// error, when the file cannot be read or is damaged, cut off or empty, or
// when its drawing would take more than the picture budget.
QImage DrawMetafile(const QString &fileName, double dpi, QString *error = nullptr);
