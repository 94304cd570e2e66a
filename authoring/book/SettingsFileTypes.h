// Which files the settings accept by name: whole extensions, compared
// without regard to case; a name without an extension is never accepted.
#pragma once

#include <QString>

// Logos, the company logo and the intro picture: pictures, movies and the
// document types the page importer takes.
bool IsImageFileName(const QString &path);
// The book's background and the banners: what the player can draw as a picture.
bool IsPictureFileName(const QString &path);
// Background music.
bool IsAudioFileName(const QString &path);
