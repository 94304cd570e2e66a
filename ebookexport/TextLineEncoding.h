// A line of text turned into UTF-8 in reading order. The line's characters
// come in page order, left to right (a letter's combining marks after it);
// right-to-left runs are read backwards, and runs against the page's primary
// direction are wrapped in Unicode embedding marks. Characters that XML
// cannot carry become blanks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QZEPUB {

enum class BidiKind : unsigned char {
    LeftToRight, // letters of left-to-right scripts
    RightToLeft, // Hebrew, Arabic and the like
    Number,      // digits of any script
    Neutral,     // blanks, punctuation, symbols
};

struct BidiChar
{
    uint32_t code;
    BidiKind kind;
};

bool isCombiningMark(uint32_t code);

// The direction class of a character, by script block (a coarse table: what
// matters here is telling right-to-left letters, digits and the rest apart).
BidiKind bidiKindOf(uint32_t code);

// The characters one glyph stands for (a ligature's, given in reading order)
// in page order, as separately drawn glyphs would stand: turned round when
// they are right-to-left letters.
std::vector<uint32_t> glyphTextInPageOrder(const uint32_t *text, size_t length);

// primaryLeftToRight: the direction of the page the line belongs to.
std::string encodeLineText(const std::vector<BidiChar> &line, bool primaryLeftToRight);

// One character as UTF-8; control characters and what XML forbids become a blank.
void appendXmlSafeUtf8(std::string &out, uint32_t code);

} // namespace QZEPUB
