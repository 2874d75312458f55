// Tests of the Windows-1252 / UTF-8 conversions and the cuts at whole characters.
#include "base/text_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks the conversions between Windows-1252 and UTF-8 and the cuts that keep UTF-8 characters
// whole. Each conversion has a lenient form that returns a text whatever the input, and a strict
// try form that reports failure. The pairs of this type are run through both directions, while
// input that cannot make the round trip has tables of its own. The last tests join the two halves:
// converted text grows, so it must be cut to fit a fixed slot.
struct ConversionCase {
    const char* name;
    std::string ansi;
    std::string utf8;
};

// Pairs that convert into each other in both directions.
const ConversionCase kRoundTrips[] = {
    {"empty", "", ""},
    {"ascii", "Version 3.0.0.17", "Version 3.0.0.17"},
    {"control bytes", "a\r\nb\tc", "a\r\nb\tc"},
    {"u umlaut", "SK 105 K\xFC" "rassier", "SK 105 K\xC3\xBC" "rassier"},
    {"e grave", "Myst\xE8re IV", "Myst\xC3\xA8re IV"},
    {"a acute", "40M Tur\xE1n I", "40M Tur\xC3\xA1n I"},
    {"no-break space", "\xA0", "\xC2\xA0"},
    {"y diaeresis", "\xFF", "\xC3\xBF"},
    {"euro sign", "\x80", "\xE2\x82\xAC"},
    {"low quote", "\x82", "\xE2\x80\x9A"},
    {"ellipsis", "\x85", "\xE2\x80\xA6"},
    {"S caron", "\x8A", "\xC5\xA0"},
    {"Z caron", "\x8E", "\xC5\xBD"},
    {"curly quotes", "\x93x\x94", "\xE2\x80\x9Cx\xE2\x80\x9D"},
    {"em dash", "\x97", "\xE2\x80\x94"},
    {"trade mark", "\x99", "\xE2\x84\xA2"},
    {"Y diaeresis", "\x9F", "\xC5\xB8"},
};

TEST(TextConversion, AnsiAndUtf8ConvertIntoEachOther)
{
    for (const ConversionCase& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ansiToUtf8(c.ansi), c.utf8);
        EXPECT_EQ(utf8ToAnsi(c.utf8), c.ansi);
        std::string strict;
        EXPECT_TRUE(tryUtf8ToAnsi(c.utf8, strict));
        EXPECT_EQ(strict, c.ansi);
    }
}

TEST(TextConversion, AnsiToUtf8_KeepsTextWithUndefinedByteUnchanged)
{
    // These five bytes have no character in Windows-1252. One of them keeps the entire text as it
    // was, even the \xFC before it, which would convert on its own.
    for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        const std::string text = std::string("K\xFC") + undefined + "x";
        EXPECT_EQ(ansiToUtf8(text), text);
        // A marker value shows that a failed strict conversion does not write to its output.
        std::string out = "untouched";
        EXPECT_FALSE(tryAnsiToUtf8(text, out));
        EXPECT_EQ(out, "untouched");
    }
}

TEST(TextConversion, Utf8ToAnsi_HandlesWhatTheCodePageLacks)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string ansi;      // what utf8ToAnsi gives
        bool strictSucceeds;
    };
    // The lenient form follows three rules. A letter and its combining accent are joined first if
    // the code page has the result. A valid character without a byte becomes a single ?, even when
    // it takes four bytes. Malformed bytes pass through unchanged. The strict form fails in the
    // last two cases. Literals such as "\xAD" "b" are split because b is a hex digit and would be
    // read as part of the escape.
    const Case cases[] = {
        {"composes u and diaeresis", "Ku\xCC\x88rassier", "K\xFCrassier", true},
        {"composes S and caron", "S\xCC\x8C", "\x8A", true},
        {"lone combining accent", "\xCC\x81", "?", false},
        {"cjk character", "a\xE4\xB8\xAD" "b", "a?b", false},
        {"character beyond the BMP", "\xF0\x9F\x98\x80", "?", false},
        {"C1 control of an undefined byte", "\xC2\x81", "?", false},
        {"invalid lead byte", "a\xFF" "b", "a\xFF" "b", false},
        {"truncated sequence", "a\xC3", "a\xC3", false},
        {"overlong slash", "\xC0\xAF", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToAnsi(c.utf8), c.ansi);
        std::string strict;
        EXPECT_EQ(tryUtf8ToAnsi(c.utf8, strict), c.strictSucceeds);
    }
}

