// The import commands over the importers: Add PDF / SWF / Image Files,
// Replace Pages from PDF and files dropped on the main window. Each takes its
// files one after another, waiting for the previous import to end before
// the next one takes its start index, so every file continues the page
// numbering and none overwrites another's pages.
#pragma once

#include "pages/ImportCompletion.h"
#include "pages/PageImporter.h"

#include <QObject>
#include <QString>
#include <QStringList>

class IProgress;

// The file kinds an import takes, by lower-cased extension.
enum class TImportKind { Unsupported, Pdf, Jpeg, Swf, Image };

// Extensions (with the dot) that dropped files and command-line files may have.
extern const char *const kImportExtensions;  // "*.swf;*.pdf;*.jpg;..."

// The kind of a dropped or command-line file: one of kImportExtensions,
// compared as a whole extension ("x.tif" yes, "x.tiff" and "x.ti" no).
TImportKind DroppedFileKind(const QString &fileName);
// The kind of a file chosen in the Add or Replace dialog: any extension but
// ".pdf", ".jpg", ".jpeg" and ".swf" is tried as a picture.
TImportKind ChosenFileKind(const QString &fileName);

// The error box of a command-line file of a kind no importer takes.
void ShowUnsupportedFile(const QString &fileName);

// "Loading image %d/%d, please wait..." with the 0-based index.
QString LoadingImageCaption(int index, int count);

// Title and filter of the Add and Replace dialog.
QString AddPagesDialogTitle();
QString AddPagesDialogFilter();

class TImportCommands : public QObject
{
    Q_OBJECT
public:
    TImportCommands(BookState &book, TPageImporter &importer, TImportCompletion &completion, IProgress *progress);

    // Add: dialog, then every chosen file after the book's pages. True when a file was taken.
    bool AddPagesFromFiles();
    // Replace: dialog, then every chosen file into the emptied book. The book
    // is emptied only by the first file that can make pages.
    bool ReplacePagesFromFiles();
    // Replace Pages from PDF: Replace when the book has pages, else a box
    // (titled caption) that says to add pages first.
    void SwitchPdfCommand(const QString &caption);
    // Dropped files: the supported ones that exist, then droppedFilesTaken.
    void ImportDroppedFiles(const QStringList &files);
    // A command-line run of one source file into the (new, untitled) book.
    // False when the file's kind is not supported (after an error box).
    bool ImportCommandLineFile(const QString &fileName);
    // The accepted files of a command-line run, in order, as one batch (see
    // TImportCompletion::LimitBatch), the last PDF among them recorded as the
    // source PDF; the number of files whose import started.
    int ImportCommandLineFiles(const QStringList &files);

    // The last PDF the last file loop took; empty when it took none.
    const QString &LastPdfTaken() const { return m_lastPdf; }

signals:
    // The loop over dropped files has ended (the last import may still
    // run): the program comes to the front, shows the book from its first
    // page and writes pages.xml; reload as the completion's pagesArrived.
    void droppedFilesTaken(bool reload);

private:
    enum class TLoop { Chosen, Dropped, CommandLine };
    // A file loop starts with no working copy and no Cancel left from before.
    void ResetForLoop();
    bool ChooseAndImport(bool replace);
    // Imports files in order; the number of files taken.
    int ImportFiles(const QStringList &files, TLoop loop, bool replace);
    void ImportOne(const QString &file, TImportKind kind, bool replace);
    void EndOfLoop();
    // False, after an error box, when a folder the pages go into lies
    // behind a link: the command stops before its first file.
    bool PagesCanChange() const;

    BookState &m_book;
    TPageImporter &m_importer;
    TImportCompletion &m_completion;
    IProgress *m_progress;
    QString m_lastPdf;
};
