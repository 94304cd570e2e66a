// The dialogs as a user sees them, offscreen: no control lies over another
// or beyond the dialog's edge, at the application font and a larger one, at
// the device scale of the run (the ctest DialogFit.AtDeviceScale2 runs them
// at scale 2), and texts that must be read are shown whole (the help of an
// online video, the rollover text, the page spin box and colour swatch of
// the bookmark list, the theme name caption). Each dialog's screenshot is
// kept in build/ui-artifacts/.
#include "../ftp/FakeFtpSession.h"
#include "FakePrompter.h"
#include "OnePageBook.h"
#include "TestPaths.h"
#include "book/BookDocument.h"
#include "book/ThemeCatalogue.h"
#include "ui/AboutFrm.h"
#include "ui/AddFTPAccountFrm.h"
#include "ui/AddLinkFrm.h"
#include "ui/BookmarkFrm.h"
#include "ui/ButtonPropertyFrm.h"
#include "ui/ContentsFrm.h"
#include "ui/EditAudioFrm.h"
#include "ui/EditPictureFrm.h"
#include "ui/EditThemeFrm.h"
#include "ui/EditViewTextFrm.h"
#include "ui/GalleryFrm.h"
#include "ui/GutterShadowFrm.h"
#include "ui/LibraryFrm.h"
#include "ui/MediaConvertFrm.h"
#include "ui/MobrixFrm.h"
#include "ui/MoreThemesFrm.h"
#include "ui/OptionFrm.h"
#include "ui/PageOrderFrm.h"
#include "ui/PasswdDlg.h"
#include "ui/ProgressFrm.h"
#include "ui/PublishFrm.h"
#include "ui/QuickStartFrm.h"
#include "ui/RightBannerFrm.h"
#include "ui/SelectFTPFolderFrm.h"
#include "ui/ThemesTab.h"
#include "ui/UploadFrm.h"
#include "ui/VideoPropertyFrm.h"
#include "ui/WhichPageFrm.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>

namespace {

// A control the user reads or uses; its own inner widgets are part of it.
bool IsControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || (qobject_cast<const QLabel *>(w) && !static_cast<const QLabel *>(w)->text().isEmpty());
}

bool InsideControl(const QWidget *w, const QWidget *dialog)
{
    for (const QWidget *p = w->parentWidget(); p && p != dialog; p = p->parentWidget())
        if (IsControl(p))
            return true;
    return false;
}

QString Name(const QWidget *w)
{
    QString text;
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (const auto *l = qobject_cast<const QLabel *>(w))
        text = l->text().left(30);
    return QString("%1 %2 \"%3\"").arg(w->metaObject()->className(), w->objectName(), text);
}

// Controls on a picture (a widget without a layout inside the dialog) lie
// where the picture shows their thing, which may be close together.
bool OnSameCanvas(const QWidget *a, const QWidget *b, const QWidget *dialog)
{
    const QWidget *canvas = a->parentWidget();
    return canvas == b->parentWidget() && canvas != dialog && !canvas->layout();
}

// A list's columns: each shown one lies inside the list and is wide enough
// for its caption, and a widget in a cell (a button) leaves the cell's
// picture and text uncovered.
QStringList ListFaults(const QTreeView *view)
{
    QStringList faults;
    const QHeaderView *header = view->header();
    if (header->isHidden())
        return faults;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        if (header->sectionViewportPosition(i) + header->sectionSize(i) > view->viewport()->width())
            faults << Name(view) + QString(" column %1 goes beyond the list").arg(i);
        if (header->sectionSize(i) < header->sectionSizeHint(i))
            faults << Name(view) + QString(" column %1 cuts its caption").arg(i);
    }
    const auto *tree = qobject_cast<const QTreeWidget *>(view);
    for (int r = 0; tree && r < tree->topLevelItemCount(); ++r) {
        QTreeWidgetItem *item = tree->topLevelItem(r);
        for (int c = 0; c < tree->columnCount(); ++c) {
            const QWidget *cell = tree->itemWidget(item, c);
            if (!cell)
                continue;
            const int picture = item->icon(c).isNull() ? 0 : tree->iconSize().width();
            const int textEnd = header->sectionViewportPosition(c) + picture +
                                tree->fontMetrics().horizontalAdvance(item->text(c));
            for (const QAbstractButton *b : cell->findChildren<QAbstractButton *>())
                if (b->isVisibleTo(cell) && b->mapTo(tree->viewport(), QPoint(0, 0)).x() < textEnd)
                    faults << Name(b) + QString(" covers the text of row %1").arg(r);
        }
    }
    return faults;
}

