// The synthetic 700 x 700 map of the screen benchmarks: dense terrain, 10,000 units a side in
// full formations of 32 and 4,000 place names.
#pragma once

#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

#include <cstdio>

inline void buildSyntheticMap()
{
    resetMapGrid();
    setMapBounds(699, 699);
    for (int column = 0; column < kMapSize; ++column)
        for (int row = 0; row < kMapSize; ++row) {
            TerrainTile& t = terrainGrid[hexIndex(column, row)];
            const int k = (column * 7 + row * 13) % 10;
            // Every hex carries a few area features, many a line feature, some water and towns.
            t.byteAt(1 + k % 4) = 63;
            t.byteAt(kFeatureCropland) = k < 5 ? 63 : 0;
            t.byteAt(kFeatureForest + (k % 3)) = k > 6 ? 63 : 0;
            t.byteAt(kFeatureRoad) = k == 3 ? 9 : 0;
            t.byteAt(kFeatureRiver) = k == 5 ? 18 : 0;
            t.byteAt(kFeatureRail) = k == 8 ? 36 : 0;
            t.byteAt(kFeatureUrban) = (column % 17 == 3 && row % 11 == 5) ? 63 : 0;
            t.byteAt(kFeatureShallowWater) = (column % 29 == 0) ? 63 : 0;
            t.sideMarks = 0x0F;
        }
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = &unitTable[i];
        *unit = CUnitType{};
        const int force = i / kUnitsPerForce;
        const int n = i % kUnitsPerForce;
        unit->column = (n * 37) % kMapSize;
        unit->row = (n * 53 + force * 350) % kMapSize;
        unit->iconId = 10 + 128 * (force * 5);
        unit->secondaryIconId = -1;
        unit->slots[0] = EquipmentSlot{1, 10, 10, 0};
        unit->status = kStatusDefending;
        std::int16_t& head = hexUnitHead[hexIndex(unit->column, unit->row)];
        unit->next = head;
        head = static_cast<std::int16_t>(i);
    }
    // Each unit in a formation, and the number table built from the formations, as every load
    // leaves them: a click's formation highlight then spans one formation, not every unit.
    for (int force = 0; force < 2; ++force) {
        for (int f = 0; f < kFormationsPerForce; ++f)
            for (int s = 0; s < kUnitsPerFormation; ++s) {
                const int n = f * kUnitsPerFormation + s;
                formationTable[force][f].units[s] = n < kUnitsPerForce ? force * kUnitsPerForce + n : kNoUnit;
            }
        resetFormationIndex(force);
    }
    for (int p = 0; p < kPlaceCount; ++p) {
        PlaceRecord& place = placeNames[p];
        place.column = (p * 41) % kMapSize;
        place.row = (p * 67) % kMapSize;
        std::snprintf(place.name, sizeof place.name, "Place %d", p);
    }
}
