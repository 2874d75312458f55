// The expected and the recent reinforcement lists: which units each lists (reinforcements at the
// edge of the announced turns, withdrawals by certain turn events, arrivals and withdrawals since
// the turn start), the turn a row shows, the column orders both ways, and the rows' actions as
// the player clicks them.
#include "dialogs/information/expected_reinforcements.h"
#include "dialogs/information/recent_reinforcements.h"

#include "dialogs/information/scroll_pictures.h"
#include "dialogs/units/list_dialog_fixture.h"

#include "dialogs/units/unit_dialog.h"
#include "model/hex_map.h"
#include "model/player_prompts.h"
#include "model/scenario_state.h"
#include "platform/virtual_keys.h"
#include "model/unit_status_text.h"
#include "model/unit_table.h"
#include "ui/dialog_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Checks the lists of expected and recent changes to a force, from the test of whether a unit
// belongs, through sort keys and comparators, to the rows as drawn and clicked. Units and events
// are written into the shared tables, which the list functions then read. Checking a unit for the
// expected list also writes its withdrawal turn into the unit's entry, where expectedTurnOf finds
// it, so that check has to come before the turn is read. Sorts are run by whole keys and by
// leading words, and both must give the same order.
constexpr int kTurnTrigger = 3;
constexpr int kWithdrawUnit = 12;
constexpr int kWithdrawArmy = 36;
constexpr int kDisbandUnit = 64;

// Adds to the list fixture ways to make arriving units, units on the map and turn events, and to
// read back the rows of either list. The units made by its helpers belong to force 0.
class ReinforcementListsTest : public ListDialogTest {
protected:
    // A live turn event (waiting) with the given chance.
    void turnEvent(int index, int effect, int turn, int value, int chance = 100)
    {
        builder->event(index, kTurnTrigger, effect, turn, value);
        // Chance and state are set after the builder has written the event, so the values given
        // here are the ones that stand.
        eventTable[index].chance = chance;
        eventTable[index].state = 2;
    }
    CUnitType* reinforcement(const char* name, int entry, int column = 7, int row = 8)
    {
        CUnitType* unit = OrderOfBattle::named(builder->addUnitOffMap(0), name);
        replaceUnitStatus(unit, kStatusArrivingOnTurn);
        // Entry counts turns from 0, while the list shows them from 1: an entry of 5 reads as turn
        // 6.
        unit->entry = entry;
        unit->targetColumn = column;
        unit->targetRow = row;
        return unit;
    }
    CUnitType* onMap(const char* name, int column, int row, int iconType = 10)
    {
        return OrderOfBattle::named(builder->addUnit(0, column, row, iconType), name);
    }
    static std::vector<std::string> namesOf(const std::vector<CUnitType*>& units)
    {
        std::vector<std::string> names;
        for (const CUnitType* unit : units)
            names.emplace_back(unitName(unit));
        return names;
    }
    // The names of the shown rows: the fourth cell of an expected row, the first of a recent one.
    static std::vector<std::string> shownNames(const BaseScrollingStackPanel& list, std::size_t cell)
    {
        std::vector<std::string> names;
        bool header = true;
        for (const ComponentPtr& child : list.dataPanel->children) {
            auto* row = dynamic_cast<BaseStackPanel*>(child.get());
            // Children that are not rows, or that have too few cells, are passed over before the
            // header is looked for, so they are not mistaken for it.
            if (row == nullptr || row->children.size() <= cell)
                continue;
            // The first row that fits is the column header, and its cell would otherwise be taken
            // for a unit's name.
            if (header) {
                header = false;
                continue;
            }
            const BaseComponent* c = row->children[cell].get();
            // A name is a button where it can be clicked and a plain text where it cannot, so both
            // kinds are read; without the second, withdrawn units would be missing from the recent
            // list.
            if (auto* b = dynamic_cast<const WideTextButtonComponent*>(c))
                names.push_back(b->caption);
            else if (auto* t = dynamic_cast<const TextComponent*>(c))
                names.push_back(t->text);
        }
        return names;
    }
    static bool shows(const std::string& text)
    {
        const std::vector<std::string> all = texts();
        return std::ranges::find(all, text) != all.end();
    }
    static ReinforcementsExpectedStackPanel& expected()
    {
        // Call this only while the expected list is the top dialog. The reference is good only as
        // long as that dialog lives, so it has to be fetched again after the list is closed and
        // reopened.
        return *std::dynamic_pointer_cast<ReinforcementsExpectedDialogNew>(dialogStack().back())->list;
    }
    static ReinforcementsRecentStackPanel& recent()
    {
        return *std::dynamic_pointer_cast<ReinforcementsRecentDialogNew>(dialogStack().back())->list;
    }
};

