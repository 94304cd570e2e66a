/*
 * Runs the player window. PlayBook unpacks the book through OfflineBook, has the factory make the
 * control inside the panel, takes the title and icon from the book and starts the movie; on any
 * failure it reports, removes what was unpacked and closes the window. An application-wide event
 * filter turns F5 in any widget of the window into ReloadMovie. The pop-up menu serves both the
 * window's own right click and the control's widgets.
 */
#include "player/MainFrm.h"

#include "common/PlayerControl.h"
#include "common/TerminationSignals.h"
#include "player/PlayerMessages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>

namespace {

// The hourglass while the player page reloads, the default cursor after it.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The movie that plays nothing: it lets go of the page before a reload.
const QString kEmptyMovie = QStringLiteral("1.swf ");

} // namespace

TMainForm::TMainForm(const ControlFactory &createControl, PlayerMessages &messages, QWidget *parent)
    : QWidget(parent), m_createControl(createControl), m_messages(messages)
{
    setWindowTitle(QStringLiteral("Loading..."));
    resize(696, 480);

    m_panel = new QWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    (new QVBoxLayout(m_panel))->setContentsMargins(0, 0, 0, 0);

    m_popupMenu = new QMenu(this);
    m_refresh = m_popupMenu->addAction(QStringLiteral("&Refresh      "), this, &TMainForm::ReloadMovie);
    // Shown in the menu; the key itself is read by the window's filter.
    m_refresh->setShortcut(Qt::Key_F5);
    m_refresh->setShortcutContext(Qt::WidgetShortcut);
    m_popupMenu->addAction(QStringLiteral("&Exit"), this, &QWidget::close);

    // The filter is installed on the application, not on the window, so key presses that go
    // straight to the control's child widgets are seen too; the destructor removes it.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm()
{
    qApp->removeEventFilter(this);
    m_book.Close();
}

bool TMainForm::PlayBook(const QString &exeFile)
{
    QString error;
    // The window's event loop does not run yet: a SIGTERM is seen by its flag.
    if (m_book.Open(exeFile, &error, TerminationRequested) && !CreateControl())
        error = QStringLiteral("The player control cannot be made");
    // error stays empty only when the book opened and the control was made; CreateControl is not
    // tried after a failed Open.
    if (error.isEmpty()) {
        const TStartPage &start = m_book.StartPage();
        if (start.Found)
            setWindowTitle(start.Title);
        if (!m_book.IconFile().isEmpty())
            setWindowIcon(QIcon(m_book.IconFile()));
        m_control->SetMovie(m_book.Movie());
        m_control->Play();
        return true;
    }
    // The box's caption is still "Loading...", as the book's title is set only on success.
    std::fprintf(stderr, "vornel: %s\n", qPrintable(error));
    m_book.Close();
    if (!TerminationRequested())  // asked to end: nobody waits for a box
        m_messages.ShowError(this, QStringLiteral("Fail to play!"), windowTitle());
    close();
    return false;
}

bool TMainForm::CreateControl()
{
    if (m_control || !m_createControl)
        return m_control != nullptr;
    m_control = m_createControl(m_panel);
    auto *widget = dynamic_cast<QWidget *>(m_control);
    // A control that is not a widget is neither laid out nor given the pop-up menu, but still
    // counts as made.
    if (!widget)
        return m_control != nullptr;
    m_panel->layout()->addWidget(widget);
    // The web view asks for its menu itself: ours takes its place.
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(widget);
    // The control and each child it has at this point get the custom policy, so a right click
    // anywhere in it opens our menu at the clicked point.
    for (QWidget *w : widgets) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &pos) { ShowPopupMenu(w->mapToGlobal(pos)); });
    }
    widget->setFocus();
    return true;
}

void TMainForm::ReloadMovie()
{
    if (!m_control)
        return;
    WaitCursor wait;
    // The saved movie is restored after the empty one, so the reload plays the page shown at the
    // time, not the book's start page.
    const QString movie = m_control->Movie();
    m_control->StopPlay();
    m_control->SetMovie(kEmptyMovie);
    m_control->SetMovie(movie);
    m_control->Play();
}

bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::WinIdChange && isVisible())
        if (QWindow *window = windowHandle(); window && window->windowStates() != windowState())
            window->setWindowStates(windowState());
    return QWidget::event(event);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The control stops before the folder it plays from is removed.
    if (m_control)
        m_control->StopPlay();
    m_book.Close();
    event->accept();
}

void TMainForm::contextMenuEvent(QContextMenuEvent *event) { ShowPopupMenu(event->globalPos()); }

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only a bare F5 is taken and consumed; other keys, and F5 with modifiers, go on as usual.
        if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
            ReloadMovie();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::ShowPopupMenu(const QPoint &globalPos) { m_popupMenu->popup(globalPos); }
