// The attributes of bookinfo.xml that are one Settings key each, written as
// the key's value says. A key missing from the settings file counts as its
// UnsavedDefault in BookSettingsKeys.cpp, so the table names no default of
// its own; the player's reader gives an absent attribute the same value
// (tests/roundtrip checks it).
#pragma once

#include <vector>

enum class AttributeForm {
    Flag,     // "true" / "false"
    NotFlag,  // "true" when the key is off
    Number,   // decimal
    Colour,   // "#RRGGBB " as ColorToHtml writes it
    Text,     // the stored text; empty when the key is missing
};

struct BookInfoAttribute
{
    const char *Element;  // "" for the root, else the path below it: "tooltip", "leftmenu/toc"
    const char *Name;
    const char *Key;      // the Settings key
    AttributeForm Form;
};

// In the order a new element gets them.
const std::vector<BookInfoAttribute> &BookInfoAttributes();
