// Rows the small property dialogs share, placed at fixed positions as the
// dialogs are laid out: a file field (caption above, "..." at its right)
// and the OK / Cancel pair at the lower right.
#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

struct TFileFieldRow
{
    QLabel *Label = nullptr;
    QLineEdit *Edit = nullptr;
    QPushButton *Browse = nullptr;
};

// The caption at (16, top), the field under it across the dialog.
TFileFieldRow AddFileFieldRow(QDialog *dialog, const QString &caption, int top);

struct TOkCancelRow
{
    QPushButton *OK = nullptr;      // the default button; its click is the caller's
    QPushButton *Cancel = nullptr;  // rejects the dialog
};

// The pair at the right edge, its top at top.
TOkCancelRow AddOkCancelRow(QDialog *dialog, int top);
// The pair at the right end of row (a dialog laid out by layouts).
TOkCancelRow AddOkCancelButtons(QDialog *dialog, QBoxLayout *row);
