// Spotting, the fog of war: what each force knows of each hex (nothing, that units are there, or
// the units themselves), the whole-map passes and the spotting from one hex.
#include "engine/spotting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "model/air_recon_range.h"
#include "engine/movement_costs.h"
#include "engine/weather.h"
#include "files/game_load_resets.h"
#include "model/calendar_dates.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "combat/fire_targets.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

// Keeps what each force has detected or identified as bits in the sideMarks of the map tiles.
// spotSide rebuilds one force's bits: it saves the old ones in workMark, clears them, lets stacks,
// own territory, theater reconnaissance and electronic support add new ones, each through
// spotFromHex, and last restores what memory allows. spotFromHex turns a spot kind into radii and
// hands sea cases to navalSpotting and seaInterdictionSpotting. Many steps draw random numbers, so
// their order is part of the result.
std::uint8_t forceHasNightAir[2] = {0, 0};

namespace {
// Derived from the units, not stored: a game read from a file gets its own from the first moment.
[[maybe_unused]] const bool nightAirUpdatedOnLoad = addGameLoadReset(updateNightAirFlags);
}  // namespace

namespace {

TerrainTile& tileAt(int column, int row)
{
    return terrainGrid[hexIndex(column, row)];
}

bool isNight()
{
    return isNightTurn(scenarioCalendar, scenarioCalendar.currentTurn) && !advancedRulesAreOff();
}

// The masked bit is compared with the force index itself, so this relies on kHexOwnerForce2 having
// the value 1.
bool hexOwnedBy(int column, int row, int force)
{
    return (tileAt(column, row).ownerAndWeather & kHexOwnerForce2) == force;
}

void logSpotting(const char* format, std::string_view text)
{
    // The view is copied into a string because %s needs a terminating zero, which a string_view
    // does not promise. Longer lines are cut at 255 characters.
    char line[256];
    std::snprintf(line, sizeof line, format, std::string(text).c_str());
    gameHost().logLine("Spotting :", line);
}

void markPartial(int column, int row, int force)
{
    tileAt(column, row).sideMarks |= kSpotDetect[force];
}

// Full marks of the kinds 0..6 only detect a hex that holds nothing but enemy guerrillas.
void markFull(int column, int row, int force, int kind)
{
    if (kind <= kSpotOwnUrban && isGuerrillaOnlyStack(1 - force, column, row))
        markPartial(column, row, force);
    else
        tileAt(column, row).sideMarks |= kSpotFull[force];
}

// Every on-map hex within `radius` of the centre, columns then rows ascending.
template <typename Visit>
void forEachHexWithin(int column, int row, int radius, Visit visit)
{
    // The box only limits the candidates; hexDistance decides. Radius 2 around column 1 tries
    // columns 0 to 3. Radius 0 visits just the centre, and a negative radius visits nothing.
    for (int c = std::max(0, column - radius); c <= std::min(mapMaxColumn, column + radius); ++c)
        for (int r = std::max(0, row - radius - 1); r <= std::min(mapMaxRow, row + radius + 1); ++r)
            if (hexDistance(column, row, c, r) <= radius)
                visit(c, r);
}

// Partial marks within the range, full ones where the spotter looks down into the hex.
void markFarHexes(int column, int row, int force, int range, int kind)
{
    // The advantage exists only between adjacent hexes, so full marks from here stop at distance
    // 1, however long the range.
    forEachHexWithin(column, row, range, [&](int c, int r) {
        markPartial(c, r, force);
        if (hasSpottingAdvantage(column, row, c, r))
            markFull(c, r, force, kind);
    });
}

bool stackHasNightAir(int column, int row)
{
    bool found = false;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if ((isAirUnit(unit) || isHelicopterUnit(unit)) && hasNightCapableEquipment(unit))
            found = true;
    });
    return found;
}

bool isWaterHex(int column, int row)
{
    return makeHexRef(column, row).hexHasWater();
}

