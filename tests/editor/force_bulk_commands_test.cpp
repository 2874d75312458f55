// The force editor's bulk commands: the values each command leaves in every unit or formation of
// its scope, the questions it asks, "No" and Edit/Undo, the equipment levels with their draws,
// the renames typed into the real prompts and the recolouring through the real colour picker.
#include "editor/force_bulk_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text_helpers.h"
#include "editor/force_editor.h"
#include "editor/force_editor_pickers.h"
#include "engine/turn_state.h"
#include "engine/undo_snapshot.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/screen_buffers.h"
#include "graphics/window_state.h"
#include "model/equipment_levels.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"
#include "options/picture_options.h"
#include "platform/virtual_keys.h"
#include "force_editor_screen_fixture.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {
namespace {

// Runs the bulk commands on a small order of battle that is rebuilt for each test, and compares
// the global unit and formation tables with values worked out by hand or by repeating the random
// draws. Confirmations and numbers are answered through scriptedPrompts(), which also records what
// was asked. The rename prompts and the colour picker are real dialogs, fed by steps that post
// keys and mouse clicks. A step must be queued before the command that opens its dialog, and it
// queues the step for the following dialog itself. Tests with a table of cases rebuild the fixture
// between cases where the starting values matter.
constexpr int kHeading = 40;     // an equipment type turned into a heading by the fixture
// Each force owns one block of kUnitsPerForce records, so this index is the first record of force
// 2.
constexpr int kOtherForce = kUnitsPerForce;
constexpr int kEmptyInFormation = 5;  // an empty record that formation 0 names in its slot 2

struct UnitValues {
    int proficiency;
    int readiness;
    int supply;
    bool operator==(const UnitValues&) const = default;
};

UnitValues valuesOf(int index)
{
    const CUnitType* u = unitAt(index);
    return {u->proficiency, u->readiness, u->supply};
}

// The bytes Edit/Undo restores for these commands: units and formations.
std::vector<unsigned char> tableBytes()
{
    constexpr std::size_t unitBytes = sizeof(CUnitType) * kUnitCount;
    // Units first, then formations, in one buffer, so that a single comparison shows whether a
    // command or an undo left either table different.
    std::vector<unsigned char> bytes(unitBytes + sizeof formationTable);
    std::memcpy(bytes.data(), unitTable, unitBytes);
    std::memcpy(bytes.data() + unitBytes, formationTable, sizeof formationTable);
    return bytes;
}

class ForceBulkCommandsTest : public ForceEditorScreenTest {
protected:
    // Force 1: formation 0 holds units 0 and 1 and names the empty record 5 in slot 2; unit 2 is
    // in play without a formation; formation 1 is an empty record. Force 2 has one unit and one
    // formation that nothing may touch. Unit 1 is selected, formation 0 current.
    void SetUp() override
    {
        // The base fixture goes first, because the lines below already use its builder and the
        // tables.
        ForceEditorScreenTest::SetUp();
        // With this flag the type is no longer usable equipment, so the level commands have to
        // pass over any slot that holds it.
        setEquipmentFlag(equipmentTable[kHeading], EquipmentFlag::Invalid, true);
        builder->formation(0, 0, 0, 0, 0).formation(1, 0, 0, 0, 0);
        for (int u = 0; u < 3; ++u) {
            CUnitType* unit = builder->addUnitOffMap(0);
            setUnitName(unit, "Guard Rifles " + std::to_string(u));
            if (u < 2)
                builder->inFormation(unit, 0);
        }
        // Written straight into the slot, not through inFormation, so that the formation names a
        // record with no unit in play; formation scope has to skip it.
        formationTable[0][0].units[2] = kEmptyInFormation;
        builder->inFormation(builder->addUnitOffMap(1), 0);
        // The values lie close to the limits: 90 + 20 passes 100, 5 - 10 falls below 1 and 40 - 30
        // falls below 33, so the bounds are reached with small amounts.
        const UnitValues start[] = {{50, 40, 60}, {90, 95, 5}, {70, 70, 70}};
        for (int u = 0; u < 3; ++u) {
            unitAt(u)->proficiency = start[u].proficiency;
            unitAt(u)->readiness = start[u].readiness;
            unitAt(u)->supply = start[u].supply;
        }
        *unitAt(kEmptyInFormation) = CUnitType{};
        // The same 55 in all three fields, so that a command straying into force 2 shows at once.
        unitAt(kOtherForce)->proficiency = unitAt(kOtherForce)->readiness = unitAt(kOtherForce)->supply = 55;
        formationTable[0][0].proficiency = 95;
        formationTable[0][0].supply = 50;
        formationTable[0][1].proficiency = formationTable[0][1].supply = 0;
        formationTable[1][0].proficiency = formationTable[1][0].supply = 55;
        currentSide = 0;
        selectedUnit = unitAt(1);
        selectedFormation = &formationTable[0][0];
        oobScreen = kOobForce;
        // Cleared after the setup, so that a 1 seen later comes from the command under test.
        undoAvailable = 0;
        openOobEditorPanel();
        // Messages left over from the setup would otherwise be read by the first dialog a test
        // opens.
        platform::clearMessageQueue();
        scriptedPrompts() = ScriptedPrompts{};
    }
    void TearDown() override
    {
        // The prompts are global, so answers left unused must not reach the next test.
        scriptedPrompts() = ScriptedPrompts{};
        ForceEditorScreenTest::TearDown();
    }
    // The confirmation's button (1 "Yes", 2 "No") and the prompted number.
    static void answers(int choice, int number)
    {
        // Starting from a fresh object also empties the list of questions asked, so a test counts
        // only those that follow this call.
        scriptedPrompts() = ScriptedPrompts{};
        scriptedPrompts().answers = {choice};
        scriptedPrompts().numberAnswers = {number};
    }
    // Typed into the prompt that opens next (its field emptied first), then accepted; `then`
    // scripts the dialog after it.
    void typeThenEnter(const std::string& text, std::function<void()> then = {})
    {
        // The step runs while the prompt is open. Calling then inside it queues the next step only
        // after this Enter is posted, which keeps two prompts in a row in order.
        script.add([this, text, then] {
            // Twenty presses are more than the 16 bytes a unit name can hold, so nothing of a name
            // already in the field stays in front of the new text.
            for (int i = 0; i < 20; ++i)
                ScriptedSteps::pressKey(platform::VK_BACK);
            type(text);
            ScriptedSteps::pressKey(platform::VK_RETURN);
            if (then)
                then();
        });
    }
    void pickColour(int cell, std::function<void()> then = {})
    {
        script.add([cell, then] {
            // The cell's rectangle comes from the picker's own layout, and the click goes to its
            // centre: a cell at x 100 that is 20 wide is clicked at x 110.
            const LayoutRect r = pickerCellRect(cell);
            const int x = r.x + r.width / 2;
            const int y = r.y + r.height / 2;
            platform::postMessage(mainWindow, platform::WM_LBUTTONDOWN, 1, platform::makeLParam(x, y));
            platform::postMessage(mainWindow, platform::WM_LBUTTONUP, 0, platform::makeLParam(x, y));
            if (then)
                then();
        });
    }
    void escapePicker(std::function<void()> then = {})
    {
        script.add([then] {
            // 27 is the Escape character, which closes the picker without a choice.
            platform::postMessage(mainWindow, platform::WM_CHAR, 27);
            if (then)
                then();
        });
    }

};

// Force scope writes to empty records too, formation scope only to slots with a unit in play, and
// unit scope to the selected unit 1. Sums and differences are held to 1 to 100, or 33 to 100 for
// readiness, while Set stores the number as it is.
TEST_F(ForceBulkCommandsTest, UnitValues_ChangeEveryUnitInTheScope_WithinTheirBounds)
{
    using Q = ModifiedQuantity;
    using S = ModifyScope;
    using O = ModifyOperation;
    struct Case {
        const char* what;
        Q quantity;
        S scope;
        O operation;
        int amount;
        // Units 0, 1, 2 (in play), record 5 (empty, named by formation 0) and force 2's unit.
        UnitValues expected[5];
    };
    // The values of records a case leaves alone. Unit 1 has no constant here because it lies
    // within the scope of each case.
    const UnitValues u0{50, 40, 60}, u2{70, 70, 70}, empty{0, 0, 0}, other{55, 55, 55};
    // In the first case unit 1 goes from 90 to 110 and is held at 100, and empty record 5 goes
    // from 0 to 20. In the readiness add, record 5 reaches 10 and is lifted to 33.
    const Case cases[] = {
        {"force proficiency add: empty records too, held at 100", Q::UnitProficiency, S::Force, O::Add, 20,
         {{70, 40, 60}, {100, 95, 5}, {90, 70, 70}, {20, 0, 0}, other}},
        {"force proficiency subtract holds at 1", Q::UnitProficiency, S::Force, O::Subtract, 60,
         {{1, 40, 60}, {30, 95, 5}, {10, 70, 70}, {1, 0, 0}, other}},
        {"force readiness subtract stops at 33", Q::UnitReadiness, S::Force, O::Subtract, 30,
         {{50, 33, 60}, {90, 65, 5}, {70, 40, 70}, {0, 33, 0}, other}},
        {"force readiness add holds at 100", Q::UnitReadiness, S::Force, O::Add, 10,
         {{50, 50, 60}, {90, 100, 5}, {70, 80, 70}, {0, 33, 0}, other}},
        {"unit readiness set may store less than 33", Q::UnitReadiness, S::Unit, O::Set, 20,
         {u0, {90, 20, 5}, u2, empty, other}},
        {"formation supply subtract skips slots without a unit in play", Q::UnitSupply, S::Formation, O::Subtract, 10,
         {{50, 40, 50}, {90, 95, 1}, u2, empty, other}},
        {"formation proficiency set", Q::UnitProficiency, S::Formation, O::Set, 42,
         {{42, 40, 60}, {42, 95, 5}, u2, empty, other}},
        {"unit supply add", Q::UnitSupply, S::Unit, O::Add, 100, {u0, {90, 95, 100}, u2, empty, other}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the fixture by hand, so that each case starts from the same values; the
        // framework's own TearDown then closes the last one.
        TearDown();
        SetUp();
        answers(1, c.amount);
        modifyUnits(c.scope, c.quantity, c.operation);
        // In the order of the expected column: units 0 to 2, the empty record, then force 2's
        // unit.
        const int indexes[5] = {0, 1, 2, kEmptyInFormation, kOtherForce};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(valuesOf(indexes[i]), c.expected[i]) << "record " << indexes[i];
        EXPECT_EQ(undoAvailable, 1);
    }
}

// An amount of 10 means a draw from 0 to 20 less 10, a change of -10 to +10. Unit 1 starts at
// supply 5, so a draw of 2 gives -3, which is held at 1.
TEST_F(ForceBulkCommandsTest, Randomize_DrawsOncePerUnitInScopeOrder_AndKeepsTheClamp)
{
    builder->seed(12345);
    // A copy of the generator's state: the expected draws advance the copy, and the command later
    // makes the same draws from the global one.
    std::uint32_t state = rndState;
    // The scope's records in order: 0, 1, 2 ... of the whole force.
    const int starts[3] = {60, 5, 70};
    int expected[3];
    for (int u = 0; u < 3; ++u)
        expected[u] = std::clamp(starts[u] + rndFrom(state, 0, 20) - 10, 1, 100);
    answers(1, 10);
    modifyUnits(ModifyScope::Force, ModifiedQuantity::UnitSupply, ModifyOperation::Randomize);
    for (int u = 0; u < 3; ++u)
        EXPECT_EQ(unitAt(u)->supply, expected[u]) << u;
    // One draw for each of the force's records, none for the other force.
    for (int u = 3; u < kUnitsPerForce; ++u)
        rndFrom(state, 0, 20);
    // The states agree only if the command drew exactly as often as the loops above, empty records
    // included. Skipping those would change the results of later commands for the same seed.
    EXPECT_EQ(rndState, state);
    EXPECT_EQ(unitAt(kOtherForce)->supply, 55);
}

// Formation 0 starts at proficiency 95 and supply 50, formation 1 at 0 for both. Force scope
// therefore gives 95 + 10 held at 100 and 0 + 10 = 10, then 50 - 20 = 30 and 0 - 20 held at 1.
// Formation scope leaves formation 1 at 0.
TEST_F(ForceBulkCommandsTest, FormationValues_ForceScopeWalksEveryFormation_FormationScopeTheCurrentOne)
{
    struct Case {
        const char* what;
        ModifiedQuantity quantity;
        ModifyScope scope;
        ModifyOperation operation;
        int amount;
        int current;  // formation 0 of force 1
        int empty;    // formation 1 of force 1
    };
    const Case cases[] = {
        {"force: proficiency add", ModifiedQuantity::FormationProficiency, ModifyScope::Force, ModifyOperation::Add, 10,
         100, 10},
        {"force: supply subtract held at 1", ModifiedQuantity::FormationSupply, ModifyScope::Force,
         ModifyOperation::Subtract, 20, 30, 1},
        {"formation: proficiency set", ModifiedQuantity::FormationProficiency, ModifyScope::Formation,
         ModifyOperation::Set, 7, 7, 0},
        {"formation: supply set", ModifiedQuantity::FormationSupply, ModifyScope::Formation, ModifyOperation::Set, 40,
         40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        answers(1, c.amount);
        modifyUnits(c.scope, c.quantity, c.operation);
        // Only the field the command works on is compared, as each case carries one number per
        // formation.
        const bool supply = c.quantity == ModifiedQuantity::FormationSupply;
        EXPECT_EQ(supply ? formationTable[0][0].supply : formationTable[0][0].proficiency, c.current);
        EXPECT_EQ(supply ? formationTable[0][1].supply : formationTable[0][1].proficiency, c.empty);
        EXPECT_EQ(formationTable[1][0].proficiency, 55);
        EXPECT_EQ(formationTable[1][0].supply, 55);
    }
}

// The confirmation's wording depends on the quantity, and for proficiency on the scope as well;
// the prompt's title joins the quantity and the operation. Equipment asks for a percentage where
// the others ask for a number.
TEST_F(ForceBulkCommandsTest, Questions_CarryTheirTitlesTexts_AndOneToHundred)
{
    struct Case {
        ModifiedQuantity quantity;
        ModifyScope scope;
        ModifyOperation operation;
        const char* title;
        const char* text;
        const char* promptTitle;
        const char* promptText;
    };
    const Case cases[] = {
        {ModifiedQuantity::UnitProficiency, ModifyScope::Force, ModifyOperation::Add, "PROFICIENCY",
         "Reset all unit|proficiencies?", "Unit Proficiency - Add", "Please enter a number from 1 to 100."},
        {ModifiedQuantity::UnitProficiency, ModifyScope::Formation, ModifyOperation::Set, "PROFICIENCY",
         "Reset unit|proficiencies?", "Unit Proficiency - Set", "Please enter a number from 1 to 100."},
        {ModifiedQuantity::UnitProficiency, ModifyScope::Unit, ModifyOperation::Randomize, "PROFICIENCY",
         "Reset unit|proficiency?", "Unit Proficiency - Randomize", "Please enter a number from 1 to 100."},
        {ModifiedQuantity::UnitReadiness, ModifyScope::Force, ModifyOperation::Subtract, "READINESS",
         "Reset unit|readiness|levels?", "Unit Readiness - Subtract", "Please enter a number from 1 to 100."},
        {ModifiedQuantity::UnitSupply, ModifyScope::Unit, ModifyOperation::Set, "SUPPLY", "Reset unit|supply levels?",
         "Unit Supply - Set", "Please enter a number from 1 to 100."},
        {ModifiedQuantity::FormationProficiency, ModifyScope::Force, ModifyOperation::Add, "PROFICIENCY",
         "Reset all|formation|proficiencies?", "Formation Proficiency - Add", "Please enter a number from 1 to 100."},
        {ModifiedQuantity::FormationProficiency, ModifyScope::Formation, ModifyOperation::Set, "PROFICIENCY",
         "Reset|formation|proficiency?", "Formation Proficiency - Set", "Please enter a number from 1 to 100."},
        {ModifiedQuantity::FormationSupply, ModifyScope::Force, ModifyOperation::Add, "SUPPLY",
         "Reset|formation|supply levels?", "Formation Supply - Add", "Please enter a number from 1 to 100."},
        {ModifiedQuantity::UnitEquipment, ModifyScope::Unit, ModifyOperation::Set, "EQUIPMENT",
         "Reset|assigned unit|equipment levels?", "Unit Assigned Equipment - Set",
         "Please enter a percentage from 1 to 100."},
    };
    // The tables are not rebuilt between these cases: their changes add up, which does no harm
    // because only the questions are compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.promptTitle);
        // An answer outside the prompt's limits is held to them.
        answers(1, 400);
        modifyUnits(c.scope, c.quantity, c.operation);
        const auto& asked = scriptedPrompts().asked;
        // The confirmation comes first and the number second, so the order in this list is checked
        // along with the texts.
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].title, c.title);
        EXPECT_EQ(asked[0].text, c.text);
        EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{"Yes", "No"}));
        EXPECT_EQ(asked[1].title, c.promptTitle);
        EXPECT_EQ(asked[1].text, c.promptText);
    }
    // Randomizing equipment is a command of its own, with its own title and question, so it is
    // asked for outside the table.
    answers(1, 30);
    randomizeUnitEquipment(ModifyScope::Force);
    ASSERT_EQ(scriptedPrompts().asked.size(), 2u);
    EXPECT_EQ(scriptedPrompts().asked[0].title, "RANDOMIZE");
    EXPECT_EQ(scriptedPrompts().asked[0].text, "Randomize|assigned unit|equipment levels?");
    EXPECT_EQ(scriptedPrompts().asked[1].title, "Unit Equipment Levels - Randomize");
    // The held answer: set proficiency 400 stored 100.
    answers(1, 400);
    modifyUnits(ModifyScope::Unit, ModifiedQuantity::UnitProficiency, ModifyOperation::Set);
    EXPECT_EQ(selectedUnit->proficiency, 100);
}

