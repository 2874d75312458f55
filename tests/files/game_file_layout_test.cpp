// The game file layout table: its rows against the memory they describe.
#include <gtest/gtest.h>

#include "files/game_file_layout.h"
#include "files/scenario_file.h"

namespace {

// The rows must describe the memory they walk, or a reader would fill the wrong bytes.
TEST(GameFileLayout, EveryRowCoversExactlyItsMemory_AndItemsAreInOrder)
{
    int lastItem = 0;
    for (const GameFileField& field : gameFileFields()) {
        EXPECT_GE(field.item, lastItem) << field.name;
        lastItem = field.item;
        if (field.memory != nullptr) {
            EXPECT_EQ(field.memory().size(), field.width) << field.name;
        }
    }
    std::size_t scenarioBytes = 0;
    const FileTarget current = targetForVersion(kCurrentFileVersion);
    for (const GameFileField& field : gameFileFields()) {
        if (field.part == FilePart::scenario) {
            scenarioBytes += fieldSize(field, current);
        }
    }
    EXPECT_EQ(scenarioBytes, 66125672u);
}

}  // namespace
