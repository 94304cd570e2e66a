// The Insert tool box: a small window kept on top of the main window with a
// column of picture buttons, each showing one of the main window's Add
// commands (the command's own action, under the box's caption and picture).
// It lives while a book is shown and editing is on: the window shows it with
// editing, and it closes itself when the book document closes or has no page
// left. Closing it frees it, stores its place and unchecks View > Show ToolBox.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QToolBar;
class TCommandButton;
class TMainForm;

class TToolBoxForm : public QWidget
{
    Q_OBJECT

public:
    explicit TToolBoxForm(TMainForm &main);

    static constexpr int ButtonCount = 8;
    QToolBar *ToolBar1 = nullptr;
    // In order: Audio, Link, Video, YouTube, Flash (SWF), Button, Picture, Gallery.
    std::array<TCommandButton *, ButtonCount> Buttons{};

    void LoadToolBoxPosition();
    void SaveToolBoxPosition();
    void LoadToolBoxImages();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    TMainForm &FMain;
};

// The one tool box, or null.
extern QPointer<TToolBoxForm> ToolBoxForm;

// Makes the tool box when there is none, then shows it.
void ShowToolBox(TMainForm &main);
// Closes the tool box when there is one, which frees it.
void HideToolBox();
