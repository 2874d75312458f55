// The unit dialog's equipment lists: a dismounted unit's transport and towed equipment go to the
// pools (stock when cut off), one left with nothing leaves the map, slots from a hostile file are
// skipped; the list of every type folds under its headings.
#include "dialogs/units/unit_equipment_list.h"

#include "list_dialog_fixture.h"

#include "dialogs/units/unit_dialog_actions.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Tests the equipment lists and the dismount rule directly, without opening a unit dialog. The
// dismount test runs applyDismountToSlots on units and reads the slots, flags and pools; the list
// tests mark records as headings, build a panel from the table and fold it. Pools and equipment
// table are global: SetUp empties the pools, and TearDown takes the heading mark off every record.
// Headings must be marked before a panel is built, because the panel collects its categories when
// constructed.
class UnitEquipmentListTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        ListDialogTest::SetUp();
        builder->equipScenario();
        std::memset(replacementPools, 0, sizeof replacementPools);
    }
    void TearDown() override
    {
        // Invalid is the mark that makes a record a heading. All records are reset, so a test may
        // mark any of them without tidying up, even when it stops early.
        for (EquipmentRecord& record : equipmentTable)
            setEquipmentFlag(record, EquipmentFlag::Invalid, false);
        ListDialogTest::TearDown();
    }
};

TEST_F(UnitEquipmentListTest, DismountSendsTransportAndTowedEquipmentToThePools)
{
    struct Case {
        const char* name;
        bool dismounted;
        bool supplied;
        bool canDismount;
        int rifles;
        int trucks;
        int guns;
        int available;  // trucks and guns in the pool's ready part
        int inventory;  // and in its stock
    };
    // Two trucks and three guns make the 5 in the last columns. Supply decides only which part of
    // the pool receives them, and a mounted unit hands in nothing.
    const Case cases[] = {
        {"mounted", false, true, true, 9, 2, 3, 0, 0},
        {"dismounted, supplied", true, true, true, 9, 0, 0, 5, 0},
        {"dismounted, cut off", true, false, true, 9, 0, 0, 0, 5},
    };
    for (const Case& c : cases) {
        // Without this the 5 from the supplied case would still be in the pools when the cut-off
        // case is checked.
        std::memset(replacementPools, 0, sizeof replacementPools);
        CUnitType* unit = builder->addUnit(0, 4, 4);
        ScenarioBuilder::giveSlots(unit, {{kEqRifle, 9}, {kEqTruck, 2}, {kEqGun, 3}});
        unit->characteristics = c.supplied ? kCharInSupply : 0;
        unit->characteristics2 = c.dismounted ? kDismounted : 0;
        applyDismountToSlots(unit);
        // The flag starts out clear in every case, so finding it set shows that the function works
        // it out from the slots, even when they have just been emptied.
        EXPECT_EQ((unit->characteristics2 & kCanDismount) != 0, c.canDismount) << c.name;
        EXPECT_EQ(unit->slots[0].number, c.rifles) << c.name;
        EXPECT_EQ(unit->slots[1].number, c.trucks) << c.name;
        EXPECT_EQ(unit->slots[2].number, c.guns) << c.name;
        EXPECT_EQ(replacementPools[0][kEqTruck].available + replacementPools[0][kEqGun].available, c.available) << c.name;
        EXPECT_EQ(replacementPools[0][kEqTruck].inventory + replacementPools[0][kEqGun].inventory, c.inventory) << c.name;
    }

    // Riflemen alone cannot dismount; a unit of trucks alone is left with nothing and leaves the map.
    CUnitType* rifles = builder->addUnit(0, 6, 6);
    ScenarioBuilder::giveSlots(rifles, {{kEqRifle, 9}});
    // The flag is set beforehand although there is nothing to dismount from, to show that it is
    // taken away again.
    rifles->characteristics2 = kCanDismount;
    applyDismountToSlots(rifles);
    EXPECT_EQ(rifles->characteristics2 & kCanDismount, 0u);
    CUnitType* trucks = builder->addUnit(0, 7, 7);
    ScenarioBuilder::giveSlots(trucks, {{kEqTruck, 4}});
    trucks->characteristics2 = kDismounted;
    // Makes sure the unit starts on the map, so that its absence below is the work of the call.
    ASSERT_TRUE(isUnitOnMap(trucks));
    applyDismountToSlots(trucks);
    EXPECT_FALSE(isUnitOnMap(trucks));

    // Slot types from a hostile file: skipped, never used as a pool index.
    CUnitType* odd = builder->addUnit(0, 8, 8);
    ScenarioBuilder::giveSlots(odd, {{kEqRifle, 9}});
    odd->slots[1] = EquipmentSlot{-4, 3, 3, 0};
    odd->slots[2] = EquipmentSlot{kEquipmentTableSize + 50, 3, 3, 0};
    odd->characteristics2 = kDismounted;
    applyDismountToSlots(odd);
    // The numbers stay at 3 because a type outside the table has no pool entry to receive them.
    EXPECT_EQ(odd->slots[1].number, 3);
    EXPECT_EQ(odd->slots[2].number, 3);
}

