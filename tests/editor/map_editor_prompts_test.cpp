// The map editor's values asked of the designer: a hex's place name typed into the real prompt,
// and its distance and entrenchment answered through the rules' number prompts.
#include "editor/map_editor_tools.h"

#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/player_prompts.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zarvonne::test {
namespace {

// Runs the editor's place name, distance and entrenchment actions on a 20 by 20 map and checks
// what they leave in the place records and terrain bytes. Names go through a real modal dialog, so
// the keystrokes are queued before the editing call opens it. Numbers instead come from the shared
// scripted prompts, which also record each question asked. That record is global, so it is emptied
// before and after each test.
class MapEditorPromptsTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        builder = std::make_unique<ScenarioBuilder>(19, 19);
        scriptedPrompts() = ScriptedPrompts{};
    }
    void TearDown() override
    {
        scriptedPrompts() = ScriptedPrompts{};
        builder.reset();
        ModalDialogTest::TearDown();
    }
    // Types `text` and presses `key` once the prompt is open (the first character typed replaces
    // the name shown in the field).
    void answer(const std::string& text, int key)
    {
        // The step is queued, not run here, so this must be called before the edit that opens the
        // prompt. Capturing by value keeps the text alive until the step runs.
        script.add([text, key] {
            type(text);
            ScriptedSteps::pressKey(key);
        });
    }
    static std::string nameAt(int column, int row)
    {
        // An index of kPlaceCount or more means that no record names the hex.
        const int index = findPlaceName(column, row);
        if (index >= kPlaceCount)
            return "<none>";
        // The length is bounded by the array because a name that fills it may have no terminator.
        return std::string(placeNames[index].name, strnlen(placeNames[index].name, sizeof placeNames[index].name));
    }
    std::unique_ptr<ScenarioBuilder> builder;
};

TEST_F(MapEditorPromptsTest, PlaceName_TypedNamesTheHex_EmptyFreesIt_EscapeKeepsIt)
{
    struct Step {
        const char* what;
        std::string typed;
        int key;
        std::string name;  // what the hex is named afterwards
    };
    // The rows build on each other: each starts with the name the row before it left. The 26
    // letters are cut after X, and the 30 backspaces are more than enough to rub out the 24 that
    // remain.
    const Step steps[] = {
        {"a new name", "Verrin Ford", platform::VK_RETURN, "Verrin Ford"},
        {"renamed in its own record", "Old Mill", platform::VK_RETURN, "Old Mill"},
        {"escape keeps the name", "Something", platform::VK_ESCAPE, "Old Mill"},
        {"cut to 24 bytes", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", platform::VK_RETURN, "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"enter keeps the name shown", "", platform::VK_RETURN, "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"a name rubbed out frees the record", std::string(30, '\b'), platform::VK_RETURN, "<none>"},
    };
    for (const Step& s : steps) {
        answer(s.typed, s.key);
        // True means the prompt was shown, not that the name changed: the escape row expects it
        // too.
        EXPECT_TRUE(editPlaceName(4, 6)) << s.what;
        EXPECT_EQ(nameAt(4, 6), s.name) << s.what;
        EXPECT_EQ(dialogCount(), 0) << s.what;
    }
    // The freed record is the first one a new name takes again.
    EXPECT_EQ(firstFreePlaceName(), 0);
    answer("Hill 406", platform::VK_RETURN);
    ASSERT_TRUE(editPlaceName(7, 2));
    EXPECT_EQ(findPlaceName(7, 2), 0);
    EXPECT_EQ(placeNames[0].column, 7);
    EXPECT_EQ(placeNames[0].row, 2);
}

TEST_F(MapEditorPromptsTest, PlaceName_OffTheMapOrWithEveryRecordUsed_AsksNothing)
{
    // Column 25 lies past the last column, 19.
    EXPECT_FALSE(editPlaceName(25, 3));
    // Fills every record with a hex of the bottom row, so (3, 3) has no record of its own and none
    // is free to take, while (5, 19) already has one.
    for (int i = 0; i < kPlaceCount; ++i) {
        placeNames[i].column = i % 20;
        placeNames[i].row = 19;
        std::memcpy(placeNames[i].name, "x", 2);
    }
    EXPECT_FALSE(editPlaceName(3, 3));
    EXPECT_EQ(dialogCount(), 0);
    // A hex that already has its record is still renamed.
    answer("Ridge", platform::VK_RETURN);
    EXPECT_TRUE(editPlaceName(5, 19));
    EXPECT_EQ(nameAt(5, 19), "Ridge");
}

TEST_F(MapEditorPromptsTest, DistanceAndEntrenchment_AskForTheHex_AndKeepTheirRanges)
{
    struct Case {
        const char* what;
        bool entrenchment;
        int column;
        int row;
        int answer;
        int stored;  // -1: nothing asked, the byte unchanged
    };
    // Deep water at (9, 9) is what makes the last case refuse entrenchment.
    builder->feature(9, 9, kFeatureDeepWater, 0x3f);
    const Case cases[] = {
        {"distance", false, 3, 4, 120, 120},
        {"a distance past the byte", false, 3, 4, 999, 254},
        {"a negative distance", false, 3, 4, -5, 0},
        {"distance off the map", false, 30, 4, 50, -1},
        {"entrenchment", true, 6, 7, 35, 35},
        {"entrenchment past 100", true, 6, 7, 250, 100},
        {"no entrenchment on water", true, 9, 9, 40, -1},
    };
    for (const Case& c : cases) {
        // A refused case leaves its number unused, so without this reset that number would answer
        // the next case's prompt.
        scriptedPrompts() = ScriptedPrompts{};
        scriptedPrompts().numberAnswers.push_back(c.answer);
        const bool onMap = isOnMap(c.column, c.row);
        // Stays null for a hex off the map, which has no tile to look at.
        std::uint8_t* byte = nullptr;
        if (onMap) {
            TerrainTile& tile = terrainGrid[hexIndex(c.column, c.row)];
            // The distance is kept in byte 45 of the tile.
            byte = c.entrenchment ? &tile.entrenchment : &tile.byteAt(45);
            *byte = 7;
        }
        if (c.entrenchment)
            setHexEntrenchment(c.column, c.row);
        else
            setHexDistance(c.column, c.row);
        if (c.stored < 0) {
            EXPECT_TRUE(scriptedPrompts().asked.empty()) << c.what;
            if (byte != nullptr) {
                EXPECT_EQ(*byte, 7) << c.what;
            }
            continue;
        }
        // Stops the test here on failure, since asked[0] is read below.
        ASSERT_EQ(scriptedPrompts().asked.size(), 1u) << c.what;
        // The closing full stop ends the row number, so "3,4." is not found in "3,40.".
        const std::string where = std::to_string(c.column) + "," + std::to_string(c.row) + ".";
        EXPECT_NE(scriptedPrompts().asked[0].text.find(where), std::string::npos) << c.what;
        EXPECT_EQ(scriptedPrompts().asked[0].title,
                  c.entrenchment ? "Location Entrenchment Level" : "Distance to Location")
            << c.what;
        EXPECT_EQ(*byte, c.stored) << c.what;
    }
}

}  // namespace
}  // namespace zarvonne::test
