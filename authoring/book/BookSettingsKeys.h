// The keys of a book's "Settings" section: one row per key, listed in the
// order a save writes them, with the value kind, the default, the range or
// list, and the option that must be on for the key to be written.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

enum class SettingKind {
    Bool,        // "1" / "0"; read as an integer, anything but 0 is true
    Int,         // decimal, clamped to [Min, Max]
    ListIndex,   // 0-based entry of Entries; outside the list it becomes -1
    Colour,      // Windows colour value, red in the lowest byte
    Text,        // as typed
    Base64Text,  // one line of standard Base64 of the UTF-8 text
    ListText,    // one of Entries by its text; other text gives the first entry
    BannerCount, // number of rows of a banner list; stands where its sections are written
};

// The option that must be on for a key to be written (and, for banners, read).
enum class WriteCondition { Always, ImportLinks, BackgroundMusic, TopBanner, RightBanner, SomeGutterPages };

// Which banner list a row belongs to.
enum class BannerPlace { Top, Right };

struct SettingKey
{
    QString Name;
    SettingKind Kind = SettingKind::Bool;
    int IntDefault = 0;           // Bool, Int, ListIndex, Colour, BannerCount
    QString TextDefault;          // Text, Base64Text, ListText
    int Min = 0, Max = 0;         // Int
    QStringList Entries;          // ListIndex, ListText (empty: the list is not known here)
    WriteCondition Condition = WriteCondition::Always;
    bool BookOnly = false;        // never in a settings template (the book password)
    // Bool, Int, ListIndex, Colour: the value bookinfo.xml is written with
    // when the settings file lacks the key (a file never saved through the
    // dialog). IntDefault but for a few switches; the player reads an absent
    // attribute the same way.
    int UnsavedDefault = 0;
};

// All keys in write order. Defaults that depend on the program folder or the
// maker's web site are filled in on first use.
const std::vector<SettingKey> &BookSettingKeys();

// The row of a key (names match without regard to case); nullptr when unknown.
const SettingKey *FindSettingKey(const QString &name);

// The keys that stay with their own book (the book password): never written
// into a settings template or carried into a new book's project file.
QStringList BookOnlySettingKeys();

// "TopBanner3", "RightBanner0": the section of one banner row.
QString BannerSectionName(BannerPlace place, int row);
