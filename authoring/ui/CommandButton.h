// A tool button that shows a command's one action (enabled state, shortcut,
// check state, and the tip that says why it is off) under a caption, picture
// and hint of its own, as the Insert tool box words and draws its commands.
#pragma once

#include <QIcon>
#include <QToolButton>

class TCommandButton : public QToolButton
{
    Q_OBJECT

public:
    TCommandButton(QAction *command, const QString &caption, const QString &hint, QWidget *parent = nullptr);

    void SetPicture(const QIcon &picture);

protected:
    void actionEvent(QActionEvent *e) override;

private:
    void ShowOwnLook();  // again after the action changed, which resets the button

    QString FCaption;
    QString FHint;  // the tip while the command can run; empty: the caption
    QIcon FPicture;
};
