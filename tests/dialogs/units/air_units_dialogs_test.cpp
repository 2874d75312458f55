// The air dialogs: which units the air unit report lists, its column orders, its opening order
// and first row, the title clicks, the name and assistant buttons, the editors' form, and the
// briefing's texts and exit keys, through the real offscreen window.
#include "dialogs/units/air_units_dialogs.h"

#include "options/player_options.h"
#include "combat/air_war_figures.h"
#include "model/program_state.h"
#include "model/unit_status_text.h"
#include "model/player_prompts.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/virtual_keys.h"
#include "support/air_war_fixture.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"
#include "text/game_text.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Builds sort keys directly, without a unit or scenario, so the ordering can be tested on its own.
// A default `AirUnitKeys` stands for an unlisted entry.
AirUnitKeys listed(std::string name, int column, int row, int strength, int range, std::string mission = "Rest")
{
    AirUnitKeys k;
    k.listed = true;
    k.name = std::move(name);
    k.mission = std::move(mission);
    k.column = column;
    k.row = row;
    k.strength = strength;
    k.range = range;
    return k;
}

TEST(AirUnitOrders, ColumnsAndUnlistedEntriesLast)
{
    // The three entries share values on purpose: a and b have column 3, a and c have row 8, b and
    // c have strength 20. Each tie forces the comparison on to its second key.
    const AirUnitKeys a = listed("Sqn 9", 3, 8, 10, 50, "Interdiction");
    const AirUnitKeys b = listed("Sqn 10", 3, 2, 20, 40, "Air Superiority");
    const AirUnitKeys c = listed("sqn 10", 1, 8, 20, 60);
    const AirUnitKeys none;
    struct Case {
        const AirUnitKeys* x;
        const AirUnitKeys* y;
        int column;
        bool ascending;
        bool before;
    };
    // For column 2 the flag picks the leading key instead of the direction. With true, b (3, 2)
    // precedes a (3, 8) on row after equal columns; with false, c (1, 8) precedes a (3, 8) on
    // column after equal rows. Unlisted entries go last whichever way the flag points, and two of
    // them compare false, as a strict ordering requires.
    const Case cases[] = {
        {&a, &b, 0, true, true},    {&b, &a, 0, false, true},   {&a, &b, 0, false, false},  // 9 < 10
        {&b, &a, 1, true, true},    {&a, &b, 1, false, true},
        {&c, &a, 2, true, true},    {&b, &a, 2, true, true},    {&a, &b, 2, true, false},   // column, then row
        {&b, &a, 2, false, true},   {&c, &a, 2, false, true},   {&a, &c, 2, false, false},  // row, then column
        {&a, &b, 5, true, true},    {&b, &c, 5, true, false},   {&b, &a, 5, false, true},   // strength; range
        {&a, &b, 3, true, false},   {&b, &a, 4, false, false},
        {&a, &none, 0, true, true}, {&a, &none, 0, false, true}, {&none, &a, 0, true, false},
        {&none, &a, 0, false, false}, {&none, &none, 2, true, false},
    };
    for (const Case& t : cases)
        EXPECT_EQ(airUnitBefore(*t.x, *t.y, t.column, t.ascending), t.before)
            << "column " << t.column << (t.ascending ? " up " : " down ") << t.x->name << " vs " << t.y->name;
}

// Each rejected unit fails for a different reason: a ground unit, an aircraft whose equipment
// slots were emptied, and one parked at column 999, off the map. Both `nullUnit` and a plain null
// pointer must be answered with false.
TEST(AirUnitOrders, ListsAircraftAndAttackHelicoptersOnTheMapWithEquipment)
{
    ScenarioBuilder b;
    equipAirWar(b);
    CUnitType* fighter = addAircraft(b, 0, 4, 4, 4);
    CUnitType* ground = b.addUnit(0, 5, 5);
    CUnitType* emptyPlane = addAircraft(b, 0, 6, 6, 4);
    ScenarioBuilder::giveSlots(emptyPlane, {});
    CUnitType* parked = addAircraft(b, 0, 7, 7, 4);
    parked->column = 999;
    EXPECT_TRUE(isAirListUnit(fighter));
    EXPECT_FALSE(isAirListUnit(ground));
    EXPECT_FALSE(isAirListUnit(emptyPlane));
    EXPECT_FALSE(isAirListUnit(parked));
    EXPECT_FALSE(isAirListUnit(nullUnit));
    EXPECT_FALSE(isAirListUnit(nullptr));
}

