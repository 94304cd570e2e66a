#include "TextLineEncoding.h"

#include <algorithm>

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

struct Cluster
{
    size_t first, count; // a letter and the combining marks after it
    double position;
};

// The line in page order, left to right: letters by position, each with its
// marks; in a right-to-left letter's cluster the marks go before it, so that
// reading the run backwards puts them after it again.
std::vector<BidiChar> inPageOrder(const std::vector<BidiChar> &line)
{
    std::vector<Cluster> clusters;
    for (size_t i = 0; i < line.size(); ++i) {
        if (!clusters.empty() && isCombiningMark(line[i].code))
            ++clusters.back().count;
        else
            clusters.push_back({i, 1, line[i].position});
    }
    std::stable_sort(clusters.begin(), clusters.end(),
                     [](const Cluster &a, const Cluster &b) { return a.position < b.position; });
    std::vector<BidiChar> ordered;
    ordered.reserve(line.size());
    for (const Cluster &cluster : clusters) {
        const BidiChar &letter = line[cluster.first];
        if (isRightToLeft(letter)) {
            for (size_t k = cluster.first + cluster.count - 1; k > cluster.first; --k)
                ordered.push_back({line[k].code, BidiKind::RightToLeft, letter.position});
            ordered.push_back(letter);
        } else {
            for (size_t k = cluster.first; k < cluster.first + cluster.count; ++k)
                ordered.push_back(line[k]);
        }
    }
    return ordered;
}

} // namespace

bool isCombiningMark(uint32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05BD) ||
           c == 0x05BF || c == 0x05C1 || c == 0x05C2 || c == 0x05C4 || c == 0x05C5 || c == 0x05C7 ||
           (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
           (c >= 0x06EA && c <= 0x06ED) || c == 0xFB1E || (c >= 0xFE20 && c <= 0xFE2F);
}

void appendXmlSafeUtf8(std::string &out, uint32_t code)
{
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

std::string encodeLineText(const std::vector<BidiChar> &drawn, bool primaryLeftToRight)
{
    // Lines without right-to-left letters keep their drawing order, which the
    // layout already put in reading order.
    const bool mixed = std::any_of(drawn.begin(), drawn.end(), isRightToLeft);
    std::vector<BidiChar> reordered;
    if (mixed)
        reordered = inPageOrder(drawn);
    const std::vector<BidiChar> &line = mixed ? reordered : drawn;
    std::string out;
    out.reserve(line.size() + 8);
    const long length = static_cast<long>(line.size());
    if (primaryLeftToRight) {
        long i = 0;
        while (i < length) {
            // a left-to-right run as it stands
            long j = i;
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
                for (long k = j - 1; k >= i; --k)
                    appendXmlSafeUtf8(out, line[k].code);
                appendXmlSafeUtf8(out, PopDirectionalFormatting);
                i = j;
            }
        }
        return out;
    }
    // Right-to-left page: read from the right end; numbers and left-to-right
    // words keep their own order inside embedding marks.
    appendXmlSafeUtf8(out, RightToLeftEmbedding);
    long i = length - 1;
    while (i >= 0) {
        long j = i;
        while (j >= 0 && !isLeftToRightOrNumber(line[j]))
            --j;
        for (long k = i; k > j; --k)
            appendXmlSafeUtf8(out, line[k].code);
        i = j;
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
