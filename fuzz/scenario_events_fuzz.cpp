// Fuzz target: a turn's event processing over events read from arbitrary bytes must neither crash
// nor reach outside the tables, whatever the triggers, effects, hexes and values say.
#include <cstdint>
#include <algorithm>
#include <cstring>

#include "model/program_state.h"
#include "engine/scenario_events.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

constexpr int kFuzzedEvents = 16;
constexpr int kUnitsEach = 4;

// A 20 x 20 map split between the forces with a few units each, set afresh for every input.
void resetWorld()
{
    static bool mapReady = false;
    if (!mapReady) {
        mapReady = true;
        resetMapGrid();
        resetGameOptions();
        resetScenarioVariables();
        resetForceSettings();
        for (int i = 0; i <= kUnitCount; ++i)
            resetUnitRecord(unitAt(i), false);
        for (EventRecord& event : eventTable)
            clearEventRecord(event);
    }
    setMapBounds(19, 19);
    programState = kStatePlay;
    scenarioVariables.scenarioIsOver = 0;
    for (int column = 0; column < 20; ++column) {
        for (int row = 0; row < 20; ++row) {
            TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            std::memset(&tile, 0, sizeof tile);
            tile.ownerAndWeather = column < 10 ? 0 : 1;
            tile.objectiveValue = static_cast<std::uint8_t>((column + row) % 3);
            hexUnitHead[hexIndex(column, row)] = kNoUnit;
        }
    }
    for (int force = 0; force < 2; ++force) {
        for (int n = 0; n < kUnitsEach; ++n) {
            const int index = force * kUnitsPerForce + n;
            CUnitType* unit = unitAt(index);
            resetUnitRecord(unit, true);
            unit->slots[0] = {1, 10, 10, 0};
            replaceUnitStatus(unit, kStatusDefending);
            unit->column = 3 + force * 10 + n;
            unit->row = 5;
            unit->next = kNoUnit;
            hexUnitHead[hexIndex(unit->column, unit->row)] = static_cast<std::int16_t>(index);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    resetWorld();
    if (size < 1)
        return 0;
    scenarioCalendar.currentTurn = data[0] % 8;
    computerSides = data[0] >> 6;
    ++data;
    --size;
    for (int i = 0; i < kFuzzedEvents; ++i) {
        EventRecord& event = eventTable[i];
        clearEventRecord(event);
        const std::size_t offset = static_cast<std::size_t>(i) * sizeof(EventRecord);
        if (offset < size)
            std::memcpy(&event, data + offset, std::min(sizeof(EventRecord), size - offset));
    }
    runScenarioEvents();
    takeMessageLog();
    takePostedNews();
    headlessHost().clear();
    return 0;
}
