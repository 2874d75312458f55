// The " UNITS " group of the button bar: every place of the grid with its picture and texts,
// stepping through units and formations, the dialogs it opens, the unit display buttons and the
// names of the counter values.
#include "panels/button_bar_units_group.h"

#include "panels/button_bar_fixture.h"

#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/formation_dialog.h"
#include "dialogs/units/formation_list.h"
#include "dialogs/units/unit_dialog.h"
#include "engine/unit_selection.h"
#include "model/formation_table.h"
#include "base/text_helpers.h"
#include "model/unit_texts.h"
#include "text/menu_commands.h"
#include "platform/virtual_keys.h"
#include "ui/dialog_stack.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Tests the units group of the button bar against a small scenario whose pieces stand in a known
// order of battle. Each test opens the bar, puts the selection or the display options into a
// chosen state, rebuilds, and compares pictures and texts or clicks a place and looks at the
// result. The buttons work on globals such as selectedUnit, mapOptions and mapView, which is why a
// direct change of these needs a rebuild before the grid shows it. The last test needs no bar and
// checks the names of the counter values alone.
class UnitsGroupTest : public ButtonBarTest {
protected:
    void SetUp() override
    {
        ButtonBarTest::SetUp();
        first = builder->addUnit(0, 4, 4);
        second = builder->addUnit(0, 5, 4);
        third = builder->addUnit(0, 6, 6);
        // Two units share formation 0 and the third is alone in formation 1, so stepping by unit
        // and stepping by formation lead to different places.
        builder->inFormation(first, 0).inFormation(second, 0).inFormation(third, 1);
        builder->addUnit(1, 15, 15);
        copyBoundedText(formationAt(0, 0)->name, sizeof formationAt(0, 0)->name, "1st Brigade");
        copyBoundedText(formationAt(0, 1)->name, sizeof formationAt(0, 1)->name, "2nd Brigade");
        // Selected last, once units and formations are linked and named, so that the texts start
        // with the first unit and "1st Brigade".
        selectUnit(first);
    }

    // Put together from the selection at the moment of the call, so a test that steps on must call
    // it again after each step.
    static std::string unitStatus() { return "Current Unit : " + getUnitFullName(selectedUnit) + "."; }

    CUnitType* first = nullptr;
    CUnitType* second = nullptr;
    CUnitType* third = nullptr;
};

TEST_F(UnitsGroupTest, EveryPlaceShowsItsPictureAndTexts)
{
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    const std::string unit = unitStatus();
    const std::string formation = "Current Formation : 1st Brigade.";
    const std::string army = "Current Army : Blue.";
    // One list per column, top down; each string joins picture number, tooltip and status with " |
    // ".
    const std::vector<std::string> columns[4] = {
        {"901 | Click here to go to previous unit. | " + unit,
         "903 | Click here to go to previous formation. | " + formation,
         "411 | Click here to display Unit OOB. | " + army,
         "511 | Click here to display Planned Combats. | " + army},
        {"900 | Click here to go to next unit. | " + unit, "902 | Click here to go to next formation. | " + formation,
         "410 | Click here to display Formation OOB. | " + army,
         "510 | Click here to display Combat Results. | " + army},
        {"1111 | Click here to display current unit. | " + unit,
         "805 | Click here to display current formation. | " + formation,
         "1110 | Click here to display Air OOB. | " + army,
         "1208 | Click here to change unit visibility. | Unit icons are currently visible."},
        {"512 | Click here to end your turn. | Current force : Blue.",
         "4 | Can not undo previous action. | This is the undo button.",
         "1207 | Left-click to increment the unit icon display. Right-click to decrement the unit icon display. | "
         "Unit icons currently show Anti-Personnel and Defense strengths.",
         "809 | Click here for help. | This is the help button."},
    };
    // Comparing whole columns also catches a button too many, one missing or two exchanged.
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(describeColumn(*bar, column), columns[column]) << "column " << column;
}

