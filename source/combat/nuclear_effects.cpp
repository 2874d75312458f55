// The rules nuclear and chemical warfare share.
#include "combat/nuclear_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/weather.h"
#include "equipment/equipment_record.h"
#include "model/calendar_figures.h"
#include "model/equipment_queries.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/hex_weather.h"
#include "model/map_scale.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

// Works out yield texts, blast radius, weather shares, losses and contamination for nuclear and
// chemical fire. Both attrition functions take a weather percentage for the unit's hex, cut the
// result by equipment protection or by the force's readiness, and cut it again for armour. Those
// are integer divisions, so their order is part of the result. Contamination is one bit in the
// tile's condition flags, set by contaminateHex and kept until decayContamination clears it.
constexpr int kNewsContamination = 14;

int weatherCodeTerm(int code)
{
    switch (code) {
    case 0: return 30;
    case 1: return 20;
    case 3: return 20;
    case 4: return 10;
    default: return 0;
    }
}

bool isProtected(int type)
{
    // The range test comes first because type indexes equipmentTable; a type outside it counts as
    // unprotected.
    return type >= 0 && type < kEquipmentTypeCount && hasEquipmentFlag(equipmentTable[type], EquipmentFlag::NBCProtection);
}

bool isArmoredType(int type)
{
    return type >= 0 && type < kEquipmentTypeCount && hasEquipmentFlag(equipmentTable[type], EquipmentFlag::Armored);
}

// The readiness divisor; a readiness of -100 or less (from a damaged file) would divide by 0.
int readinessDivisor(const CUnitType* unit)
{
    const int force = unitForce(unit);
    // A force above 1 has no entry and counts as readiness 0, a divisor of 100. Readiness 50 gives
    // 150, which cuts losses to two thirds.
    const int readiness = force <= 1 ? forceVariables.forceNBCReadiness[force] : 0;
    return std::max(readiness + 100, 1);
}

// Water that cannot hold contamination: deep water, and shallow water that is not frozen.
bool isOpenWater(const HexRef& hex)
{
    return hex.hexHasDeepWater() || (hex.hexHasShallowWater() && !hex.isFrozen());
}

}  // namespace

// The yield is doubled so that 250 stands for a kiloton. Above 10 kT the figure is cut down to
// tens, above 100 kT to hundreds: yield 4500 becomes 9000, is cut to 7500 and shows as 30 kT. The
// radius is left out below one kiloton.
std::string nuclearYieldText(int yield, int radius)
{
    long long c = 2LL * yield;
    if (c < 250)
        return "sub kT";
    long long n = 0;
    const char* unit = "kT";
    if (c >= 250000) {
        n = c / 250000;
        unit = "mT";
    } else {
        if (c > 25000)
            c = c / 25000 * 25000;
        else if (c > 2500)
            c = c / 2500 * 2500;
        n = c / 250;
    }
    char text[132];
    if (radius != 0)
        std::snprintf(text, sizeof text, "%lld %s%s %d", n, unit, ", radius", radius);
    else
        std::snprintf(text, sizeof text, "%lld %s", n, unit);
    return text;
}

int nuclearBlastRadius(int yield)
{
    const double km = std::pow(std::max(yield, 0) * 0.0016, 0.4) * 0.87;
    return static_cast<int>(km / kmPerHex(1) + 0.49);
}

int nuclearEnvironmentPercent(int column, int row)
{
    if (!isOnMap(column, row))
        return 100;
    const int temperature = hexTemperature(column, row);
    // The largest sum is 100 + 20 + 30 + 20 = 170.
    int percent = 100 + (temperature >= 4 ? 20 : temperature >= 2 ? 10 : 0);
    percent += weatherCodeTerm(hexWeatherCode(column, row));
    switch (hexPrecipitation(column, row)) {
    case 0: percent += 20; break;
    case 1: percent += 10; break;
    default: break;
    }
    return std::clamp(percent, 100, 200);
}

