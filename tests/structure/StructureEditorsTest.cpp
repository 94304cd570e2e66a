// The structure editors offscreen: where their buttons put rows, what OK and
// Cancel write, and what the main window does with their answer and with a
// deleted page.
#include "FakePrompter.h"
#include "ModalAnswer.h"
#include "book/BookDocument.h"
#include "QtPrinters.h"
#include "book/BookmarksXml.h"
#include "book/ContentsXml.h"
#include "book/LibraryIssues.h"
#include "book/RecordLists.h"
#include "book/SearchXml.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "ui/BookmarkFrm.h"
#include "ui/ContentsFrm.h"
#include "ui/EditViewTextFrm.h"
#include "ui/LibraryFrm.h"
#include "ui/MainFrm.h"
#include "ui/PageOrderFrm.h"
#include "ui/RotatabledLabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// Answers the next modal dialog that comes up with answer(dialog).
void OnNextDialog(const std::function<void(QDialog *)> &answer)
{
    WhenShown<QDialog>(answer);
}

// Flattens a tree into its titles in depth-first order, adding two spaces of indent per level, so
// a whole tree's shape can be compared as one string list.
QStringList titlesOf(const std::vector<ContentsEntry> &entries, const QString &indent = QString())
{
    QStringList out;
    for (const ContentsEntry &e : entries)
        out << indent + e.Title << titlesOf(e.Children, indent + "  ");
    return out;
}

} // namespace

TEST(StructureEditors, AddInsertAndAddSubitemPutRowsWhereTheySay)
{
    FakePrompter prompts;
    TContentsForm form;
    // The starting rows are A, with child A1, and B. Each row is given as a title and page pair
    // followed by its children, and ItemAt takes a row path with one index per level.
    form.SetRows({{{"A", "1"}, {{{"A1", "2"}, {}}}}, {{"B", "3"}, {}}});
    QTreeWidget *list = form.dxTreeList1;
    auto focus = [&](const std::vector<int> &row) { list->setCurrentItem(form.ItemAt(row)); };
    auto rename = [&](const QString &title) { list->currentItem()->setText(0, title); };

    focus({0, 0});
    form.btnAddItem->click();     // beside a child: the parent's last child
    rename("A2");
    focus({1});
    form.btnInsertItem->click();  // before a top-level row
    rename("before B");
    focus({0, 0});
    form.btnInsertItem->click();  // before a child
    rename("A0");
    focus({2});
    form.btnAddSubitem->click();  // a child of the focused row
    rename("B1");
    list->setCurrentItem(nullptr);
    form.btnAddItem->click();     // nothing focused: the end
    // With no row focused, Add appends a top-level row whose second column already reads "1".
    EXPECT_EQ(list->currentItem()->text(1), "1");
    rename("end");
    form.btnAddSubitem->setFocus();

    // Add beside A1 appended A2 after it. Insert before B put "before B" at top-level index 1,
    // which made B index 2. Insert at {0, 0} put A0 first under A. Add Subitem on index 2, which
    // is B, gave B1.
    EXPECT_EQ(titlesOf(form.Entries()),
              QStringList({"A", "  A0", "  A1", "  A2", "before B", "B", "  B1", "end"}));
    focus({2});
    // Deleting B takes its child B1 with it, without any prompt.
    form.btnDelete->click();
    EXPECT_EQ(titlesOf(form.Entries()), QStringList({"A", "  A0", "  A1", "  A2", "before B", "end"}));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST(StructureEditors, BookmarksGetTheNextPagesAndAPickedColour)
{
    FakePrompter prompts;
    TBookmarkForm form;
    // Each Add gives its row the next page, starting at FNextPage: 10, 11 and then 12. NewColor
    // supplies the colour of each new row, and PickColor answers the colour button with red.
    form.FNextPage = 10;
    form.FLastPage = 20;
    form.NewColor = [] { return QStringLiteral("#49B6B0"); };
    form.PickColor = [](const QColor &) { return QColor(255, 0, 0); };
    for (int i = 0; i < 3; ++i) {
        form.btnAddItem->click();
        form.dxTreeList1->currentItem()->setText(1, QStringLiteral("Mark %1").arg(i));
    }
    // The colour button acts on the focused row, the last one added, and stores red as "#FF0000 "
    // with a trailing blank.
    form.dxTreeList1Column3ButtonClick();  // on the last row
    EXPECT_EQ(form.Bookmarks(), (std::vector<BookmarkRow>{{"10", "Mark 0", "#49B6B0"}, {"11", "Mark 1", "#49B6B0"},
                                                          {"12", "Mark 2", "#FF0000 "}}));

    // Two bookmarks on one page: OK stays, with the second row focused.
    form.dxTreeList1->topLevelItem(2)->setText(0, "10");
    // Row 2 now repeats page 10. OK therefore leaves the dialog open with result 0, shows one
    // captionless warning, and focuses the repeating row.
    form.btnOK->click();
    EXPECT_EQ(form.result(), 0);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "Page 10 already has a Bookmark!");
    EXPECT_EQ(prompts.messages[0].icon, TMsgIcon::Warning);
    EXPECT_TRUE(prompts.messages[0].caption.isEmpty());
    EXPECT_EQ(form.dxTreeList1->currentItem(), form.dxTreeList1->topLevelItem(2));
}