// What overlaps or sticks out, one line each; empty when the dialog is tidy.
QStringList LayoutFaults(QWidget *dialog)
{
    dialog->show();
    if (dialog->layout())
        dialog->layout()->activate();
    QStringList faults;
    QList<QPair<const QWidget *, QRect>> controls;
    for (const QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(dialog) || !IsControl(w) || InsideControl(w, dialog))
            continue;
        // Labels are measured by their text, not their box.
        QRect r(w->mapTo(dialog, QPoint(0, 0)), w->size());
        if (const auto *l = qobject_cast<const QLabel *>(w); l && !l->wordWrap())
            r.setWidth(qMin(r.width(), l->sizeHint().width()));
        if (!dialog->rect().contains(r))
            faults << Name(w) + " leaves the dialog";
        // Squeezed below the least room it asks for, it is cut: a button by
        // its caption (styles ask more than that), a text that may be
        // shortened (ignored width) by its height only. Controls on a
        // picture take the picture's measures.
        const QWidget *parent = w->parentWidget();
        const bool onCanvas = parent != dialog && !parent->layout();
        QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
            least.setWidth(b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + 4);
        if (w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            least.setWidth(0);
        if (!onCanvas && (w->height() < least.height() || w->width() < least.width()))
            faults << Name(w) + QString(" is cut to %1 x %2 of %3 x %4")
                                    .arg(w->width()).arg(w->height()).arg(least.width()).arg(least.height());
        controls.append({w, r});
    }
    for (const QTreeView *view : dialog->findChildren<QTreeView *>())
        if (view->isVisibleTo(dialog))
            faults << ListFaults(view);
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            if (controls[i].second.intersects(controls[j].second) &&
                !OnSameCanvas(controls[i].first, controls[j].first, dialog))
                faults << Name(controls[i].first) + " overlaps " + Name(controls[j].first);
    return faults;
}

// The scale the run asked for (QT_SCALE_FACTOR), 1 without one.
qreal AskedScale()
{
    const char *asked = std::getenv("QT_SCALE_FACTOR");
    return asked ? QByteArray(asked).toDouble() : 1.0;
}

// Every tab of every tab control in turn, so that each page is looked at.
QStringList FaultsOnEveryPage(QWidget *dialog)
{
    QStringList faults = LayoutFaults(dialog);
    for (QTabWidget *tabs : dialog->findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(dialog))
            continue;
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            for (const QString &fault : LayoutFaults(dialog))
                faults << tabs->tabText(i) + ": " + fault;
        }
        tabs->setCurrentIndex(0);
    }
    return faults;
}

void KeepScreenshot(QWidget *dialog, const QString &name)
{
    const QString folder = QStringLiteral(QUILLORA_UI_ARTIFACTS);
    QDir().mkpath(folder);
    EXPECT_TRUE(dialog->grab().save(folder + "/" + name + ".png")) << name.toStdString();
}

