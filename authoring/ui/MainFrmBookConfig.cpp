// The book configuration as the main window writes it: the window's book
// state becomes the context of the headless writer (book/BookConfig.h).
#include "ui/MainFrm.h"

#include "book/BookConfig.h"
#include "book/BookConfigContextOf.h"
#include "book/BookFolderWay.h"
#include "book/PlayerDocumentsScript.h"
#include "book/ProjectLifecycle.h"
#include "book/Prompter.h"

#include <QLineEdit>

// Returns the first non-empty name in this order: the Book Name field, the book's own name, then
// the project lifecycle's name. The field is null until the publish panel is built, so it is
// tested before use.
QString TMainForm::BookTitle()
{
    if (edtBookName && !edtBookName->text().isEmpty())
        return edtBookName->text();
    if (!Book.BookName().isEmpty())
        return Book.BookName();
    return Lifecycle().BookName();
}

BookConfigContext TMainForm::BookContext() { return BookConfigContextOf(Book, View, BookTitle()); }

QString TMainForm::WriteBookConfig(const QString &bookInfoFile)
{
    const BookConfigContext context = BookContext();
    QString startPage;
    // The linked-way check runs on the target file first. Any text it returns stops the write and
    // becomes the message shown.
    QString error = LinkedWayText(Book, {bookInfoFile});
    // On any failure the book's current start page comes back. A caller that stores the result, as
    // btnPreviewClick does with SetStartPage, then keeps the old value. The player documents are
    // refreshed only after a successful write.
    if (!error.isEmpty() || !::WriteBookConfig(context, bookInfoFile, &startPage, &error)) {
        prompter().MessageBox(error, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return Book.StartPage();
    }
    WritePlayerDocuments();
    return startPage;
}

void TMainForm::WritePlayerDocuments()
{
    RefreshPlayerDocumentsScript(Book.ProjectFolder());
}