TEST(TextConversion, IsValidUtf8_AcceptsWellFormedTextOnly)
{
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("plain"));
    // One character each of two, three and four bytes.
    EXPECT_TRUE(isValidUtf8("\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"));
    EXPECT_FALSE(isValidUtf8("\xC3"));
    // A continuation byte with no lead byte before it.
    EXPECT_FALSE(isValidUtf8("\x80"));
    EXPECT_FALSE(isValidUtf8("\xE0\x80\x80"));       // overlong
    EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));   // past U+10FFFF
}

TEST(TextConversion, Cuts_NeverSplitACharacter)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t maxBytes;
        std::size_t expected;
    };
    const std::string twoByte = "\xC3\xBC";          // ü
    const std::string threeByte = "\xE2\x82\xAC";    // €
    // The cut moves back to the start of a character that does not fit: 252 letters and a
    // three-byte character make 255, so a budget of 254 keeps 252. A malformed byte counts as a
    // character of its own, so 253 letters and one \xFF fill the 254.
    const Case cases[] = {
        {"short text stays whole", "abc", 254, 3},
        {"ascii cut exactly", std::string(300, 'a'), 254, 254},
        {"two-byte character fits at the end", std::string(252, 'a') + twoByte, 254, 254},
        {"two-byte character straddles the end", std::string(253, 'a') + twoByte, 254, 253},
        {"three-byte character straddles the end", std::string(252, 'a') + threeByte, 254, 252},
        {"three-byte character fits", std::string(251, 'a') + threeByte + "b", 254, 254},
        {"invalid bytes cut as single bytes", std::string(253, 'a') + "\xFF\xFF", 254, 254},
        {"zero budget", "abc", 0, 0},
        {"31-byte name with accents", std::string(30, 'a') + twoByte, 31, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8CutLength(c.text, c.maxBytes), c.expected);
        EXPECT_EQ(cutUtf8(c.text, c.maxBytes), c.text.substr(0, c.expected));
    }
}

TEST(TextConversion, AnsiTextGrowingPast254Bytes_IsCutAtAWholeCharacter)
{
    // 200 accented letters take 400 bytes in UTF-8; a slot holds 254.
    const std::string ansi(200, '\xFC');
    const std::string utf8 = ansiToUtf8(ansi);
    ASSERT_EQ(utf8.size(), 400u);
    char slot[255];
    // Filling the slot first proves that the copy wrote the terminator; a zero already in memory
    // could hide its absence.
    std::memset(slot, 'x', sizeof slot);
    // 127 letters of two bytes fill the 254 exactly, and the last byte of the slot is left for the
    // terminator.
    EXPECT_EQ(copyUtf8Cut(slot, sizeof slot, utf8), 254u);
    EXPECT_EQ(slot[254], '\0');
    EXPECT_TRUE(isValidUtf8(slot));

    // One byte shifted: the last whole character ends at 253.
    const std::string odd = "a" + utf8;
    // After the a, 126 letters end at 253; one more would end at 255.
    EXPECT_EQ(copyUtf8Cut(slot, sizeof slot, odd), 253u);
    EXPECT_TRUE(isValidUtf8(slot));
}

TEST(TextConversion, CopyUtf8Cut_CopiesOverlappingText)
{
    char buffer[16] = "abcdef";
    // The source lies inside the destination, so the bytes must be moved in a way that allows
    // overlap. A field of one byte, below, has room for the terminator alone.
    EXPECT_EQ(copyUtf8Cut(buffer, sizeof buffer, std::string_view(buffer + 2)), 4u);
    EXPECT_STREQ(buffer, "cdef");
    EXPECT_EQ(copyUtf8Cut(buffer, 1, "xyz"), 0u);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