// A new row opens its first cell in edit: Tab takes what was typed there on
// to the next cell, whose text is kept as well (in a tree list Tab would go
// to the cell below, which a new last row does not have).
TEST(StructureEditors, TabMovesOnToTheNextCellOfANewRowWithBothTextsKept)
{
    FakePrompter prompts;
    TBookmarkForm bookmarks;
    bookmarks.NewColor = [] { return QStringLiteral("#49B6B0"); };
    TContentsForm contents;
    QTemporaryDir dir;
    // Points the contents form's file into the temporary directory.
    contents.FContentsFile = dir.filePath("contents.xml");
    // Each case gives the form, its Add button, the texts typed cell by cell, and a reader of what
    // the form holds after OK.
    const struct
    {
        const char *what;
        TTreeEditorForm *form;
        QPushButton *add;
        QStringList typed;
        std::function<QStringList()> saved;
        QStringList expected;
    } cases[] = {
        {"bookmark: page, then text", &bookmarks, bookmarks.btnAddItem, {"7", "Maps"},
         [&] {
             const BookmarkRow row = bookmarks.Bookmarks().at(0);
             return QStringList{row.Page, row.Content, row.Color};
         },
         {"7", "Maps", "#49B6B0"}},
        {"contents: title, then page", &contents, contents.btnAddItem, {"Maps", "7"},
         [&] {
             const ContentsEntry entry = contents.Entries().at(0);
             return QStringList{entry.Title, entry.Page};
         },
         {"Maps", "7"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        // The form must be shown and active for the cell editors to get keyboard focus;
        // qWaitForWindowActive fails the case if activation never happens.
        c.form->show();
        c.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.form));
        c.add->click();
        for (const QString &text : c.typed) {
            // After Add, focus is in the first cell's editor, and after each Tab it is in the next
            // cell's editor.
            QWidget *editor = QApplication::focusWidget();
            ASSERT_TRUE(editor);
            // Ctrl+A selects any text already in the cell, so the typed text replaces it.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Tab);
        }
        c.form->btnOK->click();
        // On failure, the first prompt's text is printed.
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.value(0).text.toStdString();
        EXPECT_EQ(c.form->result(), QDialog::Accepted);
        EXPECT_EQ(c.saved(), c.expected);
        // Hiding this form lets the next case's form become the active window.
        c.form->hide();
    }
}

