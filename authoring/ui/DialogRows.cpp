#include "ui/DialogRows.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFileFieldRow AddFileFieldRow(QDialog *dialog, const QString &caption, int top)
{
    const int right = dialog->width() - 16;
    TFileFieldRow row;
    row.Label = new QLabel(caption, dialog);
    row.Label->setGeometry(16, top, right - 16, 18);
    row.Edit = new QLineEdit(dialog);
    row.Edit->setGeometry(16, top + 22, right - 16 - 34, 24);
    row.Label->setBuddy(row.Edit);
    row.Browse = new QPushButton(QStringLiteral("..."), dialog);
    row.Browse->setGeometry(right - 30, top + 22, 30, 24);
    return row;
}

TOkCancelRow AddOkCancelButtons(QDialog *dialog, QBoxLayout *row)
{
    TOkCancelRow buttons;
    buttons.OK = new QPushButton(QStringLiteral("OK"), dialog);
    buttons.OK->setDefault(true);
    buttons.Cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    QObject::connect(buttons.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addStretch();
    row->addWidget(buttons.OK);
    row->addWidget(buttons.Cancel);
    return buttons;
}

TOkCancelRow AddOkCancelRow(QDialog *dialog, int top)
{
    const int right = dialog->width() - 12;
    TOkCancelRow row;
    row.OK = new QPushButton(QStringLiteral("OK"), dialog);
    row.OK->setDefault(true);
    row.OK->setGeometry(right - 168, top, 80, 26);
    row.Cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    row.Cancel->setGeometry(right - 80, top, 80, 26);
    QObject::connect(row.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}
