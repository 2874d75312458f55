// The preferences file: size and check values, a full round trip, a failed write, hostile
// fields; the processor restriction.
#include "app/preferences.h"

#include "options/player_options.h"
#include "options/picture_options.h"
#include "model/scenario_state.h"
#include "platform/process_affinity.h"
#include "platform/window_placement.h"
#include "shell_test_folder.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

// Checks that preferences survive a round trip through zrv.cfg, that a file with a wrong size or
// check value is refused whole, and that a failed write keeps the old file. The options are
// globals, so the fixture resets them before and after each test; the usual path is set, write,
// reset, read, compare. Tests that damage the file write a good one first and then alter bytes at
// fixed offsets. The last test works without the fixture and follows the processor mask and the
// text file that records it.
class Preferences : public ::testing::Test {
protected:
    void SetUp() override { resetPreferences(); }
    void TearDown() override { resetPreferences(); }
    std::string file() const { return ShellTestFolder::read(folder.doc("zrv.cfg")); }

    static platform::WindowPlacement placement()
    {
        platform::WindowPlacement p;
        p.showCmd = platform::placementShowNormal;
        p.normalRect = platform::WindowRect{40, 50, 840, 650};
        return p;
    }

    ShellTestFolder folder;
};

TEST_F(Preferences, AFirstStart_CreatesAnEmptyFile_AndKeepsTheDefaults)
{
    // False here means that nothing was loaded, even though the call has just created the file.
    EXPECT_FALSE(readPreferencesFile());
    EXPECT_TRUE(std::filesystem::exists(folder.doc("zrv.cfg")));
    EXPECT_EQ(file(), "");
    EXPECT_FALSE(preferencesRead);
    EXPECT_EQ(storedWindowPlacement(), nullptr);
    EXPECT_EQ(mapOptions.possession, 2);
    EXPECT_EQ(shellPreferences.soundEffectsMode, 3);
}

TEST_F(Preferences, AWrittenFile_ReadsBackEveryField)
{
    // Each map and shell option gets a value other than its default, for example possession 0
    // instead of 2 and noIntroOption 0 instead of 1. After the reset below, these values can come
    // only from the file.
    mapOptions.possession = 0;
    mapOptions.unitVisibility = 0;
    mapOptions.battleTimeStamps = 1;
    mapOptions.grid = 1;
    shellPreferences.mapViewMode = 4;
    shellPreferences.simpleRules = 1;
    shellPreferences.noIntroOption = 0;
    pictureOptions.textContrast = 2;
    gameOptions.option[19] = 77;
    setActiveScenarioFolder("/home/u/Scenarios/Verrin");
    ASSERT_TRUE(writePreferencesFile(placement()));
    EXPECT_EQ(file().size(), kPreferencesFileSize);

    resetPreferences();
    ASSERT_TRUE(readPreferencesFile());
    EXPECT_TRUE(preferencesRead);
    EXPECT_EQ(mapOptions.possession, 0);
    EXPECT_EQ(mapOptions.unitVisibility, 0);
    EXPECT_EQ(mapOptions.battleTimeStamps, 1);
    EXPECT_EQ(mapOptions.grid, 1);
    EXPECT_EQ(shellPreferences.mapViewMode, 4);
    EXPECT_EQ(shellPreferences.simpleRules, 1);
    EXPECT_EQ(shellPreferences.noIntroOption, 0);
    EXPECT_EQ(pictureOptions.textContrast, 2);
    EXPECT_EQ(gameOptions.option[19], 77);
    EXPECT_EQ(getActiveScenarioFolder(), "/home/u/Scenarios/Verrin");
    ASSERT_NE(storedWindowPlacement(), nullptr);
    EXPECT_EQ(*storedWindowPlacement(), placement());
}

TEST_F(Preferences, AShortOrForeignFile_IsRefused_AndChangesNothing)
{
    ASSERT_TRUE(writePreferencesFile(placement()));
    const std::string good = file();
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string altered = good;
    altered[0] ^= 1;  // check value 1
    std::string lastCheck = good;
    // Offset 596 is the last byte of the 597-byte file, so the reader must check up to the very
    // end; the cut case in the list stops just before it.
    lastCheck[596] ^= 0x40;
    const Case cases[] = {{"596 bytes", good.substr(0, 596)}, {"check 1 altered", altered}, {"check 27 altered", lastCheck}};
    for (const Case& c : cases) {
        resetPreferences();
        // Grid 5 is neither the default 0 nor the 0 held in the file, so a reader that copied
        // fields before checking them, or fell back to defaults, would show up.
        mapOptions.grid = 5;
        ShellTestFolder::write(folder.doc("zrv.cfg"), c.bytes);
        EXPECT_FALSE(readPreferencesFile()) << c.name;
        EXPECT_EQ(mapOptions.grid, 5) << c.name;
        EXPECT_EQ(storedWindowPlacement(), nullptr) << c.name;
    }
}