// The water hexes within range that the force does not yet see fully, each by a weather roll.
void spotWaterInRange(int column, int row, int force, int range, bool allWeather)
{
    const int precipitation = hexPrecipitation(column, row);
    int weather = 100;
    if (precipitation == 1)
        weather = allWeather ? 100 : 66;
    else if (precipitation == 2)
        weather = allWeather ? 66 : 33;
    forEachHexWithin(column, row, range, [&](int c, int r) {
        // The whole mask is compared, so a hex with just part of it still gets its roll.
        if (!isWaterHex(c, r) || (tileAt(c, r).sideMarks & kSpotFull[force]) == kSpotFull[force])
            return;
        const int visibility = airVisibilityPercent(allWeather, hexPrecipitation(c, r) + 11, getDayNightPhase());
        // The mean of both percentages as a fraction, then its square root, which lifts middling
        // chances. Visibility 50 and weather 100 give 150 * 0.005 = 0.75, whose root 0.866 becomes
        // 86.
        const int chance = static_cast<int>(std::sqrt((visibility + weather) * 0.005) * 100);
        if (chance >= rnd(1, 100))
            tileAt(c, r).sideMarks |= kSpotFull[force];
    });
}

bool isActiveHelicopter(const CUnitType* unit)
{
    return isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

}  // namespace

void updateNightAirFlags()
{
    // Force 0 fills the first kUnitsPerForce places of the table and force 1 the next. Clearing
    // the flag before the search lets a force that lost its last such flier return to 0. The flags
    // are a snapshot: navalSpotting sees changes among the units only after another call.
    for (int force = 0; force < 2; ++force) {
        forceHasNightAir[force] = 0;
        for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
            const CUnitType* unit = unitAt(i);
            if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
                continue;
            const bool flier = isAirUnit(unit) || isAttackHelicopterUnit(unit) || isTransportHelicopterUnit(unit) ||
                               isReconHelicopterUnit(unit);
            if (flier && hasNightCapableEquipment(unit)) {
                forceHasNightAir[force] = 1;
                break;
            }
        }
    }
}

std::vector<const CUnitType*> collectReconHelicopters(int force)
{
    std::vector<const CUnitType*> units;
    if (force < 0 || force > 1)
        return units;
    // Each call reshuffles the shared shuffledIndices, so a loop over the map should collect the
    // list once and pass it to listReconStrength, as spotSide does.
    shuffleIndices(force);
    const int base = force * kUnitsPerForce;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(base + shuffledIndices[base + i] % kUnitsPerForce);
        // Either kind is a valid unit: a blank record (most of a force) is ruled out by one
        // validity test instead of one per kind.
        if (!isValidUnit(unit))
            continue;
        if ((isReconHelicopterUnit(unit) && isActiveHelicopter(unit)) || isAttackHelicopterUnit(unit))
            units.push_back(unit);
    }
    return units;
}

int listReconStrength(const std::vector<const CUnitType*>& units, int force, int column, int row)
{
    int sum = 0;
    for (const CUnitType* unit : units)
        sum += unitFireStrengthAtHex(unit, column, row, kStrengthReconnaissance);
    // Halving comes before the clamp: over a hex the force does not own, 250 becomes 125 and then
    // 100, while 150 becomes 75.
    if (isOnMap(column, row) && !hexOwnedBy(column, row, force))
        sum /= 2;
    return std::clamp(sum, 0, 100);
}

int helicopterReconStrength(int force, int column, int row)
{
    return listReconStrength(collectReconHelicopters(force), force, column, row);
}

// Units carried by train, air or ship add nothing, nor do ground units in deep water. Unlike in
// listReconStrength the sum is not clamped, so the total in spotSide can pass 100.
int stackReconStrength(int column, int row, int force)
{
    if (!isOnMap(column, row) || !hexOwnedBy(column, row, force))
        return 0;
    const bool deepWater = makeHexRef(column, row).hexHasDeepWater();
    int sum = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        const int status = unitStatus(unit);
        if (status == kStatusOnTrain || status == kStatusAirTransported || isShipEmbarked(unit) ||
            (deepWater && isGroundUnit(unit)))
            return;
        sum += getUnitStrength(unit, kStrengthReconnaissance, kModePlain, 0, 0);
    });
    return sum;
}

bool isGuerrillaOnlyStack(int force, int column, int row)
{
    if (!isOnMap(column, row))
        return false;
    bool guerrilla = false;
    bool other = false;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (unitForce(unit) != force || !isGuerrillaUnit(unit))
            other = true;
        else
            guerrilla = true;
    });
    // An empty hex gives false, because at least one guerrilla must have been found.
    return guerrilla && !other;
}