TEST_F(ReinforcementListsTest, Expected_ListsReinforcementsUpToTenTurnsPastTheLast_UnlessTheScenarioIsOver)
{
    // The limits used below rest on this number: the last turn 20 plus 10 makes entry 30 the last
    // one listed and 31 the first left out.
    ASSERT_EQ(scenarioCalendar.finalTurn, 20);
    CUnitType* atEdge = reinforcement("Edge", 30);
    CUnitType* beyond = reinforcement("Beyond", 31);
    CUnitType* past = reinforcement("Past", 2);
    CUnitType* negative = reinforcement("Negative", -5);
    CUnitType* empty = reinforcement("Empty", 5);
    // A unit without equipment is not listed whether the scenario is over or not.
    empty->slots[0].number = 0;
    struct Case {
        const CUnitType* unit;
        bool listed;
        bool listedWhenOver;
    };
    // Only Beyond changes with the flag: once the scenario is over, the limit of ten turns no
    // longer applies.
    const Case cases[] = {
        {atEdge, true, true}, {beyond, false, true}, {past, true, true}, {negative, true, true}, {empty, false, false},
    };
    for (const int over : {0, 1}) {
        scenarioVariables.scenarioIsOver = over;
        for (const Case& c : cases)
            EXPECT_EQ(isExpectedChange(const_cast<CUnitType*>(c.unit)), over != 0 ? c.listedWhenOver : c.listed)
                << unitName(c.unit) << " over " << over;
    }
    scenarioVariables.scenarioIsOver = 0;
    EXPECT_FALSE(isExpectedChange(nullptr));
    EXPECT_FALSE(isExpectedChange(nullUnit));

    // A past or negative ENTRY shows the next turn, numbered from 1; a far one stops at 1000.
    scenarioCalendar.currentTurn = 6;
    // The current turn 6 is counted from 0, so the next is 7 and is shown as 8. Entry 30 still
    // lies ahead and reads 31.
    EXPECT_EQ(expectedTurnOf(past) + 1, 8);
    EXPECT_EQ(expectedTurnOf(negative) + 1, 8);
    EXPECT_EQ(expectedTurnOf(atEdge) + 1, 31);
    // The far entry is held at 999, which the added 1 turns into 1000.
    beyond->entry = 50000;
    EXPECT_EQ(expectedTurnOf(beyond) + 1, 1000);
}

TEST_F(ReinforcementListsTest, Expected_LocationReadsTheArrivalHex_OrOffMapOutsideTheMap)
{
    const std::string last = std::to_string(mapMaxColumn) + "," + std::to_string(mapMaxRow);
    struct Case {
        int column, row;
        std::string shown;
    };
    // The highest column and row still belong to the map and one more does not. A single
    // coordinate outside is enough for "Off map", even when the other is good.
    const Case cases[] = {
        {7, 8, "7,8"},
        {0, 0, "0,0"},
        {mapMaxColumn, mapMaxRow, last},
        {-1, -1, "Off map"},
        {-1, 5, "Off map"},
        {5, -1, "Off map"},
        {mapMaxColumn + 1, 5, "Off map"},
        {5, mapMaxRow + 1, "Off map"},
        {30000, 30000, "Off map"},
    };
    for (const Case& c : cases) {
        CUnitType* unit = reinforcement("Arriving", 5, c.column, c.row);
        EXPECT_EQ(expectedLocationText(unit), c.shown) << c.column << "," << c.row;
    }
    // A unit standing on the map reads its own hex, not where it was to arrive.
    CUnitType* standing = onMap("Standing", 4, 6);
    // Were the text taken from the arrival hex, these values would make it read "Off map".
    standing->targetColumn = -1;
    standing->targetRow = -1;
    EXPECT_EQ(expectedLocationText(standing), "4,6");
}

