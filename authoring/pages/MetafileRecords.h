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
};

// Checks the header and walks every record up to the end-of-file record.
TMetafileCheck CheckMetafile(const QByteArray &bytes, TMetafileKind kind);
