// "Add Link": the property dialog of a link area, for new and existing links.
// The form only shows TLinkDialogValues (pages/LinkDialogModel.h) and hands
// OK to the model; file pickers and boxes go through the prompter, colours
// through ChooseColor, media through the context given.
#pragma once

#include "pages/LinkDialogModel.h"
#include "ui/ColorSwatch.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpacerItem;
class QSpinBox;

class TAddLinkForm : public QDialog
{
    Q_OBJECT
public:
    TAddLinkForm(const TLinkDialogValues &values, const TMediaStepContext &context, const QString &programIni,
                 QWidget *parent = nullptr);

    // The values as OK left them (the record is made from them).
    const TLinkDialogValues &Values() const { return FValues; }

    ColorChooser ChooseColor = ChooseColorWithDialog;

    QComboBox *cbxLinkType = nullptr;
    QWidget *pnlUpper = nullptr;
    QLabel *lblDestination = nullptr;
    QLineEdit *edtURL = nullptr;
    QSpinBox *edtPageNumber = nullptr;
    QLineEdit *edtEmailAddress = nullptr;
    QLabel *lblTarget = nullptr;
    QComboBox *cbxTarget = nullptr;
    QWidget *pnlSource = nullptr;
    QLabel *lblHelp = nullptr;
    QGroupBox *grpSource = nullptr;
    QLabel *lblSourceType = nullptr;
    QComboBox *cbxSourceType = nullptr;
    QLineEdit *edtFileName = nullptr;
    QPushButton *btnBrowse = nullptr;
    QLabel *lblHint = nullptr;
    QPlainTextEdit *mmoMessage = nullptr;
    QWidget *pnlPopupSize = nullptr;
    QSpinBox *edtPopupWidth = nullptr;
    QSpinBox *edtPopupHeight = nullptr;
    QCheckBox *ckbShowOnRollover = nullptr;
    QWidget *pnlWindowColor = nullptr;
    TColorSwatch *shpWindowColor = nullptr;
    QPushButton *btnMoreSettings = nullptr;
    QGroupBox *grpRollover = nullptr;
    QSlider *tbRolloverOpacity = nullptr;
    QLabel *lblRolloverOpacity = nullptr;
    TColorSwatch *shpRolloverColor = nullptr;
    QLineEdit *edtRolloverText = nullptr;
    QGroupBox *grpRollout = nullptr;
    QSlider *tbRolloutOpacity = nullptr;
    QLabel *lblRolloutOpacity = nullptr;
    TColorSwatch *shpRolloutColor = nullptr;
    QCheckBox *ckbClickSound = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnMoreSettingsClick();
    void btnOKClick();
    void btnBrowseClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void BuildControls();
    void LoadValues();
    void ReadValues();
    void LinkTypeChanged();
    void RefreshSource();
    void LayoutMoreSettings();
    QWidget *FieldWidget(TDialogField field) const;

    TLinkDialogValues FValues;
    TMediaStepContext FContext;
    QString FProgramIni;
    QHBoxLayout *FMoreRow = nullptr;   // the "More Settings" button's row
    QHBoxLayout *FSoundRow = nullptr;  // the click sound's row
    QSpacerItem *FMoreGap = nullptr;   // above the rollover and rollout groups
    QSpacerItem *FOkGap = nullptr;     // below them
    bool FMoreSettings = false;
    bool FLoading = false;
    int FShownTop = -1;
};

// A new link: the dialog with the last values (LinkSettings); on OK the
// record is filled, its PageNumber set to -1, and true returned.
bool ShowAddLink(TLinkInfo &link, const QString &projectFolder);
// An existing link: on OK the record's fields are written back.
bool ShowEditLink(TLinkInfo &link, const QString &projectFolder);
