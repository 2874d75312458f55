// The start-up preferences' buffer size and the file named on the command line: which path is
// taken, how it is classified, and what is refused.
#include "app/command_handlers.h"

#include "model/program_state.h"
#include "shell_test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Kind = CommandLineFile::Kind;

// Checks both ends of the rule: 1024 by 768 is raised to the floor of 1152 by 864 in both
// dimensions, while for two screens side by side the virtual width of 3840 wins over the single
// screen's 1920.
TEST(BackBufferSize, TheLargerScreen_AtLeast1152By864)
{
    platform::SystemMetrics small;
    small.screenWidth = 1024;
    small.screenHeight = 768;
    small.virtualScreenWidth = 1024;
    small.virtualScreenHeight = 768;
    EXPECT_EQ(backBufferSizeFor(small), (LayoutSize{1152, 864}));
    platform::SystemMetrics twoScreens;
    twoScreens.screenWidth = 1920;
    twoScreens.screenHeight = 1080;
    twoScreens.virtualScreenWidth = 3840;
    twoScreens.virtualScreenHeight = 1080;
    EXPECT_EQ(backBufferSizeFor(twoScreens), (LayoutSize{3840, 1080}));
}

TEST(CommandLineFile, TheFirstQuotedPath_ClassifiedByItsExtensionInAnyCase)
{
    struct Case {
        const char* line;
        const char* path;
        Kind kind;
        bool play;
        // The flag says only whether an error text is present, not what it says. A line without
        // any quotes is no error: it gives an empty path and Kind::None. A quote that is never
        // closed is one.
        bool error;
    };
    // In the row with two quoted paths the saved game comes first, so the scenario behind it is
    // passed over. The "x--play" row shows that the switch counts only as a word of its own, not
    // as the end of another.
    const Case cases[] = {
        {R"("/games/Verrin Crossing.SCE")", "/games/Verrin Crossing.SCE", Kind::Scenario, false, false},
        {R"(nointro "/games/a.sal" "/games/b.sce")", "/games/a.sal", Kind::SavedGame, false, false},
        {R"("/games/turn.PBL")", "/games/turn.PBL", Kind::TurnFile, false, false},
        // A folder's name does not make a scenario of a saved game.
        {R"("/games/x.sce/game.sal")", "/games/x.sce/game.sal", Kind::SavedGame, false, false},
        {R"("/games/x.sce.txt")", "/games/x.sce.txt", Kind::None, false, false},
        {R"("/games/updateme.sc9")", "/games/updateme.sc9", Kind::None, false, false},
        {R"(--play "/games/Verrin Crossing.sce")", "/games/Verrin Crossing.sce", Kind::Scenario, true, false},
        {R"(x--play "/games/a.sce")", "/games/a.sce", Kind::Scenario, false, false},
        {"/games/a.sce", "", Kind::None, false, false},
        {R"(nointro "/games/a.sce)", "", Kind::None, false, true},
    };
    for (const Case& c : cases) {
        const CommandLineFile file = parseCommandLineFile(c.line);
        EXPECT_EQ(file.path, c.path) << c.line;
        EXPECT_EQ(file.kind, c.kind) << c.line;
        EXPECT_EQ(file.playSwitch, c.play) << c.line;
        EXPECT_EQ(!file.error.empty(), c.error) << c.line;
    }
    // The quoted name is 304 characters long, 300 letters and ".sce". It must come back as an
    // error with an empty path, so no caller can go on to open a shortened name.
    const CommandLineFile tooLong =
        parseCommandLineFile(std::string("\"").append(std::string(300, 'a')).append(".sce\""));
    EXPECT_FALSE(tooLong.error.empty());
    EXPECT_TRUE(tooLong.path.empty());
}

TEST(CommandLineFile, WhatCannotBeOpened_OpensNothingAndChangesNoState)
{
    ShellTestFolder folder;
    // A folder named like a scenario, holding a saved game.
    const std::filesystem::path fake = folder.doc("x.sce");
    // This makes x.sce itself a folder, so the path exists and ends like a scenario yet holds no
    // scenario data. It also has to exist before game.sal can be written into it.
    std::filesystem::create_directories(fake);
    std::ofstream(fake / "game.sal") << "not a game";
    const std::filesystem::path junk = folder.doc("junk.sce");
    std::ofstream(junk) << "not a scenario either";
    programState = kStateEntryScreen;
    const auto quoted = [](const std::filesystem::path& path) {
        return std::string("\"").append(path.string()).append("\"");
    };
    // Each line fails for its own reason: a folder, two files with the wrong contents, a missing
    // file and an unclosed quote. The last repeats the junk scenario behind --play.
    const std::vector<std::string> lines = {quoted(fake), quoted(junk), quoted(fake / "game.sal"),
                                            quoted(folder.doc("missing.sce")), "\"unbalanced.sce",
                                            std::string("--play ").append(quoted(junk))};
    for (const std::string& line : lines) {
        EXPECT_FALSE(openCommandLineFile(line)) << line;
        EXPECT_EQ(programState, kStateEntryScreen) << line;
    }
    // The last line above carried --play, so this also shows that a refused file leaves no game
    // waiting to be started.
    EXPECT_FALSE(startCommandLineGame());
}

}  // namespace
