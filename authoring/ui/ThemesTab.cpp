/*
 * Builds the Themes tab: a combo box whose item data is each theme's catalogue section index, or
 * kModifiedEntry for an unsaved edit entry, above a fixed 480×300 preview carrying 8 side and 10
 * bottom icon labels, plus the command buttons. A user's choice previews the theme and emits
 * ThemeChosen and Changed. Appearance edits reach MarkThemeModified and RefreshBackgroundPreview,
 * and after OK ApplyThemeEdits writes a "(Modified)" entry into the catalogue. FPreviewReady is
 * false while a preview loads and before the first show, so calls that come back from the emitted
 * look do nothing. The commands run through replaceable std::function members.
 */
#include "ui/ThemesTab.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "book/ThemeCatalogueEdits.h"
#include "book/ThemeXml.h"
#include "common/AppPaths.h"
#include "ui/ObjectControls.h"
#include "ui/EditThemeFrm.h"
#include "ui/MoreThemesFrm.h"
#include "ui/ThemePreviewView.h"

#include <QComboBox>
#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Catalogue section indexes start at 0, so -1 cannot clash with a real section.
constexpr int kModifiedEntry = -1;  // item data of an unsaved "(Modified)" entry

// Slots of the preview: side menu, then bottom bar.
const char *const kLeftSlots[] = {"toc", "thumbs", "email", "print", "issues", "download", "setting"};
// Entry i fills imgBottom[i]; entries 1 and 2, the previous and next page buttons, are the ones
// PreviewTheme shifts for theme 0.
const char *const kBottomSlots[] = {"firstpage", "prevpage", "nextpage", "lastpage", "zoom",
                                    "search",    "bookmark", "notes",    "fullscreen", "autoflip"};

TColor toTColor(const QColor &colour)
{
    // Packs red into the low byte: QColor(255, 128, 0) becomes 0x0080FF.
    return TColor(colour.red()) | TColor(colour.green()) << 8 | TColor(colour.blue()) << 16;
}

QLabel *iconSlot(QWidget *parent, int size, const QPoint &place)
{
    auto *label = new QLabel(parent);
    label->setGeometry(QRect(place, QSize(size, size)));
    // Scaling the contents lets icons of any size fill the square slot.
    label->setScaledContents(true);
    return label;
}

} // namespace

TThemesTab::TThemesTab(const ThemeRoots &roots, QWidget *parent)
    : QWidget(parent)
    , Roots(roots)
{
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Theme:"), this));
    cbxThemes = new QComboBox(this);
    cbxThemes->setObjectName("cbxThemes");
    cbxThemes->setMaxVisibleItems(30);
    cbxThemes->setMinimumContentsLength(20);
    row->addWidget(cbxThemes, 1);
    btnEditTheme = new QPushButton(QStringLiteral("&Edit"), this);
    btnSaveAs = new QPushButton(QStringLiteral("&Save As"), this);
    btnDelete = new QPushButton(QStringLiteral("&Delete"), this);
    btnMoreThemes = new QPushButton(QStringLiteral("&More Themes..."), this);
    btnEditTheme->setObjectName("btnEditTheme");
    btnSaveAs->setObjectName("btnSaveAs");
    btnDelete->setObjectName("btnDelete");
    btnMoreThemes->setObjectName("btnMoreThemes");
    for (QPushButton *button : {btnEditTheme, btnSaveAs, btnDelete, btnMoreThemes})
        row->addWidget(button);
    layout->addLayout(row);

    imgBackground = new TThemePreviewView(this);
    imgBackground->setObjectName("imgBackground");
    imgBackground->setFixedSize(480, 300);
    imgBackground->SetBookPicture(ProgramFolder() + "images/book.png");
    // Side slots step 31 px down from y 40 with 4 px gaps, the eighth at y 257; bottom slots step
    // 36 px from x 60, and the tenth ends at x 415, inside the 480 px view.
    for (int i = 0; i < 8; ++i) {
        imgLeft[i] = iconSlot(imgBackground, 27, QPoint(10, 40 + i * 31));
        imgLeft[i]->setObjectName(QStringLiteral("imgLeft%1").arg(i + 1));
    }
    for (int i = 0; i < 10; ++i) {
        imgBottom[i] = iconSlot(imgBackground, 32, QPoint(60 + i * 36, 258));
        imgBottom[i]->setObjectName(QStringLiteral("imgBottom%1").arg(i + 1));
    }
    // Kept before any move, so PreviewTheme can put these two back each time instead of shifting
    // them again on every theme-0 preview.
    FBottom2Pos = imgBottom[1]->pos();
    FBottom3Pos = imgBottom[2]->pos();
    layout->addWidget(imgBackground, 0, Qt::AlignHCenter);
    layout->addStretch();

    AskThemeName = [this](const QString &prompt) {
        QInputDialog dialog(this);
        PrepareThemeNameDialog(dialog, prompt);
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    };
    EditTheme = [this](int index) { return ShowEditTheme(Roots, index, this); };
    ImportTheme = [this] { return ShowMoreThemes(Roots, this); };

    // activated fires only on a user's choice, not on setCurrentIndex, so selections made in code
    // emit nothing.
    connect(cbxThemes, &QComboBox::activated, this, &TThemesTab::cbxThemesChange);
    connect(btnEditTheme, &QPushButton::clicked, this, &TThemesTab::btnEditThemeClick);
    connect(btnSaveAs, &QPushButton::clicked, this, &TThemesTab::btnSaveAsClick);
    connect(btnDelete, &QPushButton::clicked, this, &TThemesTab::btnDeleteClick);
    connect(btnMoreThemes, &QPushButton::clicked, this, &TThemesTab::btnMoreThemesClick);
}

