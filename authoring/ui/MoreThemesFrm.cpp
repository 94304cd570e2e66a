/*
 * Lets the user pick a theme archive and import it into the theme roots, returning the imported
 * theme's name. The Select button fills the edit from a file picker and remembers the folder.
 * Import passes the edit's text to the import routine and closes the dialog with OK only when a
 * theme is installed, storing the name that ShowMoreThemes then returns. A failed import is logged
 * and reported in a box, and the dialog stays open with focus back in the edit.
 */
#include "ui/MoreThemesFrm.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "book/ThemeImport.h"
#include "common/AppPaths.h"
#include "ui/MainFrm.h"

#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TMoreThemesForm::TMoreThemesForm(const ThemeRoots &roots, QWidget *parent)
    : QDialog(parent)
    , Roots(roots)
{
    setWindowTitle(QStringLiteral("More Themes"));
    resize(495, 161);
    auto *layout = new QVBoxLayout(this);
    auto *label1 = new QLabel(
        QStringLiteral("Please click \"Select...\" button to select theme. Then click \"Import\" button to import it "
                       "into this  software. You can click \"Download Themes...\" button to download more themes "
                       "from our website."),
        this);
    label1->setWordWrap(true);
    layout->addWidget(label1);

    auto *row = new QHBoxLayout;
    edtTheme = new QLineEdit(this);
    edtTheme->setObjectName("edtTheme");
    auto *btnSelectTheme = new QPushButton(QStringLiteral("Select..."), this);
    btnSelectTheme->setObjectName("btnSelectTheme");
    row->addWidget(edtTheme, 1);
    row->addWidget(btnSelectTheme);
    layout->addLayout(row);

    auto *buttons = new QHBoxLayout;
    auto *btnDownloadTheme = new QPushButton(QStringLiteral("Download Themes..."), this);
    auto *btnImportTheme = new QPushButton(QStringLiteral("Import"), this);
    auto *btnCancel = new QPushButton(QStringLiteral("Close"), this);
    btnDownloadTheme->setObjectName("btnDownloadTheme");
    // The maker's site may not be set: the text still names the button, which says why it does nothing.
    const bool hasThemesPage = !MakerSitePage("themes/").isEmpty();
    btnDownloadTheme->setEnabled(hasThemesPage);
    btnDownloadTheme->setToolTip(hasThemesPage ? QString() : QString::fromLatin1(NoMakerAddress));
    btnImportTheme->setObjectName("btnImportTheme");
    btnCancel->setObjectName("btnCancel");
    // Import is the default button, so Enter in the edit runs the import.
    btnImportTheme->setDefault(true);
    buttons->addWidget(btnDownloadTheme);
    buttons->addStretch();
    buttons->addWidget(btnImportTheme);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnSelectTheme, &QPushButton::clicked, this, &TMoreThemesForm::btnSelectThemeClick);
    connect(btnDownloadTheme, &QPushButton::clicked, this, &TMoreThemesForm::btnDownloadThemeClick);
    // This lambda is the dialog's only accept path, so OK means a theme was installed.
    connect(btnImportTheme, &QPushButton::clicked, this, [this] {
        if (ImportTheme())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &TMoreThemesForm::reject);
}

bool TMoreThemesForm::ImportTheme()
{
    // Cleared first so a failed import leaves no name from an earlier success.
    FImportedName.clear();
    const ThemeImportResult result = ::ImportTheme(Roots, edtTheme->text());
    if (result.Imported) {
        FImportedName = result.Name;
        return true;
    }
    // The technical text goes to the log even when a friendlier message is shown.
    if (!result.ErrorText.isEmpty())
        qWarning().noquote() << "Theme import:" << result.ErrorText;
    // The box prefers Message as a warning and falls back to ErrorText as an error; with both
    // empty no box appears.
    if (!result.Message.isEmpty())
        prompter().MessageBox(result.Message, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Warning);
    else if (!result.ErrorText.isEmpty())
        prompter().MessageBox(result.ErrorText, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    // Focus returns to the edit only when it can take it, ready for a retry.
    if (edtTheme->isEnabled() && edtTheme->isVisible())
        edtTheme->setFocus();
    return false;
}

void TMoreThemesForm::btnSelectThemeClick()
{
    const QString programIni = ProgramIniPath();
    const QStringList chosen = prompter().OpenFiles(QStringLiteral("Select Theme File"),
                                                    ThemePickerStartFolder(programIni, GetPersonalFolder()),
                                                    QStringLiteral("Quillora Theme File (*.zip)"), false);
    // Nothing chosen, or a path that is not a regular file, leaves the edit unchanged.
    if (chosen.isEmpty() || !QFileInfo(chosen.first()).isFile())
        return;
    edtTheme->setText(chosen.first());
    // The chosen file is recorded so the next picker can start in its folder.
    RememberThemePickerFolder(programIni, chosen.first());
}

void TMoreThemesForm::btnDownloadThemeClick()
{
    OpenMakerAddress(MakerSitePage("themes/"));
}

QString ShowMoreThemes(const ThemeRoots &roots, QWidget *parent)
{
    TMoreThemesForm form(roots, parent);
    // Any way of closing other than a successful import returns an empty string.
    return form.exec() == QDialog::Accepted ? form.ImportedName() : QString();
}
