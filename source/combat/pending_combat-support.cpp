// Battle-table operations that the combat support rules call.
#include "combat/pending_combat-support.h"

#include "combat/retreat.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