void TThemesTab::LoadThemeList()
{
    cbxThemes->clear();
    const std::vector<ThemeEntry> entries = ReadThemeCatalogue(Roots);
    // Unnamed sections are skipped, but the data keeps the section index, so positions and indexes
    // can differ: sections A, unnamed, B put B at position 1 with data 2.
    for (size_t index = 0; index < entries.size(); ++index)
        if (!entries[index].Name.isEmpty())
            cbxThemes->addItem(entries[index].Name, int(index));
    if (cbxThemes->count() > 0)
        cbxThemes->setCurrentIndex(0);
}

void TThemesTab::SelectTheme(int index, const QString &name)
{
    // The name is tried first, then the index, and position 0 is used when neither is found.
    const int named = name.isEmpty() ? -1 : cbxThemes->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const int position = named >= 0 ? named : cbxThemes->findData(index);
    cbxThemes->setCurrentIndex(position < 0 ? 0 : position);
}

int TThemesTab::ThemeIndex() const
{
    const int data = cbxThemes->currentData().toInt();
    // A "(Modified)" entry maps to the catalogue size, which is the index its section gets when
    // ApplyThemeEdits appends it: with 12 sections, 12.
    if (cbxThemes->currentIndex() >= 0 && data == kModifiedEntry)
        return int(ReadThemeCatalogue(Roots).size());  // the section ApplyThemeEdits appends
    return data;
}

QString TThemesTab::ThemeName() const
{
    return cbxThemes->currentText();
}

