// Tests of formation cut, copy and paste: the force's tail shifts and every reference follows.
#include "engine/formation_clipboard.h"

#include <gtest/gtest.h>

#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

class FormationClipboard : public ::testing::Test {
protected:
    // Formation 0: units 0..9, formation 1: units 10..14, formation 2: units 15..17; every unit
    // stands alone in a hex of its own.
    void SetUp() override
    {
        builder.equipScenario();
        programState = kStateForceEditor;
        currentSide = 0;
        const int sizes[3] = {10, 5, 3};
        int hex = 0;
        for (int f = 0; f < 3; ++f) {
            builder.formation(0, f, 0, 0, 0);
            for (int u = 0; u < sizes[f]; ++u) {
                CUnitType* unit = builder.addUnit(0, hex % 20, hex / 20);
                ++hex;
                ScenarioBuilder::giveSlots(unit, {{kEqRifle, 5}});
                builder.inFormation(unit, f);
            }
        }
        selectedFormation = &formationTable[0][1];
        headlessHost().clear();
    }
    static int headAt(const CUnitType& unit) { return hexUnitHead[hexIndex(unit.column, unit.row)]; }
    ScenarioBuilder builder;
};

TEST_F(FormationClipboard, CutShiftsTheTailAndEveryReferenceToIt)
{
    const std::string movedName(unitName(unitAt(15)));
    const int movedHead = headAt(*unitAt(15));
    unitAt(16)->next = 17;  // a link into the tail
    eventTable[3].effect = 64;
    eventTable[3].value = 17;  // an event that names a tail unit
    cutCurrentFormation();
    EXPECT_EQ(clipboardUnitCount(), 5);
    EXPECT_EQ(pasteTargetFormation(), 1);
    EXPECT_EQ(unitName(unitAt(10)), movedName);
    EXPECT_EQ(formationTable[0][2].units[0], 10);
    EXPECT_EQ(unitAt(10)->parent, 10);
    EXPECT_EQ(unitAt(11)->next, 12);
    EXPECT_EQ(eventTable[3].value, 12);
    EXPECT_EQ(movedHead, 15);
    EXPECT_EQ(headAt(*unitAt(10)), 10);
    EXPECT_FALSE(unitHasEquipment(unitAt(15)));  // the freed end of the block
    EXPECT_EQ(formationTable[0][1].units[0], kNoUnit);
}

TEST_F(FormationClipboard, PastingTwiceGivesTwoFormationsOfTheSameUnits)
{
    cutCurrentFormation();
    selectedFormation = &formationTable[0][0];
    pasteFormation();
    selectedFormation = &formationTable[0][0];
    pasteFormation();
    int formationsOfFive = 0;
    for (int f = 0; f < 6; ++f)
        formationsOfFive += formationUnitCount(0, f) == 5 ? 1 : 0;
    EXPECT_EQ(formationsOfFive, 2);
    EXPECT_EQ(pasteTargetFormation(), kNoFormation);
    // Pasted units wait off the map.
    EXPECT_EQ(unitAt(0)->column, kOffMap);
    EXPECT_EQ(unitStatus(unitAt(0)), kStatusNotDeployed);
}

TEST_F(FormationClipboard, CopyingTheLastFormationAppendsItsCopiesOffTheMap)
{
    selectedFormation = &formationTable[0][2];
    copyCurrentFormation();
    for (int i = 18; i < 21; ++i) {
        EXPECT_TRUE(unitHasEquipment(unitAt(i))) << i;
        EXPECT_EQ(unitAt(i)->column, kOffMap);
        EXPECT_EQ(unitStatus(unitAt(i)), kStatusNotDeployed);
        EXPECT_EQ(unitAt(i)->parent, i);
    }
    EXPECT_EQ(unitFormationIndex[18], unitFormationIndex[20]);
    EXPECT_NE(unitFormationIndex[18], unitFormationIndex[15]);
}

TEST_F(FormationClipboard, ADividedUnitStopsCutAndCopy)
{
    unitAt(3)->parent = 2;  // a sub-unit of unit 2
    const CUnitType before = *unitAt(15);
    const int clipboardBefore = clipboardUnitCount();  // the clipboard lives for the process
    cutCurrentFormation();
    copyCurrentFormation();
    EXPECT_EQ(clipboardUnitCount(), clipboardBefore);
    EXPECT_EQ(unitName(unitAt(15)), unitName(&before));
    EXPECT_EQ(formationUnitCount(0, 1), 5);
    ASSERT_FALSE(headlessHost().notices.empty());
    EXPECT_EQ(headlessHost().notices[0].title, "DIVIDED UNITS");
}

TEST_F(FormationClipboard, FormationOrdersEventsFollowTheSort)
{
    eventTable[0].effect = 51;
    eventTable[0].value = 2;  // formation 2 of the first force
    const std::string named(formationName(&formationTable[0][2]));
    cutCurrentFormation();
    selectedFormation = &formationTable[0][0];
    pasteFormation();  // the pasted formation sorts before formation 0
    EXPECT_EQ(formationName(&formationTable[0][eventTable[0].value]), named);
}

}  // namespace
