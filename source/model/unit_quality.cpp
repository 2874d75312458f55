// A unit's quality, the random checks made against it, and the supply it spends in action.
#include "model/unit_quality.h"

#include <algorithm>
#include <string>

#include "model/attack_orders.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// Rates a unit from its proficiency and readiness, rolls checks against that rating and charges
// supply for combat actions. rollUnitQualityCheck takes getUnitQuality and shifts it by the
// opponent's handicap before drawing; handicaps count only while the game is in play. The spending
// functions choose a label and a cost and leave logging and limits to spendSupply. Air actions
// also cost readiness, which lowers later quality.
bool sidePlayedByComputer(int force) { return computerSides == 3 || computerSides == force; }

// The opponent's handicap as a factor in tenths: full strength while it gives its own orders.
int opponentTenths() { return computerPlayerActing ? 10 : GorrinHandicap + 8; }

void spendSupply(CUnitType* unit, const char* label, int cost)
{
    if (!isValidUnit(unit))
        return;
    if (supplySpendingLog)
        gameHost().logLine("Supply   :", std::string(label) + "," + std::to_string(cost) + "," + getUnitFullName(unit));
    // Supply stops at 1: a unit with 4 that pays 10 keeps 1, while the log shows the full cost of
    // 10.
    unit->supply = std::clamp(unit->supply - cost, 1, 100);
}

int scaledCost(int base, bool scaled)
{
    // The product is in hundredths. A scale of 25 on a base of 5 gives 125, so the cost is 1, or 2
    // in a quarter of cases.
    return scaled ? roundPercentRandomly(navalAttritionScale() * base) : base;
}

void tireAircrew(CUnitType* unit)
{
    if (isValidUnit(unit))
        unit->readiness = std::clamp(unit->readiness - 1, 33, 100);
}

}  // namespace

int getUnitQuality(const CUnitType* unit)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return 0;
    int h = 100;
    if (isGameInPlay()) {
        const int force = unitForce(unit);
        h = isAirUnit(unit) ? forceVariables.globalAirHandicap[force] : forceVariables.globalHandicap[force];
    }
    const bool valid = isValidUnit(unit);
    const int proficiency = valid ? unit->proficiency : 0;
    const int readiness = valid ? unit->readiness : 0;
    // Proficiency weighs twice as much as readiness: with h 100, proficiency 60 and readiness 80
    // give 100 * 200 / 300 = 66.
    return std::clamp(h * (2 * proficiency + readiness) / 300, 10, 100);
}

bool rollUnitQualityCheck(const CUnitType* unit, int chance)
{
    int q = getUnitQuality(unit);
    // A handicap of 2 is neutral for both sides. At 1, a quality of 60 becomes 54 for the
    // computer's unit and 66 for its opponent's. A quality of 100 is left alone.
    if (q < 100 && isGameInPlay()) {
        const int force = unitForce(unit);
        if (sidePlayedByComputer(force))
            q = q * opponentTenths() / 10;
        else if (force < 2 && sidePlayedByComputer(1 - force))
            q = q * (12 - (computerPlayerActing ? 2 : GorrinHandicap)) / 10;
    }
    const int r = rnd(1, 100);
    if (chance <= 100)
        return q * chance / 100 >= r;
    // Above 100, the chance shrinks the shortfall instead: quality 60 at chance 200 gives -4000 /
    // 200 + 100 = 80.
    return (q * 100 - 10000) / chance + 100 >= r;
}

void raiseUnitProficiency(CUnitType* unit)
{
    if (!isValidUnit(unit) || unit->proficiency > 99)
        return;
    int d = 100;
    if (isGameInPlay() && sidePlayedByComputer(unitForce(unit)))
        d = 10 * opponentTenths();
    // The higher the proficiency, the rarer the rise: at 70 with d 100, 30 draws in 100 succeed. A
    // smaller d also bars units at or above it.
    if (unit->proficiency < rnd(1, d)) {
        const int old = unit->proficiency++;
        gameHost().logLine("Combat   :  ", getUnitFullName(unit) + " proficiency raised from " + std::to_string(old) +
                                                " to " + std::to_string(unit->proficiency) + ".");
    }
}

int getUnitLossTolerance(const CUnitType* unit)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit) || advancedRulesAreOff())
        return 1;
    return unit->emphasis;
}

int roundPercentRandomly(int value)
{
    const int rest = value % 100;
    if (rest == 0)
        return value / 100;
    return value / 100 + (rest >= rnd(1, 100) ? 1 : 0);
}

void spendCounterBatterySupply(CUnitType* unit, bool scaled)
{
    // spendSupply repeats this test, but scaledCost may draw from rnd first, and an invalid unit
    // must not use up a draw.
    if (isValidUnit(unit))
        spendSupply(unit, "CounterBattery:", scaledCost(10, scaled));
}

void spendAttackSupply(CUnitType* unit, bool scaled)
{
    if (!isValidUnit(unit))
        return;
    // A unit that does not attack by assault pays the artillery base of 5 in place of 10; the
    // return keeps it from paying both.
    if (!attacksByAssault(unit)) {
        spendArtillerySupply(unit, scaled);
        return;
    }
    spendSupply(unit, "Attacker:", scaledCost(10, scaled));
}

void spendArtillerySupply(CUnitType* unit, bool scaled)
{
    if (isValidUnit(unit))
        spendSupply(unit, "Artillery:", scaledCost(5, scaled));
}

void spendDefenderSupply(CUnitType* unit) { spendSupply(unit, "Defender:", 10); }
void spendDefenderMinimalSupply(CUnitType* unit) { spendSupply(unit, "Defender Minimal:", 1); }
void spendBombardmentSupply(CUnitType* unit) { spendSupply(unit, "Bombardment:", 10); }

void spendAirSupportSupply(CUnitType* unit)
{
    spendSupply(unit, "Air Support:", 5);
    tireAircrew(unit);
}

void spendFurballSupply(CUnitType* unit)
{
    spendSupply(unit, "Furball:", 1);
    tireAircrew(unit);
}
