// Bringing a sound or video of the user's computer into the book folder as
// the object dialogs do on OK: a sound that is no MP3 or a video to be made
// MP4 goes through the media converter (ConvertIntoBook, BringSoundIntoBook);
// a file that needs no conversion is copied (CopyIntoBook,
// book/BookMediaCopy.h, which also says how files are named in the book).
// The frame size of a video or an SWF movie gives a pop-up window its size
// (MediaFrameSize).
//
// No window: the converter is a function the caller passes (the program
// passes its converter window, ConvertAudio/ConvertVideo; tests run
// MediaConverterRunner). Tools start with argument lists, never a shell.
#pragma once

#include "book/BookMediaCopy.h"
#include "pages/MediaConverterRunner.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// Converts source into target (MP3 or MP4 by kind); true when target was
// written. Tells its own failures to the user.
using MediaConvertFunction =
    std::function<bool(TConversionKind kind, const QString &source, const QString &target)>;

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
