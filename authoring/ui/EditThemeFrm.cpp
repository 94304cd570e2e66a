/*
 * Builds the icon editor: a fixed-size preview canvas with one tool button per theme icon slot,
 * set in two strips, and OK / Cancel below it. The constructor reads the theme's catalogue entry,
 * places the buttons, and then loads the theme's background and icons into the preview. A click on
 * a button picks a PNG, which is shown at once and kept in FPicked under the slot's key. Nothing
 * is written until accept hands FPicked to SaveThemeEdits; FResult holds that call's result after
 * OK and 255 after Cancel, and ShowEditTheme returns it.
 */
#include "ui/EditThemeFrm.h"

#include "book/Prompter.h"
#include "book/ThemeImport.h"
#include "book/ThemeXml.h"
#include "common/AppPaths.h"
#include "ui/DialogRows.h"
#include "ui/ObjectControls.h"
#include "ui/ThemePreviewView.h"

#include <QBoxLayout>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The picture controls in ThemeIconSlots() order.
const char *const kPictureNames[] = {
    "imgTOC",       "imgThumbs",   "imgEmail",      "imgShare",        "imgPrint",   "imgPDF",
    "imgDownload",  "imgIssues",   "imgSettings",   "imgAbout",        "imgClose",   "imgHelp",
    "imgInfo",      "imgBack",     "imgForward",    "imgFirstPage",    "imgPrevPage", "imgNextPage",
    "imgLastPage",  "imgZoomIn",   "imgZoomOut",    "imgSearch",       "imgAutoFlip", "imgBookmark",
    "imgNotes",     "imgHighlight", "imgFullscreen", "imgExitFullscreen", "imgAudioOff", "imgAudioOn",
};

// The first 11 slots form a column at the canvas's left edge; the others form a row along its
// bottom.
constexpr int kLeftCount = 11;

} // namespace

TEditThemeForm::TEditThemeForm(const ThemeRoots &roots, int themeIndex, QWidget *parent)
    : QDialog(parent)
    , Roots(roots)
    , FThemeIndex(themeIndex)
{
    setWindowTitle(QStringLiteral("Edit Theme"));

    // An unknown index leaves the name and folder empty and FChangeable false, so FThemeXml stays
    // empty as well.
    const std::optional<ThemeEntry> entry = ReadThemeEntry(ThemeCatalogueFile(Roots), themeIndex);
    if (entry) {
        FThemeName = entry->Name;
        FThemeFolder = ThemeFolder(Roots, *entry);
        FChangeable = entry->EnableChange;
    }
    // The folder and "theme.xml" are joined without a separator.
    FThemeXml = FThemeFolder.isEmpty() ? QString() : FThemeFolder + "theme.xml";

    auto *label1 = new QLabel(QStringLiteral("Please click the button to select your own icon for the button."), this);
    auto *label2 = new QLabel(
        QStringLiteral("The format of icon file should be PNG and the resolution should be 27 x 27 pixels.  "), this);

    // The preview is a canvas: each icon button lies where the player shows that icon.
    imgBackground = new TThemePreviewView(this);
    imgBackground->setObjectName("imgBackground");
    imgBackground->setFixedSize(871, 490);
    imgBackground->SetBookPicture(ProgramFolder() + "images/book.png");

    const std::vector<ThemeIconSlot> &table = ThemeIconSlots();
    // kPictureNames is indexed by slot, so it needs an entry for each slot in the table.
    for (size_t i = 0; i < table.size(); ++i) {
        auto *button = new QToolButton(imgBackground);
        button->setObjectName(kPictureNames[i]);
        button->setToolTip(QString::fromLatin1(table[i].Hint));
        button->setAutoRaise(true);
        const bool left = int(i) < kLeftCount;
        // Left slots get 27-pixel icons in 31-pixel buttons at x 14, y 20 + i*38 (slot 0 at y 20,
        // slot 10 at y 400); bottom slots get 32-pixel icons in 36-pixel buttons at y 448, x 70 +
        // (i-11)*38 (slot 11 at x 70, slot 12 at x 108).
        const int size = left ? 27 : 32;
        button->setIconSize(QSize(size, size));
        button->setGeometry(left ? QRect(14, 20 + int(i) * 38, size + 4, size + 4)
                                 : QRect(70 + (int(i) - kLeftCount) * 38, 448, size + 4, size + 4));
        // i is captured by value, so each button picks the file for its own slot.
        connect(button, &QToolButton::clicked, this, [this, i] { PickIconFile(i); });
        FPictures.push_back(button);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TEditThemeForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TEditThemeForm::reject);

    auto *column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    column->addWidget(label1);
    column->addWidget(label2);
    column->addSpacing(4);
    column->addWidget(imgBackground);
    column->addSpacing(8);
    column->addWidget(buttons);
    FitToLayout(this);

    // The page buttons' first positions are kept so that LoadThemePreview can put them back before
    // it applies theme 0's offset; without this, each reload would move them another 4 pixels. The
    // table needs slots keyed "prevpage" and "nextpage", since Picture returns null otherwise.
    FPrevPagePos = Picture("prevpage")->pos();
    FNextPagePos = Picture("nextpage")->pos();
    LoadThemePreview();
}

