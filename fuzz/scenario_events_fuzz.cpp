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

// Each event from 16 bytes, so that a short input already fills every event: 180-byte records
// copied whole would leave all but the first one empty in the short inputs the fuzzer starts with.
//   0 trigger, 1 effect (signed, so out-of-range codes come too), 2 column, 3 row (signed, around
//   the 20 x 20 map), 4-5 value, 6 contingency (below 16 an event of the input, else none), 7 turn,
//   8 chance, 9 variable, 10 state, 11-12 engine words, 13 news length, 14-15 news letters.
constexpr std::size_t kEventBytes = 16;

void decodeEvent(EventRecord& event, const std::uint8_t* b)
{
    auto signedByte = [](std::uint8_t v) { return static_cast<std::int32_t>(static_cast<std::int8_t>(v)); };
    event.trigger = signedByte(b[0]);
    event.effect = signedByte(b[1]);
    event.column = signedByte(b[2]);
    event.row = signedByte(b[3]);
    event.value = static_cast<std::int16_t>(b[4] | (b[5] << 8));
    event.contingency = b[6] < kFuzzedEvents ? b[6] : kNoEvent;
    event.turn = b[7];
    event.chance = b[8];
    event.variable = b[9] % 16;
    event.state = signedByte(b[10]);
    event.engine40 = signedByte(b[11]);
    event.engine44 = b[12] == 0 ? 1999 : signedByte(b[12]);
    const std::size_t length = std::min<std::size_t>(b[13] % 8, sizeof event.news - 1);
    for (std::size_t i = 0; i < length; ++i)
        event.news[i] = static_cast<char>(b[14 + i % 2]);
    event.news[length] = 0;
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
        const std::size_t offset = static_cast<std::size_t>(i) * kEventBytes;
        if (offset + kEventBytes <= size)
            decodeEvent(event, data + offset);
    }
    runScenarioEvents();
    takeMessageLog();
    takePostedNews();
    headlessHost().clear();
    return 0;
}
