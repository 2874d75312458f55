// The local orders decision of a formation of the computer side.
#include "opponent/local_orders.h"

void setFormationLocalOrders(int) {}
void updateFormationOrders(int) {}
void setLocalOrdersBias(int, int&) {}
int localOrdersFromBias(int, int) { return kLocalDoNothing; }
std::string localOrdersText() { return {}; }
PoLocation formationTarget(int, int) { return {999, 999, 0}; }
bool hasFormationTarget() { return false; }
std::string localOrdersName(int) { return {}; }
std::string emphasisName(int) { return {}; }
