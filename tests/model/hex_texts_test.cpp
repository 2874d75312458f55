// Tests of the hex texts: display codes, place names, the tooltip and ruined towns.
#include "model/hex_texts.h"

#include <gtest/gtest.h>

#include "model/figures_fixture.h"
#include "model/formation_table.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// These tests check the texts shown for a hex: place names freed of their display codes, the news
// of a ruined town, the tooltip and the location text. The first two work on plain strings. The
// others use a fixture that empties the place table and drains the news and the message log, so
// each test counts only what it causes itself. Terrain, place names and program state are globals
// that the tests set directly before asking for a text.
TEST(HexTexts, DisplayCodes)
{
    struct Case {
        const char* text;
        const char* rest;
    };
    // Each of those digits lengthens the code by one character only: "<1abc" loses 2 characters,
    // "<1ab3x" 3, "<1ab3c5x" 4 and "<1ab3c5d7z" 5. Codes in a row are all removed, and a "#"
    // without a digit after it stays.
    const Case cases[] = {
        // "<" codes run to the 5th, 7th and 9th characters when those are digits.
        {"#3Paris", "Paris"}, {"#aParis", "#aParis"}, {"<1abc", "abc"},        {"<1ab3x", "b3x"},
        {"<1ab3c5x", "3c5x"}, {"<1ab3c5d7z", "c5d7z"}, {"#1#2<3Lyon", "Lyon"}, {"<", "<"},
        {"#", "#"},           {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skipTextCodes(c.text), c.rest) << c.text;
}

TEST(HexTexts, PlaceNameCode_OneCodeAtATime)
{
    struct Case {
        const char* text;
        std::size_t end;  // 0: no code, nothing set
        bool isSymbol;
        int number;
    };
    // The end position tells whether there was a code, not the number, because "#0" is a valid
    // code with number 0.
    const Case cases[] = {
        {"#2Lyon", 2, false, 2}, {"<7Dam", 2, true, 7},     {"<1ab3x", 3, true, 1}, {"<1ab3c5d7z", 5, true, 1},
        {"Lyon", 0, false, -1},  {"#", 0, false, -1},       {"<x1", 0, false, -1},  {"", 0, false, -1},
        {"#0", 2, false, 0},     {"<9", 2, true, 9},
    };
    for (const Case& c : cases) {
        // These starting values are the ones expected in the cases without a code, which shows
        // that the outputs are left alone.
        bool isSymbol = false;
        int number = -1;
        EXPECT_EQ(parsePlaceNameCode(c.text, isSymbol, number), c.end) << c.text;
        EXPECT_EQ(isSymbol, c.isSymbol) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
}

class HexTextsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The builder is a member and already constructed here, so the fixture's equipment goes on
        // top of the state it set up.
        installFixtureEquipment();
        // Every place moves off the map, so a name can only be found at a hex where the test puts
        // one.
        for (PlaceRecord& place : placeNames)
            place = {kOffMap, kOffMap, {}};
        takePostedNews();
        takeMessageLog();
    }
    ScenarioBuilder builder;
};

TEST_F(HexTextsFixture, RuinedTownsPostOneNewsLine)
{
    // Different levels, 3 and 2, show that each kind of urban terrain passes its own level to its
    // own kind of ruin.
    builder.feature(4, 4, kFeatureUrban, 3).feature(4, 4, kFeatureDenseUrban, 2);
    placeNames[7] = {4, 4, {}};
    copyBoundedText(placeNames[7].name, sizeof placeNames[7].name, "#2Caen");
    ruinUrbanHex(4, 4);
    const TerrainTile& tile = terrainGrid[hexIndex(4, 4)];
    EXPECT_EQ(tile.byteAt(kFeatureUrbanRuin), 3);
    EXPECT_EQ(tile.byteAt(kFeatureDenseUrbanRuin), 2);
    EXPECT_EQ(tile.byteAt(kFeatureUrban), 0);
    auto news = takePostedNews();
    // Two terrain features were ruined, but the town gets a single line, with the "#2" code
    // removed from its name.
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, kNewsTownRuined);
    EXPECT_EQ(news[0].text, "Caen has been reduced to ruins.");
    EXPECT_EQ(takeMessageLog().size(), 1u);
    // No urban terrain is left to ruin, so a second call posts nothing.
    ruinUrbanHex(4, 4);
    EXPECT_TRUE(takePostedNews().empty());

    // Without a place name the news falls back to the coordinates and the kind of terrain.
    builder.feature(6, 6, kFeatureUrban);
    ruinUrbanHex(6, 6);
    news = takePostedNews();
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].text, "Location 6,6: Urban area has been reduced to ruins.");
}

