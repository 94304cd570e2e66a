// The importers that bring one source file into the open book as its next
// pages: a PDF (with its contents, links and page text), a JPEG file, an SWF
// movie, or any other picture. Page N of the book has the published page
// content/pages/pageN.jpg (or pageN.swf), the editor's picture
// content/design/pageN.jpg and the thumbnail content/thumbs/thumbN.jpg.
//
// Each importer starts an import on the completion handler and ends by
// reporting its pages on the completion's page reports (a picture at once, a
// PDF from its renderers); an importer that cannot make its page abandons the
// import instead, so nothing waits for it.
#pragma once

#include "book/BookDocument.h"
#include "pages/ImportCompletion.h"
#include "pages/PdfPassword.h"

#include <QString>

#include <functional>

class IProgress;

// Width of the page picture that an SWF page gets in the design folder.
constexpr int kSwfDesignWidth = 1275;

class TPageImporter
{
public:
    TPageImporter(BookDocument &book, TImportCompletion &completion, IProgress *progress);

    // Where the program keeps the name the book is published under: an
    // import names a book that has none after its source.
    std::function<QString()> GetBookName;
    std::function<void(const QString &)> SetBookName;
    // Asked for the password of a protected PDF.
    TAskPassword AskPassword;
    // Render threads of PDF imports (0: one per usable core).
    int RenderThreads = 0;
    // A PDF import that completes becomes the book's source PDF
    // (LastPDFFileName): set by the commands that record it.
    bool RecordsSourcePdf = false;
    // The source PDF this program last recorded, as it recorded it: the
    // settings file it went to is shared with other runs, which may write
    // their own there.
    QString RecordedSourcePdf;

    // Replace: the page folders are emptied by the first import that can
    // make pages (a PDF that opened with pages, an existing picture), so a
    // source that cannot be read leaves the book as it was.
    void SetClearPending(bool pending) { m_clearPending = pending; }
    bool ClearPending() const { return m_clearPending; }

    // The PDF's pages after the book's pages, with its contents, links and
    // page text. Returns the pages made at once (0 when render jobs make them).
    int ImportPdf(const QString &FileName);
    // The same into the emptied book, keeping the book's contents, links and page text.
    int ReplaceFromPdf(const QString &FileName);
    // One page from a JPEG file, an SWF movie, a Windows metafile (WMF, EMF)
    // or any picture QImage reads.
    // True when the page was made and reported; a file that does
    // not decode, a page that cannot be written, or a book whose page or
    // data folders lie behind a link (book/BookFolderWay.h), gets the error
    // box and ends the import without a page (as do the PDF importers).
    bool AddJpegPage(const QString &FileName);
    bool AddSwfPage(const QString &FileName);
    bool AddImagePage(const QString &FileName);

    // Empties the pages, design, thumbs and vector folders (one behind a
    // link is left as it is); no pages left.
    void ClearPageFolders();

    QString ThumbsFolder() const { return m_book.ProjectFolder() + QStringLiteral("content/thumbs/"); }
    QString VectorFolder() const { return m_book.ProjectFolder() + QStringLiteral("content/vector/"); }

private:
    int ImportPdfPages(const QString &FileName, bool replace);
    void ClearIfPending();
    // Common start and end of the one-page importers.
    int StartOnePage(const QString &FileName, const std::function<bool(QString *why)> &decodes);
    [[nodiscard]] bool FinishOnePage(const QString &FileName, int page);
    // reason: the one line a command-line run gives (the box text when empty).
    bool FailOnePage(int page, const QString &errorText, const QString &reason = QString());
    void NameBookIfEmpty(const QString &name);
    // Cancel was pressed, or a termination signal came.
    bool Stopped() const;

    BookDocument &m_book;
    TImportCompletion &m_completion;
    IProgress *m_progress;
    bool m_clearPending = false;
};

// A thumbnail 200 pixels wide (height in proportion, Lanczos-3; a picture
// more than twice as high as wide gets the thumbnail box's height) written as
// a JPEG file. False, with errorText set when given, when the source is missing
// or cannot be read or the thumbnail not written.
[[nodiscard]] bool MakeThumbnail(const QString &SourceFile, const QString &ThumbFile, QString *errorText = nullptr);

// The SWF movie's picture as a JPEG file Width pixels wide, its height in the
// proportion of the movie's frame. False when the movie cannot be read or the
// file not written.
bool RenderSwfToJpeg(const QString &SwfFile, const QString &JpegFile, int Width);

