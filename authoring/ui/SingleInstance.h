// Keeps one instance of the program per user: the first start listens on a
// per-user local socket; a later start connects, asks the first to bring its
// window forward, and ends. Its command line is not passed on.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;
class QWidget;

// The folder of the guard's socket: $XDG_RUNTIME_DIR when it is a folder of
// this user that nobody else may enter, else the private temporary folder.
QString InstanceSocketFolder();

// Full path of the guard's socket, named after the program's GUID
// ({CAF49BBB-AF40-4FDE-8757-51D5AEB5BBBF}) and the user id.
QString InstanceServerName();

class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit TSingleInstance(const QString &serverName = InstanceServerName(), QObject *parent = nullptr);
    ~TSingleInstance() override;

    // True when another instance runs and was asked to come forward: this
    // one must end. False when this one is the first (it now guards), and
    // also when the guard cannot be set up (the program runs unguarded).
    bool RestorePreviousInstance();
    bool IsGuarding() const;
    void Close();

    // What the guarding instance does when a later start asks it to come forward.
    std::function<void()> OnRestoreRequest;

private:
    bool AskRunningInstance();
    void AcceptConnections();
    void ReadRequest(QLocalSocket *socket);

    QString FServerName;
    QLocalServer *FServer = nullptr;
};

// Restores a minimised window, raises and activates it, and puts its active
// modal dialog, when there is one, on top of it.
void BringWindowForward(QWidget *window);

// The program's guard, kept for the life of the process.
void OpenInstanceMapping();
void CloseInstanceMapping();
// With the window to bring forward when a later start asks (looked up then).
bool RestorePreviousInstance(std::function<QWidget *()> windowToRestore);
