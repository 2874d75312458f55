// Operations of other branches that the fire rules call, held here until their owners land.
#pragma once

#include <cstdint>

#include "combat/air_penetration.h"
#include "combat/retreat.h"
#include "combat/support_fire.h"
#include "engine/hex_entry.h"
#include "engine/move_path.h"
#include "engine/move_rules.h"
#include "engine/side_start_units.h"
#include "model/pending_combat-support.h"
#include "model/unit_record.h"

// The battle table, the battle being fought and the phase's lead units.
#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "combat/nuclear_effects.h"
#include "model/fire_targets.h"
#include "model/hex_stack_queries.h"

// stand-in until the turn reports land: the current report's loss figure.
void addCombatNews(int force, int type, int count, int lossKind);
