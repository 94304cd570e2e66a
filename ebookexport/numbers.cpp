/*
 * Reads and writes numbers with std::from_chars and std::to_chars, which ignore the locale.
 * skipLeading gives both readers the leading blanks and sign, and each reader applies the sign
 * itself after the digits are parsed.
 */
#include "numbers.h"

#include <charconv>
#include <climits>
#include <cstring>

namespace {

// Skips the blanks that atoi/atof skip and a "+" sign, which from_chars refuses.
const char *skipLeading(const char *p, const char *end, bool *negative)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        ++p;
    *negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        *negative = *p == '-';
        ++p;
    }
    return p;
}

} // namespace

int parseLeadingInt(const char *text)
{
    if (!text)
        return 0;
    const char *end = text + std::strlen(text);
    bool negative = false;
    const char *p = skipLeading(text, end, &negative);
    long long value = 0;
    // The digits go into a long long and are checked against int only after negating, so
    // "-2147483648" reads as INT_MIN while "2147483648" reads as 0; digits beyond long long make
    // from_chars fail, which also gives 0.
    const auto [ptr, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || ptr == p)
        return 0;
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

double parseLeadingDouble(const char *text)
{
    if (!text)
        return 0;
    const char *end = text + std::strlen(text);
    bool negative = false;
    const char *p = skipLeading(text, end, &negative);
    double value = 0;
    // A value beyond double's range makes from_chars report an error, so it reads as 0.
    const auto [ptr, ec] = std::from_chars(p, end, value, std::chars_format::general);
    if (ec != std::errc() || ptr == p)
        return 0;
    return negative ? -value : value;
}

std::string formatInt(long long value)
{
    char buffer[32];
    // Any 64-bit long long takes at most twenty characters, so 32 is enough; if the conversion
    // fails the text is empty.
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? ptr : buffer);
}

std::string formatFloat(float value)
{
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? ptr : buffer);
}

std::string formatDouble(double value)
{
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? ptr : buffer);
}
