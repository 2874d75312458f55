// A unit's movement allowance for one turn and the operations that spend or cap it.
#include "model/movement_allowance.h"

#include <algorithm>
#include <cstdint>

#include "model/calendar_figures.h"
#include "model/hex_map.h"
#include "model/movement_figures.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Weekly base figure of classes 8, 9, 11 and 12, and the cap of class 13, before perTurn and
// perHex rescale it.
constexpr int kAirBase = 4200;
constexpr int kBicycleBase = 340;

// Clamped to 1 because the shown figures divide by it; the allowance multiplies by the same value,
// so both sides agree.
int roadCost() { return std::max<int>(scenarioVariables.roadCost, 1); }

// How much a turn of this length stretches movement on this scale.
float timeScaleFactor()
{
    const int turnLength = scenarioCalendar.turnLength;
    const int scale = scenarioEnvironment.scale;
    // Only turn codes 0 to 4 on scales 0 to 6 (or unknown codes) go past this test; the rest are
    // not stretched.
    if ((turnLength >= 5 && turnLength <= 10) || (scale >= 7 && scale <= 11))
        return 1.0f;
    const int t = computeTimeScaleFactor(false);
    // Tested from the highest limit down, so the first hit decides: full week turns at 2.5 km give
    // 560 * 0.4 = 224 and so 0.22.
    if (t > 200) return 0.22f;
    if (t > 100) return 0.36f;
    if (t > 50) return 0.66f;
    if (t > 30) return 0.9f;
    static constexpr float kShortTurns[12] = {8, 4, 3, 2.5f, 2, 1.7f, 1.6f, 1.5f, 1.4f, 1.3f, 1.2f, 1.1f};
    // Values 13 to 30 match neither the limits above nor the table and keep factor 1.
    if (t >= 1 && t <= 12)
        return kShortTurns[t - 1];
    return 1.0f;
}

// Takes a weekly figure to the turn length. Integer division drops the remainder, so 100 in one
// hour turns becomes 100 / 168 = 0; the caller's minimum covers that.
int perTurn(int o)
{
    switch (scenarioCalendar.turnLength) {
    case 0: return o / 28;
    case 1: return o / 14;
    case 2: return o / 7;
    case 3: return o / 2;
    case 4: return o;
    case 5: return o * 2;
    case 6: return o * 30 / 7;
    case 7: return o * 90 / 7;
    case 8: return o * 365 / 7;
    case 9: return o / 168;
    case 10: return o / 56;
    default: return 0;
    }
}

// Divides by the kilometres per hex: code 0 gives 2 * o * 0.2 = 0.4 * o, which is o / 2.5.
float perHex(int o)
{
    switch (scenarioEnvironment.scale) {
    case 0: return static_cast<float>(2 * o) * 0.2f;
    case 1: return static_cast<float>(o) * 0.2f;
    case 2: return static_cast<float>(o) * 0.1f;
    case 3: return static_cast<float>(o) * 0.06666667f;
    case 4: return static_cast<float>(o) * 0.05f;
    case 5: return static_cast<float>(o) * 0.04f;
    case 6: return static_cast<float>(o) * 0.02f;
    case 7: return static_cast<float>(o) * 4.0f;
    case 8: return static_cast<float>(o) * 2.0f;
    case 9: return static_cast<float>(o);
    case 10: return static_cast<float>(o) * 0.01f;
    case 11: return static_cast<float>(o) * 0.005f;
    default: return 0.0f;
    }
}

}  // namespace

