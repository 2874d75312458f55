// Tests of the name tables: each entry reads its text slot.
#include "model/name_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "text/game_text.h"

namespace {

// Selected entries of the name tables are compared with text constants, with literals and with
// each other, to show that an index leads to the intended slot. Entries are read afresh each time,
// so a changed text needs no second filling of the tables.
TEST(NameTables, EntriesReadTheirSlots)
{
    EXPECT_STREQ(monthNames[0], JANUARY_STRING);
    EXPECT_STREQ(hourShortNames[22], STRING_10P);
    EXPECT_STREQ(hourShortNames[0], STRING_12P);
    EXPECT_STREQ(hourClockNames[12], STRING_1200AM);
    EXPECT_STREQ(terrainFeatureNames[37], PEAK_STRING);
    EXPECT_STREQ(terrainFeatureNames[39], NON_PLAYABLE_STRING);
}

TEST(NameTables, EmptyTextsAndMissingEntries)
{
    // An entry with empty text differs from a missing one: this reads as "", while
    // terrainFeatureNames[45] below gives null, which a caller must be ready for.
    EXPECT_STREQ(movementClassNames[5], "");
    EXPECT_STREQ(movementClassNames[6], "");
    EXPECT_EQ(movementClassNames[0].get(), movementClassNames[15].get());
    EXPECT_FALSE(terrainFeatureNames[43].hasEntry());
    EXPECT_EQ(terrainFeatureNames[45].get(), nullptr);
    EXPECT_FALSE(capabilityStrengthNames[13].hasEntry());
    EXPECT_EQ(equipmentIconNames[299].get(), equipmentIconNames[278].get());
    EXPECT_EQ(eventEffectHelp[65].get(), eventEffectHelp[23].get());
}

TEST(NameTables, CountryRecordsFollowTheFlagRule)
{
    for (int r = 0; r <= 38; ++r)
        EXPECT_EQ(countryFlagKeys[r].flag, r);
    // Record 41 repeats flag 38 and record 43 takes 39, so the run from record 44 goes on at 40
    // and ends with record 130 at flag 126.
    EXPECT_EQ(countryFlagKeys[41].flag, 38);
    EXPECT_EQ(countryFlagKeys[43].flag, 39);
    for (int r = 44; r <= 130; ++r)
        EXPECT_EQ(countryFlagKeys[r].flag, r - 4);
}

TEST(NameTables, MidnightAndNoonReadTheCrossedKeys)
{
    // The key named "PM" holds midnight and the one named "AM" holds noon; the tables index by
    // the hour, so the texts come out right.
    struct Case {
        const TextRef& entry;
        const char* text;
    };
    const Case cases[] = {
        {hourClockNames[0], "12:00AM"},
        {hourClockNames[11], "11:00AM"},
        {hourClockNames[12], "12:00PM"},
        {hourClockNames[23], "11:00PM"},
        {threeHourClockNames[0], "12:00AM"},
        {threeHourClockNames[4], "12:00PM"},
        {hourShortNames[22], "10P"},
        {hourShortNames[23], "11P"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.entry.get(), c.text);
}

TEST(NameTables, LanguageChangeNeedsNoRefill)
{
    ASSERT_TRUE(setGameText("JANUARY_STRING", "Januar"));
    // Because of the crossed keys, replacing the "PM" text must change hour 0, not hour 12, in
    // both clock tables.
    ASSERT_TRUE(setGameText("STRING_1200PM", "0:00"));
    EXPECT_STREQ(monthNames[0], "Januar");
    EXPECT_STREQ(hourClockNames[0], "0:00");
    EXPECT_STREQ(threeHourClockNames[0], "0:00");
    // The texts outlive the test, so the built-in ones have to be put back.
    restoreBuiltInTexts();
    EXPECT_STREQ(monthNames[0], "January");
    EXPECT_STREQ(hourClockNames[0], "12:00AM");
}

}  // namespace
