// Rows the small property dialogs share, for dialogs laid out by layouts: a
// file field (caption above, "..." at its right) and the OK / Cancel pair at
// the right end of a row.
#pragma once

#include "pages/MediaSourceFields.h"

#include <QSize>
#include <QString>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class TColorSwatch;

struct TFileFieldRow
{
    QLabel *Label = nullptr;
    QLineEdit *Edit = nullptr;
    QPushButton *Browse = nullptr;
};

// The caption, and under it the field across the column with "..." at its right.
TFileFieldRow AddFileFieldRow(QDialog *dialog, const QString &caption, QBoxLayout *column);

struct TOkCancelRow
{
    QPushButton *OK = nullptr;      // the default button; its click is the caller's
    QPushButton *Cancel = nullptr;  // rejects the dialog
};

// The pair at the right end of row.
TOkCancelRow AddOkCancelButtons(QDialog *dialog, QBoxLayout *row);

// A label that wraps its text at the width its row gives it.
QLabel *WrappedLabel(QWidget *parent, const QString &text = QString());

// A colour swatch and its "Select" button, added to row; the button is returned.
QPushButton *AddColorSwatch(QWidget *parent, QBoxLayout *row, TColorSwatch **swatch);

// The size of a message's pop-up window, "Width:" and "Height:" (1..9999),
// and "Show this message on rollover", in a row.
struct TPopupSizeRow
{
    QSpinBox *Width = nullptr;
    QSpinBox *Height = nullptr;
    QCheckBox *OnRollover = nullptr;
};
TPopupSizeRow AddPopupSizeRow(QWidget *parent, QBoxLayout *row);

// The file field of a media source: short for an online video id, else as
// wide as its row.
void SetSourceFieldWidth(QLineEdit *field, int sourcePosition, const TSourceTexts &texts);

// Fixes the dialog at size, or larger where its layout needs more room
// (a larger font or another scale).
void FixAtLeast(QWidget *dialog, QSize size);
// The same for a dialog the user may resize: it opens at that size.
void OpenAtLeast(QWidget *dialog, QSize size);
// A fixed width, or more where the control's least room is more (a larger font).
void SetWidthAtLeast(QWidget *control, int width);

// The dialog takes the size its layout asks for now, also while hidden (a
// control shown or hidden changes it only later, on the event loop).
void FitToLayout(QWidget *dialog);
