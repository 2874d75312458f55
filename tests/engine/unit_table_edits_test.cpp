// Tests of the force editor's unit and formation table operations: every index stays right.
#include "engine/unit_table_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/game_host.h"
#include "engine/formation_clipboard.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/force_table_invariants.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

struct PlainStepCase;

// Force 1: formation 0 units 0..2, formation 1 units 3..7 (units 4 and 5 stacked in one hex),
// formation 2 units 8..11. Force 2: formation 0 units 10000..10002. Events name unit 6, unit
// 10001 and formation 2; unit 7 is linked to unit 9 as a stack would.
class UnitTableEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.emplace();  // a fresh scenario, also when a table case starts over
        builder->equipScenario();
        programState = kStateForceEditor;
        currentSide = 0;
        const int sizes[3] = {3, 5, 4};
        int hex = 0;
        for (int f = 0; f < 3; ++f) {
            builder->formation(0, f, 0, 0, 0);
            for (int u = 0; u < sizes[f]; ++u) {
                const bool stacked = f == 1 && u == 2;  // unit 5 joins unit 4's hex
                if (!stacked)
                    ++hex;
                CUnitType* unit = builder->addUnit(0, hex % 20, hex / 20);
                ScenarioBuilder::giveSlots(unit, {{kEqRifle, 5}});
                setUnitName(unit, "Unit " + std::to_string(getUnitIndex(unit)));
                builder->inFormation(unit, f);
            }
        }
        builder->formation(1, 0, 0, 0, 0);
        for (int u = 0; u < 3; ++u)
            builder->inFormation(builder->addUnit(1, 10 + u, 10), 0);
        builder->event(0, 1, 64, 1, 6);
        builder->event(1, 1, 12, 1, 10001);
        builder->event(2, 1, 51, 1, 2);
        selectedFormation = &formationTable[0][1];
        selectedUnit = unitAt(0);
        headlessHost().clear();
    }
    void startPlainStepCase(const PlainStepCase& c);
    std::optional<ScenarioBuilder> builder;
};

std::vector<int> slotsOf(int force, int formation)
{
    std::vector<int> slots;
    for (std::int32_t slot : formationTable[force][formation].units)
        if (slot != kNoUnit)
            slots.push_back(slot);
    return slots;
}