TEST_F(ReinforcementListsTest, Expected_WithdrawalsByCertainLiveTurnEvents_TheEarlierTurnWrittenToEntry)
{
    CUnitType* both = onMap("Both", 3, 3);
    CUnitType* armyMate = onMap("Mate", 4, 4);                // same colour group as Both
    CUnitType* otherGroup = onMap("Other", 5, 5, 10 + 128);   // colour group 1
    CUnitType* disbanded = onMap("Disbanded", 6, 6, 10 + 128);
    CUnitType* unlikely = onMap("Unlikely", 7, 7, 10 + 128);
    CUnitType* offMap = OrderOfBattle::named(builder->addUnitOffMap(0, 10 + 128), "Away");
    CUnitType* armyName = OrderOfBattle::named(builder->addUnitOffMap(0), "Army");
    turnEvent(0, kWithdrawUnit, 12, getUnitIndex(both));
    // The unit named by an army event serves to point out a colour group. The unit Army is itself
    // off the map, yet its event withdraws Both and Mate, which share its group.
    turnEvent(1, kWithdrawArmy, 9, getUnitIndex(armyName));
    turnEvent(2, kDisbandUnit, 14, getUnitIndex(disbanded));
    // Only a chance of 100 counts as certain, so 99 keeps this unit off the list.
    turnEvent(3, kWithdrawUnit, 4, getUnitIndex(unlikely), 99);
    turnEvent(4, kWithdrawUnit, 3, getUnitIndex(offMap));
    // Events a file may bring that name nothing or lie outside their ranges: read, never listed.
    turnEvent(5, kWithdrawArmy, 2, 999999);
    // -1 and kUnitCount lie just outside the table at either end, so an index used without a range
    // check would read past it.
    turnEvent(6, kWithdrawUnit, 2, -1);
    turnEvent(11, kWithdrawUnit, 2, kUnitCount);
    turnEvent(12, kDisbandUnit, 2, INT32_MAX);
    // Other is named by three events for turn 1, each with one thing wrong: a state that is not
    // live, an effect that is none of the three looked for, and a trigger other than the turn. If
    // any of them counted, it would be listed.
    turnEvent(7, kWithdrawUnit, 1, getUnitIndex(otherGroup));
    eventTable[7].state = 1;  // not yet armed
    turnEvent(8, 74, 1, getUnitIndex(otherGroup));
    turnEvent(9, kWithdrawUnit, 1, getUnitIndex(otherGroup));
    eventTable[9].trigger = 16;
    // An army event naming an empty record of the table (colour group 0 as Both's) withdraws no army.
    turnEvent(13, kWithdrawArmy, 5, kUnitCount - 1);

    struct Case {
        CUnitType* unit;
        bool listed;
        int entry;
    };
    const Case cases[] = {
        {both, true, 9},       // the army's turn 9 before its own 12
        {armyMate, true, 9},   // only the army's
        {disbanded, true, 14},
        {unlikely, false, 0},  // chance 99
        {offMap, false, 0},    // not on the map
        {otherGroup, false, 0},
    };
    // Built once, after the last of the events above, and handed to each check; the call without
    // it further down has to see an event added later.
    const WithdrawalTurns withdrawals = indexWithdrawalEvents();
    for (const Case& c : cases) {
        // Cleared first, so that an entry found afterwards can only have been written by the check
        // itself. Units that are not listed keep the 0.
        c.unit->entry = 0;
        EXPECT_EQ(isExpectedChange(c.unit, withdrawals), c.listed) << unitName(c.unit);
        EXPECT_EQ(c.unit->entry, c.entry) << unitName(c.unit);
    }
    // Entry 9 lies ahead of both current turns, so it is shown as 9 + 1 = 10 in either case.
    for (const int current : {0, 7}) {
        scenarioCalendar.currentTurn = current;
        EXPECT_EQ(expectedTurnOf(both) + 1, 10) << current;
    }
    // At turn 8 the next turn is 9, the entry itself, shown as 10. At turn 9 the entry is no
    // longer ahead, so the next turn, 10, is shown as 11.
    scenarioCalendar.currentTurn = 8;
    EXPECT_EQ(expectedTurnOf(both) + 1, 10);
    scenarioCalendar.currentTurn = 9;
    EXPECT_EQ(expectedTurnOf(both) + 1, 11);

    // Equal turns: the army's event counts (the same turn either way).
    turnEvent(10, kWithdrawUnit, 9, getUnitIndex(armyMate));
    EXPECT_TRUE(isExpectedChange(armyMate));
    EXPECT_EQ(armyMate->entry, 9);
}

