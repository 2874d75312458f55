// The link line between two hexes and the formation move hint.
#include "graphics/hex_links.h"

#include "engine/play_state.h"
#include "map_view_fixture.h"
#include "model/formation_table.h"
#include "model/hex_texts.h"

#include <cstring>

namespace {

// Links are drawn into the map back buffer in a colour of their own, and the tests find them by
// counting or probing pixels of that colour. The move hint is checked as text, built from the
// selected formation's name and the location of one of its objectives. Both depend on globals, the
// scroll origin and selectedFormation, which the fixture sets to known values after the base
// fixture's SetUp.
constexpr platform::ColorRef kLink = platform::rgb(250, 10, 10);

class HexLinksTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        mapScrollOrigin = {0, 0};
        selectedFormation = nullptr;
    }
    void TearDown() override
    {
        selectedFormation = nullptr;
        MapViewTest::TearDown();
    }
    static int linkPixels()
    {
        int count = 0;
        for (int y = mapBufferRect.y; y < mapBufferRect.y + mapBufferRect.height; ++y)
            for (int x = mapBufferRect.x; x < mapBufferRect.x + mapBufferRect.width; ++x)
                count += mapBuffer().colorAt(x, y) == kLink ? 1 : 0;
        return count;
    }
};

TEST_F(HexLinksTest, Link_ALineWithItsHeadBetweenTheCentres_NothingForOneHexOrNoHex)
{
    scribble();
    drawHexLink(2, 2, 2, 2, kLink);
    // Column 999 is off the map, so one bad end is enough for nothing to be drawn.
    drawHexLink(999, 2, 4, 4, kLink);
    EXPECT_EQ(linkPixels(), 0);
    drawHexLink(2, 2, 6, 2, kLink);
    // 160 pixels of a line two wide, and the head.
    EXPECT_GT(linkPixels(), 2 * 150);
    const LayoutPoint from = hexToScreen(2, 2);
    // Columns 2 and 6 are both even, so the line is level. 22 is half the 44 pixel box height, and
    // 40 pixels is one column, which puts the probe on the line well short of the head.
    EXPECT_EQ(mapBuffer().colorAt(from.x + 20 + 4 + 40, from.y + 22), kLink);
}

TEST_F(HexLinksTest, MoveHint_TheSlotsObjectiveOrTheLastOne)
{
    builder->formation(0, 0, kOrdersAttack, 3, 4);
    FormationRecord* formation = &formationTable[0][0];
    std::strncpy(formation->name, "1st Rifles", sizeof formation->name - 1);
    EXPECT_EQ(showFormationMoveHint(0), "");  // no formation selected
    selectedFormation = formation;
    const std::string first = " Move 1st Rifles to " + locationText(3, 4) + ".";
    EXPECT_EQ(showFormationMoveHint(0), first);
    EXPECT_EQ(showFormationMoveHint(99), first);
    formation->objectives[0][1] = {6, 7, 10};
    // 99 and 120 both give the last objective in use: slot 0 while it is the only one, slot 1 once
    // objectives[0][1] is filled. 5 gives an empty text instead.
    EXPECT_EQ(showFormationMoveHint(120), " Move 1st Rifles to " + locationText(6, 7) + ".");
    EXPECT_EQ(showFormationMoveHint(5), "");  // an empty slot
    EXPECT_EQ(lastObjectiveSlotOfSelectedFormation(), 1);
}

}  // namespace
