// Page deletion and the structure editors: the Edit menu's Delete Left and
// Right Page, Page Order and Search Text, and the Insert menu's contents,
// bookmarks and library. What pages, texts, contents, bookmarks and records
// do when pages go or move is book/PageStructure.h.
#include "ui/MainFrm.h"

#include "book/BookFolderWay.h"
#include "book/BookRollback.h"
#include "book/ImportSettings.h"
#include "book/PageStructure.h"
#include "book/PagesXml.h"
#include "book/Prompter.h"
#include "ui/BookmarkFrm.h"
#include "ui/ContentsFrm.h"
#include "ui/EditViewTextFrm.h"
#include "ui/LibraryFrm.h"
#include "ui/PageOrderFrm.h"
#include "ui/WaitCursor.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The view after the pages changed: the spread of page, or the empty book.
void ShowPagesAgain(TMainForm &f, int page)
{
    f.FreeBookmarkTabs();
    QString error;
    WritePagesXml(f.Book, ImportSettingsFile(f.Book), f.Book.DataFolder() + "pages.xml", &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    f.WritePlayerDocuments();
    f.SetModified(true);
    if (f.Book.PageCount() > 0) {
        f.GoToPage(qMin(f.Book.PageCount(), page));
    } else {
        f.View.FLeftPage = 0;
        f.View.FRightPage = 0;
        f.ResetBookView();
        f.imgRightPage->setPixmap(QPixmap());
        f.edtPageNumber->setText(QStringLiteral("0 / 0"));
        f.RefreshPageObjects();
    }
    f.EnableEditing(f.Book.PageCount() > 0);
    f.UpdateBookStatus();
}

// False, after an error box, when one of paths lies behind a link: the
// command then changes nothing.
bool ChangeAllowed(TMainForm &f, const QStringList &paths)
{
    const QString linked = LinkedWayText(f.Book.ProjectFolder(), paths);
    if (linked.isEmpty())
        return true;
    prompter().MessageBox(linked, f.windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    return false;
}

// The editors rewrite data documents in place: a saved book first keeps its
// saved state, so that leaving without saving brings the documents back.
// edit() says whether it changed anything; when not, a saved state taken for
// it alone is given up again, so that an unchanged book holds none. Whether
// the book was changed.
template <typename Edit>
bool EditKeepingSavedState(TMainForm &f, Edit edit)
{
    if (!ChangeAllowed(f, {f.Book.DataFolder()}))
        return false;
    BookRollback rollback(f.Book);
    const bool keptBefore = rollback.Pending();
    QString why;
    if (!rollback.Begin(&why)) {
        prompter().MessageBox(why, f.windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return false;
    }
    if (edit())
        return true;
    if (!keptBefore)
        rollback.Forget();
    return false;
}

void DeleteShownPage(TMainForm &f, int page, const QString &emptySide)
{
    if (page <= 0) {
        prompter().MessageBox(emptySide, f.windowTitle(), TMsgButtons::Ok, TMsgIcon::Warning);
        return;
    }
    SetWaitCursor(true);
    QString why;
    const bool deleted = DeleteBookPage(f.Book, page, &why);
    SetWaitCursor(false);
    if (!deleted) {
        prompter().MessageBox(why, f.windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    ShowPagesAgain(f, page);
}

} // namespace

void TMainForm::mniDeleteLeftPageClick()
{
    DeleteShownPage(*this, View.FLeftPage, QStringLiteral("Left page is empty!"));
}

void TMainForm::mniDeleteRightPageClick()
{
    DeleteShownPage(*this, View.FRightPage, QStringLiteral("Right page is empty!"));
}

void TMainForm::mniPageOrderClick()
{
    if (Book.PageCount() <= 0) {
        prompter().MessageBox(QStringLiteral("This book is empty now. \r\n\r\n"
                                             "Please click \"Add PDF\" button to load PDF or images first."),
                              windowTitle(), TMsgButtons::Ok, TMsgIcon::Information);
        return;
    }
    // Checked before the list is shown: its OK could not do what it shows.
    if (!ChangeAllowed(*this, PageChangePaths(Book)) || !ShowPageOrder(Book))
        return;
    const int page = View.FLeftPage > 0 ? View.FLeftPage : View.FRightPage;
    if (page > 0)
        ShowPagesAgain(*this, page);
}

void TMainForm::mniEditViewTextClick()
{
    if (EditKeepingSavedState(*this, [&] { return ShowPageTextEditor(Book.DataFolder() + "search.xml", Book.PageCount()); })) {
        WritePlayerDocuments();
        SetModified(true);
    }
}

void TMainForm::btnContentsClick()
{
    if (EditKeepingSavedState(*this, [&] { return ShowContentsEditor(Book.DataFolder() + "contents.xml"); })) {
        WritePlayerDocuments();
        SetModified(true);
    }
}

void TMainForm::btnBookmarkClick()
{
    const int firstPage = View.FLeftPage > 0 ? View.FLeftPage : View.FRightPage;
    if (!EditKeepingSavedState(
            *this, [&] { return ShowBookmarkEditor(firstPage, Book.DataFolder() + "bookmarks.xml", Book.PageCount()); }))
        return;
    FreeBookmarkTabs();
    ShowBookmarkTabs();
    WritePlayerDocuments();
    SetModified(true);
}

void TMainForm::mniLibraryClick()
{
    if (EditKeepingSavedState(*this,
                              [&] { return ShowLibraryEditor(ImportSettingsFile(Book), Book.DataFolder() + "issues.xml"); })) {
        WritePlayerDocuments();
        SetModified(true);
    }
}
