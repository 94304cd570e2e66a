// The commands that put pictures, galleries, page sounds and videos on the
// shown pages: each runs its dialog, brings the file into the book folder
// and hands the record to the on-page editor (MainFrmObjectAdd.cpp).
#include "ui/MainFrm.h"

#include "book/MediaUse.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "pages/AudioPages.h"
#include "pages/MediaFileFilters.h"
#include "pages/MediaServices.h"
#include "pages/OnlineVideoThumbnail.h"
#include "ui/GalleryFrm.h"
#include "ui/MediaConvertFrm.h"
#include "ui/ProgressFrm.h"
#include "ui/VideoPropertyFrm.h"
#include "ui/WhichPageFrm.h"

#include <QFile>
#include <QFileInfo>

// A converter placed in ConvertMedia takes precedence. Without one, Video uses ConvertVideo and
// every other kind uses ConvertAudio.
MediaConvertFunction TMainForm::MediaConverter() const
{
    if (ConvertMedia)
        return ConvertMedia;
    return [](TConversionKind kind, const QString &source, const QString &target) {
        return kind == TConversionKind::Video ? ConvertVideo(source, target) : ConvertAudio(source, target);
    };
}

// These are the services handed to the video dialog. Both ignore their second argument, work into
// the project folder, and pass their result through BookFileOrTell with the window title. The
// dialog's progress goes to the shared progress window.
TMediaServices TMainForm::VideoServices()
{
    TMediaServices services;
    services.Copy = [this](const QString &source, const QString &) {
        return BookFileOrTell(CopyIntoBook(Book.ProjectFolder(), TBookMediaKind::Video, source), windowTitle());
    };
    services.Convert = [this](const QString &source, const QString &) {
        return BookFileOrTell(ConvertIntoBook(Book.ProjectFolder(), TConversionKind::Video, source, MediaConverter()),
                          windowTitle());
    };
    services.Progress = &ProgressWindow();
    return services;
}

// Returns whether the video should still be added. NoFolder shows an error and stops; NoPicture
// warns and goes on; Made goes on silently.
bool TMainForm::ShowVideoPreviewResult(TVideoPreviewResult result, const QString &errorText)
{
    switch (result) {
    case TVideoPreviewResult::Made: return true;
    case TVideoPreviewResult::NoFolder:
        prompter().MessageBox(errorText, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return false;
    case TVideoPreviewResult::NoPicture: break;
    }
    // The video is there all the same; the editor shows the stock picture.
    prompter().MessageBox(QStringLiteral("The preview picture of the video could not be made.\r\n\r\n") + errorText,
                          windowTitle(), TMsgButtons::Ok, TMsgIcon::Warning);
    return true;
}

void TMainForm::btnAddPictureClick()
{
    // Every add command here returns at once on a book with no pages.
    if (Book.PageCount() <= 0)
        return;
    const QString file =
        ChooseMediaFile(QStringLiteral("Select Image File"), QStringLiteral("LastPicturePath"), ImageDialogFilter());
    // Only a picture gets a control on the page.
    if (file.isEmpty() || !CheckPictureFile(file))
        return;
    // The copy runs inside EditMedia. An empty copied path then ends the step with false, and no
    // record is added.
    EditMedia([&] {
        const QString copy =
            BookFileOrTell(CopyIntoBook(Book.ProjectFolder(), TBookMediaKind::Image, file), windowTitle());
        if (copy.isEmpty())
            return false;
        auto picture = std::make_unique<TButtonInfo>();
        picture->PageNumber = -1;
        picture->ButtonType = TButtonType::Picture;
        picture->SourceType = TSourceType::BookFile;
        picture->IconFileName = copy;
        return AddPictureRecord(std::move(picture));
    });
}

void TMainForm::mniAddGalleryClick()
{
    if (Book.PageCount() <= 0)
        return;
    auto gallery = std::make_unique<TGalleryInfo>();
    if (!ShowAddGallery(*gallery))
        return;
    // The collage in the temporary folder has done its work once the book has its copy.
    const QString collage = gallery->ThumbnialFileName;
    EditMedia([&] { return CopyGalleryPictures(*gallery) && AddGalleryRecord(std::move(gallery)); });
    RemoveGalleryPreview(collage);
}

void TMainForm::btnAddAudioClick()
{
    if (Book.PageCount() <= 0)
        return;
    const QString file =
        ChooseMediaFile(QStringLiteral("Select Audio File"), QStringLiteral("LastAudioPath"), MediaDialogFilter(TBookMediaKind::Audio));
    if (file.isEmpty())
        return;
    TAudioInfo audio;
    audio.FileName = file;
    // The page choice depends on the current object view. Cancelling here returns before anything
    // is copied into the book.
    const int choice = ShowWhichPage(AudioPageKind(ObjectView()), audio);
    if (choice == apCancel)
        return;
    EditMedia([&] {
        const QString copy =
            BookFileOrTell(BringSoundIntoBook(Book.ProjectFolder(), file, MediaConverter()), windowTitle());
        if (copy.isEmpty())
            return false;
        audio.FileName = copy;
        // Any source that is not mp3, compared case-insensitively, counts as converted. For
        // example, "song.WAV" gives true and "song.MP3" gives false.
        const bool converted = QFileInfo(file).suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) != 0;
        bool added = false;
        // One choice can yield several records, one for each shown page. The call is written
        // before "|| added" so every record is added even after one succeeds. The step counts as a
        // change if any record was added.
        for (const TAudioInfo &record : AudioRecordsFor(choice, audio, View.FLeftPage, View.FRightPage, converted))
            added = AddAudioRecord(std::make_unique<TAudioInfo>(record)) || added;
        return added;
    });
}

