// The writers of the book's documents write only into folders of the book's
// own: with data/ (or, for the gallery pictures, content/) a link to a folder
// elsewhere they write nothing there and say which link stopped them. A
// folder outside the book (a publication's) is written as before.
#include "FolderListing.h"
#include "QtPrinters.h"
#include "book/BookDocument.h"
#include "book/ImportSettings.h"
#include "book/PageObjectXml.h"
#include "book/PagesXml.h"
#include "book/PlayerDocumentsScript.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

void putWriterFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(WriteBytesFile(path, bytes));
}

} // namespace

TEST(LinkedBookFolderWriters, NoDocumentIsWrittenBehindALink)
{
    using Writer = std::function<bool(const BookDocument &, QString *)>;
    const Writer pagesXml = [](const BookDocument &book, QString *error) {
        WritePagesXml(book, ImportSettingsFile(book), book.DataFolder() + "pages.xml", error);
        return error->isEmpty();
    };
    const Writer objectDocuments = [](const BookDocument &book, QString *error) {
        return WritePageObjectDocuments(book, book.DataFolder(), 600, error);
    };
    const Writer documentsScript = [](const BookDocument &book, QString *error) {
        return WritePlayerDocumentsScript(book.ProjectFolder(), error);
    };
    struct Case
    {
        const char *what;
        const char *linked;  // moved elsewhere, a link in its place
        Writer write;
        bool written;
    } const cases[] = {
        {"pages.xml", "data", pagesXml, false},
        {"page-object documents", "data", objectDocuments, false},
        {"documents script", "data", documentsScript, false},
        {"gallery pictures", "content", objectDocuments, false},
        {"page-object documents with content linked", "content/pages", objectDocuments, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        BookDocument book;
        book.SetProjectFolder(root.filePath("book"));
        putWriterFile(book.DataFolder() + "search.xml", "<eBook/>");
        putWriterFile(book.DataFolder() + "sounds.xml", "<sounds/>");
        putWriterFile(book.PagesFolder() + "page1.jpg", "page");
        putWriterFile(root.filePath("gallery/a.jpg"), "picture");
        book.SetPageCount(1);
        auto gallery = std::make_unique<TGalleryInfo>();
        gallery->PageNumber = 1;
        gallery->ImageFileName = {root.filePath("gallery/a.jpg")};
        book.EditObjects().FGalleryInfos.push_back(std::move(gallery));

        const QString elsewhere = root.filePath("elsewhere");
        ASSERT_TRUE(QDir().rename(book.ProjectFolder() + c.linked, elsewhere));
        ASSERT_TRUE(QFile::link(elsewhere, book.ProjectFolder() + c.linked));
        const QStringList theirs = FolderListing(elsewhere);

        QString error;
        EXPECT_EQ(c.write(book, &error), c.written) << error.toStdString();
        if (c.written) {
            EXPECT_TRUE(QFileInfo::exists(book.DataFolder() + "hotlinks.xml"));
        } else {
            EXPECT_EQ(FolderListing(elsewhere), theirs);
            EXPECT_EQ(error, QStringLiteral("\"%1\" is a link to another folder: nothing was changed.")
                                 .arg(book.ProjectFolder() + c.linked));
        }

        // Into a folder outside the book the documents go as before.
        if (QString(c.linked) == "data") {
            const QString outside = root.filePath("publication/data/");
            QDir().mkpath(outside);
            EXPECT_TRUE(WritePageObjectDocuments(book, outside, 600, &error)) << error.toStdString();
        }
    }
}
