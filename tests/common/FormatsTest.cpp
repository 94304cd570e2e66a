/*
 * Checks the number text helpers: a double's shortest general form with up to fifteen significant
 * digits and an E form for very large or small values, a dot separator whatever the C locale is,
 * half-to-even rounding, and strict parsing that rejects trailing text.
 */
#include "CommaLocale.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

struct FloatCase { double value; const char *text; };

TEST(Formats, FloatToStrGeneralFormat)
{
    // 595.276f widened to double shows the float's own error at fifteen significant digits; 1e20
    // and 1e-10 switch to the E form, while 0.0001 and a fifteen-digit integer stay in fixed form.
    const FloatCase cases[] = {
        {static_cast<double>(595.276f), "595.276000976563"},
        {2.0, "2"},
        {0.5, "0.5"},
        {-1.25, "-1.25"},
        {0, "0"},
        {100000, "100000"},
        {123456789012345.0, "123456789012345"},
        {1e20, "1E20"},
        {1e-10, "1E-10"},
        {0.0001, "0.0001"},
        {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString(c.text)) << c.text;
}

TEST(Formats, DotSeparatorUnderACommaLocale)
{
    // The comma locale must be active, or the dot checks below would pass whatever the code did;
    // 2.25 with one decimal gives 2.2, not 2.3.
    const CommaLocaleScope comma(LC_ALL);
    ASSERT_TRUE(comma.Active()) << CommaLocaleScope::Missing();
    EXPECT_EQ(FloatToStr(1.5), "1.5");
    EXPECT_EQ(FormatFloatFixed(2.25, 1), "2.2");
    EXPECT_DOUBLE_EQ(StrToFloatDef("3.75", 0), 3.75);
    // A comma is never taken as the separator, even under this locale, so the default comes back.
    EXPECT_DOUBLE_EQ(StrToFloatDef("3,75", -1), -1);
}

TEST(Formats, RoundHalfEven)
{
    // Ties go to the even neighbour on both sides of zero: 2.5 gives 2, 3.5 gives 4, and -2.5
    // gives -2. Values 0.0001 off the half round normally.
    const std::pair<double, int64_t> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {7, 7},
    };
    for (const auto &[v, r] : cases)
        EXPECT_EQ(RoundHalfEven(v), r) << v;
}

TEST(Formats, ParsesFloatsStrictly)
{
    double v = 0;
    // Blanks around the number and a leading plus are accepted, while empty text and trailing
    // characters fail.
    EXPECT_TRUE(TryStrToFloat(" 12.5 ", &v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    EXPECT_TRUE(TryStrToFloat("+3", &v));
    EXPECT_DOUBLE_EQ(v, 3);
    EXPECT_FALSE(TryStrToFloat("", &v));
    EXPECT_FALSE(TryStrToFloat("1.2x", &v));
    EXPECT_EQ(StrToIntDef(" 42 ", 0), 42);
    // A decimal point is not an integer, so the default 7 comes back.
    EXPECT_EQ(StrToIntDef("4.2", 7), 7);
}

TEST(Formats, JoinCrLfEndsEveryLine)
{
    // Every line, the last one included, ends in CR LF, and non-ASCII bytes pass through
    // unchanged.
    EXPECT_EQ(JoinCrLf({"a", "\xC3\xA9"}), QByteArray("a\r\n\xC3\xA9\r\n"));
    EXPECT_EQ(Utf8Bom().size(), 3);
}
