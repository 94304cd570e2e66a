/*
 * Stores the tool box's inside top-left in the "ToolBoxOptions" section and turns a stored place
 * into one that lies on the current screens. ToolBoxPlace works on the framed rectangle: it turns
 * the stored inside point into the frame's top-left, picks the screen that rectangle overlaps
 * most, pulls the rectangle into that screen and adds the frame back.
 */
#include "book/ToolBoxPlacement.h"

#include "common/IniFile.h"

#include <algorithm>
#include <utility>

namespace toolbox {

namespace {

const QString kSection = QStringLiteral("ToolBoxOptions");

// The area in pixels as qint64, so large rectangles cannot overflow int; 0 for rectangles that do
// not meet.
qint64 Overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

} // namespace

TStoredPosition ReadToolBoxPosition(const IniFile &ini)
{
    TStoredPosition stored;
    // Each key is read only when present, so a missing key stays empty and ToolBoxPlace uses its
    // default instead of 0.
    for (auto [key, value] : {std::pair{QStringLiteral("Left"), &stored.Left}, {QStringLiteral("Top"), &stored.Top}})
        if (ini.ValueExists(kSection, key))
            *value = ini.ReadInteger(kSection, key, 0);
    return stored;
}

void WriteToolBoxPosition(IniFile &ini, QPoint insideTopLeft)
{
    ini.WriteInteger(kSection, QStringLiteral("Left"), insideTopLeft.x());
    ini.WriteInteger(kSection, QStringLiteral("Top"), insideTopLeft.y());
}

QPoint ToolBoxPlace(const TStoredPosition &stored, QSize box, QMargins frame, const QList<QRect> &screens)
{
    const QList<QRect> areas = screens.isEmpty() ? QList<QRect>{QRect(0, 0, 1024, 768)} : screens;
    const QRect &primary = areas.first();
    // The frame's top-left and size.
    const QSize outer = box.grownBy(frame);
    // Example: primary (0, 0, 1920 x 1080), box 72 x 400, frame 1, 30, 1, 1 (left, top, right,
    // bottom), giving outer 74 x 431. With no stored place, x is 1919 + 1 - 74 - 15 = 1830 and y
    // is 120.
    const QPoint wanted(stored.Left ? *stored.Left - frame.left() : primary.right() + 1 - outer.width() - kRightMargin,
                        stored.Top ? *stored.Top - frame.top() : primary.top() + kDefaultTop);

    QRect screen = primary;
    // best starts at 0, so a rectangle that overlaps no screen stays with the primary one.
    qint64 best = 0;
    for (const QRect &area : areas) {
        const qint64 overlap = Overlap(QRect(wanted, outer), area);
        if (overlap > best) {
            best = overlap;
            screen = area;
        }
    }
    // Right and bottom first, so that a screen smaller than the box keeps
    // its left edge and its caption in sight.
    int left = std::min(wanted.x(), screen.right() + 1 - outer.width());
    left = std::max(left, screen.left());
    int top = std::min(wanted.y(), screen.bottom() + 1 - outer.height());
    top = std::max(top, screen.top() + kDefaultTop);
    return QPoint(left + frame.left(), top + frame.top());
}

} // namespace toolbox
