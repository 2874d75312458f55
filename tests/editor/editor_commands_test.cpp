// The scenario editor's whole-map commands: what they change and the one undo that takes it back.
#include "editor/editor_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/game_host.h"
#include "engine/turn_state.h"
#include "engine/undo_snapshot.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "support/scenario_builder.h"

namespace {

std::vector<unsigned char> mapBytes()
{
    // One buffer filled by two copies: the grid, then the stack heads.
    std::vector<unsigned char> bytes(sizeof terrainGrid + sizeof hexUnitHead);
    std::memcpy(bytes.data(), terrainGrid, sizeof terrainGrid);
    std::memcpy(bytes.data() + sizeof terrainGrid, hexUnitHead, sizeof hexUnitHead);
    return bytes;
}

TEST(EditorCommands, ClearMap_EmptiesTheMap_AndOneUndoBringsItBack)
{
    zarvonne::test::ScenarioBuilder builder(59, 39);
    programState = kStateMapEditor;
    // A snapshot first, so the undo's watch of written pages runs when the map is cleared.
    saveUndoSnapshot();
    builder.feature(3, 4, kFeatureForest, 0x40).feature(59, 39, kFeatureDeepWater, 0x3f).addUnit(0, 10, 10);
    terrainGrid[hexIndex(30, 20)].conditionFlags = kHexNonPlayable;
    const std::vector<unsigned char> painted = mapBytes();

    clearMap();
    EXPECT_EQ(terrainGrid[hexIndex(3, 4)].byteAt(kFeatureForest), 0);
    EXPECT_EQ(terrainGrid[hexIndex(30, 20)].conditionFlags, 0);
    EXPECT_EQ(hexUnitHead[hexIndex(10, 10)], kNoUnit);
    ASSERT_EQ(undoAvailable, 1);

    undoLastAction(false);
    EXPECT_TRUE(mapBytes() == painted) << "one undo restores the map before the clear";
    programState = kStateEntryScreen;
}

}  // namespace
