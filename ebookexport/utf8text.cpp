/*
 * Repairs UTF-8 text one sequence at a time. sequenceLength checks the lead byte's range and each
 * continuation byte, rejecting overlong forms, surrogates and values above U+10FFFF.
 * wellFormedUtf8 copies each well-formed sequence whole, or puts U+FFFD for a single bad byte and
 * resumes at the next one.
 */
#include "utf8text.h"

#include <cstring>

namespace {

// Length of the well-formed sequence at p (at most n bytes), 0 when malformed.
size_t sequenceLength(const unsigned char *p, size_t n)
{
    const unsigned char b0 = p[0];
    if (b0 < 0x80)
        return 1;
    // A byte at or past n counts as missing, so a sequence cut off by the end of the text is
    // malformed.
    auto continuation = [&](size_t i) { return i < n && (p[i] & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if (b0 == 0xE0 && p[1] < 0xA0)
            return 0; // overlong
        if (b0 == 0xED && p[1] >= 0xA0)
            return 0; // surrogate
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        if (b0 == 0xF0 && p[1] < 0x90)
            return 0; // overlong
        if (b0 == 0xF4 && p[1] >= 0x90)
            return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}

} // namespace

std::string wellFormedUtf8(const std::string &text)
{
    const size_t n = std::strlen(text.c_str());
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    std::string result;
    result.reserve(n);
    size_t i = 0;
    while (i < n) {
        const size_t length = sequenceLength(bytes + i, n - i);
        // Example: a text ending in E2 82 gives two U+FFFD, one for the cut-off lead byte and one
        // for the lone continuation byte after it.
        if (length == 0) {
            result += "\xEF\xBF\xBD";
            ++i;
        } else {
            result.append(text, i, length);
            i += length;
        }
    }
    return result;
}
