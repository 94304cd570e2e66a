// The welcome panel's fixed layout: a 640 x 420 panel centred in the view,
// its picture behind everything. At the top the program's name; in the
// middle band the recent projects and "Open Project..." on the left, "Create
// New Project" and the help links on the right (the embedded quick-start
// form covers the whole band while there are no recent projects); at the
// bottom the website line and the "Don't show this dialog again" box.
// Rectangles are in the panel.
#pragma once

#include "book/RecentProjects.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace welcomepanel {

constexpr QSize kPanel(640, 420);
constexpr QRect kPicture(0, 0, 640, 420);
constexpr QRect kAppName(20, 34, 600, 36);
// The band the embedded quick-start form takes: left 0, top 103, 263 high.
constexpr QRect kQuickStart(0, 103, 640, 263);

// Left column: the heading, the recent rows (320 wide, as the shortened
// paths of 290 pixels need), and "Open Project..." under the ninth row.
constexpr QRect kRecentHeading(20, 106, 320, 20);
constexpr int kRowLeft = 20, kRowTop = 128, kRowHeight = 22, kRowWidth = 320;
constexpr QRect kOpenProject(kRowLeft, kRowTop + RecentProjects::MaxWelcomeRows * kRowHeight + 4, kRowWidth, kRowHeight);

// Right column.
constexpr QRect kNewHeading(370, 106, 250, 20);
constexpr QRect kNewProject(370, 130, 150, 28);
constexpr QRect kGettingStarted(370, 200, 250, 22);
constexpr QRect kHelpDocument(370, 226, 250, 22);
constexpr QRect kTutorials(370, 252, 250, 22);

// Bottom.
constexpr QRect kWebsite(20, 370, 600, 20);
constexpr QRect kCheckBox(20, 394, 300, 22);

// Row 0 is the newest project.
constexpr QRect RowRect(int row) { return QRect(kRowLeft, kRowTop + row * kRowHeight, kRowWidth, kRowHeight); }

// The panel's top-left in a view of the given size: centred, never above
// or left of the view's corner.
QPoint PanelPlace(QSize view);

static_assert(kOpenProject.bottom() < kQuickStart.bottom(), "the left column ends inside the middle band");
static_assert(kTutorials.bottom() < kQuickStart.bottom(), "the right column ends inside the middle band");
static_assert(kQuickStart.bottom() < kWebsite.top() && kWebsite.bottom() < kCheckBox.top(),
              "the bottom lines lie under the middle band");
static_assert(kCheckBox.bottom() < kPanel.height(), "the check box lies inside the panel");

} // namespace welcomepanel