// Gives each test a fresh scenario with air equipment, in play and seen from side 0. The assistant
// option is a global that tests switch, so its value is saved and restored; the scenario is
// released after the base TearDown has run.
class AirDialogsTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        builder = std::make_unique<ScenarioBuilder>();
        equipAirWar(*builder);
        programState = kStatePlay;
        currentSide = 0;
        savedAssistant_ = playerOptions.airAssistant;
    }
    void TearDown() override
    {
        playerOptions.airAssistant = savedAssistant_;
        ModalDialogTest::TearDown();
        builder.reset();
    }

    // `count` aircraft "Sqn 1" .. of force 0, made in reverse name order, at (n % 20, n / 20).
    std::vector<CUnitType*> addSquadrons(int count)
    {
        // Sized up front because the loop fills it from the back: index n - 1 holds "Sqn n"
        // although that unit is made in reverse order. A report that merely kept the order of
        // creation would then fail the name checks.
        std::vector<CUnitType*> units(static_cast<std::size_t>(count));
        for (int n = count; n >= 1; --n) {
            CUnitType* u = addAircraft(*builder, 0, n % 20, n / 20, 4);
            setUnitName(u, "Sqn " + std::to_string(n));
            units[static_cast<std::size_t>(n - 1)] = u;
        }
        return units;
    }
    // Gives null when the top dialog is not the air unit report. The stack must not be empty,
    // since `back()` is called on it.
    static AirUnitsDialogNew* topReport() { return dynamic_cast<AirUnitsDialogNew*>(dialogStack().back().get()); }
    // Reads the units from the list itself, not from drawn cells, so names beyond the visible page
    // are included.
    static std::vector<std::string> shownNames()
    {
        std::vector<std::string> names;
        for (const CUnitType* u : topReport()->list->units)
            names.emplace_back(unitName(u));
        return names;
    }
    // Null means that the top dialog has no such button; tests use this to check that a button is
    // absent.
    static StandardLargeButtonComponent* buttonWithPicture(int picture)
    {
        for (auto* b : allInTopDialog<StandardLargeButtonComponent>())
            if (b->imageIndex == picture)
                return b;
        return nullptr;
    }
    // Follows the panel tree down: the data panel's first child is the header row, its child
    // number `column` is the title cell, and that cell's first child is the text. The handler is
    // called directly, without a mouse message. The tree is looked up anew on each call, so no
    // pointer is kept from one click to the next.
    static void clickTitle(int column)
    {
        auto* header = dynamic_cast<BaseStackPanel*>(topReport()->list->dataPanel->children.front().get());
        auto* cell = dynamic_cast<BaseStackPanel*>(header->children[static_cast<std::size_t>(column)].get());
        auto* title = dynamic_cast<TextComponent*>(cell->children.front().get());
        ASSERT_TRUE(title->onClick) << column;
        bool sound = true;
        title->onClick(0, 0, 0, &sound);
    }
    // The modal loop blocks, so the steps must be in `script` before this is called, and the last
    // of them must close the report.
    static void openReportAndWait()
    {
        openAirUnitReport();
        runModalLoop();
    }

    std::unique_ptr<ScenarioBuilder> builder;

private:
    bool savedAssistant_ = true;
};

TEST_F(AirDialogsTest, OpensByNameWithTheSelectedUnitFirstUnlessOnTheLastPage)
{
    const std::vector<CUnitType*> units = addSquadrons(30);
    struct Case {
        CUnitType* selected;
        int firstRow;
    };
    // Unit 4 is "Sqn 5" and opens at row 4. Unit 24 would open at row 24, but with 30 units and a
    // last page of 17 rows the first row stops at 30 - 17 = 13. Without a selected unit the list
    // starts at 0.
    for (const Case& c : {Case{units[4], 4}, Case{units[24], 13}, Case{nullUnit, 0}}) {
        selectedUnit = c.selected;
        // Capturing the loop variable by reference works because the step runs inside
        // `openReportAndWait`, before the next iteration.
        script.add([&c] {
            ASSERT_NE(topReport(), nullptr);
            EXPECT_EQ(shownNames().front(), "Sqn 1");
            // Numbers inside names count as numbers: plain text order would put "Sqn 10" right
            // after "Sqn 1".
            EXPECT_EQ(shownNames()[9], "Sqn 10");
            EXPECT_EQ(topReport()->list->firstRow, c.firstRow);
            ScriptedSteps::pressKey('A');
        });
        openReportAndWait();
        EXPECT_EQ(dialogCount(), 0);
    }
}

