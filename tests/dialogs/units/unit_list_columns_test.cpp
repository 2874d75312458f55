// The all-units list's orders: each column's comparator on a small order of battle, unlisted
// entries last, the consistency of every comparator over a generated force of 10,000 entries and
// its sort, the listing in play and in the editors, and the force edits' texts.
#include "dialogs/units/unit_list_columns.h"

#include "order_of_battle_fixture.h"

#include "model/scenario_state.h"
#include "dialogs/units/alphanum_compare.h"
#include "model/formation_table.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <utility>

namespace zarvonne::test {
namespace {

// Compares the unit list's comparator and sort against expected answers. The first fixture holds a
// few known units for hand-written cases, while the large one fills a whole force and spreads gaps
// through its entry array. There a second, simpler comparator acts as the reference: random
// triples must agree with it, and the real sort must end in the same arrangement as a standard
// sort using either comparator. The global program state decides which units count as listed, so
// this fixture returns it to play after each test.
class UnitListColumnsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The builder has to exist first, because the order of battle is constructed from it on
        // the next line.
        builder.emplace(29, 29);
        oob.emplace(*builder);
    }
    // An editor state left behind would make off-map units listed, and the tests that expect them
    // last would then fail.
    void TearDown() override { programState = kStatePlay; }

    // Members are destroyed in reverse order, so the order of battle goes before the builder it
    // was made from.
    std::optional<ScenarioBuilder> builder;
    std::optional<OrderOfBattle> oob;
};

TEST_F(UnitListColumnsTest, EachColumnOrdersItsKey_TieBreaksStayUpward)
{
    const OrderOfBattle& o = *oob;
    struct Case {
        int column;
        bool ascending;
        const CUnitType* a;
        const CUnitType* b;
        bool before;
        const char* why;
    };
    // Downward is not always the mirror of upward. The formation column reverses the formation
    // name but keeps its tie-breaks upward, and the location column changes its leading key from
    // column to row. With bn9 at column 2, row 6 and bn10 at column 4, row 2, upward puts bn9
    // first (2 before 4) and downward puts bn10 first (2 before 6).
    const Case cases[] = {
        {kUnitColumn, true, o.bn9, o.bn10, true, "9 before 10"},
        {kUnitColumn, true, o.bn10, o.bn9, false, "10 after 9"},
        {kUnitColumn, false, o.bn10, o.bn9, true, "reversed"},
        {kUnitColumn, false, o.bn9, o.bn10, false, "reversed"},
        {kUnitColumn, true, o.bn9, o.bn9, false, "never before itself"},
        {kFormationColumn, true, o.bn9, o.zulu, true, "1st Div before 2nd Div"},
        {kFormationColumn, false, o.zulu, o.bn9, true, "2nd Div first downward"},
        {kFormationColumn, true, o.loose, o.bn9, false, "[unassigned] after 1st Div"},
        {kFormationColumn, true, o.zulu, o.loose, true, "2nd Div before [unassigned]"},
        {kFormationColumn, true, o.bn9, o.bn10, true, "same formation: own names"},
        {kFormationColumn, false, o.bn9, o.bn10, true, "... upward both ways"},
        {kFormationColumn, true, o.alpha1, o.zulu, true, "parent Alpha before parent Zulu"},
        {kFormationColumn, false, o.alpha1, o.zulu, true, "... downward too"},
        {kFormationColumn, false, o.zulu, o.alpha2, false, "... downward too"},
        {kFormationColumn, true, o.alpha, o.alpha1, true, "the parent before its sub-units"},
        {kFormationColumn, false, o.alpha1, o.alpha2, true, "sub-units by their names"},
        {kLocationColumn, true, o.bn9, o.bn10, true, "column 2 before column 4"},
        {kLocationColumn, true, o.loose, o.bn9, true, "equal columns: row 3 before row 6"},
        {kLocationColumn, false, o.bn10, o.bn9, true, "row 2 before row 6"},
        {kLocationColumn, false, o.bn9, o.bn10, false, "row 6 after row 2"},
        {kLocationColumn, false, o.zulu, o.loose, true, "row 1 first"},
        {kUnitInfoColumn, true, o.bn9, o.bn10, false, "no order"},
        {kDismountColumn, false, o.bn10, o.bn9, false, "no order"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unitOrdersBefore(c.column, c.ascending, c.a, c.b), c.before)
            << c.why << ": column " << c.column << (c.ascending ? " up" : " down");
    }
}

