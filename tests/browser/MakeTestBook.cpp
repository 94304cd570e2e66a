// make-test-book: a book folder for the browser tests, made the way the
// authoring program makes one. The program folder's template seeds the
// folder, a PDF is imported with the program's own importer (its pages,
// thumbnails, contents, links and page text), then pages.xml, the
// page-object documents, the book configuration and data/documents.js are
// written.
//
// Usage: make-test-book --out FOLDER (--pdf FILE | --pages N [--page-size WxH] [--landscape L])
//                       [--title TEXT] [--medium] [--objects MEDIA] [--publish FOLDER]
//                       [Key=Value | Section/Key=Value ...]
//   --pages N     imports a PDF of N numbered pages made here (points, 420x595 by default)
//   --landscape L pages of that PDF turned on their side (a comma list: 4,5)
//   --medium      also makes content/medium/ (768 pixels wide) as publishing with
//                 mobile support does
//   --objects M   adds one page object of each kind (see TestBookObjects.h) with
//                 the media files of the folder M
//   --publish F   then publishes the book into the folder F with the publishing
//                 pipeline (mobile support on, no offline files or e-books)
//   Key=Value     a key of the Settings section of the book's settings file
// Prints one JSON line: folder, pages, startPage, title, pageWidth, pageHeight
// (and published, the publication folder, with --publish).
#include "PdfFixtures.h"
#include "TestBookObjects.h"
#include "book/BookConfig.h"
#include "book/BookDocument.h"
#include "book/PageObjectXml.h"
#include "book/PagesXml.h"
#include "book/PlayerDocumentsScript.h"
#include "common/AppPaths.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "pages/ImageScaling.h"
#include "pages/ImportCompletion.h"
#include "pages/JpegImage.h"
#include "pages/PageImporter.h"
#include "publishing/PublishPipeline.h"
#include "publishing/PublishedDocuments.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

int Fail(const QString &text)
{
    std::fprintf(stderr, "make-test-book: %s\n", qPrintable(text));
    return 1;
}

struct Options
{
    QString out, pdf, title, publish, objects;
    int pages = 0;
    QSizeF pageSize{420, 595};
    QList<int> landscape;  // pages of the made PDF turned on their side
    bool medium = false;
    QList<QPair<QString, QString>> settings;  // "Section/Key" or "Key" -> value
};

bool ParseArguments(const QStringList &args, Options *o, QString *error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--out" && hasValue) {
            o->out = args[++i];
        } else if (a == "--pdf" && hasValue) {
            o->pdf = QFileInfo(args[++i]).absoluteFilePath();
        } else if (a == "--title" && hasValue) {
            o->title = args[++i];
        } else if (a == "--pages" && hasValue) {
            o->pages = args[++i].toInt();
        } else if (a == "--page-size" && hasValue) {
            const QStringList wh = args[++i].split('x');
            o->pageSize = wh.size() == 2 ? QSizeF(wh[0].toDouble(), wh[1].toDouble()) : QSizeF();
        } else if (a == "--landscape" && hasValue) {
            for (const QString &page : args[++i].split(','))
                o->landscape.append(page.toInt());
        } else if (a == "--publish" && hasValue) {
            o->publish = QFileInfo(args[++i]).absoluteFilePath();
        } else if (a == "--objects" && hasValue) {
            o->objects = QFileInfo(args[++i]).absoluteFilePath();
        } else if (a == "--medium") {
            o->medium = true;
        } else if (a.contains('=') && !a.startsWith("--")) {
            const qsizetype eq = a.indexOf('=');
            o->settings.append({a.left(eq), a.mid(eq + 1)});
        } else {
            *error = "unknown argument " + a;
            return false;
        }
    }
    if (o->out.isEmpty() || o->pdf.isEmpty() == (o->pages <= 0) || o->pageSize.isEmpty()) {
        *error = "usage: make-test-book --out FOLDER (--pdf FILE | --pages N [--page-size WxH] [--landscape L]) [--title TEXT] "
                 "[--medium] [--objects MEDIA] [--publish FOLDER] [Key=Value ...]";
        return false;
    }
    return true;
}

// The book's pages through the program's PDF importer; the page count.
int ImportPdf(BookDocument &book, const QString &pdf, QString *bookName)
{
    TImportCompletion completion(book);
    TPageImporter importer(book, completion, nullptr);
    importer.GetBookName = [bookName] { return *bookName; };
    importer.SetBookName = [bookName](const QString &name) { *bookName = name; };
    importer.AskPassword = [](const QString &, int, QString &) { return false; };
    importer.ImportPdf(pdf);
    WaitForImportEnd(completion);
    return book.PageCount();
}

