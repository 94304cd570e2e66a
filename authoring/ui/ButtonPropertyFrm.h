// "Add Button to Page": the property dialog of a button (not a picture), for
// new and existing buttons. The form only shows TButtonDialogValues
// (pages/ButtonDialogModel.h) and hands OK to the model; pickers and boxes
// go through the prompter, colours through ChooseColor, media through the
// context given.
#pragma once

#include "pages/ButtonDialogModel.h"
#include "ui/ColorSwatch.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class TButtonPropertyForm : public QDialog
{
    Q_OBJECT
public:
    TButtonPropertyForm(const TButtonDialogValues &values, const TMediaStepContext &context, const QString &programIni,
                        QWidget *parent = nullptr);

    const TButtonDialogValues &Values() const { return FValues; }

    ColorChooser ChooseColor = ChooseColorWithDialog;

    QComboBox *cbxButtonType = nullptr;
    QWidget *pnlFile = nullptr;
    QLabel *lblHelp = nullptr;
    QLabel *lblSourceType = nullptr;
    QComboBox *cbxSourceType = nullptr;
    QLineEdit *edtFileName = nullptr;
    QPushButton *btnBrowse = nullptr;
    QLabel *lblHint = nullptr;
    QWidget *pnlMessage = nullptr;
    QPlainTextEdit *mmoMessage = nullptr;
    QSpinBox *edtPopupWidth = nullptr;
    QSpinBox *edtPopupHeight = nullptr;
    QCheckBox *ckbShowOnRollover = nullptr;
    QWidget *pnlLink = nullptr;
    QLabel *lblLink = nullptr;
    QLineEdit *edtURL = nullptr;
    QSpinBox *edtPageNumber = nullptr;
    QLineEdit *edtEmailAddress = nullptr;
    QLabel *lblLinkHelp = nullptr;
    QLabel *lblTarget = nullptr;
    QComboBox *cbxTarget = nullptr;
    QComboBox *cbxWhenRollover = nullptr;
    QCheckBox *ckbCustomIcon = nullptr;
    QLineEdit *edtIconFile = nullptr;
    QPushButton *btnIconBrowse = nullptr;
    QLineEdit *edtRolloverText = nullptr;
    QWidget *pnlWindowColor = nullptr;
    TColorSwatch *shpWindowColor = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnOKClick();
    void btnBrowseClick();
    void btnIconBrowseClick();

private:
    void BuildControls();
    void LoadValues();
    void ReadValues();
    void LayoutAction();
    QWidget *FieldWidget(TDialogField field) const;

    TButtonDialogValues FValues;
    TMediaStepContext FContext;
    QString FProgramIni;
    bool FLoading = false;
};

// A new button with the last values (ButtonSettings); on OK the record is
// filled, its icon copied into the book, and true returned.
bool ShowAddButton(TButtonInfo &button, const QString &projectFolder);
// An existing button (ButtonSettings are not read, but OK writes them).
bool ShowEditButton(TButtonInfo &button, const QString &projectFolder);