TEST_F(UnitListColumnsTest, IconTypeComparesTheTypeTextsByBytes)
{
    CUnitType* a = oob->bn9;
    CUnitType* b = oob->bn10;
    a->iconId = 1;
    b->iconId = 2;
    const std::string ta = getUnitTypeText(a);
    const std::string tb = getUnitTypeText(b);
    // Equal texts would make both directions answer false, and the downward check below, which
    // expects the exact opposite of the upward one, would then be wrong.
    ASSERT_NE(ta, tb);
    // The expected order is worked out from the texts themselves, so the test doesn't depend on
    // how the two types are worded.
    const bool aFirst = ta < tb;
    EXPECT_EQ(unitOrdersBefore(kIconTypeColumn, true, a, b), aFirst);
    EXPECT_EQ(unitOrdersBefore(kIconTypeColumn, false, a, b), !aFirst);
    // With the same icon the texts tie, and a tie must answer false in both directions. A
    // comparator that merely negated the upward answer would return true for the downward one.
    b->iconId = 1;
    EXPECT_FALSE(unitOrdersBefore(kIconTypeColumn, true, a, b));
    EXPECT_FALSE(unitOrdersBefore(kIconTypeColumn, false, b, a));
}

TEST_F(UnitListColumnsTest, UnlistedEntriesOrderLastInEveryColumnAndDirection)
{
    // Four ways to be unlisted in play: a unit off the map, an empty record, a null pointer and
    // the null unit.
    const CUnitType* unlisted[] = {oob->offMap, oob->empty, nullptr, nullUnit};
    for (int column = kUnitColumn; column <= kIconTypeColumn; ++column)
        for (bool ascending : {true, false})
            for (const CUnitType* u : unlisted) {
                EXPECT_TRUE(unitOrdersBefore(column, ascending, oob->zulu, u)) << column;
                EXPECT_FALSE(unitOrdersBefore(column, ascending, u, oob->zulu)) << column;
                // Unlisted entries are equivalent to one another, and one of these pairs is the
                // off-map unit against itself. Answering true here would put an entry before
                // itself.
                EXPECT_FALSE(unitOrdersBefore(column, ascending, u, oob->offMap)) << column;
            }
}

TEST_F(UnitListColumnsTest, ListingFollowsTheProgramState)
{
    struct Case {
        int state;
        const CUnitType* unit;
        bool listed;
    };
    const Case cases[] = {
        {kStatePlay, oob->bn9, true},
        {kStatePlay, oob->offMap, false},
        {kStatePlay, oob->empty, false},
        {kStateMovePlanning, oob->offMap, false},
        {kStateMapEditor, oob->offMap, true},
        {kStateDeploymentEditor, oob->offMap, true},
        {kStateDeploymentEditor, oob->empty, false},
        {kStateMapEditor, nullptr, false},
        {kStateMapEditor, nullUnit, false},
    };
    for (const Case& c : cases) {
        programState = c.state;
        EXPECT_EQ(isListedUnit(c.unit), c.listed) << c.state;
    }
    // The last case left the map editor state set, in which the off-map unit would be counted too.
    programState = kStatePlay;
    const std::vector<CUnitType*> entries = fillUnitEntries(0);
    // The array keeps its full fixed size however few units are listed, so callers must count the
    // listed ones rather than use the size.
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kUnitListEntries));
    EXPECT_EQ(countListedUnits(entries), 7);
    EXPECT_EQ(entries.front(), oob->bn10);  // table order
    programState = kStateMapEditor;
    // The eighth entry is the off-map unit, which the editors list and play does not.
    EXPECT_EQ(countListedUnits(fillUnitEntries(0)), 8);
    EXPECT_EQ(countListedUnits(fillUnitEntries(2)), 0);
}

TEST_F(UnitListColumnsTest, DismountTextReadsTheTwoBits)
{
    struct Case {
        std::uint32_t bits;
        const char* text;
    };
    // Bit 0x2 decides whether there is a text at all, and bit 0x4 then picks the dismounted one.
    // So 0x6 gives "Dismounted", 0x4 alone gives "-", and the high bit in 0x80000006 changes
    // nothing.
    const Case cases[] = {{0, "-"}, {0x2, "Mounted"}, {0x6, "Dismounted"}, {0x4, "-"}, {0x80000006, "Dismounted"}};
    for (const Case& c : cases) {
        oob->bn9->characteristics2 = c.bits;
        EXPECT_EQ(dismountText(oob->bn9), c.text) << c.bits;
    }
}

