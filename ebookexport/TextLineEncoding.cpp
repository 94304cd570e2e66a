/*
 * Turns code points into UTF-8 that XML can carry, in reading order. bidiKindOf gives each
 * character a coarse direction class. glyphTextInPageOrder turns a glyph's reading-order text
 * round into page order. encodeLineText takes a line in page order back to reading order run by
 * run, reversing right-to-left runs through appendBackwards and wrapping runs against the page's
 * direction in embedding marks. Every character, marks included, goes out through
 * appendXmlSafeUtf8.
 */
#include "TextLineEncoding.h"

namespace QZEPUB {

namespace {

constexpr uint32_t LeftToRightEmbedding = 0x202A;
constexpr uint32_t RightToLeftEmbedding = 0x202B;
constexpr uint32_t PopDirectionalFormatting = 0x202C;

bool isRightToLeft(const BidiChar &c)
{
    return c.kind == BidiKind::RightToLeft;
}

bool isLeftToRightOrNumber(const BidiChar &c)
{
    return c.kind == BidiKind::LeftToRight || c.kind == BidiKind::Number;
}

// Appends line[from, to) backwards letter by letter: a letter's combining
// marks stay after it.
void appendBackwards(std::string &out, const std::vector<BidiChar> &line, long from, long to)
{
    long end = to;
    while (end > from) {
        // Steps back over marks so that a letter and the marks after it are copied as one unit in
        // their own order: page order [A, m, B] comes out B, A, m. A mark at from has no letter
        // left of it and goes out alone.
        long start = end - 1;
        while (start > from && isCombiningMark(line[start].code))
            --start;
        for (long k = start; k < end; ++k)
            appendXmlSafeUtf8(out, line[k].code);
        end = start;
    }
}

} // namespace

// A fixed list of ranges; a mark not in it is turned round as a unit of its own.
bool isCombiningMark(uint32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05BD) ||
           c == 0x05BF || c == 0x05C1 || c == 0x05C2 || c == 0x05C4 || c == 0x05C5 || c == 0x05C7 ||
           (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
           (c >= 0x06EA && c <= 0x06ED) || c == 0xFB1E || (c >= 0xFE20 && c <= 0xFE2F);
}

BidiKind bidiKindOf(uint32_t c)
{
    // Digits are tested first, so digit ranges lying inside the right-to-left blocks below count
    // as Number.
    if ((c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) ||
        (c >= 0x07C0 && c <= 0x07C9) || (c >= 0xFF10 && c <= 0xFF19))
        return BidiKind::Number;
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
        (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF))
        return BidiKind::RightToLeft;
    // Setting bit 0x20 folds capitals onto small letters ('A', 0x41, becomes 0x61, 'a'), so one
    // range test covers both cases.
    if (c < 0x80)
        return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? BidiKind::LeftToRight : BidiKind::Neutral;
    if (c < 0xC0)
        return c == 0xAA || c == 0xB5 || c == 0xBA ? BidiKind::LeftToRight : BidiKind::Neutral;
    if (c == 0xD7 || c == 0xF7 || (c >= 0x0300 && c <= 0x036F) || (c >= 0x2000 && c <= 0x2BFF) ||
        (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE00 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFF20) ||
        (c >= 0xE000 && c <= 0xF8FF))
        return BidiKind::Neutral;
    return BidiKind::LeftToRight;
}

void appendXmlSafeUtf8(std::string &out, uint32_t code)
{
    // Tab, newline and the other codes below 0x20, surrogates, 0xFFFE, 0xFFFF and values past
    // 0x10FFFF fail this test.
    const bool allowed = (code >= 0x20 && code < 0xD800) || (code >= 0xE000 && code <= 0xFFFD) ||
                         (code >= 0x10000 && code <= 0x10FFFF);
    if (!allowed)
        code = ' ';
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::vector<uint32_t> glyphTextInPageOrder(const uint32_t *text, size_t length)
{
    std::vector<uint32_t> codes(text, text + length);
    // Each right-to-left run turned round, letter by letter.
    size_t i = 0;
    while (i < length) {
        if (bidiKindOf(codes[i]) != BidiKind::RightToLeft) {
            ++i;
            continue;
        }
        size_t j = i;
        // Reads from text, not codes, because codes[i, j) is rewritten below; combining marks
        // extend a run but cannot start one.
        while (j < length && (bidiKindOf(text[j]) == BidiKind::RightToLeft || isCombiningMark(text[j])))
            ++j;
        size_t out = i, end = j;
        // Reading order [R1, R2, m] becomes [R2, m, R1]: marks stay after their letter.
        while (end > i) {
            size_t start = end - 1;
            while (start > i && isCombiningMark(text[start]))
                --start;
            for (size_t k = start; k < end; ++k)
                codes[out++] = text[k];
            end = start;
        }
        i = j;
    }
    return codes;
}

std::string encodeLineText(const std::vector<BidiChar> &line, bool primaryLeftToRight)
{
    std::string out;
    out.reserve(line.size() + 8);
    const long length = static_cast<long>(line.size());
    if (primaryLeftToRight) {
        long i = 0;
        while (i < length) {
            // a left-to-right run as it stands
            long j = i;
            // Neutrals after left-to-right text stay in this run, which stops only at a
            // right-to-left letter.
            while (j < length && !isRightToLeft(line[j]))
                ++j;
            for (long k = i; k < j; ++k)
                appendXmlSafeUtf8(out, line[k].code);
            i = j;
            // then a right-to-left run, turned round into reading order
            while (j < length && !isLeftToRightOrNumber(line[j]))
                ++j;
            if (j > i) {
                appendXmlSafeUtf8(out, RightToLeftEmbedding);
                appendBackwards(out, line, i, j);
                appendXmlSafeUtf8(out, PopDirectionalFormatting);
                i = j;
            }
        }
        return out;
    }
    // Right-to-left page: read from the right end; numbers and left-to-right
    // words keep their own order inside embedding marks.
    appendXmlSafeUtf8(out, RightToLeftEmbedding);
    // Page order [L1, L2, blank, R1, R2] comes out as RLE R2 R1 blank LRE L1 L2 PDF PDF.
    long i = length - 1;
    while (i >= 0) {
        long j = i;
        while (j >= 0 && !isLeftToRightOrNumber(line[j]))
            --j;
        appendBackwards(out, line, j + 1, i + 1);
        i = j;
        // Neutrals left of a left-to-right word or number go inside its embedding. When line[j] is
        // left-to-right or a number, this loop moves at least once, and j below 0 ends the outer
        // loop.
        while (j >= 0 && !isRightToLeft(line[j]))
            --j;
        if (j < i) {
            appendXmlSafeUtf8(out, LeftToRightEmbedding);
            for (long k = j + 1; k <= i; ++k)
                appendXmlSafeUtf8(out, line[k].code);
            appendXmlSafeUtf8(out, PopDirectionalFormatting);
            i = j;
        }
    }
    appendXmlSafeUtf8(out, PopDirectionalFormatting);
    return out;
}

} // namespace QZEPUB