TEST_F(UnitEquipmentListTest, TheUnitsListShowsItsFilledSlotsInPlay)
{
    CUnitType* unit = builder->addUnit(0, 4, 4);
    ScenarioBuilder::giveSlots(unit, {{kEqRifle, 9}, {kEqTruck, 2}});
    EquipmentStackPanel list(nullptr, unit);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.dataPanel->children.size(), 2u);
    auto* line = dynamic_cast<UnitEquipmentIconButtonComponent*>(list.dataPanel->children.front().get());
    ASSERT_NE(line, nullptr);
    // The line points at the unit's own slot and not at a copy, so the unit has to outlive the
    // list.
    EXPECT_EQ(line->slot, &unit->slots[0]);
    EXPECT_EQ(line->toolTipText, "Click here for weapon system information.");
}

TEST_F(UnitEquipmentListTest, AvailableTypesFoldUnderTheirHeadings)
{
    // Records 0 and 4 become headings. The first group then holds records 1 to 3 and the second
    // holds everything from 5 on.
    setEquipmentFlag(equipmentTable[0], EquipmentFlag::Invalid, true);
    setEquipmentFlag(equipmentTable[4], EquipmentFlag::Invalid, true);
    EquipmentAvailableStackPanel list(nullptr);
    ASSERT_EQ(list.categories.size(), 2u);
    EXPECT_EQ(list.rowCount(), 2) << "both headings, folded";
    list.toggleCategory(0);
    EXPECT_EQ(list.rowCount(), 5) << "the first heading and its three types, then the second heading";
    // With the first group open the order is 0, 1, 2, 3, 4: the types sit between the two headings
    // and the second heading moves from row 1 to row 4.
    EXPECT_EQ(list.entries[1].record, 1);
    EXPECT_EQ(list.entries[4].record, 4);
    list.expandAllCategories();
    EXPECT_EQ(list.rowCount(), kEquipmentTypeCount);
    list.collapseAllCategories();
    EXPECT_EQ(list.rowCount(), 2);
    // There are just two categories, so index 7 must be ignored without changing the rows.
    list.toggleCategory(7);  // no such heading
    EXPECT_EQ(list.rowCount(), 2);

    // Types before the first heading belong to none: always listed, before every group.
    setEquipmentFlag(equipmentTable[0], EquipmentFlag::Invalid, false);
    // A new panel is needed because the one above still holds the two categories it was built
    // with.
    EquipmentAvailableStackPanel headless(nullptr);
    EXPECT_EQ(headless.rowCount(), 5) << "records 0-3, then the one heading";
    headless.expandAllCategories();
    EXPECT_EQ(headless.rowCount(), kEquipmentTypeCount);
    EXPECT_EQ(headless.entries[0].record, 0);
    EXPECT_EQ(headless.entries[4].record, 4);
}

