/*
 * Lists the book's pages as rows labelled "Page N", lets the user reorder them with four move
 * buttons, and on OK passes the new order to RemapBookPages, closing only if that succeeds. Each
 * row keeps its original page number in its text, so Order() rebuilds the mapping straight from
 * the list. When Preview is ticked, the current row's design picture is shown beside the list. The
 * FReady flag stops previews while the form is being built and while a row is being moved. The
 * Preview choice is read from the program ini file at start and written back on every close.
 */
#include "ui/PageOrderFrm.h"

#include "book/BookDocument.h"
#include "book/PageStructure.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "pages/PagePictureReader.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Section and key in the program ini file that hold the Preview choice.
const QString kSection = QStringLiteral("PageOrder");
const QString kPreview = QStringLiteral("Preview");
// Fixed preview height; ShowPagePreview scales every picture to exactly this many pixels high.
constexpr int kPreviewHeight = 276;

// "Page 12" -> 12; 0 for a row without a number.
int pageOfRow(const QTreeWidgetItem *item)
{
    // The prefix "Page " is five characters long, so mid(5) leaves the number. A null item also
    // gives 0, and so does any text toInt cannot read.
    return item ? item->text(0).mid(5).trimmed().toInt() : 0;
}

} // namespace

TPageOrderForm::TPageOrderForm(BookDocument &book, QWidget *parent)
    : TTreeEditorForm(QStringLiteral("TPageOrderForm"), parent), m_book(book)
{
    setWindowTitle(QStringLiteral("Order of Pages"));
    dxTreeList1->setColumnCount(1);
    dxTreeList1->setHeaderLabels({QStringLiteral("Title")});
    dxTreeList1->setRootIsDecorated(false);
    dxTreeList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(209, kPreviewHeight);
    btnFirst = SideButton(QStringLiteral("&First"));
    btnMoveUp = SideButton(QStringLiteral("Move &Up"));
    btnMoveDown = SideButton(QStringLiteral("Move &Down"));
    btnLast = SideButton(QStringLiteral("&Last"));
    ckbPreview = new QCheckBox(QStringLiteral("&Preview"), this);
    ckbMoveObjects =
        new QCheckBox(QStringLiteral("Move Objects (Audios, Links, Videos, Buttons, Pictures, Galleries)"), this);
    // Moving objects along with their pages is on by default.
    ckbMoveObjects->setChecked(true);
    auto *checks = new QWidget(this);
    auto *checksLayout = new QVBoxLayout(checks);
    checksLayout->setContentsMargins(0, 0, 0, 0);
    checksLayout->addWidget(ckbPreview);
    checksLayout->addWidget(ckbMoveObjects);
    LayOut(Image1, checks);
    resize(420, 600);

    // Defaults to showing the preview when the ini file has no value yet.
    ckbPreview->setChecked(IniFile(ProgramIniPath()).ReadBool(kSection, kPreview, true));
    // Rows start in document order, 1 to PageCount, and their text never changes afterwards.
    for (int p = 1; p <= m_book.PageCount(); ++p)
        dxTreeList1->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Page %1").arg(p)}));
    if (QTreeWidgetItem *first = dxTreeList1->topLevelItem(0))
        dxTreeList1->setCurrentItem(first);
    // This shows or hides the image to match the restored check state. ShowPagePreview(1) then
    // always loads page 1, even when the image stays hidden.
    ckbPreviewClick();
    ShowPagePreview(1);
    // The first row is made current before the signals are connected, so that selection triggers
    // no preview of its own.
    FReady = true;

    connect(btnFirst, &QPushButton::clicked, this, &TPageOrderForm::btnFirstClick);
    connect(btnMoveUp, &QPushButton::clicked, this, &TPageOrderForm::btnMoveUpClick);
    connect(btnMoveDown, &QPushButton::clicked, this, &TPageOrderForm::btnMoveDownClick);
    connect(btnLast, &QPushButton::clicked, this, &TPageOrderForm::btnLastClick);
    // The clicked signal fires only on user clicks, not on the setChecked call made above.
    connect(ckbPreview, &QCheckBox::clicked, this, &TPageOrderForm::ckbPreviewClick);
    connect(btnOK, &QPushButton::clicked, this, &TPageOrderForm::btnOKClick);
    connect(dxTreeList1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // Skipped while FReady is false, so the transient current-row changes inside move() load
        // no pictures.
        if (FReady && ckbPreview->isChecked() && current)
            ShowPagePreview(pageOfRow(current));
    });
}

