// The pixel size of a picture file, as a banner row stores it: pictures by
// their header, SWF movies by their frame ("0" x "0" when the header is not
// accepted).
#pragma once

#include <QString>

// False with *errorText when a picture (not a movie) cannot be read.
bool ReadPictureSize(const QString &fileName, int &width, int &height, QString *errorText = nullptr);
