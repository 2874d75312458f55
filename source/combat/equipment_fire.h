// Single shots of a force's weapons at one item of a target: weapon choice, accuracy, cross
// section, cover, carrier protection, penetration, saturation and anti-aircraft evasion.
#pragma once

#include "model/unit_record.h"

// Results of a weapon choice or of one shot besides a firing type number 0..4999.
constexpr int kShotNoEffect = 5000;
constexpr int kShotSaturated = 5001;

// One shot of `fireKind` by `firingForce` on one item of `targetType` in `targetUnit` at
// (column, row). True when the shot is an effective hit. `targetProficiency` is the target unit's
// proficiency; `outsideBattle` is handed to the carrier protection test.
bool resolveEquipmentHit(int targetType, int firingForce, int fireKind, int column, int row, int targetProficiency,
                         CUnitType* targetUnit, bool outsideBattle);

// Shots at one target item until one hits, the force is saturated or its limit is spent.
bool antiArmourSalvo(int targetType, int force, int column, int row);
bool antiPersonnelSalvo(int targetType, int force);
// One shot: the firing type, kShotNoEffect or kShotSaturated.
int antiArmourShot(int targetType, int force, int attempt, int column, int row);
int antiPersonnelShot(int targetType, int force);
// The weapon that fires (one of its shots is spent), or kShotSaturated.
int pickAntiArmourWeapon(int targetType, int force, int attempt);
int pickAntiPersonnelWeapon(int targetType, int force);
// An agile type ducks with a draw (30 in 100 fast, 15 otherwise); no draw for other types.
bool isTakingCover(int type);
// An anti-aircraft shot at one aircraft of the type flown with the proficiency.
bool airTargetHit(int type, int proficiency);
// 100 x the square root of (volume / 24), or 100 for a type without a volume.
int targetCrossSection(int type);
