// Battle services the air war and interdiction call that other combat files will provide.
#include "combat/pending_supply-air.h"

#include <algorithm>
#include <cstdint>

#include "model/attack_order_commands.h"
#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"





// stand-in until combat-support lands
void fleetBombardmentOfHex(const std::vector<CUnitType*>&, int, int, int, bool) {}
// stand-in until combat-support lands
void fireAircraftAtNavalStack(CUnitType*, int, int, double, bool) {}
