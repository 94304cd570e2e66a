/*
 * Hosts a book's player page in a web view whose own profile filters every request. The
 * interceptor refuses non-local addresses and files outside the folder that Play records. The two
 * page classes decide navigations and pass outside addresses of the main frame and of new windows
 * to OpenOutside. Play turns the movie string into a file address and loads it; StopPlay loads
 * about:blank. The pages and the interceptor all use the one profile, so the destructor removes
 * the pages before the profile goes.
 */
#include "ui/WebPlayerControl.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

const QUrl kBlank(QStringLiteral("about:blank"));

} // namespace

// Refuses every request of the pages that would leave the machine, and
// files outside the folder of the book played.
class BookOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl &url = info.requestUrl();
        // Data, blob and about:blank pass without the folder test; with bookFolder empty
        // IsInsideFolder is false, so every file request is blocked.
        if (!IsLocalPlayerUrl(url) || (url.isLocalFile() && !IsInsideFolder(url.toLocalFile(), bookFolder)))
            info.block(true);
    }
    QString bookFolder;  // empty: no file at all
};

namespace {

// A window the book opens: its first address goes outside, then it goes.
class NewWindowPage : public QWebEnginePage
{
public:
    NewWindowPage(QWebEngineProfile *profile, std::function<void(const QUrl &)> openOutside, QObject *parent)
        : QWebEnginePage(profile, parent), m_openOutside(std::move(openOutside))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (m_openOutside && url != kBlank)
            m_openOutside(url);
        // Whatever the request, the page deletes itself and refuses the load; only a non-blank
        // address reaches the opener.
        deleteLater();
        return false;
    }

private:
    std::function<void(const QUrl &)> m_openOutside;
};

// The book's page: local addresses load, outside ones of the page itself go
// to the opener, outside ones of its frames are refused.
class PlayerPage : public QWebEnginePage
{
public:
    PlayerPage(QWebEngineProfile *profile, WebPlayerControl *control)
        : QWebEnginePage(profile, control), m_control(control)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (IsLocalPlayerUrl(url))
            return true;
        if (isMainFrame && m_control->OpenOutside)
            m_control->OpenOutside(url);
        // Outside addresses of frames are refused with no call to the opener.
        return false;
    }
    QWebEnginePage *createWindow(WebWindowType) override
    {
        // Parented to the control so the destructor finds it among the children.
        return new NewWindowPage(profile(), m_control->OpenOutside, m_control);
    }

private:
    WebPlayerControl *m_control;
};

} // namespace

QUrl PlayerMovieUrl(const QString &movie)
{
    if (QFileInfo(movie).isFile())
        return QUrl::fromLocalFile(QFileInfo(movie).absoluteFilePath());
    const qsizetype slash = movie.lastIndexOf('/');
    // Example: "/b/main.html?page=3" has its last slash before "main", so the mark is the "?" and
    // the query is "page=3"; a "/" inside the query moves the search past the "?" and gives
    // about:blank.
    const qsizetype mark = movie.indexOf('?', slash + 1);
    if (mark < 0)
        return kBlank;
    const QFileInfo file(movie.left(mark));
    if (!file.isFile())
        return kBlank;
    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    url.setQuery(movie.mid(mark + 1));
    return url;
}

bool IsInsideFolder(const QString &file, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // Links are followed, so that none leads out of the folder.
    const QFileInfo info(file);
    const QString path = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    const QString root = QFileInfo(folder).canonicalFilePath();
    // The added '/' keeps "/b" from matching "/bc/x" and leaves the folder itself outside; a
    // missing folder has an empty canonical path and gives false.
    return !root.isEmpty() && path.startsWith(root + '/');
}

bool IsLocalPlayerUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Schemes are compared in lower case; about:blank counts only as that exact address.
    return scheme == "file" || scheme == "data" || scheme == "blob" || url == kBlank;
}

WebPlayerControl::WebPlayerControl(QWidget *parent) : QWidget(parent)
{
    // A profile of its own that keeps nothing on disk.
    m_profile = new QWebEngineProfile(this);
    m_interceptor = new BookOnlyInterceptor(m_profile);
    m_profile->setUrlRequestInterceptor(m_interceptor);
    QWebEngineSettings *settings = m_profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // window.open needs this to reach createWindow and so NewWindowPage.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);

    m_view = new QWebEngineView(this);
    m_view->setPage(new PlayerPage(m_profile, this));
    connect(m_view, &QWebEngineView::loadFinished, this, &WebPlayerControl::LoadFinished);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

WebPlayerControl::~WebPlayerControl()
{
    // The pages go before the profile they use.
    delete m_view;
    m_view = nullptr;
    // A copy, since deleting a child changes the list.
    const QObjectList owned = children();
    for (QObject *child : owned)
        if (qobject_cast<QWebEnginePage *>(child))
            delete child;
}

void WebPlayerControl::SetMovie(const QString &movie) { m_movie = movie; }

QString WebPlayerControl::Movie() const { return m_movie; }

void WebPlayerControl::Play()
{
    const QUrl url = PlayerMovieUrl(m_movie);
    // A non-file address, such as about:blank, clears the folder, so files are refused.
    m_interceptor->bookFolder = url.isLocalFile() ? QFileInfo(url.toLocalFile()).absolutePath() : QString();
    Show(url);
}

void WebPlayerControl::StopPlay()
{
    m_view->stop();
    Show(kBlank);
}

void WebPlayerControl::Show(const QUrl &url)
{
    m_view->setUrl(url);
}
