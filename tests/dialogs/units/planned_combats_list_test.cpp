// The planned combats list: the keys and orders of its columns, collecting the target hexes of
// the side's attack orders, the title clicks, and the location button's two ways back to the list.
#include "dialogs/units/planned_combats_list.h"

#include "list_title_cells.h"
#include "dialogs/combat/attack_planning_dialog.h"

#include "combat/attack_plans.h"
#include "combat/battle_table.h"
#include "combat/planned_combat_estimates.h"
#include "combat/support_fire.h"
#include "equipment/equipment_record.h"
#include "model/formation_table.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"
#include "ui/decorations.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <set>

namespace zarvonne::test {
namespace {

// Passes 1 as the stack argument, so the ratio is kept as given; a stack of 0 would turn a ratio
// such as 150 into -1.
PlannedCombatKeys keys(int column, int row, int success, int ratio, int cooperation, int time)
{
    return makePlannedCombatKeys(column, row, success, ratio, 1, cooperation, time);
}

// Feeds raw figures straight to makePlannedCombatKeys, with no scenario, and compares just the two
// keys that it adjusts.
TEST(PlannedCombatKeys, RatioWithoutVisibleDefendersIsMinusOneAndTimeIsHeldToTenths)
{
    struct Case {
        int ratio;
        int stack;
        int time;
        int wantRatio;
        int wantTime;
    };
    // A ratio of 300 against a stack of 0 becomes -1, while a ratio of 0 stays 0 even with that
    // stack. Times of -4 and 14 are held to 0 and 10, and 10 itself passes unchanged.
    const Case cases[] = {
        {300, 0, 5, -1, 5}, {300, 12, 5, 300, 5}, {0, 0, 5, 0, 5}, {7, 3, -4, 7, 0}, {7, 3, 14, 7, 10}, {7, 3, 10, 7, 10},
    };
    for (const Case& c : cases) {
        const PlannedCombatKeys k = makePlannedCombatKeys(1, 2, 50, c.ratio, c.stack, 100, c.time);
        EXPECT_EQ(k.assaultRatio, c.wantRatio) << c.ratio << "/" << c.stack;
        EXPECT_EQ(k.timeExpended, c.wantTime) << c.time;
    }
}

// The three key sets are built to tie in places: a and c share map column 2, success 40 and time
// 3, but differ in row, ratio and cooperation. A tie must answer false, since neither entry comes
// before the other.
TEST(PlannedCombatKeys, ColumnOrders)
{
    const PlannedCombatKeys a = keys(2, 9, 40, -1, 100, 3);
    const PlannedCombatKeys b = keys(5, 1, 70, 150, 67, 8);
    const PlannedCombatKeys c = keys(2, 4, 40, 90, 83, 3);
    struct Case {
        const PlannedCombatKeys* x;
        const PlannedCombatKeys* y;
        int column;
        bool ascending;
        bool before;
    };
    // Column 0 changes its key with the direction: ascending compares map columns, descending
    // compares rows, still from small to large, so c (row 4) comes before a (row 9). Columns 2 and
    // 3 both order by the ratio. Column 6 orders nothing, so a and b are unordered both ways.
    const Case cases[] = {
        {&a, &b, 0, true, true},  {&b, &a, 0, true, false}, {&a, &c, 0, true, false}, {&c, &a, 0, true, false},
        {&b, &a, 0, false, true}, {&a, &b, 0, false, false}, {&c, &a, 0, false, true},  // rows, upward
        {&a, &b, 1, true, true},  {&b, &a, 1, false, true}, {&a, &c, 1, true, false},
        {&a, &c, 2, true, true},  {&a, &c, 3, true, true},  {&c, &a, 2, false, true}, {&c, &a, 3, false, true},
        {&b, &c, 4, true, true},  {&a, &c, 4, false, true},
        {&a, &b, 5, true, true},  {&b, &a, 5, false, true}, {&a, &c, 5, true, false},
        {&a, &b, 6, true, false}, {&b, &a, 6, true, false},
    };
    for (const Case& t : cases)
        EXPECT_EQ(plannedCombatBefore(*t.x, *t.y, t.column, t.ascending), t.before)
            << "column " << t.column << (t.ascending ? " up" : " down");
}

// std::sort needs a strict weak ordering, and a comparison that breaks it makes the sort's
// behaviour undefined. The test samples random triples and checks the rules that make up such an
// ordering.
TEST(PlannedCombatKeys, EveryColumnIsAConsistentOrder)
{
    std::mt19937 random(5);
    std::vector<PlannedCombatKeys> all;
    // The ranges are narrow on purpose for the check: 200 entries over 5 columns, 5 rows and 4
    // success values repeat often, so ties are drawn. Times run from -2 to 11 and so reach past
    // both ends of the 0 to 10 range.
    for (int i = 0; i < 200; ++i)
        all.push_back(makePlannedCombatKeys(static_cast<int>(random() % 5), static_cast<int>(random() % 5),
                                            static_cast<int>(random() % 4), static_cast<int>(random() % 4) - 1,
                                            static_cast<int>(random() % 2), 67 + static_cast<int>(random() % 2) * 16,
                                            static_cast<int>(random() % 14) - 2));
    for (int column = 0; column < kPlannedCombatColumns; ++column) {
        for (bool up : {true, false}) {
            auto less = [&](const PlannedCombatKeys& x, const PlannedCombatKeys& y) {
                return plannedCombatBefore(x, y, column, up);
            };
            for (int t = 0; t < 3000; ++t) {
                const auto& x = all[random() % all.size()];
                const auto& y = all[random() % all.size()];
                const auto& z = all[random() % all.size()];
                EXPECT_FALSE(less(x, x));
                // Transitivity is tested just for triples that happen to form a chain; the other
                // draws pass this step by.
                if (less(x, y) && less(y, z)) {
                    EXPECT_TRUE(less(x, z)) << column;
                }
                // Being tied must carry over as well: if x ties with y and y with z, then x ties
                // with z. An ordering that mixes two keys carelessly can keep the rule above and
                // still fail this one.
                if (!less(x, y) && !less(y, x) && !less(y, z) && !less(z, y)) {
                    EXPECT_TRUE(!less(x, z) && !less(z, x)) << column;
                }
            }
        }
    }
}

// The side to move's attackers: the unit at (column, row) attacks the hex east of it.
CUnitType* addAttacker(ScenarioBuilder& b, int force, int column, int row, int targetColumn, int targetRow,
                       int fullMovement = 100, int movementLeft = 100)
{
    // The target is stored as given, without a range check, which lets a test place it off the
    // map.
    CUnitType* unit = b.addUnit(force, column, row);
    unit->status = 10;
    unit->targetColumn = targetColumn;
    unit->targetRow = targetRow;
    // These two figures give the share of the turn used: an allowance of 100 with 70 left is 3
    // tenths, and the defaults of 100 and 100 give 0.
    unit->fullMovement = fullMovement;
    unit->movementLeft = movementLeft;
    return unit;
}

// Entries stand in the order in which their targets are first met. The third unit raises the time
// of (4,3) from 3 to 8, yet that hex stays in front of (9,10), which was met in between.
TEST(PlannedCombatsCollect, OneEntryPerTargetWithTheLargestShareOfTheTurn)
{
    ScenarioBuilder b;
    currentSide = 0;
    addAttacker(b, 0, 3, 3, 4, 3, 100, 70);    // 3 tenths
    addAttacker(b, 0, 9, 9, 9, 10, 100, 100);  // a second target, first seen second
    addAttacker(b, 0, 5, 3, 4, 3, 100, 20);    // 8 tenths on the first target
    addAttacker(b, 0, 4, 4, 4, 3, 100, 60);    // 4 tenths: the larger one stays
    addAttacker(b, 0, 1, 1, 1, 2, 0, 0);       // no movement allowance: nothing
    addAttacker(b, 0, 1, 5, 25, 5);            // target beyond the map
    addAttacker(b, 0, 1, 6, 1, -1);
    addAttacker(b, 1, 7, 7, 7, 8);             // the other force
    CUnitType* empty = addAttacker(b, 0, 2, 7, 2, 8);
    // Without equipment the unit brings no entry, although its status, target and movement are
    // those of an attacker.
    ScenarioBuilder::giveSlots(empty, {});
    CUnitType* mobile = addAttacker(b, 0, 2, 9, 2, 10);
    // The order still names a target, but with status 8 instead of 10 it is not collected.
    mobile->status = 8;
    const std::vector<PlannedCombat> combats = collectPlannedCombats();
    // The size is asserted, not just expected, because the lines below index both entries.
    ASSERT_EQ(combats.size(), 2u);
    EXPECT_EQ(combats[0].column, 4);
    EXPECT_EQ(combats[0].row, 3);
    EXPECT_EQ(combats[0].timeUsed, 8);
    EXPECT_EQ(combats[1].column, 9);
    EXPECT_EQ(combats[1].row, 10);
    EXPECT_EQ(combats[1].timeUsed, 0);
}

// Eight attacked hexes whose defenders, attackers and time used differ.
void addBattlefield(ScenarioBuilder& b)
{
    currentSide = 0;
    programState = kStatePlay;
    for (int n = 0; n < 8; ++n) {
        // The movement used is 0, 13, 26, 39, 52, 65, 78 and 91 of 100, so no two hexes fall in
        // the same tenth of the turn.
        addAttacker(b, 0, n * 2, 1, n * 2, 2, 100, 100 - n * 13 % 100);
        // Hexes 0, 3 and 6 keep a single attacker. The others get a second one from the east that
        // has used no movement, so it changes the cooperation but not the time, where the largest
        // share counts.
        if (n % 3 != 0)
            addAttacker(b, 0, n * 2 + 1, 2, n * 2, 2, 100, 100);
        // The defenders' item counts come to 1, 6, 11, 3, 8, 13, 5 and 10, different for each hex.
        b.addUnit(1, n * 2, 2, 10, 1 + n * 5 % 13);
    }
}

// The open list keeps each hex's estimates with its entry: sorting by one column after another
// gives, every time, the order the same rows get with their estimates asked afresh (the keys of
// one column never stand in for another's).
TEST(PlannedCombatsSort, KeptKeysGiveTheOrderOfFreshKeys_InAnySequenceOfColumns)
{
    ScenarioBuilder b;
    addBattlefield(b);
    const std::vector<PlannedCombat> collected = collectPlannedCombats();
    ASSERT_EQ(collected.size(), 8u);
    // Compares hexes alone, since the two lists may hold different sets of keys while standing in
    // the same order.
    auto places = [](const std::vector<PlannedCombat>& combats) {
        std::vector<std::pair<int, int>> hexes;
        for (const PlannedCombat& c : combats)
            hexes.emplace_back(c.column, c.row);
        return hexes;
    };
    // The sequences come back to a column after another one, as 3, 1, 3 does, so a key kept from
    // the first sort is used again after a different column has been worked out.
    const int sequences[][4] = {{3, 1, 3, 2}, {2, 4, 5, 3}, {1, 5, 1, 4}, {4, 0, 2, 1}};
    for (const auto& sequence : sequences) {
        std::vector<PlannedCombat> open = collected;
        bool ascending = true;
        for (int column : sequence) {
            // The copy starts from the present order of the open list, not from the collected one:
            // tied entries land according to where they stood before, so both sorts need the same
            // starting order.
            std::vector<PlannedCombat> fresh = open;
            for (PlannedCombat& c : fresh) {
                c.keys = PlannedCombatKeys{};
                // knownKeys marks which keys are already worked out. Clearing it makes the sort
                // ask for the estimates again instead of trusting the blanked keys.
                c.knownKeys = 0;
            }
            sortPlannedCombats(open, column, ascending);
            sortPlannedCombats(fresh, column, ascending);
            EXPECT_EQ(places(open), places(fresh)) << "column " << column;
            // Directions alternate along a sequence, so in 4, 0, 2, 1 column 0 is sorted
            // descending, which compares rows. The target rows here are all 2, so that step is one
            // large tie.
            ascending = !ascending;
        }
    }
    // The fixture's rows differ in cooperation and in time used, so those sorts reorder.
    std::vector<PlannedCombat> known = collected;
    // Sorting is what fills in the keys, one column at a time. The second sort must leave the
    // cooperation from the first in place, as both are read below.
    sortPlannedCombats(known, 4, true);
    sortPlannedCombats(known, 5, true);
    std::set<int> cooperation;
    std::set<int> time;
    for (const PlannedCombat& c : known) {
        cooperation.insert(c.keys.cooperation);
        time.insert(c.keys.timeExpended);
    }
    // If the battlefield gave equal keys throughout, the comparisons above would hold without
    // proving anything; these counts rule that out.
    EXPECT_EQ(cooperation.size(), 2u);
    EXPECT_GE(time.size(), 5u);
}

// What the list works out when it opens, all hexes and columns in one pass, is each column's key
// of the hex asked alone; and asking draws nothing (replays repeat the game's draws).
TEST(PlannedCombatsSort, EstimatesAtOpeningAreEachColumnsKeyOfTheHexAlone_WithoutADraw)
{
    ScenarioBuilder b;
    addBattlefield(b);
    std::vector<PlannedCombat> combats = collectPlannedCombats();
    // Known values are put into both generator states so that a draw, which would move them on,
    // shows up after the estimates.
    rndState = 77;
    rndAltState = 78;
    estimatePlannedCombats(combats);
    EXPECT_EQ(rndState, 77u);
    EXPECT_EQ(rndAltState, 78u);
    ASSERT_EQ(combats.size(), 8u);
    std::set<int> times;
    for (const PlannedCombat& c : combats) {
        const std::string hex = std::to_string(c.column) + "," + std::to_string(c.row);
        // The hex is asked once per column, and just the key which that column orders by is
        // compared. Columns 2 and 3 share the ratio, so it is asked for twice.
        EXPECT_EQ(c.keys.success, plannedCombatKeys(c.column, c.row, 1).success) << hex;
        EXPECT_EQ(c.keys.assaultRatio, plannedCombatKeys(c.column, c.row, 2).assaultRatio) << hex;
        EXPECT_EQ(c.keys.assaultRatio, plannedCombatKeys(c.column, c.row, 3).assaultRatio) << hex;
        EXPECT_EQ(c.keys.cooperation, plannedCombatKeys(c.column, c.row, 4).cooperation) << hex;
        EXPECT_EQ(c.keys.timeExpended, plannedCombatKeys(c.column, c.row, 5).timeExpended) << hex;
        times.insert(c.keys.timeExpended);
    }
    // With eight different times, an estimate stored with the wrong hex could not match by chance
    // in the loop above.
    EXPECT_EQ(times.size(), combats.size()) << "each hex's keys are its own";
}

// The sort orders the entries exactly as the standard library's unstable sort of the entries
// themselves with the column's ordering would, ties included: the list's order after a click is
// the same whatever way the keys are held.
TEST(PlannedCombatsSort, OrderIsTheStandardSortOfTheEntries_TiesIncluded)
{
    std::mt19937 random(11);
    std::vector<PlannedCombat> entries(200);
    for (int i = 0; i < 200; ++i) {
        PlannedCombat& e = entries[static_cast<std::size_t>(i)];
        // 200 entries share 16 hexes and a few values per key, so long runs of ties are certain.
        e.column = static_cast<int>(random() % 4);
        e.row = static_cast<int>(random() % 4);
        e.timeUsed = i;  // names the entry
        e.keys = makePlannedCombatKeys(e.column, e.row, static_cast<int>(random() % 3),
                                       static_cast<int>(random() % 3) - 1, 1, 67 + static_cast<int>(random() % 2) * 16,
                                       static_cast<int>(random() % 3));
        // With every bit set the sort takes the made-up keys as they are. Otherwise it would ask
        // for estimates, and this test sets up no scenario to estimate from.
        e.knownKeys = ~0u;
    }
    auto names = [](const std::vector<PlannedCombat>& combats) {
        std::vector<int> order;
        for (const PlannedCombat& c : combats)
            order.push_back(c.timeUsed);
        return order;
    };
    for (int column = 0; column < kPlannedCombatColumns; ++column) {
        for (bool ascending : {true, false}) {
            std::vector<PlannedCombat> plain = entries;
            // std::sort does not keep tied entries in place, but the same library given the same
            // answers to its comparisons makes the same moves. Sorting something lighter than
            // whole entries therefore gives this order, as long as the algorithm and the starting
            // order agree.
            std::sort(plain.begin(), plain.end(), [column, ascending](const PlannedCombat& a, const PlannedCombat& b) {
                return plannedCombatBefore(a.keys, b.keys, column, ascending);
            });
            std::vector<PlannedCombat> sorted = entries;
            sortPlannedCombats(sorted, column, ascending);
            EXPECT_EQ(names(sorted), names(plain)) << "column " << column << (ascending ? " up" : " down");
        }
    }
}

// ---- The dialog through the real window ----

class PlannedCombatsDialogTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        builder = std::make_unique<ScenarioBuilder>();
        programState = kStatePlay;
        currentSide = 0;
    }
    void TearDown() override
    {
        // The base is taken down while the scenario still exists, the reverse of SetUp, where the
        // builder is made after the base.
        ModalDialogTest::TearDown();
        builder.reset();
    }

