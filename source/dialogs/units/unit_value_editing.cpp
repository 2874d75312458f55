// The editors' equipment counts and assignment for the unit dialog's lists. The unit value
// prompts are still to come with the force editor.
#include "dialogs/units/unit_value_editing.h"

#include "base/text_helpers.h"
#include "engine/formation_clipboard.h"
#include "equipment/equipment_record.h"
#include "model/equipment_queries.h"
#include "model/program_state.h"
#include "model/stand_in_calls.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "text/game_text.h"
#include "ui/alert_dialog.h"
#include "ui/input_prompts.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

constexpr int kMostItems = 9999;
// Texts the text table does not carry.
constexpr const char* kNotCompatibleTitle = "Not Compatible";
constexpr const char* kNotCompatibleText = "This equipment is|not compatible|with the unit.";
// Icon types of the tank kinds, whose armoured items weigh more in the slot order.
constexpr int kTankIconTypes[] = {3, 5, 23, 35, 49, 58, 94, 98};

bool isTankKind(const CUnitType* unit)
{
    auto tank = [](int icon) { return std::find(std::begin(kTankIconTypes), std::end(kTankIconTypes), iconTypeOf(icon)) != std::end(kTankIconTypes); };
    return tank(unit->iconId) || (unit->secondaryIconId >= 0 && tank(unit->secondaryIconId));
}

// In 64 bits: counts and strengths from a file can be anything.
std::int64_t slotWeight(const EquipmentSlot& slot, bool tankKind, bool bombardment)
{
    if (slot.type == 0)
        return 0;
    if (slot.type < 0 || slot.type >= kEquipmentTypeCount)
        return 1;
    const EquipmentRecord& r = equipmentTable[slot.type];
    std::int64_t w = std::int64_t{slot.number} *
                     (std::int64_t{r.AT} + std::int64_t{r.effectiveAntiPersonnel} + std::int64_t{r.effectiveDefense});
    if (!hasEquipmentFlag(r, EquipmentFlag::Transport))
        w *= 20;
    if (!hasEquipmentFlag(r, EquipmentFlag::ActiveDefender))
        w /= 5;
    if (tankKind && hasEquipmentFlag(r, EquipmentFlag::Armored))
        w *= 3;
    if (bombardment && hasEquipmentFlag(r, EquipmentFlag::LongRange))
        w *= 10;
    return w + 1;
}

std::string countTitle(int type)
{
    const EquipmentRecord& r = equipmentTable[type];
    return std::string(boundedText(r.NAME, sizeof r.NAME)).append(HOW_MANY_STRING);
}

}  // namespace

void editUnitValue(CUnitType*, int) { noteStandInCall("editUnitValue"); }

bool isEquipmentCompatible(const CUnitType* unit, int type)
{
    const int a = equipmentUnitClass(type);
    const int b = getUnitMovementClass(unit, false);
    return b == 15 || (b == 10 && (a < 4 || a == b)) || (a < 7 && b < 7) || a == b;
}

bool compareEquipmentSlots(const CUnitType* unit, const EquipmentSlot& a, const EquipmentSlot& b)
{
    if ((a.type == 0) != (b.type == 0))
        return b.type == 0;
    const bool tank = isTankKind(unit);
    const bool bombardment = isBombardmentUnit(unit);
    const std::int64_t wa = slotWeight(a, tank, bombardment);
    const std::int64_t wb = slotWeight(b, tank, bombardment);
    if (wa != wb)
        return wa > wb;
    return a.type < b.type;
}

void sortUnitEquipment(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    std::stable_sort(std::begin(unit->slots), std::end(unit->slots),
                     [unit](const EquipmentSlot& a, const EquipmentSlot& b) { return compareEquipmentSlots(unit, a, b); });
}

void setEquipmentCount(CUnitType* unit, int slot, bool fromList)
{
    if (!isUnitInTable(unit) || slot < 0 || slot >= kSlotsPerUnit)
        return;
    EquipmentSlot& s = unit->slots[slot];
    if (!equipmentIndexIsValid(s.type))
        return;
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
    // A unit emptied here stays in the table; the list takes it off the map, the force editor
    // removes it.
    sortUnitEquipment(unit);
}

void addEquipmentToSelectedUnit(int type)
{
    if (!equipmentIndexIsValid(type) || !isUnitInTable(selectedUnit))
        return;
    if (!isEquipmentCompatible(selectedUnit, type)) {
        showAlert(kNotCompatibleTitle, kNotCompatibleText, CONTINUE_STRING);
        return;
    }
    EquipmentSlot* begin = std::begin(selectedUnit->slots);
    EquipmentSlot* end = std::end(selectedUnit->slots);
    EquipmentSlot* slot = std::find_if(begin, end, [type](const EquipmentSlot& s) { return s.type == type; });
    if (slot == end) {
        slot = std::find_if(begin, end, [](const EquipmentSlot& s) { return s.type == 0; });
        if (slot == end)
            slot = end - 1;
        *slot = EquipmentSlot{type, 0, slot->max, 0};
    }
    setEquipmentCount(selectedUnit, static_cast<int>(slot - begin), true);
}