TEST(StructureEditors, CancelWritesNothing)
{
    FakePrompter prompts;
    QTemporaryDir dir;
    const QString contents = dir.filePath("contents.xml"), bookmarks = dir.filePath("bookmarks.xml");
    const QString search = dir.filePath("search.xml"), settings = dir.filePath("book.ini");
    const QString issues = dir.filePath("issues.xml");
    ASSERT_TRUE(WriteBytesFile(contents, ContentsXmlBytes({{"A", "1", {}}})));
    ASSERT_TRUE(WriteBytesFile(bookmarks, BookmarksXmlBytes({{"1", "A", "#FF0000"}})));
    ASSERT_TRUE(WriteBytesFile(search, SearchXmlBytes({"one", "two"})));
    ASSERT_TRUE(WriteBytesFile(settings, "[Issues]\r\nNote0=A\r\n"));
    // Collects the hex of each file's bytes. It includes issues.xml, which does not exist yet, so
    // creating or changing any of the five files shows as a difference.
    auto listing = [&] {
        QStringList all;
        for (const QString &f : {contents, bookmarks, search, settings, issues})
            all << QString::fromUtf8(ReadBytesFile(f).toHex());
        return all;
    };
    const QStringList before = listing();

    // Each editor gets a row added or a text typed, then Cancel.
    OnNextDialog([](QDialog *d) { static_cast<TContentsForm *>(d)->btnAddItem->click(); d->reject(); });
    EXPECT_FALSE(ShowContentsEditor(contents));
    OnNextDialog([](QDialog *d) { static_cast<TBookmarkForm *>(d)->btnAddItem->click(); d->reject(); });
    EXPECT_FALSE(ShowBookmarkEditor(3, bookmarks, 5));
    // The page text editor is left through btnClose rather than reject.
    OnNextDialog([](QDialog *d) {
        auto *f = static_cast<TEditViewTextForm *>(d);
        f->Memo1->setFocus();
        QTest::keyClicks(f->Memo1, "typed");
        f->btnClose->click();
    });
    EXPECT_FALSE(ShowPageTextEditor(search, 2));
    // btnShowSample fills the library form with the sample issues.
    OnNextDialog([](QDialog *d) { static_cast<TLibraryForm *>(d)->btnShowSample->click(); d->reject(); });
    EXPECT_FALSE(ShowLibraryEditor(settings, issues));
    EXPECT_EQ(listing(), before);

    // OK writes them.
    OnNextDialog([](QDialog *d) { static_cast<TLibraryForm *>(d)->btnShowSample->click(); static_cast<TLibraryForm *>(d)->btnOK->click(); });
    EXPECT_TRUE(ShowLibraryEditor(settings, issues));
    EXPECT_EQ(LoadIssues(IniFile(settings)), SampleIssues(SampleLibraryAddress));
    EXPECT_TRUE(ReadBytesFile(issues).contains("<issue title=\"January 2008\""));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST(StructureEditors, BrokenOrNestedDocumentsAndThePageTextMemo)
{
    FakePrompter prompts;
    QTemporaryDir dir;
    const QString contents = dir.filePath("contents.xml");
    // The element is never closed. LoadContents leaves the tree empty, keeps a ".broken" copy of
    // the file, and names that copy in its single message.
    ASSERT_TRUE(WriteBytesFile(contents, "<contents><content title=\"A\">"));
    TContentsForm form;
    form.LoadContents(contents);
    EXPECT_EQ(form.dxTreeList1->topLevelItemCount(), 0);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(contents + ".broken")) << prompts.messages[0].text.toStdString();
    EXPECT_EQ(ReadBytesFile(contents + ".broken"), "<contents><content title=\"A\">");

    const QString bookmarks = dir.filePath("bookmarks.xml");
    // One bookmark sits inside another, so ShowBookmarkEditor refuses before any dialog opens.
    ASSERT_TRUE(WriteBytesFile(bookmarks, "<bookmarks><bookmark page=\"1\"><bookmark page=\"2\"/></bookmark></bookmarks>"));
    EXPECT_FALSE(ShowBookmarkEditor(1, bookmarks, 5));  // refused, no dialog
    EXPECT_TRUE(prompts.messages.last().text.contains("bookmarks inside bookmarks"));

    const QString search = dir.filePath("search.xml");
    ASSERT_TRUE(WriteBytesFile(search, SearchXmlBytes({"one", "two"})));
    TEditViewTextForm text;
    // The memo shows the focused page's text. The "!" typed at the start goes into page 1. Moving
    // to row 1 keeps that edit and shows "two".
    ASSERT_TRUE(text.LoadPageTexts(search, 2));
    text.show();
    text.Memo1->setFocus();
    QTest::keyClicks(text.Memo1, "!");
    text.dxTreeList1->setFocus();
    text.dxTreeList1->setCurrentItem(text.dxTreeList1->topLevelItem(1));
    EXPECT_EQ(text.Memo1->toPlainText(), "two");
    EXPECT_EQ(text.PageTexts(), QStringList({"!one", "two"}));
    // OK writes the same bytes the writer gives for those texts.
    text.btnOK->click();
    EXPECT_EQ(ReadBytesFile(search), SearchXmlBytes({"!one", "two"}));
}

// The four pages start in order with page 1 focused, so First and Move Up change nothing. Focus
// then follows page 3 down to the last row, where Move Down and Last change nothing. First moves
// it to the top, and it stays focused.
TEST(StructureEditors, PageOrderMovesStopAtTheEnds)
{
    FakePrompter prompts;
    QTemporaryDir dir;
    BookDocument book;
    book.SetProjectFolder(dir.path());
    book.SetPageCount(4);
    TPageOrderForm form(book);
    QTreeWidget *list = form.dxTreeList1;
    list->setCurrentItem(list->topLevelItem(0));
    form.btnFirst->click();
    form.btnMoveUp->click();
    EXPECT_EQ(form.Order(), (PageOrder{1, 2, 3, 4}));
    list->setCurrentItem(list->topLevelItem(2));
    form.btnMoveDown->click();
    EXPECT_EQ(form.Order(), (PageOrder{1, 2, 4, 3}));
    form.btnMoveDown->click();
    form.btnLast->click();
    EXPECT_EQ(form.Order(), (PageOrder{1, 2, 4, 3}));
    form.btnFirst->click();
    EXPECT_EQ(form.Order(), (PageOrder{3, 1, 2, 4}));
    EXPECT_EQ(list->currentItem()->text(0), "Page 3");
}

