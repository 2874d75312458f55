// Setting texts: colour notations, integer forms with their ranges, fractions, and the written forms.
#include "fonts/setting_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>

// Setting texts write red in the highest of three bytes, while a ColorRef keeps it in the lowest,
// so reading swaps the ends: 0xEFD814 is red EF, green D8, blue 14 and becomes 0x0014D8EF. A text
// with no number still succeeds, as black; a number beyond 32 bits is what fails.
TEST(SettingText, ColorTextsReadAsCIntegerLiteralsWithRedFirst)
{
    struct Case {
        const char* text;
        bool ok;
        platform::ColorRef color;
    };
    // "-1" wraps to 0xFFFFFFFF, and its low 24 bits give white. 0x1FF0000 loses its bit 24 and
    // leaves FF0000, plain red.
    const Case cases[] = {
        {"0xEFD814", true, 0x0014D8EFu},
        {"0x00BFFF", true, 0x00FFBF00u},
        {"0xffffff", true, 0x00FFFFFFu},
        {"0XFF0000", true, 0x000000FFu},  // red
        {"255", true, 0x00FF0000u},       // decimal 255 is blue
        {"0377", true, 0x00FF0000u},      // octal
        {"0", true, 0u},
        {"", true, 0u},                   // no number: black
        {"black", true, 0u},
        {"0x", true, 0u},                 // "0" then a stray x
        {"  0x10zz", true, 0x00100000u},  // reading stops at the first stranger
        {"0x1FF0000", true, 0x000000FFu}, // bits above 23 are dropped
        {"0xFFFFFFFF", true, 0x00FFFFFFu},
        {"-1", true, 0x00FFFFFFu},
        {"0x100000000", false, 0u},       // beyond 32 bits: not a colour
        {"99999999999999999999999", false, 0u},
    };
    for (const Case& c : cases) {
        // The sentinel has a non-zero top byte, so a success must overwrite the whole value and a
        // failure must leave it untouched.
        platform::ColorRef color = 0x12345678u;
        EXPECT_EQ(readColorText(c.text, color), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(color, c.color) << c.text;
        else
            EXPECT_EQ(color, 0x12345678u) << c.text;
        // This form has no way to report failure, so a number that is too large comes back as
        // black.
        EXPECT_EQ(parseColorText(c.text), c.ok ? c.color : 0u) << c.text;
    }
}

// Unlike a colour, an integer text without digits fails. Both limits are inclusive, and a value
// past one is refused, neither clamped nor wrapped.
TEST(SettingText, IntegersReadTheLeadingNumberWithinTheirRange)
{
    struct Case {
        const char* text;
        // True reads base 10 only, so "010" is 10 and "0x10" stops at the x with 0. False honours
        // the C prefixes and gives 8 and 16.
        bool decimalOnly;
        std::int32_t min;
        std::int32_t max;
        bool ok;
        std::int32_t value;
    };
    const Case cases[] = {
        {"12", true, -100, 100, true, 12},
        {" -7", true, -100, 100, true, -7},
        {"+5", true, -100, 100, true, 5},
        {"0.5", true, -100, 100, true, 0},      // only the leading integer counts
        {"12px", true, -100, 100, true, 12},
        {"0x10", true, -100, 100, true, 0},     // decimal keys know no prefixes
        {"0x10", false, -100, 100, true, 16},
        {"010", false, -100, 100, true, 8},
        {"010", true, -100, 100, true, 10},
        {"", true, -100, 100, false, 0},
        {"abc", true, -100, 100, false, 0},
        {"-", true, -100, 100, false, 0},
        {"101", true, -100, 100, false, 0},
        {"2147483647", true, INT32_MIN, INT32_MAX, true, INT32_MAX},
        {"2147483648", true, INT32_MIN, INT32_MAX, false, 0},
        {"-2147483648", true, INT32_MIN, INT32_MAX, true, INT32_MIN},
        {"99999999999999999999999", true, INT32_MIN, INT32_MAX, false, 0},
    };
    for (const Case& c : cases) {
        // 4242 is no expected value in the table, so a write on failure shows up.
        std::int32_t v = 4242;
        EXPECT_EQ(readIntegerText(c.text, c.decimalOnly, c.min, c.max, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 4242) << c.text;
    }
}

// "nan" needs a refusal of its own, because NaN compares false with both limits and would slip
// through a plain "below or above" test.
TEST(SettingText, FractionsAreFiniteDecimalsWithinRange)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.00", true, 1.0}, {" 1.5", true, 1.5}, {"+2", true, 2.0}, {"1.25x", true, 1.25}, {".5", true, 0.5},
        {"", false, 0}, {"abc", false, 0}, {"0", false, 0}, {"-1", false, 0}, {"nan", false, 0},
        {"inf", false, 0}, {"1e300", false, 0}, {"+-1", false, 0},
    };
    for (const Case& c : cases) {
        // The accepted values are all exact in binary, so they can be compared with EXPECT_EQ
        // without a tolerance.
        double v = -9;
        EXPECT_EQ(readFractionText(c.text, 0.25, 4.0, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -9) << c.text;
    }
}

TEST(SettingText, WrittenFormsAreFixedWhateverTheLocale)
{
    EXPECT_EQ(colorText(0x0014D8EFu), "0xEFD814");
    EXPECT_EQ(colorText(0), "0x000000");
    EXPECT_EQ(colorText(0xFF0014D8u), "0xD81400");  // the top byte is not part of the colour
    EXPECT_EQ(rrggbbText(0x0C0C0C), "0x0C0C0C");
    EXPECT_EQ(fractionText(1.0), "1.00");
    // The float nearest to 1.255 lies just below it, so two decimals round down to 1.25.
    EXPECT_EQ(fractionText(1.255f), "1.25");
    EXPECT_EQ(flagText(true), std::string("Y"));
    EXPECT_EQ(flagText(false), std::string("N"));
    EXPECT_FALSE(readFlagText("N"));
    for (const char* t : {"n", "No", "", "Y", "0"})
        EXPECT_TRUE(readFlagText(t)) << t;

    // A decimal comma in the user's locale changes neither reading nor writing.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(fractionText(1.5), "1.50");
        double v = 0;
        EXPECT_TRUE(readFractionText("1.50", 0.25, 4.0, v));
        EXPECT_EQ(v, 1.5);
        // The locale belongs to the whole process, so later tests need "C" back. The checks above
        // are EXPECTs, which let control reach this line even when they fail.
        std::setlocale(LC_NUMERIC, "C");
    }
}
