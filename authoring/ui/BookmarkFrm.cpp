/*
 * Edits a flat list of bookmarks on the tree of TTreeEditorForm. Each row holds a page number, a
 * text, a painted colour cell, and a hidden column with the colour as HTML text, which is the
 * value that is stored. Item delegates give the page column a spin box and turn the colour column
 * into a swatch with no editor; clicking a colour cell opens PickColor instead. ShowBookmarkEditor
 * loads the file, refuses nested bookmarks before showing anything, runs the dialog, and writes
 * the rows back as XML only after OK has passed validation.
 */
#include "ui/BookmarkFrm.h"

#include "book/Prompter.h"
#include "book/StructureChecks.h"
#include "common/ConvertPublic.h"
#include "common/Formats.h"

#include <QApplication>
#include <QColorDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QRandomGenerator>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <memory>

namespace {

// The order matches the header labels. colColor only paints the colour, while colColorText, which
// is hidden, holds it as text and is what Bookmarks() reads.
enum { colPage, colText, colColor, colColorText };

// Wide enough for a swatch that shows its colour.
constexpr int kLeastColorWidth = 60;

QSpinBox *newPageSpinBox(QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    // The page cell's editor accepts pages 1 to 10000.
    spin->setRange(1, 10000);
    return spin;
}

// The size the page cell's spin box needs to show itself whole.
// Measured once: the delegate asks for every row at every layout.
QSize pageSpinBoxSize()
{
    // The probe is measured on the first call and then deleted. Creating a widget needs the
    // application object, so the first call must come after it exists.
    static const QSize size = [] {
        const std::unique_ptr<QSpinBox> probe(newPageSpinBox(nullptr));
        return probe->sizeHint();
    }();
    return size;
}

// The page cell's editor: a spin box from 1 to 10000. The rows are as high
// as it is, so it opens whole inside its cell.
class TPageDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return newPageSpinBox(parent);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize text = QStyledItemDelegate::sizeHint(option, index);
        // Each row is at least as high as the spin box, so the editor never opens clipped.
        return {text.width(), qMax(text.height(), pageSpinBoxSize().height())};
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // A page text that is empty, not a number or 0 shows as 1.
        static_cast<QSpinBox *>(editor)->setValue(qMax(1, index.data().toString().toInt()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The page is stored back as decimal text, the same as the other cells.
        model->setData(index, QString::number(static_cast<QSpinBox *>(editor)->value()));
    }
};

// The colour cell has no text editor: its button (a click) opens the colour
// dialog. Its colour is painted as a swatch inside the cell, also while the
// row is selected (the selection would hide a cell background).
class TSwatchDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Returning no editor means the list's AllEditTriggers open nothing in this column.
        return nullptr;
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base paint draws the selection first, and the swatch is then drawn over it, inset 3
        // pixels.
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant swatch = index.data(Qt::BackgroundRole);
        // paintSwatch gives rows with empty colour text no brush, so they show no swatch.
        if (!swatch.canConvert<QBrush>() || swatch.value<QBrush>().style() == Qt::NoBrush)
            return;
        const QRect box = option.rect.adjusted(3, 3, -3, -3);
        painter->fillRect(box, swatch.value<QBrush>());
        painter->setPen(option.palette.color(QPalette::Dark));
        // The rectangle is shrunk by one pixel so the outline stays inside the filled box.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
    }
};

QColor qColorOf(const QString &html)
{
    const TColor c = HtmlToColor(html);
    // TColor keeps red in the low byte, then green, then blue. For example, 0x00C08080 gives red
    // 0x80, green 0x80 and blue 0xC0.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The colour cell shows its colour as a solid swatch.
void paintSwatch(QTreeWidgetItem *item)
{
    // The colour text is read from the hidden column; a blank text clears the swatch.
    const QString html = item->text(colColorText);
    if (html.trimmed().isEmpty()) {
        item->setBackground(colColor, QBrush());
        return;
    }
    item->setBackground(colColor, qColorOf(html));
}

} // namespace

TBookmarkForm::TBookmarkForm(QWidget *parent) : TTreeEditorForm(QStringLiteral("TBookmarkForm"), parent)
{
    setWindowTitle(QStringLiteral("Edit Bookmark"));
    dxTreeList1->setColumnCount(4);
    dxTreeList1->setHeaderLabels({QStringLiteral("Page No."), QStringLiteral("Bookmarks"), QStringLiteral("Color"),
                                  QString()});
    dxTreeList1->setColumnHidden(colColorText, true);
    dxTreeList1->setRootIsDecorated(false);
    dxTreeList1->setItemDelegateForColumn(colPage, new TPageDelegate(dxTreeList1));
    dxTreeList1->setItemDelegateForColumn(colColor, new TSwatchDelegate(dxTreeList1));
    // The page column holds its spin box whole, so opening it does not scroll the list sideways.
    dxTreeList1->setColumnWidth(colPage, qMax(80, pageSpinBoxSize().width() + 4));
    // The bookmark text takes the room the other two leave; the colour column
    // keeps its caption whole inside the list.
    QHeaderView *header = dxTreeList1->header();
    // The last section is the hidden colour text, so the bookmark text column stretches instead.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(colText, QHeaderView::Stretch);
    // The colour column gets at least 60 pixels, or its caption's width if that is wider.
    dxTreeList1->setColumnWidth(colColor, qMax(kLeastColorWidth, header->sectionSizeHint(colColor)));
    // Any trigger, including a single click, opens the page and text editors.
    dxTreeList1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    btnAddItem = SideButton(QStringLiteral("&Add"));
    btnInsert = SideButton(QStringLiteral("&Insert"));
    btnDelete = SideButton(QStringLiteral("&Delete"));
    LayOut();
    resize(520, 380);

    PickColor = [this](const QColor &start) { return QColorDialog::getColor(start, this); };
    NewColor = [] {
        static const char *const colors[] = {"#B9A246", "#FF0000", "#8080C0", "#2E5192", "#49B6B0"};
        // bounded(5) returns 0 to 4, one index for each of the five colours.
        return QString::fromLatin1(colors[QRandomGenerator::global()->bounded(5)]);
    };
    NewRowTexts = [this] {
        // A new row gets the next page number, counting up from the first page given to
        // ShowBookmarkEditor, an empty text and colour cell, and a colour in the hidden column.
        return QStringList{QString::number(FNextPage++), QString(), QString(), NewColor()};
    };
    connect(btnAddItem, &QPushButton::clicked, this, &TBookmarkForm::btnAddItemClick);
    connect(btnInsert, &QPushButton::clicked, this, &TBookmarkForm::btnInsertClick);
    connect(btnDelete, &QPushButton::clicked, this, &TBookmarkForm::DeleteFocused);
    connect(btnOK, &QPushButton::clicked, this, &TBookmarkForm::btnOKClick);
    connect(dxTreeList1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *, int column) {
        if (column == colColor)
            dxTreeList1Column3ButtonClick();
    });
}

