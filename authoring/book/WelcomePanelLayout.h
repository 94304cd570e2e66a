// The welcome panel's fixed layout: a 500 x 380 panel centred in the view,
// the welcome picture at the top, the program's name under it, the rows of
// the recent projects below, the "Don't show this dialog again" box at the
// bottom. Rectangles are in the panel.
#pragma once

#include "book/RecentProjects.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace welcomepanel {

constexpr QSize kPanel(500, 380);
constexpr QRect kPicture(20, 12, 460, 92);
constexpr QRect kAppName(20, 108, 460, 32);
// The recent rows: 320 wide, as the shortened paths (290 pixels) need.
constexpr int kRowLeft = 90, kRowTop = 150, kRowHeight = 22, kRowWidth = 320;
constexpr QRect kCheckBox(20, 352, 460, 22);

// Row 0 is the newest project.
constexpr QRect RowRect(int row) { return QRect(kRowLeft, kRowTop + row * kRowHeight, kRowWidth, kRowHeight); }

// The panel's top-left in a view of the given size: centred, never above
// or left of the view's corner.
QPoint PanelPlace(QSize view);

static_assert(kRowTop + RecentProjects::MaxWelcomeRows * kRowHeight <= kCheckBox.top(),
              "the last recent row ends above the check box");
static_assert(kCheckBox.bottom() < kPanel.height(), "the check box lies inside the panel");

} // namespace welcomepanel
