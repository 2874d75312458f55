// The computer player's assault list.
//
// Incomplete: scoring, cancelling and the unit operations come with their own work; until then
// the list stays empty and no unit joins an attack.
#include "opponent/assault_list.h"

void clearAssaultList(AssaultList& list)
{
    list.count = 0;
    for (AssaultItem& item : list.items)
        item = AssaultItem{};
}
void buildAssaultList(AssaultList& list) { clearAssaultList(list); }
void scoreAssaultList(AssaultList& list) { clearAssaultList(list); }
void buildFormationAssaultList(AssaultList&, int) {}
void cancelAssault(AssaultList& list, int index)
{
    if (index >= 0 && index < list.count) {
        list.items[index].column = 999;
        list.items[index].value = 0;
    }
}
int assaultProbability(int, int) { return 0; }
int potentialAssaultProbability(int, int) { return 0; }
int assaultTime(int, int) { return 0; }
std::string assaultText(const AssaultList&, int) { return {}; }
void poAddToBombardment(CUnitType*, int, int) {}
void poAddToAirfieldAssault(CUnitType*, int, int) {}
void poAddToPortAssault(CUnitType*, int, int) {}
void poAddToNuclearAssault(CUnitType*, int, int) {}
void poAddToAttack(CUnitType*, int, int) {}
void poAddToAssault(CUnitType*, AssaultList&, int) {}
