// One-frame SWF movies that show one JPEG picture filling the whole frame:
// the page files of vector output wrap the rendered page picture this way.
#pragma once

#include <QByteArray>
#include <QString>

// The movie bytes: an uncompressed ("FWS") version 6 movie of one frame,
// width x height pixels, white background, holding the JPEG stream as a
// DefineBitsJPEG2 bitmap drawn by a rectangle shape with a clipped bitmap fill.
// Empty when the size is not positive or too large for the frame rectangle.
QByteArray MakeJpegSwf(const QByteArray &jpeg, int width, int height);

// Writes MakeJpegSwf's movie as the whole new content of fileName.
[[nodiscard]] bool WriteJpegSwf(const QString &fileName, const QByteArray &jpeg, int width, int height,
                  QString *error = nullptr);
