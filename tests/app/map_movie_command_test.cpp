// The map-movie command: the base names in the Saves folder from the scenario's title and force,
// real JPEG pictures from our picture writer made into two movies, and the alert of a failure.
#include "app/map_movie_command.h"

#include "app/main_window_proc.h"
#include "app/shell_files.h"
#include "files/program_folders.h"
#include "files/avi_movie.h"
#include "files/scenario_file.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "platform/images.h"
#include "platform/surface.h"
#include "shell_test_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks how the map-movie command names its files, builds its movies and reports failures. The
// fixture puts a known title, two force names and a side into the program's globals, and
// mapMovieBaseName derives paths from them. Tests write pictures at a base name plus a three-digit
// number, run the command, then inspect the .avi beside them or the headless host's alerts.
class MapMovieCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setGameHost(nullptr);
        // The tests check exact alert counts, so alerts left by an earlier test must go.
        headlessHost().alerts.clear();
        headlessHost().log.clear();
        // strcpy writes nothing past its terminator, so zeroing first removes the tail of a longer
        // earlier title.
        std::memset(scenarioFile.header.name, 0, sizeof scenarioFile.header.name);
        std::strcpy(scenarioFile.header.name, "Verrin/Crossing v.2");
        std::strcpy(scenarioFile.header.forceName1, "North");
        std::strcpy(scenarioFile.header.forceName2, "South:East");
        currentSide = 1;
    }
    void TearDown() override { currentSide = 0; }

    // A failed ASSERT leaves only this helper; the calling test runs on.
    static void writePicture(const std::string& path, int width, int height)
    {
        platform::Surface picture(width, height);
        ASSERT_TRUE(platform::saveJpeg(picture, path, 90));
    }

    ShellTestFolder folder_;
};

TEST_F(MapMovieCommandTest, BaseNames_LieInTheSavesFolder_WhateverTheScenarioCalls_Itself)
{
    const std::string saves = userSavesFolder();
    // Side 1 takes the second force name: the slash and colon become underscores, and the title
    // ends before its space.
    EXPECT_EQ(mapMovieBaseName('m'), saves + "Verrin_Crossing.South_Eastm");
    EXPECT_EQ(mapMovieBaseName('u'), saves + "Verrin_Crossing.South_Eastu");
    currentSide = 0;
    // A title full of parent steps must still give a path directly inside the Saves folder.
    std::strcpy(scenarioFile.header.name, "../../x");
    EXPECT_EQ(fs::path(mapMovieBaseName('m')).parent_path(), fs::path(saves).parent_path());
}

TEST_F(MapMovieCommandTest, TheCommand_MakesBothMovies_FromRealJpegPictures)
{
    const std::string map = mapMovieBaseName('m');
    const std::string mini = mapMovieBaseName('u');
    for (int i = 0; i < 3; ++i)
        writePicture(map + "00" + std::to_string(i) + ".jpg", 160, 120);
    writePicture(mini + "000.jpg", 40, 30);
    cursorShown = true;
    createMapMoviesCommand();
    EXPECT_TRUE(cursorShown);
    EXPECT_TRUE(headlessHost().alerts.empty());
    for (const auto& [base, frames] : {std::pair{map, 3}, std::pair{mini, 1}}) {
        std::ifstream in(base + ".avi", std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 64u) << base;
        // Width and height of the main header, then the frame count.
        const auto u32 = [&](std::size_t at) {
            return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
                   std::uint32_t(bytes[at + 3]) << 24;
        };
        // The RIFF, list and chunk headers take 12 + 12 + 8 = 32 bytes; the frame count lies 16
        // further on, the width 32.
        EXPECT_EQ(u32(48), std::uint32_t(frames)) << base;
        EXPECT_EQ(u32(64), base == map ? 160u : 40u) << base;
    }
}

TEST_F(MapMovieCommandTest, APictureThatBreaksTheMovie_IsReportedInOneAlert)
{
    const std::string map = mapMovieBaseName('m');
    writePicture(map + "000.jpg", 160, 120);
    writePicture(map + "001.jpg", 80, 120);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // command runs.
    std::ofstream(mapMovieBaseName('u') + "000.jpg") << "not a picture";
    createMapMoviesCommand();
    ASSERT_EQ(headlessHost().alerts.size(), 1u);
    const std::string& text = headlessHost().alerts[0].text;
    EXPECT_NE(text.find("001.jpg has another size"), std::string::npos) << text;
    EXPECT_NE(text.find("u000.jpg is not a readable JPEG"), std::string::npos) << text;
    // A bad second picture still leaves a movie; an unreadable first one leaves none.
    EXPECT_TRUE(fs::exists(map + ".avi"));
    EXPECT_FALSE(fs::exists(mapMovieBaseName('u') + ".avi"));
}

}  // namespace
