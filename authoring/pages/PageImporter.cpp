#include "pages/PageImporter.h"

#include "common/Folders.h"
#include "common/Formats.h"
#include "common/SwfFileInfo.h"
#include "common/WindowMessage.h"
#include "pages/ImageScaling.h"
#include "pages/JpegImage.h"
#include "pages/PageFileMaker.h"
#include "pages/SwfPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

constexpr int kThumbnailWidth = 200;
constexpr int kSwfJpegQuality = 80;

// Copies source over target (an existing target is replaced).
bool CopyOver(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}

} // namespace

bool MakeThumbnail(const QString &SourceFile, const QString &ThumbFile)
{
    if (!QFileInfo::exists(SourceFile))
        return false;
    const QImage source(SourceFile);
    if (source.isNull() || source.width() <= 0)
        return false;
    const int height = std::max<int>(1, int(RoundHalfEven(double(kThumbnailWidth) * source.height() / source.width())));
    const QImage thumb = ScaleImageLanczos3(source, kThumbnailWidth, height);
    return !thumb.isNull() && SaveJpegImage(thumb, ThumbFile, TJpegOptions());
}

bool RenderSwfToJpeg(const QString &SwfFile, const QString &JpegFile, int Width)
{
    int frameWidth = 0;
    int frameHeight = 0;
    if (Width <= 0 || !GetSwfSize(SwfFile, frameWidth, frameHeight) || frameWidth <= 0 || frameHeight <= 0)
        return false;
    const int height = int(RoundHalfEven(double(Width) / frameWidth * frameHeight));
    if (height <= 0)
        return false;
    return SaveSwfPictureAsJpeg(SwfFile, JpegFile, Width, height, kSwfJpegQuality);
}

TPageImporter::TPageImporter(BookState &book, TImportCompletion &completion, QObject *messageTarget,
                             IProgress *progress)
    : m_book(book), m_completion(completion), m_target(messageTarget), m_progress(progress)
{
}

void TPageImporter::ClearPageFolders()
{
    const bool hadPages = m_book.FPageCount > 0;
    for (const QString &folder : {m_book.FPagesFolder, m_book.FDesignFolder, ThumbsFolder(), VectorFolder()})
        if (QFileInfo(folder).isDir())
            ClearFolder(folder);
    m_book.FPageCount = 0;
    if (hadPages && m_completion.hooks.SetModified)
        m_completion.hooks.SetModified(true);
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

void TPageImporter::PostPagesRendered(int before, int last)
{
    if (m_target)
        PostWindowMessage(m_target, WM_PAGES_RENDERED, before, last);
    else
        m_completion.PagesRendered(before, last);
}

// Resets the counters for one page and checks the source (readable, when
// given, reads it); the page number to make, or 0 when the import ended here.
int TPageImporter::StartOnePage(const QString &FileName, const std::function<bool()> &readable)
{
    m_completion.BeginImport();
    m_completion.ExpectReports(1, 1);
    if (!QFileInfo(FileName).isFile() || (readable && !readable())) {
        m_completion.AbandonImport();
        return 0;
    }
    ClearIfPending();
    m_book.FLastSourceFile = FileName;
    QDir().mkpath(m_book.FPagesFolder);
    QDir().mkpath(m_book.FDesignFolder);
    return m_book.FPageCount + 1;
}

// Thumbnail, book name and the page's message, once the design picture exists.
bool TPageImporter::FinishOnePage(const QString &FileName, int page)
{
    QDir().mkpath(ThumbsFolder());
    MakeThumbnail(PageFileName(m_book.FDesignFolder, page), ThumbFileName(ThumbsFolder(), page));
    NameBookIfEmpty(QFileInfo(FileName).completeBaseName());
    PostPagesRendered(0, 1);
    return true;
}

bool TPageImporter::AddJpegPage(const QString &FileName)
{
    const int page = StartOnePage(FileName);
    if (page == 0)
        return false;
    const QString pageFile = PageFileName(m_book.FPagesFolder, page);
    if (!CopyOver(FileName, pageFile)) {
        m_completion.AbandonImport();
        return false;
    }
    CopyOver(pageFile, PageFileName(m_book.FDesignFolder, page));
    return FinishOnePage(FileName, page);
}

bool TPageImporter::AddSwfPage(const QString &FileName)
{
    const int page = StartOnePage(FileName, [&] {
        TSwfInfo info;
        return ReadSwfInfo(FileName, info);
    });
    if (page == 0)
        return false;
    const QString swfPage = SwfPageFileName(m_book.FPagesFolder, page);
    CopyOver(FileName, swfPage);
    if (!RenderSwfToJpeg(FileName, PageFileName(m_book.FDesignFolder, page), kSwfDesignWidth)) {
        QFile::remove(swfPage);  // no page: leave no page file of it either
        m_completion.AbandonImport();
        return false;
    }
    return FinishOnePage(FileName, page);
}

bool TPageImporter::AddImagePage(const QString &FileName)
{
    QImage picture;
    const int page = StartOnePage(FileName, [&] { return picture.load(FileName); });
    if (page == 0)
        return false;
    const QString pageFile = PageFileName(m_book.FPagesFolder, page);
    if (!SaveJpegImage(picture, pageFile, TJpegOptions())) {
        m_completion.AbandonImport();
        return false;
    }
    CopyOver(pageFile, PageFileName(m_book.FDesignFolder, page));
    return FinishOnePage(FileName, page);
}
