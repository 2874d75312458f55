// The force editor's unit value prompts, and the editors' equipment counts and assignment for the
// unit dialog's lists.
#include "dialogs/units/unit_value_editing.h"

#include "base/text_helpers.h"
#include "engine/formation_clipboard.h"
#include "engine/unit_table_edits.h"
#include "equipment/equipment_record.h"
#include "model/equipment_queries.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "text/game_text.h"
#include "ui/alert_dialog.h"
#include "ui/input_prompts.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <cstdint>
#include <iterator>

namespace {

constexpr int kMostItems = 9999;
// Texts the text table does not carry.
constexpr const char* kNotCompatibleTitle = "Not Compatible";
constexpr const char* kNotCompatibleText = "This equipment is|not compatible|with the unit.";
std::string countTitle(int type)
{
    const EquipmentRecord& r = equipmentTable[type];
    return std::string(boundedText(r.NAME, sizeof r.NAME)).append(HOW_MANY_STRING);
}

}  // namespace

void editUnitValue(CUnitType* unit, int item)
{
    if (!isUnitInTable(unit) || item < 1 || item > 4)
        return;
    struct Value {
        const char* text;
        std::int32_t CUnitType::*field;
        int minimum;
        int maximum;
    };
    const Value values[4] = {
        {"readiness", &CUnitType::readiness, std::clamp(scenarioVariables.minimumReadiness, 0, 100), 100},
        {"supply", &CUnitType::supply, 0, 150},
        {"proficiency", &CUnitType::proficiency, 1, 100},
        {"range", &CUnitType::maxRange, -1, 9999},
    };
    const Value& v = values[item - 1];
    // A record that is no unit yet starts its supply from nothing.
    const int current = item == 2 && !isValidUnit(unit) ? 0 : unit->*v.field;
    char title[96];
    std::snprintf(title, sizeof title, "%s - %s", std::string(unitName(unit)).c_str(), v.text);
    const int typed = promptForValue(title, PLEASE_ENTER_A_NUMBER_USING_THE_KEYBOARD_STRING,
                                     std::clamp(current, v.minimum, v.maximum), v.minimum, v.maximum);
    unit->*v.field = std::clamp(typed, v.minimum, v.maximum);
}

void setEquipmentCount(CUnitType* unit, int slot, bool fromList)
{
    if (!isUnitInTable(unit) || slot < 0 || slot >= kSlotsPerUnit)
        return;
    EquipmentSlot& s = unit->slots[slot];
    if (!equipmentIndexIsValid(s.type))
        return;
    const bool hadEquipment = unit->slots[0].type != 0;
    s.number = std::clamp(promptForNumber(countTitle(s.type), PLEASE_ENTER_A_NUMBER_USING_THE_KEYBOARD_STRING,
                                          std::clamp(s.number, 0, kMostItems), 0, kMostItems),
                          0, kMostItems);
    if (fromList) {
        // A divided force keeps a token item in its first slot so the unit stays a unit.
        if (slot == 0 && !checkDividedUnits(false) && unit->slots[0].number == 0 && unit->slots[1].number == 0)
            s.number = 1;
        s.max = s.number;
        s.damage = 0;
    }
    if (s.max == 0) {
        std::move(std::begin(unit->slots) + slot + 1, std::end(unit->slots), std::begin(unit->slots) + slot);
        unit->slots[kSlotsPerUnit - 1] = EquipmentSlot{};
    }
    // A unit that lost its last equipment in the force editor is no unit any more. The unit
    // dialog's lists of the other editors keep showing the record, so there it stays.
    if (hadEquipment && unit->slots[0].type == 0 && programState == kStateForceEditor) {
        deleteUnit(unit);
        return;
    }
    sortUnitEquipment(unit);
}

void addEquipmentToUnit(CUnitType* unit, int type)
{
    if (!equipmentIndexIsValid(type) || !isUnitInTable(unit))
        return;
    if (!isEquipmentCompatible(unit, type)) {
        showAlert(kNotCompatibleTitle, kNotCompatibleText, CONTINUE_STRING);
        return;
    }
    int slot = findEquipmentSlot(unit, type);
    if (slot < 0) {
        slot = findEquipmentSlot(unit, 0);
        if (slot < 0)
            slot = kSlotsPerUnit - 1;
        unit->slots[slot] = EquipmentSlot{type, 0, unit->slots[slot].max, 0};
    }
    setEquipmentCount(unit, slot, true);
    rebuildUnitFormationIndex();
}

void addEquipmentToSelectedUnit(int type) { addEquipmentToUnit(selectedUnit, type); }
