// The programmed opponent's state.
#include "opponent/opponent_state.h"

#include <algorithm>
#include <iterator>

#include "engine/turn_state.h"
#include "model/shell_settings.h"

// The values of a fresh process; resetPoGameState puts them back.
namespace {
constexpr bool kFirstMove = false;
constexpr bool kAfterIdlePhase = false;
constexpr int kSearchRadius = 5;
constexpr int kGeneralOrders = kPoStand;
constexpr int kGeneralEmphasis = 1;
constexpr int kAttackStatus = 11;
constexpr int kLocalOrders = kLocalDoNothing;
constexpr int kLocalEmphasis = 1;
}  // namespace

// The variables start from the same constants that resetPoGameState assigns, so a changed default
// reaches both the first game and later ones.
bool poFirstMove = kFirstMove;
bool poAfterIdlePhase = kAfterIdlePhase;
int poSearchRadius = kSearchRadius;

int poGeneralOrders = kGeneralOrders;
int poGeneralEmphasis = kGeneralEmphasis;
int poAttackStatus = kAttackStatus;

int poFormationList[kFormationsPerForce] = {};
int poFormationCount = 0;

int poLocalOrders = kLocalOrders;
int poLocalEmphasis = kLocalEmphasis;
PoLocation poFormationCenter;
PoLocation poFormationTarget;
PoFormationPlan poSavedPlans[kFormationsPerForce];

// A state variable added to this file needs its own line here, or a second game in the same
// process would start with what the first one left.
void resetPoGameState()
{
    poFirstMove = kFirstMove;
    poAfterIdlePhase = kAfterIdlePhase;
    poSearchRadius = kSearchRadius;
    poGeneralOrders = kGeneralOrders;
    poGeneralEmphasis = kGeneralEmphasis;
    poAttackStatus = kAttackStatus;
    std::fill(std::begin(poFormationList), std::end(poFormationList), 0);
    poFormationCount = 0;
    poLocalOrders = kLocalOrders;
    poLocalEmphasis = kLocalEmphasis;
    poFormationCenter = {};
    poFormationTarget = {};
    std::fill(std::begin(poSavedPlans), std::end(poSavedPlans), PoFormationPlan{});
}

// A takeover outranks the option. Otherwise the mask drops the bit of value 4 and keeps the rest,
// so an option of 6 gives 2 and 5 gives 1.
int poIntelligenceLevel()
{
    if (computerTakeover != 0)
        return 2;
    return GorrinIntelligence & ~4;
}

void savePoFormationPlan(int formation)
{
    if (formation < 0 || formation >= kFormationsPerForce)
        return;
    // The values must follow the member order of PoFormationPlan: the two ints, or the two
    // locations, could be swapped without a type error.
    poSavedPlans[formation] = {poLocalOrders, poLocalEmphasis, poFormationCenter, poFormationTarget};
}

// An index out of range leaves the working values as they are. An index not saved since the last
// reset brings back the defaults, kLocalDoNothing with both locations at -1, -1.
void restorePoFormationPlan(int formation)
{
    if (formation < 0 || formation >= kFormationsPerForce)
        return;
    const PoFormationPlan& plan = poSavedPlans[formation];
    poLocalOrders = plan.localOrders;
    poLocalEmphasis = plan.localEmphasis;
    poFormationCenter = plan.center;
    poFormationTarget = plan.target;
}
