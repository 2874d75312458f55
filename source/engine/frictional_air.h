// Frictional air support: the aircraft on a standing mission that strike whatever moves or
// fights within their reach, and the anti-aircraft fire they meet there.
#pragma once

#include "model/unit_record.h"

// The summed fire strengths at the hex of the answering aircraft, by fire kind (0 anti-armour,
// 1 anti-personnel, 2 air-to-air, 6 bombardment; the air-superiority mission fills only 2).
struct FrictionalSupportTotals {
    int fireKindTotal[7] = {0, 0, 0, 0, 0, 0, 0};
};

// Mission keys: the air unit statuses that select the answering aircraft.
constexpr int kMissionInterdiction = 3;
constexpr int kMissionAirSuperiority = 4;
constexpr int kMissionCombatSupport = 5;
constexpr int kMissionSeaInterdiction = 23;

// Every aircraft of the force on the mission `missionKey` that reaches the hex and answers adds
// its strengths; each answering aircraft pays a point of supply and readiness.
FrictionalSupportTotals frictionalAirSupport(int force, int column, int row, CUnitType* target, int missionKey,
                                             bool support, bool outsideBattle);
// The force's sea-interdiction aircraft strike the ships at the hex; true when one answered.
bool frictionalNavalAirAttack(int force, int column, int row, CUnitType* target, bool outsideBattle);
// The target force's anti-aircraft fire, and its fighters, against one answering aircraft.
void frictionalAntiAircraftFire(CUnitType* aircraft, int column, int row, CUnitType* target, bool support,
                                bool outsideBattle);
