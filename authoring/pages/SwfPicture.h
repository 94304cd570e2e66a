// The picture of an SWF movie for the SWF import and for SWF buttons and
// videos: the movie's first embedded bitmap (JPEG: DefineBits with its
// JPEGTables, DefineBitsJPEG2, DefineBitsJPEG3; lossless: DefineBitsLossless,
// DefineBitsLossless2), scaled to the asked size. A movie without a bitmap
// gives a white picture. Vector shapes are not drawn.
#pragma once

#include <QImage>
#include <QString>

// The picture width x height pixels (a size <= 0 takes the frame's size).
// False, picture null, when the file is not an SWF movie that can be read
// ("FWS", or zlib-compressed "CWS").
bool LoadSwfPicture(const QString &swfFile, int width, int height, QImage &picture);

// True when the movie holds a bitmap that decodes (its picture is more
// than white).
bool SwfMovieHasBitmap(const QString &swfFile);

// The same picture written as a baseline JPEG file of the given quality.
bool SaveSwfPictureAsJpeg(const QString &swfFile, const QString &jpegFile, int width, int height, int quality);