void TMainForm::btnAddVideoClick()
{
    if (Book.PageCount() <= 0)
        return;
    // A local video defaults to autoplay with controls and no repeat.
    auto video = std::make_unique<TVideoInfo>();
    video->AutoPlay = true;
    video->ShowControl = true;
    video->AutoRepeat = false;
    // The dialog copies or converts the video into the book on OK.
    EditMedia([&] {
        if (!ShowAddVideo(*video, Book.ProjectFolder() + "content/videos/", VideoServices()))
            return false;
        QString error;
        if (!ShowVideoPreviewResult(::MakeVideoPreview(Book.ProjectFolder(), *video, nullptr, &error), error))
            return false;  // the video brought in for it goes with the rest of the step
        // Type 0 marks this local video; the online command below uses 1.
        video->VideoType = 0;
        return AddVideoRecord(std::move(video));
    });
}

void TMainForm::dmnAddYouTubeVideoClick()
{
    if (Book.PageCount() <= 0)
        return;
    auto video = std::make_unique<TVideoInfo>();
    video->VideoType = 1;
    video->AutoPlay = false;
    video->AutoRepeat = false;
    video->ShowControl = false;
    if (!ShowAddYouTubeVideo(*video))
        return;
    // A preview maker placed in DownloadVideoPreview takes precedence over
    // MakeOnlineVideoThumbnail.
    const TOnlineThumbnailMaker download =
        DownloadVideoPreview ? DownloadVideoPreview
                             : [](const QString &id, const QString &file, QString *errorText) {
                                   return MakeOnlineVideoThumbnail(id, file, errorText);
                               };
    EditMedia([&] {
        QString error;
        if (!ShowVideoPreviewResult(::MakeVideoPreview(Book.ProjectFolder(), *video, download, &error), error))
            return false;
        return AddVideoRecord(std::move(video));
    });
}

// Runs the step through EditBookMedia. Any reason it gives is shown as an error, even when it also
// reports a change. The returned value is only whether the book changed.
bool TMainForm::EditMedia(const std::function<bool()> &edit)
{
    QString why;
    const bool changed = EditBookMedia(Book, edit, &why);
    if (!why.isEmpty())
        prompter().MessageBox(why, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    return changed;
}
