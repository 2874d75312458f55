// The order popup menu: when it answers without a menu, the quick click, the items per order
// kind, and the mapping of the chosen command to the result.
#include "mapview/order_popup_menu.h"

#include <string>
#include <vector>

#include "options/player_options.h"
#include "app/preferences.h"
#include "engine/path_step_list.h"
#include "map_view_fixture.h"
#include "engine/attack_order_commands.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "platform/input_state.h"
#include "platform/window_menus.h"

namespace {

// The menu's item texts, submenus marked with ">" and separators as "-".
std::vector<std::string> itemTexts(const platform::Menu& menu)
{
    // Separators show up as "-" and submenu titles get a ">" in front, so one flat list of strings
    // can check both the order and the kind of the items. A submenu's own items are not listed.
    std::vector<std::string> texts;
    for (const platform::MenuItem& item : menu.items()) {
        if (item.kind == platform::MenuItem::Kind::separator)
            texts.emplace_back("-");
        else if (item.kind == platform::MenuItem::Kind::submenu)
            texts.push_back(">" + item.text);
        else
            texts.push_back(item.text);
    }
    return texts;
}

// No real menu opens here: the script installed in SetUp records each menu in shown and returns
// answer as the chosen command. The defaults describe a player-controlled side 0 on which a stack
// of two movers does get a menu, so a test only changes the value it is about.
class OrderPopupMenuTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        computerSides = 2;
        currentSide = 0;
        computerTakeover = 0;
        shellPreferences.simpleRules = 0;
        playerOptions.menuDelay = 0;
        // The script captures this, so it must not outlive the fixture object. TearDown takes it
        // out again for that reason.
        platform::setPopupMenuScript([this](const platform::Menu& menu, platform::WindowPoint) {
            shown.push_back(itemTexts(menu));
            return answer;
        });
        // The planned route's first step, from (2, 2) into (3, 2) on open ground.
        pathStepList.entry[0] = {2, 2, 0};
        pathStepList.entry[1] = {3, 2, 1};
    }
    void TearDown() override
    {
        platform::setPopupMenuScript(nullptr);
        playerOptions.menuDelay = 0;
        MapViewTest::TearDown();
    }
    // Both units of a stack come from calling this twice with the default hex (2, 2). The movement
    // points are set well above zero so that the unit counts as able to move.
    CUnitType* mover(int column = 2, int row = 2)
    {
        CUnitType* unit = builder->addUnit(0, column, row);
        unit->movementLeft = 1000;
        unit->fullMovement = 1000;
        return unit;
    }
    // One entry per menu opened, in order. An empty list proves that the function answered without
    // a menu.
    std::vector<std::vector<std::string>> shown;
    // The command number the script hands back; 0 stands for closing the menu without a choice.
    int answer = 0;
};

TEST_F(OrderPopupMenuTest, Move_ALoneMoverGetsNoMenu_TwoMoversChooseSingleOrGroup)
{
    CUnitType* unit = mover();
    // Starts at 7, a value no check expects, so finding 1 afterwards proves that the call wrote
    // it.
    std::uint8_t wanted = 7;
    EXPECT_EQ(showOrderPopupMenu(unit, kOrderMove, 3, 2, &wanted), 0);
    EXPECT_EQ(wanted, 1);
    EXPECT_TRUE(shown.empty());

    mover();
    // Command 2 is the group move and comes back as result 1; results are not the command numbers.
    answer = 2;
    EXPECT_EQ(showOrderPopupMenu(unit, kOrderMove, 3, 2, &wanted), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"&Single unit move", "&Group move", "-", "&Abort"}));
}

TEST_F(OrderPopupMenuTest, NoMenuWhileTheComputerPlaysTheSideOrUnderSimpleRules)
{
    CUnitType* unit = mover();
    mover();
    struct Case {
        int computer;
        int simple;
        int takeover;
    };
    // Each case changes one value of the fixture's working set 2, 0, 0. With two movers in the hex
    // a menu would otherwise open, so the empty list is down to that one value.
    for (const Case c : {Case{3, 0, 0}, Case{0, 0, 0}, Case{2, 1, 0}, Case{2, 0, 1}}) {
        computerSides = c.computer;
        shellPreferences.simpleRules = c.simple;
        computerTakeover = static_cast<std::uint8_t>(c.takeover);
        EXPECT_EQ(showOrderPopupMenu(unit, kOrderMove, 3, 2, nullptr), 0);
    }
    EXPECT_TRUE(shown.empty());
    computerTakeover = 0;
    shellPreferences.simpleRules = 0;
}

