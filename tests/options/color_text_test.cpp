// The colour texts of the option editors: what is accepted, what the buttons show, and that red
// and blue change places between the text and the held colour.
#include "options/color_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ColorText, EntriesAcceptedAndRefused)
{
    struct Case {
        const char* text;
        std::optional<std::uint32_t> held;  // red in the low byte
    };
    const Case cases[] = {
        {"0xff8000", 0x0080FFu},  {"0XFF8000", 0x0080FFu}, {"00ff8000", 0x0080FFu},
        {"0x000001", 0x010000u},  {"0x123456", 0x563412u}, {"0xFFFFFF", 0xFFFFFFu},
        {"0xff800", std::nullopt},   // seven characters
        {"1xff8000", std::nullopt},  // first character not a zero
        {"0xff8g00", std::nullopt},  // a "g" among the digits
        {"0yff8000", std::nullopt},  // second character neither 0 nor x
        {"", std::nullopt},          {"0", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceptColorEntry(c.text), c.held) << c.text;
}

TEST(ColorText, TheTestLooksAtTheFirstEightCharactersOnly)
{
    EXPECT_TRUE(isHexColorText("0x123456zz"));
    EXPECT_TRUE(isHexColorText("1x123456"));  // the leading zero is the caller's test
    EXPECT_FALSE(acceptColorEntry("1x123456").has_value());
}

TEST(ColorText, ButtonsShowRedFirstInUpperCase)
{
    EXPECT_EQ(formatRgbColorText(0), "0x000000");
    EXPECT_EQ(formatRgbColorText(0x010000u), "0x000001");
    EXPECT_EQ(formatRgbColorText(0x0080FFu), "0xFF8000");
    EXPECT_EQ(formatColorText(0xFF8000u), "0xFF8000");
    // Bits above the colour from a hand-edited file do not widen the text.
    EXPECT_EQ(formatRgbColorText(0xAB0080FFu), "0xFF8000");
}

TEST(ColorText, TheUnchangedTextStoresTheSameColour)
{
    for (std::uint32_t color : {0u, 1u, 0x010000u, 0x123456u, 0xFEFFFFu})
        EXPECT_EQ(acceptColorEntry(formatRgbColorText(color)), color) << color;
}

TEST(ColorText, ParsingSwapsRedAndBlue)
{
    EXPECT_EQ(parseRgbColorText("0xFF0000"), 0x0000FFu);
    EXPECT_EQ(parseRgbColorText("FF0000"), 0x0000FFu);
    EXPECT_EQ(parseRgbColorText("nonsense"), 0u);
}

}  // namespace
