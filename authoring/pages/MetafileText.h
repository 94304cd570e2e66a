// Text records of a metafile put in the form its drawing library draws as
// Windows does. The library places a text record's whole string at the
// record's reference point with the font's own advances, and a text drawn
// without a font at no size above that point. So, on the way to it:
// - a text record with advances becomes one record per character, each at
//   the point the advances before it give, the whole text placed by the
//   record's horizontal alignment (left, centre or right);
// - the device's default font (the system font, 16 pixels high on a 96-dpi
//   device) is selected before the first record, stands for the stock fonts,
//   and gives its height to a font that asks for the default height (0).
// Text that takes its place from the current position is left as it is.
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Rewrites the EMF in place (the caller has checked its records lie inside
// it) and returns how many records it gained.
qsizetype PlaceEmfText(QByteArray &emf);

// The same for a WMF whose records begin at recordsAt (after its headers):
// the WMF drawing library draws a text record with advances from its
// reference point whatever its alignment, so such a record becomes one
// record per character, placed as above. Each character stays one record
// of the original's kind; no record grows. Returns how many records it gained.
qsizetype PlaceWmfText(QByteArray &wmf, qsizetype recordsAt);
