// A small naval scene for the gunnery and bombardment tests: a firing ship, a target ship and
// their equipment, with the naval class values the fire reads.
#pragma once

#include <cstdint>
#include <string>

#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "equipment/equipment_record.h"
#include "base/game_host.h"
#include "model/hex_stacks.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {

// Equipment records past the shared fixture's.
constexpr int kEqNavalGun = 20;     // a light warship with long-range guns
constexpr int kEqTargetHull = 21;   // the target's hull: its own naval class entry
constexpr int kTargetClass = 900;   // the naval class entry of the target hull
constexpr int kGunClass = 901;      // and of the gun ship
constexpr int kIconDestroyer = 74;

struct NavalScene {
    ScenarioBuilder builder;
    BattleLocation battle{};
    CUnitType* firer = nullptr;
    CUnitType* target = nullptr;

    // The firer at (4, 5), the target ship at the battle hex (5, 5), deep water at both.
    explicit NavalScene(std::uint32_t seed = 1)
    {
        builder.seed(seed).equipScenario();
        builder.feature(4, 5, kFeatureDeepWater).feature(5, 5, kFeatureDeepWater);
        EquipmentRecord& gun = equipmentTable[kEqNavalGun];
        gun = EquipmentRecord{};
        setEquipmentFlag(gun, EquipmentFlag::LightNaval, true);
        setEquipmentFlag(gun, EquipmentFlag::LongRange, true);
        gun.ARTY_RNG = 40;
        gun.SHELL_W = 60;
        gun.effectiveAntiPersonnel = 50;
        gun.WEIGHT = kGunClass;
        EquipmentRecord& hull = equipmentTable[kEqTargetHull];
        hull = EquipmentRecord{};
        setEquipmentFlag(hull, EquipmentFlag::LightNaval, true);
        hull.WEIGHT = kTargetClass;
        setNavalClass(kGunClass, 100.0f, 10.0f, 0, 50.0f);
        setNavalClass(kTargetClass, 100.0f, 10.0f, 0, 50.0f);

        firer = builder.addUnit(0, 4, 5, kIconDestroyer);
        ScenarioBuilder::giveSlots(firer, {{kEqNavalGun, 4}});
        firer->proficiency = 100;
        // A gun ship of a ready formation that sees its target.
        builder.inFormation(firer, 0);
        getUnitFormation(firer)->state = 1;
        builder.spotMarks(5, 5, 0x05);
        firer->readiness = 100;
        firer->supply = 100;
        target = builder.addUnit(1, 5, 5, kIconDestroyer);
        ScenarioBuilder::giveSlots(target, {{kEqTargetHull, 3}});
        battle.column = 5;
        battle.row = 5;
        battle.targets[0] = target;
    }

    static void setNavalClass(int entry, float durability, float armour, int agility, float accuracy)
    {
        NavalClassRecord& c = navalClassTable[entry];
        c.durability = durability;
        c.armor = armour;
        c.agility = agility;
        c.accuracy = accuracy;
    }

    static int countLog(const std::string& needle)
    {
        int n = 0;
        for (const auto& entry : headlessHost().log)
            if (entry.line.find(needle) != std::string::npos)
                ++n;
        return n;
    }
};

}  // namespace zarvonne::test
