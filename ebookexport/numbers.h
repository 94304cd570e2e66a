// Numbers in the book's documents: read like the C library's atoi/atof (a
// leading number, blanks before it allowed, anything else reads as 0) and
// written with "." whatever the host program's locale.
#pragma once

#include <string>
#include <string_view>

// The whole number at the start of text ("12", " -3", "12.7" -> 12); 0 when
// there is none or it does not fit an int. A null text reads as 0.
int parseLeadingInt(const char *text);

// The decimal number at the start of text ("0.3", "1e2", " .5"); 0 when there is none.
double parseLeadingDouble(const char *text);

std::string formatInt(long long value);

// Shortest text that reads back as the same value: 0.3f -> "0.3", 2.0 -> "2".
std::string formatFloat(float value);
std::string formatDouble(double value);
