// Unit kinds read from the unit's two icon types.
#include "model/unit_classes.h"

#include "equipment/equipment_record.h"
#include "model/unit_table.h"

namespace {

// Calls `test` with the primary icon type and, when present, the secondary one.
template <typename Test>
bool eitherIcon(const CUnitType* unit, Test test)
{
    if (!isValidUnit(unit))
        return false;
    if (test(iconTypeOf(unit->iconId)))
        return true;
    return unit->secondaryIconId != -1 && test(iconTypeOf(unit->secondaryIconId));
}

bool isAirIcon(int type) { return (type >= 40 && type <= 48) || (type >= 66 && type <= 72); }

}  // namespace

bool isAirUnit(const CUnitType* unit)
{
    return eitherIcon(unit, isAirIcon);
}

bool isGroundUnit(const CUnitType* unit)
{
    // Negative icon types count as below 40.
    return eitherIcon(unit, [](int type) { return type < 40 || (type >= 49 && type <= 64) || type >= 78; });
}

bool isAttackHelicopterUnit(const CUnitType* unit)
{
    return eitherIcon(unit, [](int type) { return type == 108; });
}

bool isHelicopterUnit(const CUnitType* unit)
{
    return eitherIcon(unit, [](int type) { return type >= 108 && type <= 110; });
}

bool isCoastalArtilleryUnit(const CUnitType* unit)
{
    return eitherIcon(unit, [](int type) { return type == 62 || type == 63; });
}

namespace {

// The equipment record of a slot with items on hand, or null.
const EquipmentRecord* slotEquipment(const EquipmentSlot& slot)
{
    if (slot.number <= 0 || slot.type < 0 || slot.type >= kEquipmentTypeCount)
        return nullptr;
    return &equipmentTable[slot.type];
}

bool hasFlag(const EquipmentRecord& record, EquipmentFlag flag)
{
    return hasEquipmentFlag(record, flag);
}

bool isHorseDrawn(const EquipmentRecord& r)
{
    return hasFlag(r, EquipmentFlag::HorseMovement) || hasFlag(r, EquipmentFlag::FastHorseMovement);
}

bool isMotorized(const EquipmentRecord& r)
{
    return hasFlag(r, EquipmentFlag::MotorizedMovement) || hasFlag(r, EquipmentFlag::SlowMotorizedMovement) ||
           hasFlag(r, EquipmentFlag::FastMotorizedMovement);
}

bool isNaval(const EquipmentRecord& r)
{
    return hasFlag(r, EquipmentFlag::LightNaval) || hasFlag(r, EquipmentFlag::MediumNaval) ||
           hasFlag(r, EquipmentFlag::HeavyNaval) || hasFlag(r, EquipmentFlag::CarrierNaval);
}

bool isAircraft(const EquipmentRecord& r)
{
    return hasFlag(r, EquipmentFlag::LowAltitudeAircraft) || hasFlag(r, EquipmentFlag::HighAltitudeAircraft);
}

}  // namespace

bool isStaticUnit(const CUnitType* unit, bool strict)
{
    if (!unitHasEquipment(unit))
        return false;
    if (strict && (isCoastalArtilleryUnit(unit) || eitherIcon(unit, [](int type) { return type == 79; })))
        return true;
    bool fixed = false;
    bool other = false;
    for (const EquipmentSlot& slot : unit->slots) {
        const EquipmentRecord* record = slotEquipment(slot);
        if (record == nullptr)
            continue;
        (hasFlag(*record, EquipmentFlag::Fixed) ? fixed : other) = true;
    }
    if (!fixed)
        return false;
    return !other || !strict;
}

int getUnitMovementClass(const CUnitType* unit, bool equipmentOnly)
{
    if (!unitHasEquipment(unit))
        return 15;
    if (isStaticUnit(unit, true))
        return 0;
    const auto eitherType = [unit](int a, int b = -1) {
        return eitherIcon(unit, [a, b](int type) { return type == a || type == b; });
    };
    if (eitherType(78, 80))
        return 11;
    if (eitherType(76))
        return 10;
    if (!equipmentOnly) {
        const int status = unitStatus(unit);
        if (status == kStatusOnTrain)
            return 11;
        if (status == kStatusAirTransported)
            return 12;
        if (status == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit))
            return 14;
        if (status == kStatusHelicopterLifted || isHelicopterUnit(unit))
            return 13;
    }
    for (const EquipmentSlot& slot : unit->slots) {
        const EquipmentRecord* record = slotEquipment(slot);
        if (record == nullptr)
            continue;
        if (hasFlag(*record, EquipmentFlag::RiverineMovement))
            return 10;
        if (hasFlag(*record, EquipmentFlag::NavalAircraft))
            return 9;
        if (isAircraft(*record))
            return 8;
        if (isNaval(*record))
            return 7;
    }
    int transportedHorse = 0, transportedMotor = 0, transportedOther = 0;
    int foot = 0, statics = 0, horse = 0, motor = 0;
    for (const EquipmentSlot& slot : unit->slots) {
        const EquipmentRecord* record = slotEquipment(slot);
        if (record == nullptr)
            continue;
        const int n = slot.number;
        if (hasFlag(*record, EquipmentFlag::Transport)) {
            if (isHorseDrawn(*record))
                transportedHorse += n;
            else if (isMotorized(*record))
                transportedMotor += n;
            else {
                transportedOther += n;
                foot += n;
            }
        } else if (hasFlag(*record, EquipmentFlag::Static)) {
            statics += n;
        } else if (hasFlag(*record, EquipmentFlag::SlowMovement)) {
            foot += n;
        } else if (isHorseDrawn(*record)) {
            horse += n;
        } else if (isMotorized(*record)) {
            motor += n;
        }
    }
    if (statics > 0 && horse == 0 && transportedMotor == 0 && transportedHorse == 0 && transportedOther == 0)
        return 1;
    const int fast = motor + transportedMotor;
    const int slow = foot + transportedHorse + horse;
    if (fast >= slow / 2)
        return 4;
    if (fast >= slow / 4)
        return 3;
    return 2;
}

bool hasAirMovementClass(const CUnitType* unit)
{
    const int movementClass = getUnitMovementClass(unit, false);
    return movementClass == 8 || movementClass == 9;
}
