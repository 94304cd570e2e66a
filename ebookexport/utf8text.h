// UTF-8 is the library's one text encoding (the "ANSI" texts of the exports
// included), so converting between the two only makes a text well formed.
#pragma once

#include <string>

// The text up to its first zero byte, with every byte that does not belong to
// a well-formed UTF-8 sequence replaced by U+FFFD.
std::string wellFormedUtf8(const std::string &text);
