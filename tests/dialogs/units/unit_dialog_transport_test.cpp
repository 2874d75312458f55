// The unit dialog's transport choices: which ways of boarding are offered and in what order, an
// embarked unit offered only to leave, a finished scenario offering no boarding, and the buttons
// with their captions and ids in the dialog.
#include "dialogs/units/unit_dialog_transport.h"

#include "list_dialog_fixture.h"

#include "dialogs/units/unit_dialog.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/unit_table.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Checks which boarding choices a single unit is offered as its state changes, and that the dialog
// turns each choice into a button. SetUp puts the unit on a hex with both rail and anchorage and
// gives both forces ample capacity, so a missing choice can only come from the state a test sets.
// The tests change that state on the shared unit and in the scenario globals, then ask again
// through choices or the open dialog. TearDown clears the scenario-over flag, which would
// otherwise carry over into other tests.
class UnitDialogTransportTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        ListDialogTest::SetUp();
        builder->equipScenario();
        builder->feature(5, 5, kFeatureRail);
        builder->conditionFlags(5, 5, kHexAnchorage);
        formationTable[0][0].state = 1;
        // Both forces get 1000 in both elements of their rail, sea and air arrays. Air has
        // capacity too, yet no air choice appears below, so capacity alone does not bring up an
        // offer.
        for (int f = 0; f < 2; ++f)
            for (auto* cap : {forceVariables.globalRailcap[f], forceVariables.globalSeacap[f], forceVariables.globalAircap[f]}) {
                cap[0] = 1000;
                cap[1] = 1000;
            }
        unit = builder->addUnit(0, 5, 5);
        ScenarioBuilder::giveSlots(unit, {{kEqRifle, 9}});
        builder->inFormation(unit, 0);
    }
    void TearDown() override
    {
        scenarioVariables.scenarioIsOver = 0;
        ListDialogTest::TearDown();
    }
    std::vector<int> choices() const
    {
        std::array<int, 4> codes{};
        const int count = collectTransportChoices(unit, codes);
        // Only the first count entries were written; the rest of the array is still zero and must
        // not appear as choices.
        return {codes.begin(), codes.begin() + count};
    }
    CUnitType* unit = nullptr;
};

// The steps build on one another, so their order matters: each changes one condition and leaves
// the others as the step before left them.
TEST_F(UnitDialogTransportTest, ChoicesByTheUnitsState)
{
    EXPECT_EQ(choices(), (std::vector<int>{kChoiceBoardTrain, kChoiceBoardShips})) << "rail and anchorage, train first";

    unit->characteristics |= kCharCommitted;
    EXPECT_TRUE(choices().empty()) << "a unit that has acted boards nothing";

    replaceUnitStatus(unit, kStatusOnTrain);
    EXPECT_TRUE(choices().empty()) << "and stays on its train";
    unit->characteristics &= ~kCharCommitted;
    EXPECT_EQ(choices(), std::vector<int>{kChoiceDisembark});

    scenarioVariables.scenarioIsOver = 1;
    EXPECT_EQ(choices(), std::vector<int>{kChoiceDisembark}) << "an embarked unit may still leave";
    // The committed flag was cleared above and the unit is off the train again, so the finished
    // scenario is the only thing left that can withhold the boarding choices.
    replaceUnitStatus(unit, kStatusDefending);
    EXPECT_TRUE(choices().empty()) << "no boarding once the scenario is over";
}

TEST_F(UnitDialogTransportTest, TheDialogShowsOneButtonPerChoice)
{
    selectedUnit = unit;
    pushDialog(std::make_shared<UnitDialogNew>(unit, false, kNoPointerTarget));
    EXPECT_NE(std::find(texts().begin(), texts().end(), "Transport Options"), texts().end());
    WideTextButtonComponent* train = buttonCaptioned("Board Train");
    WideTextButtonComponent* ships = buttonCaptioned("Board Ships");
    ASSERT_NE(train, nullptr);
    ASSERT_NE(ships, nullptr);
    EXPECT_EQ(train->id, kChoiceBoardTrain);
    EXPECT_EQ(ships->id, kChoiceBoardShips);
    EXPECT_EQ(train->toolTipText, "Click here to order your unit to board a train.");

    // Boarding reopens the dialog, so train and ships are not used after this click and the
    // captions are searched for afresh.
    leftClick(*ships);
    EXPECT_EQ(unitStatus(unit), kStatusAtSea);
    ASSERT_EQ(dialogCount(), 1);
    EXPECT_EQ(buttonCaptioned("Board Ships"), nullptr) << "the dialog came back for the unit at sea";
    EXPECT_EQ(buttonCaptioned("Board Train"), nullptr);
}

}  // namespace
}  // namespace zarvonne::test
