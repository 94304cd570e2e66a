/*
 * Classifies a path by the text after its last dot, lowered before it is compared with the
 * lowercase lists. For example, "Logo.PNG" passes as an image and as a picture, "song.tar.mp3"
 * passes as audio, and "README" matches nothing.
 */
#include "book/SettingsFileTypes.h"

#include <QFileInfo>
#include <QStringList>

namespace {

bool hasExtensionIn(const QString &path, const QStringList &extensions)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return !suffix.isEmpty() && extensions.contains(suffix);
}

} // namespace

bool IsImageFileName(const QString &path)
{
    return hasExtensionIn(path, {"swf", "pdf", "jpg", "jpeg", "gif", "tif", "wmf", "emf", "png", "bmp"});
}

bool IsPictureFileName(const QString &path)
{
    return hasExtensionIn(path, {"swf", "jpg", "jpeg", "gif", "png", "bmp"});
}

bool IsAudioFileName(const QString &path)
{
    return hasExtensionIn(path, {"mp3", "wma", "m4a", "ac3", "aac", "ogg", "wav"});
}
