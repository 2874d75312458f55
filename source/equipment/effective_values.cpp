// The derived words of an equipment record: the unscaled strengths the game rules read.
#include "equipment/effective_values.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Recomputes a record's derived strengths in place from its stored values, working in 64 bits and
// clamping the result to int32. Defense is built in stages, each reading or replacing the one
// before: the plain value, then armor, then the long-range rules, so the order of the steps
// matters.
std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool hasAny(const EquipmentRecord& r, std::initializer_list<EquipmentFlag> flags) {
    for (const EquipmentFlag f : flags) {
        if (hasEquipmentFlag(r, f)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void deriveEffectiveValues(int index) {
    if (index < 0 || index >= kEquipmentTypeCount) {
        return;
    }
    EquipmentRecord& r = equipmentTable[index];
    // baseDefense copies DF, not EARLY_RNG: the stored checksums were made that way.
    r.effectiveDefense = r.DF;
    r.baseDefense = r.DF;
    r.effectiveAntiPersonnel = r.AP;
    // Invalid records keep the plain copies made above.
    if (hasEquipmentFlag(r, EquipmentFlag::Invalid)) {
        return;
    }

    if (r.AP != 0) {
        const std::int64_t ap = r.AP;
        const bool aircraft = hasAny(r, {EquipmentFlag::LowAltitudeAircraft, EquipmentFlag::HighAltitudeAircraft});
        const std::int64_t q = aircraft ? ap / 2 : (ap + 4) / 8;
        // Never below 1 once AP is nonzero: 20 gives 24 / 8 = 3, or 10 for aircraft, and 3 gives
        // 0, raised to 1.
        r.effectiveAntiPersonnel = clampToInt32(std::max<std::int64_t>(1, std::min(ap, q)));
    }

    const bool armored = hasEquipmentFlag(r, EquipmentFlag::Armored);
    if (armored && !hasEquipmentFlag(r, EquipmentFlag::RailMovement)) {
        // Armor replaces the copied defense: ARMOR 120 gives 17. Armored rail equipment keeps DF.
        r.effectiveDefense = clampToInt32(std::int64_t{r.ARMOR} / 10 + 5);
    }

    if (!hasEquipmentFlag(r, EquipmentFlag::LongRange) ||
        hasAny(r, {EquipmentFlag::HelicopterMovement, EquipmentFlag::LightNaval, EquipmentFlag::MediumNaval,
                   EquipmentFlag::HeavyNaval, EquipmentFlag::CarrierNaval, EquipmentFlag::LowAltitudeAircraft,
                   EquipmentFlag::HighAltitudeAircraft})) {
        return;
    }
    const bool motorized = hasAny(r, {EquipmentFlag::MotorizedMovement, EquipmentFlag::SlowMotorizedMovement,
                                      EquipmentFlag::FastMotorizedMovement});
    if (motorized && !armored) {
        r.effectiveDefense = 1;
    }
    // Range 30 adds 3, or 6 capped to 5 when motorized, so an unarmored motorized gun ends at 1 +
    // 5 = 6.
    const std::int64_t bonus = std::clamp<std::int64_t>(r.ARTY_RNG / (motorized ? 5 : 10), 0, 5);
    r.effectiveDefense = clampToInt32(std::int64_t{r.effectiveDefense} + bonus);
}
