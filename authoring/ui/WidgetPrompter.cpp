/*
 * Implements the Prompter interface with Qt widgets: message boxes, file and folder dialogs, and
 * opening addresses on the desktop or in a browser. InstallWidgetPrompter registers a single
 * function-local static instance. Because of that, the pointer given to SetDefaultPrompter stays
 * valid until the program exits. RunsWithoutScreen tells callers from the Qt platform name whether
 * any dialog could be answered at all.
 */
#include "ui/WidgetPrompter.h"

#include "book/Prompter.h"
#include "common/WebBrowser.h"
#include "ui/ProgressFrm.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

class WidgetPrompter : public Prompter
{
public:
    TMsgResult MessageBox(const QString &text, const QString &caption, TMsgButtons buttons, TMsgIcon icon) override
    {
        // Above the progress window too, which stays on top while an import
        // tells why it stopped.
        QWidget *owner = QuestionOwner();
        QMessageBox box(owner);
        // The owner may be null, in which case the box is unowned and does not stay on top.
        box.setWindowFlag(Qt::WindowStaysOnTopHint, owner && owner == ProgressForm);
        box.setWindowTitle(caption);
        box.setText(text);
        switch (icon) {
        case TMsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case TMsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case TMsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case TMsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case TMsgIcon::None: break;
        }
        switch (buttons) {
        case TMsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case TMsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case TMsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case TMsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Ok: return TMsgResult::Ok;
        case QMessageBox::Yes: return TMsgResult::Yes;
        case QMessageBox::No: return TMsgResult::No;
        // Any other result, such as Cancel or a box closed without a button, maps to Cancel.
        default: return TMsgResult::Cancel;
        }
    }

    QStringList OpenFiles(const QString &caption, const QString &folder, const QString &filter, bool multi) override
    {
        QWidget *owner = QApplication::activeWindow();
        if (multi)
            return QFileDialog::getOpenFileNames(owner, caption, folder, filter);
        const QString f = QFileDialog::getOpenFileName(owner, caption, folder, filter);
        // An empty name means the user cancelled, so an empty list is returned rather than a list
        // holding one empty name.
        return f.isEmpty() ? QStringList() : QStringList{f};
    }

    QString SaveFile(const QString &caption, const QString &startPath, const QString &filter,
                     const QString &defaultSuffix) override
    {
        // A dialog object is used instead of the static helper so that the default suffix can be
        // set: a typed name "book" with suffix "qlp" becomes "book.qlp".
        QFileDialog dlg(QApplication::activeWindow(), caption, startPath, filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(defaultSuffix);
        // Checked before first(), which must not be called on an empty list.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        return dlg.selectedFiles().first();
    }

    QString BrowseFolder(const QString &title, const QString &startFolder) override
    {
        // Cancelling gives an empty string.
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
    }

    bool OpenUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    bool OpenInBrowser(const QUrl &url) override { return OpenInWebBrowser(url); }
};

} // namespace

void InstallWidgetPrompter()
{
    // Static, so it outlives every caller that holds the default prompter.
    static WidgetPrompter widgets;
    SetDefaultPrompter(&widgets);
}

bool RunsWithoutScreen()
{
    const QString platform = QGuiApplication::platformName();
    // Only these two platform names count as running without a screen; every other platform is
    // assumed to have one.
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}