TEST_F(UnitsGroupTest, StepsThroughUnitsAndFormationsAndTheTextsFollow)
{
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    struct Step {
        int column;
        int k;
        CUnitType* expected;
    };
    // Next and previous unit run in order of battle through the formations and wrap around.
    const Step steps[] = {
        {1, 0, second}, {1, 0, third}, {1, 0, first},
        {0, 0, third},  {0, 1, first}, {1, 1, third},
        {1, 1, first},
    };
    // Each step starts where the last one ended. From the third unit, previous formation leads to
    // the first unit of formation 0, not to the second; next formation then reaches the third unit
    // and, once more, wraps to the first. The enemy unit is never reached.
    for (const Step& s : steps) {
        clickCell(*bar, s.column, s.k);
        EXPECT_EQ(selectedUnit, s.expected) << "after column " << s.column << " button " << s.k;
        EXPECT_EQ(buttonAt(*bar, 0, 0)->toolTipStatus, unitStatus());
    }
    clickCell(*bar, 1, 1);
    EXPECT_EQ(buttonAt(*bar, 2, 1)->toolTipStatus, "Current Formation : 2nd Brigade.");
}

TEST_F(UnitsGroupTest, SteppingToAUnitOutOfViewCentresTheMapOnIt)
{
    CUnitType* far = builder->addUnit(0, 19, 19);
    // In formation 2 the unit comes last in the order of battle, so one step back from the first
    // unit wraps around to it.
    builder->inFormation(far, 2);
    const LayoutRect savedBuffer = mapBufferRect;
    // Gives the visibility test a known view: the buffer covers the map area and the map is
    // scrolled to its origin.
    mapBufferRect = kMapArea;
    mapScrollOrigin = {0, 0};
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    // Without this precondition the check after the click could pass although the map had not
    // moved.
    ASSERT_FALSE(isHexWhollyVisible(19, 19));
    clickCell(*bar, 0, 0);  // from the first unit back to the last
    EXPECT_EQ(selectedUnit, far);
    EXPECT_TRUE(isHexWhollyVisible(19, 19));
    mapBufferRect = savedBuffer;
}

TEST_F(UnitsGroupTest, InformationButtonsOpenTheirDialogsWithoutARebuild)
{
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    const std::vector<std::string> standIns = {"AirUnitsDialogNew",
                                               "AllPlannedCombats", "AllBattlesDialog"};
    // Planned combats and battles share the id 6, so the id alone does not tell these two dialogs
    // apart.
    constexpr int kAirUnitsDialogId = 2, kPlannedCombatsDialogId = 6, kBattlesDialogId = 6;
    // A dialog that exists is found on top of the stack (and closed again); one still to come
    // is asked for through its entry point.
    struct Case {
        int column;
        int k;
        const char* standIn;
        int dialogId;
    };
    const Case cases[] = {
        {2, 0, nullptr, kUnitDialogId},   {2, 1, nullptr, kFormationDialogId}, {0, 2, nullptr, kAllUnitsDialogId},
        {1, 2, nullptr, kAllFormationsDialogId}, {2, 2, nullptr, kAirUnitsDialogId},
        {0, 3, nullptr, kPlannedCombatsDialogId}, {1, 3, nullptr, kBattlesDialogId},
    };
    platform::setTestIdleHook([] {
        // Plays the whole Escape key press, for dialogs that run their own loop inside the click
        // and would otherwise never return.
        platform::appendScriptedInput({mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE, 0});
        platform::appendScriptedInput({mainWindow, platform::WM_CHAR, 27, 0});
        platform::appendScriptedInput({mainWindow, platform::WM_KEYUP, platform::VK_ESCAPE, 0});
    });
    for (const Case& c : cases) {
        // Throws away calls noted earlier, so that the check sees only those of this click.
        takeCalls({});
        clickCell(*bar, c.column, c.k);
        const std::vector<std::string> expected = c.standIn != nullptr ? std::vector<std::string>{c.standIn}
                                                                       : std::vector<std::string>{};
        EXPECT_EQ(takeCalls(standIns), expected) << c.column << "," << c.k;
        // A list that waits for the player was left with Escape; one pushed is on top.
        if (c.dialogId != 0 && dialogStack().back() != bar) {
            EXPECT_EQ(dialogStack().back()->dialogId(), c.dialogId) << c.column << "," << c.k;
            closeDialog();
        }
        EXPECT_EQ(dialogStack().back(), bar) << c.column << "," << c.k;
        // These buttons open their dialogs directly and post nothing, unlike the help button
        // below, which only posts its command.
        EXPECT_TRUE(drainCommands().empty());
    }
    platform::setTestIdleHook(nullptr);
    clickCell(*bar, 3, 3);
    EXPECT_EQ(drainCommands(), std::vector<int>{command_id::helpTopics});

    // Without a unit or formation selected the information buttons open nothing, with the click.
    std::vector<std::string> sounds;
    // Notes the effects by name instead of playing them, so the clicks can be counted.
    dialogSounds().playEffect = [&sounds](const char* name) { sounds.emplace_back(name); };
    // No unit is expressed by the entry for kNoUnit, no formation by a null pointer; the buttons
    // have to cope with both.
    selectedUnit = unitAt(kNoUnit);
    selectedFormation = nullptr;
    rebuild(*bar);
    takeCalls({});
    clickCell(*bar, 2, 0);
    clickCell(*bar, 2, 1);
    EXPECT_TRUE(takeCalls(standIns).empty());
    EXPECT_EQ(dialogStack().back(), bar) << "no unit dialog";
    // Two clicks, two sounds: the button answers the click even when there is nothing to open.
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "click"}));
}