TEST_F(UnitListColumnsTest, ForceFiguresText)
{
    std::strcpy(forceNames[0].name, "Northern Army");
    // Proficiency and supply get different values, so a text that swapped them would not match.
    forceNames[0].proficiency = 60;
    forceNames[0].supply = 45;
    currentSide = 0;
    EXPECT_EQ(forceFiguresText(), "Northern Army - Proficiency:60, Supply Level:45.");
}

// The orders in plain terms (names through alphanumCompare, type texts byte by byte), for the
// check that the sort's packed keys and ranks give the same order.
bool plainOrderBefore(int column, bool ascending, const CUnitType* a, const CUnitType* b)
{
    // This check has to come before the one for b. When both are unlisted it answers false either
    // way round, which makes them equivalent; with the checks swapped, each would come before the
    // other.
    if (!isListedUnit(a))
        return false;
    if (!isListedUnit(b))
        return true;
    // An order of 0 gives false in both directions, which keeps the comparison strict.
    auto directed = [ascending](int order) { return ascending ? order < 0 : order > 0; };
    // A unit without a parent in the table stands under its own name. Alpha and its sub-unit Alpha
    // 1 therefore share the key "Alpha" and stay together, and their own names then decide between
    // them.
    auto parentName = [](const CUnitType* u) {
        const CUnitType* p = unitAt(u->parent);
        return unitName(isUnitInTable(p) ? p : u);
    };
    switch (column) {
    case kUnitColumn:
        return directed(alphanumCompare(unitName(a), unitName(b)));
    case kFormationColumn:
        if (const int order = alphanumCompare(getUnitFormationName(a), getUnitFormationName(b)); order != 0)
            return directed(order);
        // The direction is left out on purpose from here on: within one formation, parents and
        // names run upward both ways.
        if (const int order = alphanumCompare(parentName(a), parentName(b)); order != 0)
            return order < 0;
        return alphanumCompare(unitName(a), unitName(b)) < 0;
    case kLocationColumn:
        // Downward swaps the leading key and still compares with less-than, so the smallest row
        // comes first.
        return ascending ? std::pair(a->column, a->row) < std::pair(b->column, b->row)
                         : std::pair(a->row, a->column) < std::pair(b->row, b->column);
    case kIconTypeColumn:
        return directed(getUnitTypeText(a).compare(getUnitTypeText(b)));
    default:
        // False for each pair makes the entries of such a column equivalent, which is still a
        // valid ordering.
        return false;
    }
}

// Fills one force with generated units, then plants the awkward cases: long names, names that tie
// in natural order, and gaps in the entry array.
class LargeForceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.emplace(29, 29);
        generateLargeForce(*builder);
        // Long names whose keys pass the 16 bytes a sort compares first, some equal only in
        // natural order ("Rgt 05" and "Rgt 5").
        for (int i = 4; i < kUnitsPerForce; i += 17) {
            // Room for 16 characters and the terminator, which "Grenadier Rgt 10" fills exactly.
            char name[17];
            // The step of 17 alternates even and odd indexes, so both spellings occur. Unit 38
            // becomes "Grenadier Rgt 5" and unit 225 becomes "Grenadier Rgt 05".
            std::snprintf(name, sizeof name, i % 2 == 0 ? "Grenadier Rgt %d" : "Grenadier Rgt %02d", i % 11);
            setUnitName(unitAt(i), name);
        }
        // These two formation names differ as strings but tie in natural order, so the formation
        // column has to go on to its tie-breaks.
        nameFormation(0, 7, "Grenadier Div 12");
        nameFormation(0, 8, "Grenadier Div 012");
        entries = fillUnitEntries(0);
        // Empty and unlisted entries spread through the array, as after units left the map.
        for (std::size_t i = 0; i < entries.size(); i += 13)
            entries[i] = i % 2 == 0 ? nullptr : unitAt(kUnitsPerForce + 1);
    }

    std::optional<ScenarioBuilder> builder;
    // Holds repeats as well: null at 0, 26 and so on, and one unit of the other force at 13, 39
    // and so on.
    std::vector<CUnitType*> entries;
};

