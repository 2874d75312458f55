// A unit's place in a battle: its role line in the battle report, the one-time variation of its
// proficiency, its command partners and the engaged marks.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/unit_record.h"

// Set when the unit's role line of the current battle has been written; index 20000 is no unit.
extern std::uint8_t battleRoleLogged[kUnitCount + 1];
// Before each battle.
void clearBattleRoleLogged();

// Writes the unit's role line once per battle (unless skipped or not asked to write) and varies
// its proficiency once.
void setUnitBattleRole(CUnitType* unit, bool write, bool skip);
// "FC", "LC" or "NC" for a command relation 0, 1 or 2.
std::string_view relationTag(int relation);

// Mode 2: always; mode 1: another unit of the force with relation 0 attacks (column, row);
// mode 0: another unit with relation 0 stands on (column, row).
bool hasFullCommandPartner(const CUnitType* unit, int mode, int column, int row);
// Clears the engaged mark of every unit.
void clearEngagedFlags();
