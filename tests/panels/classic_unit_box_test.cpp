// The classic unit box: its row texts, what an unseen enemy shows, the stack beside the unit (hidden
// guerrillas, the nine-counter limit), the unit under the mouse, the help texts and clicks, and
// pixel probes of the drawn box.
#include "panels/classic_unit_box.h"

#include "dialogs/units/unit_dialog.h"
#include "model/scenario_state.h"
#include "model/stand_in_calls.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/base_dialog.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "unit_panel_fixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace zarvonne::test {
namespace {

// A box that does not start at the window's top: the icon rows stay 28 pixels below its top.
constexpr LayoutRect kBox{200, 40, 160, 110};
// With kBox the columns start at x 208 and 340 and the first row at y 68. Icons are 12 pixels
// wide, so the right column ends at 351 and keeps the same 8-pixel margin as the left one.
constexpr int kLeftX = kBox.x + 8;
constexpr int kRightX = kBox.x + kBox.width - 20;
constexpr int kFirstRowY = kBox.y + 28;

// Fixture for the unit box. The box's state lives in box_, which drawing updates with the origin
// of the stack counters, so tests that point at a counter draw first. Which unit is selected or
// displayed, the fog option and the program state are globals that the tests set directly.
class ClassicUnitBoxTest : public UnitPanelTest {
protected:
    void SetUp() override
    {
        UnitPanelTest::SetUp();
        scenario_.equipScenario();
        screenLayout.frameworkPanelsOn = 0;
        // The global rectangle and the box passed to the functions get the same place, so code
        // that reads either one agrees with the probes.
        unitBoxRect.rect = kBox;
        box_.box = kBox;
        setStandInObserver([this](std::string_view name) -> std::optional<int> {
            calls_.emplace_back(name);
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        // The observer captures this fixture, so it has to go before the fixture is destroyed.
        // Otherwise a later call would reach a dead object.
        setStandInObserver(nullptr);
        gameOptions.option[kOptionFogOfWar] = 0;
        UnitPanelTest::TearDown();
    }
    // The sheet cell at the middle of a 12 x 12 icon place, or nothing.
    std::optional<PlaceholderCell> iconAt(int x, int row) const
    {
        // Rows are 16 pixels apart and an icon is 12 pixels high, so adding 6 reaches its middle.
        // Row 1 is probed at y 68 + 16 + 6 = 90.
        return cellAt(x + 6, kFirstRowY + 16 * row + 6);
    }

    ClassicUnitBox box_;
    std::vector<std::string> calls_;
};

TEST_F(ClassicUnitBoxTest, AttackRowShowsTheRangeOrBothStrengths)
{
    CUnitType* gun = scenario_.addUnit(0, 3, 3, 7);  // a bombardment icon
    ScenarioBuilder::giveSlots(gun, {{kEqGun, 4}});
    CUnitType* infantry = scenario_.addUnit(0, 4, 4);
    struct Case {
        const char* what;
        CUnitType* unit;
        int maxRange;
        const char* pattern;
    };
    // The same gun appears twice to show that its range decides the form of the text. With
    // maxRange -1 it shows one strength and a range that the pattern requires to be at least 1.
    // With maxRange 0 it falls back to the two strengths that infantry shows.
    const Case cases[] = {
        {"a gun with range", gun, -1, R"(^\d+ R:[1-9]\d*$)"},
        {"the same gun held to range 0", gun, 0, R"(^\d+\+\d+$)"},
        {"infantry", infantry, -1, R"(^\d+\+\d+$)"},
    };
    for (const Case& c : cases) {
        c.unit->maxRange = c.maxRange;
        const std::string text = unitBoxAttackText(c.unit);
        EXPECT_TRUE(std::regex_match(text, std::regex(c.pattern))) << c.what << ": " << text;
    }
    EXPECT_TRUE(std::regex_match(unitBoxMovementText(infantry), std::regex(R"(^\d+ of \d+$)")));
}

TEST_F(ClassicUnitBoxTest, OwnUnitShowsItsIconsAndSwitches)
{
    CUnitType* unit = stack(0, 5, 5, 1)[0];
    selectedUnit = unit;
    drawUnitBox(box_, unit, false);
    EXPECT_EQ(iconAt(kLeftX, 1), sheetCell("unitview", 0, 0));
    EXPECT_EQ(iconAt(kLeftX, 2), sheetCell("unitview", 0, 1));
    EXPECT_EQ(iconAt(kLeftX, 3), sheetCell("unitview", 0, 2));
    // Stops the test here if there is no icon, since the next line dereferences the optional. That
    // line compares just the sheet, so any cell of the supply sheet passes.
    ASSERT_TRUE(iconAt(kLeftX, 0).has_value());
    EXPECT_EQ(iconAt(kLeftX, 0)->sheet, sheetCell("supplystate", 0, 0).sheet);
    // The transport switches of a unit of the side to move: helicopters, rail, air, sea.
    EXPECT_EQ(iconAt(kRightX, 0), sheetCell("unitview", 4, 0));
    EXPECT_EQ(iconAt(kRightX, 1), sheetCell("unitview", 3, 0));
    EXPECT_EQ(iconAt(kRightX, 2), sheetCell("unitview", 3, 1));
    EXPECT_EQ(iconAt(kRightX, 3), sheetCell("unitview", 3, 2));
    EXPECT_EQ(displayedUnit, unit);
}

TEST_F(ClassicUnitBoxTest, AUnitOnATrainShowsTheDisembarkSwitchAndLeavesTheTrainByIt)
{
    CUnitType* unit = stack(0, 5, 5, 1)[0];
    setUnitStatus(unit, kStatusOnTrain);
    selectedUnit = unit;
    drawUnitBox(box_, unit, false);
    EXPECT_EQ(iconAt(kRightX, 1), sheetCell("unitview", 3, 3));
    EXPECT_EQ(iconAt(kRightX, 3), sheetCell("unitview", 3, 2));  // the other rows keep their switch
    // The point is two pixels into the right column's second row, the one that showed the
    // disembark cell above. Clicking it changes the unit's status from on the train to mobile.
    EXPECT_TRUE(unitBoxClick(box_, kRightX + 2, kFirstRowY + 16 + 2, 0));
    EXPECT_EQ(unitStatus(unit), kStatusMobile);
}

TEST_F(ClassicUnitBoxTest, AnUnseenEnemyShowsNoDetails)
{
    selectedUnit = stack(0, 5, 5, 1)[0];
    CUnitType* enemy = stack(1, 9, 9, 1)[0];
    gameOptions.option[kOptionFogOfWar] = 1;
    // The hex is set with spot marks of 0 while fog of war is on. Together they make the enemy
    // unseen for the side to move.
    scenario_.spotMarks(9, 9, 0);
    EXPECT_FALSE(unitBoxShowsDetails(enemy));
    drawUnitBox(box_, enemy, false);
    // Probes the middle of each icon place in both columns. Bare plaque colour there means that
    // neither the details nor the transport switches were drawn.
    for (int row = 0; row < kUnitBoxRows; ++row) {
        EXPECT_EQ(colourAt(kLeftX + 6, kFirstRowY + 16 * row + 6), kPlaque) << row;
        EXPECT_EQ(colourAt(kRightX + 6, kFirstRowY + 16 * row + 6), kPlaque) << row;
    }
    // The enemy's own side, or a computer playing both, sees it.
    computerSides = 3;
    EXPECT_TRUE(unitBoxShowsDetails(enemy));
    computerSides = 2;
}

TEST_F(ClassicUnitBoxTest, StackListLimitsAndHiddenGuerrillas)
{
    const std::vector<CUnitType*> twelve = stack(0, 5, 5, 12);
    // Twelve units share the hex, but the list stops at nine, the number of counters the box
    // shows.
    EXPECT_EQ(unitBoxStackList(twelve[0], false).size(), 9U);

    std::vector<CUnitType*> enemy = stack(1, 9, 9, 3);
    enemy[1]->iconId = 111;  // a guerrilla
    // Sets each slot's maximum to the number it holds, so the guerrilla has no slot below its
    // maximum.
    for (EquipmentSlot& slot : enemy[1]->slots)
        slot.max = slot.number;
    gameOptions.option[kOptionFogOfWar] = 1;
    scenario_.spotMarks(9, 9, 0);
    // The guerrilla in the middle is left out, and the two others keep their order.
    EXPECT_EQ(unitBoxStackList(enemy[0], false), (std::vector<CUnitType*>{enemy[0], enemy[2]}));
    EXPECT_EQ(unitBoxStackList(enemy[0], true).size(), 3U);  // the hit test leaves out nothing
    // The same stack under the same fog is listed in full in the deployment editor, so hiding
    // guerrillas depends on the program state as well as on the fog option.
    programState = kStateDeploymentEditor;
    EXPECT_EQ(unitBoxStackList(enemy[0], false).size(), 3U);
    programState = kStatePlay;
}

TEST_F(ClassicUnitBoxTest, UnitUnderTheMouseAmongTheStackCounters)
{
    const std::vector<CUnitType*> units = stack(0, 5, 5, 3);
    selectedUnit = units[0];
    drawUnitBox(box_, units[0], false);
    const StackOrigin o = unitBoxStackOrigin(kBox, 3);
    EXPECT_EQ(box_.stackX, o.x);
    EXPECT_EQ(box_.stackY, o.y);
    // For this box and three units the origin is x 200 + 160 - 12 - 51 = 297 and y 40 + 9 + 39 - 4
    // = 84. The 39 is 79 / 2 in integer division, so the order of the operations matters.
    EXPECT_EQ(o.x, kBox.x + kBox.width - 12 - 51);
    EXPECT_EQ(o.y, kBox.y + 9 + (kBox.height - 31) / 2 + (4 - 12) / 2);
    struct Case {
        int dx;
        int dy;
        CUnitType* unit;
    };
    // Offsets are measured from the stack's origin. 38,38 is still on the third counter and 39,39
    // is just past it. A point on no counter, such as 35,5 or -1,0, gives the selected unit and
    // not null. That is units[0] here, so for the first counter a hit and a miss look the same.
    for (const Case& c : {Case{0, 0, units[0]}, Case{9, 9, units[0]}, Case{38, 38, units[2]}, Case{33, 5, units[1]}, Case{35, 5, selectedUnit},
                          Case{-1, 0, selectedUnit}, Case{39, 39, selectedUnit}})
        EXPECT_EQ(unitAtStackPoint(box_, o.x + c.dx, o.y + c.dy), c.unit) << c.dx << "," << c.dy;
}

TEST_F(ClassicUnitBoxTest, HelpTextsOfTheIconColumnsAndElsewhere)
{
    CUnitType* unit = stack(0, 5, 5, 1)[0];
    setUnitName(unit, "Scouts");
    selectedUnit = unit;
    drawUnitBox(box_, unit, false);
    std::string line1;
    std::string line2;
    EXPECT_TRUE(unitBoxHoverTexts(box_, kLeftX + 3, kFirstRowY + 16 + 3, line1, line2));
    EXPECT_TRUE(std::regex_match(line1, std::regex(R"(^Attack strength: \d+\.$)"))) << line1;
    EXPECT_EQ(line2, std::string("Current Unit : ").append(getUnitFullName(unit)).append("."));
    // Offset 63 is the last pixel of the fourth row, as 63 / 16 = 3. It lies below the 12-pixel
    // icon, so the help answers over the full 16-pixel band and the rows leave no gaps between
    // them.
    EXPECT_TRUE(unitBoxHoverTexts(box_, kLeftX, kFirstRowY + 63, line1, line2));
    EXPECT_EQ(line1.rfind("Movement capability:", 0), 0U) << line1;
    // Away from the icon columns the function returns false but still fills line1 with the general
    // help. Callers cannot take false to mean that the text is untouched.
    EXPECT_FALSE(unitBoxHoverTexts(box_, kBox.x + 80, kBox.y + 5, line1, line2));
    EXPECT_EQ(line1, UNIT_DISPLAY_HELP);
}

TEST_F(ClassicUnitBoxTest, AGroupedUnitIsNamedAndSelectedByAClick)
{
    const std::vector<CUnitType*> units = stack(0, 5, 5, 3);
    selectedUnit = units[0];
    drawUnitBox(box_, units[0], false);
    const StackOrigin o = unitBoxStackOrigin(kBox, 3);
    std::string line1;
    std::string line2;
    // Hovering has a side effect: besides filling the texts it changes displayedUnit, while
    // selectedUnit changes with the click further down.
    EXPECT_TRUE(stackHoverTexts(box_, o.x + 38, o.y + 38, line1, line2));
    EXPECT_EQ(line1, STACK_DISPLAY_HELP);
    EXPECT_EQ(line2.rfind("Grouped unit : ", 0), 0U);
    EXPECT_EQ(displayedUnit, units[2]);  // the box switched to the unit under the mouse
    EXPECT_FALSE(stackHoverTexts(box_, kBox.x - 5, kBox.y, line1, line2));

    EXPECT_TRUE(unitBoxClick(box_, o.x + 38, o.y + 38, 0));
    EXPECT_EQ(selectedUnit, units[2]);
    // A click in the first row of the left column, where the unit's picture is.
    EXPECT_TRUE(unitBoxClick(box_, kLeftX + 2, kFirstRowY + 2, 0));
    // back() on an empty dialog stack is undefined, so the test stops here if no dialog was
    // opened.
    ASSERT_FALSE(dialogStack().empty());
    EXPECT_EQ(dialogStack().back()->dialogId(), kUnitDialogId) << "the unit picture opens the unit dialog";
    // Dialogs sit on a stack shared by the whole program, so the one opened here is closed before
    // the test goes on.
    closeAllDialogs();
    EXPECT_FALSE(unitBoxClick(box_, kBox.x - 1, kBox.y, 0));
}

}  // namespace
}  // namespace zarvonne::test
