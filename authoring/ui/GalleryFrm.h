// "Gallery": the pictures of a slide show with the address each opens, the
// seconds per picture, the background and the control bar. OK writes the
// preview collage (pages/GalleryCollage.h) and the remembered settings; the
// list logic is pages/GalleryDialogModel.h.
#pragma once

#include "book/PageObjects.h"
#include "pages/GalleryDialogModel.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TUpDownEdit;

class TGalleryForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGalleryForm(QWidget *parent = nullptr);

    // The colour dialog (full palette); tests answer it. Nothing: cancelled.
    std::function<std::optional<QColor>(const QColor &current)> ChooseColor;

    TGalleryRows FRows;
    TColorValue FBackgroundColor = 0;

    QTreeWidget *dxTreeList1 = nullptr;  // columns "FileName" and "URL"
    QPushButton *btnAdd = nullptr, *btnEdit = nullptr, *btnDelete = nullptr;
    QPushButton *btnMoveUp = nullptr, *btnMoveDown = nullptr;
    QLabel *lblDuration = nullptr, *lblSeconds = nullptr;
    TUpDownEdit *edtDuration = nullptr;
    QCheckBox *ckbShowBackground = nullptr, *ckbShowControlBar = nullptr;
    QLabel *lblBackgroundColor = nullptr, *shpBackgroundColor = nullptr;
    QPushButton *btnSelectColor = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;

    void SetSettings(const TGallerySettings &settings);
    TGallerySettings Settings() const;
    void SetRows(const TGalleryRows &rows);

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnMoveUpClick();
    void btnMoveDownClick();
    void ReplaceRowFile();  // the button of a "FileName" cell
    void btnSelectColorClick();
    void btnOKClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ShowRows();
    void ShowFileNames();  // the file column's names, shortened to its width
    void TakeFocusedRow();
    void UpdateColorControls();
    bool FFilling = false;
};

// On OK the record holds the rows and settings and ThumbnialFileName names a
// new collage in the temporary folder; [GallerySettings] is written. The
// rows' pictures come into the book with the command that added or edited
// the gallery (TMainForm::CopyGalleryPictures).
bool ShowAddGallery(TGalleryInfo &gallery);
// The same for an existing gallery, shown with its own values. When no
// collage could be written the record keeps its preview.
bool ShowEditGallery(TGalleryInfo &gallery);
