/*
 * Gives a picture's width and height: SWF files are chosen by suffix, and other pictures are read
 * from their header or by decoding them.
 */
#include "book/PictureSize.h"

#include "common/SwfFileInfo.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

bool ReadPictureSize(const QString &fileName, int &width, int &height, QString *errorText)
{
    if (QFileInfo(fileName).suffix().compare("swf", Qt::CaseInsensitive) == 0) {
        GetSwfSize(fileName, width, height);
        return true;
    }
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    QSize size = reader.size();  // from the header where the format allows
    if (!size.isValid()) {
        const QImage picture = reader.read();
        if (!picture.isNull())
            size = picture.size();
    }
    // A zero width or height counts as unreadable and is reported with the reader's error string.
    if (!size.isValid() || size.isEmpty()) {
        if (errorText)
            *errorText = reader.errorString();
        return false;
    }
    width = size.width();
    height = size.height();
    return true;
}
