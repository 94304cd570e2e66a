/*
 * Builds the Gallery dialog: a two-column list of picture files and their link addresses, side
 * buttons that change the list, a duration field, a background switch and colour, and OK / Cancel.
 * FRows holds the rows and the focused index; each change goes through a TGalleryRows method, and
 * ShowRows then rebuilds the whole list from it, with FFilling muting the list's signals
 * meanwhile. Long file names lose their middle to fit the file column, redone on show and whenever
 * that column is resized. RunGalleryDialog, behind the add and edit entry points, seeds the form,
 * runs it and, on OK, fills the record, writes a collage preview and saves the settings.
 */
#include "ui/GalleryFrm.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "pages/GalleryCollage.h"
#include "pages/MediaFileFilters.h"
#include "pages/MediaServices.h"
#include "ui/DialogRows.h"
#include "ui/ObjectControls.h"
#include "ui/UpDownEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Add and Replace share this key, so both pickers start in the last folder used.
const QString kLastPicturePath = QStringLiteral("LastPicturePath");

// The address column's width (the file column takes the rest of the list),
// and the room around the picture, the name and the button of a file cell.
constexpr int kURLColumnWidth = 140;
// The same padding goes into each row's size hint and into the room left for the name, so the two
// stay in step.
constexpr int kCellPadding = 16;

} // namespace

TGalleryForm::TGalleryForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Gallery"));
    // ChooseColor can be replaced; this default opens the colour dialog, where a cancel gives an
    // invalid colour and so nullopt.
    ChooseColor = [this](const QColor &current) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(current, this);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };

    dxTreeList1 = new QTreeWidget(this);
    dxTreeList1->setMinimumSize(430, 300);
    dxTreeList1->setColumnCount(2);
    dxTreeList1->setHeaderLabels({QStringLiteral("FileName"), QStringLiteral("URL")});
    dxTreeList1->setRootIsDecorated(false);
    dxTreeList1->setIconSize(QSize(32, 32));
    dxTreeList1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The columns share the list's width, so that it never scrolls sideways
    // (away from the names' beginnings and the file-name header): long names
    // are shortened instead.
    QHeaderView *header = dxTreeList1->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // The URL column takes 140 pixels or its header's hint, whichever is larger, and the file
    // column stretches over the rest.
    header->resizeSection(1, qMax(kURLColumnWidth, header->sectionSizeHint(1)));
    connect(header, &QHeaderView::sectionResized, this, [this](int section) {
        // Only the file column's width changes how much of each name fits.
        if (section == 0)
            ShowFileNames();
    });
    connect(dxTreeList1, &QTreeWidget::currentItemChanged, this, [this] { TakeFocusedRow(); });
    connect(dxTreeList1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        const int row = dxTreeList1->indexOfTopLevelItem(item);
        // URL edits go back into FRows; FFilling stops ShowRows' own item texts from being taken
        // as edits, and the bounds check guards rows that FRows doesn't hold.
        if (!FFilling && column == 1 && row >= 0 && row < int(FRows.Rows.size()))
            FRows.Rows[row].URL = item->text(1);
    });

    auto *side = new QVBoxLayout;
    auto button = [&](const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setMinimumWidth(96);
        side->addWidget(b);
        return b;
    };
    btnAdd = button(QStringLiteral("&Add"));
    btnEdit = button(QStringLiteral("&Edit"));
    btnDelete = button(QStringLiteral("&Delete"));
    btnMoveUp = button(QStringLiteral("&Move Up"));
    btnMoveDown = button(QStringLiteral("&Move Down"));
    side->addStretch();
    connect(btnAdd, &QPushButton::clicked, this, &TGalleryForm::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TGalleryForm::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TGalleryForm::btnDeleteClick);
    connect(btnMoveUp, &QPushButton::clicked, this, &TGalleryForm::btnMoveUpClick);
    connect(btnMoveDown, &QPushButton::clicked, this, &TGalleryForm::btnMoveDownClick);

    lblDuration = new QLabel(QStringLiteral("Duration:"), this);
    edtDuration = new TUpDownEdit(this);
    edtDuration->MinValue = 1;
    edtDuration->MaxValue = 100;
    edtDuration->setMaxLength(8);
    SetWidthAtLeast(edtDuration, 60);
    lblSeconds = new QLabel(QStringLiteral("Seconds"), this);
    ckbShowControlBar = new QCheckBox(QStringLiteral("Show Control Bar"), this);
    // The control-bar box stays hidden, but its state still passes through SetSettings and
    // Settings.
    ckbShowControlBar->hide();
    auto *durationRow = new QHBoxLayout;
    durationRow->addWidget(lblDuration);
    durationRow->addWidget(edtDuration);
    durationRow->addWidget(lblSeconds);
    durationRow->addSpacing(20);
    durationRow->addWidget(ckbShowControlBar);
    durationRow->addStretch();

    ckbShowBackground = new QCheckBox(QStringLiteral("Show Background"), this);
    lblBackgroundColor = new QLabel(QStringLiteral("Background Color:"), this);
    shpBackgroundColor = new QLabel(this);
    shpBackgroundColor->setFixedSize(40, 24);
    shpBackgroundColor->setFrameShape(QFrame::Box);
    shpBackgroundColor->setAutoFillBackground(true);
    // The filter makes a click on the swatch act like the Select button.
    shpBackgroundColor->installEventFilter(this);
    btnSelectColor = new QPushButton(QStringLiteral("&Select"), this);
    auto *backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(ckbShowBackground);
    backgroundRow->addSpacing(8);
    backgroundRow->addWidget(lblBackgroundColor);
    backgroundRow->addWidget(shpBackgroundColor);
    backgroundRow->addWidget(btnSelectColor);
    backgroundRow->addStretch();
    connect(ckbShowBackground, &QCheckBox::toggled, this, [this] { UpdateColorControls(); });
    connect(btnSelectColor, &QPushButton::clicked, this, &TGalleryForm::btnSelectColorClick);

    auto *okRow = new QHBoxLayout;
    const TOkCancelRow buttons = AddOkCancelButtons(this, okRow);
    btnOK = buttons.OK;
    btnCancel = buttons.Cancel;
    connect(btnOK, &QPushButton::clicked, this, &TGalleryForm::btnOKClick);

    auto *grid = new QGridLayout(this);
    grid->addWidget(dxTreeList1, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->addLayout(durationRow, 1, 0, 1, 2);
    grid->addLayout(backgroundRow, 2, 0, 1, 2);
    grid->addLayout(okRow, 3, 0, 1, 2);
    resize(560, 420);
    // Enables the colour controls only when Show Background starts out checked.
    UpdateColorControls();
}

