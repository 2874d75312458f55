// The side's general orders for one move of the computer player: the strength ratio of the two
// forces, the victory points, the push of the last turns and the scenario's external bias.
#include "opponent/general_orders.h"

#include <algorithm>

#include "engine/victory_points.h"
#include "model/hex_map.h"
#include "model/interface_name_tables.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"

namespace {

// One complete outcome: the three values that apply stores and the two log lines that describe
// them.
struct OrdersRow {
    int orders;
    int emphasis;
    int attackStatus;
    const char* ordersLine;
    const char* emphasisLine;
};

constexpr int kAttack = 10;
constexpr int kLimitedAttack = 11;

constexpr OrdersRow kFlee = {kPoFlee, 0, kLimitedAttack, " PO general orders: Flee.",
                             " PO general emphasis: Minimize losses."};
constexpr OrdersRow kRetreat = {kPoRetreat, 1, kLimitedAttack, " PO general orders: Retreat.",
                                " PO general emphasis: Limit losses."};
constexpr OrdersRow kBanzai = {kPoBanzai, 1, kAttack, " PO general orders: Banzai.",
                               " PO general emphasis: Limit losses."};
constexpr OrdersRow kAdvance = {kPoAdvance, 1, kAttack, " PO general orders: Advance.",
                                " PO general emphasis: Limit losses."};
// Stores the same three values as kAdvance; only the logged emphasis differs.
constexpr OrdersRow kAdvanceOnBias = {kPoAdvance, 1, kAttack, " PO general orders: Advance.",
                                      " PO general emphasis: Normal."};
constexpr OrdersRow kStandByDefault = {kPoStand, 1, kLimitedAttack, " PO general orders: Stand (by default).",
                                       " PO general emphasis: Limit losses (by default)."};
constexpr OrdersRow kEndGameBanzai = {kPoBanzai, 2, kAttack, " PO general orders: Banzai.",
                                      " PO general emphasis: Ignore losses."};

// Overwrites all three settings, so when it is called twice the later row wins, though both appear
// in the log.
void apply(const OrdersRow& row)
{
    poGeneralOrders = row.orders;
    poGeneralEmphasis = row.emphasis;
    poAttackStatus = row.attackStatus;
    poLog(0, row.ordersLine);
    poLog(0, row.emphasisLine);
}

// A draw (2) counts as a leader other than this side.
bool otherSideLeads(int side) { return winningForce() != side; }

// The limits use integer division. Against an enemy of 100, a strength up to 32 flees, 33 to 49
// retreats, 101 to 300 advances and 301 or more gives Banzai. Only 50 to 100 reaches the tests
// below.
const OrdersRow& chooseByStrength(int side, int own, int enemy)
{
    poLogf(0, " PO strength %d, enemy strength %d.", own, enemy);
    if (own < enemy / 3)
        return kFlee;
    if (own < enemy / 2)
        return kRetreat;
    if (own > 3 * enemy)
        return kBanzai;
    if (own > enemy)
        return kAdvance;
    // The draw is made only when the turn test fails.
    if (otherSideLeads(side) &&
        (scenarioCalendar.currentTurn >= scenarioCalendar.finalTurn * 7 / 8 || rnd(1, 100) <= 2))
        return kAdvance;
    // With a bias of 2 a side that is not winning advances here, so Stand remains for a side that
    // leads or one with another bias.
    if (poExternalBias[side] == 2 && otherSideLeads(side))
        return kAdvanceOnBias;
    return kStandByDefault;
}

// A null entry becomes an empty string, because the result is passed to a %s format.
const char* nameOf(const TextRef* table, int index)
{
    const char* text = table[index].get();
    return text != nullptr ? text : "";
}

}  // namespace

// Adds up the units on the map that have equipment and scales the sum by 0.005, dropping the
// fraction: 30100 gives 150. A force other than 0 or 1 has strength 0.
int poForceStrength(int force)
{
    if (force < 0 || force > 1)
        return 0;
    float sum = 0.0f;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
            continue;
        sum += static_cast<float>(getUnitStrength(unit, kStrengthAntiPersonnel, kModePlain, 0, 0));
    }
    return static_cast<int>(sum * 0.005f);
}

void setPoGeneralOrders()
{
    const int side = currentSide == 1 ? 1 : 0;
    setPoGeneralOrdersFor(poForceStrength(side), poForceStrength(1 - side));
}

void setPoGeneralOrdersFor(int ownStrength, int enemyStrength)
{
    const int side = currentSide == 1 ? 1 : 0;
    poGeneralOrders = kPoStand;
    poGeneralEmphasis = 1;
    poAttackStatus = kLimitedAttack;
    apply(chooseByStrength(side, ownStrength, enemyStrength));

    // Replaces whatever the strengths suggested, even Flee. With 20 turns it applies on turns 18,
    // 19 and 20.
    if (otherSideLeads(side) && scenarioCalendar.currentTurn > scenarioCalendar.finalTurn - 3)
        apply(kEndGameBanzai);

    // Applied last, so it also shifts the end-game orders. A bias of 2 changes nothing; with
    // orders at 3, a bias of 0 gives 1, and a bias of 4 gives 5, held to 4.
    const int bias = poExternalBias[side];
    if (bias != 2) {
        // The scenario keeps the bias within 0..4; a hostile file may not, so it is held there.
        const int held = std::clamp(bias, 0, 4);
        poGeneralOrders = std::clamp(poGeneralOrders + held - 2, 0, 4);
        // Status and emphasis are worked out again from the shifted orders, since those stored by
        // apply belong to the orders before the shift.
        poAttackStatus = poGeneralOrders < kPoAdvance ? kLimitedAttack : kAttack;
        poGeneralEmphasis = poGeneralOrders == kPoFlee ? 0 : poGeneralOrders == kPoBanzai ? 2 : 1;
        poLogf(0, " External PO bias %s adjusts PO general orders to %s.", nameOf(opponentBiasNames, held),
               nameOf(opponentGeneralOrdersNames, poGeneralOrders));
    }
}