// Each command runs twice on the same data, first answered "No" and then "Yes", so the second run
// also shows that the first left nothing behind.
TEST_F(ForceBulkCommandsTest, No_ChangesNothingAndTakesNoSnapshot_OneUndoRestoresACommand)
{
    struct Case {
        const char* what;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"force equipment set", [] { modifyUnits(ModifyScope::Force, ModifiedQuantity::UnitEquipment, ModifyOperation::Set); }},
        {"formation readiness add", [] { modifyUnits(ModifyScope::Formation, ModifiedQuantity::UnitReadiness, ModifyOperation::Add); }},
        {"force formation supply randomize",
         [] { modifyUnits(ModifyScope::Force, ModifiedQuantity::FormationSupply, ModifyOperation::Randomize); }},
        {"unit equipment randomize", [] { randomizeUnitEquipment(ModifyScope::Unit); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Gives the equipment commands something to change. The selected unit belongs to formation
        // 0 and force 1, so the slot is within reach of each case.
        selectedUnit->slots[1] = {kEqTank, 3, 12, 2};
        const std::vector<unsigned char> before = tableBytes();
        answers(2, 50);
        c.command();
        EXPECT_TRUE(tableBytes() == before);
        // The snapshot may be taken only after "Yes"; taken earlier, a refused command would
        // replace the undo of the action before it.
        EXPECT_EQ(undoAvailable, 0);
        EXPECT_EQ(scriptedPrompts().asked.size(), 1u) << "no number asked after No";
        answers(1, 50);
        c.command();
        EXPECT_FALSE(tableBytes() == before);
        ASSERT_EQ(undoAvailable, 1);
        // The undo has to bring back both tables byte for byte, including records the command
        // reached without a unit in play.
        undoLastAction(true);
        EXPECT_TRUE(tableBytes() == before);
    }
}

TEST_F(ForceBulkCommandsTest, OutsideTheForceEditor_NothingIsAsked)
{
    // With another program state each command has to return before its first question and before
    // its snapshot.
    programState = kStateMapEditor;
    modifyUnits(ModifyScope::Force, ModifiedQuantity::UnitProficiency, ModifyOperation::Set);
    randomizeUnitEquipment(ModifyScope::Force);
    renameUnits(ModifyScope::Force);
    renameFormation(false);
    recolorUnitIcons(ModifyScope::Force);
    EXPECT_TRUE(scriptedPrompts().asked.empty());
    EXPECT_EQ(undoAvailable, 0);
    EXPECT_EQ(dialogCount(), 0);
}

// The equipment levels over one unit's slots. Slot 0 rifles, slot 1 tanks; the heading and the
// type outside the table are never touched.
TEST_F(ForceBulkCommandsTest, EquipmentLevels_SetScaleAndRandomize_FollowTheirDraws)
{
    CUnitType* unit = unitAt(2);
    const EquipmentSlot heading{kHeading, 5, 10, 1};
    // Type 6000 lies beyond the equipment table, so the slot must be skipped before its type is
    // used as an index.
    const EquipmentSlot outside{6000, 5, 10, 1};
    auto prepare = [&](EquipmentSlot rifles, EquipmentSlot tanks) {
        // Clears all the slots, so that nothing from an earlier part, such as the truck in slot 4,
        // counts in the next one.
        std::memset(unit->slots, 0, sizeof unit->slots);
        unit->slots[0] = rifles;
        unit->slots[1] = tanks;
        unit->slots[2] = heading;
        unit->slots[3] = outside;
    };
    auto untouched = [&] {
        EXPECT_EQ(std::memcmp(&unit->slots[2], &heading, sizeof heading), 0);
        EXPECT_EQ(std::memcmp(&unit->slots[3], &outside, sizeof outside), 0);
    };

    // Set 100: exactly the authorized count, at most 9999, damage cleared; no draw of the level.
    prepare({kEqRifle, 3, 250, 7}, {kEqTank, 0, 12345, 9});
    // The rifles go from 3 to their 250 authorized; the tanks' 12345 authorized are held at the
    // most a slot can take.
    setEquipmentLevel(unit, 100);
    EXPECT_EQ(unit->slots[0].number, 250);
    EXPECT_EQ(unit->slots[0].damage, 0);
    EXPECT_EQ(unit->slots[1].number, kMostItemsInSlot);
    untouched();

    // Set 50: a draw of the level for each usable slot, then the chance of one more item; a slot
    // without authorized items draws its level and keeps its count.
    builder->seed(777);
    prepare({kEqRifle, 0, 0, 4}, {kEqTank, 1, 120, 4});
    std::uint32_t state = rndState;
    rndFrom(state, 0, 20);  // the rifles' level, drawn although nothing is authorized
    // Level 50 varies by a fifth either way: 40 plus a draw from 0 to 20 gives 40 to 60 percent.
    const int q = 40 + rndFrom(state, 0, 20);
    // With a level of 47 the whole part is 47 * 120 / 100 = 56, and the second draw decides on one
    // more item. The level must be drawn first, as the command does.
    int n = q * 120 / 100 + (rndFrom(state, 1, 100) < 20 * q ? 1 : 0);
    setEquipmentLevel(unit, 50);
    EXPECT_EQ(unit->slots[0].number, 0);
    // Damage is cleared only where a level is applied, so the slot with nothing authorized keeps
    // its 4.
    EXPECT_EQ(unit->slots[0].damage, 4);
    EXPECT_EQ(unit->slots[1].number, std::min(n, 120));
    EXPECT_EQ(unit->slots[1].damage, 0);
    // Three draws in all: a level for each of the two usable slots and one chance for the tanks.
    // The heading and the outside type must not draw.
    EXPECT_EQ(rndState, state);
    untouched();

    // Add 10 from 80 percent: one level for the unit around 90, each slot scaled to it.
    builder->seed(4242);
    prepare({kEqRifle, 80, 100, 0}, {kEqTank, 8, 10, 3});
    // The percentage is taken over the sums, 88 held of 110 authorized. Counting the heading and
    // the outside type as well would give 98 of 130, which is 75.
    ASSERT_EQ(assignedEquipmentPercent(unit), 80);
    state = rndState;
    // The target is 80 + 10 = 90, and a fifth of that is 18, so the level lies between 72 and 108.
    // Unlike Set, it is drawn once for the whole unit.
    const int level = 72 + rndFrom(state, 0, 36);
    // The chance is drawn although 100 authorized items leave no remainder; leaving it out here
    // would give the tanks the wrong draw. A level above 100 is held at the authorized count.
    const int rifles = std::min(level * 100 / 100 + (rndFrom(state, 1, 100) < 0 ? 1 : 0), 100);
    const int tanks = std::min(level * 10 / 100 + (rndFrom(state, 1, 100) < 10 * level ? 1 : 0), 10);
    scaleEquipmentLevel(unit, assignedEquipmentPercent(unit) + 10);
    EXPECT_EQ(unit->slots[0].number, rifles);
    EXPECT_EQ(unit->slots[1].number, tanks);
    EXPECT_GE(unit->slots[0].number, 72);
    EXPECT_EQ(unit->slots[1].damage, 0);
    untouched();

    // Subtract far below nothing: every slot emptied, none negative.
    prepare({kEqRifle, 10, 100, 0}, {kEqTank, 1, 10, 0});
    // 11 held of 110 is 10 percent, so the target is -90, and the counts have to stop at 0.
    scaleEquipmentLevel(unit, assignedEquipmentPercent(unit) - 100);
    EXPECT_EQ(unit->slots[0].number, 0);
    EXPECT_EQ(unit->slots[1].number, 0);

    // Randomize: within the spread, never above MAX, never below 1; empty slots stay empty.
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        builder->seed(seed);
        prepare({kEqRifle, 50, 60, 5}, {kEqTank, 1, 0, 2});
        unit->slots[4] = {kEqTruck, 0, 10, 0};
        randomizeEquipmentLevel(unit, 100);
        EXPECT_GE(unit->slots[0].number, 1);
        EXPECT_LE(unit->slots[0].number, 60);
        EXPECT_EQ(unit->slots[0].damage, 0);
        // The tanks have 1 item and none authorized, so here the floor of one wins over the
        // authorized count.
        EXPECT_EQ(unit->slots[1].number, 1) << "a slot that had items keeps one";
        EXPECT_EQ(unit->slots[4].number, 0);
        untouched();
    }
}

