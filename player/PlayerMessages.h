// How the player tells the user that a book cannot be played. The program
// shows a message box; tests put a recorder in its place.
#pragma once

#include <QString>

class QWidget;

class PlayerMessages
{
public:
    virtual ~PlayerMessages() = default;
    // An error box with text, titled caption, over parent.
    virtual void ShowError(QWidget *parent, const QString &text, const QString &caption) = 0;
};

// The message boxes of the program. On the offscreen platform nobody can
// see or close a box, so the text goes to the standard error there instead.
class BoxPlayerMessages : public PlayerMessages
{
public:
    void ShowError(QWidget *parent, const QString &text, const QString &caption) override;
};
