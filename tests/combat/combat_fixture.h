// A small battlefield for the combat tests: the fixture equipment, empty combat books, one
// ready formation per force, and helpers that place defenders and attackers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "combat/battle_resolution.h"
#include "combat/battle_roles.h"
#include "combat/battle_table.h"
#include "combat/combat_inventory.h"
#include "equipment/equipment_record.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/scenario_defaults.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {

class CombatFixture : public ::testing::Test {
protected:
    ScenarioBuilder scenario;
    BattleLocation battle{};

    void SetUp() override
    {
        scenario.equipScenario();
        // Riflemen hold ground: the density and weighting rules count them.
        setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::ActiveDefender, true);
        // Both forces see every hex, so that attack orders can be carried out.
        scenario.spotAll(0x0F);
        resetCombatInventory();
        clearBattleRoleLogged();
        takePostedNews();
        for (int force = 0; force < 2; ++force) {
            scenario.formation(force, 0, 0, 10, 10);
            formationTable[force][0].state = 1;
        }
        battleColumn = kOffMap;
        battleRow = kOffMap;
        headlessHost().clear();
    }

    // A fresh battlefield for the next case of a table.
    void restart()
    {
        scenario = ScenarioBuilder();
        SetUp();
    }

    // A unit of the force in formation 0 at the hex with `items` items of `type`.
    CUnitType* unitAt(int force, int column, int row, int type = kEqRifle, int items = 10, int iconType = 10)
    {
        CUnitType* unit = scenario.addUnit(force, column, row, iconType, items);
        ScenarioBuilder::giveSlots(unit, {{type, items}});
        scenario.inFormation(unit, 0);
        unit->proficiency = 50;
        unit->readiness = 100;
        unit->supply = 100;
        return unit;
    }

    // An attacker in status `status` aimed at (targetColumn, targetRow), with movement left.
    CUnitType* attackerAt(int force, int column, int row, int targetColumn, int targetRow,
                          int status = kStatusAttack, int type = kEqRifle, int items = 10)
    {
        CUnitType* unit = unitAt(force, column, row, type, items);
        unit->targetColumn = targetColumn;
        unit->targetRow = targetRow;
        unit->movementLeft = 100;
        unit->fullMovement = 100;
        setUnitStatus(unit, status);
        return unit;
    }

    // The battle at (column, row) with the given attacker slots and the hex's units as targets.
    BattleLocation& battleAt(int column, int row, std::initializer_list<CUnitType*> attackers)
    {
        battle = BattleLocation{};
        battleColumn = column;
        battleRow = row;
        battle.column = column;
        battle.row = row;
        int slot = 0;
        for (CUnitType* unit : attackers)
            battle.attackers[slot++] = unit;
        return battle;
    }

    // Log lines under the category that contain `text`.
    static int countLog(std::string_view text)
    {
        int n = 0;
        for (const HeadlessHost::LogEntry& entry : headlessHost().log)
            if (entry.line.find(text) != std::string::npos)
                ++n;
        return n;
    }
    static std::string firstLog(std::string_view text)
    {
        for (const HeadlessHost::LogEntry& entry : headlessHost().log)
            if (entry.line.find(text) != std::string::npos)
                return entry.line;
        return {};
    }
};

}  // namespace zarvonne::test
