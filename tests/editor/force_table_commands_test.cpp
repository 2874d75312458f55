// Tests of the force editor's asking table commands: "Add or Create?" when assigning a unit.
#include "editor/force_table_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/formation_table.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "support/force_table_invariants.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {
namespace {

class ForceTableCommands : public ModalDialogTest {
protected:
    // Formation 0 holds units 0 and 1; units 2 and 3 belong to no formation.
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        builder.emplace();
        builder->equipScenario();
        programState = kStateForceEditor;
        builder->formation(0, 0, 0, 0, 0);
        for (int u = 0; u < 4; ++u) {
            CUnitType* unit = builder->addUnitOffMap(0);
            if (u < 2)
                builder->inFormation(unit, 0);
        }
    }
    std::optional<ScenarioBuilder> builder;
};

TEST_F(ForceTableCommands, AssigningAsksAddOrCreate)
{
    struct Case {
        const char* caption;  // the button the designer clicks
        int formation;        // where units 2 and 3 go
        std::vector<int> firstSlots;
    };
    const Case cases[] = {
        {"", 0, {0, 1, 2, 3}},  // the first button: the formation before
        {"New formation", 1, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formation);
        TearDown();
        SetUp();
        const std::string previous(formationName(&formationTable[0][0]));
        script.add([&c, previous] {
            WideTextButtonComponent* button = buttonCaptioned(c.caption[0] == '\0' ? previous : c.caption);
            ASSERT_NE(button, nullptr);
            leftClick(*button);
        });
        EXPECT_TRUE(assignUnitAsking(unitAt(2)));
        std::vector<int> slots;
        for (std::int32_t slot : formationTable[0][c.formation].units)
            if (slot != kNoUnit)
                slots.push_back(slot);
        EXPECT_EQ(slots, c.firstSlots);
        EXPECT_EQ(forceTableFaults(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace zarvonne::test
