// Double click on a page sound, a video, a gallery or a picture.
#include "ui/ObjectDialogs.h"

bool TObjectDialogs::EditAudio(TAudioInfo &) { return false; }
bool TObjectDialogs::EditVideo(TVideoInfo &) { return false; }
bool TObjectDialogs::EditGallery(TGalleryInfo &) { return false; }
bool TObjectDialogs::EditPicture(TButtonInfo &) { return false; }