// content/medium/: each page picture 768 pixels wide, as publishing makes them.
bool MakeMediumPictures(const BookState &book, QString *error)
{
    const QString target = book.ProjectFolder() + "content/medium/";
    QDir().mkpath(target);
    const QStringList pictures = QDir(book.PagesFolder()).entryList({"*.jpg"}, QDir::Files);
    for (const QString &name : pictures) {
        const QImage picture(book.PagesFolder() + name);
        if (picture.isNull() || picture.width() <= 0) {
            *error = "cannot read " + book.PagesFolder() + name;
            return false;
        }
        const int height = qRound(double(picture.height()) / picture.width() * 768);
        TJpegOptions options;
        options.Quality = 90;
        options.Progressive = true;
        if (!SaveJpegImage(ScaleImageLanczos3(picture, 768, height), target + name, options, error))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The program's settings and temporary files stay in a folder of this run.
    QTemporaryDir home(QDir::tempPath() + "/make-test-book-XXXXXX");
    if (!home.isValid())
        return Fail("no temporary folder");
    for (const char *sub : {"config", "data", "tmp", "runtime"})
        QDir(home.path()).mkpath(sub);
    QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_RUNTIME_DIR", qPrintable(home.filePath("runtime")), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath("config")), 1);
    setenv("XDG_DATA_HOME", qPrintable(home.filePath("data")), 1);
    setenv("TMPDIR", qPrintable(home.filePath("tmp")), 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    Options o;
    QString error;
    if (!ParseArguments(app.arguments().mid(1), &o, &error))
        return Fail(error);

    const QString folder = QFileInfo(o.out).absoluteFilePath();
    if (QFileInfo::exists(folder) && !QDir().rmdir(folder))
        return Fail(folder + " exists and is not an empty folder");
    if (!CopyFolder(ProgramFolder() + "template", folder))
        return Fail("cannot copy the template folder " + ProgramFolder() + "template into " + folder);

    // An untitled book: its settings are the program settings file's.
    const QString settingsFile = ProgramIniPath();
    IniFile settings(settingsFile);
    for (const auto &[key, value] : o.settings) {
        const qsizetype slash = key.indexOf('/');
        settings.WriteString(slash < 0 ? QStringLiteral("Settings") : key.left(slash), key.mid(slash + 1), value);
    }

    if (o.pdf.isEmpty()) {
        o.pdf = home.filePath("book.pdf");
        std::vector<QSizeF> sizes(size_t(o.pages), o.pageSize);
        for (const int page : o.landscape)
            if (page >= 1 && page <= o.pages)
                sizes[size_t(page - 1)] = o.pageSize.transposed();
        if (!pdffixture::MakeCairoPdf(o.pdf, sizes, o.title))
            return Fail("cannot make the PDF");
    }

    BookDocument book;
    book.SetProjectFolder(folder);
    QString bookName = o.title;
    const int pages = ImportPdf(book, o.pdf, &bookName);
    if (pages <= 0)
        return Fail("the import of " + o.pdf + " made no pages");
    if (WritePagesXml(book, settingsFile, book.DataFolder() + "pages.xml", &error) != pages || !error.isEmpty())
        return Fail("pages.xml: " + error);

    // The page-object documents as the preview of an untitled book writes
    // them, with the link records the import made of the PDF's links.
    const QSize pageSize = QImageReader(book.PagesFolder() + "page1.jpg").size();
    if (!o.objects.isEmpty() && !AddTestPageObjects(book, o.objects, pageSize, &error))
        return Fail("page objects: " + error);
    if (!WritePageObjectDocuments(book, book.DataFolder(), pageSize.width(), &error))
        return Fail("page-object documents: " + error);
    BookConfigContext context;
    context.ProjectFolder = book.ProjectFolder();
    context.TemplateFolder = ProgramFolder() + "template/";
    context.ProgramFolder = ProgramFolder();
    context.SettingsFile = settingsFile;
    context.PageWidth = pageSize.width();
    context.PageHeight = pageSize.height();
    context.BookTitle = o.title.isEmpty() ? bookName : o.title;
    context.LastSourceFile = o.pdf;
    QString startPage;
    if (!WriteBookConfig(context, book.DataFolder() + "bookinfo.xml", &startPage, &error))
        return Fail("bookinfo.xml: " + error);
    if (o.medium && !MakeMediumPictures(book, &error))
        return Fail("medium pictures: " + error);
    if (!WritePlayerDocumentsScript(book.ProjectFolder(), &error))
        return Fail("documents.js: " + error);

    if (!o.publish.isEmpty()) {
        TPublishOptions options;
        options.SourceFolder = book.ProjectFolder();
        options.OutputFolder = o.publish;
        options.BookTitle = context.BookTitle;
        options.SettingsFile = settingsFile;
        options.PageCount = pages;
        TPublishHooks hooks;
        hooks.WriteDataDocuments = [&](const QString &output, QString *error) {
            return WritePublishedDocuments(book, context, pageSize.width(), output, error);
        };
        const TPublishResult published = TPublishPipeline(options, hooks, nullptr).Run();
        if (!published.Succeeded())
            return Fail("publishing: " + published.ErrorText + published.Failures.join("; "));
    }

    QJsonObject result{{"folder", folder},
                             {"pages", pages},
                             {"startPage", startPage},
                             {"title", context.BookTitle},
                             {"pageWidth", pageSize.width()},
                             {"pageHeight", pageSize.height()}};
    if (!o.publish.isEmpty())
        result["published"] = o.publish;
    std::printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    return 0;
}
