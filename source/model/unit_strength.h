// The strength of a unit of one kind in one situation, summed over its equipment slots.
#pragma once

#include <cstdint>

#include "model/unit_record.h"

// What is measured.
enum StrengthKind : int {
    kStrengthAntiArmor = 0,
    kStrengthAntiPersonnel = 1,
    kStrengthAntiAirHigh = 2,
    kStrengthAntiAir = 3,
    kStrengthDefense = 4,
    kStrengthArmorDefense = 5,
    kStrengthBombardment = 6,
    kStrengthReconnaissance = 7,
    kStrengthEngineering = 8,
    kStrengthRailRepair = 9,
    kStrengthActiveAntiAirHigh = 10,
    kStrengthCrossing = 11,
    kStrengthMajorFording = 12,
    kStrengthCombinedFire = 13,
    kStrengthCombinedFire14 = 14,
    kStrengthHelicopterLift = 15,
    kStrengthCommandSupport = 16,
    kStrengthPolice = 17,
    kStrengthShellWeight = 18,
    kStrengthHeadcount = 19,
    kStrengthCombinedFire20 = 20,
    kStrengthCombinedFire21 = 21,
};

// In which situation: see getUnitStrength.
enum StrengthMode : int {
    kModePlain = 0,          // no terrain; day and night, quality and handicaps applied
    kModeDefending = 1,      // terrain and deployment of the unit's own hex
    kModeAttacking = 2,      // water penalty and guerrilla bonus of the unit's own hex
    kModeHeadcount = 3,      // every item counts 10, whatever the kind
    kModeRaw = 4,            // no factors, daytime; returned before night, train, quality
    kModeDirectFire = 5,     // air units and helicopters; 0 for others
    kModeRawActive = 6,      // raw, Active Defender equipment only for kinds 0, 1, 4
    kModeActive = 7,         // Active Defender only for kinds 0, 1, 4; day and night; quality
    kModeClear = 8,          // fire through precipitation 0, 1, 2
    kModeLightRain = 9,
    kModeHeavyRain = 10,
    kModeNavalClear = 11,    // the same against a naval target
    kModeNavalLightRain = 12,
    kModeNavalHeavyRain = 13,
};

// Terrain and deployment factors in tenths; 10 is neutral.
struct StrengthFactors {
    int motorizedFactor = 10;
    int slowFactor = 10;
    int antiPersonnelFactor = 10;
    int staticFactor = 10;
    int antiArmorFactor = 10;
};

// The strength of one kind; distance is the hex distance to the target (0 or 1 for none),
// percent matters only for the headcount kind in mode 1. 0 for a unit without equipment.
int getUnitStrength(const CUnitType* unit, int kind, int mode, int distance, int percent);
// The value of one slot before the whole-unit adjustments.
int slotStrength(const CUnitType* unit, int slot, int kind, int mode, int distance, const StrengthFactors& factors,
                 int phase, bool nuclearOrder);
// Fills the factors for modes 1 and 2 at the hex; any other mode leaves them neutral.
void computeStrengthFactors(StrengthFactors& factors, const CUnitType* unit, int kind, int mode, int column, int row,
                            int percent);

// 0 mixed day and night (turns of a day or longer), 1 night, 2 day.
int getDayNightPhase();
// 0 for modes below 8; else the visibility of fire in precipitation for the equipment.
int airVisibilityPercent(bool allWeather, int mode, int phase);
// 25, 50, 75 or 100 by the unit's emphasis; 50 outside play, without Advanced Rules or without
// equipment.
int lossTolerancePercent(const CUnitType* unit);

// Set by each strength call for an air unit: its first slot's item is a jet (the mission sound).
extern bool lastAirUnitIsJet;

// Command need of a headquarters by unit size 0..11; 1 outside that range.
int commandNeedOfSize(int size);
