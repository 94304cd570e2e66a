// The offline player's window: it unpacks the book its own program file
// carries (player/OfflineBook.h) and plays it full-window in a player
// control at the start page index.html names, under the book's title.
// F5 and the pop-up menu's Refresh reload the player page; a right click
// opens the pop-up menu. Closing the window removes the unpacked book.
#pragma once

#include "player/OfflineBook.h"

#include <QWidget>

#include <functional>

class PlayerControl;
class PlayerMessages;
class QAction;
class QMenu;

class TMainForm : public QWidget
{
    Q_OBJECT

public:
    // Makes the control the window plays in (null when it cannot be made),
    // once a book is unpacked. A control that is a widget fills the window
    // and goes with it; any other stays its maker's.
    using ControlFactory = std::function<PlayerControl *(QWidget *parent)>;

    TMainForm(const ControlFactory &createControl, PlayerMessages &messages, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Unpacks the book of the package exeFile and plays it. On a failure the
    // box "Fail to play!" is shown, the window closes and the result is false.
    bool PlayBook(const QString &exeFile);
    // Plays the current player page again from its start.
    void ReloadMovie();

    QString BookFolder() const { return m_book.BookFolder(); }
    PlayerControl *Control() const { return m_control; }
    QMenu *PopupMenu() const { return m_popupMenu; }
    QAction *RefreshAction() const { return m_refresh; }

protected:
    // The web view makes the window anew as it loads its first page (the
    // window's drawing surface changes); the new window keeps the state the
    // window was shown in, maximised.
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // F5 anywhere in the window, also where the player control has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowPopupMenu(const QPoint &globalPos);
    bool CreateControl();

    ControlFactory m_createControl;
    PlayerMessages &m_messages;
    PlayerControl *m_control = nullptr;
    QWidget *m_panel = nullptr;
    QMenu *m_popupMenu = nullptr;
    QAction *m_refresh = nullptr;
    OfflineBook m_book;
};
