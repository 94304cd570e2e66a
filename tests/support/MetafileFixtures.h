// Small Windows metafiles written byte by byte: a picture 2 x 1 inches with
// a red filled square on its left half and a blue filled circle on its right
// half, drawn without an outline. As a WMF (placeable: 96 units an inch; plain:
// a window of 192 x 96 units) and as an EMF (a 96-dpi reference device).
#pragma once

#include <QByteArray>

namespace metafilefixture {

QByteArray TwoShapesWmf(bool placeable);
QByteArray TwoShapesEmf();

} // namespace metafilefixture