// Each dialog the user can meet, in the states that change its shape.
class DialogFit : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakePrompter prompts;
    TMediaStepContext context;
    ThemeRoots themes;
    BookDocument book;
    int books = 0;  // each publish dialog gets a book folder of its own

    void SetUp() override
    {
        context.ProjectFolder = dir.filePath("book") + "/";
        QDir().mkpath(dir.filePath("book"));
        themes = {testpaths::programFolder() + "images/", dir.filePath("user/images") + "/"};
        book.SetProjectFolder(dir.filePath("book"));
        book.SetPageCount(3);
    }
    QString Ini() const { return dir.filePath("program.ini"); }

    struct Case
    {
        QString name;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    std::vector<Case> Cases()
    {
        std::vector<Case> cases = {
            {"about", [] { return std::make_unique<TAboutForm>(); }},
            {"ftp-account", [&] { return std::make_unique<TAddFTPAccountForm>(true, -1, Ini()); }},
            {"bookmarks", [] { return std::make_unique<TBookmarkForm>(); }},
            {"bookmarks-rows", [] {
                 auto form = std::make_unique<TBookmarkForm>();
                 form->btnAddItem->click();
                 form->btnAddItem->click();
                 return form;
             }},
            {"contents", [] { return std::make_unique<TContentsForm>(); }},
            {"audio-file", [&] { return std::make_unique<TEditAudioForm>(context.ProjectFolder, nullptr); }},
            {"picture-file", [&] { return std::make_unique<TEditPictureForm>(context.ProjectFolder); }},
            {"theme-icons", [&] { return std::make_unique<TEditThemeForm>(themes, 0); }},
            {"page-text", [] { return std::make_unique<TEditViewTextForm>(); }},
            {"gallery", [] { return std::make_unique<TGalleryForm>(); }},
            {"gallery-rows", [] {
                 auto form = std::make_unique<TGalleryForm>();
                 TGalleryRows rows;
                 for (const char *name : {"content/images/harbour-at-dawn.jpg", "content/images/lighthouse.png"})
                     rows.Rows.push_back({name, "https://example.com/harbour"});
                 rows.Focused = 0;
                 form->SetRows(rows);
                 return form;
             }},
            {"gutter-shadow", [] {
                 return std::make_unique<TGutterShadowForm>(Qt::PartiallyChecked, "101",
                                                            QStringList{"1", "2", "3"});
             }},
            {"library", [] { return std::make_unique<TLibraryForm>(); }},
            {"video-conversion", [] { return std::make_unique<TVideoConverterForm>(); }},
            {"app-builder", [&] {
                 return std::make_unique<TMobrixForm>(dir.path(), [](const QString &, const QStringList &) { return true; });
             }},
            {"more-themes", [&] { return std::make_unique<TMoreThemesForm>(themes); }},
            {"settings", [&] {
                 TOptionContext options;
                 options.ProgramIni = Ini();
                 options.PersonalFolder = dir.path();
                 options.Themes = themes;
                 return std::make_unique<TOptionForm>(options);
             }},
            {"page-order", [&] { return std::make_unique<TPageOrderForm>(book); }},
            {"password", [] { return std::make_unique<TPasswordDlg>(); }},
            {"progress", [] { return std::make_unique<TProgressForm>(); }},
            {"publish", [&] {
                 const QString root = dir.filePath(QString::number(++books));
                 return std::make_unique<TPublishForm>(OnePageBookOptions(root, "Tour"), TPublishHooks{});
             }},
            {"quick-start", [] { return std::make_unique<TQuickStartForm>(nullptr, false); }},
            {"banner", [&] { return std::make_unique<TRightBannerForm>(BannerRow{}, Ini(), dir.path()); }},
            {"ftp-folder", [] {
                 return std::make_unique<TSelectFTPFolderForm>(TFtpLogin{"h", 21, "u", "p"},
                                                              [] { return std::make_unique<FakeFtpSession>(); });
             }},
            {"upload", [&] { return std::make_unique<TFTPTransferForm>(dir.path(), "My Book"); }},
            {"video-file", [] { return std::make_unique<TVideoPropertyForm>(TVideoDialogMode::AddFile, TMediaServices{}); }},
            {"online-video", [] { return std::make_unique<TVideoPropertyForm>(TVideoDialogMode::AddOnline, TMediaServices{}); }},
            {"which-page", [] { return std::make_unique<TWhichPageForm>(); }},
            {"audio-properties", [] {
                 auto form = std::make_unique<TWhichPageForm>();
                 form->Prepare(1, TAudioInfo{});
                 return form;
             }},
        };
        for (int position = 0; position < LinkPositionCount; ++position)
            for (const bool more : {false, true})
                cases.push_back({QStringLiteral("link-%1%2").arg(position).arg(more ? "-more" : ""), [=, this] {
                                     TLinkDialogValues values;
                                     values.LinkPosition = position;
                                     auto form = std::make_unique<TAddLinkForm>(values, context, Ini());
                                     if (more)
                                         form->btnMoreSettings->click();
                                     return form;
                                 }});
        for (int position = 0; position < ButtonPositionCount; ++position)
            cases.push_back({QStringLiteral("button-%1").arg(position), [=, this] {
                                 TButtonDialogValues values;
                                 values.ActionPosition = position;
                                 return std::make_unique<TButtonPropertyForm>(values, context, Ini());
                             }});
        return cases;
    }
};