TEST_F(OrderPopupMenuTest, QuickClick_DelayOneAlwaysShowsTheMenu_FiveWithTheButtonsUpAnswersSingle)
{
    CUnitType* unit = mover();
    mover();
    std::uint8_t wanted = 0;
    // Command 8 ends in kOrderResultNothing, which differs from the 0 of a quick click, so the
    // result alone tells which way the call went.
    answer = 8;
    playerOptions.menuDelay = 1;
    EXPECT_EQ(showOrderPopupMenu(unit, kOrderMove, 3, 2, &wanted), kOrderResultNothing);
    EXPECT_EQ(wanted, 1);
    EXPECT_EQ(shown.size(), 1u);

    playerOptions.menuDelay = 5;
    // Clears the buttons, so the call sees a click that is already over. The list then stays at
    // one menu and wanted drops from 1 to 0.
    platform::resetInputState();
    EXPECT_EQ(showOrderPopupMenu(unit, kOrderMove, 3, 2, &wanted), 0);
    EXPECT_EQ(wanted, 0);
    EXPECT_EQ(shown.size(), 1u);
    // Without the flag the menu is always shown.
    showOrderPopupMenu(unit, kOrderMove, 3, 2, nullptr);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(OrderPopupMenuTest, ItemsPerKind_AndDismissingIsTheSameAsAbort)
{
    CUnitType* unit = mover();
    struct Case {
        int kind;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        // Nobody in the stack can fire: only what is always there.
        {kOrderFire, {"-", "&Abort"}},
        {kOrderCancelAttack, {"Cancel &single unit attack", "-", "&Abort"}},
        {kOrderChangeAttack,
         {">&Single unit attack", "-", "Cancel &single unit attack", "-", "&Plan an attack", "-", "&Abort"}},
        {kOrderAssault, {">&Single unit attack", "-", "&Plan an attack", "-", "&Abort"}},
        {kOrderPlainAssault, {">&Single unit attack", "-", "&Abort"}},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the size check of 1 and the index 0 refer to the menu of this
        // case.
        shown.clear();
        answer = 0;
        EXPECT_EQ(showOrderPopupMenu(unit, c.kind, 6, 6, nullptr), kOrderResultNothing) << c.kind;
        ASSERT_EQ(shown.size(), 1u) << c.kind;
        EXPECT_EQ(shown[0], c.items) << c.kind;
    }
}

TEST_F(OrderPopupMenuTest, ChosenCommandsMapToResults)
{
    CUnitType* unit = mover();
    struct Case {
        int command;
        int result;
    };
    // The script may return commands the assault menu does not list, so a single order kind covers
    // the whole mapping. Commands 10, 25 and 35 come back unchanged, while 16 and 0 end in 4 just
    // as 8 does.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 6}, Case{5, 7}, Case{6, 8}, Case{7, 9},
                         Case{8, 4}, Case{9, 5}, Case{10, 10}, Case{25, 25}, Case{35, 35}, Case{16, 4}, Case{0, 4}}) {
        answer = c.command;
        EXPECT_EQ(showOrderPopupMenu(unit, kOrderAssault, 6, 6, nullptr), c.result) << c.command;
    }
}

TEST_F(OrderPopupMenuTest, AUnitWithoutEquipmentOrOutsideTheTableGetsNothing)
{
    CUnitType* unit = mover();
    // A zero in the first slot is what makes the unit count as having no equipment.
    unit->slots[0].number = 0;
    EXPECT_EQ(showOrderPopupMenu(unit, kOrderAssault, 6, 6, nullptr), kOrderResultNothing);
    EXPECT_EQ(showOrderPopupMenu(nullUnit, kOrderAssault, 6, 6, nullptr), kOrderResultNothing);
    EXPECT_TRUE(shown.empty());
}

TEST_F(OrderPopupMenuTest, StackCountsLeaveOutAttackingUnitsAndOtherHexes)
{
    CUnitType* unit = mover();
    CUnitType* second = mover();
    mover(5, 5);
    EXPECT_EQ(countStackMovers(unit), 2);
    // The attack order moves the second unit from one count to the other: movers go from 2 to 1
    // and attack orders from 0 to 1. The unit at (5, 5) is in neither, and the attacker count
    // depends on the target hex, hence 1 for (3, 2) and 0 for (4, 2).
    setUnitAttackTarget(second, 3, 2, kStatusAttack);
    EXPECT_EQ(countStackMovers(unit), 1);
    EXPECT_EQ(countStackAttackOrders(unit), 1);
    EXPECT_EQ(countForceAttackersOf(unit, 3, 2), 1);
    EXPECT_EQ(countForceAttackersOf(unit, 4, 2), 0);
}

}  // namespace
