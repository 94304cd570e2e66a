// The structure of a Windows metafile (WMF, placeable or plain, and EMF),
// checked before a drawing library reads it: a damaged, truncated or empty
// metafile is refused with its reason, so the libraries only ever see
// metafiles whose records all lie inside the file.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

enum class TMetafileKind { Wmf, Emf };

struct TMetafileCheck
{
    bool Ok = false;
    QString Problem;     // why it was refused (Ok false)
    // EMF only: the picture's frame in the SVG coordinates of its drawing
    // (device pixels, the bounds' top left at 0, 0) and its size in points.
    QRectF EmfFrameView;
    QSizeF EmfFramePoints;
    // Records before the end record (the header's excluded), and the points
    // of their lines and shapes and the characters of their text: what
    // drawing the metafile takes grows with each.
    qsizetype Records = 0;
    qsizetype Points = 0;
    qsizetype Characters = 0;
    // WMF only: the frame in the metafile's logical units, the placeable
    // header's box or else the window in effect at the first drawing record
    // (empty when the file sets none), and its size in points.
    QRectF WmfFrame;
    QSizeF WmfFramePoints;
    // WMF only: where the records begin (after the headers), and the records
    // before the first drawing record that set the mapping mode, the window
    // and the viewport, in their order.
    qsizetype WmfRecordsAt = 0;
    QByteArray WmfMapping;
};

// Checks the header and walks every record up to the end-of-file record.
TMetafileCheck CheckMetafile(const QByteArray &bytes, TMetafileKind kind);
