// The side to move's attack estimates for many hexes: the units are visited once and each adds
// its part to the hexes it attacks or can fire at.
#include "combat/planned_combat_estimates.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "combat/attack_plans.h"
#include "combat/battle_table.h"
#include "combat/support_fire.h"
#include "engine/assault_checks.h"
#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/strength_figures.h"
#include "model/unit_table.h"

namespace {

std::uint64_t hexKey(int column, int row)
{
    return (std::uint64_t{static_cast<std::uint32_t>(column)} << 32) | static_cast<std::uint32_t>(row);
}

// What the passes gather for one distinct hex.
struct HexSums {
    StrengthSummary attackers;        // all of them (the success)
    StrengthSummary activeAttackers;  // the active ones (the ratio)
    StrengthSummary fire;
    std::vector<const CUnitType*> cooperating;
    long long largestShare = -1;
};

class HexIndex {
public:
    explicit HexIndex(std::span<const EstimatedHex> hexes)
    {
        slotOf.reserve(hexes.size());
        for (const EstimatedHex& h : hexes)
            if (slotOf.emplace(hexKey(h.column, h.row), static_cast<int>(distinct.size())).second)
                distinct.push_back(h);
    }
    // The slot of a hex, -1 when it was not asked for.
    int find(int column, int row) const
    {
        const auto found = slotOf.find(hexKey(column, row));
        return found == slotOf.end() ? -1 : found->second;
    }

    std::vector<EstimatedHex> distinct;

private:
    std::unordered_map<std::uint64_t, int> slotOf;
};

void addFire(CUnitType* unit, const HexIndex& index, std::vector<HexSums>& sums)
{
    const int range = unitFireRange(unit);
    bool partKnown = false;
    StrengthSummary part;
    for (std::size_t slot = 0; slot < index.distinct.size(); ++slot) {
        const EstimatedHex& h = index.distinct[slot];
        // Out of range is refused by the full test too: asked first, it spares the rest.
        if (hexDistanceAccumulate(unit->column, unit->row, h.column, h.row) > range ||
            !contributesFireAt(unit, h.column, h.row))
            continue;
        if (!partKnown) {
            part = unitStrengthSummary(unit, true, true, false, false);
            partKnown = true;
        }
        addStrengthSummary(sums[slot].fire, part);
    }
}

// One pass over the side's units on the map with equipment: the attackers' sums, the fire of
// the units that can fire at range, and the largest share of the turn used per hex on the map
// (a hex off the map counts every attacker, so it asks the single-hex figure).
void gatherSide(int side, const HexIndex& index, std::vector<HexSums>& sums, unsigned wanted)
{
    if (side < 0 || side > 1)
        return;
    for (int i = side * kUnitsPerForce; i < (side + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        // The order first (it implies the rest): most units have none.
        const bool attacking = hasAttackOrder(unit);
        if (!attacking && ((wanted & kWantSuccess) == 0 || !isUnitOnMap(unit) || !unitHasEquipment(unit)))
            continue;
        const int slot = attacking ? index.find(unit->targetColumn, unit->targetRow) : -1;
        if (slot >= 0 && (wanted & (kWantSuccess | kWantRatio | kWantMixAll)) != 0 && canExecuteAttackOrder(unit)) {
            if ((wanted & (kWantSuccess | kWantMixAll)) != 0)
                addStrengthSummary(sums[slot].attackers, attackerStrengthPart(unit, false));
            if ((wanted & kWantRatio) != 0)
                addStrengthSummary(sums[slot].activeAttackers, attackerStrengthPart(unit, true));
        }
        if (slot >= 0 && (wanted & kWantStartRound) != 0 && isOnMap(unit->targetColumn, unit->targetRow))
            sums[slot].largestShare = std::max(sums[slot].largestShare, attackerTurnShareUsed(unit, true));
        if ((wanted & kWantSuccess) != 0 && mayFireAtRange(unit))
            addFire(unit, index, sums);
    }
}

// Both forces' attackers in table order, as the single-hex level lists them.
void gatherCooperation(const HexIndex& index, std::vector<HexSums>& sums)
{
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitType* unit = unitAt(i);
        if (!isHexAttacker(unit))
            continue;
        const int slot = index.find(unit->targetColumn, unit->targetRow);
        if (slot >= 0)
            sums[slot].cooperating.push_back(unit);
    }
}

HexCombatEstimates finish(int side, const EstimatedHex& h, HexSums& sums, unsigned wanted)
{
    HexCombatEstimates out;
    if ((wanted & (kWantSuccess | kWantMixAll)) != 0) {
        finishAttackerSum(sums.attackers);
        const StrengthSummary defenders = getHexStackSummary(h.column, h.row, false);
        if ((wanted & kWantSuccess) != 0)
            out.success = assaultOddsFromSums(defenders, sums.attackers, sums.fire);
        if ((wanted & kWantMixAll) != 0)
            out.mixAll = strengthMixFromSums(defenders, sums.attackers);
    }
    if ((wanted & kWantRatio) != 0) {
        finishAttackerSum(sums.activeAttackers);
        out.ratio = strengthMixFromSums(getHexStackSummary(h.column, h.row, true), sums.activeAttackers);
        out.stackStrength = out.ratio != 0 ? hexStackStrength(h.column, h.row, 1) : 0;
    }
    if ((wanted & kWantCooperation) != 0)
        out.cooperation = cooperationAmong(sums.cooperating);
    if ((wanted & kWantStartRound) != 0)
        out.startRound = isOnMap(h.column, h.row) ? startRoundFromLargestShare(sums.largestShare)
                                                  : battleStartRound(side, h.column, h.row);
    return out;
}

}  // namespace

std::vector<HexCombatEstimates> estimateAttacksOnHexes(std::span<const EstimatedHex> hexes, unsigned wanted)
{
    const int side = currentSide;
    const HexIndex index(hexes);
    std::vector<HexSums> sums(index.distinct.size());
    if ((wanted & (kWantSuccess | kWantRatio | kWantStartRound | kWantMixAll)) != 0)
        gatherSide(side, index, sums, wanted);
    if ((wanted & kWantCooperation) != 0)
        gatherCooperation(index, sums);
    std::vector<HexCombatEstimates> distinct;
    distinct.reserve(index.distinct.size());
    for (std::size_t slot = 0; slot < index.distinct.size(); ++slot)
        distinct.push_back(finish(side, index.distinct[slot], sums[slot], wanted));
    std::vector<HexCombatEstimates> out;
    out.reserve(hexes.size());
    for (const EstimatedHex& h : hexes)
        out.push_back(distinct[static_cast<std::size_t>(index.find(h.column, h.row))]);
    return out;
}
