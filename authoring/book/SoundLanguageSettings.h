// The player's sound switches (data/sounds.xml) and its default interface
// language (data/languages/languages.xml): two documents of the book folder
// that the template seeded and that are only ever edited in place. Both read
// the Settings section of the settings file; bookInfoFile only decides
// whether anything is done (no book configuration, nothing to write).
#pragma once

#include <QString>

// The click sound of links and buttons in the book folder; the template
// ships it.
inline constexpr const char *kClickSoundFile = "content/audios/click.mp3";

// Sets background/@enable (EnableAudio), flipping/@enable
// (EnableFlippingSound), the background music sound (EnableBackgroundMusic,
// BackgroundMusic: the file is copied into content/audios/) and the click
// sound (on, naming kClickSoundFile, when the book holds that file; off
// otherwise). True without a change when bookInfoFile or sounds.xml is
// missing. Never throws: a malformed document, one without background or
// flipping, or a failed save gives false with the reason, and the file keeps
// its old content.
[[nodiscard]] bool WriteSoundSettings(const QString &projectFolder, const QString &settingsFile,
                                      const QString &bookInfoFile, QString *errorText = nullptr);

// Marks the child of languages whose content is the code of the Language key
// (matched in any letter case) with default="yes" and takes default off the
// others; a language the player does not know changes no child, and the file
// is saved all the same. True without a change when bookInfoFile or
// languages.xml is missing; false with the reason for a malformed document,
// one without a languages root, or a failed save.
[[nodiscard]] bool WriteLanguageDefault(const QString &projectFolder, const QString &settingsFile,
                                        const QString &bookInfoFile, QString *errorText = nullptr);

// The player's three-letter code of a Language key value ("French" in any
// letter case gives "fra"); empty for a language it does not know.
QString PlayerLanguageCode(const QString &language);
