// JPEG files from QImage pictures through our libjpeg-turbo writer.
#pragma once

#include "common/JpegWriter.h"

#include <QImage>

// Encodes the picture; transparent parts are laid on white first.
bool EncodeJpegImage(const QImage &image, const TJpegOptions &options, QByteArray &out, QString *error = nullptr);

// Encodes and writes the file as a whole.
bool SaveJpegImage(const QImage &image, const QString &fileName, const TJpegOptions &options,
                   QString *error = nullptr);
