// The unit and turn information panel: when it shows the unit's condition and when the turn, the
// end of the scenario, and the turn status while the mouse is over it.
#include "panels/unit_info_panel.h"

#include "engine/turn_sequence.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "ui/text_components.h"
#include "unit_view_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zarvonne::test {
namespace {

// Checks which text the panel puts in its lines for a given program state, computer side setting
// and unit. A test sets those globals first and then opens a panel through openInfo, because the
// texts are filled when the unit is set. Later changes to the globals are followed by another
// setUnit, a hover or a new panel before the texts are read again. Side 0 is to move throughout,
// so "Northern Army" in the first line marks the turn display, and a percentage there marks the
// unit's condition.
class UnitInfoTest : public UnitViewPanelsTest {
protected:
    void SetUp() override
    {
        UnitViewPanelsTest::SetUp();
        savedComputerSides_ = computerSides;
        std::strcpy(forceNames[0].name, "Northern Army");
        std::strcpy(forceNames[1].name, "Southern Army");
        currentSide = 0;
    }
    void TearDown() override
    {
        computerSides = savedComputerSides_;
        // One test ends the scenario; without this reset the next test would start with it over.
        scenarioVariables.scenarioIsOver = 0;
        // The slot shares ownership of the panel, so it is emptied here to keep the panel from
        // outliving its test.
        mapPanelSlots.unitInfo.reset();
        UnitViewPanelsTest::TearDown();
    }
    std::shared_ptr<MapPanelUnitInfo> openInfo(CUnitType* unit)
    {
        auto panel = std::make_shared<MapPanelUnitInfo>();
        showPanelDialog(panel);
        panel->setUnit(unit);
        return panel;
    }
    static std::string first(const MapPanelUnitInfo& panel) { return panel.firstText->text; }
    // No space follows the colon: a label "X" with 61 gives "X:61%".
    static std::string condition(const char* label, int value)
    {
        return std::string(label).append(":").append(std::to_string(value)).append("%");
    }

private:
    int savedComputerSides_ = 0;
};

TEST_F(UnitInfoTest, TheUnitsConditionOrTheTurnStatus)
{
    struct Case {
        const char* what;
        int state;
        int computer;
        CUnitType* unit;
        bool unitMode;
    };
    // With side 0 to move, only the value 2 lets an own unit show its condition in play; 0 and 3
    // give the turn. In the deployment editor the same 0 still shows the condition.
    const Case cases[] = {
        {"own unit, hot seat", kStatePlay, 2, own_[0], true},
        {"own unit the computer plays", kStatePlay, 0, own_[0], false},
        {"own unit, computer on both sides", kStatePlay, 3, own_[0], false},
        {"enemy unit", kStatePlay, 2, enemy_[0], false},
        {"own unit in an editor", kStateDeploymentEditor, 0, own_[0], true},
        {"no unit", kStatePlay, 2, nullUnit, false},
    };
    for (const Case& c : cases) {
        closeAllDialogs();
        programState = c.state;
        computerSides = c.computer;
        auto panel = openInfo(c.unit);
        if (c.unitMode) {
            EXPECT_EQ(first(*panel), condition(OOB_FORMATION_PROFICIENCY_HELP, 61)) << c.what;
            EXPECT_EQ(panel->secondText->text, condition(OOB_READINESS_HELP, 72)) << c.what;
            EXPECT_EQ(panel->thirdText->text, condition(OOB_FORMATION_SUPPLY_HELP, 83)) << c.what;
            EXPECT_FALSE(panel->flag->visible) << c.what;
        } else {
            EXPECT_EQ(first(*panel), "Northern Army") << c.what;
            EXPECT_EQ(panel->secondText->text, formatTurnLabel(scenarioCalendar.currentTurn)) << c.what;
            EXPECT_TRUE(panel->flag->visible) << c.what;
        }
    }
}

TEST_F(UnitInfoTest, TheEndOfTheScenarioUnlessTheComputerPlaysBothSides)
{
    scenarioVariables.scenarioIsOver = 1;
    computerSides = 2;
    auto panel = openInfo(enemy_[0]);
    EXPECT_EQ(first(*panel), SCENARIO_ENDED_STRING);
    computerSides = 3;
    // Setting a unit fills the texts afresh, so the open panel drops the end message once
    // computerSides is 3.
    panel->setUnit(enemy_[1]);
    EXPECT_EQ(first(*panel), "Northern Army");
}

TEST_F(UnitInfoTest, HoveringTheTextsShowsTheTurnUntilTheNextFill)
{
    computerSides = 2;
    auto panel = openInfo(own_[0]);
    ASSERT_EQ(first(*panel), condition(OOB_FORMATION_PROFICIENCY_HELP, 61));
    panel->visible = true;
    panel->RefreshDialog(true);
    const ClientPoint p = middleOf(*panel, *panel->secondText);
    moveTo(p.x, p.y);
    EXPECT_EQ(first(*panel), "Northern Army");
    // The same unit is set again on purpose: the fill must happen even when the unit has not
    // changed.
    panel->setUnit(own_[0]);
    EXPECT_EQ(first(*panel), condition(OOB_FORMATION_PROFICIENCY_HELP, 61));

    // The panel of the set answers the turn status request too.
    mapPanelSlots.unitInfo = panel;
    updateTurnStatusPanel();
    EXPECT_EQ(first(*panel), "Northern Army");
}

TEST_F(UnitInfoTest, AForceNameWithoutItsEndIsCutAtItsField)
{
    // Every byte is filled, leaving no terminating zero, so the panel has to stop at the field's
    // size.
    std::memset(forceNames[0].name, 'N', sizeof forceNames[0].name);
    computerSides = 0;
    auto panel = openInfo(enemy_[0]);
    EXPECT_EQ(first(*panel), std::string(sizeof forceNames[0].name, 'N'));
}

TEST_F(UnitInfoTest, InPlayItsTitlesTellThePlannedCombatsAndTheTurnUsed)
{
    computerSides = 2;
    turnRoundsUsed = 4;
    planAttack(3);  // seven tenths planned
    auto panel = openInfo(own_[0]);
    // Both titles count in tenths: seven give 70%, and four rounds used give 40%.
    EXPECT_EQ(panel->root->defaultToolTipText, "Planned Combats(70%)");
    EXPECT_EQ(panel->root->defaultToolTipStatus, "Turn Used(40%)");

    // Outside play the titles are left as they were.
    closeAllDialogs();
    programState = kStateDeploymentEditor;
    panel = openInfo(own_[0]);
    EXPECT_EQ(panel->root->defaultToolTipText.find("Planned Combats"), std::string::npos);
    // TearDown does not restore this counter, so the test clears it itself; a failed EXPECT above
    // still lets this line run.
    turnRoundsUsed = 0;
}

}  // namespace
}  // namespace zarvonne::test
