// Nuclear strikes: one detonation at a battle hex, by nuclear-armed attackers or by a scenario
// event, with its blast, craters, ruins, fallen bridges, contamination and the force's stock.
#pragma once

#include <string>

#include "combat/battle_table.h"

// Resolves the battle as one detonation of the striking force's attackers' yield plus
// `extraYield` (an event's strike value, 0 for a strike by units). `line` receives the news
// heading. The caller sets the battle's roundsFought to 1. Nothing happens for a hex off the map.
void resolveNuclearStrike(BattleLocation& battle, int force, std::string& line, int extraYield);

// The blast's fire at a hex `distance` hexes from ground zero: the yield falls with the square of
// the distance counted from 1 at ground zero.
int nuclearFireAtDistance(int yield, int distance);
