// How the media dialogs bring a chosen file into the book folder: copied as
// it stands or converted (MP4 video, MP3 sound) by a service the caller
// hands in, so that the dialog logic runs and is tested without the
// converter window.
#pragma once

#include "pages/BookMedia.h"

#include <QString>

#include <functional>

class IProgress;

// Brings source into the book under the wanted path and returns the path it
// got there (another, free name when a different file already has the
// wanted one); empty when the copy or conversion failed or was cancelled.
using TBringMedia = std::function<QString(const QString &source, const QString &wantedTarget)>;

struct TMediaServices
{
    TBringMedia Copy;
    TBringMedia Convert;
    IProgress *Progress = nullptr;  // shown while a large file is copied
};

// "Create directory error!", two line breaks and the folder in double quotes.
QString CreateDirectoryErrorText(const QString &folder);

// Makes the folder when it is missing; false after the error box (titled
// with the application title) when it cannot be made.
bool EnsureMediaFolder(const QString &folder);

// The file check of the media dialogs: false after a warning titled with the
// application title: for an empty file "Please choose an image file." or
// "Please choose an audio file.", else "This File is not found!" or "This
// File must be an image file!" ("an audio file"), two line breaks and the
// path. The extension is compared whole with those of filter. kind: Image
// or Audio.
bool CheckMediaFile(const QString &file, const QString &filter, TBookMediaKind kind);
// The checks of the picture dialog ("an image file", ImageFilter) and of
// the sound dialog ("an audio file", MusicFilter).
bool CheckPictureFile(const QString &file);
bool CheckAudioFile(const QString &file);

// Remembers the chosen file's folder under key of the Options section
// (LastPicturePath, LastAudioPath, LastVideoPath).
void RememberMediaFolder(const QString &programIni, const QString &key, const QString &file);

// Files from an open dialog (filter in the two-part form) that starts in
// the folder of current, else in the remembered folder of key, else in
// LastPDFPath's, else in the documents folder; the folder of the last
// chosen file is remembered. Empty when cancelled.
QStringList ChooseMediaFiles(const QString &caption, const QString &key, const QString &filter,
                             const QString &current, bool multi);
QString ChooseMediaFile(const QString &caption, const QString &key, const QString &filter,
                        const QString &current = QString());

// The path of the book's file, or empty after telling the failure (when it
// has a text: a failed conversion told its own) in an error box.
QString BookFileOrTell(const TBookMediaResult &result, const QString &caption);