TEST_F(DialogFit, NoControlOverlapsAnotherOrLeavesTheDialog)
{
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), AskedScale()) << "the run is not at the scale it asked for";
    const QString scale = QStringLiteral("x%1").arg(AskedScale());
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 2);
    for (const auto &[font, fontName] : {std::pair{normal, QString()}, {large, QStringLiteral("-large")}}) {
        QApplication::setFont(font);
        for (const Case &c : Cases()) {
            SCOPED_TRACE((c.name + fontName).toStdString());
            const std::unique_ptr<QWidget> dialog = c.make();
            const QStringList faults = FaultsOnEveryPage(dialog.get());
            KeepScreenshot(dialog.get(), c.name + "-" + scale + fontName);
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        }
    }
    QApplication::setFont(normal);
}

TEST_F(DialogFit, TextsThatMustBeReadAreShownWhole)
{
    // The online video's help, all of it, and a file's help above its "Don't convert" box.
    TVideoPropertyForm online(TVideoDialogMode::AddOnline, TMediaServices{});
    EXPECT_GE(online.Label2->height(), online.Label2->heightForWidth(online.Label2->width()));
    EXPECT_LE(online.Label2->geometry().bottom(), online.btnOK->y());
    TVideoPropertyForm file(TVideoDialogMode::AddFile, TMediaServices{});
    EXPECT_GE(file.Label2->height(), file.Label2->heightForWidth(file.Label2->width()));
    EXPECT_LE(file.Label2->geometry().bottom(), file.cbxDontConvert->y());

    // The rollover text of a new link, from its first letter.
    TAddLinkForm link(TLinkDialogValues{}, context, Ini());
    link.btnMoreSettings->click();
    link.show();
    QLineEdit *text = link.edtRolloverText;
    EXPECT_EQ(text->text(), "Click for more information");
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()), text->width() - 8);

    // The caption of the theme name question fits its window.
    QInputDialog ask;
    PrepareThemeNameDialog(ask, "Please input the theme name:");
    ask.show();
    QFont bold = ask.font();
    bold.setBold(true);
    EXPECT_EQ(ask.windowTitle(), "New Theme Name");
    EXPECT_GE(ask.width(), QFontMetrics(bold).horizontalAdvance(ask.windowTitle()) + 200);
}

// The bookmark list: the page spin box opens whole without scrolling the
// list sideways, and a chosen colour shows as a swatch on the selected row.
TEST_F(DialogFit, BookmarkRowsShowTheirSpinBoxAndSwatch)
{
    TBookmarkForm form;
    form.PickColor = [](const QColor &) { return QColor(10, 200, 30); };
    form.show();
    form.btnAddItem->click();
    QTreeWidget *list = form.dxTreeList1;
    QTreeWidgetItem *row = list->topLevelItem(0);
    ASSERT_NE(row, nullptr);
    list->setCurrentItem(row, 0);
    list->editItem(row, 0);
    QApplication::processEvents();
    auto *spin = list->viewport()->findChild<QSpinBox *>();
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->isVisible());
    EXPECT_GE(spin->height(), spin->sizeHint().height());
    EXPECT_GE(spin->width(), spin->sizeHint().width());
    EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(list->header()->offset(), 0);
    list->closePersistentEditor(row, 0);
    list->setFocus();

    list->setCurrentItem(row, 2);
    row->setSelected(true);
    form.dxTreeList1Column3ButtonClick();
    QApplication::processEvents();
    const QRect cell = list->visualItemRect(row).intersected(QRect(list->header()->sectionViewportPosition(2), 0,
                                                                    list->header()->sectionSize(2), 10000));
    const QImage shown = list->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(cell.center())), QColor(10, 200, 30));
}

} // namespace
