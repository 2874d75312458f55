// The programmed opponent's state.
#include "opponent/opponent_state.h"

#include "engine/turn_state.h"
#include "model/shell_settings.h"

bool poFirstMove = false;
bool poAfterIdlePhase = false;
int poSearchRadius = 5;

int poGeneralOrders = kPoStand;
int poGeneralEmphasis = 1;
int poAttackStatus = 11;

int poFormationList[kFormationsPerForce] = {};
int poFormationCount = 0;

int poLocalOrders = kLocalDoNothing;
int poLocalEmphasis = 1;
PoLocation poFormationCenter;
PoLocation poFormationTarget;
PoFormationPlan poSavedPlans[kFormationsPerForce];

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
    poSavedPlans[formation] = {poLocalOrders, poLocalEmphasis, poFormationCenter, poFormationTarget};
}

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
