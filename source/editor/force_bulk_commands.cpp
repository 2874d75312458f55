// The force editor's bulk commands: one routine per quantity, each asking, taking the undo
// snapshot, asking the amount and walking its scope; the renames and the recolouring.
#include "editor/force_bulk_commands.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/text_helpers.h"
#include "editor/force_editor.h"
#include "editor/force_editor_pickers.h"
#include "engine/undo_snapshot.h"
#include "model/equipment_levels.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"
#include "text/game_text.h"
#include "ui/input_prompts.h"

namespace {

// Changes one quantity, the names or the colours of units and formations over a force, a formation
// or a single unit. A modify command checks that the force editor is up, asks for confirmation,
// takes the undo snapshot, asks the amount, lets applyToScope walk the records and redraws. The
// snapshot has to come before the first write, or an undo would bring back changed values.
// currentSide, selectedUnit and the editor's current formation decide which records a scope means.
constexpr int kNameLength = 16;
// A formation's name field holds one byte more than the names typed into it.
constexpr int kFormationFindLength = 17;

// A side other than 1 counts as force 0, so the result is a usable index of the two forces
// whatever currentSide holds.
int side() { return currentSide == 1 ? 1 : 0; }

bool inForceEditor() { return programState == kStateForceEditor; }

template <typename Action>
void forEachUnitInScope(ModifyScope scope, Action&& action)
{
    switch (scope) {
    case ModifyScope::Force: {
        // Every record of the force, also the empty ones, so units made later start alike.
        CUnitType* first = unitAt(side() * kUnitsPerForce);
        // The records of a force lie side by side in the unit table, those of force 1 directly
        // after those of force 0, so an offset from the first reaches each of them.
        for (int i = 0; i < kUnitsPerForce; ++i)
            action(first[i]);
        break;
    }
    case ModifyScope::Formation: {
        const FormationRecord* formation = oobCurrentFormation();
        if (formation == nullptr)
            break;
        // A file may name one unit in two slots: it is changed once.
        std::array<int, kUnitsPerFormation> seen{};
        // Only the first `count` entries of `seen` are filled. The search stops there, because the
        // zeros behind them would otherwise pass for unit 0.
        int count = 0;
        for (int index : formation->units) {
            CUnitType* unit = unitAt(index);
            if (!isValidUnit(unit) || std::find(seen.begin(), seen.begin() + count, index) != seen.begin() + count)
                continue;
            seen[static_cast<std::size_t>(count++)] = index;
            action(*unit);
        }
        break;
    }
    case ModifyScope::Unit:
        // With no unit of the table selected the command changes nothing, though its questions
        // have been asked and the snapshot taken.
        if (isUnitInTable(selectedUnit))
            action(*selectedUnit);
        break;
    }
}

template <typename Action>
void forEachFormationInScope(ModifyScope scope, Action&& action)
{
    // The unit scope matches neither branch, so a formation quantity applied to a single unit
    // changes nothing.
    if (scope == ModifyScope::Force) {
        for (FormationRecord& formation : formationTable[side()])
            action(formation);
    } else if (scope == ModifyScope::Formation) {
        if (FormationRecord* formation = oobCurrentFormation())
            action(*formation);
    }
}

bool confirmed(const char* title, const char* text)
{
    // Answers count from 1 in the order of the list, so 1 is "Yes"; anything else declines.
    return playerPrompts().askChoice(title, text, {"Yes", "No"}) == 1;
}

int askAmount(const char* valueName, ModifyOperation operation, const char* prompt)
{
    std::string title = printfText("%s - %s", valueName, modifyOperationName(operation));
    if (title.size() > kTextSize - 1)
        title.resize(kTextSize - 1);
    // The prompt holds the answer to 1..100; a scripted answer is held the same.
    return std::clamp(playerPrompts().askNumber(title, prompt, 0, 1, 100), 1, 100);
}

void finishCommand() { refreshOobEditor(); }

// What the confirmation and the prompt of one quantity say.
struct QuantityTexts {
    // The members hold the addresses of the text variables, not the texts, so a command shows
    // whatever text is current at the moment it asks.
    const char* const* title;
    const char* const* text[3];  // by scope; the first serves them all when the others are null
    const char* const* valueName;
    const char* const* prompt;
};

QuantityTexts textsOf(ModifiedQuantity quantity)
{
    switch (quantity) {
    case ModifiedQuantity::UnitEquipment:
        return {&GLOBAL_EQUIPMENT_TITLE, {&GLOBAL_UNIT_EQUIPMENT_PROMPT}, &GLOBAL_UNIT_EQUIPMENT_STRING,
                &GLOBAL_PERCENT_STRING};
    case ModifiedQuantity::UnitProficiency:
        return {&GLOBAL_PROFICIENCY_TITLE,
                {&GLOBAL_UNIT_PROFICIENCY_PROMPT_0, &GLOBAL_UNIT_PROFICIENCY_PROMPT_1, &GLOBAL_UNIT_PROFICIENCY_PROMPT_2},
                &GLOBAL_UNIT_PROFICIENCY_STRING, &GLOBAL_MOD_STRING};
    case ModifiedQuantity::UnitReadiness:
        return {&GLOBAL_READINESS_TITLE, {&GLOBAL_UNIT_READINESS_PROMPT}, &GLOBAL_UNIT_READINESS_STRING,
                &GLOBAL_MOD_STRING};
    case ModifiedQuantity::UnitSupply:
        return {&GLOBAL_SUPPLY_TITLE, {&GLOBAL_UNIT_SUPPLY_PROMPT}, &GLOBAL_UNIT_SUPPLY_STRING, &GLOBAL_MOD_STRING};
    case ModifiedQuantity::FormationProficiency:
        return {&GLOBAL_PROFICIENCY_TITLE,
                {&GLOBAL_FORMATION_PROFICIENCY_PROMPT_0, &GLOBAL_FORMATION_PROFICIENCY_PROMPT_1},
                &GLOBAL_FORMATION_PROFICIENCY_STRING, &GLOBAL_MOD_STRING};
    case ModifiedQuantity::FormationSupply:
        break;
    }
    // Formation supply leaves the switch to arrive here, which also gives the function a result
    // for a value outside the enumeration.
    return {&GLOBAL_SUPPLY_TITLE, {&GLOBAL_FORMATION_SUPPLY_PROMPT}, &GLOBAL_FORMATION_SUPPLY_STRING,
            &GLOBAL_MOD_STRING};
}

const char* alertText(const QuantityTexts& texts, ModifyScope scope)
{
    // The scope's number is the index: force 0, formation 1, unit 2. Unit supply for a single unit
    // finds a null at 2 and falls back to the text at 0.
    const auto* chosen = texts.text[static_cast<int>(scope)];
    return *(chosen != nullptr ? chosen : texts.text[0]);
}

void changeUnitEquipment(CUnitType& unit, ModifyOperation operation, int amount)
{
    switch (operation) {
    case ModifyOperation::Set: setEquipmentLevel(&unit, amount); break;
    // Add and Subtract work in percentage points of the level the unit has now: 80 percent with 15
    // added asks for 95. The sum is passed on without a limit, so 80 and 30 ask for 110.
    case ModifyOperation::Add: scaleEquipmentLevel(&unit, assignedEquipmentPercent(&unit) + amount); break;
    case ModifyOperation::Subtract: scaleEquipmentLevel(&unit, assignedEquipmentPercent(&unit) - amount); break;
    case ModifyOperation::Randomize: randomizeEquipmentLevel(&unit, amount); break;
    }
}

// The quantity picks the walker and the value's limits, the scope only how far the walker goes. It
// neither takes a snapshot nor redraws: the caller does the one before and the other after.
void applyToScope(ModifyScope scope, ModifiedQuantity quantity, ModifyOperation operation, int amount)
{
    switch (quantity) {
    case ModifiedQuantity::UnitEquipment:
        forEachUnitInScope(scope, [&](CUnitType& unit) { changeUnitEquipment(unit, operation, amount); });
        break;
    case ModifiedQuantity::UnitProficiency:
        forEachUnitInScope(scope, [&](CUnitType& unit) {
            unit.proficiency = changedProficiency(unit.proficiency, operation, amount);
        });
        break;
    case ModifiedQuantity::UnitReadiness:
        // Add, subtract and randomize never leave a unit's readiness below a third (33); a set
        // value is the designer's own, lower ones included.
        forEachUnitInScope(scope, [&](CUnitType& unit) {
            // A readiness of 40 less 20 would be 20 and is held at 33, while Set with 20 stores
            // 20.
            unit.readiness = modifiedValue(unit.readiness, operation, amount, 33, 100);
        });
        break;
    case ModifiedQuantity::UnitSupply:
        forEachUnitInScope(scope, [&](CUnitType& unit) {
            // The floor is 1, not 0: a supply of 10 less 15 ends at 1.
            unit.supply = modifiedValue(unit.supply, operation, amount, 1, 100);
        });
        break;
    case ModifiedQuantity::FormationProficiency:
        forEachFormationInScope(scope, [&](FormationRecord& formation) {
            formation.proficiency = changedProficiency(formation.proficiency, operation, amount);
        });
        break;
    case ModifiedQuantity::FormationSupply:
        // The formation's supply is its headquarters' support level: stored through both.
        forEachFormationInScope(scope, [&](FormationRecord& formation) {
            setFormationSupply(&formation,
                               modifiedValue(formationSupplyValue(&formation), operation, amount, 1, 100));
        });
        break;
    }
}

// The first occurrence of `find` replaced, the result cut to a name on a whole character. An
// empty `find` (a cancelled prompt) replaces nothing.
void replaceInName(char* name, std::size_t size, std::string_view find, std::string_view replacement)
{
    if (find.empty())
        return;
    // The replacement is made in a copy, and the name is written back only if the text was found,
    // so other names keep their bytes.
    char text[kTextSize]{};
    copyBoundedText(text, sizeof text, boundedText(name, size));
    if (replaceFirstSubstring(text, find, replacement))
        copyBoundedText(name, size, cutOnWholeCharacter(text, kNameLength));
}

// The two texts of a global rename; false when the text to find is empty.
bool askReplacement(int findLength, std::string& find, std::string& replacement)
{
    // Both prompts are shown before the first answer is tested. An empty replacement is accepted,
    // and the found text is then replaced by nothing.
    promptForText(ORIGINAL_STRING, RENAME_PROMPT_STRING, find, findLength);
    promptForText(FINAL_STRING, RENAME_PROMPT_STRING, replacement, kNameLength);
    return !find.empty();
}

void askName(const char* title, const char* prompt, char* field, std::size_t size)
{
    // The prompt starts from the present name and answers in the same buffer; the field is written
    // once, after the cut to 16 bytes.
    std::string buffer(boundedText(field, size));
    promptForText(title, prompt, buffer, kNameLength);
    copyBoundedText(field, size, cutOnWholeCharacter(buffer, kNameLength));
}

}  // namespace

