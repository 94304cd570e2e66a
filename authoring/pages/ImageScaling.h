// Picture scaling with our Lanczos-3 resampler, for QImage pictures.
#pragma once

#include <QImage>

// The picture resampled to width x height (proportions are the caller's).
// Opaque pictures come back as RGB32, others as premultiplied ARGB32; null
// when the source is null or a size is not positive.
QImage ScaleImageLanczos3(const QImage &source, int width, int height);
