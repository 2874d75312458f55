// One-line questions about units and the program's state, and the small visitors handed to the
// hex stack and force walks, each written once.
#pragma once

#include <functional>
#include <vector>

#include "model/terrain_tile.h"
#include "model/unit_record.h"

// Same unit index, where every pointer outside the table is the null unit (20,000).
bool isSameUnit(const CUnitType* a, const CUnitType* b);
bool isOtherUnit(const CUnitType* a, const CUnitType* b);
// Position 0..9,999 within the force's table; 20,000 outside the tables.
int unitPositionInForce(const CUnitType* unit);
// Proficiency and readiness of a valid unit, else 0.
int getUnitProficiency(const CUnitType* unit);
int getUnitReadiness(const CUnitType* unit);

bool isPlayState();
// The states in which the unit keys select units (play, deployment, replay, planning).
bool isUnitSelectionState();
// While the computer player or the replay runs; with includeActing also while the computer acts
// for a side in play.
bool isComputerPlayerRunning(bool includeActing);
// The computer opponent's advantage level (2 while it acts for the human) is at least 2 / 1.
bool isPoAdvantageHigh();
bool isPoAdvantageOn();
// The side whose view the map shows: the other side while the computer moves its side alone.
int viewingSide();

// Four draws of rnd(1, n) averaged (truncating), and five draws of rnd(0, 20) summed.
int rnd4Average(int n);
int rndSum5x20();
// The rail and sea transport weight of `count` items.
int equipmentRailSeaWeight(int type, int count);

// The force's units for which the predicate holds, in a freshly shuffled order.
std::vector<CUnitType*> collectUnits(int force, const std::function<bool(const CUnitType*)>& predicate);

// Whether the stack from the unit shows on the map: a stack of guerrillas only hides unless
// `revealGuerrillas`; always shown in the replay.
bool isStackShown(const CUnitType* unit, bool revealGuerrillas);
// A unit of the formation (index) stands in the hex, which the side to move holds.
bool isFormationInHex(int column, int row, int formation);
// Ships of the side to move in the hex that have moved part of their allowance.
int countPartlyMovedShipsInHex(int column, int row);

// At sea: a seagoing ship, or a unit carried by sea that is neither an air unit nor an attack
// helicopter.
bool isUnitAtSea(const CUnitType* unit);
// An air unit or helicopter with night-capable equipment.
bool isNightCapableAir(const CUnitType* unit);

// Visitors over units: each does nothing for a record outside the table.
// Reserve status 6 or 7, or Mobile 8, for a ground unit free to change it.
void visitSetReserveStatus(CUnitType* unit, int status);
// Emphasis 2 Ignore Losses, 1 Limit Losses, 0 Minimize Losses.
void visitSetEmphasis(CUnitType* unit, int emphasis);
// Boarding modes of visitBoard.
enum class BoardingMode { Ships, Helicopters, Aircraft, Train };
void visitBoard(CUnitType* unit, BoardingMode mode);
void visitDigIn(CUnitType* unit);
// Marks (bit 0x400) units with usable carriers.
void visitMarkCarriers(CUnitType* unit);
// Usable carriers of marked units, and of carrier groups.
int markedCarriers(const CUnitType* unit);
int carrierGroupCarriers(const CUnitType* unit);

// A hex the overrun hex search stops at: playable, without shallow or deep water, and owned by
// `enemy` (0 or 1; any other value owns nothing).
inline bool isOverrunTarget(const TerrainTile& tile, int enemy)
{
    return (tile.ownerAndWeather & kHexOwnerForce2) == enemy && (tile.conditionFlags & kHexNonPlayable) == 0 &&
           !tile.has(kFeatureShallowWater) && !tile.has(kFeatureDeepWater);
}

// The ring visitor of the overrun hex search: the hex of the other side nearest the origin (by
// ring) with the most enemy units in view, ties drawn.
struct OverrunRingSearch {
    int stopRing = 0;
    int side = 0;
    bool found = false;
    bool foundAgain = false;
    int spottedValue = 0;
    int bestCount = 0;
    int bestDirection = 0;
    int originColumn = 0;
    int originRow = 0;
    // One hex of ring `ring`; true ends the walk.
    bool visit(int column, int row, int ring);
};
