// JPEG files from QImage pictures through our libjpeg-turbo writer.
#pragma once

#include "common/JpegWriter.h"

#include <QImage>

// Encodes the picture; transparent parts are laid on white first.
bool EncodeJpegImage(const QImage &image, const TJpegOptions &options, QByteArray &out, QString *error = nullptr);

// Encodes the columns [left, left + width) of the first height rows of an
// RGB888 or RGB32 picture as they are, without a copy.
bool EncodeJpegColumns(const QImage &image, int left, int width, int height, const TJpegOptions &options,
                       QByteArray &out, QString *error = nullptr);

// Encodes and writes the file as a whole.
bool SaveJpegImage(const QImage &image, const QString &fileName, const TJpegOptions &options,
                   QString *error = nullptr);