// A value outside the enumeration gives an empty string, never null, so the result can go straight
// into a format.
const char* modifyOperationName(ModifyOperation operation)
{
    switch (operation) {
    case ModifyOperation::Subtract: return SUBTRACT_STRING;
    case ModifyOperation::Set: return SET_STRING;
    case ModifyOperation::Add: return ADD_STRING;
    case ModifyOperation::Randomize: return RANDOMIZE_STRING;
    }
    return "";
}

int modifiedValue(int value, ModifyOperation operation, int amount, int lowest, int highest)
{
    // The wider type keeps the sum from overflowing an int before the limits are applied.
    long long changed = value;
    switch (operation) {
    // Set leaves before the clamp, so `lowest` and `highest` do not bind it; the readiness rule
    // depends on this.
    case ModifyOperation::Set: return amount;
    case ModifyOperation::Subtract: changed -= amount; break;
    case ModifyOperation::Add: changed += amount; break;
    // Taking the amount off the draw turns it into a change in either direction: with amount 20, a
    // draw of 35 adds 15 and a draw of 5 takes 15 away.
    case ModifyOperation::Randomize: changed += rnd(0, 2 * amount) - amount; break;
    }
    return static_cast<int>(std::clamp<long long>(changed, lowest, highest));
}

int changedProficiency(int proficiency, ModifyOperation operation, int amount)
{
    return modifiedValue(proficiency, operation, amount, 1, 100);
}