TEST_F(ForceBulkCommandsTest, EquipmentLevels_HugeCountsFromAFile_NeverOverflow)
{
    CUnitType* unit = unitAt(2);
    std::memset(unit->slots, 0, sizeof unit->slots);
    unit->slots[0] = {kEqRifle, 2147483647, 2147483647, 0};
    unit->slots[1] = {kEqTank, 0, 2000000000, 0};
    // The authorized counts add up to 4147483647, more than a 32-bit int holds, so the sums need a
    // wider type. 2147483647 of that is 51.78 percent, cut to 51.
    EXPECT_EQ(assignedEquipmentPercent(unit), 51);
    setEquipmentLevel(unit, 100);
    EXPECT_EQ(unit->slots[0].number, kMostItemsInSlot);
    EXPECT_EQ(unit->slots[1].number, kMostItemsInSlot);
    // The Set above has already brought the count down, so the huge number is put back before the
    // randomizing is tried on it.
    unit->slots[0] = {kEqRifle, 2147483647, 2147483647, 0};
    randomizeEquipmentLevel(unit, 100);
    EXPECT_GE(unit->slots[0].number, 1);
    EXPECT_LE(unit->slots[0].number, kMostItemsInSlot);
}

TEST_F(ForceBulkCommandsTest, EquipmentCommands_ReachEveryUnitOfTheirScope)
{
    for (int u : {0, 1, 2})
        unitAt(u)->slots[0] = {kEqRifle, 1, 40, 3};
    unitAt(kOtherForce)->slots[0] = {kEqRifle, 1, 40, 3};
    // At 100 percent no level is drawn, so the expected count is exactly the 40 authorized,
    // whatever the seed.
    answers(1, 100);
    modifyUnits(ModifyScope::Formation, ModifiedQuantity::UnitEquipment, ModifyOperation::Set);
    EXPECT_EQ(unitAt(0)->slots[0].number, 40);
    EXPECT_EQ(unitAt(1)->slots[0].number, 40);
    EXPECT_EQ(unitAt(2)->slots[0].number, 1) << "not in the formation";
    answers(1, 100);
    modifyUnits(ModifyScope::Force, ModifiedQuantity::UnitEquipment, ModifyOperation::Set);
    EXPECT_EQ(unitAt(2)->slots[0].number, 40);
    EXPECT_EQ(unitAt(kOtherForce)->slots[0].number, 1);
    // The damage still being 3 shows that the slot was not written at all, since a level applied
    // to it would have cleared it.
    EXPECT_EQ(unitAt(kOtherForce)->slots[0].damage, 3);
}

