// One-line questions about units and the program's state, and the small unit visitors.
#include "model/unit_helpers.h"

#include "model/hex_spotting.h"
#include "model/engineering.h"
#include "model/equipment_queries.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/shell_settings.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Answers small questions about units, hexes and the program state, and supplies the visitors that
// a stack or force walk applies to one unit at a time. The hex questions first pass
// heldBySideToMove and then walk the stack from its first unit. visitMarkCarriers has to run
// before markedCarriers, which counts nothing for a unit without the mark. Several functions
// consume draws of rnd, so adding or reordering calls shifts later results.
constexpr int kIconGuerrilla = 111;
constexpr std::uint32_t kCharCarrierMark = 0x400;

bool isGuerrillaIcon(const CUnitType* unit)
{
    // The remainder strips the colour from the icon number: 751 is type 111 in colour 5, since 751
    // = 111 + 128 * 5.
    return unit->iconId % 128 == kIconGuerrilla ||
           (unit->secondaryIconId >= 0 && unit->secondaryIconId % 128 == kIconGuerrilla);
}

int advantageLevel()
{
    if (computerPlayerActing != 0)
        return 2;
    // Bit 4 is masked out before the level is compared, so a setting of 5 counts as level 1 and 6
    // as level 2.
    return GorrinIntelligence & ~4;
}

bool isFreeGroundUnit(const CUnitType* unit)
{
    return isGroundUnit(unit) && !isTransportLocked(unit) && isUnitShownOnMap(unit, true);
}

// The hex's first unit stands on the map with equipment and belongs to the side to move.
bool heldBySideToMove(int column, int row)
{
    if (!isOnMap(column, row))
        return false;
    // The first unit answers for the whole hex; units behind it are not looked at.
    const CUnitType* first = hexOccupant(makeHexStackRef(column, row));
    return isUnitInTable(first) && isUnitOnMap(first) && unitHasEquipment(first) && unitForce(first) == currentSide;
}

}  // namespace

bool isSameUnit(const CUnitType* a, const CUnitType* b) { return getUnitIndex(a) == getUnitIndex(b); }
bool isOtherUnit(const CUnitType* a, const CUnitType* b) { return !isSameUnit(a, b); }

int unitPositionInForce(const CUnitType* unit)
{
    // The table test comes first because index 20,000 would otherwise give remainder 0 and pass
    // for the first position. Index 12,345 gives 2,345.
    return isUnitInTable(unit) ? getUnitIndex(unit) % kUnitsPerForce : kNoUnit;
}

int getUnitProficiency(const CUnitType* unit) { return isValidUnit(unit) ? unit->proficiency : 0; }
int getUnitReadiness(const CUnitType* unit) { return isValidUnit(unit) ? unit->readiness : 0; }

bool isPlayState() { return isGameInPlay(); }

bool isUnitSelectionState()
{
    return programState == kStatePlay || programState == kStateDeploymentEditor || programState == kStateReplay ||
           programState == kStateMovePlanning;
}

bool isComputerPlayerRunning(bool includeActing)
{
    return computerPlayerRunning != 0 || (includeActing && computerPlayerActing != 0);
}

bool isPoAdvantageHigh() { return advantageLevel() >= 2; }
bool isPoAdvantageOn() { return advantageLevel() >= 1; }

int viewingSide()
{
    // When the computer plays both sides, computerSides is 3 and matches neither side, so the view
    // stays with the side to move.
    if (isGameInPlay() && computerSides == currentSide && computerPlayerActing == 0)
        return 1 - currentSide;
    return currentSide;
}

int rnd4Average(int n)
{
    // Averaging pulls results toward the middle of 1..n, and the division drops the fraction:
    // draws 1, 2, 2, 2 give 7 / 4 = 1.
    int sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += rnd(1, n);
    return sum / 4;
}

int rndSum5x20()
{
    // The sum runs from 0 to 100 and gathers around 50, unlike a single even draw over that range.
    int sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += rnd(0, 20);
    return sum;
}

int equipmentRailSeaWeight(int type, int count) { return equipmentTransportWeight(type, kTransportRailSea, count); }

std::vector<CUnitType*> collectUnits(int force, const std::function<bool(const CUnitType*)>& predicate)
{
    std::vector<CUnitType*> units;
    if (force < 0 || force > 1)
        return units;
    // The shuffle must come before the loop, which reads the shared shuffledIndices. A predicate
    // that shuffled the same force again would disturb the walk.
    shuffleIndices(force);
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(shuffledIndices[i]);
        if (predicate(unit))
            units.push_back(unit);
    }
    return units;
}

bool isStackShown(const CUnitType* unit, bool revealGuerrillas)
{
    if (programState == kStateReplay)
        return true;
    if (isUnitInTable(unit) && unitStatus(unit) == kStatusHelicopterLifted && !revealGuerrillas)
        return true;
    const CUnitType* at = unit;
    // The walk looks at nine units at most. One that is moving or has no guerrilla icon shows the
    // whole stack; nine hidden ones leave it hidden.
    for (int steps = 0; steps < 9; ++steps) {
        if (!isUnitInTable(at) || !isValidUnit(at) || unitStatus(at) == kStatusMoving || !isGuerrillaIcon(at))
            return true;
        // With revealGuerrillas set, the first pass ends here or one test earlier, so the answer
        // is true for whatever unit was given.
        if (revealGuerrillas)
            return true;
        if (!unitHasEquipment(at))
            return false;
        at = getNextUnitInHex(at);
        // A follower without equipment ends the walk as hidden. Left to the next pass, a record
        // outside the table would count as shown.
        if (!unitHasEquipment(at))
            return false;
    }
    return false;
}

