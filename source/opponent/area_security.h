// Shared tests of the computer player's objective routines: area security, objective-track slots,
// where a unit stops along the last computed path, and a few strength and terrain figures.
// They read the game tables and the last path; none of them changes anything.
#pragma once

#include <cstddef>

#include "model/formation_record.h"
#include "model/unit_record.h"
#include "opponent/opponent_state.h"

// Slot tests answer a slot 0..98 of the side's current track, or this for none.
constexpr int kNoSlot = 99;

// Whether the area round (column, row) is not dominated by the enemy of the side to move.
// Modes: 0 threshold 50 and a lone enemy unit tolerated; 1 threshold 33, tolerated; 3 threshold 33;
// 4 threshold 100; any other threshold 0. Only the half of the area toward the reference counts
// when the reference is more than 3 hexes away; otherwise the whole disc of half the radius.
bool isAreaSecure(int column, int row, int refColumn, int refRow, int mode, int radius);

// While one is open (and the caches are on) isAreaSecure keeps the answer of each scan it makes:
// the orders of every formation ask the same questions of every other one. Open one only where
// no unit moves, fights, changes its equipment and no hex changes hands; whatever may change the
// game under it (the player's input) calls forgetAreaScans. They nest; the outermost forgets.
class AreaScanMemo {
public:
    AreaScanMemo();
    ~AreaScanMemo();
    AreaScanMemo(const AreaScanMemo&) = delete;
    AreaScanMemo& operator=(const AreaScanMemo&) = delete;
};
void forgetAreaScans();
// Scans kept now (for tests).
std::size_t keptAreaScans();

// Slot tests. `formation` is an index 0..1999 of the side to move; the others use the formation
// being moved (selectedFormation).
int mostAdvancedSecureSlot(int formation);
bool isSlotSecure(int formation, int slot);
int firstInsecureOrMarkedSlot();
int firstContestedEnemyLandSlot(int formation);
int firstInsecureSlot(int formation);
int lastSecureSlot();
// lastSecureSlot of any formation of the side to move.
int lastSecureSlotOf(int formation);

// Path tests on the last computed path of the selected unit. Types: 0 no stop (the last hex the
// path reaches); 1 stop next to an enemy; 2 stop in an enemy hex; 3 stop before an open contact
// hex; 5 stop before a contact hex.
PoLocation pathStopPoint(int type);
bool pathHasFreeFirstStep(int type);
// Move the objective to where the selected unit can settle on its way there; false when it
// cannot get anywhere toward it.
bool settleObjectiveOnPath(PoLocation& target);
bool stopShortOnPath(PoLocation& target, int type);
// The same for an objective in the track's wider form (its value is kept).
bool settleObjectiveOnPath(Objective& target);
bool stopShortOnPath(Objective& target, int type);

// Hex tests for the side to move.
bool isContactHex(int column, int row);
bool isOpenContactHex(int column, int row);
bool isOwnHex(int column, int row);
bool isOpenSeaAround(int column, int row, int radius);
int distanceToLand(int column, int row, int radius);
bool isDefensiveTerrainForPo(int column, int row);
// Hexes worth holding: objectives, supply points, air bases, intact bridges and anchorages.
// Inside a sharing window (caches on) the supply points are looked up in a sorted copy taken
// once per window.
bool isKeyHexForPo(int column, int row);
int poHexDistance(int c1, int r1, int c2, int r2);

// Figures of the formation being moved (counted units: valid, on the map, with equipment).
int formationSpreadRadius();
bool formationLacksSupply();
bool formationAllAtSea();
bool formationAllOnDeepWater();
// Every formation of the side with live units holds its most advanced secure slot. Inside an
// AreaScanMemo (caches on) the formations with live units are listed once.
bool allFormationsSecure();
bool formationNeedsGathering();
bool formationLeadIsNaval();

// Strength figures. Selector s: class s (0 ground, 1 seagoing naval, 2 all) for s < 3, class
// s - 3 with the other strength kinds above.
int stackStrengthAt(int column, int row, int selector);
int stackStrengthAtAlt(int column, int row, int selector);
int localStrength(int force, int column, int row, int selector);
bool isOutmatchedByAdjacentEnemy(const CUnitType* unit);

// Assault tests for the selected unit.
bool poCanReachAssaultHex(int column, int row);
bool hasStrongEnemyNeighbour(int column, int row);
