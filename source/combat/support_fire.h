// Fire over a hex from elsewhere: air support totals, anti-aircraft contributions, assault odds,
// the strength mix, entrenchment suppression, bombardment defence and the passive share of a hex.
#pragma once

#include <cstdint>
#include <span>

#include "model/strength_figures.h"
#include "model/unit_record.h"

// Air support gathered over a hex, per force (force 1 first). The totals are 32-bit: many strong
// air units over one hex overflowed the old 16-bit sums.
struct SupportTotals {
    std::uint8_t flag = 0;
    std::int32_t airAttack[2] = {0, 0};
    std::int32_t airDefence[2] = {0, 0};
};

// Whether an air unit can fight over (column, row); column 999 asks for air superiority alone.
bool canSupportHex(const CUnitType* unit, int column, int row, bool certain, bool always);
// The air attack and air defence of the listed units able to support the hex, for `force`;
// `excluded` is a unit index left out (20000 leaves out none).
SupportTotals sumSupportStrength(int force, int column, int row, std::span<CUnitType* const> units, int excluded,
                                 bool always);
// Adds the anti-aircraft strength of a kind that a ground unit of `force` brings at distance d.
void antiAircraftContribution(const CUnitType* unit, int force, int distance, int kind, int& total);

// Odds of an assault on the hex by the side to move, in per cent.
int assaultOddsPercent(int column, int row);
// The same from the sums it is made of: the hex's stack, the attackers (all of them) and the
// side's fire at the hex.
int assaultOddsFromSums(const StrengthSummary& d, const StrengthSummary& a, const StrengthSummary& g);
// The value behind a planned attack's success texts.
inline int predictAttackSuccess(int column, int row) { return assaultOddsPercent(column, row); }
// The attackers' fire against the defenders' defence, in per cent.
int strengthMixPercent(int force, int column, int row, int mode);
// The same from the defenders' and the attackers' sums.
int strengthMixFromSums(const StrengthSummary& d, const StrengthSummary& a);
// The share of entrenchment (0..100) left after `weight` kg/min of long range fire on the hex.
int entrenchmentSuppression(int column, int row, int weight);
// How well the hex's stack stands up to bombardment.
int hexBombardmentDefence(int column, int row, int suppression);
// Items of the hex's ground stack that are not active defenders, in per cent.
int hexPassivePercent(int column, int row);