// Picks a weekly base by movement class, rescales it to turn and hex, then applies bias, readiness
// and supply. A foot unit of base 280 in full week turns at 10 km, with bias, readiness and supply
// all 100, gets 28 * 0.66 = 18 points times roadCost. An early return leaves transportPercent as
// it was.
int computeUnitMovementAllowance(CUnitType* unit)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return 0;
    const float c = timeScaleFactor();
    const int s = std::clamp<int>(unit->supply, 0, 100);
    const int r = isValidUnit(unit) ? unit->readiness : 0;
    const int force = unitForce(unit);
    // Bias 100 with readiness and supply at 100 makes 100 * 400 * 0.000025 = 1; with both at 0 the
    // constant 200 still leaves half.
    const float m = static_cast<float>(forceVariables.forceMoveBias[force]) * 0.000025f * c *
                    static_cast<float>(r + s + 200);

    int o = 0;
    switch (getUnitMovementClass(unit, false)) {
    case 1:
        o = 1;
        unit->transportPercent = 100;
        break;
    case 2: case 3: case 4:
        // Classes 2 to 4 hold equipment and are not static.
        o = moverGroundSpeedRating(unit);
        unit->transportPercent = moverTransportPercent(unit);
        break;
    case 7: case 10: case 14:
        o = averageNavalSpeed(unit);
        unit->transportPercent = 100;
        break;
    case 8: case 9: case 11: case 12:
        o = kAirBase;
        unit->transportPercent = 100;
        break;
    case 13: {
        const int turnLength = scenarioCalendar.turnLength;
        // hoursPerTurn is asked only for the known codes up to 10. Six hours give 6 * 1400 / 24 =
        // 350, and the cap is reached at 72 hours.
        const int hours = turnLength > 10 ? 1 : hoursPerTurn(turnLength);
        o = std::clamp(hours * 1400 / 24, 0, kAirBase);
        unit->transportPercent = 100;
        break;
    }
    default:
        return 0;
    }

    // Settled before the rescaling, so a base that later rounds down to 0 still yields one point.
    int minimum = o > 0 ? 1 : 0;
    if (isBicycleUnit(unit) && o < kBicycleBase) {
        o = kBicycleBase;
        minimum = 1;
    }
    o = perTurn(o);
    const float f = perHex(o);
    const int u = static_cast<int>(std::min(f, 32765.0f) * m);
    const auto allowance = static_cast<std::int16_t>(std::max(minimum, u));
    return allowance * roadCost();
}

int shownMovementAllowance(const CUnitType* unit)
{
    return isUnitInTable(unit) ? unit->fullMovement / roadCost() : 0;
}

int shownMovementLeft(const CUnitType* unit)
{
    return isUnitInTable(unit) ? unit->movementLeft / roadCost() : 0;
}

void setMovementLeft(CUnitType* unit, int value)
{
    if (isUnitInTable(unit))
        unit->movementLeft = value;
}

// Has no floor, so the balance can drop below 0.
void spendMovement(CUnitType* unit, int cost)
{
    if (isUnitInTable(unit))
        unit->movementLeft -= cost;
}

void setFullMovement(CUnitType* unit, int value)
{
    if (isUnitInTable(unit))
        unit->fullMovement = value;
}

// Later tenths are then measured against what was left at this moment.
void setFullMovementToLeft(CUnitType* unit)
{
    if (isUnitInTable(unit))
        unit->fullMovement = unit->movementLeft;
}

// Also refreshes transportPercent through the computation, but leaves fullMovement alone.
void resetMovementLeft(CUnitType* unit)
{
    if (isUnitInTable(unit))
        unit->movementLeft = computeUnitMovementAllowance(unit);
}

void capMovementLeft(CUnitType* unit, int tenths)
{
    if (!isUnitInTable(unit))
        return;
    const int full = unit->fullMovement;
    const int cost = std::max(full * tenths / 10, 1);
    // With a full allowance of 50 and 3 tenths the cost is 15: 40 left becomes 35, while 20 left
    // stays 20.
    unit->movementLeft = std::max(std::min({unit->movementLeft, full, full - cost}), 0);
}

int getUnitUsableMovement(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return 0;
    const HexRef target = makeHexRef(unit->targetColumn, unit->targetRow);
    if (!target.isOnMap())
        return unit->movementLeft;
    const int q = target.isPlayableHex() ? target.tile->roundsUsedTenths : 0;
    // At 25 used the factor is (10 - 2.5) * 0.1 = 0.75, so a full allowance of 100 is capped at
    // 75.
    const int cap = static_cast<int>(static_cast<double>(unit->fullMovement) * (10.0 - q * 0.1) * 0.1);
    return std::min(unit->movementLeft, cap);
}

// Full 50 with 35 usable gives 15 * 10 / 50 = 3; the zero test protects the division.
int getMoveUsedTenths(const CUnitType* unit)
{
    if (!isUnitInTable(unit) || unit->fullMovement == 0)
        return 0;
    return (unit->fullMovement - getUnitUsableMovement(unit)) * 10 / unit->fullMovement;
}
