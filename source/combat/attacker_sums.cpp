// The strength gathered against a hex.
#include "combat/attacker_sums.h"

#include "engine/assault_checks.h"
#include "model/program_state.h"

// Both functions start from an empty summary, add one part for each unit that passes their test,
// and call finishAttackerSum once, after the last part.
StrengthSummary sumAttackersOnHex(int force, int column, int row, bool activeOnly)
{
    StrengthSummary total;
    forEachForceUnitOnMap(force, [&](CUnitType* unit) {
        if (unit->targetColumn != column || unit->targetRow != row || !canExecuteAttackOrder(unit))
            return;
        addStrengthSummary(total, attackerStrengthPart(unit, activeOnly));
    });
    finishAttackerSum(total);
    return total;
}

StrengthSummary sumAssaultersOnHex(int column, int row)
{
    StrengthSummary total;
    forEachForceUnitOnMap(currentSide, [&](CUnitType* unit) {
        // No target or order is compared here, only the answer of canAssaultHex.
        if (canAssaultHex(unit, column, row, false))
            addStrengthSummary(total, assaulterStrengthPart(unit));
    });
    finishAttackerSum(total);
    return total;
}