TEST_F(HexTextsFixture, TooltipFieldsOfTheGround)
{
    advancedRulesOff = 0;
    gameOptions.option[kOptionNoBorders] = 0;
    // Bare ground still yields four blank fields of 6, 6, 8 and 6 characters, 29 with the single
    // spaces between them.
    EXPECT_EQ(hexTooltipText(2, 2).value(), std::string(6, ' ') + " " + std::string(6, ' ') + " " +
                                                std::string(8, ' ') + " " + std::string(6, ' '));
    builder.feature(3, 3, kFeatureFortified).feature(3, 3, kFeatureHills);
    const std::string fortified = hexTooltipText(3, 3).value();
    EXPECT_EQ(fortified.substr(0, 15), "AT:500% AP:200%");
    // An empty text and no text are different answers: this hex gives an empty string, while the
    // force editor gives no value at all.
    EXPECT_EQ(hexTooltipText(40, 40).value(), "");
    programState = kStateForceEditor;
    EXPECT_FALSE(hexTooltipText(2, 2).has_value());
}

TEST_F(HexTextsFixture, MovePlanningAddsTheOrdersOfOwnUnits)
{
    programState = kStateMovePlanning;
    CUnitType* own = builder.addUnit(0, 5, 5);
    builder.inFormation(own, 0);
    CUnitType* enemy = builder.addUnit(1, 7, 7);
    builder.inFormation(enemy, 0);
    // Both hexes carry the same mark, so the missing orders at (7, 7) come from the unit's side.
    terrainGrid[hexIndex(5, 5)].sideMarks = 0x01;
    terrainGrid[hexIndex(7, 7)].sideMarks = 0x01;
    const std::string ownTip = hexTooltipText(5, 5).value();
    EXPECT_NE(ownTip.find("Blue"), std::string::npos);
    EXPECT_NE(ownTip.find("\nGeneral Orders:Attack (Limit Losses)."), std::string::npos);
    const std::string enemyTip = hexTooltipText(7, 7).value();
    EXPECT_EQ(enemyTip.find("General Orders"), std::string::npos);
    EXPECT_LE(ownTip.size(), 254u);
}

TEST_F(HexTextsFixture, LocationTextWithAndWithoutPlace)
{
    EXPECT_EQ(locationText(3, 9), "3,9");
    placeNames[0] = {3, 9, {}};
    copyBoundedText(placeNames[0].name, sizeof placeNames[0].name, "#1Arnhem");
    // A name over open ground is a region label, not the place of the hex.
    EXPECT_EQ(locationText(3, 9), "3,9");
    for (int feature : {kFeatureUrban, kFeatureDenseUrban, kFeatureUrbanRuin, kFeatureDenseUrbanRuin}) {
        TerrainTile& tile = terrainGrid[hexIndex(3, 9)];
        // The feature constants count from one and the array from zero, hence the subtraction.
        tile.features[feature - 1] = 1;
        EXPECT_EQ(locationText(3, 9), "3,9 (Arnhem)") << feature;
        // On a hex that is not playable the name is dropped, but the coordinates remain.
        tile.conditionFlags |= kHexNonPlayable;
        EXPECT_EQ(locationText(3, 9), "3,9") << feature;
        // Resets the tile, so that each of the four features is tested alone.
        tile = TerrainTile{};
    }
    EXPECT_EQ(findPlaceName(3, 8), kNoPlace);
    // Off the map even the coordinates are left out.
    EXPECT_EQ(locationText(mapMaxColumn + 1, 9), "");
    EXPECT_EQ(locationText(-1, 9), "");
}

}  // namespace
