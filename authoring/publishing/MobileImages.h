// The pictures of the mobile pages: every page picture of a folder resampled
// to one width (Lanczos-3) and written as a progressive JPEG of quality 90.
// The pictures are made on worker threads within the picture memory budget,
// each read at a reduced scale when it is much larger than the width; the
// calling thread shows the progress and takes the cancel.
#pragma once

#include <QString>

class IProgress;

struct TMobileImagesResult
{
    int Made = 0;          // pictures written
    bool Cancelled = false;
    QString ErrorText;     // the first failure, empty when none
};

// The height of a picture of width x height resampled to targetWidth,
// rounded to the nearest whole number (halves to the even neighbour).
int MobileImageHeight(int width, int height, int targetWidth);

// Every file of sourceFolder whose extension is ".jpg" in any case is
// resampled to width pixels and written under its own name into targetFolder
// (created with its parents), replacing a file of that name. threads <= 0:
// one per usable core. progress (may be null) gets the count done and is
// asked for the cancel between pictures; a cancel stops after the pictures
// under way.
TMobileImagesResult MakeMobileImages(const QString &sourceFolder, const QString &targetFolder, int width, int threads,
                                     IProgress *progress, const QString &progressText = QString());
