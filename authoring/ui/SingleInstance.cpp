/*
 * Keeps one running copy per user through a local socket whose path joins a per-user folder and
 * the user id. RestorePreviousInstance first connects and sends one request line. When nobody
 * answers, it removes any leftover socket and listens. Each accepted connection from the same uid
 * then has one line read and compared before OnRestoreRequest runs. The free functions share one
 * process-wide guard in g_guard, so OpenInstanceMapping must come before the free
 * RestorePreviousInstance, which otherwise returns false.
 */
#include "ui/SingleInstance.h"

#include "common/AppPaths.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ReadRequest compares the whole line, newline included, so both sides must send exactly this.
const char RestoreRequest[] = "RESTORE\n";
// Bounds each of the connect, write and disconnect waits, so an unresponsive peer can hold up a
// start for up to 3 × 2000 = 6000 ms.
constexpr int WriteTimeoutMs = 2000;

// The peer of a connection runs as this user (the socket's folder and
// permissions already keep others out; this holds even if they were wrong).
bool PeerIsThisUser(const QLocalSocket *socket)
{
    struct ucred cred {};
    socklen_t length = sizeof cred;
    const int fd = int(socket->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return false;
    return cred.uid == getuid();
}

bool IsPrivateFolderOfThisUser(const QString &folder)
{
    struct stat st {};
    // lstat keeps a symlink from passing as the folder, and an unset variable gives an empty
    // string and fails. Mode 0700 passes; 0750 fails on the group bits.
    if (folder.isEmpty() || lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

} // namespace

QString InstanceSocketFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (IsPrivateFolderOfThisUser(runtime))
        return IncludeTrailingSlash(runtime);
    return GetTempFolder();
}

QString InstanceServerName()
{
    // Socket paths are limited to 107 bytes: the GUID's first group stands for it.
    return InstanceSocketFolder() + QStringLiteral("quillora-caf49bbb-") + QString::number(getuid());
}

TSingleInstance::TSingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent), FServerName(serverName)
{
}

TSingleInstance::~TSingleInstance() { Close(); }

bool TSingleInstance::IsGuarding() const { return FServer && FServer->isListening(); }

void TSingleInstance::Close()
{
    if (FServer) {
        FServer->close();
        delete FServer;
        FServer = nullptr;
    }
}

// Returns true as soon as it is connected, without waiting for a reply; a failed or timed-out
// connect is read as no live instance.
bool TSingleInstance::AskRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(FServerName);
    if (!socket.waitForConnected(WriteTimeoutMs))
        return false;
    socket.write(RestoreRequest);
    socket.waitForBytesWritten(WriteTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WriteTimeoutMs);
    return true;
}

// Asking comes before removeServer, else a live instance's socket would be deleted; a guarding
// instance returns false so it never connects to itself.
bool TSingleInstance::RestorePreviousInstance()
{
    if (IsGuarding())
        return false;
    if (AskRunningInstance())
        return true;
    // Nobody answers: a socket left by a killed instance goes away.
    QLocalServer::removeServer(FServerName);
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (FServer->listen(FServerName)) {
        connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::AcceptConnections);
        return false;
    }
    Close();
    // Another instance started at the same moment and listens now.
    if (AskRunningInstance())
        return true;
    return false;  // no guard: run as if first
}

void TSingleInstance::AcceptConnections()
{
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QLocalSocket *socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        // Bytes that arrived before readyRead was connected raise no new signal, so they are read
        // now.
        if (socket->bytesAvailable() > 0)
            ReadRequest(socket);
    }
}

void TSingleInstance::ReadRequest(QLocalSocket *socket)
{
    // A partial line waits for more data; past 64 bytes, far above the 8-byte request, the peer is
    // dropped.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > 64)
            socket->abort();  // no request is that long
        return;
    }
    const QByteArray line = socket->readLine(64);
    socket->disconnectFromServer();
    if (line == RestoreRequest && OnRestoreRequest)
        OnRestoreRequest();
}

void BringWindowForward(QWidget *window)
{
    if (!window)
        return;
    // Clears only the minimised bit, so a maximised or full-screen state comes back.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    QWidget *popup = QApplication::activeModalWidget();
    if (popup && popup != window && popup->isVisible() && popup->isEnabled()) {
        popup->raise();
        popup->activateWindow();
    }
}

namespace {
std::unique_ptr<TSingleInstance> g_guard;
}

void OpenInstanceMapping()
{
    if (!g_guard)
        g_guard = std::make_unique<TSingleInstance>();
}

void CloseInstanceMapping() { g_guard.reset(); }

bool RestorePreviousInstance(std::function<QWidget *()> windowToRestore)
{
    if (!g_guard)
        return false;
    // The window is looked up when a request arrives; a null result makes BringWindowForward do
    // nothing.
    g_guard->OnRestoreRequest = [windowToRestore] { BringWindowForward(windowToRestore ? windowToRestore() : nullptr); };
    return g_guard->RestorePreviousInstance();
}
