#include "pages/PageImporter.h"

#include "book/BookFolderWay.h"
#include "book/BookRollback.h"
#include "book/ImportSettings.h"
#include "book/MakerInfo.h"
#include "book/ProgressSink.h"
#include "book/Prompter.h"
#include "common/CopyFileOver.h"
#include "common/Folders.h"
#include "common/Formats.h"
#include "common/SwfFileInfo.h"
#include "common/TerminationSignals.h"
#include "pages/ImageScaling.h"
#include "pages/JpegImage.h"
#include "pages/MetafilePicture.h"
#include "pages/PageFileMaker.h"
#include "pages/PagePictureReader.h"
#include "pages/SourceFileProblem.h"
#include "pages/SwfPicture.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

constexpr int kSwfJpegQuality = 80;

QString NotAnImageText() { return QStringLiteral("This File must be an image file!"); }

// A JPEG page file is copied as it stands, so it must be a JPEG that
// decodes: anything else would make a blank page without a thumbnail.
bool DecodesAsJpeg(const QString &fileName)
{
    QImageReader reader(fileName, "jpeg");
    reader.setAutoDetectImageFormat(false);  // another kind of picture named .jpg is no JPEG page
    const QSize size = reader.size();
    if (!size.isValid())
        return false;
    // Every scan is read at an eighth of the size: a poster-size page is
    // checked without being held whole.
    const QSize eighth((size.width() + 7) / 8, (size.height() + 7) / 8);
    reader.setScaledSize(eighth);
    AllowPictureOfSize(reader, eighth);
    return !reader.read().isNull();
}

// A picture beyond a page's limit is refused by its header, before it is read.
bool WithinPageLimit(const QString &fileName, QString *why)
{
    *why = PictureTooLargeText(fileName);
    return why->isEmpty();
}

// SaveJpegImage with the file named in its error text.
bool SavePicture(const QImage &picture, const QString &fileName, const TJpegOptions &options, QString *errorText)
{
    QString reason;
    if (SaveJpegImage(picture, fileName, options, &reason))
        return true;
    if (errorText)
        *errorText = QStringLiteral("\"%1\" could not be written: %2").arg(fileName, reason);
    return false;
}

// The movie's picture Width pixels wide, its height in the frame's proportion.
bool LoadSwfPictureOfWidth(const QString &SwfFile, int Width, QImage &picture)
{
    int frameWidth = 0;
    int frameHeight = 0;
    if (Width <= 0 || !GetSwfSize(SwfFile, frameWidth, frameHeight) || frameWidth <= 0 || frameHeight <= 0)
        return false;
    const int height = int(RoundHalfEven(double(Width) / frameWidth * frameHeight));
    return height > 0 && LoadSwfPicture(SwfFile, Width, height, picture);
}

} // namespace

bool MakeThumbnail(const QString &SourceFile, const QString &ThumbFile, QString *errorText)
{
    // Read at twice the thumbnail's width at least, not whole: a page
    // picture may have up to kMaxPagePixels.
    const QImage source = ReadPagePicture(SourceFile, 2 * kThumbnailMaxWidth, kMaxPagePixels);
    if (source.isNull() || source.width() <= 0) {
        if (errorText)
            *errorText = QStringLiteral("The picture \"%1\" could not be read for its thumbnail.").arg(SourceFile);
        return false;
    }
    // In the proportion of the whole picture, not of its rounded reduction.
    QSize full = ChoosePagePictureScale(SourceFile, 0, kMaxPagePixels).Full;
    if (full.isEmpty())
        full = source.size();
    const QSize size =
        WithinThumbnailBox(kThumbnailMaxWidth, double(kThumbnailMaxWidth) * full.height() / full.width(),
                           kThumbnailMaxWidth, kThumbnailMaxHeight);
    const QImage thumb = ScaleImageLanczos3(source, size.width(), size.height());
    return SavePicture(thumb, ThumbFile, TJpegOptions(), errorText);
}

bool RenderSwfToJpeg(const QString &SwfFile, const QString &JpegFile, int Width)
{
    QImage picture;
    return LoadSwfPictureOfWidth(SwfFile, Width, picture)
           && SaveJpegImage(picture, JpegFile, TJpegOptions{kSwfJpegQuality, false, 0});
}

TPageImporter::TPageImporter(BookDocument &book, TImportCompletion &completion, IProgress *progress)
    : m_book(book), m_completion(completion), m_progress(progress)
{
}

void TPageImporter::ClearPageFolders()
{
    const bool hadPages = m_book.PageCount() > 0;
    // The files of a saved book go aside until its next save.
    BookRollback rollback(m_book);
    for (const QString &folder : {m_book.PagesFolder(), m_book.DesignFolder(), ThumbsFolder(), VectorFolder()}) {
        // A folder behind a link holds no files of the book's own: it is
        // left alone (the imports stop before they get here).
        if (LinkOnTheWay(m_book.ProjectFolder(), folder))
            continue;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QString error;
            if (!rollback.SetAside(it.next(), &error))
                qWarning().noquote() << error;
        }
        ClearFolder(folder);
    }
    m_book.SetPageCount(0);
    if (hadPages)
        m_completion.BookEmptied();
}

void TPageImporter::ClearIfPending()
{
    if (!m_clearPending)
        return;
    m_clearPending = false;
    ClearPageFolders();
}

void TPageImporter::NameBookIfEmpty(const QString &name)
{
    if (GetBookName && SetBookName && GetBookName().isEmpty())
        SetBookName(name);
}

bool TPageImporter::Stopped() const
{
    return (m_progress && m_progress->Cancelled()) || TerminationRequested();
}

