// UTF-8 and UTF-16 conversions: round trips and the replacement of invalid sequences.
#include "base/utf16_conversion.h"

#include <gtest/gtest.h>

TEST(Utf16Conversion, RoundTripsEveryKindOfCharacter)
{
    const std::string texts[] = {
        "",
        "Kursk 1943",
        "Caf\xC3\xA9 \xC3\xBC\xC3\x9F",               // two-byte characters
        "\xE2\x82\xAC \xE6\x88\xA6\xE4\xBA\x89",      // three bytes: euro sign, CJK
        "\xF0\x9F\x98\x80 tank \xF0\x90\x8D\x88",     // four bytes: surrogate pairs in UTF-16
        std::string("zero\0inside", 11),              // converted by length, not to the first zero
    };
    for (const std::string& text : texts) {
        const std::u16string wide = utf8ToUtf16(text);
        EXPECT_EQ(utf16ToUtf8(wide), text);
        EXPECT_TRUE(isValidUtf8(text));
    }
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80"), std::u16string(u"\xD83D\xDE00"));
    EXPECT_EQ(utf8ToUtf16("\xE2\x82\xAC"), std::u16string(u"\x20AC"));
}

TEST(Utf16Conversion, InvalidSequencesBecomeReplacementCharacters)
{
    struct Case {
        const char* name;
        std::string in;
        std::u16string out;
    } cases[] = {
        {"lone continuation byte", "a\x80z", u"a\xFFFDz"},
        {"Windows-1252 byte", "caf\xE9", u"caf\xFFFD"},
        {"overlong slash", "\xC0\xAF", u"\xFFFD\xFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"cut at the end", "ab\xE2\x82", u"ab\xFFFD"},
        {"cut before another character", "\xE2\x82z", u"\xFFFDz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.in), c.out) << c.name;
        EXPECT_FALSE(isValidUtf8(c.in)) << c.name;
    }
    // lone surrogates of UTF-16
    EXPECT_EQ(utf16ToUtf8(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    // a real U+FFFD is valid text
    EXPECT_TRUE(isValidUtf8("\xEF\xBF\xBD"));
}