bool isFormationInHex(int column, int row, int formation)
{
    if (!heldBySideToMove(column, row))
        return false;
    bool found = false;
    forEachStackedUnitFrom(hexOccupant(makeHexStackRef(column, row)),
                           [&](CUnitType* unit) { found = found || getUnitFormationIndex(unit) == formation; });
    return found;
}

int countPartlyMovedShipsInHex(int column, int row)
{
    if (!heldBySideToMove(column, row))
        return 0;
    int count = 0;
    forEachStackedUnitFrom(hexOccupant(makeHexStackRef(column, row)), [&](CUnitType* unit) {
        if (isSeagoingNavalUnit(unit) && unit->movementLeft != 0 && unit->movementLeft != unit->fullMovement)
            ++count;
    });
    return count;
}

bool isUnitAtSea(const CUnitType* unit)
{
    return isSeagoingNavalUnit(unit) ||
           (unitStatus(unit) == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit));
}

bool isNightCapableAir(const CUnitType* unit)
{
    return (isAirUnit(unit) || isAttackHelicopterUnit(unit) || isTransportHelicopterUnit(unit) ||
            isReconHelicopterUnit(unit)) &&
           hasNightCapableEquipment(unit);
}

void visitSetReserveStatus(CUnitType* unit, int status)
{
    // A unit already in the status is passed over, so replaceUnitStatus runs only for a real
    // change.
    if (!isUnitInTable(unit) || !isFreeGroundUnit(unit) || unitStatus(unit) == status)
        return;
    replaceUnitStatus(unit, status);
}

void visitSetEmphasis(CUnitType* unit, int emphasis)
{
    if (isUnitInTable(unit))
        unit->emphasis = emphasis;
}

void visitBoard(CUnitType* unit, BoardingMode mode)
{
    if (!isUnitInTable(unit) || !isGroundUnit(unit))
        return;
    // Each unit is tested just before it boards, so during a walk the test sees what the boarding
    // of earlier units has changed.
    switch (mode) {
    case BoardingMode::Ships:
        if (canBoardShips(unit))
            boardShips(unit);
        break;
    case BoardingMode::Helicopters:
        if (canBoardHelicopters(unit))
            boardHelicopters(unit);
        break;
    case BoardingMode::Aircraft:
        if (canBoardAircraft(unit))
            boardAircraft(unit);
        break;
    case BoardingMode::Train:
        if (canBoardTrain(unit))
            boardTrain(unit);
        break;
    }
}

void visitDigIn(CUnitType* unit)
{
    if (isUnitInTable(unit) && unitStatus(unit) != kStatusFortified && unit->movementLeft > 0 && isFreeGroundUnit(unit))
        digInUnit(unit);
}

void visitMarkCarriers(CUnitType* unit)
{
    // The mark is only set here, not cleared when carriers are lost. markedCarriers therefore
    // counts afresh instead of trusting the bit for a number.
    if (isUnitInTable(unit) && countUsableCarriers(unit) > 0)
        unit->characteristics |= kCharCarrierMark;
}

int markedCarriers(const CUnitType* unit)
{
    return isUnitInTable(unit) && (unit->characteristics & kCharCarrierMark) != 0 ? countUsableCarriers(unit) : 0;
}

int carrierGroupCarriers(const CUnitType* unit)
{
    return isUnitInTable(unit) && (isCarrierUnit(unit) || isNavalTaskForceUnit(unit)) ? countUsableCarriers(unit) : 0;
}

bool OverrunRingSearch::visit(int column, int row, int ring)
{
    // Rings must arrive in rising order. A first target in ring 3 sets stopRing to 4, so the rest
    // of ring 3 is still compared and the first hex of ring 4 ends the walk. Until something is
    // found, stopRing keeps the value set by the caller.
    if (ring == stopRing)
        return true;
    if (!isOnMap(column, row) || !isOverrunTarget(terrainGrid[hexIndex(column, row)], 1 - side))
        return false;
    stopRing = ring + 1;
    found = true;
    foundAgain = true;
    int n = 2;
    const int spotted = hexSpottedState(column, row, side) ? 1 : 0;
    // Only an unspotted hex with spottedValue 0 keeps the flat score of 2, the same as a hex with
    // one counted enemy. A spotted hex with three scores 4.
    if (spotted != 0 || spotted != spottedValue)
        n = countHexStackOfSide(column, row, 1 - side) + 1;
    // The lowest score is 1, so the first target always beats the initial bestCount of 0. Only a
    // tie costs a draw, and later hexes are favoured: of three equal ones, the last wins half the
    // time and the others a quarter each.
    if (n > bestCount || (n == bestCount && rnd(1, 100) <= 50)) {
        bestDirection = hexDirection(column, row, originColumn, originRow);
        bestCount = n;
    }
    return false;
}
