// Double click on a page sound, a video, a gallery or a picture: the kind's
// dialog, then what the book needs after it (a video's preview picture, the
// book's own copies of a gallery's pictures and collage).
#include "ui/ObjectDialogs.h"

#include "book/MediaUse.h"
#include "common/AppPaths.h"
#include "ui/EditAudioFrm.h"
#include "ui/EditPictureFrm.h"
#include "ui/GalleryFrm.h"
#include "ui/MainFrm.h"
#include "ui/VideoPropertyFrm.h"

#include <QFile>

bool TObjectDialogs::EditRecordMedia(const QStringList &namedBefore, const std::function<bool()> &show)
{
    return Form.EditMedia([&] {
        if (!show())
            return false;
        SetAsideUnusedBookFiles(Form.Book, namedBefore);
        return true;
    });
}

bool TObjectDialogs::EditAudio(TAudioInfo &audio)
{
    return EditRecordMedia(RecordFiles(audio), [&] {
        return ShowEditAudio(audio, Form.Book.ProjectFolder(), Form.MediaConverter());
    });
}

bool TObjectDialogs::EditVideo(TVideoInfo &video)
{
    if (video.VideoType == 1)
        return ShowEditYouTubeVideo(video);
    // A replaced video and its preview leave with the save, or come back
    // with "No".
    return EditRecordMedia(RecordFiles(video), [&] {
        if (!ShowEditVideo(video, Form.Book.ProjectFolder() + "content/videos/", Form.VideoServices()))
            return false;
        QString error;
        Form.ShowVideoPreviewResult(MakeVideoPreview(Form.Book.ProjectFolder(), video, nullptr, &error), error);
        return true;
    });
}

bool TObjectDialogs::EditGallery(TGalleryInfo &gallery)
{
    const TGalleryInfo before = gallery;
    if (!ShowEditGallery(gallery))
        return false;
    const QString collage = gallery.ThumbnialFileName;
    const bool edited = Form.EditMedia([&] {
        if (!Form.CopyGalleryPictures(gallery))
            return false;
        // No new collage: the book's copy stays.
        if (collage != before.ThumbnialFileName && !Form.CopyGalleryPreview(gallery))
            gallery.ThumbnialFileName = before.ThumbnialFileName;
        // The old collage and the book's copies of pictures taken out.
        SetAsideUnusedBookFiles(Form.Book, RecordFiles(before));
        return true;
    });
    if (collage != before.ThumbnialFileName)
        RemoveGalleryPreview(collage);
    if (!edited)
        gallery = before;  // the saved state could not be kept: no change
    return edited;
}

bool TObjectDialogs::EditPicture(TButtonInfo &picture)
{
    return EditRecordMedia(RecordFiles(picture),
                           [&] { return ShowEditPicture(picture.IconFileName, Form.Book.ProjectFolder()); });
}
