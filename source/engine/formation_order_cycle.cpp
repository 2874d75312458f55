// Changing a formation's orders from its dialog.
#include "engine/formation_order_cycle.h"

#include "model/program_state.h"
#include "model/formation_record.h"
#include "model/formation_table.h"

#include <array>
#include <cstdint>

namespace {

// The orders a player may give in play, in button order.
constexpr std::array<int, 6> kPlayCycle = {kOrdersDefend,       kOrdersAttack,  kOrdersSecure,
                                           kOrdersScreen,       kOrdersIndependent, kOrdersAdvance};

int nextInPlay(int orders)
{
    for (std::size_t i = 0; i < kPlayCycle.size(); ++i)
        if (kPlayCycle[i] == orders)
            return kPlayCycle[(i + 1) % kPlayCycle.size()];
    return orders;
}

}  // namespace

void nextFormationOrders(FormationRecord* formation)
{
    if (formation == nullptr)
        return;
    const int old = formationOrders(formation);
    // Retreat and None are the engine's own: the editors' cycle never gives them.
    const int next = isGameInPlay() ? nextInPlay(old) : (old >= kOrdersGarrison || old < 0 ? kOrdersDefend : old + 1);
    if (old == kOrdersManual && next == kOrdersManual)
        return;
    formation->orders = static_cast<std::uint32_t>(next & 0xFFFF) | (static_cast<std::uint32_t>(old & 0xFFFF) << 16);
}

bool formationActivationEditable(const FormationRecord* formation)
{
    if (formation == nullptr || (programState != kStateMapEditor && programState != kStateDeploymentEditor))
        return false;
    return isStaticTypeOrders(formationOrders(formation));
}
