// Double click on a page sound, a video, a gallery or a picture: the kind's
// dialog, then what the book needs after it (a video's preview picture, the
// book's own copy of a gallery's collage).
#include "ui/ObjectDialogs.h"

#include "book/MediaUse.h"
#include "common/AppPaths.h"
#include "ui/EditAudioFrm.h"
#include "ui/EditPictureFrm.h"
#include "ui/GalleryFrm.h"
#include "ui/MainFrm.h"
#include "ui/VideoPropertyFrm.h"

#include <QFile>

bool TObjectDialogs::EditAudio(TAudioInfo &audio)
{
    return ShowEditAudio(audio, Form.Book.ProjectFolder(), Form.MediaConverter());
}

bool TObjectDialogs::EditVideo(TVideoInfo &video)
{
    if (video.VideoType == 1)
        return ShowEditYouTubeVideo(video);
    const TVideoInfo before = video;
    if (!ShowEditVideo(video, Form.Book.ProjectFolder() + "content/videos/", Form.VideoServices()))
        return false;
    QString error;
    Form.ShowVideoPreviewResult(MakeVideoPreview(Form.Book.ProjectFolder(), video, nullptr, &error), error);
    // The book keeps only the media its objects use: a replaced video and
    // its preview go once nothing names them.
    if (before.URL != video.URL)
        RemoveUnusedBookFile(Form.Book, before.URL);
    if (before.ThumbnialFileName != video.ThumbnialFileName)
        RemoveUnusedBookFile(Form.Book, before.ThumbnialFileName);
    return true;
}

bool TObjectDialogs::EditGallery(TGalleryInfo &gallery)
{
    const QString kept = gallery.ThumbnialFileName;
    if (!ShowEditGallery(gallery))
        return false;
    const QString collage = gallery.ThumbnialFileName;
    if (collage == kept)
        return true;  // no new collage: the book's copy stays
    if (!Form.CopyGalleryPreview(gallery))
        gallery.ThumbnialFileName = kept;
    RemoveGalleryPreview(collage);
    return true;
}

bool TObjectDialogs::EditPicture(TButtonInfo &picture)
{
    return ShowEditPicture(picture.IconFileName, Form.Book.ProjectFolder());
}