void TBookmarkForm::btnAddItemClick()
{
    dxTreeList1->setFocus();
    dxTreeList1->setCurrentItem(nullptr);  // always at the end: the list is flat
    // The new row needs its swatch painted from the colour text it was given.
    paintSwatch(AddRow());
}

void TBookmarkForm::btnInsertClick()
{
    paintSwatch(InsertRow());
}

void TBookmarkForm::dxTreeList1Column3ButtonClick()
{
    QTreeWidgetItem *item = dxTreeList1->currentItem();
    if (!item || !PickColor)
        return;
    const QColor chosen = PickColor(qColorOf(item->text(colColorText)));
    // An invalid colour means the dialog was cancelled, and the old colour is kept.
    if (!chosen.isValid())
        return;
    // The colour is packed with the same byte layout that qColorOf unpacks.
    item->setText(colColorText, ColorToHtml(TColor(chosen.red()) | TColor(chosen.green()) << 8 |
                                            TColor(chosen.blue()) << 16));
    paintSwatch(item);
}

bool TBookmarkForm::LoadBookmarks(const QString &fileName)
{
    std::vector<BookmarkRow> rows;
    bool nested = false;
    QString why;
    // If the file cannot be read, a warning is shown and the dialog opens with an empty list.
    // Saving after OK then replaces the file with the edited rows.
    if (!ReadBookmarkRows(fileName, rows, &nested, &why)) {
        prompter().MessageBox(BrokenDocumentMessage(QStringLiteral("The bookmarks"), fileName, why), windowTitle(),
                              TMsgButtons::Ok, TMsgIcon::Warning);
        rows.clear();
    } else if (nested) {
        prompter().MessageBox(QStringLiteral("\"%1\" holds bookmarks inside bookmarks, which the book's tabs cannot "
                                             "show and this editor cannot keep. Please make it a flat list first.")
                                  .arg(fileName),
                              windowTitle(), TMsgButtons::Ok, TMsgIcon::Warning);
        // Nested bookmarks return false, so ShowBookmarkEditor never shows the dialog or writes
        // the file.
        return false;
    }
    SetBookmarks(rows);
    return true;
}

std::vector<BookmarkRow> TBookmarkForm::Bookmarks() const
{
    std::vector<BookmarkRow> rows;
    for (int i = 0; i < dxTreeList1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = dxTreeList1->topLevelItem(i);
        // Each row is read from its page, text and hidden colour text; the painted cell is
        // ignored.
        rows.push_back({item->text(colPage), item->text(colText), item->text(colColorText)});
    }
    return rows;
}

void TBookmarkForm::SetBookmarks(const std::vector<BookmarkRow> &rows)
{
    dxTreeList1->clear();
    for (const BookmarkRow &row : rows) {
        // The colour cell stays empty, and its colour lives only in the hidden column.
        auto *item = new QTreeWidgetItem(QStringList{row.Page, row.Content, QString(), row.Color});
        SetRowEditable(item, true);
        dxTreeList1->addTopLevelItem(item);
        paintSwatch(item);
    }
}

bool TBookmarkForm::SaveBookmarks(const QString &fileName, QString *errorText) const
{
    return WriteBytesFile(fileName, BookmarksXmlBytes(Bookmarks()), errorText);
}

void TBookmarkForm::btnOKClick()
{
    // The rows are checked against the page count held in FLastPage, and the dialog closes only if
    // Accepts allows it.
    if (Accepts(ValidateBookmarks(Bookmarks(), FLastPage)))
        accept();
}

bool ShowBookmarkEditor(int FirstPage, const QString &BookmarksFile, int PageCount)
{
    TBookmarkForm form(QApplication::activeWindow());
    // These are set before loading, so new rows and the OK check see the given first page and page
    // count.
    form.FNextPage = FirstPage;
    form.FLastPage = PageCount;
    // If loading refuses the file, the dialog is never shown.
    if (!form.LoadBookmarks(BookmarksFile) || form.exec() != QDialog::Accepted)
        return false;
    QString why;
    // A failed write shows its reason in an error box and returns false, even though OK was
    // clicked.
    if (!form.SaveBookmarks(BookmarksFile, &why)) {
        prompter().MessageBox(why, form.windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return false;
    }
    return true;
}
