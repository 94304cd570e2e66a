// The Unicode bidirectional controls, shared by the authoring program and the
// e-book library (plain C++: the library has no Qt). In a file name they
// reorder what is shown, so that "report<U+202E>fdp.exe" reads as
// "reportexe.pdf": names made from a title never keep them.
#pragma once

inline constexpr bool IsBidiControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}
