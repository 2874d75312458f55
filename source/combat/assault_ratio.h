// The assault ratio: the strength of a hex's attackers against its defenders, as the modifier
// of a defender's quality check.
#pragma once

#include "model/unit_record.h"

// The eight sums that make the ratio.
struct AssaultSums {
    int antiArmour = 0;
    int antiPersonnel = 0;
    int defence = 0;
    int armourDefence = 0;
};

// The modifier from the two sides' sums and the attacking force's divisor (neutral 100 without
// attackers).
int assaultRatioFromSums(const AssaultSums& attackers, const AssaultSums& defenders, int divisor);
int assaultRatioModifier(int column, int row, int attackingForce);
// True when the unit fails its quality check against the ratio.
bool assaultRatioCheck(CUnitType* unit, int fireKind);
// Mode-1 strength of a kind over the hex's ground units.
int defenderHexStrength(int column, int row, int kind);
