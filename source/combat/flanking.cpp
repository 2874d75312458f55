// Flanking, flank security and the way out of a beaten unit's hex.
#include "combat/flanking.h"

#include <cstdint>

#include "combat/attrition.h"
#include "combat/fire_kind.h"
#include "engine/move_rules.h"
#include "engine/movement_costs.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

namespace {

// The six neighbours column by column (left, own, right), rows rising; off-map ones included.
struct Neighbour {
    int column;
    int row;
};
void neighboursOf(int column, int row, Neighbour (&out)[6])
{
    // Odd columns sit half a hex higher than even ones, so their side neighbours start one row up.
    // For (3,5) the left pair is (2,4) and (2,5); for (2,5) it is (1,5) and (1,6).
    const int upper = (column & 1) != 0 ? row - 1 : row;
    out[0] = {column - 1, upper};
    out[1] = {column - 1, upper + 1};
    out[2] = {column, row - 1};
    out[3] = {column, row + 1};
    out[4] = {column + 1, upper};
    out[5] = {column + 1, upper + 1};
}

}  // namespace

bool attackDirectionsFlank(std::uint32_t bits, bool exempt)
{
    for (int i = 0; i < 6; ++i) {
        if ((bits & kAttackDirectionBits[i]) == 0)
            continue;
        // Opposite sides flank even with the exemption: 0x10 and 0x80 are indices 0 and 3.
        if ((bits & kAttackDirectionBits[(i + 3) % 6]) != 0)
            return true;
        if (exempt)
            continue;
        // Sides two steps apart, such as 0x10 and 0x40, flank only without the exemption.
        // Neighbouring sides, such as 0x10 and 0x20, do not flank by themselves.
        if ((bits & (kAttackDirectionBits[(i + 2) % 6] | kAttackDirectionBits[(i + 4) % 6])) != 0)
            return true;
    }
    return false;
}

bool isUnitFlanked(const CUnitType* unit)
{
    if (!isUnitInTable(unit) || !isOnMap(unit->column, unit->row) || !unitHasEquipment(unit) || isAirUnit(unit) ||
        isHelicopterUnit(unit))
        return false;
    // A thinly held hex cannot cover its sides.
    if (!advancedRulesAreOff() && hexCombatPercent(unit->column, unit->row, nullptr, 0, false, false) < 10)
        return true;
    const std::uint32_t bits = unit->characteristics & kAllAttackDirections;
    // The exemption is only asked for when a bit without its opposite comes up.
    bool opposite = false;
    for (int i = 0; i < 6; ++i)
        if ((bits & kAttackDirectionBits[i]) != 0 && (bits & kAttackDirectionBits[(i + 3) % 6]) != 0)
            opposite = true;
    if (opposite)
        return true;
    if (bits == 0)
        return false;
    // Opposite pairs have returned already, so only bits two steps apart can still decide, and the
    // exemption cancels those.
    return attackDirectionsFlank(bits, flankingExemption(unit));
}

bool flankingExemption(const CUnitType* unit)
{
    if (gameOptions.option[kOptionNewFlankingRules] == 0 || !isUnitInTable(unit))
        return false;
    const int force = unitForce(unit);
    // More than two by this count is enough alone; otherwise the position of the secure neighbours
    // decides below.
    if (flankingNeighbourCount(unit->column, unit->row, force) > 2)
        return true;
    Neighbour around[6];
    neighboursOf(unit->column, unit->row, around);
    Neighbour kept[2];
    int keptCount = 0;
    for (const Neighbour& n : around) {
        // A side is secure if it lies off the map, is held by a friendly first occupant, or does
        // not allow land movement. The map test comes first so that off-map hexes are not looked
        // up.
        bool secure = !isOnMap(n.column, n.row);
        if (!secure) {
            const CUnitType* first = hexOccupant(makeHexStackRef(n.column, n.row));
            secure = (isUnitInTable(first) && unitForce(first) == force) ||
                     !makeHexRef(n.column, n.row).hexAllowsLandMovement();
        }
        if (!secure)
            continue;
        // The first two secure sides are only stored and never compared with each other, so at
        // least three are needed for an exemption by this route.
        if (keptCount < 2) {
            kept[keptCount++] = n;
            continue;
        }
        // Each later side must differ from a stored one in both column and row and not touch it.
        // Around (3,5), with (2,4) and (2,5) stored, (4,5) qualifies against (2,4).
        for (const Neighbour& k : kept)
            if (n.column != k.column && n.row != k.row && !areHexesAdjacent(n.column, n.row, k.column, k.row))
                return true;
    }
    return false;
}

bool retreatIsBlocked(const CUnitType* unit)
{
    // A unit outside the table counts as having no way out.
    if (!isUnitInTable(unit))
        return true;
    const int force = unitForce(unit);
    Neighbour around[6];
    neighboursOf(unit->column, unit->row, around);
    for (const Neighbour& n : around) {
        const HexRef hex = makeHexRef(n.column, n.row);
        // The playable test must come first, because the tile is read only after it passes.
        if (!hex.isPlayableHex() || (hex.tile->turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0)
            continue;
        if (countHexStackOfSide(n.column, n.row, 1 - force) != 0)
            continue;
        // One neighbour with a cost below the blocking value is enough to answer false; the unit
        // is blocked only when all six fail.
        if (landMoveCost(unit->column, unit->row, n.column, n.row, unit, force, true, 0, 0, false, 0).cost <
            kBlockedByEnemy)
            return false;
    }
    return true;
}