// The preview of a poster-size page (an A0 page at 150 dpi, larger than Qt
// reads at once) shows the page.
TEST(StructureEditors, PageOrderPreviewShowsAPosterSizePage)
{
    FakePrompter prompts;
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("content/design");
    // Filled with a single red colour so the preview's centre can be tested.
    QImage poster(4967, 7021, QImage::Format_RGB32);
    poster.fill(QColor(200, 30, 30));
    ASSERT_TRUE(poster.save(dir.filePath("content/design/page1.jpg"), "JPG"));
    BookDocument book;
    book.SetProjectFolder(dir.path());
    book.SetPageCount(1);
    TPageOrderForm form(book);
    // The preview is scaled to 276 pixels high with the aspect ratio kept, so its width is 276 /
    // 7021 * 4967 = 195.26, rounded to 195.
    form.ShowPagePreview(1);
    const QImage shown = form.Image1->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.height(), 276);
    EXPECT_EQ(shown.width(), qRound(276.0 / 7021 * 4967));
    // A red value over 180 at the centre shows the page was drawn rather than left blank; it is
    // not compared with 200 exactly because saving as JPEG can shift the colour a little.
    EXPECT_GT(qRed(shown.pixel(shown.width() / 2, shown.height() / 2)), 180);
}

namespace {

// Builds a project folder in a temporary directory and shows the main window on it with editing
// on.
class StructureWindowTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakePrompter prompts;
    std::unique_ptr<TMainForm> form;

    QString Folder() const { return dir.path() + "/"; }

    // Makes a 60 by 80 image for each page, in hue page * 40, saved under pages and design, plus a
    // 30 by 40 thumbnail. It then shows the window, waits until it is exposed, points the book at
    // the folder, shows page 1 and enables editing. A failed ASSERT returns only from Open.
    void Open(int pages)
    {
        for (const char *sub : {"content/pages", "content/design", "content/thumbs", "data"})
            QDir(dir.path()).mkpath(sub);
        for (int page = 1; page <= pages; ++page) {
            QImage image(60, 80, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(page * 40, 200, 200));
            for (const char *sub : {"content/pages/", "content/design/"})
                ASSERT_TRUE(image.save(Folder() + sub + QStringLiteral("page%1.jpg").arg(page), "JPG"));
            ASSERT_TRUE(image.scaled(30, 40).save(Folder() + QStringLiteral("content/thumbs/thumb%1.jpg").arg(page)));
        }
        form = std::make_unique<TMainForm>();
        form->FFormShown = true;
        form->resize(1000, 700);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->Book.SetProjectFolder(dir.path());
        form->Book.SetPageCount(pages);
        form->ShowBook(1, false);
        form->EnableEditing(true);
    }
};

} // namespace

TEST_F(StructureWindowTest, DeletingPagesDownToAnEmptyBook)
{
    Open(5);
    // A link record on page 3, the page about to be deleted.
    auto link = std::make_unique<TLinkInfo>();
    link->Id = 1;
    link->PageNumber = 3;
    form->Book.EditObjects().FLinkInfos.push_back(std::move(link));
    form->GoToPage(2);  // pages 2 and 3
    ASSERT_EQ(form->View.FRightPage, 3);

    // Deleting page 3 drops its link and renumbers the files so that page5.jpg is gone and
    // pages.xml lists page4.jpg. The spread stays at 2 and 3, now showing the former page 4.
    form->mniDeleteRightPage->trigger();
    EXPECT_EQ(form->Book.PageCount(), 4);
    EXPECT_EQ(std::make_pair(form->View.FLeftPage, form->View.FRightPage), std::make_pair(2, 3));
    EXPECT_TRUE(form->Book.LinkInfos().empty());
    EXPECT_TRUE(form->Book.Modified());
    EXPECT_FALSE(QFileInfo::exists(Folder() + "content/pages/page5.jpg"));
    EXPECT_TRUE(ReadBytesFile(Folder() + "data/pages.xml").contains("page4.jpg"));

    form->GoToPage(1);  // page 1 alone on the right
    // The command is off there and says why; its handler, called anyway, refuses.
    EXPECT_FALSE(form->mniDeleteLeftPage->isEnabled());
    EXPECT_EQ(form->mniDeleteLeftPage->toolTip(), "No page on the left of this spread");
    form->mniDeleteLeftPage->trigger();
    EXPECT_TRUE(prompts.messages.isEmpty());
    // Called directly, the handler warns "Left page is empty!" and deletes nothing.
    form->mniDeleteLeftPageClick();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "Left page is empty!");
    EXPECT_EQ(form->Book.PageCount(), 4);

    // Four more deletions leave no pages: the command turns off and the counter reads "0 / 0".
    for (int left = 4; left > 0; --left)
        form->mniDeleteRightPage->trigger();
    EXPECT_EQ(form->Book.PageCount(), 0);
    EXPECT_FALSE(form->mniDeleteRightPage->isEnabled());
    EXPECT_EQ(form->edtPageNumber->text(), "0 / 0");
}

