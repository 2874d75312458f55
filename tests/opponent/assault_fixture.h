// A small front for the computer player's assault tests: the combat tests' front with infantry
// and tanks that count as active attackers, and the computer player's planning state at known
// values (restored when the front goes).
#pragma once

#include "combat/battle_fixture.h"
#include "engine/turn_state.h"
#include "equipment/equipment_record.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"

namespace zarvonne::test {

struct AssaultFront : BattleFront {
    explicit AssaultFront(int intelligence = 0)
    {
        setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::ActiveDefender, true);
        setEquipmentFlag(equipmentTable[kEqTank], EquipmentFlag::ActiveDefender, true);
        GorrinIntelligence = intelligence;
        computerTakeover = 0;
        computerPlayerActing = 0;
        poAttackStatus = kStatusAttack;
        poGeneralOrders = kPoStand;
        poAfterIdlePhase = false;
        scenarioVariables.maxRoundsPerBattle = 99;
        for (AiThresholds& t : aiThresholds)
            t = {30, 20, 10, 20, 10, 5};
    }
    ~AssaultFront()
    {
        GorrinIntelligence = savedIntelligence;
        computerTakeover = 0;
        computerPlayerActing = 0;
        clearUnitChangeListeners();
    }
    AssaultFront(const AssaultFront&) = delete;
    AssaultFront& operator=(const AssaultFront&) = delete;

    // A unit with `items` rifles ordered onto the hex after using `tenths` of its allowance.
    CUnitType* attacker(int column, int row, int targetColumn, int targetRow, int tenths = 0, int items = 10,
                        int formation = 0)
    {
        CUnitType* u = unit(0, column, row, formation, 10, items);
        attack(u, targetColumn, targetRow, kStatusAttack, tenths);
        return u;
    }

    int savedIntelligence = GorrinIntelligence;
};

}  // namespace zarvonne::test