bool hasSpottingAdvantage(int fromColumn, int fromRow, int toColumn, int toRow)
{
    if (!isOnMap(fromColumn, fromRow) || !isOnMap(toColumn, toRow) ||
        !areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
        return false;
    const TerrainTile& from = tileAt(fromColumn, fromRow);
    const TerrainTile& to = tileAt(toColumn, toRow);
    // A peak looks down on an adjacent hex without one; between two peaks the escarpments decide.
    if ((from.conditionFlags & kHexPeak) != 0 && (to.conditionFlags & kHexPeak) == 0)
        return true;
    if (!crossesHexsideKind19(fromColumn, fromRow, toColumn, toRow) &&
        !crossesHexsideKind20(fromColumn, fromRow, toColumn, toRow))
        return false;
    // A major escarpment outranks a plain one: from major to plain is an advantage, from plain to
    // major is not, and equal kinds give none.
    const bool toHasEither = to.has(kFeatureEscarpment) || to.has(kFeatureMajorEscarpment);
    return (from.has(kFeatureEscarpment) && !toHasEither) ||
           (from.has(kFeatureMajorEscarpment) && !to.has(kFeatureMajorEscarpment));
}

bool hasHeightAdvantage(int fromColumn, int fromRow, int toColumn, int toRow)
{
    return hasSpottingAdvantage(fromColumn, fromRow, toColumn, toRow);
}

// The hex itself and adjacent water are marked without a roll, even when the range is negative;
// only water farther out depends on weather. The marks bypass markFull, so its guerrilla exception
// does not apply.
void navalSpotting(int column, int row, int force, const CUnitType* unit)
{
    if (force < 0 || force > 1 || !isOnMap(column, row))
        return;
    const int range = weatherSpottingRange(unit, column, row, false, true);
    char line[64];
    std::snprintf(line, sizeof line, "    Spotting range %d", range);
    gameHost().logLine("Spotting :", line);
    tileAt(column, row).sideMarks |= kSpotFull[force];
    anyNeighbour(column, row, [&](int c, int r) {
        if (isWaterHex(c, r))
            tileAt(c, r).sideMarks |= kSpotFull[force];
        return false;
    });
    if (range < 0)
        return;
    // The flag covers the whole force, so one night-capable flier elsewhere on the map also helps
    // this unit.
    const bool allWeather = forceHasNightAir[force] != 0 || hasNightCapableEquipment(unit);
    spotWaterInRange(column, row, force, range, allWeather);
}

// Unlike navalSpotting, this gives no free marks to neighbours, and only fliers in the hex's own
// stack can supply the night-capable equipment.
void seaInterdictionSpotting(int column, int row, int force)
{
    if (force < 0 || force > 1 || !isOnMap(column, row))
        return;
    const int range = spottingRangeBetween(column, row, force, true);
    tileAt(column, row).sideMarks |= kSpotFull[force];
    if (range < 0)
        return;
    spotWaterInRange(column, row, force, range, stackHasNightAir(column, row));
}

void spotFromHex(int column, int row, int force, const CUnitType* unit, int kind)
{
    if (force < 0 || force > 1 || !isOnMap(column, row))
        return;
    if (kind == kSpotSeaInterdiction) {
        logSpotting("  Sea Interdiction spotting from %s", unitName(unit));
        seaInterdictionSpotting(column, row, force);
        return;
    }
    if ((kind == kSpotGround || kind == kSpotGroundRecon || kind == kSpotNaval) && isUnitInTable(unit)) {
        const bool seaUnit = isSeagoingNavalUnit(unit) || isShipEmbarked(unit) ||
                             (isStatus23Unit(unit) && (isAirUnit(unit) || isAttackHelicopterUnit(unit)));
        const bool coastal = makeHexRef(column, row).isCoastalHex(true);
        if (seaUnit || coastal) {
            logSpotting("  Naval Spotting from %s", unitName(unit));
            navalSpotting(column, row, force, unit);
            // A land unit on the coast also looks inland.
            if (seaUnit)
                return;
        } else if (isRiverineUnit(unit)) {
            // The new kind leads into the riverine block below. On a coastal hex this is not
            // reached, because the naval branch is taken first.
            kind = kSpotRiverine;
        }
    }

    if (kind == kSpotRiverine) {
        markFull(column, row, force, kind);
        anyNeighbour(column, row, [&](int c, int r) {
            if (riverineMoveCost(c, r, column, row) != kImpassable)
                markFull(c, r, force, kind);
            return false;
        });
        markFarHexes(column, row, force, 1, kind);
        return;
    }

    // These defaults serve kSpotPartialOnly: no full radius, and range 0 makes markFarHexes detect
    // just the hex itself. By contrast, kSpotGroundRecon with range 3 gives full marks at
    // distances 0 and 1 and partial ones at 2 and 3.
    int nearRadius = -1;
    int range = 0;
    switch (kind) {
    case kSpotGround:
    case kSpotDenseUrban:
        nearRadius = 0;
        range = weatherSpottingRange(unit, column, row, true, false);
        break;
    case kSpotGroundRecon:
        nearRadius = 1;
        range = weatherSpottingRange(unit, column, row, true, false);
        break;
    case kSpotNaval:
        nearRadius = 1;
        range = 1;
        break;
    case kSpotOwnUrban:
        nearRadius = 0;
        break;
    default:
        break;
    }
    if (nearRadius >= 0)
        forEachHexWithin(column, row, nearRadius, [&](int c, int r) { markFull(c, r, force, kind); });
    markFarHexes(column, row, force, range, kind);
}

void spotSide(int force, bool ownTerritory)
{
    if (force < 0 || force > 1)
        return;
    if (!fogOfWarApplies()) {
        for (int column = 0; column <= mapMaxColumn; ++column)
            for (int row = 0; row <= mapMaxRow; ++row)
                tileAt(column, row).sideMarks |= kSpotAll;
        return;
    }
    // Only this force's bits are cleared. The other force's stay, and theater reconnaissance below
    // can add to them.
    const std::uint8_t keepOthers = static_cast<std::uint8_t>(~kSpotFull[force]);
    for (int column = 0; column <= mapMaxColumn; ++column) {
        for (int row = 0; row <= mapMaxRow; ++row) {
            TerrainTile& tile = tileAt(column, row);
            // The memory pass at the end reads these old marks, so nothing called in between may
            // write workMark.
            tile.workMark = tile.sideMarks;
            tile.sideMarks &= keepOthers;
        }
    }
    // Both lists are needed because theater reconnaissance serves both sides. The braces evaluate
    // left to right, so force 0 is always shuffled first.
    const std::vector<const CUnitType*> helicopters[2] = {collectReconHelicopters(0), collectReconHelicopters(1)};

    // Stacks of the force, columns and rows from the largest down.
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            // The head unit stands for the whole stack: its force, type and status choose the kind
            // of spotting.
            const CUnitType* unit = unitAt(hexUnitHead[hexIndex(column, row)]);
            if (unitForce(unit) != force || !unitHasEquipment(unit))
                continue;
            char where[32];
            std::snprintf(where, sizeof where, "(%d, %d)", column, row);
            logSpotting("Spotting from %s", where);
            const int status = unitStatus(unit);
            const bool flier = isAirUnit(unit) || isAttackHelicopterUnit(unit);
            if (isGroundUnit(unit) && !isShipEmbarked(unit)) {
                // Helicopters give at most 100, and the stack adds its own strength. With 30 and
                // 25 the total is 55, so rolls of 1 to 55 give kSpotGroundRecon.
                const int recon = listReconStrength(helicopters[force], force, column, row) +
                                  stackReconStrength(column, row, force);
                spotFromHex(column, row, force, unit, recon >= rnd(1, 100) ? kSpotGroundRecon : kSpotGround);
            } else if ((flier && status == kStatusAtSea) || status == kStatusEntrenched) {
                // Tested before the general flier case, which would otherwise take fliers at sea
                // as well.
                spotFromHex(column, row, force, unit, kSpotSeaInterdiction);
            } else if (flier || isTransportHelicopterUnit(unit) || isReconHelicopterUnit(unit)) {
                spotFromHex(column, row, force, unit, kSpotGroundRecon);
            } else if (isSeagoingNavalUnit(unit)) {
                spotFromHex(column, row, force, unit, kSpotNaval);
            } else if (isRiverineUnit(unit)) {
                spotFromHex(column, row, force, unit, kSpotRiverine);
            }
        }
    }

    // The force's own territory.
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            const HexRef hex = makeHexRef(column, row);
            if (!hex.isOnMap() || !hexOwnedBy(column, row, force))
                continue;
            // The first match wins: a hex with both urban kinds spots as kSpotOwnUrban, which has
            // no range beyond the hex itself.
            if (hex.hexHasUrban())
                spotFromHex(column, row, force, nullUnit, kSpotOwnUrban);
            else if (hex.hexHasDenseUrban())
                spotFromHex(column, row, force, nullUnit, kSpotDenseUrban);
            else if (ownTerritory && !hex.hexHasDeepWater())
                spotFromHex(column, row, force, nullUnit, kSpotPartialOnly);
        }
    }

    // Theater reconnaissance of both forces.
    const bool night = isNight();
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            const HexRef hex = makeHexRef(column, row);
            for (int side = 0; side < 2; ++side) {
                // A side skips its own hexes here, except deep water, which both sides search
                // whoever owns it.
                if (!hex.hexHasDeepWater() && hexOwnedBy(column, row, side))
                    continue;
                // Traced with count 6, recce 2 and helicopter strength 3: 30, doubled by a road to
                // 60, halved by forest to 30, by night to 15 and by precipitation 1 to 7, the
                // fraction being dropped. A count of 0 gives 0, which no roll from 1 up can meet.
                int chance = hexStackingCount(column, row, nullUnit) *
                             (forceVariables.globalRecce[side] + listReconStrength(helicopters[side], side, column, row));
                const bool guerrillas = isGuerrillaOnlyStack(1 - side, column, row);
                if (hex.hexHasAirfield() && countAirUnitsInHex(column, row) > 0) {
                    // With a base of 0 or more this makes detection certain, and the terrain,
                    // night and weather cuts are skipped.
                    chance += 100;
                } else {
                    if ((hex.hexHasAnyUsableRoad() || hex.hexHasAnchorage() || hex.hexHasAirfield()) && !guerrillas)
                        chance *= 2;
                    // Several of these terrains together still halve the chance only once.
                    if (hex.hexHasHills() || hex.hexHasBadlands() || hex.hexHasMountains() || hex.hexHasDenseUrban() ||
                        hex.hexHasForest())
                        chance /= 2;
                    if (night)
                        chance /= 2;
                    const int precipitation = hexPrecipitation(column, row);
                    if (precipitation == 1)
                        chance /= 2;
                    else if (precipitation == 2)
                        chance /= 4;
                    if (guerrillas)
                        chance /= 2;
                }
                if (chance >= rnd(1, 100))
                    spotFromHex(column, row, side, unitAt(hexUnitHead[hexIndex(column, row)]), kSpotPartialOnly);
            }
        }
    }

    // Electronic support against the other force's emitters.
    const int other = 1 - force;
    if (forceVariables.forceElectronicSupport[0] != 33 || forceVariables.forceElectronicSupport[1] != 33) {
        for (int i = other * kUnitsPerForce; i < (other + 1) * kUnitsPerForce; ++i) {
            const CUnitType* unit = unitAt(i);
            if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
                continue;
            const bool emits = (unit->characteristics & 0x7F4) != 0 || (isHeadquartersUnit(unit) && isValidUnit(unit)) ||
                               ((isAirUnit(unit) || isHelicopterUnit(unit)) && isValidUnit(unit));
            if (!emits)
                continue;
            // Drawn in its own statement because C++ does not fix the order in which the operands
            // of > are evaluated. A tie fails: 15 against 15 detects nothing, 16 against 15 does.
            // With support 0 the force can never win.
            const int ours = rnd(0, forceVariables.forceElectronicSupport[force]);
            if (ours > rnd(0, forceVariables.forceElectronicSupport[other]))
                spotFromHex(unit->column, unit->row, force, unit, kSpotPartialOnly);
        }
    }

    // Memory: a static unit once detected stays detected, and stays identified while detected.
    for (int column = 0; column <= mapMaxColumn; ++column) {
        for (int row = 0; row <= mapMaxRow; ++row) {
            TerrainTile& tile = tileAt(column, row);
            // Detection is restored before identification is tested, so a static unit can regain
            // both. Without a static unit, the old identification returns only if some source
            // detected the hex again in this pass.
            if ((tile.workMark & kSpotFull[force]) != 0) {
                bool staticUnit = false;
                forEachUnitInHex(column, row, [&](CUnitType* unit) { staticUnit = staticUnit || isStaticUnit(unit, false); });
                if (staticUnit)
                    tile.sideMarks |= tile.workMark & kSpotDetect[force];
                if ((tile.sideMarks & kSpotDetect[force]) != 0)
                    tile.sideMarks |= tile.workMark & kSpotIdentify[force];
            }
            tile.workMark = 0;
        }
    }
}

bool rollsMoveSpotting(const CUnitType* unit)
{
    if (isSeagoingNavalUnit(unit))
        return false;
    if (unitStatus(unit) == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit))
        return false;
    // At night a roll of 1 to 50 passes at once; otherwise the strength roll still follows.
    // Strength 30 thus passes in about 65 of 100 cases at night and 30 by day.
    if (isNight() && rnd(1, 100) < 51)
        return true;
    return getUnitStrength(unit, kStrengthReconnaissance, kModePlain, 0, 0) >= rnd(1, 100);
}