int chemicalEnvironmentPercent(int column, int row)
{
    if (!isOnMap(column, row) || advancedRulesAreOff())
        return 150;
    const int temperature = hexTemperature(column, row);
    int percent = 100;
    if (temperature == 1 || temperature == 2)
        percent += 30;
    else if (temperature == 0 || temperature == 3 || temperature == 4)
        percent += 20;
    percent += weatherCodeTerm(hexWeatherCode(column, row));
    // Night adds 10 for precipitation 0 and 1. A night with temperature 1, weather code 0 and
    // precipitation 1 makes 100 + 30 + 30 + 20 = 180.
    const bool night = isCurrentTurnNight();
    switch (hexPrecipitation(column, row)) {
    case 0: percent += night ? 10 : 0; break;
    case 1: percent += night ? 20 : 10; break;
    case 2: percent += 20; break;
    default: break;
    }
    return std::clamp(percent, 100, 200);
}

int nuclearAttrition(int attrition, const CUnitType* unit, int type)
{
    const long long e = nuclearEnvironmentPercent(unit->column, unit->row);
    // Attrition 45 at 150 percent makes 6750. A protected type takes 6750 / 200 = 33; an
    // unprotected one at readiness 50 takes 6750 / 100 = 67, then 6700 / 150 = 44. Folding the /
    // 100 * 100 away would give 45.
    long long result = isProtected(type) ? attrition * e / 200 : attrition * e / 100 * 100 / readinessDivisor(unit);
    if (isArmoredType(type))
        result /= std::max(navalDamageDivisor(type), 1);
    return static_cast<int>(result);
}

int chemicalAttrition(int attrition, const CUnitType* unit, int type)
{
    const int enemy = 1 - unitForce(unit);
    // The weather counts when the opposing force has chemicals; otherwise the percentage stays at
    // 100. A unit of neither force 0 nor 1 yields an index outside the array, which the range test
    // turns into no chemicals.
    const bool enemyHasChemicals = enemy >= 0 && enemy <= 1 && forceVariables.chemicalsAvailable[enemy] != 0;
    const long long m = enemyHasChemicals ? chemicalEnvironmentPercent(unit->column, unit->row) : 100;
    const long long b = attrition * m;
    long long result = isProtected(type) ? b / 200 : b / 100 * 100 / readinessDivisor(unit);
    // A divisor below 5 would divide by 0: armour divides by at least 1.
    if (isArmoredType(type))
        result /= std::max(navalDamageDivisor(type) / 5, 1);
    return static_cast<int>(result);
}

void contaminateHex(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    // The map test has to come first, because the code after it reads the hex's tile.
    if (!hex.isOnMap() || isOpenWater(hex))
        return;
    hex.tile->conditionFlags |= kHexContaminated;
    const std::string text = "Location " + locationText(column, row) + " has been contaminated.";
    postNews(kNewsContamination, text);
    if ((hex.hexHasUrban() || hex.hexHasDenseUrban()) && findPlaceName(column, row) < 4000)
        addNewsMessage(text);
}

bool isContaminated(int column, int row)
{
    return isOnMap(column, row) && (terrainGrid[hexIndex(column, row)].conditionFlags & kHexContaminated) != 0;
}

void decayContamination()
{
    const int hours = scenarioCalendar.turnLength > 10 ? 1 : hoursPerTurn(scenarioCalendar.turnLength);
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            const HexRef hex = makeHexRef(column, row);
            if ((hex.tile->conditionFlags & kHexContaminated) == 0)
                continue;
            bool clear = false;
            // Thawed shallows and playable deep water lose the mark at once, without a draw.
            if (hex.hexHasShallowWater() && !hex.isFrozen()) {
                clear = true;
            } else if (!hex.isPlayableHex() || !hex.hexHasDeepWater()) {
                const int first = rnd(1, 168);
                const int second = rnd(0, 168);
                // The sum lies between 1 and 336, so longer turns clear more often. With hours at
                // 1 it takes first = 1 and second = 0, one chance in 168 * 169 = 28392.
                // Contaminated hexes draw in scan order, so turning the loops round would change
                // which ones clear.
                clear = rnd(1, hours) >= first + second;
            } else {
                clear = true;
            }
            if (clear)
                hex.tile->conditionFlags &= static_cast<std::uint8_t>(~kHexContaminated);
        }
    }
}