TEST_F(UnitsGroupTest, PlannedCombatsOpenOnTheSelectedUnitsTarget)
{
    first->targetColumn = 7;
    first->targetRow = 3;
    // A target left in the unit does not count by itself; only with status 10 does its hex 7,3
    // come through.
    EXPECT_EQ(plannedCombatsHex(), (MapHex{-1, -1})) << "no attack order";
    replaceUnitStatus(first, 10);
    EXPECT_EQ(plannedCombatsHex(), (MapHex{7, 3}));
    // The no-unit entry must give the same "no hex" answer, since the function follows the
    // selection.
    selectedUnit = unitAt(kNoUnit);
    EXPECT_EQ(plannedCombatsHex(), (MapHex{-1, -1}));
}

TEST_F(UnitsGroupTest, UnitVisibilityButtonStepsForwardLeftAndBackRight)
{
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    struct Case {
        int visible;
        int rings;
        bool right;
        int image;  // before the click; 0: no button
        int visibleAfter;
        int ringsAfter;
    };
    // Visibility and range rings form one cycle: icons with ring mode 0, 1, 2, then hidden, then
    // mode 0 again. A left click on 1/2 therefore hides the units, and a right click on hidden
    // units goes back to 1/2. An unknown visibility such as 3 has no button and stays as it is.
    const Case cases[] = {
        {1, 0, false, 1208, 1, 1},
        {1, 2, false, 1208, 0, 0},
        {0, 0, false, 1209, 1, 0},
        {1, 0, true, 1208, 0, 0},
        {0, 0, true, 1209, 1, 2},
        {3, 0, false, 0, 3, 0},
    };
    for (const Case& c : cases) {
        mapOptions.unitVisibility = c.visible;
        mapView.rangeRingMode = c.rings;
        rebuild(*bar);
        const auto column = columnButtons(*bar, 2);
        if (c.image == 0) {
            // The column closes up: unit, formation and air information only.
            ASSERT_EQ(column.size(), 3u);
            EXPECT_EQ(column[2]->imageIndex, 1110);
            continue;
        }
        ASSERT_EQ(column.size(), 4u);
        EXPECT_EQ(column[3]->imageIndex, c.image);
        // The same button serves both directions; only the mouse button passed here decides which
        // way it steps.
        click(*bar, *column[3], c.right);
        EXPECT_EQ(mapOptions.unitVisibility, c.visibleAfter) << c.visible << "/" << c.rings << " right " << c.right;
        EXPECT_EQ(mapView.rangeRingMode, c.ringsAfter) << c.visible << "/" << c.rings << " right " << c.right;
    }
}