// Every comparator is a strict weak ordering: irreflexive, asymmetric, and transitive in both
// the order and the equivalence it implies, checked on random triples of the force.
TEST_F(LargeForceTest, EveryComparatorIsAStrictWeakOrdering)
{
    // The fixed seed draws the same triples on each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int column = kUnitColumn; column <= kIconTypeColumn; ++column)
        for (bool ascending : {true, false})
            for (int i = 0; i < 3000; ++i) {
                const CUnitType* a = entries[random() % entries.size()];
                const CUnitType* b = entries[random() % entries.size()];
                const CUnitType* c = entries[random() % entries.size()];
                auto less = [&](const CUnitType* x, const CUnitType* y) { return unitOrdersBefore(column, ascending, x, y); };
                ASSERT_EQ(less(a, b), plainOrderBefore(column, ascending, a, b)) << column << " " << ascending;
                ASSERT_FALSE(less(a, a));
                ASSERT_FALSE(less(a, b) && less(b, a));
                if (less(a, b) && less(b, c)) {
                    ASSERT_TRUE(less(a, c)) << column;
                }
                // Neither before the other means equivalent. std::sort relies on this relation
                // being transitive too, and its behaviour is undefined when it isn't.
                const bool abEqual = !less(a, b) && !less(b, a);
                const bool bcEqual = !less(b, c) && !less(c, b);
                if (abEqual && bcEqual) {
                    ASSERT_TRUE(!less(a, c) && !less(c, a)) << column;
                }
            }
}

TEST_F(LargeForceTest, SortingEveryColumnKeepsTheEntries_ListedFirstAndInOrder)
{
    std::vector<CUnitType*> original = entries;
    // Sorted by address, the arrays can be compared as collections, which shows that sorting
    // neither lost nor duplicated an entry.
    std::sort(original.begin(), original.end());
    const int listed = static_cast<int>(std::count_if(entries.begin(), entries.end(), isListedUnit));
    // This loop runs on to the dismount column so that columns without an order are covered as
    // well.
    for (int column = kUnitColumn; column <= kDismountColumn; ++column)
        for (bool ascending : {true, false}) {
            std::vector<CUnitType*> sorted = entries;
            sortUnitEntries(sorted, column, ascending);
            std::vector<CUnitType*> same = sorted;
            std::sort(same.begin(), same.end());
            ASSERT_EQ(same, original) << column;
            if (!isSortableUnitColumn(column)) {
                EXPECT_EQ(sorted, entries) << "no order, no change";
                continue;
            }
            EXPECT_EQ(countListedUnits(sorted), listed) << column;
            for (std::size_t i = 1; i < sorted.size(); ++i) {
                // The later entry must not belong before the earlier one, so ties pass. Because
                // the ordering is transitive, checking neighbours is enough for the whole array.
                ASSERT_FALSE(unitOrdersBefore(column, ascending, sorted[i], sorted[i - 1])) << column << " at " << i;
            }
        }
}

// The sort works out each entry's keys once; it puts the entries where a sort with the
// comparator itself puts them, equal entries included (names equal in natural order, units
// sharing a hex, the unlisted and empty entries).
TEST_F(LargeForceTest, TheKeyedSortGivesTheComparatorSortsOrder_TiesIncluded)
{
    // Each sort starts from a copy of the same slice. std::sort is not stable, so where ties end
    // up depends on the starting arrangement and on the comparator's answers; equal results need
    // both to match.
    const std::vector<CUnitType*> slice(entries.begin(), entries.begin() + 2500);
    for (int column = kUnitColumn; column <= kIconTypeColumn; ++column)
        for (bool ascending : {true, false}) {
            std::vector<CUnitType*> compared = slice;
            std::sort(compared.begin(), compared.end(), [&](const CUnitType* a, const CUnitType* b) {
                return unitOrdersBefore(column, ascending, a, b);
            });
            std::vector<CUnitType*> keyed = slice;
            sortUnitEntries(keyed, column, ascending);
            EXPECT_EQ(keyed, compared) << column << " " << ascending;
            std::vector<CUnitType*> plain = slice;
            std::sort(plain.begin(), plain.end(), [&](const CUnitType* a, const CUnitType* b) {
                return plainOrderBefore(column, ascending, a, b);
            });
            EXPECT_EQ(keyed, plain) << column << " " << ascending << " in plain terms";
        }
}

}  // namespace
}  // namespace zarvonne::test
