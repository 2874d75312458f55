// A unit's role in a battle, its command partners and the engaged marks.
#include "combat/battle_roles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "combat/combat_log.h"
#include "combat/fire_kind.h"
#include "model/unit_relations.h"
#include "combat/fire_targets.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "base/text_helpers.h"
#include "model/unit_record.h"
#include "model/unit_status_text.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

// Announces a unit's part in a battle once and shifts its proficiency once. setUnitBattleRole is
// gated by two marks: battleRoleLogged, wiped by clearBattleRoleLogged, and kCharProficiencyVaried
// on the unit, which nothing here takes off again. The text comes from roleLine, which reads
// battleColumn, battleRow and currentSide, so these must describe the battle before a unit is
// announced. The remaining functions look for command partners and take the engaged marks off the
// whole unit table.
std::uint8_t battleRoleLogged[kUnitCount + 1];

void clearBattleRoleLogged()
{
    std::memset(battleRoleLogged, 0, sizeof battleRoleLogged);
}

std::string_view relationTag(int relation)
{
    switch (relation) {
    case 0: return "FC";
    case 1: return "LC";
    default: return "NC";
    }
}

namespace {

// Units of currentSide are worded as attackers and all others as defenders. For attackers the
// cases run from a full attack order, through a unit aimed at the battle hex, to mere support.
// Support lines carry a fixed FC instead of the relation to a lead unit.
std::string roleLine(CUnitType* unit)
{
    const std::string name = getUnitFullName(unit);
    const bool airSuperiority = getUnitStatusText(unit) == "Air Superiority";
    if (unitForce(unit) == currentSide) {
        const std::string tag(
            relationTag(unitRelation(unit, attackLeadUnit(unit->targetColumn, unit->targetRow))));
        const int r = getMoveUsedTenths(unit);
        if (unitStatus(unit) == kStatusAttack) {
            const char* verb = canFireOnHex(unit, battleColumn, battleRow) ? BOMBARDMENT_ATTACKS_STRING : ATTACKS_STRING;
            return printfText("%s %s [%s, R%d].", name.c_str(), verb, tag.c_str(), r);
        }
        if (unit->targetColumn == battleColumn && unit->targetRow == battleRow)
            return printfText("%s %s [%s, R%d].", name.c_str(), LIMITED_ATTACKS_STRING, tag.c_str(), r);
        return printfText("%s %s [FC, R%d].", name.c_str(),
                          airSuperiority ? ESCORT_SUPPORTS_STRING : SUPPORTS_THE_ATTACK_STRING, r);
    }
    if (unit->column == battleColumn && unit->row == battleRow) {
        const std::string tag(relationTag(unitRelation(unit, hexLeadUnit(unit->column, unit->row))));
        return printfText("%s %s [%s].", name.c_str(), DEFENDS_STRING, tag.c_str());
    }
    return printfText("%s %s [FC].", name.c_str(), airSuperiority ? INTERCEPT_SUPPORTS_STRING : SUPPORTS_THE_DEFENSE_STRING);
}

}  // namespace

void setUnitBattleRole(CUnitType* unit, bool write, bool skip)
{
    const int index = getUnitIndex(unit);
    if (battleRoleLogged[index] == 0) {
        // The mark is set even when nothing is written, so a first call with skip uses up the
        // unit's line for this battle.
        battleRoleLogged[index] = 1;
        if (!skip && isValidUnit(unit) && write)
            postNews(0, roleLine(unit));
    }
    if (!isUnitInTable(unit) || (unit->characteristics & kCharProficiencyVaried) != 0)
        return;
    unit->characteristics |= kCharProficiencyVaried;
    const int p = unit->proficiency;
    // The spread is about a third of the proficiency, kept within 1 to 25. With 60 it is 33 * 60 /
    // 100 = 19, so the two draws give 41 to 79, values near 60 being the likeliest. With 90 it is
    // cut from 29 to 25, and the result stops at 100.
    const int s = std::max(1, std::min(25, 33 * std::clamp(p, 0, 1000) / 100));
    const int varied = p - s + rnd(0, s) + rnd(0, s);
    unit->proficiency = std::max(1, std::min(varied, 100));
}

bool hasFullCommandPartner(const CUnitType* unit, int mode, int column, int row)
{
    if (!isValidUnit(unit) || !unitHasEquipment(unit))
        return false;
    if (mode == 2)
        return true;
    if (mode == 1) {
        const int force = unitForce(unit);
        for (int i = 0; i < kUnitsPerForce; ++i) {
            const CUnitType* other = unitAt(force * kUnitsPerForce + i);
            const int status = unitStatus(other);
            if (other != unit && unitHasEquipment(other) &&
                (status == kStatusAttack || status == kStatusLimitedAttack) && other->targetColumn == column &&
                other->targetRow == row && unitRelation(other, unit) == 0)
                return true;
        }
        return false;
    }
    // Mode 0 takes whoever stands on the hex, without the equipment test of mode 1.
    bool found = false;
    forEachUnitInHex(column, row, [&](CUnitType* other) {
        if (other != unit && unitRelation(other, unit) == 0)
            found = true;
    });
    return found;
}

void clearEngagedFlags()
{
    for (int i = 0; i < kUnitCount; ++i)
        unitAt(i)->characteristics &= ~kCharEngaged;
}