void modifyUnits(ModifyScope scope, ModifiedQuantity quantity, ModifyOperation operation)
{
    if (!inForceEditor())
        return;
    // Randomized equipment has a confirmation of its own. Handing it over before the question
    // below keeps the user from being asked twice.
    if (quantity == ModifiedQuantity::UnitEquipment && operation == ModifyOperation::Randomize) {
        randomizeUnitEquipment(scope);
        return;
    }
    const QuantityTexts texts = textsOf(quantity);
    if (!confirmed(*texts.title, alertText(texts, scope)))
        return;
    // The confirmation is the last way out: the amount prompt's answer is held to 1..100 and then
    // applied, so there is no cancel from here on.
    saveUndoSnapshot();
    const int amount = askAmount(*texts.valueName, operation, *texts.prompt);
    applyToScope(scope, quantity, operation, amount);
    finishCommand();
}

void randomizeUnitEquipment(ModifyScope scope)
{
    // The state is tested first, so outside the force editor not even the question appears.
    if (!inForceEditor() || !confirmed(RANDOMIZE_EQUIPMENT_TITLE, RANDOMIZE_EQUIPMENT_PROMPT))
        return;
    saveUndoSnapshot();
    const int amount = askAmount(GLOBAL_UNIT_RANDOMIZE_STRING, ModifyOperation::Randomize, GLOBAL_PERCENT_STRING);
    applyToScope(scope, ModifiedQuantity::UnitEquipment, ModifyOperation::Randomize, amount);
    finishCommand();
}

