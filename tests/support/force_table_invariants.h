// Checks that every reference to a unit or formation index agrees with the tables: formation
// slots, PARENT, NEXT, hex heads, events and the unit-to-formation index.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace zarvonne::test {

// Cross-checks the global unit, formation, hex and event tables and gathers a text line for each
// disagreement, changing none of them. Formation slots are the reference: walking them builds the
// expected unit-to-formation map, so both forces' slots must be read before the stored index is
// compared. Units lie in one block per force, and the range checks and the count of valid units
// rely on that.
inline bool namesUnitOfForce(int value, int force)
{
    return value >= force * kUnitsPerForce && value < (force + 1) * kUnitsPerForce && isValidUnit(unitAt(value));
}

// Empty when every reference agrees, else one line per fault.
inline std::vector<std::string> forceTableFaults()
{
    std::vector<std::string> faults;
    auto fault = [&faults](std::string line) { faults.push_back(std::move(line)); };
    // A unit that no slot claims keeps kNoFormation here, and the stored index must then say the
    // same.
    std::vector<std::int16_t> expected(kUnitCount, static_cast<std::int16_t>(kNoFormation));
    for (int force = 0; force < 2; ++force) {
        for (int f = 0; f < kFormationsPerForce; ++f) {
            const FormationRecord& formation = formationTable[force][f];
            bool ended = false;
            for (int s = 0; s < kUnitsPerFormation; ++s) {
                const int slot = formation.units[s];
                // Slots must be filled without gaps. With 4, kNoUnit, 7 the last slot is a fault
                // even if unit 7 is valid, and 7 stays unclaimed in `expected`.
                if (slot == kNoUnit) {
                    ended = true;
                    continue;
                }
                if (ended || !namesUnitOfForce(slot, force))
                    fault("formation " + std::to_string(force) + "/" + std::to_string(f) + " slot " + std::to_string(s));
                else if (expected[static_cast<std::size_t>(slot)] != kNoFormation)
                    fault("unit " + std::to_string(slot) + " in two formations");
                else
                    expected[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(f);
            }
        }
        for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
            const CUnitType* unit = unitAt(i);
            if (!isValidUnit(unit))
                continue;
            // A unit may be its own parent; unlike NEXT below, kNoUnit gets no exemption here.
            if (unit->parent != i && !namesUnitOfForce(unit->parent, force))
                fault("unit " + std::to_string(i) + " PARENT " + std::to_string(unit->parent));
            if (unit->next != kNoUnit && !namesUnitOfForce(unit->next, force))
                fault("unit " + std::to_string(i) + " NEXT " + std::to_string(unit->next));
        }
    }
    // Runs over invalid units too, so a stale index entry left by a removed unit is reported.
    for (int i = 0; i < kUnitCount; ++i)
        if (unitFormationIndex[i] != expected[static_cast<std::size_t>(i)])
            fault("index of unit " + std::to_string(i));
    for (int h = 0; h < kHexCount; ++h)
        if (hexUnitHead[h] != kNoUnit && !isValidUnit(unitAt(hexUnitHead[h])))
            fault("hex head " + std::to_string(h));
    for (const EventRecord& event : eventTable) {
        // With these effects, or this trigger, the value is checked as a unit index; a unit of
        // either force will do.
        const bool namesUnit = event.effect == 12 || event.effect == 36 || event.effect == 64 || event.trigger == 15;
        if (namesUnit && event.value != kNoUnit && !isValidUnit(unitAt(event.value)))
            fault("event unit " + std::to_string(event.value));
        // The value packs force and formation: kFormationsPerForce + 3 is formation 3 of force 1.
        // Values outside both forces are passed over, which also keeps the table lookup in bounds.
        if (event.effect == 51 && event.value >= 0 && event.value < 2 * kFormationsPerForce &&
            !formationHasLiveUnits(&formationTable[event.value / kFormationsPerForce][event.value % kFormationsPerForce], false))
            fault("event formation " + std::to_string(event.value));
    }
    return faults;
}

inline int unitsInPlay(int force)
{
    int count = 0;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i)
        count += isValidUnit(unitAt(i)) ? 1 : 0;
    return count;
}

}  // namespace zarvonne::test