// Each entry is a row's original page number, in the order shown. For example, moving Page 3 to
// the top of three pages gives {3, 1, 2}.
PageOrder TPageOrderForm::Order() const
{
    PageOrder order;
    for (int i = 0; i < dxTreeList1->topLevelItemCount(); ++i)
        order.push_back(pageOfRow(dxTreeList1->topLevelItem(i)));
    return order;
}

void TPageOrderForm::ShowPagePreview(int page)
{
    // The design picture's name is made from the number, whatever the row says.
    const QString file = m_book.DesignFolder() + QStringLiteral("page%1.jpg").arg(page);
    const QSize full = ChoosePagePictureScale(file, 0, kShownPagePixels).Full;
    // If the picture's size cannot be read, the previous preview is left in place.
    if (full.isEmpty())
        return;
    // Keeps the aspect ratio at the fixed height: a 1000 by 1400 picture gives 276 / 1400 * 1000 =
    // 197.14, rounded to 197.
    const int width = qRound(double(kPreviewHeight) / full.height() * full.width());
    const QImage picture = ReadPagePicture(file, width, kShownPagePixels);
    if (picture.isNull() || picture.height() <= 0)
        return;
    Image1->setPixmap(QPixmap::fromImage(picture.scaled(width, kPreviewHeight, Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation)));
}

// The target row is clamped to the list, so Move Up on the first row gives 0 == from and nothing
// happens. With no current row, the method returns before clamping.
void TPageOrderForm::move(int to)
{
    QTreeWidgetItem *item = dxTreeList1->currentItem();
    if (!item)
        return;
    const int from = dxTreeList1->indexOfTopLevelItem(item);
    to = qBound(0, to, dxTreeList1->topLevelItemCount() - 1);
    if (to == from)
        return;
    // FReady stays false through the take, insert and reselect steps. The same page is current
    // afterwards, so the preview is not reloaded.
    FReady = false;
    dxTreeList1->takeTopLevelItem(from);
    dxTreeList1->insertTopLevelItem(to, item);
    dxTreeList1->setCurrentItem(item);
    FReady = true;
    // Focus goes back to the list so keyboard navigation continues from the moved row.
    dxTreeList1->setFocus();
}

void TPageOrderForm::btnFirstClick() { move(0); }

void TPageOrderForm::btnMoveUpClick()
{
    if (QTreeWidgetItem *item = dxTreeList1->currentItem())
        move(dxTreeList1->indexOfTopLevelItem(item) - 1);
}

void TPageOrderForm::btnMoveDownClick()
{
    if (QTreeWidgetItem *item = dxTreeList1->currentItem())
        move(dxTreeList1->indexOfTopLevelItem(item) + 1);
}

void TPageOrderForm::btnLastClick() { move(dxTreeList1->topLevelItemCount() - 1); }

void TPageOrderForm::ckbPreviewClick()
{
    Image1->setVisible(ckbPreview->isChecked());
    if (ckbPreview->isChecked())
        ShowPagePreview(pageOfRow(dxTreeList1->currentItem()));
}

void TPageOrderForm::btnOKClick()
{
    // The wait cursor covers only the remapping and is reset before any message appears.
    SetWaitCursor(true);
    QString why;
    const bool done = RemapBookPages(m_book, Order(), ckbMoveObjects->isChecked(), &why);
    SetWaitCursor(false);
    if (!done) {
        // On failure the reason is shown and the dialog stays open, with the order unchanged.
        prompter().MessageBox(why, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    accept();
}

// Every close path, OK or Cancel, passes through here, so the Preview choice is always saved.
void TPageOrderForm::done(int result)
{
    IniFile(ProgramIniPath()).WriteBool(kSection, kPreview, ckbPreview->isChecked());
    TTreeEditorForm::done(result);
}

// Runs the dialog modally over the active window. It returns true only when OK led to a successful
// remap.
bool ShowPageOrder(BookDocument &book)
{
    TPageOrderForm form(book, QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
}
