// Picture scaling with our Lanczos-3 resampler, for QImage pictures.
#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>

// The picture resampled to width x height (proportions are the caller's).
// Opaque pictures come back as RGB32, others as premultiplied ARGB32; null
// when the source is null or a size is not positive.
QImage ScaleImageLanczos3(const QImage &source, int width, int height);

// A small picture (a thumbnail) from a much larger one: the source is first
// area-averaged by a whole factor down to no less than twice the asked size,
// then resampled with Lanczos-3. Reads as the plain resample
// does, at a fraction of its cost for large reductions.
QImage ScaleImageDown(const QImage &source, int width, int height);

// The most bytes ScaleImageLanczos3 holds at once besides an RGB32 source.
int64_t ScaleImageLanczos3Bytes(QSize source, QSize target);

// The most bytes ScaleImageDown holds at once besides its source while it
// makes a target-sized picture from a source-sized one.
int64_t ScaleImageDownBytes(QSize source, QSize target);
