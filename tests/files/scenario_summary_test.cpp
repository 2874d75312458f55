// The scenario summary: its figures from the game and its description lines.
#include <gtest/gtest.h>

#include <cstring>

#include "equipment/equipment_record.h"
#include "files/scenario_file.h"
#include "files/scenario_summary.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

// Fills just the fields the text lines need. The column and row are the highest indexes, not
// counts, so 99 and 59 are shown as 100x60.
ScenarioSummary summaryOf(int units1, int units2, int finalTurn, int maxColumn, int maxRow, int events)
{
    ScenarioSummary s{};
    s.reset();
    s.unitCount[0] = units1;
    s.unitCount[1] = units2;
    s.calendar[6] = finalTurn;
    s.mapMaxColumn = maxColumn;
    s.mapMaxRow = maxRow;
    s.eventCount = events;
    return s;
}

TEST(ScenarioSummary, ComplexityLine_FollowsTheSinglePrecisionFigure)
{
    EXPECT_EQ(summaryOf(120, 80, 19, 99, 59, 10).complexityText(), "Complexity: 3.20 Map: 100x60");
    // Without events the figure is 0.00 whatever the other values are, and the map size is still
    // shown.
    EXPECT_EQ(summaryOf(120, 80, 19, 99, 59, 0).complexityText(), "Complexity: 0.00 Map: 100x60");
}

TEST(ScenarioSummary, ScaleLine_ByScaleCodeAndTurnLength)
{
    struct Case {
        int scale;
        int turnLength;
        const char* text;
    };
    // Code 42 gives the same 50 km as code 6, while 7 gives 0.25 km. The turn length picks both
    // the number and the unit.
    const Case cases[] = {
        // One comma between the two fields, never an empty field between them.
        {1, 0, "5 km, 6 Hours/Turn"},
        {0, 2, "2.5 km, 1 Days/Turn"},
        {6, 3, "50 km, 3.5 Days/Turn"},
        {42, 4, "50 km, 7 Days/Turn"},
        {7, 11, "0.25 km, 1 Hours/Turn"},
    };
    for (const Case& c : cases) {
        ScenarioSummary s = summaryOf(1, 1, 5, 9, 9, 1);
        s.scaleCode = c.scale;
        s.calendar[0] = c.turnLength;
        EXPECT_EQ(s.scaleText(), c.text) << c.scale << " " << c.turnLength;
    }
}

TEST(ScenarioSummary, UnfilledSummary_ShowsOnlyItsTitle)
{
    // A final turn of -1 marks a summary that was not filled. The other figures are set, so only
    // this value can blank the lines.
    ScenarioSummary s = summaryOf(1, 1, -1, 9, 9, 1);
    std::strcpy(s.title, "A x B");
    EXPECT_EQ(s.titleText(), "A x B");
    EXPECT_EQ(s.complexityText(), "");
    EXPECT_EQ(s.datesText(), "");
    EXPECT_EQ(s.scaleText(), "");
    EXPECT_EQ(s.countsText(), "");
}

TEST(ScenarioSummary, CountsAndDatesLines)
{
    ScenarioSummary s = summaryOf(120, 80, 1, 9, 9, 10);
    s.calendar[0] = 2;  // days
    // Month, day and year are all shown one higher than stored: 8, 5 and 1939 give 9/6/1940. With
    // turns of one day and a final turn of 1, the second date is one day later.
    s.calendar[1] = 0;
    s.calendar[2] = 5;  // day index: the 6th
    s.calendar[3] = 8;  // September
    s.calendar[4] = 1939;
    EXPECT_EQ(s.countsText(), "Units: 120/80, Events: 10");
    EXPECT_EQ(s.datesText(), "Dates: 9/6/1940-9/7/1940");
}

TEST(ScenarioSummary, CollectionName_FromTheLoadedScenarioFolder)
{
    struct Case {
        const char* path;
        const char* loadedFolder;
        const char* name;
    };
    // A file named like the last folder gets the name of the folder above it, and other files get
    // the last folder itself. That comparison ignores case, as kursk.sce shows, but auto.sce gives
    // no name only in lower case.
    const Case cases[] = {
        {"C:\\Games\\Kursk.sce", "C:\\Games\\Scenarios\\Kursk", "Scenarios"},
        {"C:\\Games\\Citadel.sce", "C:\\Games\\Scenarios\\Kursk", "Kursk"},
        {"/home/p/kursk.sce", "/home/p/Scenarios/Kursk", "Scenarios"},
        {"C:\\Games\\auto.sce", "C:\\Games\\Scenarios\\Kursk", ""},
        {"C:\\Games\\Auto.sce", "C:\\Games\\Scenarios\\Kursk", "Kursk"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collectionNameFor(c.path, c.loadedFolder), c.name) << c.path;
    }
}

TEST(ScenarioSummary, FillFromGame_CountsUnitsWithAUsableTypeAndDefinedEvents)
{
    zarvonne::test::ScenarioBuilder builder(49, 29);
    equipmentTable[0].flagWord1 |= 1u;   // a category header: not usable
    equipmentTable[1].flagWord1 &= ~1u;
    builder.addUnit(0, 1, 1);
    builder.addUnit(0, 2, 2);
    builder.addUnit(1, 3, 3);
    CUnitType* header = builder.addUnit(1, 4, 4);
    // Points the unit at the header type, so side 1 has two units but only one is counted.
    header->slots[0].type = 0;
    eventTable[0].trigger = 1;
    eventTable[0].effect = 1;
    eventTable[1].trigger = 1;  // no effect: not defined
    ScenarioHeader fileHeader{};
    std::strcpy(fileHeader.forceName1, "Reds");
    std::strcpy(fileHeader.forceName2, "Blues");

    ScenarioSummary s{};
    s.reset();
    // Set after reset(), so a later change could only come from fillFromGame().
    std::strcpy(s.collectionName, "kept");
    s.fillFromGame(fileHeader);
    EXPECT_EQ(s.titleText(), "Reds x Blues");
    EXPECT_EQ(s.unitCount[0], 2);
    EXPECT_EQ(s.unitCount[1], 1);
    EXPECT_EQ(s.eventCount, 1);
    EXPECT_EQ(s.mapMaxColumn, 49);
    EXPECT_EQ(s.mapMaxRow, 29);
    EXPECT_STREQ(s.collectionName, "kept");
}

TEST(ScenarioSummary, FromOldSummary_KeepsTheLeadingFieldsAndNoCollection)
{
    ScenarioSummary source = summaryOf(3, 4, 7, 99, 59, 2);
    std::strcpy(source.title, "Old x Summary");
    // The old form is taken as the first kOldSummarySize bytes of the present struct. The leading
    // fields must therefore keep their order and sizes.
    std::uint8_t old[kOldSummarySize];
    std::memcpy(old, &source, sizeof old);
    ScenarioSummary s{};
    // A leftover name must be cleared, since the old bytes bring none to replace it.
    std::strcpy(s.collectionName, "stale");
    s.fromOldSummary(std::span<const std::uint8_t, kOldSummarySize>(old));
    EXPECT_EQ(s.titleText(), "Old x Summary");
    EXPECT_EQ(s.unitCount[1], 4);
    EXPECT_EQ(s.calendar[6], 7);
    EXPECT_STREQ(s.collectionName, "");
}

}  // namespace