bool TThemesTab::ThemeInList(const QString &name) const
{
    return cbxThemes->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

QString TThemesTab::sourceName() const
{
    const QString name = cbxThemes->currentText();
    const int marker = name.indexOf(QLatin1String("(Modified"));
    // A catalogue theme of the full name keeps it whole; otherwise the text from "(Modified" on is
    // cut, so "Classic (Modified)" gives "Classic".
    if (ThemeExists(Roots, name) || marker < 0)
        return name;
    return name.left(marker).trimmed();
}

int TThemesTab::sourceIndex() const
{
    return FindTheme(Roots, sourceName());
}

void TThemesTab::PreviewTheme(int index, bool applyLook)
{
    // Cleared for the whole load, so MarkThemeModified and RefreshBackgroundPreview, reached
    // through ThemeChosen, return at once.
    FPreviewReady = false;
    const std::optional<ThemeEntry> entry = ReadThemeEntry(ThemeCatalogueFile(Roots), index);
    const ThemeDescription theme = ReadThemeDescription(entry ? ThemeFolder(Roots, *entry) : QString());
    // An unreadable theme leaves the preview unchanged, yet the flag still ends true.
    if (theme.Valid) {
        imgBackground->SetBackgroundColor(ColorOfValue(theme.Background));
        if (theme.BackgroundImage.isEmpty())
            imgBackground->ClearBackgroundPicture();
        else
            imgBackground->SetBackgroundPicture(theme.BackgroundImage, TThemePreviewView::Stretch);
        // Only icons the theme names are replaced; other slots keep the previous theme's picture.
        for (int i = 0; i < int(std::size(kLeftSlots)); ++i)
            if (theme.Icons.contains(kLeftSlots[i]))
                imgLeft[i]->setPixmap(QPixmap(theme.Icons.value(kLeftSlots[i])));
        imgBottom[1]->move(FBottom2Pos);
        imgBottom[2]->move(FBottom3Pos);
        for (int i = 0; i < int(std::size(kBottomSlots)); ++i) {
            if (!theme.Icons.contains(kBottomSlots[i]))
                continue;
            imgBottom[i]->setPixmap(QPixmap(theme.Icons.value(kBottomSlots[i])));
            // Theme 0's page buttons sit a little higher and further left.
            if (index == 0 && (i == 1 || i == 2))
                imgBottom[i]->move(imgBottom[i]->pos() - QPoint(4, 4));
        }
        if (applyLook) {
            TThemeLook look;
            look.Background = ColorOfValue(theme.Background);
            look.Window = ColorOfValue(theme.Window);
            look.BackgroundImage = theme.BackgroundImage;
            look.Stretch = !theme.BackgroundImage.isEmpty();
            // Without a background picture, no position is chosen (-1).
            look.Position = look.Stretch ? TThemePreviewView::Stretch : -1;
            emit ThemeChosen(look);
        }
    }
    FPreviewReady = true;
}

void TThemesTab::RefreshBackgroundPreview(const TThemeLook &look)
{
    if (!FPreviewReady)
        return;
    imgBackground->SetBackgroundColor(look.Background);
    // With no position and no stretch, the picture is centred (entry 0).
    const int position = look.Position >= 0 ? look.Position : (look.Stretch ? TThemePreviewView::Stretch : 0);
    if (look.BackgroundImage.isEmpty())
        imgBackground->ClearBackgroundPicture();
    else
        imgBackground->SetBackgroundPicture(look.BackgroundImage, TThemePreviewView::Placement(position));
}

void TThemesTab::MarkThemeModified()
{
    if (!FPreviewReady || cbxThemes->currentIndex() < 0)
        return;
    const QString name = cbxThemes->currentText();
    // A theme that can be changed takes edits in place, and an entry already marked is not marked
    // again.
    if (IsThemeChangeable(Roots, name) || name.contains(QLatin1String("(Modified)")))
        return;
    // ThemeInList lets NextModifiedName pick a text the list does not hold yet.
    const QString candidate = NextModifiedName(name, [this](const QString &text) { return ThemeInList(text); });
    cbxThemes->addItem(candidate, kModifiedEntry);
    cbxThemes->setCurrentIndex(cbxThemes->count() - 1);
}

bool TThemesTab::ApplyThemeEdits(const TThemeLook &look)
{
    const QString name = cbxThemes->currentText();
    if (name.isEmpty())
        return true;
    // Unlike in RefreshBackgroundPreview, no position and no stretch stay -1 here.
    const int position = look.Position >= 0 ? look.Position : (look.Stretch ? TThemePreviewView::Stretch : -1);
    QString errorText;
    const bool written = ::ApplyThemeEdits(
        Roots, name, {toTColor(look.Background), toTColor(look.Window), look.BackgroundImage, position}, &errorText);
    if (!written)
        qWarning().noquote() << "The theme edits were not written:" << errorText;
    // The saved "(Modified)" entry is a catalogue theme now (the dialog may stay open after Apply).
    const bool ready = FPreviewReady;
    LoadThemeList();
    // The reload drops the "(Modified)" entry; the same name is found again once it was written as
    // a catalogue theme, else position 0 stays selected.
    const int found = cbxThemes->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        cbxThemes->setCurrentIndex(found);
    FPreviewReady = ready;
    return written;
}

void TThemesTab::showEvent(QShowEvent *event)
{
    // A "(Modified)" entry has no catalogue section to draw, so the preview keeps the edits it
    // already shows.
    QWidget::showEvent(event);
    // Only draws: the Appearance controls keep the book's values.
    if (cbxThemes->currentData().toInt() != kModifiedEntry)
        PreviewTheme(cbxThemes->currentData().toInt(), false);
    else
        FPreviewReady = true;
}

void TThemesTab::cbxThemesChange(int position)
{
    int index = cbxThemes->itemData(position).toInt();
    // The unsaved entry stands for its base theme; if that theme is gone, -1 falls back to
    // position 0 in SelectTheme.
    if (index == kModifiedEntry)
        index = sourceIndex();
    // Before the first show, nothing is emitted and nothing is drawn.
    if (FPreviewReady) {
        emit Changed();
        PreviewTheme(index, true);
    }
    // Unsaved "(Modified)" entries go with the reload.
    LoadThemeList();
    SelectTheme(index);
}

void TThemesTab::selectLastAndPreview()
{
    LoadThemeList();
    if (cbxThemes->count() == 0)
        return;
    // The last entry is taken as the one a command just added.
    cbxThemes->setCurrentIndex(cbxThemes->count() - 1);
    PreviewTheme(cbxThemes->currentData().toInt(), true);
    emit Changed();
}

void TThemesTab::btnEditThemeClick()
{
    const int index = sourceIndex();
    if (index < 0)
        return;
    // 1 means new button pictures, and 2 a new theme that is selected as the last entry; any other
    // result, such as 255, changes nothing.
    const int result = EditTheme(index);
    if (result == 1)
        PreviewTheme(index, false);  // new button pictures; the colours are as they were
    else if (result == 2)
        selectLastAndPreview();
}

void TThemesTab::btnSaveAsClick()
{
    QString name = AskThemeName(QStringLiteral("Please enter a new theme name:"));
    // Asks again while the name is taken; an empty answer cancels at any round.
    while (!name.isEmpty() && ThemeExists(Roots, name))
        name = AskThemeName(QStringLiteral("This name aleady exists, please enter a new theme name:"));
    if (name.isEmpty())
        return;
    if (!IsUsableThemeName(name)) {
        prompter().MessageBox(QStringLiteral("\"%1\" can not be used as a theme name.").arg(name), ApplicationTitle(),
                              TMsgButtons::Ok, TMsgIcon::Warning);
        return;
    }
    QString errorText;
    // The copy starts from the base theme, not from the "(Modified)" text.
    if (CopyThemeAs(Roots, sourceName(), name, &errorText) < 0) {
        prompter().MessageBox(errorText, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    selectLastAndPreview();
}

void TThemesTab::btnDeleteClick()
{
    const QString name = cbxThemes->currentText();
    if (!IsThemeChangeable(Roots, name)) {
        prompter().MessageBox(QStringLiteral("This theme can not be deleted."), ApplicationTitle(), TMsgButtons::Ok,
                              TMsgIcon::Warning);
        return;
    }
    if (prompter().MessageBox(QStringLiteral("Are you sure to delete theme \"%1\"?").arg(name), ApplicationTitle(),
                              TMsgButtons::YesNo, TMsgIcon::Information)
        != TMsgResult::Yes)
        return;
    const int position = cbxThemes->currentIndex();
    QString errorText;
    if (!DeleteUserTheme(Roots, name, &errorText)) {
        prompter().MessageBox(errorText, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    LoadThemeList();
    if (cbxThemes->count() == 0)
        return;
    // The entry now at the deleted one's place is selected, clamped when the last one went:
    // deleting position 5 of 6 selects 4.
    cbxThemes->setCurrentIndex(std::min(position, cbxThemes->count() - 1));
    PreviewTheme(cbxThemes->currentData().toInt(), true);
    emit Changed();
}

void TThemesTab::btnMoreThemesClick()
{
    const QString name = ImportTheme();
    if (name.isEmpty())
        return;
    selectLastAndPreview();
    prompter().MessageBox(QStringLiteral("Theme \"%1\" has been imported successfully.").arg(name), ApplicationTitle(),
                          TMsgButtons::Ok, TMsgIcon::Information);
}

void PrepareThemeNameDialog(QInputDialog &dialog, const QString &prompt)
{
    dialog.setWindowTitle(QStringLiteral("New Theme Name"));
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // Title bars take the caption in a bolder font and keep room for their buttons.
    QFont title = dialog.font();
    title.setBold(true);
    // A 120 px caption asks for 320 px, below the 360 px floor.
    const int captionWidth = QFontMetrics(title).horizontalAdvance(dialog.windowTitle());
    // The dialog's layout takes its width from its contents: the label holds it.
    if (auto *label = dialog.findChild<QLabel *>())
        label->setMinimumWidth(qMax(360, captionWidth + 200));
}
