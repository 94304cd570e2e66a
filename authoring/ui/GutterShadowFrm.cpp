/*
 * Builds the gutter shadow dialog as a table of page number, page text and a checkable Gutter
 * Shadow cell, under a Check All box. The constructor fills the rows from the Settings dialog's
 * box state and stored page list, then connects the signals. RowToggled keeps facing rows paired
 * and Check All in step, while FFilling mutes the pairing whenever the code sets checks itself.
 * ShowGutterShadowPages runs the dialog and turns Rows() back into the page-list text and the
 * box's All, None or Some state.
 */
#include "ui/GutterShadowFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const int kShadowColumn = 2;
const QColor kOddPageColour(228, 225, 225);  // rows of pages 1, 3, 5, ...

} // namespace

TGutterShadowForm::TGutterShadowForm(Qt::CheckState settingsBox, const QString &state, const QStringList &pageTexts,
                                     QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle("Gutter Shadow");
    resize(467, 629);
    CheckBox1 = new QCheckBox("Check All");
    CheckBox1->setObjectName("CheckBox1");
    grdPages = new QTableWidget(0, 3);
    grdPages->setObjectName("grdPages");
    grdPages->setHorizontalHeaderLabels({"Page No.", "Text", "Gutter Shadow"});
    grdPages->verticalHeader()->hide();
    grdPages->horizontalHeader()->setSectionsMovable(true);
    grdPages->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto *btnOK = new QPushButton("OK");
    btnOK->setDefault(true);
    auto *btnCancel = new QPushButton("Cancel");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Please select which page you want to show gutter shadow:"));
    layout->addWidget(CheckBox1);
    layout->addWidget(grdPages);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    const bool all = settingsBox == Qt::Checked;
    CheckBox1->setChecked(all);
    // Only a grayed box uses the stored list, parsed for this many pages. A checked or unchecked
    // box gives every row its value: Unchecked with 4 pages gives four false entries.
    const QList<bool> stored = settingsBox == Qt::PartiallyChecked ? ParseGutterShadowState(state, pageTexts.size())
                                                                  : QList<bool>(pageTexts.size(), all);
    FFilling = true;
    grdPages->setRowCount(int(pageTexts.size()));
    for (int r = 0; r < pageTexts.size(); ++r) {
        auto *number = new QTableWidgetItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignCenter);
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto *text = new QTableWidgetItem(pageTexts[r]);
        text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto *shadow = new QTableWidgetItem;
        shadow->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        shadow->setCheckState(stored[r] ? Qt::Checked : Qt::Unchecked);
        // Row r shows page r + 1, so the rows 0, 2, 4 and so on take the odd-page colour: row 0 is
        // page 1.
        for (QTableWidgetItem *item : {number, text, shadow})
            if (r % 2 == 0)
                item->setBackground(kOddPageColour);
        grdPages->setItem(r, 0, number);
        grdPages->setItem(r, 1, text);
        grdPages->setItem(r, kShadowColumn, shadow);
    }
    FFilling = false;

    // The signal is connected after the rows are filled, so the first check states do not start
    // the pairing.
    connect(grdPages, &QTableWidget::itemChanged, this, &TGutterShadowForm::RowToggled);
    connect(CheckBox1, &QCheckBox::clicked, this, &TGutterShadowForm::CheckAllClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QList<bool> TGutterShadowForm::Rows() const
{
    QList<bool> rows;
    for (int r = 0; r < grdPages->rowCount(); ++r)
        rows << (grdPages->item(r, kShadowColumn)->checkState() == Qt::Checked);
    return rows;
}

void TGutterShadowForm::SetRowSilently(int row, bool on)
{
    // The flag is saved and restored rather than cleared, so a call made while filling leaves
    // FFilling set for its caller.
    const bool filling = FFilling;
    FFilling = true;
    grdPages->item(row, kShadowColumn)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    FFilling = filling;
}

void TGutterShadowForm::SetRow(int row, bool on)
{
    // Unlike SetRowSilently, this fires itemChanged, so RowToggled pairs the partner and updates
    // Check All just as a click would.
    grdPages->item(row, kShadowColumn)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Facing pages share the shadow: the partner row follows the toggled one.
void TGutterShadowForm::RowToggled(QTableWidgetItem *item)
{
    // Checks the code sets itself are ignored here, and so are changes to the number or text
    // cells.
    if (FFilling || item->column() != kShadowColumn)
        return;
    const int partner = GutterPartnerRow(item->row(), grdPages->rowCount());
    if (partner >= 0)
        SetRowSilently(partner, item->checkState() == Qt::Checked);
    // "Check All" stays true to the rows.
    CheckBox1->setChecked(GutterCoverageOf(Rows()) == GutterCoverage::All);
}

void TGutterShadowForm::CheckAllClick()
{
    // Every row takes the box's new value. Silent setting is enough, since all rows end equal and
    // no pair can differ.
    for (int r = 0; r < grdPages->rowCount(); ++r)
        SetRowSilently(r, CheckBox1->isChecked());
}

bool ShowGutterShadowPages(QCheckBox *checkBox, QString &state, const QString &searchFile, int pageCount,
                           QWidget *parent)
{
    TGutterShadowForm form(checkBox->checkState(), state, ReadPageTexts(searchFile, pageCount), parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    const QList<bool> rows = form.Rows();
    // Cancel leaves state and the box untouched. On OK the list text is rebuilt from every row,
    // and the box takes one of three states.
    state = GutterShadowStateText(rows);
    switch (GutterCoverageOf(rows)) {
    case GutterCoverage::All: checkBox->setCheckState(Qt::Checked); break;
    case GutterCoverage::None: checkBox->setCheckState(Qt::Unchecked); break;
    case GutterCoverage::Some: checkBox->setCheckState(Qt::PartiallyChecked); break;
    }
    return true;
}
