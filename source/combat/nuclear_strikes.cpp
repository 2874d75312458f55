// Nuclear strikes: one detonation at a battle hex with its blast, craters, ruins, fallen bridges,
// contamination, the region relabelling and the force's stock.
#include "combat/nuclear_strikes.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/attrition.h"
#include "combat/battle_table.h"
#include "combat/bombardment.h"
#include "combat/nuclear_effects.h"
#include "combat/retreat.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/map_scale.h"
#include "model/play_state.h"
#include "model/random_numbers.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

constexpr int kBombard = 6;
constexpr int kNuclearFire = 20;
constexpr int kNewsNuclearAttack = 8;
// From this yield on a detonation contaminates and makes the message log.
constexpr int kContaminatingYield = 250;
// The crater that a blast leaves on dry ground.
constexpr std::uint8_t kCraterRocky = 64;

std::string forceDisplayName(int force)
{
    return prefixedName(forceName(force));
}

const char* colourWord(int force)
{
    return forceVariables.microUnitIcon[force] == 0 ? BLUE_STRING : RED_STRING;
}

// The round tag line of the battle, as bombardments post it.
void postRoundTags(int force, int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    int round = turnRoundsUsed;
    if (hex.isPlayableHex() && hex.tile->roundsUsedTenths != 0)
        round = std::max(round, hex.roundsUsed());
    postNews(0, printfText("[R%d, %s, %s, %s]", round, colourWord(force),
                           cooperationTag(attackerCooperationLevel(column, row)),
                           cooperationTag(defenderCooperationLevel(column, row))));
}

// Units that had fallen back or broken stand their ground again: the blast ends the battle.
void rallyBeatenUnits(int column, int row)
{
    std::vector<CUnitType*> stack;
    forEachUnitInHex(column, row, [&](CUnitType* unit) { stack.push_back(unit); });
    for (CUnitType* unit : stack) {
        const int status = unitStatus(unit);
        if (status != kStatusRetreated && status != kStatusRouted)
            continue;
        // The setter tells the panels about air units and helicopters.
        setUnitStatus(unit, kStatusMobile);
    }
}

void blastHex(int column, int row, int fire, int hexArea)
{
    fireOnHexStack(column, row, fire / 10, kNuclearFire, hexArea, false, true, false, false);
    rallyBeatenUnits(column, row);
    ruinUrbanHex(column, row);
    const HexRef hex = makeHexRef(column, row);
    if (hex.isPlayableHex() && !hex.tile->has(kFeatureDeepWater) && !hex.tile->has(kFeatureShallowWater) &&
        !hex.tile->has(kFeatureRocky)) {
        hex.tile->byteAt(kFeatureRocky) = kCraterRocky;
        hook::recomputeTerrainCodes(column, row, kFeatureRocky);
    }
    // The draw is made for every blasted hex, bridge or not, so the sequence does not depend on
    // the map's bridges.
    if (rnd(1, 200) < waterBarrierPercent(column, row, fire))
        destroyBridgeAtHex(column, row);
}

// Blast within the radius and contamination of the rectangle that reaches three radii east.
void detonate(int column, int row, int yield, int radius)
{
    const int hexArea = static_cast<int>(kmPerHex(1) * kmPerHex(1));
    // Hexes off the map take nothing and draw nothing, so the rectangle is cut to the map; a huge
    // yield on a small map scale then costs no more than the map itself.
    const int firstColumn = static_cast<int>(std::max<long long>(0, static_cast<long long>(column) - radius));
    const int lastColumn =
        static_cast<int>(std::min<long long>(mapMaxColumn, static_cast<long long>(column) + 3LL * radius));
    const int firstRow = static_cast<int>(std::max<long long>(0, static_cast<long long>(row) - radius));
    const int lastRow = static_cast<int>(std::min<long long>(mapMaxRow, static_cast<long long>(row) + radius));
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            if (!isOnMap(c, r))
                continue;
            const int distance = hexDistance(column, row, c, r);
            if (distance <= radius)
                blastHex(c, r, nuclearFireAtDistance(yield, distance), hexArea);
            if (yield >= kContaminatingYield &&
                static_cast<long long>(distance) <= static_cast<long long>(rnd(1, 3)) * radius) {
                contaminateHex(c, r);
                gameHost().redrawHex(c, r);
            }
        }
    }
}

int clampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

int nuclearFireAtDistance(int yield, int distance)
{
    const long long spread = static_cast<long long>(std::max(distance, 0)) + 1;
    return static_cast<int>(yield / (spread * spread));
}

void resolveNuclearStrike(BattleLocation& battle, int force, std::string& line, int extraYield)
{
    const int column = battle.column;
    const int row = battle.row;
    if (!isOnMap(column, row) || force < 0 || force > 1)
        return;
    // An event value below 0 from a damaged scenario would turn the blast into negative fire that
    // gives items back; it strikes with nothing instead.
    extraYield = std::max(extraYield, 0);

    const std::string location = locationText(column, row);
    line = printfText("%s %s %s.", forceDisplayName(force).c_str(), NUCLEAR_ATTACK_LOCATION_STRING, location.c_str());
    hook::openTurnReport(line, 1 - force, battle.startRound, column, row);
    postRoundTags(force, column, row);
    forEachUnitInHex(column, row, [](CUnitType* unit) {
        if (unitHasEquipment(unit))
            postNews(0, printfText("%s %s [FC].", getUnitFullName(unit).c_str(), DEFENDS_STRING));
    });

    enterBombardmentParticipants(battle, force, false);
    const int unitYield = std::max(sumBombardmentStrengths(battle)[kBombard], 0);
    const int yield = clampToInt(static_cast<long long>(unitYield) + extraYield);

    if (yield != 0) {
        gameHost().playSound("nuke", 0.0f);
        if (yield >= kContaminatingYield) {
            line = printfText("%s %s!", NUKE_LOCATION_STRING, location.c_str());
            addNewsMessage(line);
        }
        if (unitYield > 0) {
            line = printfText("%s %s %s.", forceDisplayName(force).c_str(), A_BOMBARD_LOCATION_STRING,
                              location.c_str());
            postNews(kNewsNuclearAttack, line);
        }
        detonate(column, row, yield, nuclearBlastRadius(yield));

        // Craters and ruins change which hexes join up.
        labelRegions();

        if (unitYield > 0)
            forceVariables.nukesUsed[force] = 1;
        if (extraYield != 0) {
            const HexRef hex = makeHexRef(column, row);
            const int owner = hex.isOnMap() && (hex.tile->ownerAndWeather & kHexOwnerForce2) != 0 ? 1 : 0;
            forceVariables.nukesUsed[1 - owner] = 1;
        }
    }

    // The weapon is spent even when nothing could deliver it.
    int& stock = forceVariables.nukesAvailable[force][1];
    if (stock > INT_MIN)
        --stock;
    const int limit = std::max(1, std::min(battle.startRound + bombardmentRoundLimit(battle), kRoundsPerTurn));
    postBattleRoundsNews(battle, yield > 0, unitHasEquipment(hexOccupant(makeHexStackRef(column, row))), 1, limit);
}