// A linear search over the slots; the result is null when no key matches.
QToolButton *TEditThemeForm::Picture(const QString &key) const
{
    const std::vector<ThemeIconSlot> &table = ThemeIconSlots();
    for (size_t i = 0; i < table.size(); ++i)
        if (ThemeIconKey(table[i]) == key)
            return FPictures[i];
    return nullptr;
}

void TEditThemeForm::LoadThemePreview()
{
    const ThemeDescription theme = ReadThemeDescription(FThemeFolder);
    // An unreadable theme leaves the canvas and the buttons as they are.
    if (!theme.Valid)
        return;
    imgBackground->SetBackgroundColor(ColorOfValue(theme.Background));
    if (theme.BackgroundImage.isEmpty())
        imgBackground->ClearBackgroundPicture();
    else
        imgBackground->SetBackgroundPicture(theme.BackgroundImage, TThemePreviewView::Stretch);
    Picture("prevpage")->move(FPrevPagePos);
    Picture("nextpage")->move(FNextPagePos);
    const std::vector<ThemeIconSlot> &table = ThemeIconSlots();
    for (size_t i = 0; i < table.size(); ++i) {
        const QString file = theme.Icons.value(ThemeIconKey(table[i]));
        // A slot without an icon file keeps its button as it is.
        if (file.isEmpty())
            continue;
        FPictures[i]->setIcon(QIcon(file));
        // Theme 0's page buttons sit a little higher and further left.
        const QString key = ThemeIconKey(table[i]);
        // For example, theme 0's prevpage button at its saved position (14, 400) moves to (10,
        // 396).
        if (FThemeIndex == 0 && (key == QLatin1String("prevpage") || key == QLatin1String("nextpage")))
            FPictures[i]->move(FPictures[i]->pos() - QPoint(4, 4));
    }
}

void TEditThemeForm::PickIconFile(size_t slot)
{
    const QString programIni = ProgramIniPath();
    const QStringList chosen = prompter().OpenFiles(
        QStringLiteral("Select icon file for button - %1").arg(FPictures[slot]->toolTip()),
        ThemePickerStartFolder(programIni, GetPersonalFolder()), QStringLiteral("PNG File (*.png)"), false);
    if (chosen.isEmpty() || !QFileInfo(chosen.first()).isFile())
        return;
    RememberThemePickerFolder(programIni, chosen.first());
    // insert replaces an earlier pick for the same slot, so only the latest file is saved.
    FPicked.insert(ThemeIconKey(ThemeIconSlots()[slot]), chosen.first());
    FPictures[slot]->setIcon(QIcon(chosen.first()));
}

void TEditThemeForm::accept()
{
    QString errorText;
    // Save errors are only logged; the dialog still closes and FResult is returned.
    FResult = SaveThemeEdits(Roots, FThemeIndex, FPicked, &errorText);
    if (!errorText.isEmpty())
        qWarning().noquote() << "Theme pictures:" << errorText;
    QDialog::accept();
}

void TEditThemeForm::reject()
{
    // 255 is the same value that ShowEditTheme returns when the dialog isn't accepted.
    FResult = 255;
    QDialog::reject();
}

int ShowEditTheme(const ThemeRoots &roots, int themeIndex, QWidget *parent)
{
    TEditThemeForm form(roots, themeIndex, parent);
    return form.exec() == QDialog::Accepted ? form.Result() : 255;
}