    // `count` combats, attacker n at (n, 1) attacking (n, 2).
    void fillCombats(int count)
    {
        // Targets lie in columns 0 to count - 1, all in row 2, with no movement used. The column
        // alone thus identifies a combat, and sorting by row ties them all.
        for (int n = 0; n < count; ++n)
            addAttacker(*builder, 0, n, 1, n, 2);
    }
    // Six held hexes, each attacked by tanks, every second one also by riflemen of another
    // formation on a limited attack: the hexes' figures differ, and the mix of all attackers
    // differs from the ratio of the active ones.
    void fillFront()
    {
        builder->equipScenario();
        setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::ActiveDefender, true);
        builder->spotAll(0x0F);
        for (int force = 0; force < 2; ++force) {
            builder->formation(force, 0, 0, 10, 10);
            formationTable[force][0].state = 1;
        }
        builder->formation(0, 1, 0, 10, 10);
        formationTable[0][1].state = 1;
        auto unit = [this](int force, int column, int row, int type, int items, int formation) {
            CUnitType* u = builder->addUnit(force, column, row, 10, items);
            ScenarioBuilder::giveSlots(u, {{type, items}});
            builder->inFormation(u, formation);
            // Equal proficiency, readiness and supply leave the differences between hexes to
            // equipment, numbers, formation, orders and movement.
            u->proficiency = 50;
            u->readiness = 100;
            u->supply = 100;
            return u;
        };
        for (int n = 0; n < 6; ++n) {
            // Targets stand in columns 2, 5, 8, 11, 14 and 17. The gap of three leaves the hex to
            // the west of each free for the riflemen.
            const int column = 2 + n * 3;
            unit(1, column, 5, kEqRifle, 40 + n * 60, 0);
            CUnitType* tanks = unit(0, column, 4, kEqTank, 10 + n * 15, 0);
            tanks->targetColumn = column;
            tanks->targetRow = 5;
            tanks->fullMovement = 100;
            // Movement left falls from 100 to 25, so the share of the turn used grows from hex to
            // hex, up to 75 of 100.
            tanks->movementLeft = 100 - n * 15;
            setUnitStatus(tanks, kStatusAttack);
            if (n % 2 == 1) {
                CUnitType* riflemen = unit(0, column - 1, 5, kEqRifle, 200, 1);
                riflemen->targetColumn = column;
                riflemen->targetRow = 5;
                riflemen->fullMovement = 100;
                // The riflemen have used nothing, so the tanks' larger share still sets the hex's
                // time.
                riflemen->movementLeft = 100;
                setUnitStatus(riflemen, kStatusLimitedAttack);
            }
        }
    }
    // Gives null when the top dialog is something else, such as the planner, which the tests use
    // to tell where they are. The dialog stack must not be empty.
    static AllPlannedCombats* topList() { return dynamic_cast<AllPlannedCombats*>(dialogStack().back().get()); }
    // The buttons come in the order of the shown rows, so an index counts from the first visible
    // row and not from the first combat.
    static std::vector<WideTextButtonComponent*> hexButtons() { return allInTopDialog<WideTextButtonComponent>(); }
    static TextComponent* titleCell(int column) { return listTitleCell(*topList()->list, column); }
    static void clickTitle(int column) { clickListTitle(*topList()->list, column); }
    static std::string countText() { return topDialogTextWith("battles are planned."); }
    // Opens the list from its key and waits until it is closed.
    static void openAndWait()
    {
        // Steps must be in the script before this call, because they run inside the loop below.
        // One of them has to close the list, or the call does not return.
        openPlannedCombatsList();
        runModalLoop();
    }

    std::unique_ptr<ScenarioBuilder> builder;
};

