// Whether the attacks planned on a hex close in on it from flanking sides.
#include "combat/converging_attacks.h"

#include <cstdint>

#include "combat/fire_contributions.h"
#include "combat/flanking.h"
#include "engine/assault_checks.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/program_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

namespace {

struct Source {
    int column = -1;
    int row = -1;
    bool set = false;
    bool is(int c, int r) const { return set && column == c && row == r; }
};

// The six neighbours: own column above and below, then the side columns on the same row, then
// the side columns on the row the column parity adds (below for an even hex, above for an odd).
void sixNeighbours(int column, int row, int (&out)[6][2])
{
    const int other = (column & 1) == 0 ? row + 1 : row - 1;
    const int table[6][2] = {{column, row - 1},    {column, row + 1},     {column - 1, row},
                             {column + 1, row},    {column - 1, other},   {column + 1, other}};
    for (int i = 0; i < 6; ++i) {
        out[i][0] = table[i][0];
        out[i][1] = table[i][1];
    }
}

// The first two neighbours from which one more attack would flank the hex's top unit, given the
// sides it was attacked from already. Its characteristics are back as they were on return.
void recordFlankingNeighbours(int column, int row, Source& first, Source& second)
{
    CUnitType* top = hexOccupant(makeHexStackRef(column, row));
    if (!isValidUnit(top))
        return;
    const std::uint32_t saved = top->characteristics;
    int around[6][2];
    sixNeighbours(column, row, around);
    for (const auto& n : around) {
        top->characteristics = saved | defenderDirectionBit(hexDirection(column, row, n[0], n[1]));
        const bool flanked = isUnitFlanked(top);
        top->characteristics = saved;
        if (!flanked)
            continue;
        Source& slot = first.set ? second : first;
        slot = {n[0], n[1], true};
        if (second.set)
            return;
    }
}

}  // namespace

bool hexHasConvergingAttacks(int column, int row)
{
    const int side = currentSide;
    if (!isOnMap(column, row) || side < 0 || side > 1)
        return false;
    if (anyHexUnitMatches(column, row, [](const CUnitType* unit) { return isUnitFlanked(unit); }))
        return true;
    Source first;
    Source second;
    recordFlankingNeighbours(column, row, first, second);
    // Attacks from two hexes that do not touch come from separated sides; three touching hexes
    // span three sides.
    for (int i = side * kUnitsPerForce; i < (side + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (!isUnitOnMap(unit) || !unitHasEquipment(unit) || isAirUnit(unit) || unit->targetColumn != column ||
            unit->targetRow != row || !canExecuteAttackOrder(unit))
            continue;
        if (!first.set) {
            first = {unit->column, unit->row, true};
            continue;
        }
        if (first.is(unit->column, unit->row) || second.is(unit->column, unit->row))
            continue;
        if (!areHexesAdjacent(first.column, first.row, unit->column, unit->row))
            return true;
        if (second.set)
            return true;
        second = {unit->column, unit->row, true};
    }
    return false;
}
