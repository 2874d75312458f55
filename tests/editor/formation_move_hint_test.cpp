// The formation move hint: the slot's objective or the last used one, nothing without one.
#include "editor/formation_move_hint.h"

#include "model/play_state.h"
#include "mapview/map_view_fixture.h"
#include "model/formation_table.h"
#include "model/hex_texts.h"

#include <cstring>

namespace {

// Drives the hint through the global selectedFormation and one formation's objectives, comparing
// the whole returned text, leading space and full stop included.
class FormationMoveHintTest : public MapViewTest {
protected:
    void TearDown() override
    {
        // This global points into formationTable and would otherwise stay set for the next test.
        selectedFormation = nullptr;
        MapViewTest::TearDown();
    }
};

TEST_F(FormationMoveHintTest, TheSlotsObjectiveOrTheLastOne)
{
    builder->formation(0, 0, kOrdersAttack, 3, 4);
    FormationRecord* formation = &formationTable[0][0];
    std::strncpy(formation->name, "1st Rifles", sizeof formation->name - 1);
    selectedFormation = nullptr;
    EXPECT_EQ(showFormationMoveHint(0), "");
    selectedFormation = formation;
    const std::string first = " Move 1st Rifles to " + locationText(3, 4) + ".";
    EXPECT_EQ(showFormationMoveHint(0), first);
    // 99 falls back to the last objective in use, here still slot 0.
    EXPECT_EQ(showFormationMoveHint(99), first);
    // With slot 1 filled, the fallback moves on: 120 gives (6, 7), not (3, 4).
    formation->objectives[0][1] = {6, 7, 10};
    EXPECT_EQ(showFormationMoveHint(120), " Move 1st Rifles to " + locationText(6, 7) + ".");
    EXPECT_EQ(showFormationMoveHint(5), "");  // an empty slot
}

}  // namespace
