// The classic turn box: the unit version for a unit of the side to move, the turn version under
// computer play and for other units, "Scenario Ended", its help texts, and a probe of the drawn box.
#include "panels/classic_turn_box.h"

#include "model/play_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "unit_panel_fixture.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Calls the turn box's text, hover and drawing functions directly and checks what they return or
// paint. Their input is mostly global state: program state, the sides the computer plays, rounds
// used and the scenario's end. SetUp names both forces and places one unit for each side. The
// tests then change the globals, and TearDown puts them back before the base class cleans up,
// since they outlive a single test.
class ClassicTurnBoxTest : public UnitPanelTest {
protected:
    void SetUp() override
    {
        UnitPanelTest::SetUp();
        copyBoundedText(forceNames[0].name, sizeof forceNames[0].name, "Blue");
        copyBoundedText(forceNames[1].name, sizeof forceNames[1].name, "Red");
        own_ = stack(0, 5, 5, 1)[0];
        // Three different percentages, so that a text row reading the wrong field fails the
        // comparison.
        own_->proficiency = 61;
        own_->readiness = 72;
        own_->supply = 83;
        enemy_ = stack(1, 9, 9, 1)[0];
    }
    void TearDown() override
    {
        scenarioVariables.scenarioIsOver = 0;
        computerSides = 2;
        programState = kStatePlay;
        turnRoundsUsed = 0;
        UnitPanelTest::TearDown();
    }
    CUnitType* own_ = nullptr;
    CUnitType* enemy_ = nullptr;
};

TEST_F(ClassicTurnBoxTest, UnitVersionOnlyForTheSideToMoveWhileAPlayerPlaysIt)
{
    struct Case {
        const char* what;
        CUnitType* unit;
        int state;
        int computer;
        bool unitVersion;
    };
    // computerSides holds the number of the side the computer plays, 3 for both and 2 for neither.
    // Side 0 is to move, so 0 takes the unit version away and 1 leaves it. The last case keeps the
    // value 0 but gets the unit version, because the deployment editor is open.
    const Case cases[] = {
        {"own unit, players on both sides", own_, kStatePlay, 2, true},
        {"enemy unit", enemy_, kStatePlay, 2, false},
        {"the computer plays the side to move", own_, kStatePlay, 0, false},
        {"the computer plays both", own_, kStateMovePlanning, 3, false},
        {"the computer plays the other side", own_, kStatePlay, 1, true},
        {"deployment editor, computer side", own_, kStateDeploymentEditor, 0, true},
    };
    for (const Case& c : cases) {
        programState = c.state;
        computerSides = c.computer;
        EXPECT_EQ(turnBoxShowsUnit(c.unit), c.unitVersion) << c.what;
    }
    EXPECT_EQ(turnBoxUnitTexts(own_), (TurnBoxTexts{"proficiency:61%", "readiness:72%", "supply:83%"}));
    // The null unit still gives three complete rows, with zeros for the values.
    EXPECT_EQ(turnBoxUnitTexts(nullUnit), (TurnBoxTexts{"proficiency:0%", "readiness:0%", "supply:0%"}));
}

TEST_F(ClassicTurnBoxTest, TurnVersionNamesTheSideToMoveUntilTheEnd)
{
    EXPECT_EQ(turnBoxTurnTexts()[0], "Blue");
    EXPECT_FALSE(turnBoxTurnTexts()[1].empty());
    scenarioVariables.scenarioIsOver = 1;
    EXPECT_EQ(turnBoxTurnTexts()[0], "Scenario Ended");
    computerSides = 3;  // a run of the computer on both sides keeps naming the force
    EXPECT_EQ(turnBoxTurnTexts()[0], "Blue");
}

TEST_F(ClassicTurnBoxTest, HelpTextsOverTheBoxInPlay)
{
    hexBoxRect = {200, 160, 160, 38};
    // A round counts for a tenth of the turn, so 3 rounds read as 30%.
    turnRoundsUsed = 3;
    std::string line1;
    std::string line2;
    EXPECT_TRUE(turnBoxHoverTexts(210, 170, line1, line2));
    EXPECT_EQ(line1, "Turn Used(30%)");
    EXPECT_EQ(line2, "Planned Combats(30%)");  // no combat starts before the rounds used
    // One pixel left of the box, whose left edge is at x 200.
    EXPECT_FALSE(turnBoxHoverTexts(199, 170, line1, line2));
    programState = kStateMapEditor;
    EXPECT_FALSE(turnBoxHoverTexts(210, 170, line1, line2));
}

TEST_F(ClassicTurnBoxTest, DrawsTheFramedBox)
{
    const LayoutRect box{200, 160, 160, 38};
    drawTurnBox(box, turnBoxTurnTexts(), false);
    // The box covers x 200 to 359. The first probe lies inside it, and the other two, at 198 and
    // 361, must still show the ground.
    EXPECT_EQ(colourAt(box.x + 5, box.y + 30), kPlaque);
    EXPECT_EQ(colourAt(box.x - 2, box.y + 30), kGround);
    EXPECT_EQ(colourAt(box.x + box.width + 1, box.y + 30), kGround);
}

}  // namespace
}  // namespace zarvonne::test
