// The SVG a metafile library wrote, made fit for Qt's SVG renderer and
// measured before it is drawn.
//
// Qt's SVG reader takes a path of at most about 32,767 elements and cuts a
// longer one short with only a warning; and it strokes a long path's segments
// with a cost that grows with their number, so a line of many thousand
// points crossing the page takes minutes. A line that is only stroked (no
// fill, no dashes) is therefore drawn as short paths that meet end to end,
// which looks the same with the round ends and joins the libraries write.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The most points a path that cannot be split (a filled shape, curves) may
// have and still be read whole.
constexpr int kSvgPathPoints = 32000;
// Segments of each short path a stroked line is drawn as.
constexpr int kSvgLinePiece = 4;

// Rewrites every stroked path of straight lines of more than kSvgLinePiece
// segments as short paths. False, with why, when a path has more than
// kSvgPathPoints points and cannot be split.
bool SplitSvgLines(QByteArray &svg, QString *why);

// What the SVG's pictures and filled shapes cover on a page of pagePixels
// that shows view (the SVG's own box when empty), in pixels, each as often
// as it is drawn; only what lies on the page counts.
struct TSvgCoverage
{
    double PicturePixels = 0;
    double ShapePixels = 0;
};
TSvgCoverage MeasureSvgCoverage(const QByteArray &svg, const QRectF &view, const QSizeF &pagePixels);

// Warnings of Qt's SVG reader given on this thread while it lives: a path
// the reader cut short is noticed instead of being drawn in part.
class TSvgReadWarnings
{
public:
    TSvgReadWarnings();
    ~TSvgReadWarnings();
    TSvgReadWarnings(const TSvgReadWarnings &) = delete;
    TSvgReadWarnings &operator=(const TSvgReadWarnings &) = delete;

    // True when the reader left part of a path out.
    bool PathCut() const;
};
