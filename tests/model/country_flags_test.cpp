// Tests of the country lookup: table order, the "no flag" value and language changes.
#include "model/country_flags.h"

#include <gtest/gtest.h>

#include <string>

#include "text/game_text.h"

namespace {

TEST(IconIndexForName, FirstRecordInTableOrderWins)
{
    struct Case {
        const char* groupText;
        int flag;
    };
    const Case cases[] = {
        {"Germany - 1943", 39},        // dated key "Germany - 194" before "Germany"
        {"Germany - 1916", 38},        // "Germany - 191"
        {"Germany - 1888", 38},        // "Germany - 18"
        {"East Germany - 1970", 40},   // no dated key matches; "East Germany" before "Germany"
        {"East Germany - 1945", 39},   // the dated key stands before "East Germany"
        {"Germany - 1995", 41},        // plain "Germany"
        {"Austria Hungary - 1914", 5},
        {"Austria - 1938", 6},
        {"Soviet Union - 1943", 105},
        {"United Kingdom - 1940", 100},
        {"Flag9", 126},      // the last record
        {"Flag12", kNoCountryFlag},  // a free flag no group text names
        {"germany - 1943", kNoCountryFlag},  // case matters
        {"Atlantis - 1943", kNoCountryFlag},
        {"", kNoCountryFlag},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iconIndexForName(c.groupText), c.flag) << c.groupText;
}

TEST(IconIndexForName, NoFlagNamesNothing)
{
    EXPECT_FALSE(isCountryFlag(kNoCountryFlag));
    EXPECT_FALSE(isCountryFlag(-1));
    EXPECT_TRUE(isCountryFlag(0));
    EXPECT_TRUE(isCountryFlag(129));
    EXPECT_STREQ(countryFlagName(iconIndexForName("Atlantis")), "");
    EXPECT_STREQ(countryFlagName(-1), "");
    EXPECT_STREQ(countryFlagName(39), "Germany (WW2)");
    EXPECT_STREQ(countryFlagName(129), "Flag12");
    EXPECT_STREQ(countryFlagName(iconIndexForName("Flag9")), "Flag9");
}

TEST(IconIndexForName, FollowsTheLanguage)
{
    ASSERT_TRUE(setGameText("STR_GERMANY_6", "Deutschland"));
    EXPECT_EQ(iconIndexForName("Deutschland - 1995"), 41);
    EXPECT_EQ(iconIndexForName("Germany - 1995"), kNoCountryFlag);
    restoreBuiltInTexts();
    EXPECT_EQ(iconIndexForName("Germany - 1995"), 41);
}

TEST(IconIndexForName, EmptiedKeyMatchesNothing)
{
    // An empty text occurs in every text; a translation that blanks a key must not give every
    // equipment type that key's flag.
    ASSERT_TRUE(setGameText("FLAG_STRING_0", ""));
    EXPECT_EQ(iconIndexForName("Germany - 1995"), 41);
    EXPECT_EQ(iconIndexForName("Atlantis"), kNoCountryFlag);
    restoreBuiltInTexts();
}

}  // namespace
