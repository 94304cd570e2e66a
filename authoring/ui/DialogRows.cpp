/*
 * Helpers that add common control rows to dialogs and size dialogs to their content. Each Add
 * function creates its widgets under the given parent, places them in the caller's layout and
 * returns the pointers, so the caller can keep and wire them. The sizing helpers ask the layout
 * for its minimum and count word-wrapped labels at the width that results.
 */
#include "ui/DialogRows.h"

#include "ui/ColorSwatch.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

TFileFieldRow AddFileFieldRow(QDialog *dialog, const QString &caption, QBoxLayout *column)
{
    TFileFieldRow row;
    row.Label = new QLabel(caption, dialog);
    row.Edit = new QLineEdit(dialog);
    row.Label->setBuddy(row.Edit);
    row.Browse = new QPushButton(QStringLiteral("..."), dialog);
    // The button is as wide as its "..." text plus 20 pixels of margin.
    row.Browse->setFixedWidth(row.Browse->fontMetrics().horizontalAdvance(row.Browse->text()) + 20);
    auto *field = new QHBoxLayout;
    field->addWidget(row.Edit, 1);
    field->addWidget(row.Browse);
    column->addWidget(row.Label);
    column->addLayout(field);
    return row;
}

TOkCancelRow AddOkCancelButtons(QDialog *dialog, QBoxLayout *row)
{
    TOkCancelRow buttons;
    buttons.OK = new QPushButton(QStringLiteral("OK"), dialog);
    // OK becomes the default button, so Enter presses it. Only Cancel is wired here; the caller
    // decides what OK does.
    buttons.OK->setDefault(true);
    buttons.Cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    QObject::connect(buttons.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addStretch();
    row->addWidget(buttons.OK);
    row->addWidget(buttons.Cancel);
    return buttons;
}

QLabel *WrappedLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton *AddColorSwatch(QWidget *parent, QBoxLayout *row, TColorSwatch **swatch)
{
    *swatch = new TColorSwatch(parent);
    (*swatch)->setFixedSize(40, 22);
    auto *select = new QPushButton(QStringLiteral("Select"), parent);
    row->addWidget(*swatch);
    row->addWidget(select);
    return select;
}

TPopupSizeRow AddPopupSizeRow(QWidget *parent, QBoxLayout *row)
{
    TPopupSizeRow size;
    size.Width = new QSpinBox(parent);
    size.Height = new QSpinBox(parent);
    for (QSpinBox *edit : {size.Width, size.Height})
        edit->setRange(1, 9999);
    size.OnRollover = new QCheckBox(QStringLiteral("Show this message on rollover"), parent);
    row->addWidget(new QLabel(QStringLiteral("Width:"), parent));
    row->addWidget(size.Width);
    row->addSpacing(10);
    row->addWidget(new QLabel(QStringLiteral("Height:"), parent));
    row->addWidget(size.Height);
    row->addSpacing(10);
    row->addWidget(size.OnRollover);
    row->addStretch();
    return size;
}

void SetSourceFieldWidth(QLineEdit *field, int sourcePosition, const TSourceTexts &texts)
{
    // The YouTube source gets the fixed width from SourceTexts. Other sources clear both limits,
    // which undoes an earlier fixed width.
    if (sourcePosition == spYouTube) {
        field->setFixedWidth(texts.FileFieldWidth);
    } else {
        field->setMinimumWidth(0);
        field->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

namespace {

// size, or more where the dialog's layout needs more room; wrapped texts
// count at the width the dialog gets.
QSize NeededSize(QWidget *dialog, QSize size)
{
    QLayout *layout = dialog->layout();
    // Example: asked for 400×300 with a layout minimum of 460×200, the result is 460×300, and then
    // the height grows if the wrapped text needs more at 460 pixels.
    QSize need = layout->totalMinimumSize().expandedTo(size);
    if (layout->hasHeightForWidth())
        need.setHeight(std::max(need.height(), layout->totalHeightForWidth(need.width())));
    return need;
}

} // namespace

void FixAtLeast(QWidget *dialog, QSize size) { dialog->setFixedSize(NeededSize(dialog, size)); }

void OpenAtLeast(QWidget *dialog, QSize size) { dialog->resize(NeededSize(dialog, size)); }

void SetWidthAtLeast(QWidget *control, int width)
{
    // Example: asked for 100 when the control's minimum hint is 120, the width is fixed at 120.
    control->setFixedWidth(std::max(width, control->minimumSizeHint().width()));
}

void FitToLayout(QWidget *dialog)
{
    // Nested layouts keep their measures until told; every one is asked again.
    for (QLayout *layout : dialog->findChildren<QLayout *>())
        layout->invalidate();
    if (QLayout *layout = dialog->layout()) {
        layout->invalidate();
        // activate applies the new sizes now instead of at the next layout event, so a fixed-size
        // dialog resizes at once.
        layout->activate();
    }
}
