// The estimates of the side to move's attacks on many hexes at once: one pass over the units
// gathers what the single-hex figures each gather with a pass of their own.
#pragma once

#include <span>
#include <vector>

struct EstimatedHex {
    int column = 0;
    int row = 0;
};

// Which figures to work out; the others stay 0.
enum EstimateWanted : unsigned {
    kWantSuccess = 1,      // assaultOddsPercent
    kWantRatio = 2,        // strengthMixPercent(side, hex, 1), with hexStackStrength(hex, 1) when not 0
    kWantCooperation = 4,  // attackerCooperationLevel
    kWantStartRound = 8,   // battleStartRound(side, hex)
    kWantMixAll = 16,      // strengthMixPercent(side, hex, 0)
    kWantEvery = kWantSuccess | kWantRatio | kWantCooperation | kWantStartRound | kWantMixAll,
};

struct HexCombatEstimates {
    int success = 0;
    int ratio = 0;
    int stackStrength = 0;
    int cooperation = 0;
    int startRound = 0;
    int mixAll = 0;
};

// One entry per hex, in the order given, each equal to the single-hex figure for `currentSide`.
std::vector<HexCombatEstimates> estimateAttacksOnHexes(std::span<const EstimatedHex> hexes, unsigned wanted);
