// The object dialogs as a user sees them, offscreen: no control lies over
// another or beyond the dialog's edge, and texts that must be read are
// shown whole (the help of an online video, the rollover text, the page
// spin box and colour swatch of the bookmark list, the theme name caption).
#include "FakePrompter.h"
#include "ui/AddLinkFrm.h"
#include "ui/BookmarkFrm.h"
#include "ui/GalleryFrm.h"
#include "ui/ThemesTab.h"
#include "ui/VideoPropertyFrm.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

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
    return QString("%1 \"%2\"").arg(w->metaObject()->className(), text);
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
        controls.append({w, r});
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            if (controls[i].second.intersects(controls[j].second))
                faults << Name(controls[i].first) + " overlaps " + Name(controls[j].first);
    return faults;
}

TEST(DialogFit, NoControlOverlapsAnotherOrLeavesTheDialog)
{
    QTemporaryDir dir;
    TMediaStepContext context;
    context.ProjectFolder = dir.filePath("book") + "/";
    struct Case
    {
        const char *what;
        std::function<std::unique_ptr<QWidget>()> make;
    } cases[] = {
        {"gallery", [] { return std::make_unique<TGalleryForm>(); }},
        {"video file", [] { return std::make_unique<TVideoPropertyForm>(TVideoDialogMode::AddFile, TMediaServices{}); }},
        {"online video", [] { return std::make_unique<TVideoPropertyForm>(TVideoDialogMode::AddOnline, TMediaServices{}); }},
        {"link, more settings", [&] {
             auto form = std::make_unique<TAddLinkForm>(TLinkDialogValues{}, context, dir.filePath("program.ini"));
             form->btnMoreSettings->click();
             return std::unique_ptr<QWidget>(std::move(form));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> dialog = c.make();
        const QStringList faults = LayoutFaults(dialog.get());
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
}

TEST(DialogFit, TextsThatMustBeReadAreShownWhole)
{
    // The online video's help, all of it.
    TVideoPropertyForm online(TVideoDialogMode::AddOnline, TMediaServices{});
    EXPECT_GE(online.Label2->height(), online.Label2->heightForWidth(online.Label2->width()));
    EXPECT_LE(online.Label2->geometry().bottom(), online.cbxDontConvert->y());
    EXPECT_LE(online.Label2->geometry().bottom(), online.btnOK->y());

    // The rollover text of a new link, from its first letter.
    QTemporaryDir dir;
    TMediaStepContext context;
    TAddLinkForm link(TLinkDialogValues{}, context, dir.filePath("program.ini"));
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
TEST(DialogFit, BookmarkRowsShowTheirSpinBoxAndSwatch)
{
    FakePrompter prompts;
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
