// A line of text turned into UTF-8 in reading order. The PDF library keeps a
// line's characters in the order they were drawn; a line with right-to-left
// letters is first put in page order (by position along the line, combining
// marks kept with their letter), then read run by run: runs against the
// page's primary direction are wrapped in Unicode embedding marks.
// Characters that XML cannot carry become blanks.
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
    double position = 0; // centre along the line's writing direction
};

bool isCombiningMark(uint32_t code);

// primaryLeftToRight: the direction of the page the line belongs to.
std::string encodeLineText(const std::vector<BidiChar> &line, bool primaryLeftToRight);

// One character as UTF-8; control characters and what XML forbids become a blank.
void appendXmlSafeUtf8(std::string &out, uint32_t code);

} // namespace QZEPUB