// Resets the counters for one page and checks the source (decodes reads
// it); the page number to make, or 0 when the import ended here.
int TPageImporter::StartOnePage(const QString &FileName, const std::function<bool(QString *why)> &decodes)
{
    m_completion.BeginImport();
    m_completion.ExpectReports(1, 1);
    const QString problem = SourceFileProblem(FileName);
    if (!QFileInfo(FileName).isFile()) {
        m_completion.AbandonImport(problem);
        return 0;
    }
    // Checked before a pending Replace empties the book: a file that cannot
    // become a page leaves the book as it was.
    if (!problem.isEmpty()) {
        FailOnePage(0, CannotReadSourceText(FileName, problem), problem);
        return 0;
    }
    const QString linked = LinkedWayText(m_book.ProjectFolder(), PageChangePaths(m_book));
    if (!linked.isEmpty()) {
        FailOnePage(0, linked);
        return 0;
    }
    QString why;
    if (!decodes(&why)) {
        if (Stopped()) {  // nothing to tell: the user or the system asked for the end
            if (m_progress)
                m_progress->HideProgress();
            m_completion.AbandonImport(QStringLiteral("the import was cancelled"));
        } else {
            FailOnePage(0, why.isEmpty() ? NotAnImageText() : why);
        }
        return 0;
    }
    QString error;
    if (!BookRollback(m_book).Begin(&error)) {
        FailOnePage(0, error);
        return 0;
    }
    ClearIfPending();
    m_book.SetLastSourceFile(FileName);
    QDir().mkpath(m_book.PagesFolder());
    QDir().mkpath(m_book.DesignFolder());
    return m_book.PageCount() + 1;
}

// Thumbnail, book name and the page's report, once the design picture exists.
bool TPageImporter::FinishOnePage(const QString &FileName, int page)
{
    QDir().mkpath(ThumbsFolder());
    QString error;
    if (!MakeThumbnail(PageFileName(m_book.DesignFolder(), page), ThumbFileName(ThumbsFolder(), page), &error))
        return FailOnePage(page, error);
    NameBookIfEmpty(QFileInfo(FileName).completeBaseName());
    m_completion.Reports().Report(0, 1);
    return true;
}

// The page (0: none yet) cannot be made: what was written for it goes, the
// error box says why and the import ends without it.
bool TPageImporter::FailOnePage(int page, const QString &errorText, const QString &reason)
{
    if (page > 0) {
        TPageFileSettings files;
        files.PagesFolder = m_book.PagesFolder();
        files.DesignFolder = m_book.DesignFolder();
        files.ThumbsFolder = ThumbsFolder();
        RemovePageFiles(page, files);
        QFile::remove(SwfPageFileName(m_book.PagesFolder(), page));
    }
    if (m_progress)
        m_progress->HideProgress();
    prompter().MessageBox(errorText, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    m_completion.AbandonImport(reason.isEmpty() ? errorText.simplified() : reason);
    return false;
}

bool TPageImporter::AddJpegPage(const QString &FileName)
{
    const int page = StartOnePage(FileName, [&](QString *why) {
        return WithinPageLimit(FileName, why) && DecodesAsJpeg(FileName);
    });
    if (page == 0)
        return false;
    const QString pageFile = PageFileName(m_book.PagesFolder(), page);
    QString error;
    if (!CopyFileOver(FileName, pageFile, &error)
        || !CopyFileOver(pageFile, PageFileName(m_book.DesignFolder(), page), &error))
        return FailOnePage(page, error);
    return FinishOnePage(FileName, page);
}

bool TPageImporter::AddSwfPage(const QString &FileName)
{
    QImage design;
    const int page = StartOnePage(FileName, [&](QString *) {
        return LoadSwfPictureOfWidth(FileName, kSwfDesignWidth, design);
    });
    if (page == 0)
        return false;
    QString error;
    if (!CopyFileOver(FileName, SwfPageFileName(m_book.PagesFolder(), page), &error)
        || !SavePicture(design, PageFileName(m_book.DesignFolder(), page), TJpegOptions{kSwfJpegQuality, false, 0},
                        &error))
        return FailOnePage(page, error);
    return FinishOnePage(FileName, page);
}

bool TPageImporter::AddImagePage(const QString &FileName)
{
    QImage picture;
    const int page = StartOnePage(FileName, [&](QString *why) {
        if (!IsMetafileName(FileName)) {
            if (!WithinPageLimit(FileName, why))
                return false;
            QImageReader reader(FileName);
            const QSize size = reader.size();
            AllowPictureOfSize(reader, size);
            // A JPEG page holds at most kJpegMaxSide pixels a side: a longer
            // picture becomes a page picture of its shape within that.
            const QSize page = FitPagePicture(QSizeF(size), 72).Size;
            if (!page.isEmpty() && page != size)
                reader.setScaledSize(page);
            return reader.read(&picture);
        }
        // A metafile is drawn at the resolution of the book's PDF pages, on
        // a thread of its own: Cancel and a termination signal are heard
        // while it draws.
        const int dpi = TImportSettings::Read(ImportSettingsFile(m_book)).Dpi;
        picture = DrawMetafile(FileName, dpi > 0 ? dpi : TImportSettings().Dpi, why, [this] {
            if (m_progress)
                m_progress->LetEventsRun();
            return !Stopped();
        });
        return !picture.isNull();
    });
    if (page == 0)
        return false;
    const QString pageFile = PageFileName(m_book.PagesFolder(), page);
    QString error;
    if (!SavePicture(picture, pageFile, TJpegOptions(), &error)
        || !CopyFileOver(pageFile, PageFileName(m_book.DesignFolder(), page), &error))
        return FailOnePage(page, error);
    return FinishOnePage(FileName, page);
}