void TGalleryForm::SetSettings(const TGallerySettings &s)
{
    edtDuration->SetValue(s.Duration);
    FBackgroundColor = s.BackgroundColor;
    ckbShowBackground->setChecked(s.ShowBackground);
    ckbShowControlBar->setChecked(s.ShowControlBar);
    UpdateColorControls();
}

TGallerySettings TGalleryForm::Settings() const
{
    // The braces fill TGallerySettings in member order, so this order has to follow the struct's.
    return {edtDuration->ClampValue(edtDuration->GetValue()), FBackgroundColor, ckbShowControlBar->isChecked(),
            ckbShowBackground->isChecked()};
}

void TGalleryForm::SetRows(const TGalleryRows &rows)
{
    FRows = rows;
    ShowRows();
}

void TGalleryForm::ShowRows()
{
    // With FFilling set, clearing and refilling the list neither moves FRows.Focused nor rewrites
    // any URL.
    FFilling = true;
    dxTreeList1->clear();
    for (int i = 0; i < int(FRows.Rows.size()); ++i) {
        const TGalleryRow &row = FRows.Rows[i];
        auto *item = new QTreeWidgetItem(dxTreeList1, {row.FileName, row.URL});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setToolTip(0, row.FileName);
        item->setIcon(0, QIcon(QPixmap::fromImage(GalleryRowPicture(row.FileName))));
        // The cell's button chooses another file for the row.
        auto *cell = new QWidget;
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        auto *choose = new QToolButton(cell);
        choose->setText(QStringLiteral("..."));
        layout->addWidget(choose);
        connect(choose, &QToolButton::clicked, this, [this, item] {
            // ReplaceFile takes no row, so the item is made current first; currentItemChanged then
            // sets FRows.Focused to it.
            dxTreeList1->setCurrentItem(item);
            ReplaceRowFile();
        });
        dxTreeList1->setItemWidget(item, 0, cell);
        const QSize button = choose->sizeHint();
        const int picture = dxTreeList1->iconSize().width();
        // For example, a 24x22 button gives 32 + 24 + 16 = 72 pixels wide and max(32, 22) + 2 = 34
        // high.
        item->setSizeHint(0, QSize(picture + button.width() + kCellPadding, qMax(picture, button.height()) + 2));
    }
    ShowFileNames();
    if (FRows.Focused >= 0 && FRows.Focused < dxTreeList1->topLevelItemCount())
        dxTreeList1->setCurrentItem(dxTreeList1->topLevelItem(FRows.Focused), 1);
    FFilling = false;
}

void TGalleryForm::ShowFileNames()
{
    // A name longer than the room between the cell's picture and its button
    // loses its middle, so that the button never covers it and the folder's
    // start and the file's own name stay. Before the list is shown its width
    // says nothing: the names stay whole until then.
    const bool measured = dxTreeList1->isVisible();
    const int picture = dxTreeList1->iconSize().width();
    for (int i = 0; i < dxTreeList1->topLevelItemCount() && i < int(FRows.Rows.size()); ++i) {
        QTreeWidgetItem *item = dxTreeList1->topLevelItem(i);
        const QString &name = FRows.Rows[i].FileName;
        const QWidget *cell = dxTreeList1->itemWidget(item, 0);
        const QToolButton *choose = cell ? cell->findChild<QToolButton *>() : nullptr;
        // For example, a 300-pixel column with a 24-pixel button leaves 300 - 32 - 16 - 24 = 228
        // pixels; a negative room is treated as 0.
        const int room = dxTreeList1->columnWidth(0) - picture - kCellPadding - (choose ? choose->sizeHint().width() : 0);
        item->setText(0, measured ? dxTreeList1->fontMetrics().elidedText(name, Qt::ElideMiddle, qMax(0, room)) : name);
    }
}

void TGalleryForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ShowFileNames();
}

void TGalleryForm::TakeFocusedRow()
{
    // No current item gives -1.
    if (!FFilling)
        FRows.Focused = dxTreeList1->indexOfTopLevelItem(dxTreeList1->currentItem());
}

void TGalleryForm::UpdateColorControls()
{
    QPalette pal = shpBackgroundColor->palette();
    pal.setColor(QPalette::Window, ColorOfValue(FBackgroundColor));
    shpBackgroundColor->setPalette(pal);
    const bool on = ckbShowBackground->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{lblBackgroundColor, shpBackgroundColor, btnSelectColor})
        w->setEnabled(on);
}

void TGalleryForm::btnAddClick()
{
    // Several files may be picked at once (the last argument is true).
    const QStringList files = ChooseMediaFiles(QString(), kLastPicturePath, GalleryImageFilter(), QString(), true);
    if (files.isEmpty())
        return;
    FRows.AddFiles(files);
    ShowRows();
    if (QTreeWidgetItem *item = dxTreeList1->currentItem())
        dxTreeList1->editItem(item, 1);
}

void TGalleryForm::btnEditClick()
{
    if (QTreeWidgetItem *item = dxTreeList1->currentItem()) {
        // On the file column Edit picks a new file; on any other column it edits the address.
        const int column = dxTreeList1->currentColumn() == 0 ? 0 : 1;
        if (column == 0)
            ReplaceRowFile();
        else
            dxTreeList1->editItem(item, column);
    }
}

void TGalleryForm::btnDeleteClick()
{
    // Each list change is made in FRows first; the list is then rebuilt from it.
    FRows.DeleteFocused();
    ShowRows();
}

void TGalleryForm::btnMoveUpClick()
{
    FRows.MoveUp();
    ShowRows();
}

void TGalleryForm::btnMoveDownClick()
{
    FRows.MoveDown();
    ShowRows();
}

void TGalleryForm::ReplaceRowFile()
{
    const QString chosen = ChooseMediaFile(QString(), kLastPicturePath, ImageDialogFilter());
    // A cancelled choice keeps the row's file.
    if (chosen.isEmpty())
        return;
    FRows.ReplaceFile(chosen);
    ShowRows();
}

void TGalleryForm::btnSelectColorClick()
{
    if (!ChooseColor)
        return;
    if (const std::optional<QColor> c = ChooseColor(ColorOfValue(FBackgroundColor))) {
        FBackgroundColor = ValueOfColor(*c);
        UpdateColorControls();
    }
}

bool TGalleryForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only acts while the swatch is enabled, that is while Show Background is checked; the event
    // is always passed on.
    if (watched == shpBackgroundColor && event->type() == QEvent::MouseButtonRelease && shpBackgroundColor->isEnabled())
        btnSelectColorClick();
    return QDialog::eventFilter(watched, event);
}

void TGalleryForm::btnOKClick()
{
    // Rows that fail the check keep the dialog open, with the focus on the list.
    if (!CheckGalleryRows(FRows)) {
        dxTreeList1->setFocus();
        return;
    }
    accept();
}

namespace {

bool RunGalleryDialog(TGalleryInfo &gallery, const TGallerySettings &settings, const TGalleryRows &rows)
{
    TGalleryForm form(QApplication::activeWindow());
    form.SetSettings(settings);
    form.SetRows(rows);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The form is still alive here, so its rows and settings can be read after exec.
    FillGalleryRecord(gallery, form.FRows, form.Settings());
    QString error;
    const QString collage = WriteGalleryPreview(form.FRows.Files(), &error);
    // A failed preview is reported, but the gallery is still accepted and the thumbnail name keeps
    // its earlier value.
    if (!collage.isEmpty())
        gallery.ThumbnialFileName = collage;
    else
        prompter().MessageBox(error, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    // The settings saved here are the ones that ShowAddGallery loads for the next new gallery.
    SaveGallerySettings(ProgramIniPath(), form.Settings());
    return true;
}

} // namespace

bool ShowAddGallery(TGalleryInfo &gallery)
{
    // Cleared so that a failed preview leaves no thumbnail name on a new gallery.
    gallery.ThumbnialFileName.clear();
    return RunGalleryDialog(gallery, LoadGallerySettings(ProgramIniPath()), TGalleryRows());
}

bool ShowEditGallery(TGalleryInfo &gallery)
{
    // Editing starts from the record's own settings and rows, not from the saved defaults.
    return RunGalleryDialog(gallery, GallerySettingsOf(gallery), TGalleryRows::Of(gallery));
}