TEST_F(UnitEquipmentListTest, AnOpenedGroupStandsUnderItsOwnHeadingAtTheTop)
{
    for (int heading : {0, 4, 8, 40})
        setEquipmentFlag(equipmentTable[heading], EquipmentFlag::Invalid, true);
    EquipmentAvailableStackPanel list(nullptr);
    const auto shownRecords = [&list] {
        std::vector<int> records;
        // Only the first rowCount() entries are on show; entries also holds the hidden types,
        // which come after them.
        for (int i = 0; i < list.rowCount(); ++i)
            records.push_back(list.entries[static_cast<std::size_t>(i)].record);
        return records;
    };
    // The last group first, then the first: each group's types follow their own heading.
    list.toggleCategory(2);
    list.toggleCategory(0);
    // Group 0 adds records 1 to 3, group 1 stays shut behind heading 4, and group 2 adds 9 to 39.
    // That makes 38 rows, with heading 40 in row 37.
    std::vector<int> expected = {0, 1, 2, 3, 4, 8};
    for (int r = 9; r < 40; ++r)
        expected.push_back(r);
    expected.push_back(40);
    EXPECT_EQ(shownRecords(), expected);
    EXPECT_EQ(list.firstRow, 0) << "the first heading at the top";
    list.toggleCategory(3);
    // Opening a group scrolls its heading to the top, so firstRow becomes the 37 counted above.
    EXPECT_EQ(list.firstRow, 37) << "the last heading at the top, its types below it";
    list.collapseAllCategories();
    list.toggleCategory(1);
    EXPECT_EQ(shownRecords(), (std::vector<int>{0, 4, 5, 6, 7, 8, 40}));
    // Heading 4 stands in row 1 but cannot move to the top, because all seven rows fit and the
    // list has nowhere to scroll.
    EXPECT_EQ(list.firstRow, 0) << "seven rows: no scrolling";
}

