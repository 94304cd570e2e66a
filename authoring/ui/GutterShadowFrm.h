// The gutter shadow dialog: one row per page with its text and whether the
// player draws the gutter shadow there. Facing pages (2 and 3, 4 and 5, ...)
// always carry the same value. OK hands the choice back to the Settings
// dialog, which saves it with its own OK or Apply.
#pragma once

#include "book/GutterPages.h"

#include <QDialog>

class QCheckBox;
class QTableWidget;
class QTableWidgetItem;

class TGutterShadowForm : public QDialog
{
    Q_OBJECT
public:
    // settingsBox: the state of the Settings dialog's "Gutter Shadow" box;
    // state: the stored page list, used when that box is grayed.
    TGutterShadowForm(Qt::CheckState settingsBox, const QString &state, const QStringList &pageTexts,
                      QWidget *parent = nullptr);

    QCheckBox *CheckBox1 = nullptr;  // "Check All"
    QTableWidget *grdPages = nullptr;

    QList<bool> Rows() const;
    void SetRow(int row, bool on);  // as a click on the row's check does
    void CheckAllClick();

private:
    void RowToggled(QTableWidgetItem *item);
    void SetRowSilently(int row, bool on);

    bool FFilling = false;
};

// Opens the dialog; on OK checkBox takes the All / None / Some state of the
// choice, state its page list, and the result is true. Otherwise nothing changes.
bool ShowGutterShadowPages(QCheckBox *checkBox, QString &state, const QString &searchFile, int pageCount,
                           QWidget *parent = nullptr);
