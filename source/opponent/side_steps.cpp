// Whole-side steps of a computer move: disembarking at the start of the side's turn, bridge
// repair and demolition, and dropping strikes whose target no longer holds an enemy.
#include "opponent/side_steps.h"

#include "engine/assault_checks.h"
#include "engine/attack_order_commands.h"
#include "engine/disembarking.h"
#include "model/engineering.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/program_state.h"
#include "model/transport.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "opponent/po_log.h"

namespace {

// Bit 2 of the characteristics: the unit was embarked on purpose and stays so.
constexpr std::uint32_t kCharStayEmbarked = 0x4;

template <typename Visit>
void forEachUnitOfSide(Visit visit)
{
    const int side = currentSide == 1 ? 1 : 0;
    for (int i = side * kUnitsPerForce; i < (side + 1) * kUnitsPerForce; ++i)
        visit(unitAt(i));
}

bool liveOnMap(const CUnitType* unit) { return isUnitOnMap(unit) && unitHasEquipment(unit); }

CUnitType* topUnitAt(int column, int row) { return hexOccupant(makeHexStackRef(column, row)); }

bool topUnitIsEnemy(int column, int row, int side)
{
    const CUnitType* top = topUnitAt(column, row);
    return isValidUnit(top) && unitForce(top) == 1 - side;
}

// Ring of the nearest dry-land hex whose top unit is an enemy, `rings` when none is nearer.
int enemyLandRing(int column, int row, int side, int rings)
{
    int found = rings;
    searchHexRings(column, row, rings, [&](int c, int r, int radius) {
        if (!makeHexRef(c, r).isDryLandHex() || !topUnitIsEnemy(c, r, side))
            return false;
        found = radius;
        return true;
    });
    return found;
}

}  // namespace

void disembarkForFirstMove()
{
    forEachUnitOfSide([](CUnitType* unit) {
        if (!isUnitEmbarked(unit))
            return;
        if ((unit->characteristics & kCharStayEmbarked) == 0) {
            disembarkUnit(unit, true);
            return;
        }
        if (unitStatus(unit) == kStatusHelicopterLifted && unitHasEquipment(unit) &&
            hexAcceptsUnit(unit->column, unit->row, unit, false))
            disembarkUnit(unit, true);
    });
}

void poRepairBridges()
{
    forEachUnitOfSide([](CUnitType* unit) {
        if (!liveOnMap(unit))
            return;
        const HexRef hex = unitHexRef(unit);
        if (!hex.bridgeState(1))
            return;
        if (tryRepairBridge(unit, true) && tryRepairBridge(unit, false))
            repairBridgeAtHex(unit->column, unit->row, true);
    });
}

void poDestroyBridges()
{
    const int side = currentSide == 1 ? 1 : 0;
    forEachUnitOfSide([side](CUnitType* unit) {
        if (!liveOnMap(unit) || !unitHexRef(unit).bridgeState(0))
            return;
        // Five rings searched: a hit in the fifth and none at all read the same, so only an
        // enemy within four hexes counts.
        if (enemyLandRing(unit->column, unit->row, side, 5) <= 4 && canDestroyBridge(unit))
            destroyBridgeAtHex(unit->column, unit->row);
    });
}

void cancelStaleAirStrikes()
{
    const int side = currentSide == 1 ? 1 : 0;
    forEachUnitOfSide([side](CUnitType* unit) {
        if (!hasPendingAttackOrder(unit))
            return;
        if (topUnitIsEnemy(unit->targetColumn, unit->targetRow, side))
            return;
        abortUnitAttack(unit, false);
        poLogf(3, "PO unit %s cancels air strike.", getUnitFullName(unit).c_str());
    });
}
