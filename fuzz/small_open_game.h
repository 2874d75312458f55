// The open game the loader fuzz targets read their inputs over: a new 20 x 20 scenario, as small
// as the seeds. An input that loads leaves its game open for the next one; one that left a larger
// map, or more units and formations than a seed holds, is put back to the small one, so that every
// read is measured over a game of the same size.
#pragma once

#include "files/equipment_setup.h"
#include "files/game_records_watch.h"
#include "files/new_scenario.h"
#include "model/hex_map.h"
#include "model/map_extent.h"

// A damaged side file or game can load thousands of garbage units; every later read that copies
// or checks the forces would then cost as much, whatever its own input. The forces are put back
// with no unit left on the map.
inline void keepOpenRecordsSmall()
{
    constexpr int kOpenUnitBound = 256;
    constexpr int kOpenFormationBound = 64;
    const UsedRecords used = gameRecordsUsed();
    for (int force = 0; force < 2; ++force) {
        if (used.units[force] > kOpenUnitBound || used.formations[force] > kOpenFormationBound) {
            resetForcesForNewScenario(used);
            return;
        }
    }
}

inline void keepOpenGameSmall()
{
    constexpr int kOpenMapBound = 19;
    static bool ready = false;
    if (!ready) {
        newScenario();
        resetEquipmentTables();
        ready = true;
    } else {
        keepOpenRecordsSmall();
        const MapExtent used = usedMapExtent();
        if (used.columns <= kOpenMapBound + 2 && used.rows <= kOpenMapBound + 2) {
            return;
        }
    }
    resetMapGrid();
    setMapBounds(kOpenMapBound, kOpenMapBound);
    // Clear as far as the new scenario's bounds reached, which the smaller bounds would keep.
    setMapContentExtent({0, 0});
}