TEST_F(UnitTableEdits, EveryOperationKeepsEveryIndexRight)
{
    struct Case {
        const char* name;
        std::function<void()> act;
        int unitsGained;  // units in play of force 1 afterwards, against before
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"delete lowers every later index", [] { ASSERT_TRUE(deleteUnit(unitAt(1))); }, -1,
         [] {
             EXPECT_EQ(slotsOf(0, 0), (std::vector<int>{0, 1}));
             EXPECT_EQ(slotsOf(0, 1), (std::vector<int>{2, 3, 4, 5, 6}));
             EXPECT_EQ(unitName(unitAt(1)), "Unit 2");
             EXPECT_EQ(eventTable[0].value, 5);
             EXPECT_EQ(eventTable[1].value, 10001);  // the other force's units stay
             EXPECT_EQ(unitAt(3)->next, 4);           // the stack of units 4 and 5 followed
             EXPECT_EQ(unitAt(4)->parent, 4);
             EXPECT_FALSE(isValidUnit(unitAt(kUnitsPerForce - 1)));
         }},
        {"copy of the first of three", [] { selectedUnit = unitAt(0); ASSERT_TRUE(copyUnit()); }, 1,
         [] {
             EXPECT_EQ(slotsOf(0, 0), (std::vector<int>{0, 1, 2, 3}));
             EXPECT_EQ(unitName(unitAt(1)), "Unit 0+");
             EXPECT_EQ(unitName(unitAt(2)), "Unit 1");
             EXPECT_EQ(unitAt(1)->column, kOffMap);
             EXPECT_EQ(unitStatus(unitAt(1)), kStatusNotDeployed);
             EXPECT_EQ(unitAt(1)->parent, 1);
             EXPECT_EQ(selectedUnit, unitAt(1));
             EXPECT_EQ(slotsOf(0, 1).front(), 4);
             EXPECT_EQ(eventTable[0].value, 7);
         }},
        {"unassign the second of five", [] { unassignUnit(unitAt(4)); }, 0,
         [] {
             EXPECT_EQ(slotsOf(0, 1), (std::vector<int>{3}));
             EXPECT_EQ(formationOfUnit(unitAt(5)), kNoFormation);
         }},
        {"assign choosing a new formation",
         [] {
             unassignUnit(unitAt(4));
             std::string asked;
             ASSERT_TRUE(assignUnit(unitAt(4), [&asked](const FormationRecord& f) {
                 asked = std::string(formationName(&f));
                 return false;
             }));
             EXPECT_EQ(asked, std::string(formationName(&formationTable[0][1])));
         },
         0,
         [] {
             EXPECT_EQ(slotsOf(0, 1), (std::vector<int>{3}));
             EXPECT_EQ(slotsOf(0, 3), (std::vector<int>{4, 5, 6, 7}));
         }},
        {"assign adding to the formation before",
         [] {
             unassignUnit(unitAt(4));
             ASSERT_TRUE(assignUnit(unitAt(4), [](const FormationRecord&) { return true; }));
         },
         0, [] { EXPECT_EQ(slotsOf(0, 1), (std::vector<int>{3, 4, 5, 6, 7})); }},
        {"cut a unit and insert it back",
         [] {
             ASSERT_TRUE(cutUnit(unitAt(4)));
             EXPECT_TRUE(unitClipboardFull());
             ASSERT_TRUE(insertUnitFromClipboard(unitAt(4)));
         },
         0,
         [] {
             EXPECT_EQ(slotsOf(0, 1), (std::vector<int>{3, 4, 5, 6, 7}));
             EXPECT_EQ(unitName(unitAt(4)), "Unit 4");
             EXPECT_FALSE(unitClipboardFull());
             EXPECT_EQ(selectedUnit, unitAt(4));
             EXPECT_TRUE(isUnitOnMap(unitAt(4)));  // back on its hex
             EXPECT_EQ(eventTable[0].value, 6);
         }},
        {"cut a formation and paste it before the first",
         [] {
             selectedFormation = &formationTable[0][2];
             cutCurrentFormation();
             selectedFormation = &formationTable[0][0];
             pasteFormation();
         },
         0,
         [] {
             // The pasted units head the table; the formations are sorted by their first units.
             EXPECT_EQ(slotsOf(0, 0), (std::vector<int>{0, 1, 2, 3}));
             EXPECT_EQ(unitName(unitAt(0)), "Unit 8+");
             EXPECT_EQ(slotsOf(0, 1), (std::vector<int>{4, 5, 6}));
             EXPECT_EQ(slotsOf(0, 2), (std::vector<int>{7, 8, 9, 10, 11}));
             EXPECT_EQ(eventTable[2].value, 0);  // the order event follows its formation
             EXPECT_EQ(eventTable[0].value, 10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int before = unitsInPlay(0);
        c.act();
        EXPECT_EQ(unitsInPlay(0), before + c.unitsGained);
        EXPECT_EQ(unitsInPlay(1), 3);
        c.check();
        EXPECT_EQ(forceTableFaults(), std::vector<std::string>{});
    }
}

TEST_F(UnitTableEdits, GrowingAFullTableIsRefusedAndChangesNothing)
{
    CUnitType* last = unitAt(kUnitsPerForce - 1);
    ScenarioBuilder::giveSlots(last, {{kEqRifle, 1}});
    setUnitName(last, "Last");
    const CUnitType lastBefore = *last;
    selectedUnit = unitAt(0);
    EXPECT_FALSE(copyUnit());
    setUnitClipboard(*unitAt(2));
    EXPECT_FALSE(insertUnitFromClipboard(unitAt(2)));
    EXPECT_EQ(headlessHost().notices.size(), 2u);
    EXPECT_EQ(unitName(last), unitName(&lastBefore));
    EXPECT_EQ(slotsOf(0, 0), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(unitClipboardFull());
}

TEST_F(UnitTableEdits, CopyIsRefusedForAFullFormationAndTheLastRecord)
{
    for (int extra = 0; extra < kUnitsPerFormation - 3; ++extra)
        builder->inFormation(builder->addUnitOffMap(0), 0);  // formation 0 now lists 32 units
    ASSERT_EQ(formationUnitCount(0, 0), kUnitsPerFormation);
    selectedUnit = unitAt(0);
    const int before = unitsInPlay(0);
    EXPECT_FALSE(copyUnit());
    selectedUnit = unitAt(kUnitsPerForce - 1);
    EXPECT_FALSE(copyUnit());
    EXPECT_EQ(unitsInPlay(0), before);
}

// The operations update the unit-to-formation index where they change it; on slots as a file may
// leave them (holes, a unit listed twice, the other force's units, values no file should hold)
// every table and the index come out as the plain rebuild from the slots gives them.
TEST_F(UnitTableEdits, OperationsOnHostileSlotsLeaveTheIndexARebuildGives)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> act;
        bool bothForces = false;
    };
    const auto copyOf = [](int index) {
        return [index] {
            selectedUnit = unitAt(index);
            copyUnit();
        };
    };
    const auto deleteOf = [](int index) { return [index] { deleteUnit(unitAt(index)); }; };
    const auto none = [] {};
    // Formation 1 listing units in every slot after a hole, so that a copy pushes its last one out.
    const auto fullAfterAHole = [this] {
        formationTable[0][1].units[5] = kNoUnit;
        for (int k = 6; k < kUnitsPerFormation; ++k) {
            CUnitType* unit = builder->addUnitOffMap(0);
            formationTable[0][1].units[k] = getUnitIndex(unit);
        }
    };
    const auto listedTwice = [] {
        formationTable[0][2].units[4] = 1;   // unit 1 also in a later formation
        formationTable[0][0].units[3] = 9;   // unit 9 also in an earlier one
    };
    const auto strangeValues = [] {
        formationTable[0][2].units[5] = kUnitsPerForce + 1;  // the other force's unit
        formationTable[0][2].units[6] = -3;
        formationTable[0][2].units[7] = 32767;
    };
    const Case cases[] = {
        {"copy of the first of three", none, copyOf(0)},
        {"copy of the last of a formation", none, copyOf(7)},
        {"copy pushing a unit out of the last slot", fullAfterAHole, copyOf(3)},
        {"copy of a unit listed twice", listedTwice, copyOf(1)},
        {"copy beside a unit listed twice", listedTwice, copyOf(8)},
        {"copy beside strange slot values", strangeValues, copyOf(8)},
        {"delete of the first", none, deleteOf(0)},
        {"delete of a unit listed twice", listedTwice, deleteOf(1)},
        {"delete of a unit listed in an earlier formation too", listedTwice, deleteOf(9)},
        {"delete beside strange slot values", strangeValues, deleteOf(9)},
        {"delete in a formation full after a hole", fullAfterAHole, deleteOf(4)},
        {"cut a formation and paste it before the first", listedTwice,
         [] {
             selectedFormation = &formationTable[0][1];
             cutCurrentFormation();
             selectedFormation = &formationTable[0][0];
             pasteFormation();
         },
         true},
        {"copy a formation", strangeValues,
         [] {
             selectedFormation = &formationTable[0][1];
             copyCurrentFormation();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.spoil();
        c.act();
        const std::vector<std::int16_t> left(std::begin(unitFormationIndex), std::end(unitFormationIndex));
        // The plain rebuild of the edited force; a formation's paste or copy sorts both forces'
        // formations, which rebuilds both in force order.
        resetFormationIndex(0);
        if (c.bothForces)
            resetFormationIndex(1);
        EXPECT_TRUE(std::equal(left.begin(), left.end(), std::begin(unitFormationIndex)));
    }
}

// The cases a delete and a copy are checked on against their plain steps: unit 12 is in no
// formation, and with `listedTwice` formation 2 also lists units 1 and 9.
struct PlainStepCase {
    const char* name;
    int index;
    bool listedTwice;
};
constexpr PlainStepCase kPlainStepCases[] = {
    {"the first unit", 0, false},
    {"the last of a formation", 7, false},
    {"a unit without a formation", 12, false},
    {"a unit listed in two formations", 1, true},
    {"a unit listed twice in one formation", 9, true},
};

// Force 1's slots as the plain steps leave them, on a copy: `edit` is given each formation's slots
// with the formation the rebuilt index names for the case's unit.
using SlotsEdit = std::function<void(int formation, int unitsFormation, std::int32_t (&units)[kUnitsPerFormation])>;
std::vector<std::int32_t> plainStepSlots(const PlainStepCase& c, const SlotsEdit& edit)
{
    resetFormationIndex(0);
    const int formation = unitFormationIndex[c.index];
    std::vector<std::int32_t> slots;
    for (int f = 0; f < kFormationsPerForce; ++f) {
        std::int32_t units[kUnitsPerFormation];
        std::copy(std::begin(formationTable[0][f].units), std::end(formationTable[0][f].units), units);
        edit(f, formation, units);
        slots.insert(slots.end(), std::begin(units), std::end(units));
    }
    return slots;
}

void expectForceSlots(const std::vector<std::int32_t>& slots)
{
    for (int f = 0; f < kFormationsPerForce; ++f)
        for (int k = 0; k < kUnitsPerFormation; ++k)
            ASSERT_EQ(formationTable[0][f].units[k], slots[static_cast<std::size_t>(f * kUnitsPerFormation + k)])
                << "formation " << f << ", slot " << k;
}

void UnitTableEdits::startPlainStepCase(const PlainStepCase& c)
{
    SetUp();
    builder->addUnitOffMap(0);  // unit 12, in no formation
    if (c.listedTwice) {
        formationTable[0][2].units[4] = 1;
        formationTable[0][2].units[5] = 9;
    }
}

// What a delete leaves, byte for byte, against the plain steps: the unit's slot taken out of the
// last formation listing it, then every record moved down by one.
TEST_F(UnitTableEdits, DeleteMatchesThePlainSteps)
{
    for (const PlainStepCase& c : kPlainStepCases) {
        SCOPED_TRACE(c.name);
        startPlainStepCase(c);
        const auto slots = plainStepSlots(c, [&c](int f, int formation, std::int32_t (&units)[kUnitsPerFormation]) {
            if (f == formation) {
                auto* at = std::find(std::begin(units), std::end(units), c.index);
                std::move(at + 1, std::end(units), at);
                units[kUnitsPerFormation - 1] = kNoUnit;
            }
            for (std::int32_t& slot : units)
                if (slot >= 0 && slot < kUnitsPerForce)
                    slot = slot == c.index ? kNoUnit : slot > c.index ? slot - 1 : slot;
        });
        ASSERT_TRUE(deleteUnit(unitAt(c.index)));
        expectForceSlots(slots);
    }
}

// What a copy leaves, against the plain steps: every later record up by one, the copy's slot
// opened behind the unit's first slot in the last formation listing it. The index on entry is
// stale (every unit named in formation 1), so a copy that trusts it lands in the wrong formation.
TEST_F(UnitTableEdits, CopyMatchesThePlainStepsWhateverTheIndexHeld)
{
    for (const PlainStepCase& c : kPlainStepCases) {
        SCOPED_TRACE(c.name);
        startPlainStepCase(c);
        const auto slots = plainStepSlots(c, [&c](int f, int formation, std::int32_t (&units)[kUnitsPerFormation]) {
            for (std::int32_t& slot : units)
                if (slot > c.index && slot < kUnitsPerForce)
                    ++slot;
            if (f == formation) {
                auto* at = std::find(std::begin(units), std::end(units), c.index) + 1;
                std::move_backward(at, std::end(units) - 1, std::end(units));
                *at = c.index + 1;
            }
        });
        std::fill(std::begin(unitFormationIndex), std::end(unitFormationIndex), std::int16_t{1});
        selectedUnit = unitAt(c.index);
        ASSERT_TRUE(copyUnit());
        EXPECT_EQ(selectedUnit, unitAt(c.index + 1));
        expectForceSlots(slots);
        const std::vector<std::int16_t> left(std::begin(unitFormationIndex), std::begin(unitFormationIndex) + kUnitsPerForce);
        resetFormationIndex(0);
        EXPECT_TRUE(std::equal(left.begin(), left.end(), std::begin(unitFormationIndex)));
    }
}

TEST_F(UnitTableEdits, SortingFormationsCarriesTheSelectionAlong)
{
    // Formation 5 takes units ahead of everyone: after the sort it is formation 0.
    std::swap(formationTable[0][0], formationTable[0][5]);
    selectedFormation = &formationTable[0][5];
    sortFormationsByFirstUnit();
    EXPECT_EQ(selectedFormation, &formationTable[0][0]);
    EXPECT_EQ(slotsOf(0, 0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(forceTableFaults(), std::vector<std::string>{});
}

}  // namespace

TEST(UnitTableReset, NewScenarioForcesAndTheEditorsFirstSelection)
{
    ScenarioBuilder builder;
    builder.formation(0, 4, 0, 0, 0);
    builder.inFormation(builder.addUnit(1, 3, 3), 4);
    resetForcesForNewScenario();
    EXPECT_STREQ(forceNames[0].name, "1st Force");
    EXPECT_STREQ(forceNames[1].name, "2nd Force");
    EXPECT_EQ(forceNames[0].flag, 113);
    EXPECT_EQ(forceNames[1].flag, 111);
    EXPECT_EQ(forceNames[1].proficiency, 100);
    EXPECT_EQ(forceNames[1].supply, 100);
    EXPECT_EQ(formationName(&formationTable[1][4]), "5th Formation");
    EXPECT_EQ(formationTable[1][4].units[0], kNoUnit);
    EXPECT_EQ(unitsInPlay(1), 0);
    EXPECT_EQ(selectedUnit, nullUnit);
    EXPECT_EQ(forceTableFaults(), std::vector<std::string>{});
    resetOobEditorSelection();
    EXPECT_EQ(selectedUnit, unitAt(0));
    EXPECT_EQ(selectedFormation, &formationTable[0][0]);
}

namespace {

TEST_F(UnitTableEdits, UnitListSlotIsTheSlotInItsFormation_AWarningForNone)
{
    struct Case {
        int unit;
        int slot;
        bool warned;
    };
    const Case cases[] = {{0, 0, false}, {2, 2, false}, {7, 4, false}, {10001, 1, false}, {12, 32, true}};
    for (const Case& c : cases) {
        headlessHost().clear();
        EXPECT_EQ(getUnitlistSlot(unitAt(c.unit)), c.slot) << c.unit;
        ASSERT_EQ(headlessHost().notices.size(), c.warned ? 1u : 0u) << c.unit;
        if (c.warned) {
            EXPECT_EQ(headlessHost().notices[0].title, "WARNING");
            EXPECT_EQ(headlessHost().notices[0].text, "getUnitlistSlot");
        }
    }
}

TEST_F(UnitTableEdits, MovementRefreshReachesOnlyUnitsOnTheMapWithItems)
{
    for (int i : {0, 1, 10000})
        unitAt(i)->movementLeft = unitAt(i)->fullMovement = -7;
    CUnitType* offMap = builder->addUnitOffMap(0);
    offMap->movementLeft = offMap->fullMovement = -7;
    CUnitType* empty = unitAt(20);
    empty->column = 3;
    empty->row = 3;
    empty->movementLeft = -7;
    refreshMovementAllowances();
    for (int i : {0, 1, 10000}) {
        EXPECT_GT(unitAt(i)->movementLeft, 0) << i;
        EXPECT_EQ(unitAt(i)->movementLeft, unitAt(i)->fullMovement) << i;
    }
    EXPECT_EQ(offMap->movementLeft, -7);
    EXPECT_EQ(empty->movementLeft, -7);
}

}  // namespace
