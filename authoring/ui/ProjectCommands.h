// The main window's project helper: the book's life cycle and the welcome
// panel's recent-project rows (MainFrmProject.cpp wires them to the window).
#pragma once

#include "book/ProjectLifecycle.h"
#include "book/RecentProjects.h"

#include <array>

class QLabel;
class QToolButton;

// One recent-project row of the welcome panel.
struct TRecentRow
{
    QToolButton *btnOpen = nullptr;  // flat, covers the row; its hint holds the full path
    QLabel *imgOpen = nullptr;
    QLabel *lblOpen = nullptr;       // the path shortened to fit
};

struct TProjectCommands
{
    explicit TProjectCommands(BookDocument &book) : Life(book) {}

    ProjectLifecycle Life;
    std::array<TRecentRow, RecentProjects::MaxWelcomeRows> Rows;
};
