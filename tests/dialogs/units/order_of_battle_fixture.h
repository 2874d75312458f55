// A small order of battle for the list tests: named units in named formations on a 30 x 30 map,
// divided units beside their parent, a unit without formation, one off the map and one without
// equipment; and a generated force of 10,000 entries for the sorts.
#pragma once

#include "model/formation_table.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace zarvonne::test {

inline void nameFormation(int force, int index, const char* name)
{
    FormationRecord* formation = formationAt(force, index);
    std::memset(formation->name, 0, sizeof formation->name);
    std::memcpy(formation->name, name, std::min(std::strlen(name), sizeof formation->name - 1));
}

struct OrderOfBattle {
    explicit OrderOfBattle(ScenarioBuilder& b)
    {
        nameFormation(0, 0, "1st Div");
        nameFormation(0, 1, "2nd Div");
        bn10 = named(b.addUnit(0, 4, 2), "2nd Bn 10");
        bn9 = named(b.addUnit(0, 2, 6), "2nd Bn 9");
        b.inFormation(bn10, 0).inFormation(bn9, 0);
        alpha = named(b.addUnit(0, 5, 5), "Alpha");
        alpha2 = named(b.addUnit(0, 5, 5), "Alpha/2");
        alpha1 = named(b.addUnit(0, 5, 5), "Alpha/1");
        zulu = named(b.addUnit(0, 1, 1), "Zulu");
        for (CUnitType* sub : {alpha1, alpha2})
            sub->parent = getUnitIndex(alpha);
        b.inFormation(zulu, 1).inFormation(alpha2, 1).inFormation(alpha, 1).inFormation(alpha1, 1);
        loose = named(b.addUnit(0, 2, 3), "A Coy");
        offMap = named(b.addUnitOffMap(0), "Reserve");
        empty = named(b.addUnit(0, 3, 3, 10, 0), "Empty");
    }

    static CUnitType* named(CUnitType* unit, const char* name)
    {
        setUnitName(unit, name);
        return unit;
    }

    CUnitType* bn10;
    CUnitType* bn9;
    CUnitType* alpha;
    CUnitType* alpha2;
    CUnitType* alpha1;
    CUnitType* zulu;
    CUnitType* loose;
    CUnitType* offMap;
    CUnitType* empty;
};

// A force of 10,000 entries: names with digit runs and leading zeros, groups of divided units,
// 40 formations (some named alike), units off the map and units without equipment.
inline void generateLargeForce(ScenarioBuilder& b)
{
    for (int f = 0; f < 40; ++f) {
        char name[17];
        // "01 Corps" and "1 Corps" are equal in natural order but not byte for byte.
        std::snprintf(name, sizeof name, f % 2 == 1 ? "%02d Corps" : "%d Corps", f % 25);
        nameFormation(0, f, name);
    }
    int parent = -1;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        CUnitType* unit = i % 97 == 5 ? b.addUnitOffMap(0) : b.addUnit(0, i % 30, (i / 30) % 30, i % 128, i % 211 == 3 ? 0 : 10);
        char name[17];
        std::snprintf(name, sizeof name, i % 3 == 0 ? "%d Bn %03d" : "%d Bn %d", i % 7, i % 50);
        setUnitName(unit, name);
        if (i % 10 == 0)
            parent = getUnitIndex(unit);
        else if (i % 10 < 3)
            unit->parent = parent;
        if (i % 9 != 0)
            b.inFormation(unit, i % 40);
    }
}

}  // namespace zarvonne::test