TEST_F(Preferences, AnUnterminatedFolder_EndsAt260_AndAPlacementOffEveryScreenIsNotUsed)
{
    ASSERT_TRUE(writePreferencesFile(placement()));
    std::string bytes = file();
    // These 261 bytes are the whole folder field, terminator included, so the reader has to stop
    // by itself after 260 characters.
    std::fill(bytes.begin() + 316, bytes.begin() + 577, 'f');
    // A rectangle of no size is no placement.
    std::fill(bytes.begin() + 28 + 28, bytes.begin() + 28 + 44, '\0');
    ShellTestFolder::write(folder.doc("zrv.cfg"), bytes);
    ASSERT_TRUE(readPreferencesFile());
    EXPECT_EQ(getActiveScenarioFolder(), std::string(260, 'f'));
    EXPECT_EQ(storedWindowPlacement(), nullptr);
}

TEST_F(Preferences, WritesAreRefusedWithMismatchedChecks_AndAFailedWriteLeavesTheOldFile)
{
    ASSERT_TRUE(writePreferencesFile(placement()));
    const std::string before = file();
    preferenceCheckValues()[12] = 0;
    EXPECT_FALSE(preferencesCheckValuesMatch());
    EXPECT_FALSE(writePreferencesFile(placement()));
    EXPECT_EQ(file(), before);
    // Without this reset the altered check value would refuse the later writes too, and they would
    // say nothing about a missing window or a full disk.
    resetPreferences();
    // Without the main window there is no placement to keep.
    EXPECT_FALSE(writePreferencesFile());

    // A disk that fills up half-way: the file size limit stops the write.
    mapOptions.grid = 1;
    // By default this signal ends the process; once it is ignored, a write past the limit returns
    // an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tiny = saved;
    // 100 bytes is less than the 597 the file needs, so the write breaks off part-way. Only the
    // soft limit is lowered, which lets the process raise it again.
    tiny.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool written = writePreferencesFile(placement());
    // The limit goes back before the results are checked, since it holds for every file the
    // process writes, including a test report.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_FALSE(written);
    EXPECT_EQ(file(), before);
}

TEST_F(Preferences, ResetPreferences_SetsEveryDefault)
{
    mapOptions = MapOptions{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    shellPreferences = ShellPreferences{7, 7, 7, 7, 7};
    playerOptions.jpegQuality = 7;
    setActiveScenarioFolder("x");
    resetPreferences();
    const MapOptions& m = mapOptions;
    // The order matches the list below, and a failure prints the index: 14 is unitVisibility with
    // default 1.
    const int expected[] = {2, 1, 1, 1, 0, 2, 0, 1, 0, 0, 2, 1, 1, 1, 1, 0, 0, 0};
    const int actual[] = {m.possession, m.unitIconKind, m.placeNames, m.formationHighlight, m.grid, m.movementPaths,
                          m.spareDisplayOption, m.supply, m.weather, m.reservedDisplayOption, m.bases3d, m.airfields,
                          m.ports, m.objectives, m.unitVisibility, m.battleResults, m.plannedBattles,
                          m.battleTimeStamps};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(actual[i], expected[i]) << i;
    EXPECT_EQ(shellPreferences.mapViewMode, 0);
    EXPECT_EQ(shellPreferences.backgroundSoundMode, 0);
    EXPECT_EQ(shellPreferences.soundEffectsMode, 3);
    EXPECT_EQ(shellPreferences.noIntroOption, 1);
    EXPECT_EQ(shellPreferences.simpleRules, 0);
    EXPECT_EQ(playerOptions.jpegQuality, 100);
    EXPECT_TRUE(getActiveScenarioFolder().empty());
    EXPECT_TRUE(preferencesCheckValuesMatch());
}

TEST(ProcessAffinity, RecordsTheMaskBeforeAndAfter_UnlessMultiCpu)
{
    ShellTestFolder folder;
    std::uint64_t before = 0;
    std::string error;
    ASSERT_TRUE(platform::getProcessAffinity(before, error)) << error;

    shellFileOptions.multiCpu = true;
    restrictProcessAffinity();
    EXPECT_FALSE(std::filesystem::exists(folder.doc("affinity.txt")));

    shellFileOptions.multiCpu = false;
    restrictProcessAffinity();
    const std::string text = ShellTestFolder::read(folder.doc("affinity.txt"));
    std::uint64_t now = 0;
    ASSERT_TRUE(platform::getProcessAffinity(now, error));
    platform::setProcessAffinity(before);
    if (before == 1) {
        EXPECT_EQ(text, "");
    } else {
        // With four processors, for example, the mask starts as 15, and the text names 15 and then
        // 1.
        EXPECT_EQ(text, "Starting Affinity : " + std::to_string(before) + "\nEnding Affinity : 1\n");
        EXPECT_EQ(now, 1u);
    }
    // A mask of one processor is left as it is: the file is made again, empty.
    platform::setProcessAffinity(1);
    // On a machine with several processors the file still holds the two lines from the call above,
    // so an empty one proves that it was rewritten.
    restrictProcessAffinity();
    platform::setProcessAffinity(before);
    EXPECT_EQ(ShellTestFolder::read(folder.doc("affinity.txt")), "");
}

}  // namespace