TEST_F(UnitsGroupTest, UnitIconButtonNamesWhatTheCountersShow)
{
    // Icon set 2 takes its two values from slots 2 and 3. Value 104 is 100 for the stack plus 4
    // for defence, hence "Attack and Stack Defense".
    shellFileOptions.userIcons[2] = 13;   // set 2: attack ...
    shellFileOptions.userIcons[3] = 104;  // ... and the stack's defence
    const std::string movement = "Unit icons currently show movement allowances.";
    struct Case {
        int view;
        int kind;
        int bases;
        int image;  // 0: no button
        std::string status;
    };
    // In view 0 the icon kind decides, and kinds without a case of their own, such as 0, 7 or -3,
    // read as movement. In views 2 and 3 the kind is ignored and the bases decide; bases 0 leaves
    // no button.
    const Case cases[] = {
        {0, 1, 2, 1207, "Unit icons currently show Anti-Personnel and Defense strengths."},
        {0, 2, 2, 1207, "Unit icons currently show Attack and Stack Defense strengths."},
        {0, 5, 2, 1206, movement},
        {0, 6, 2, 1206, "Unit icons currently show timestamps."},
        {0, 0, 2, 1206, movement},
        {0, 7, 2, 1206, movement},
        {0, -3, 2, 1206, movement},
        {2, 1, 2, 1300, "Unit icons currently show bases."},
        {3, 1, 1, 1301, "Unit icons currently show no bases."},
        {2, 1, 0, 0, ""},
    };
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        currentViewMode = c.view;
        mapOptions.unitIconKind = c.kind;
        mapOptions.bases3d = c.bases;
        rebuild(*bar);
        const auto column = columnButtons(*bar, 3);
        if (c.image == 0) {
            // The column closes the gap instead of leaving an empty place, so help stands third.
            ASSERT_EQ(column.size(), 3u);
            EXPECT_EQ(column[2]->imageIndex, 809) << "help moves up";
            continue;
        }
        ASSERT_EQ(column.size(), 4u);
        EXPECT_EQ(column[2]->imageIndex, c.image) << "view " << c.view << " kind " << c.kind;
        EXPECT_EQ(column[2]->toolTipStatus, c.status) << "view " << c.view << " kind " << c.kind;
        EXPECT_EQ(column[2]->toolTipText, c.view >= 2 ? "Click here to change the unit icon display."
                                                      : "Left-click to increment the unit icon display. "
                                                        "Right-click to decrement the unit icon display.");
    }
    // Starts the click checks from a known state, whatever the last row of the table left behind.
    currentViewMode = 0;
    mapOptions.unitIconKind = 1;
    mapOptions.bases3d = 2;
    rebuild(*bar);
    clickCell(*bar, 3, 2);
    EXPECT_EQ(mapOptions.unitIconKind, 2);
    clickCell(*bar, 3, 2, true);
    EXPECT_EQ(mapOptions.unitIconKind, 1);
    clickCell(*bar, 3, 2, true);
    EXPECT_EQ(mapOptions.unitIconKind, 5) << "back from 1 wraps; set 6 is off";
    // The same place in the grid now acts on the bases, not on the icon kind, because the view has
    // changed.
    currentViewMode = 2;
    rebuild(*bar);
    clickCell(*bar, 3, 2, true);
    EXPECT_EQ(mapOptions.bases3d, 1) << "either button toggles the bases";
    clickCell(*bar, 3, 2);
    EXPECT_EQ(mapOptions.bases3d, 2);
}

TEST(StrengthKindName, NamesSingleAndStackKindsAndTheRestAsDefendingTerrain)
{
    struct Case {
        int kind;
        const char* name;
    };
    // Kinds 0 to 21 name single values and 100 to 120 those of the stack. The gap from 22 to 99
    // and everything outside, -1 and 121 included, falls back to the stack's defending terrain, so
    // the rows sit on both sides of each border. The shortened spellings are compared exactly as
    // the table has them.
    const Case cases[] = {
        {0, "Anti-Armor"},        {1, "Anti-Personnel"},      {4, "Defense"},
        {17, "Traffic Control"},  {19, "Bombardment Dfns"},   {21, "Defending Terrain"},
        {100, "Stack Anti-Armor"}, {118, "Stk Anti-Fortification"}, {119, "Stk Bombrdment Dfs"},
        {120, "Stack Nuclear"},   {22, "Stk Defnding Terrain"}, {99, "Stk Defnding Terrain"},
        {121, "Stk Defnding Terrain"}, {-1, "Stk Defnding Terrain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strengthKindName(c.kind), c.name) << c.kind;
}

}  // namespace
}  // namespace zarvonne::test