TEST_F(AirDialogsTest, TitleClicksOrderUpwardForLocationAndStrengthThenRange)
{
    const std::vector<CUnitType*> units = addSquadrons(3);  // at (1,0), (2,0), (3,0)
    // The squadrons end up at (9, 0), (2, 5) and (9, 1). Ordering by column gives 2, 1, 3, with
    // row settling the tie at column 9; ordering by row 0, 1, 5 gives 1, 3, 2.
    units[0]->column = 9;
    units[0]->row = 0;
    units[1]->row = 5;
    units[2]->row = 1;
    units[2]->column = 9;
    script.add([] {
        clickTitle(2);  // by column, then row
        EXPECT_EQ(shownNames(), (std::vector<std::string>{"Sqn 2", "Sqn 1", "Sqn 3"}));
        clickTitle(2);  // by row, then column: still upward
        EXPECT_EQ(shownNames(), (std::vector<std::string>{"Sqn 1", "Sqn 3", "Sqn 2"}));
        clickTitle(0);  // a new column starts ascending
        EXPECT_EQ(shownNames(), (std::vector<std::string>{"Sqn 1", "Sqn 2", "Sqn 3"}));
        clickTitle(0);
        EXPECT_EQ(shownNames(), (std::vector<std::string>{"Sqn 3", "Sqn 2", "Sqn 1"}));
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    openReportAndWait();
}

TEST_F(AirDialogsTest, NameClickClosesWithTheUnitSelected)
{
    const std::vector<CUnitType*> units = addSquadrons(3);
    // Cleared first, so that the selection found at the end can only come from the click.
    selectedUnit = nullUnit;
    script.add([] {
        auto buttons = allInTopDialog<WideTextButtonComponent>();
        ASSERT_FALSE(buttons.empty());
        EXPECT_EQ(buttons.front()->caption, "Sqn 1");
        ScriptedSteps::clickComponent(*buttons.front());
    });
    openReportAndWait();
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_EQ(selectedUnit, units[0]);
}

// A mission cell asks for the unit's mission; the cell shows the new one, Cancel keeps the old.
TEST_F(AirDialogsTest, AMissionCellAsksTheMission_TheCellShowsTheNewOne)
{
    const std::vector<CUnitType*> units = addSquadrons(2);
    CUnitType* squadron = units[0];
    squadron->characteristics2 |= kChar2AirSuperiority;
    const std::string before = getUnitStatusText(squadron);
    // The prompts are shared by all tests. They are reset before use and again at the end, so no
    // answer or record carries over.
    scriptedPrompts() = ScriptedPrompts{};
    scriptedPrompts().answers = {6, 5};  // Cancel, then Rest
    script.add([&] {
        std::vector<WideTextButtonComponent*> missions;
        // Name cells are buttons of the same type, so the mission cells are told apart by their
        // help text. Two squadrons give two cells, and the first belongs to "Sqn 1" because the
        // report opens in name order.
        for (auto* b : allInTopDialog<WideTextButtonComponent>())
            if (b->toolTipText == UNIT_DEPLOYMENT_HELP)
                missions.push_back(b);
        ASSERT_EQ(missions.size(), 2u);
        WideTextButtonComponent* cell = missions.front();
        EXPECT_EQ(cell->caption, before);

        ScriptedSteps::clickComponent(*cell);
        EXPECT_EQ(scriptedPrompts().asked.size(), 1u);
        EXPECT_EQ(cell->caption, before) << "cancelled";
        EXPECT_EQ(unitStatus(squadron), kStatusEntrenched);

        ScriptedSteps::clickComponent(*cell);
        EXPECT_EQ(unitStatus(squadron), kStatusMobile);
        EXPECT_NE(cell->caption, before);
        // The cell pointer taken before the clicks is still used here: the report must update the
        // caption in place and not rebuild its rows.
        EXPECT_EQ(cell->caption, getUnitStatusText(squadron));
        EXPECT_NE(cell->toolTipStatus.find(cell->caption), std::string::npos) << cell->toolTipStatus;
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    openReportAndWait();
    EXPECT_EQ(scriptedPrompts().asked.size(), 2u);
    scriptedPrompts() = ScriptedPrompts{};
}

TEST_F(AirDialogsTest, AssistantOffChangesOnlyTheStatus_OnPlansAndReopensOnTheButton)
{
    addSquadrons(2);
    playerOptions.airAssistant = true;
    // The step captures `this` because it adds a further step to `script` while running.
    script.add([this] {
        StandardLargeButtonComponent* assistant = buttonWithPicture(kAirAssistantPicture);
        ASSERT_NE(assistant, nullptr);
        EXPECT_EQ(buttonWithPicture(kAirSwitchSidesPicture), nullptr);
        EXPECT_EQ(assistant->toolTipStatus, "Air Staff Assistant On");
        // Kept for comparing addresses. Once the second click has replaced the report, this
        // pointer must not be dereferenced, and neither must `assistant`.
        auto* before = topReport();
        ScriptedSteps::clickComponent(*assistant);
        EXPECT_FALSE(playerOptions.airAssistant);
        EXPECT_EQ(topReport(), before) << "the report stays";
        EXPECT_EQ(assistant->toolTipStatus, "Air Staff Assistant Off");
        ScriptedSteps::clickComponent(*assistant);
        // Queued after the click that turns the assistant on, so it runs with the new report on
        // top. The check for an empty script at the end proves that this step was reached.
        script.add([before] {
            EXPECT_TRUE(playerOptions.airAssistant);
            ASSERT_NE(topReport(), nullptr);
            EXPECT_NE(topReport(), before) << "a new report shows the new missions";
            EXPECT_EQ(topReport()->pointerTargetId, kAirAssistantPicture);
            EXPECT_EQ(dialogCount(), 1);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
    });
    openReportAndWait();
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_TRUE(script.empty());
}

TEST_F(AirDialogsTest, TheEditorsShowTextsAndTheSwitchSidesButton)
{
    addSquadrons(2);
    // Must be set before the report opens, since the form is chosen from the program state: names
    // and missions become plain texts, and the switch sides button takes the assistant's place.
    programState = kStateDeploymentEditor;
    script.add([] {
        EXPECT_TRUE(allInTopDialog<WideTextButtonComponent>().empty());
        EXPECT_EQ(buttonWithPicture(kAirAssistantPicture), nullptr);
        ASSERT_NE(buttonWithPicture(kAirSwitchSidesPicture), nullptr);
        // Stays empty if no text holds the phrase, so a missing count line fails the comparison
        // below.
        std::string count;
        for (TextComponent* t : allInTopDialog<TextComponent>())
            if (t->text.find("units are in theater.") != std::string::npos)
                count = t->text;
        EXPECT_EQ(count, "2 units are in theater.");
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    openReportAndWait();
    programState = kStatePlay;
}

TEST_F(AirDialogsTest, BriefingShowsTheLossesClaimedSuperiorityAndInterdiction)
{
    // Index 0 is the player's side and 1 the enemy. The zero covers the wording "None", and the
    // differing values would expose swapped sides.
    forceVariables.recentAirLosses[0] = 0;
    forceVariables.recentAirLosses[1] = 7;
    forceVariables.interdiction[0] = 12;
    forceVariables.interdiction[1] = 30;
    // The briefing reports claimed enemy losses, not the true 7. The expected figure comes from
    // the same two functions, so the claim factor must stay the same through all three openings.
    const std::string claimed = std::to_string(claimedAirLosses(7, airLossClaimFactor()));
    // Each exit key needs its own opening, because the key closes the briefing. The texts are
    // gathered before the key is pressed, while the dialog is still on the stack.
    for (int key : {platform::VK_ESCAPE, platform::VK_RETURN, int{'A'}}) {
        std::vector<std::string> lines;
        script.add([&lines, key] {
            for (TextComponent* t : allInTopDialog<TextComponent>())
                lines.push_back(t->text);
            ScriptedSteps::pressKey(key);
        });
        openAirBriefing();
        runModalLoop();
        EXPECT_EQ(dialogCount(), 0) << key;
        // The whole list is compared, so an added, missing or reordered line fails. Both
        // superiority strengths are 0, as this test adds no aircraft.
        const std::vector<std::string> expected = {
            "AIR BRIEFING",
            "Aircraft Losses",
            "None friendly aircraft have been destroyed this turn.",
            claimed + " enemy aircraft have been destroyed this turn.",
            "Air Superiority",
            "Our Theater Air Superiority strength is 0.",
            "Enemy Theater Air Superiority strength is 0.",
            "Interdiction",
            "Our Theater Interdiction level is 12%",
            "Enemy Theater Interdiction level is 30%",
        };
        EXPECT_EQ(lines, expected) << key;
    }
    // Pins the claim itself, which the comparison above can't do because both sides use the same
    // calculation. For 7 real losses it must be 10, 14 or 17, each more than were lost.
    EXPECT_TRUE(claimed == "10" || claimed == "14" || claimed == "17") << claimed;
}

}  // namespace
}  // namespace zarvonne::test