// What a fold leaves, checked against the rule itself: every type once, the shown ones first in
// the order a stable sort by comesBefore gives, and the rows built from the first shown row on.
TEST_F(UnitEquipmentListTest, EveryFoldSequenceListsWhatTheOrderRuleSorts)
{
    // The number paired with a step is the category to toggle; the other two kinds ignore it.
    enum Step { Toggle, ExpandAll, CollapseAll };
    struct Case {
        const char* name;
        std::vector<int> headings;
        std::vector<std::pair<Step, int>> steps;
    };
    // The headings are chosen for their edges. With 5, 6, 30 the group of 5 is empty because 6
    // follows at once, and records 0 to 4 belong to no group. A heading on the last type has
    // nothing under it, and with 0 to 3 side by side only the last one has types.
    const Case cases[] = {
        {"groups opened back to front", {0, 4, 8, 40}, {{Toggle, 3}, {Toggle, 2}, {Toggle, 0}, {Toggle, 1}}},
        {"opened and shut again", {0, 4, 8, 40}, {{Toggle, 1}, {Toggle, 1}, {Toggle, 2}, {Toggle, 0}, {Toggle, 2}}},
        {"all open, one shut, all shut", {0, 4, 8, 40}, {{ExpandAll, 0}, {Toggle, 2}, {Toggle, 0}, {CollapseAll, 0}, {Toggle, 3}}},
        {"types before the first heading", {5, 6, 30}, {{Toggle, 1}, {Toggle, 0}, {ExpandAll, 0}, {Toggle, 1}}},
        {"a heading on the last type", {0, kEquipmentTypeCount - 1}, {{Toggle, 1}, {Toggle, 0}, {Toggle, 1}}},
        {"headings side by side", {0, 1, 2, 3}, {{Toggle, 2}, {Toggle, 1}, {ExpandAll, 0}, {Toggle, 3}}},
    };
    for (const Case& c : cases) {
        // Clears the headings of the case before, as the table is shared between them.
        for (EquipmentRecord& record : equipmentTable)
            setEquipmentFlag(record, EquipmentFlag::Invalid, false);
        for (int heading : c.headings)
            setEquipmentFlag(equipmentTable[heading], EquipmentFlag::Invalid, true);
        EquipmentAvailableStackPanel list(nullptr);
        // The entries in table order, as the list first collected them.
        std::vector<EquipmentAvailableStackPanel::Entry> table = list.entries;
        // Sorting by record undoes the split into shown and hidden entries and gives each
        // comparison the same starting order.
        std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.record < b.record; });
        int step = 0;
        for (const auto& [kind, category] : c.steps) {
            if (kind == Toggle)
                list.toggleCategory(category);
            else if (kind == ExpandAll)
                list.expandAllCategories();
            else
                list.collapseAllCategories();
            const std::string where = std::string(c.name) + ", step " + std::to_string(step++);
            std::vector<EquipmentAvailableStackPanel::Entry> sorted = table;
            // Starts from table order at every step, so the expected order depends only on the
            // current folds and not on the path that led there. The stable sort leaves entries
            // that comesBefore ranks equal in table order.
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&list](const auto& a, const auto& b) { return list.comesBefore(a, b); });
            const int shown = list.rowCount();
            ASSERT_EQ(list.entries.size(), table.size()) << where;
            int expectedShown = 0;
            for (const auto& e : table)
                expectedShown += list.isShown(e) ? 1 : 0;
            // rowCount() is compared with a count taken entry by entry, so a wrong row total is
            // caught before it is used as a loop limit below.
            ASSERT_EQ(shown, expectedShown) << where;
            std::vector<int> records;
            std::vector<int> expected;
            for (int i = 0; i < shown; ++i) {
                records.push_back(list.entries[static_cast<std::size_t>(i)].record);
                expected.push_back(sorted[static_cast<std::size_t>(i)].record);
            }
            EXPECT_EQ(records, expected) << where;
            // Every type once, the hidden ones after the shown.
            std::vector<int> all;
            for (std::size_t i = 0; i < list.entries.size(); ++i) {
                all.push_back(list.entries[i].record);
                // The overload taking an index must agree with the split: true for the first shown
                // entries and false for the rest.
                EXPECT_EQ(list.isShown(i), static_cast<int>(i) < shown) << where << ", entry " << i;
            }
            std::sort(all.begin(), all.end());
            // After sorting, a repeated record would lie next to its twin. Together with the
            // unchanged size this shows that folding neither duplicates nor drops a type.
            EXPECT_TRUE(std::adjacent_find(all.begin(), all.end()) == all.end()) << where;
            // The rows from the first shown row: headings by their text, types by their record.
            std::vector<int> rows;
            // Gives null for a row that is not a panel or is empty, so a malformed row ends in a
            // failed assertion and not a crash.
            const auto firstChild = [](const ComponentPtr& c) -> BaseComponent* {
                const auto* panel = dynamic_cast<const BaseStackPanel*>(c.get());
                return panel != nullptr && !panel->children.empty() ? panel->children.front().get() : nullptr;
            };
            for (const ComponentPtr& row : list.dataPanel->children) {
                BaseComponent* cell = firstChild(row);
                ASSERT_NE(cell, nullptr) << where;
                if (auto* icon = dynamic_cast<EquipmentIconButtonComponent*>(cell)) {
                    // The button holds a pointer into equipmentTable, so subtracting the start of
                    // the table gives the record number.
                    rows.push_back(static_cast<int>(icon->record - equipmentTable));
                    continue;
                }
                // A heading is nested one level deeper than a type: row, inner panel, then the
                // text.
                const auto* inner = dynamic_cast<const BaseStackPanel*>(cell);
                ASSERT_TRUE(inner != nullptr && !inner->children.empty()) << where;
                auto* text = dynamic_cast<TextComponent*>(inner->children.front().get());
                ASSERT_NE(text, nullptr) << where;
                // A heading's text carries its group as its id.
                ASSERT_GE(text->id, 0) << where;
                ASSERT_LT(text->id, static_cast<int>(list.categories.size())) << where;
                // The id is an index into categories, already checked against both ends, and the
                // category names the heading's record.
                rows.push_back(list.categories[static_cast<std::size_t>(text->id)].record);
            }
            std::vector<int> expectedRows;
            // The window ends at the last shown row if that comes before a full page: with seven
            // rows shown and firstRow 0 the loop stops at seven.
            for (int i = list.firstRow; i < std::min(shown, list.firstRow + kEquipmentListRows); ++i)
                expectedRows.push_back(expected[static_cast<std::size_t>(i)]);
            EXPECT_EQ(rows, expectedRows) << where;
        }
    }
}

}  // namespace
}  // namespace zarvonne::test
