// Bringing a sound, video or picture of the user's computer into the book
// folder, as the object dialogs do on OK: sounds go to content/audios/,
// videos to content/videos/, pictures to content/images/ (CopyIntoBook);
// a sound that is no MP3 or a video to be made MP4 goes through the media
// converter (ConvertIntoBook, BringSoundIntoBook). The frame size of a video
// or an SWF movie gives a pop-up window its size (MediaFrameSize).
//
// Names in the book: a file keeps its name (a converted one with the new
// extension) unless another file of that name is already there; then it gets
// the first free "name-1.ext", "name-2.ext", ... and the caller records that
// name. A file that already is the one in the book (picked from inside the
// book folder, or the same bytes copied before) is done without copying: a
// copy onto itself would empty it.
//
// No window: the converter is a function the caller passes (the program
// passes its converter window, ConvertAudio/ConvertVideo; tests run
// MediaConverterRunner). Tools start with argument lists, never a shell.
#pragma once

#include "pages/MediaConverterRunner.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

enum class TBookMediaKind { Audio, Video, Image };

// Converts source into target (MP3 or MP4 by kind); true when target was
// written. Tells its own failures to the user.
using MediaConvertFunction =
    std::function<bool(TConversionKind kind, const QString &source, const QString &target)>;

struct TBookMediaResult
{
    bool Ok = false;
    QString File;        // full path of the file in the book (when Ok)
    bool Renamed = false;  // File's name is not the one the source asked for
    // Why it failed, for a message box: "Create directory error!..." or the
    // copy's error. Empty after a failed conversion (the converter told it).
    QString ErrorText;
};

// The book's folder for the kind: projectFolder + "content/audios/" and so on.
QString BookMediaFolder(const QString &projectFolder, TBookMediaKind kind);

// The name a file for folder gets when it asks for wantedName (see above):
// wantedName when no file of that name is there or when that file is source
// itself or holds the same bytes; else the first free "base-N.ext".
QString FreeBookMediaName(const QString &folder, const QString &wantedName, const QString &source);

// Copies source into the kind's folder (made when missing) under its own name
// or a free one.
TBookMediaResult CopyIntoBook(const QString &projectFolder, TBookMediaKind kind, const QString &source);

// Converts source into content/audios/<name>.mp3 (Audio) or
// content/videos/<name>.mp4 (Video), under a free name. A source that already
// is that file in the book is done without converting.
TBookMediaResult ConvertIntoBook(const QString &projectFolder, TConversionKind kind, const QString &source,
                                 const MediaConvertFunction &convert);

// A sound for the book: an MP3 (any case of ".mp3") is copied, anything
// else converted to MP3.
TBookMediaResult BringSoundIntoBook(const QString &projectFolder, const QString &source,
                                    const MediaConvertFunction &convert);

// Width and height of a video's first picture stream (read by ffprobe), or
// of an SWF movie's frame (by its name's extension). Nothing when it cannot
// be read or is not positive.
std::optional<QSize> MediaFrameSize(const QString &file, const ConverterTools &tools = DefaultConverterTools());

// The ffprobe arguments MediaFrameSize uses: prints "WIDTHxHEIGHT".
QStringList ProbeFrameSizeArguments(const QString &file);

// Whether the book's player plays file as it is, so that it needs no
// conversion: named ".mp4" (any case), an MP4 file whose picture is H.264
// and whose sound, when it has any, is AAC (read by ffprobe). False when it
// cannot be read.
bool IsPlayableMp4(const QString &file, const ConverterTools &tools = DefaultConverterTools());