TEST_F(ForceBulkCommandsTest, Renames_ReplaceTheFirstOccurrence_CutOnAWholeCharacter)
{
    // Units: "Guard Rifles 0..2"; the formation scope reaches units 0 and 1 only.
    typeThenEnter("Rifles", [this] { typeThenEnter("Fusiliers"); });
    // The first prompt takes the text to find and the second its replacement.
    renameUnits(ModifyScope::Formation);
    // "Guard Fusiliers 0" has 17 characters, so the digit is lost and the space before it stays as
    // the sixteenth.
    EXPECT_EQ(unitName(unitAt(0)), "Guard Fusiliers ") << "cut to 16";
    EXPECT_EQ(unitName(unitAt(1)), "Guard Fusiliers ");
    EXPECT_EQ(unitName(unitAt(2)), "Guard Rifles 2");
    EXPECT_EQ(undoAvailable, 1);

    // Only the first occurrence; a name grown past 16 bytes never keeps half a character.
    setUnitName(unitAt(2), "Rgt \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    setUnitName(unitAt(1), "Rgt Rgt");
    typeThenEnter("Rgt", [this] { typeThenEnter("Regiment"); });
    renameUnits(ModifyScope::Force);
    EXPECT_EQ(unitName(unitAt(2)), "Regiment \xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(unitName(unitAt(1)), "Regiment Rgt");
    EXPECT_EQ(unitName(unitAt(0)), "Guard Fusiliers ");

    // An empty text to find (a cancelled prompt) replaces nothing.
    typeThenEnter("", [this] { typeThenEnter("X"); });
    renameUnits(ModifyScope::Force);
    EXPECT_EQ(unitName(unitAt(0)), "Guard Fusiliers ");

    // The selected unit alone, and the current formation, by their own prompts.
    typeThenEnter("Lancers");
    // A single unit gets one prompt, and the typed text replaces the whole name instead of a part
    // of it.
    renameUnits(ModifyScope::Unit);
    EXPECT_EQ(unitName(unitAt(1)), "Lancers");
    typeThenEnter("Iron Brigade");
    // True renames the current formation from one prompt; false, used below, finds and replaces in
    // all the force's formations.
    renameFormation(true);
    EXPECT_EQ(formationName(&formationTable[0][0]), "Iron Brigade");

    // All formations of the force; the other force's keep their names.
    copyBoundedText(formationTable[0][1].name, sizeof formationTable[0][1].name, "Iron Reserve");
    copyBoundedText(formationTable[1][0].name, sizeof formationTable[1][0].name, "Iron Guard");
    typeThenEnter("Iron", [this] { typeThenEnter("Steel"); });
    renameFormation(false);
    EXPECT_EQ(formationName(&formationTable[0][0]), "Steel Brigade");
    EXPECT_EQ(formationName(&formationTable[0][1]), "Steel Reserve");
    EXPECT_EQ(formationName(&formationTable[1][0]), "Iron Guard");

    // "No" to a global rename asks no text.
    scriptedPrompts() = ScriptedPrompts{};
    scriptedPrompts().answers = {2};
    renameUnits(ModifyScope::Force);
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_EQ(unitName(unitAt(1)), "Lancers");
    ASSERT_EQ(scriptedPrompts().asked.size(), 1u);
    EXPECT_EQ(scriptedPrompts().asked[0].title, "GLOBAL RENAME");
    EXPECT_EQ(scriptedPrompts().asked[0].text, "Rename|all units|in force?");
}

TEST_F(ForceBulkCommandsTest, Recolour_GivesTheOldColourTheNewOne_ACancelChangesNothing)
{
    // Units 0 and 2 wear colour 3, unit 1 colour 4; each keeps its icon type.
    unitAt(0)->iconId = 3 * 128 + 10;
    unitAt(1)->iconId = 4 * 128 + 11;
    unitAt(2)->iconId = 3 * 128 + 12;
    const int otherIcon = unitAt(kOtherForce)->iconId = 3 * 128 + 5;

    // The step after the cancel picks colour 7; without an old colour chosen, that must not
    // recolour anything.
    escapePicker([this] { pickColour(7); });
    recolorUnitIcons(ModifyScope::Force);
    EXPECT_EQ(unitAt(0)->iconId, 3 * 128 + 10) << "the first picker cancelled";
    pickColour(3, [this] { escapePicker(); });
    recolorUnitIcons(ModifyScope::Force);
    EXPECT_EQ(unitAt(0)->iconId, 3 * 128 + 10) << "the second picker cancelled";
    EXPECT_EQ(undoAvailable, 1) << "the snapshot comes before the pickers";

    // The first picker chooses the colour to replace, the second the new one. Unit 0 goes from 394
    // to 7 * 128 + 10 = 906, while unit 1 is in the formation but wears colour 4 and so stays.
    pickColour(3, [this] { pickColour(7); });
    recolorUnitIcons(ModifyScope::Formation);
    EXPECT_EQ(unitAt(0)->iconId, 7 * 128 + 10);
    EXPECT_EQ(unitAt(1)->iconId, 4 * 128 + 11);
    EXPECT_EQ(unitAt(2)->iconId, 3 * 128 + 12) << "outside the formation";
    // Only unit 2 of force 1 still wears colour 3 by now and becomes 9 * 128 + 12 = 1164. Force
    // 2's unit wears it too and must keep it.
    pickColour(3, [this] { pickColour(9); });
    recolorUnitIcons(ModifyScope::Force);
    EXPECT_EQ(unitAt(2)->iconId, 9 * 128 + 12);
    EXPECT_EQ(unitAt(kOtherForce)->iconId, otherIcon);
}

}  // namespace
}  // namespace zarvonne::test
