// Tests of the bounded text operations.
#include "base/text_helpers.h"
#include "text/game_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Exercises the text operations that work in fixed fields, with this helper setting up the text to
// be changed. The tests fix where each operation cuts, 131 characters for the full-size texts, and
// that the result stays terminated. The ordinal tests go from a formatter that is told the
// language to one that looks it up in the game texts, which are shared and must be put back.
// Replacement in a std::string, tested last, has no such field limit.
void fill(char (&text)[kTextSize], const std::string& value)
{
    copyBoundedText(text, kTextSize, value);
}

TEST(BoundedText, LastByteOfTheFieldEndsAnUnterminatedText)
{
    char field[17];
    // No terminator anywhere: the last byte of the field is taken as the end whatever it holds, so
    // 17 bytes give 16 characters.
    std::memset(field, 'x', sizeof field);
    EXPECT_EQ(boundedText(field, sizeof field), std::string(16, 'x'));
    field[3] = '\0';
    EXPECT_EQ(boundedText(field, sizeof field), "xxx");
}

TEST(CopyBoundedText, CutsToTheFieldAndTerminates)
{
    char field[17];
    copyBoundedText(field, sizeof field, "A name far longer than sixteen");
    EXPECT_STREQ(field, "A name far longe");
}

TEST(ShortenText, Cuts)
{
    struct Case {
        std::string text;
        int width;
        std::string expected;
    };
    // The dots count towards the width, so width 10 keeps seven letters and width 3 keeps none.
    // The limit of 131 also applies: at width 144 the text is cut there and shows no dots, while
    // at 130 the 127 letters and the dots still fit.
    const Case cases[] = {
        {"abcdefghijklmnopqrstu", 10, "abcdefg..."},
        {"short", 10, "short"},
        {"exactly10!", 10, "exactly10!"},
        {std::string(200, 'a'), 144, std::string(131, 'a')},
        {std::string(200, 'a'), 130, std::string(127, 'a') + "..."},
        {"abcd", 3, "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortenText(c.text, c.width), c.expected) << c.text << " / " << c.width;
}

TEST(AppendText, Cuts)
{
    struct Case {
        std::size_t have, add;
        std::size_t expectedLength;
    };
    const Case cases[] = {
        {100, 31, 131},  // fits
        {100, 50, 131},  // cut to 131
        {131, 132, 131}, // 263 together: still cut
        {131, 133, 131}, // more than 263: nothing happens (the text stays as it was)
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        char text[kTextSize];
        fill(text, std::string(c.have, 'a'));
        appendText(text, std::string(c.add, 'b'));
        const std::string result = text;
        EXPECT_EQ(result.size(), c.expectedLength) << c.have << "+" << c.add;
        // Whatever happens to the added part, the text that was there first must survive.
        EXPECT_EQ(result.substr(0, std::min<std::size_t>(c.have, 131)), std::string(std::min<std::size_t>(c.have, 131), 'a'));
    }
    // Length alone cannot show that a full text was left as it was, so the content is compared:
    // 131 and 133 make 264, one past the limit.
    char text[kTextSize];
    fill(text, std::string(131, 'a'));
    appendText(text, std::string(133, 'b'));
    EXPECT_EQ(std::string(text), std::string(131, 'a'));
}

TEST(ReplaceFirstSubstring, ReplacesOnlyTheFirstOccurrence)
{
    char text[kTextSize];
    fill(text, "%s attacks %s");
    EXPECT_TRUE(replaceFirstSubstring(text, "%s", "Blue"));
    EXPECT_STREQ(text, "Blue attacks %s");
    // When nothing is found the result is false and the text stays as it was.
    EXPECT_FALSE(replaceFirstSubstring(text, "Red", "Green"));
    EXPECT_STREQ(text, "Blue attacks %s");
}

TEST(ReplaceFirstSubstring, AnOccurrenceLateInALongTextIsStillReplaced)
{
    char text[kTextSize];
    fill(text, std::string(100, '.') + "<x>" + std::string(20, '-'));
    EXPECT_TRUE(replaceFirstSubstring(text, "<x>", "XYZ"));
    EXPECT_EQ(std::string(text), std::string(100, '.') + "XYZ" + std::string(20, '-'));
    // 100 dots, 60 letters and 20 dashes would make 180. The cut at 131 keeps 31 of the letters
    // and drops the dashes.
    EXPECT_TRUE(replaceFirstSubstring(text, "XYZ", std::string(60, 'r')));
    EXPECT_EQ(std::string(text), std::string(100, '.') + std::string(31, 'r'));
}

TEST(FormatOrdinal, EnglishSuffixes)
{
    struct Case {
        int n;
        const char* expected;
    };
    // 11, 12 and 13 take th although their last digits alone would give st, nd and rd.
    const Case cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"},
                          {13, "13th"}, {20, "20th"}, {21, "21st"}, {22, "22nd"}, {111, "111st"},
                          {113, "113rd"}, {0, "0th"}, {99999, "99999th"}};
    for (const Case& c : cases) {
        char buffer[32];
        formatOrdinal(buffer, sizeof buffer, c.n, true, {});
        EXPECT_STREQ(buffer, c.expected);
    }
}

TEST(FormatOrdinal, OtherLanguagesTakeTheSuffixText)
{
    char buffer[32];
    // Without the English rules the given suffix follows the number as it is, and an empty one
    // leaves the bare number.
    formatOrdinal(buffer, sizeof buffer, 3, false, ".");
    EXPECT_STREQ(buffer, "3.");
    formatOrdinal(buffer, sizeof buffer, 22, false, {});
    EXPECT_STREQ(buffer, "22");
    // Three bytes hold two characters and the terminator, so even the digits are cut.
    char small[3];
    formatOrdinal(small, sizeof small, 123, true, {});
    EXPECT_STREQ(small, "12");
}

TEST(OrdinalText, FollowsTheLanguageInForce)
{
    char buffer[32];
    ordinalText(buffer, sizeof buffer, 2);
    EXPECT_STREQ(buffer, "2nd");
    // The language text turns the English rules off, and the suffix then comes from NUMBERSUFFIX.
    ASSERT_TRUE(setGameText("LANGUAGE", "Deutsch"));
    ASSERT_TRUE(setGameText("NUMBERSUFFIX", "."));
    ordinalText(buffer, sizeof buffer, 2);
    EXPECT_STREQ(buffer, "2.");
    // The texts are global; left changed, they would alter the ordinals in later tests.
    restoreBuiltInTexts();
}

}  // namespace

TEST(ReplaceAllInString, EveryOccurrence_ScanningOnAfterTheReplacement)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* want;
    };
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaa", "a", "aa", "aaaaaa"},  // the inserted text is not scanned again
        {"abab", "ab", "", ""},
        {"xyz", "", "q", "xyz"},        // empty from: unchanged
        {"%1 of %1", "%1", "10", "10 of 10"},
        {"", "a", "b", ""},
    };
    // Scanning on behind the inserted text lets a replacement contain what is sought: each a of
    // aaa becomes aa once, giving six.
    for (const Case& c : cases)
        EXPECT_EQ(replaceAllInString(c.text, c.from, c.to), c.want) << c.text;
}