TEST_F(ReinforcementListsTest, Expected_ComparatorsBothWays_SortingTwiceLeavesEveryEntryAsCollected)
{
    // The numbers are chosen so that each column gives its own order: entries 5, 4, 6 and 7, and
    // hexes (3,9), (9,3), (3,2) and (2,8). Two units share column 3, so there the row has to
    // decide.
    CUnitType* unit9 = reinforcement("Unit 9", 5, 3, 9);
    CUnitType* unit10 = reinforcement("Unit 10", 4, 9, 3);
    CUnitType* third = reinforcement("Alpha", 6, 3, 2);
    CUnitType* withdrawn = onMap("Bravo", 2, 8);
    turnEvent(0, kWithdrawUnit, 7, getUnitIndex(withdrawn));
    // Collecting is what writes turn 7 into the withdrawn unit's entry. The entries are therefore
    // noted only after it, and the sorts must not alter them.
    std::vector<CUnitType*> collected = collectExpectedUnits(0);
    ASSERT_EQ(namesOf(collected), (std::vector<std::string>{"Unit 9", "Unit 10", "Alpha", "Bravo"}));
    const std::vector<int> entries = {unit9->entry, unit10->entry, third->entry, withdrawn->entry};
    EXPECT_EQ(withdrawn->entry, 7);

    const auto sorted = [&](int column, bool ascending) {
        std::vector<CUnitType*> units = collected;
        // An empty entry goes in with the units to show that it ends up last whichever way the
        // column is sorted.
        units.push_back(nullptr);
        const auto key = [&](CUnitType* u) { return expectedSortKey(u, column); };
        const auto before = [&](const ExpectedSortKey& a, const ExpectedSortKey& b) {
            return expectedOrdersBefore(column, ascending, a, b);
        };
        std::vector<CUnitType*> plain = units;
        stableSortByKeys(plain, key, before);
        // The list sorts on the keys' leading words: the same order.
        stableSortByLeads(units, key, [&](const ExpectedSortKey& k) { return expectedSortLead(column, ascending, k); },
                          before);
        EXPECT_EQ(units, plain) << column << " " << ascending;
        EXPECT_EQ(units.back(), nullptr) << "empty entries stay last";
        // The empty entry is taken off again, since namesOf asks for the name of every element.
        units.pop_back();
        return namesOf(units);
    };
    struct Case {
        int column;
        bool ascending;
        std::vector<std::string> order;
    };
    // Names are compared with their numbers read as numbers, so Unit 9 comes before Unit 10. By
    // location the first order goes by column (2, 3, 3, 9, with rows 2 and 9 settling the tie) and
    // the second by row (2, 3, 8, 9).
    const Case cases[] = {
        {kExpectedTurnColumn, true, {"Unit 10", "Unit 9", "Alpha", "Bravo"}},
        {kExpectedTurnColumn, false, {"Bravo", "Alpha", "Unit 9", "Unit 10"}},
        {kExpectedDateColumn, true, {"Unit 10", "Unit 9", "Alpha", "Bravo"}},
        // First click by column then row, the second by row then column; both ascending.
        {kExpectedLocationColumn, true, {"Bravo", "Alpha", "Unit 9", "Unit 10"}},
        {kExpectedLocationColumn, false, {"Alpha", "Unit 10", "Bravo", "Unit 9"}},
        {kExpectedUnitColumn, true, {"Alpha", "Bravo", "Unit 9", "Unit 10"}},
        {kExpectedUnitColumn, false, {"Unit 10", "Unit 9", "Bravo", "Alpha"}},
        // No air units: the order stays as it was.
        {kExpectedIconTypeColumn, true, {"Unit 9", "Unit 10", "Alpha", "Bravo"}},
        {kExpectedUnitInfoColumn, true, {"Unit 9", "Unit 10", "Alpha", "Bravo"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sorted(c.column, c.ascending), c.order) << c.column << " " << c.ascending;
    // The withdrawal's ENTRY is as the collection wrote it, whatever the sorts did.
    EXPECT_EQ((std::vector<int>{unit9->entry, unit10->entry, third->entry, withdrawn->entry}), entries);
}

// The list sorts on the leading words of its keys and asks the comparator only when those are
// equal: every column both ways must give the comparator's own stable order, over keys with ties,
// negative values, air and ground units, unlisted entries, and names that agree in their first 16
// key bytes and differ after them.
TEST(ExpectedSortLeads, OrderAsTheComparatorDoesInEveryColumnBothWays)
{
    // The raw material of one sort key. Since only the keys are compared, no units or tables are
    // needed.
    struct Made {
        bool listed;
        bool air;
        int first;
        int second;
        std::string name;
    };
    // The names test where leading words stop being enough: the first 16 letters of the
    // "Reconnaissance" names agree, "Battalion Groups" and "Battalion Groupt" part only at the
    // 16th, and the last three differ after 60 equal letters. Others differ only in case or in a
    // leading zero.
    const std::vector<std::string> names = {"Unit 9", "Unit 10", "Unit 010", "unit 9", "Alpha", "",
                                            "Reconnaissance Squadron", "Reconnaissance Squadron 7",
                                            "Reconnaissance Squadron 12", "Reconnaissance Squadrons",
                                            "Battalion Groups", "Battalion Groupt", "\xc3\xa9" "clair",
                                            std::string(60, 'x') + "1", std::string(60, 'x') + "01",
                                            std::string(60, 'x') + "2"};
    // The fixed seed gives the same numbers in every run, so a failure can be repeated.
    std::mt19937 random(11);
    std::vector<Made> made;
    // Roughly one key in nine is unlisted and one in three is air. The numbers run from -3 to 3
    // and from -2 to 2, and 300 entries share 16 names, so ties are certain. Values inside braces
    // are worked out from left to right, which keeps the draws in a fixed order.
    for (int i = 0; i < 300; ++i)
        made.push_back({random() % 9 != 0, random() % 3 == 0, static_cast<int>(random() % 7) - 3,
                        static_cast<int>(random() % 5) - 2, names[random() % names.size()]});
    // Plain indices are sorted in place of the keys, so two entries with equal keys can still be
    // told apart and a sort that swapped them would be noticed.
    std::vector<int> entries(made.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = static_cast<int>(i);
    const auto key = [&](int i) {
        ExpectedSortKey k;
        const Made& m = made[static_cast<std::size_t>(i)];
        k.listed = m.listed;
        k.air = m.air;
        k.first = m.first;
        k.second = m.second;
        k.text = NaturalKey(m.name);
        return k;
    };
    for (int column = 0; column < kExpectedColumnCount; ++column)
        for (const bool ascending : {true, false}) {
            const auto before = [&](const ExpectedSortKey& a, const ExpectedSortKey& b) {
                return expectedOrdersBefore(column, ascending, a, b);
            };
            std::vector<int> plain = entries;
            // The sort by whole keys is the yardstick; the one by leading words must match it
            // entry for entry, ties included.
            stableSortByKeys(plain, key, before);
            std::vector<int> led = entries;
            stableSortByLeads(led, key, [&](const ExpectedSortKey& k) { return expectedSortLead(column, ascending, k); },
                              before);
            EXPECT_EQ(led, plain) << "column " << column << (ascending ? " ascending" : " descending");
        }
}

// The keys of a sorted list are read in the order the units lie in the table: each position
// must still get its own unit's key, whatever order the entries are in.
TEST(TableReadOrder, PositionsByTableIndex_StableForRepeats_OthersLastInTheirOrder)
{
    // A unit that is a real object but no part of the unit table, so it has no table index.
    CUnitType outsider{};
    // The units of the table lie side by side, so u + n is the unit with index n.
    CUnitType* const u = unitAt(0);
    struct Case {
        const char* what;
        std::vector<CUnitType*> units;
        std::vector<std::uint32_t> order;
    };
    // Each expected list names positions in units, in the order they are to be read. With both
    // forces, positions 0 to 3 hold the indices kUnitsPerForce + 2, 7, 5 and kUnitsPerForce; the
    // lowest, 5, is at position 2, then come 1, 3 and 0. nullptr, nullUnit and the outsider have
    // no place in the table and follow at the end in their given order.
    const Case cases[] = {
        {"none", {}, {}},
        {"in table order", {u + 3, u + 4, u + 9}, {0, 1, 2}},
        {"reversed", {u + 9, u + 4, u + 3}, {2, 1, 0}},
        {"both forces, the lowest index not first", {u + kUnitsPerForce + 2, u + 7, u + 5, u + kUnitsPerForce},
         {2, 1, 3, 0}},
        {"the table's first and last", {u + kUnitCount - 1, u}, {1, 0}},
        {"a unit twice keeps its positions' order", {u + 8, u + 2, u + 8, u + 2}, {1, 3, 0, 2}},
        {"in table order with a unit twice", {u, u + 2, u + 2, u + 5}, {0, 1, 2, 3}},
        {"in table order but the last", {u + 1, u + 5, u + 9, u + 3}, {0, 3, 1, 2}},
        {"in table order then one outside", {u + 1, u + 4, nullptr, u + 6}, {0, 1, 3, 2}},
        {"outside the table", {nullptr, u + 6, nullUnit, &outsider, u + 1}, {4, 1, 0, 2, 3}},
        {"only outside the table", {&outsider, nullptr}, {0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> order = {99, 98};  // what was there before is replaced
        tableReadOrder(c.units, order);
        EXPECT_EQ(order, c.order) << c.what;
    }
}

TEST_F(ReinforcementListsTest, Expected_SortsOfShuffledUnitsGiveEachPositionItsOwnUnitsKey)
{
    // "Unit 9" appears twice and "alpha" differs from "Alpha" only in case, so the sort by name
    // has close and equal keys to settle.
    const std::vector<std::string> names = {"Unit 9", "Unit 10", "Alpha", "Bravo", "Unit 9", "alpha", "Zulu 3"};
    std::vector<CUnitType*> units;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The entries repeat 1, 2, 3, which leaves ties in the turn column; these must keep the
        // shuffled order.
        CUnitType* unit = reinforcement(names[i].c_str(), static_cast<int>(i % 3) + 1);
        // Arrival hexes by table index and names apart from it: no column agrees with the table.
        unit->targetColumn = static_cast<int>(names.size() - i);
        // i * 5 % 7 gives the rows 0, 5, 3, 1, 6, 4, 2, each of them once, while the columns fall
        // from 7 to 1.
        unit->targetRow = static_cast<int>(i * 5 % 7);
        units.push_back(unit);
    }
    // One unit stands in the list twice, so reading keys by table order has to serve two positions
    // from the same unit.
    units.push_back(units[2]);
    units.push_back(nullptr);
    std::mt19937 random(5);
    for (int round = 0; round < 6; ++round) {
        // The library may turn the same seed into different shuffles on different platforms; the
        // checks do not depend on which one comes out, as the expected order is worked out anew
        // each round.
        std::shuffle(units.begin(), units.end(), random);
        for (const int column : {kExpectedTurnColumn, kExpectedLocationColumn, kExpectedUnitColumn})
            for (const bool ascending : {true, false}) {
                const auto before = [&](const ExpectedSortKey& a, const ExpectedSortKey& b) {
                    return expectedOrdersBefore(column, ascending, a, b);
                };
                // The comparator on keys made in the entries' own order.
                std::vector<CUnitType*> expected = units;
                // The yardstick makes both keys afresh for every comparison, straight from the two
                // units compared, so no key can end up at the wrong position.
                std::stable_sort(expected.begin(), expected.end(), [&](CUnitType* a, CUnitType* b) {
                    return before(expectedSortKey(a, column), expectedSortKey(b, column));
                });
                const auto key = [column](CUnitType* unit) { return expectedSortKey(unit, column); };
                std::vector<CUnitType*> byKeys = units;
                stableSortByKeys(byKeys, key, before);
                std::vector<CUnitType*> byLeads = units;
                stableSortByLeads(
                    byLeads, key, [&](const ExpectedSortKey& k) { return expectedSortLead(column, ascending, k); },
                    before);
                EXPECT_EQ(byKeys, expected) << column << " " << ascending;
                EXPECT_EQ(byLeads, expected) << column << " " << ascending;
            }
    }
}

TEST_F(ReinforcementListsTest, Expected_AirUnitsFirst_ByStrengthOneWay_ByFireRangeTheOther)
{
    // Keys are filled in by hand: in the icon type column first holds the strength and second the
    // fire range.
    const auto key = [](bool air, int strength, int fireRange) {
        ExpectedSortKey k;
        k.listed = true;
        k.air = air;
        k.first = strength;
        k.second = fireRange;
        return k;
    };
    const ExpectedSortKey ground = key(false, 0, 0);
    const ExpectedSortKey strongShort = key(true, 50, 1);
    const ExpectedSortKey weakLong = key(true, 10, 9);
    const ExpectedSortKey unlisted{};
    // These answers must not turn round with the direction: air units stand before ground units
    // and unlisted entries last, both ways.
    for (const bool ascending : {true, false}) {
        EXPECT_TRUE(expectedOrdersBefore(kExpectedIconTypeColumn, ascending, weakLong, ground));
        EXPECT_FALSE(expectedOrdersBefore(kExpectedIconTypeColumn, ascending, ground, strongShort));
        // A key must not come before itself; a sort relies on this to treat two ground units as
        // equal and leave them in their order.
        EXPECT_FALSE(expectedOrdersBefore(kExpectedIconTypeColumn, ascending, ground, ground));
        EXPECT_TRUE(expectedOrdersBefore(kExpectedIconTypeColumn, ascending, ground, unlisted));
        EXPECT_FALSE(expectedOrdersBefore(kExpectedIconTypeColumn, ascending, unlisted, ground));
    }
    // One unit is stronger and the other reaches further, so changing the direction has to swap
    // them.
    EXPECT_TRUE(expectedOrdersBefore(kExpectedIconTypeColumn, true, weakLong, strongShort));
    EXPECT_TRUE(expectedOrdersBefore(kExpectedIconTypeColumn, false, strongShort, weakLong));
}

TEST_F(ReinforcementListsTest, Expected_TheListShowsRowsSortsByTitleClicks_UnitInfoIsInert_EscapeCloses)
{
    reinforcement("Unit 9", 5);
    reinforcement("Unit 10", 4);
    CUnitType* leaving = onMap("Alpha", 2, 2);
    turnEvent(0, kWithdrawUnit, 7, getUnitIndex(leaving));
    // Selected before the list opens, since its row is checked for the highlight colour at the
    // end.
    selectedUnit = leaving;
    openExpectedReinforcements();
    ASSERT_EQ(dialogStack().back()->dialogId(), kExpectedDialogId);
    EXPECT_FALSE(dialogStack().back()->showCloseBox);
    // Opened sorted by turn.
    EXPECT_EQ(shownNames(expected(), 3), (std::vector<std::string>{"Unit 10", "Unit 9", "Alpha"}));
    // Turns are shown from 1: the entries 4, 5 and 7 read 5, 6 and 8, the last being the turn the
    // event gives Alpha.
    EXPECT_EQ(firstCells(expected()), (std::vector<std::string>{"5", "6", "8"}));
    EXPECT_TRUE(shows("(Withdraws)"));
    ASSERT_NE(title("Unit"), nullptr);
    // The first click on a title sorts upwards and a second one on the same title turns the order
    // round.
    leftClick(*title("Unit"));
    EXPECT_EQ(shownNames(expected(), 3), (std::vector<std::string>{"Alpha", "Unit 9", "Unit 10"}));
    leftClick(*title("Unit"));
    EXPECT_EQ(shownNames(expected(), 3), (std::vector<std::string>{"Unit 10", "Unit 9", "Alpha"}));
    // The order stays as the last click on Unit left it, which shows that this title neither sorts
    // nor reverses.
    leftClick(*title("Unit Info"));
    EXPECT_EQ(shownNames(expected(), 3), (std::vector<std::string>{"Unit 10", "Unit 9", "Alpha"}));
    // The selected unit's texts are drawn in the highlighted sheet's colour.
    TextComponent* alphaName = nullptr;
    TextComponent* otherName = nullptr;
    // The texts are looked up after the last click on a title, because the rows as they now stand
    // are the ones on the screen.
    for (TextComponent* t : allInTopDialog<TextComponent>()) {
        if (t->text == "Alpha")
            alphaName = t;
        if (t->text == "Unit 9")
            otherName = t;
    }
    ASSERT_NE(alphaName, nullptr);
    ASSERT_NE(otherName, nullptr);
    // The highlight is checked in the drawn picture: the selected unit's name has pixels of this
    // colour near it, and the other name has none.
    EXPECT_GT(pixelsNear(*alphaName, kSelectedText), 0);
    EXPECT_EQ(pixelsNear(*otherName, kSelectedText), 0);
    key(platform::VK_ESCAPE);
    EXPECT_TRUE(dialogStack().empty());
}

TEST_F(ReinforcementListsTest, Expected_AForceWithoutChangesShowsOnlyTheHeader)
{
    // A unit that stands on the map with no event to withdraw it is no change, so rowCount, which
    // leaves out the header, is 0.
    onMap("Alpha", 2, 2);
    openExpectedReinforcements();
    EXPECT_EQ(expected().rowCount(), 0);
    EXPECT_TRUE(firstCells(expected()).empty());
    EXPECT_NE(title("Turn"), nullptr);
}

TEST_F(ReinforcementListsTest, Recent_ListsArrivalsAndWithdrawalsWithEquipment_NotTheDestroyedOrDisbanded)
{
    CUnitType* arrived = onMap("Arrived", 3, 3);
    // The mark puts a unit on the recent list. Destroyed has it too but is kept off, because its
    // only equipment slot here is emptied.
    arrived->characteristics |= kArrivedMark | kCharCommitted | kCharInSupply;
    CUnitType* destroyed = onMap("Destroyed", 4, 4);
    destroyed->characteristics |= kArrivedMark;
    destroyed->slots[0].number = 0;
    CUnitType* withdrawn = OrderOfBattle::named(builder->addUnitOffMap(0), "Withdrawn");
    replaceUnitStatus(withdrawn, kStatusWithdrawn);
    // Withdrawn has left the map but still has its equipment and the mark for a recent withdrawal.
    // Disbanded has the same status without either, and so does not appear.
    withdrawn->characteristics |= kCharWithdrawn | kWithdrawnMark;
    CUnitType* disbanded = OrderOfBattle::named(builder->addUnitOffMap(0), "Disbanded");
    replaceUnitStatus(disbanded, kStatusWithdrawn);
    disbanded->characteristics |= kCharWithdrawn;
    disbanded->slots[0].number = 0;
    onMap("Quiet", 5, 5);
    EXPECT_EQ(namesOf(collectRecentUnits(0)), (std::vector<std::string>{"Arrived", "Withdrawn"}));
    // The lists are kept by force, and nothing was added to force 1.
    EXPECT_TRUE(collectRecentUnits(1).empty());

    openRecentReinforcements();
    ASSERT_EQ(dialogStack().back()->dialogId(), kRecentDialogId);
    // The arrived unit's name and mission are buttons; the withdrawn unit's are plain texts.
    EXPECT_NE(buttonCaptioned("Arrived"), nullptr);
    EXPECT_EQ(buttonCaptioned("Withdrawn"), nullptr);
    EXPECT_TRUE(shows("Withdrawn"));
    EXPECT_EQ(shownNames(recent(), 0), (std::vector<std::string>{"Arrived", "Withdrawn"}));
    // The first click on this title turns the names downwards, where the same click in the
    // expected list, which opens sorted by turn, sorts them upwards.
    leftClick(*title("Unit"));
    EXPECT_EQ(shownNames(recent(), 0), (std::vector<std::string>{"Withdrawn", "Arrived"}));
    leftClick(*title("Unit Info"));
    EXPECT_EQ(shownNames(recent(), 0), (std::vector<std::string>{"Withdrawn", "Arrived"}));

    // The turn start clears both marks: the list is empty.
    closeAllDialogs();
    for (CUnitType* unit : {arrived, withdrawn})
        unit->characteristics &= ~(kArrivedMark | kWithdrawnMark);
    EXPECT_TRUE(collectRecentUnits(0).empty());
}

TEST_F(ReinforcementListsTest, Recent_NameLeftClickSelectsAndCloses_RightClickOpensTheUnitDialogInItsPlace)
{
    CUnitType* arrived = onMap("Arrived", 3, 3);
    arrived->characteristics |= kArrivedMark;
    openRecentReinforcements();
    ASSERT_NE(buttonCaptioned("Arrived"), nullptr);
    leftClick(*buttonCaptioned("Arrived"));
    EXPECT_EQ(selectedUnit, arrived);
    EXPECT_TRUE(dialogStack().empty());

    // The selection is taken back first, or the check after the right click would pass on what the
    // left click had done.
    selectedUnit = nullUnit;
    openRecentReinforcements();
    rightClick(*buttonCaptioned("Arrived"));
    EXPECT_EQ(selectedUnit, arrived);
    // One dialog on the stack means that the unit dialog replaced the list and does not lie on top
    // of it.
    ASSERT_EQ(dialogStack().size(), 1u);
    auto* dialog = dynamic_cast<UnitDialogNew*>(dialogStack().back().get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->unit, arrived);
}

TEST_F(ReinforcementListsTest, Recent_TheMissionButtonRenewsOnlyAChangedStatus_NeverAHandledClick)
{
    CUnitType* arrived = onMap("Arrived", 3, 3);
    arrived->characteristics |= kArrivedMark;
    arrived->movementLeft = 4;
    ScriptedPrompts prompts;
    // The prompts are answered from the script, so changing the status does not wait for a player.
    setPlayerPrompts(&prompts);
    openRecentReinforcements();
    const std::string before = getUnitStatusText(arrived);
    WideTextButtonComponent* mission = buttonCaptioned(before);
    ASSERT_NE(mission, nullptr);
    // A planted caption: as long as it is there, the button has not been renewed.
    mission->caption = "marker";
    // The status prompt answered with its last button: nothing changed, nothing renewed.
    prompts.answers = {3};
    // The result is false in both cases, with the status unchanged and with it changed, so the
    // return value must not be read as a sign of success.
    EXPECT_FALSE(changeDeploymentFromRecentList(*mission, arrived));
    EXPECT_EQ(mission->caption, "marker");
    EXPECT_EQ(unitStatus(arrived), kStatusDefending);
    // "Mobile": the caption and the status line follow.
    prompts.answers = {2};
    EXPECT_FALSE(changeDeploymentFromRecentList(*mission, arrived));
    EXPECT_EQ(unitStatus(arrived), kStatusMobile);
    // The new caption is compared with the text made from the unit's present status, and then with
    // the old one, so that a renewal with a stale text would fail.
    EXPECT_EQ(mission->caption, getUnitStatusText(arrived));
    EXPECT_NE(mission->caption, before);
    EXPECT_NE(mission->toolTipStatus.find(mission->caption), std::string::npos);
    // The prompts object is local to this test, so the global pointer to it must be cleared before
    // it goes.
    setPlayerPrompts(nullptr);
}

TEST_F(ReinforcementListsTest, Recent_ComparatorsBothWays)
{
    // The keys pull opposite ways in every pair of fields: a has the lower column but the higher
    // row, and the lower strength but more moves. Its name comes first, but its status, Defending,
    // comes after Attack.
    RecentSortKey a{.listed = true, .name = NaturalKey("a"), .status = "Defending", .column = 3, .row = 9, .strength = 5, .moves = 2};
    RecentSortKey b{.listed = true, .name = NaturalKey("b"), .status = "Attack", .column = 9, .row = 3, .strength = 9, .moves = 1};
    struct Case {
        int column;
        bool ascending;
        bool aFirst;
    };
    const Case cases[] = {
        {kRecentUnitColumn, true, true},      {kRecentUnitColumn, false, false},
        {kRecentMissionColumn, true, false},  {kRecentMissionColumn, false, true},
        {kRecentLocationColumn, true, true},  {kRecentLocationColumn, false, false},
        {kRecentIconTypeColumn, true, true},  {kRecentIconTypeColumn, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recentOrdersBefore(c.column, c.ascending, a, b), c.aFirst) << c.column << c.ascending;
        // With the two keys exchanged the answer must be the opposite; if both calls said yes, a
        // sort could not settle on an order.
        EXPECT_EQ(recentOrdersBefore(c.column, c.ascending, b, a), !c.aFirst) << c.column << c.ascending;
    }
    // Neither key comes before the other, so a stable sort leaves the rows as they were when this
    // column is used.
    EXPECT_FALSE(recentOrdersBefore(kRecentUnitInfoColumn, true, a, b));
    EXPECT_FALSE(recentOrdersBefore(kRecentUnitInfoColumn, true, b, a));
    // A key made by default is unlisted and comes after a listed one in both directions.
    EXPECT_FALSE(recentOrdersBefore(kRecentUnitColumn, true, RecentSortKey{}, a));
    EXPECT_TRUE(recentOrdersBefore(kRecentUnitColumn, false, a, RecentSortKey{}));
}

// Both unit lists scrolled by moving rows show what a whole draw shows: the selected unit's
// highlighted row, the condition pictures, the recent list's name and mission buttons.
TEST_F(ReinforcementListsTest, AScrollDrawnByMovingRowsShowsWhatAWholeDrawShows)
{
    struct Case {
        const char* list;
        std::function<void()> open;
        // Panel is a function and not a reference because the list exists only after open has run.
        std::function<BaseScrollingStackPanel&()> panel;
    };
    const Case cases[] = {
        {"expected", [] { openExpectedReinforcements(); }, []() -> BaseScrollingStackPanel& { return expected(); }},
        {"recent", [] { openRecentReinforcements(); }, []() -> BaseScrollingStackPanel& { return recent(); }},
    };
    std::vector<CUnitType*> units;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "Unit " + std::to_string(i);
        // Units with even numbers are to arrive on entries 3 to 9; odd ones stand on the map and
        // get a withdrawal event for turns 5 to 8. That puts both kinds of row into the expected
        // list, and the mark set below serves the recent one.
        CUnitType* unit = i % 2 == 0 ? reinforcement(name.c_str(), 3 + i % 7, 1 + i % 9, 2 + i % 5)
                                     : onMap(name.c_str(), 1 + i % 20, 3 + i / 20);
        unit->characteristics |= kArrivedMark;
        if (i % 2 != 0)
            turnEvent(i, kWithdrawUnit, 5 + i % 4, getUnitIndex(unit));
        units.push_back(unit);
    }
    // Number 7 is one of the units on the map, with both the mark and an event.
    selectedUnit = units[7];
    const ScrollPictureScreen screen;
    ASSERT_TRUE(screen.ready);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        c.open();
        auto dialog = std::dynamic_pointer_cast<ChangeListDialog>(dialogStack().back());
        ASSERT_NE(dialog, nullptr);
        BaseScrollingStackPanel& list = c.panel();
        // There must be enough rows beyond the window for the steps below, which reach first row
        // 10 before the jump to the end.
        ASSERT_GE(list.maxFirstRow(), 10);
        struct Step {
            int delta;
            int pointerRow;  // the shown row the pointer rests on, -1 on the exit button
            bool moved;
        };
        // The list opens at the selected unit, near its end: up to the top first.
        const Step steps[] = {
            {-40, -1, true}, {1, -1, true}, {3, -1, true}, {-2, -1, true}, {1, 4, true},
            {-1, 9, true},   {8, 2, true},  {40, -1, true}, {5, -1, false},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE("scroll by " + std::to_string(step.delta) + " from row " + std::to_string(list.firstRow) +
                         ", pointer on row " + std::to_string(step.pointerRow));
            if (step.pointerRow >= 0)
                route(*dynamic_cast<BaseStackPanel&>(
                           *list.dataPanel->children.at(static_cast<std::size_t>(1 + step.pointerRow)))
                           .children.front(),
                      {platform::WM_MOUSEMOVE});
            else
                route(*picture(0), {platform::WM_MOUSEMOVE});
            // Each step scrolls on from where the one before it stopped, so a failure can depend
            // on the earlier steps; the trace above tells the row it began at.
            EXPECT_EQ(scrollAndCompare(*dialog, list, step.delta), step.moved);
        }
        // The list is closed before the next case, which takes the dialog on top of the stack for
        // its own.
        key(platform::VK_ESCAPE);
        EXPECT_TRUE(dialogStack().empty());
    }
}

}  // namespace
}  // namespace zarvonne::test