TEST_F(PlannedCombatsDialogTest, NoAttacksShowZero_EscapeEnterAndOClose)
{
    // The list is opened anew for each key. The braces around 'O' make it an int like the other
    // two, as the loop's list needs a single element type.
    for (int key : {platform::VK_ESCAPE, platform::VK_RETURN, int{'O'}}) {
        std::string count;
        // The count is captured by reference, which holds because the step runs before openAndWait
        // returns; it is read before the key closes the dialog.
        script.add([&count, key] {
            count = countText();
            ScriptedSteps::pressKey(key);
        });
        openAndWait();
        EXPECT_EQ(count, "0 battles are planned.") << key;
        EXPECT_EQ(dialogCount(), 0) << key;
    }
}

TEST_F(PlannedCombatsDialogTest, OpensByARSelectingTheFirstCombatsAttackers_TitlesSortAndScrollToTheTop)
{
    fillCombats(20);
    script.add([] {
        ASSERT_NE(topList(), nullptr);
        AllPlannedCombatsPanel& list = *topList()->list;
        EXPECT_EQ(list.sortColumn, kPlannedCombatOpeningColumn);
        EXPECT_TRUE(list.sortAscending[kPlannedCombatOpeningColumn]);
        EXPECT_EQ(countText(), "20 battles are planned.");
        // Comparing the target column is enough, since no two of these combats share one.
        EXPECT_EQ(selectedUnit->targetColumn, list.combats.front().column) << "the first combat's attacker";
        for (const PlannedCombat& c : list.combats) {
            EXPECT_EQ(c.knownKeys & kWantEvery, kWantEvery) << "worked out when the list opened";
        }
        // Scrolled away first, so that the return to row 0 after the title click can be seen.
        list.scrollTo(3);
        clickTitle(0);  // Location: by column
        EXPECT_EQ(list.firstRow, 0);
        EXPECT_EQ(list.combats.front().column, 0);
        EXPECT_EQ(list.combats.back().column, 19);
        clickTitle(0);  // again: by row, which is the same for all, so any order, never outside
        EXPECT_EQ(list.combats.size(), 20u);
        EXPECT_FALSE(list.sortAscending[0]);
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    openAndWait();
    EXPECT_EQ(dialogCount(), 0);
}

// The cells read the figures the list worked out when it opened: each row shows what the hex's
// own figures give.
TEST_F(PlannedCombatsDialogTest, CellsShowEachHexsOwnFigures)
{
    fillFront();
    script.add([] {
        ASSERT_NE(topList(), nullptr);
        AllPlannedCombatsPanel& list = *topList()->list;
        ASSERT_EQ(list.combats.size(), 6u);
        std::set<std::string> losses;
        int mixedRows = 0;
        // Cells are built into a row panel of the test's own, so rows scrolled out of view are
        // checked too.
        for (int r = 0; r < list.rowCount(); ++r) {
            const PlannedCombat& combat = list.combats.at(static_cast<std::size_t>(r));
            const int c = combat.column;
            const int w = combat.row;
            StaticStackPanel row(false, 1, -1, -1, -1, -1, 0, "row");
            list.buildRowCells(row, r);
            ASSERT_EQ(row.children.size(), 6u);
            // A cell of another kind reads as "(none)", which fails the comparison with a clear
            // message instead of following a null pointer.
            auto text = [&row](std::size_t i) {
                auto* cell = dynamic_cast<TextComponent*>(row.children[i].get());
                return cell != nullptr ? cell->text : std::string("(none)");
            };
            AttackPlan plan;
            initAttackPlan(plan, 0, c, w);
            const std::string hex = std::to_string(c) + "," + std::to_string(w);
            EXPECT_EQ(text(1), plan.successEstimateText()) << hex;
            EXPECT_EQ(text(2), plan.lossEstimateText()) << hex;
            EXPECT_EQ(text(3), std::to_string(strengthMixPercent(currentSide, c, w, 1))) << hex;
            const int level = attackCooperationLevel(c, w);
            auto* cooperation = dynamic_cast<CooperationComponent*>(row.children[4].get());
            ASSERT_NE(cooperation, nullptr);
            // Levels 100, 83 and anything else, such as 67, map to the component's 0, 1 and 2.
            EXPECT_EQ(cooperation->cooperationLevel, level == 100 ? 0 : level == 83 ? 1 : 2) << hex;
            auto* progress = dynamic_cast<ProgressComponent*>(row.children[5].get());
            ASSERT_NE(progress, nullptr);
            EXPECT_EQ(progress->filledPips, std::clamp(plannedCombatTime(currentSide, c, w), 0, 10)) << hex;
            losses.insert(text(2));
            // Counts rows where the last argument, 0 or 1, makes a difference. Without one, the
            // check of cell 3 would also pass if the list showed the other figure.
            if (strengthMixPercent(currentSide, c, w, 0) != strengthMixPercent(currentSide, c, w, 1))
                ++mixedRows;
        }
        EXPECT_GE(losses.size(), 3u) << "the hexes' loss texts differ";
        EXPECT_GE(mixedRows, 1) << "a row whose mix and ratio differ";
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    openAndWait();
}

// Runs the same check after both clicks: the list is on top alone, anchored at the clicked hex,
// still scrolled to row 2, with one marked button.
TEST_F(PlannedCombatsDialogTest, RightClickAnchorsAtTheHexAtOnce_LeftClickReturnsAfterThePlanning)
{
    fillCombats(20);
    for (int button : {1, 0}) {
        script.add([this, button] {
            ASSERT_NE(topList(), nullptr);
            topList()->list->scrollTo(2);
            dialogStack().back()->RefreshDialog();
            WideTextButtonComponent* hex = hexButtons().at(1);  // row 3
            // Copied, because the left click takes the list away and a reference into its combats
            // would dangle by the time of the check.
            const PlannedCombat combat = topList()->list->combats.at(3);
            if (button == 1) {
                bool sound = true;
                hex->clickAction(1, &sound);
            } else {
                ScriptedSteps::clickComponent(*hex);
            }
            // Captures by value, since it is queued and runs after this step has returned.
            auto check = [combat, button] {
                ASSERT_NE(topList(), nullptr) << button;
                EXPECT_EQ(dialogCount(), 1) << button;
                EXPECT_EQ(topList()->anchorColumn, combat.column) << button;
                EXPECT_EQ(topList()->anchorRow, combat.row) << button;
                // The scroll position must survive as well; a list reopened at the top would show
                // firstRow 0.
                EXPECT_EQ(topList()->list->firstRow, 2) << button;
                int marked = 0;
                for (WideTextButtonComponent* b : hexButtons())
                    if (b->captionColour == 2) {
                        ++marked;
                        EXPECT_EQ(b->caption, std::to_string(combat.column) + "," + std::to_string(combat.row));
                    }
                EXPECT_EQ(marked, 1) << button;
                ScriptedSteps::pressKey(platform::VK_ESCAPE);
            };
            if (button == 1) {
                script.add(check);
                return;
            }
            // The planning took the list's place; closing it brings the list back.
            script.add([this, check, combat] {
                auto planner = std::dynamic_pointer_cast<CombatDialogNew>(dialogStack().back());
                EXPECT_NE(planner, nullptr);
                // An expectation and a branch are used instead of an assertion, which would leave
                // the step early, without the Escape and without queuing the check.
                if (planner != nullptr) {
                    EXPECT_EQ(planner->plan.column, combat.column);
                    EXPECT_EQ(planner->plan.row, combat.row);
                }
                ScriptedSteps::pressKey(platform::VK_ESCAPE);
                script.add(check);
            });
        });
        openAndWait();
        EXPECT_EQ(dialogCount(), 0) << button;
        // An empty script proves that the queued check really ran; had the list closed too soon,
        // its expectations would have been skipped silently.
        EXPECT_TRUE(script.empty()) << button;
    }
}

// The location button reopens the list from the planner's completion function: however often the
// player goes to the planner and back, every step runs in the loop the list was opened in (a loop
// nested per trip would run the later steps deeper down the stack).
TEST_F(PlannedCombatsDialogTest, TenTripsToThePlannerAndBack_RunInTheLoopTheListOpenedIn)
{
    fillCombats(3);
    constexpr int kTrips = 10;
    int trips = 0;
    std::vector<std::uintptr_t> frames;
    // Both functions are declared before either is defined, since each queues the other. Their
    // reference captures hold because these locals outlive openAndWait.
    std::function<void()> toPlanner;
    std::function<void()> backToList;
    toPlanner = [&] {
        ASSERT_NE(topList(), nullptr) << trips;
        EXPECT_EQ(countModalDialogs(), 1) << trips;
        // The frame address of this step stands for the depth of the stack: run from the same loop
        // it repeats, while a loop nested inside another would put it elsewhere.
        frames.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
        ScriptedSteps::clickComponent(*hexButtons().at(0));
        script.add(backToList);
    };
    backToList = [&] {
        EXPECT_NE(std::dynamic_pointer_cast<CombatDialogNew>(dialogStack().back()), nullptr) << trips;
        // One modal dialog means that the planner has replaced the list and does not lie on top of
        // it.
        EXPECT_EQ(countModalDialogs(), 1) << trips;
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
        // Trips 1 to 9 queue another visit; the tenth queues an Escape that closes the reopened
        // list and so ends the loop.
        if (++trips < kTrips)
            script.add(toPlanner);
        else
            script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
    };
    script.add(toPlanner);
    openAndWait();
    EXPECT_EQ(trips, kTrips);
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_TRUE(script.empty());
    // Confirms that a frame was recorded on every trip before the first one is used as the measure
    // for the rest.
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kTrips));
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], frames.front()) << "trip " << i;
}

}  // namespace
}  // namespace zarvonne::test