TEST_F(StructureWindowTest, BookmarkEditorOkRebuildsTheTabs)
{
    Open(5);
    // One bookmark gives one tab.
    ASSERT_TRUE(WriteBytesFile(Folder() + "data/bookmarks.xml", BookmarksXmlBytes({{"1", "One", "#FF0000"}})));
    form->ShowBookmarkTabs();
    ASSERT_EQ(form->FBookmarkLabels.size(), 1);

    OnNextDialog([](QDialog *d) {
        auto *f = static_cast<TBookmarkForm *>(d);
        f->SetBookmarks({{"2", "Two", "#00FF00"}, {"4", "Four", "#0000FF"}});
        f->btnOK->click();
    });
    // OK writes the editor's two rows to bookmarks.xml, rebuilds one tab per bookmark, and marks
    // the book modified.
    form->mniBookmarks->trigger();
    EXPECT_EQ(form->FBookmarkLabels.size(), 2);
    std::vector<BookmarkRow> rows;
    ASSERT_TRUE(ReadBookmarkRows(Folder() + "data/bookmarks.xml", rows, nullptr));
    EXPECT_EQ(rows, (std::vector<BookmarkRow>{{"2", "Two", "#00FF00"}, {"4", "Four", "#0000FF"}}));
    EXPECT_TRUE(form->Book.Modified());
}

// Move Objects moves the records of every kind with their pages, and the box
// names each kind it moves.
TEST_F(StructureWindowTest, PageOrderMovesTheObjectsOfEveryKindItsBoxNames)
{
    Open(2);
    PageObjectRecords &records = form->Book.EditObjects();
    // Gives each record an id and places it on page 1.
    const auto onPageOne = [](auto &record, int id) {
        record->Id = id;
        record->PageNumber = 1;
    };
    // One record of each kind. The second button is a picture button, which the box names as
    // Pictures rather than Buttons.
    records.FAudioInfos.push_back(std::make_unique<TAudioInfo>());
    records.FLinkInfos.push_back(std::make_unique<TLinkInfo>());
    records.FVideoInfos.push_back(std::make_unique<TVideoInfo>());
    records.FButtonInfos.push_back(std::make_unique<TButtonInfo>());
    records.FButtonInfos.push_back(std::make_unique<TButtonInfo>());
    records.FButtonInfos.back()->ButtonType = TButtonType::Picture;
    records.FGalleryInfos.push_back(std::make_unique<TGalleryInfo>());
    int id = 0;
    // Numbers the six records 1 to 6 across every record list.
    ForEachRecordList(records, [&](auto &list) {
        for (auto &record : list)
            onPageOne(record, ++id);
    });

    QString caption;
    OnNextDialog([&](QDialog *d) {
        auto *f = static_cast<TPageOrderForm *>(d);
        caption = f->ckbMoveObjects->text();
        // Move Objects must start checked. A failed ASSERT here returns only from this lambda.
        ASSERT_TRUE(f->ckbMoveObjects->isChecked());
        f->dxTreeList1->setCurrentItem(f->dxTreeList1->topLevelItem(0));
        // Moving page 1 to the end of a two-page book should carry every record to page 2.
        f->btnLast->click();
        f->btnOK->click();
    });
    form->mniPageOrder->trigger();
    const struct { const char *kind; int page; } moved[] = {
        {"Audios", records.FAudioInfos[0]->PageNumber},   {"Links", records.FLinkInfos[0]->PageNumber},
        {"Videos", records.FVideoInfos[0]->PageNumber},   {"Buttons", records.FButtonInfos[0]->PageNumber},
        {"Pictures", records.FButtonInfos[1]->PageNumber}, {"Galleries", records.FGalleryInfos[0]->PageNumber},
    };
    for (const auto &m : moved) {
        EXPECT_EQ(m.page, 2) << m.kind;
        EXPECT_TRUE(caption.contains(m.kind)) << m.kind << " is not named in " << caption.toStdString();
    }
}