void renameUnits(ModifyScope scope)
{
    if (!inForceEditor())
        return;
    if (scope == ModifyScope::Unit) {
        // Tested before the snapshot, so a command without a unit leaves the earlier undo in
        // place.
        if (!isUnitInTable(selectedUnit))
            return;
        saveUndoSnapshot();
        askName(UNIT_NAME_STRING, PLEASE_TYPE_A_NEW_UNIT_NAME_STRING, selectedUnit->name, sizeof selectedUnit->name);
        finishCommand();
        return;
    }
    const char* text = scope == ModifyScope::Force ? GLOBAL_UNIT_RENAME_PROMPT : GLOBAL_F_UNIT_RENAME_PROMPT;
    if (!confirmed(GLOBAL_RENAME_TITLE, text))
        return;
    saveUndoSnapshot();
    std::string find;
    std::string replacement;
    // With nothing to find no name changes, but the snapshot has been taken and the editor is
    // still redrawn.
    if (askReplacement(kNameLength, find, replacement))
        forEachUnitInScope(scope, [&](CUnitType& unit) { replaceInName(unit.name, sizeof unit.name, find, replacement); });
    finishCommand();
}

void renameFormation(bool currentOnly)
{
    if (!inForceEditor())
        return;
    if (currentOnly) {
        FormationRecord* formation = oobCurrentFormation();
        if (formation == nullptr)
            return;
        saveUndoSnapshot();
        askName(FORMATION_NAME_STRING, PLEASE_TYPE_A_NEW_FORMATION_NAME_STRING, formation->name,
                sizeof formation->name);
        finishCommand();
        return;
    }
    if (!confirmed(GLOBAL_RENAME_TITLE, GLOBAL_FORMATION_RENAME_PROMPT))
        return;
    saveUndoSnapshot();
    std::string find;
    std::string replacement;
    // The text to find may have 17 bytes, the whole of a formation's name field, while the
    // replacement and the finished name stay within 16.
    if (askReplacement(kFormationFindLength, find, replacement))
        forEachFormationInScope(ModifyScope::Force, [&](FormationRecord& formation) {
            replaceInName(formation.name, sizeof formation.name, find, replacement);
        });
    finishCommand();
}

void recolorUnitIcons(ModifyScope scope)
{
    if (!inForceEditor())
        return;
    saveUndoSnapshot();
    // Both pickers are shown; a cancel in either leaves every colour as it was.
    const int from = chooseUnitColor("Old Unit Colors");
    const int to = chooseUnitColor("New Unit Colors");
    // A picker answers with a negative number when cancelled; 0 is a colour like the others.
    if (from >= 0 && to >= 0) {
        forEachUnitInScope(scope, [&](CUnitType& unit) {
            // An icon id holds the colour times 128 plus the picture in the low seven bits. Id 300
            // is colour 2, picture 44; recoloured from 2 to 5 it becomes 5 * 128 + 44 = 684, the
            // same picture.
            if (unit.iconId / 128 == from)
                unit.iconId = to * 128 + (unit.iconId & 127);
        });
    }
    finishCommand();
}
