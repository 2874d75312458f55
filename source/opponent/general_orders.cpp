// The side's general orders for one move of the computer player.
#include "opponent/general_orders.h"

void setPoGeneralOrders() {}
int poForceStrength(int) { return 0; }
