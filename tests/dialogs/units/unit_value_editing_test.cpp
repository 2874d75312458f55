// Tests of the editors' equipment counts: a count of 0 removes the slot, and the force editor
// deletes a unit that loses its last equipment.
#include "dialogs/units/unit_value_editing.h"

#include <gtest/gtest.h>

#include <string>

#include "model/formation_table.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "platform/virtual_keys.h"
#include "support/force_table_invariants.h"
#include "list_dialog_fixture.h"

namespace zarvonne::test {
namespace {

class UnitValueEditingTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        ListDialogTest::SetUp();
        builder->equipScenario();
        for (int u = 0; u < 3; ++u) {
            CUnitType* unit = builder->addUnit(0, 4 + u, 4);
            ScenarioBuilder::giveSlots(unit, {{kEqRifle, 9}});
            setUnitName(unit, "Unit " + std::to_string(u));
            builder->inFormation(unit, 0);
        }
    }
    void answer(const std::string& typed)
    {
        script.add([typed] {
            for (int i = 0; i < 6; ++i)
                ScriptedSteps::pressKey(platform::VK_BACK);
            type(typed);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
    }
};

TEST_F(UnitValueEditingTest, ZeroCountsRemoveSlotsAndTheLastOneTheUnit)
{
    struct Case {
        const char* name;
        int state;
        bool fromList;
        bool secondSlot;
        bool unitGone;     // unit 1 deleted: "Unit 2" moves into its record
        int slot0Number;   // of the record at index 1 afterwards
    };
    const Case cases[] = {
        {"weapons screen, last slot", kStateForceEditor, true, false, true, 9},
        {"unit panel keeps the authorized count", kStateForceEditor, false, false, false, 0},
        {"weapons screen, one of two slots", kStateForceEditor, true, true, false, 4},
        {"other editors keep the emptied record", kStateMapEditor, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        programState = c.state;
        CUnitType* unit = unitAt(1);
        if (c.secondSlot)
            ScenarioBuilder::giveSlots(unit, {{kEqRifle, 9}, {kEqTruck, 4}});
        selectedUnit = unit;
        answer("0");
        setEquipmentCount(unit, 0, c.fromList);
        EXPECT_EQ(unitName(unitAt(1)), c.unitGone ? "Unit 2" : "Unit 1");
        EXPECT_EQ(unitAt(1)->slots[0].number, c.slot0Number);
        EXPECT_EQ(formationUnitCount(0, 0), c.unitGone ? 2 : (c.fromList && !c.secondSlot ? 1 : 3));
        // The other editors leave the emptied record in its formation for the list to show.
        if (c.state == kStateForceEditor) {
            EXPECT_EQ(forceTableFaults(), std::vector<std::string>{});
        }
        TearDown();
    }
}

}  // namespace
}  // namespace zarvonne::test
