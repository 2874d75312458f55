// Background tracks: the choice by screen, mode and year, the draws' proportions, the cost of a
// missing named track, and the watch that asks for the next track when one ends.
#include "app/sound_services.h"

#include "app/preferences.h"
#include "app/program_startup.h"
#include "files/data_file_lookup.h"
#include "graphics/main_window_messages.h"
#include "graphics/sound_names.h"
#include "base/game_host.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/platform_app.h"
#include "platform/sound_output.h"
#include "platform/sound_slots.h"
#include "platform/timers.h"
#include "support/temp_folder.h"
#include "support/wav_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using zarvonne::test::writeTone;

// Gives each test its own temporary folder with an empty "Sound" folder in it, and sets the
// globals that the choice of a track reads: preferences, calendar, random state and file index.
// The tests then write just the tracks they need and ask chooseMusicPath or playMusic for one.
// TearDown closes the output and clears the shared slots and paths, so that one test does not leak
// into the next.
class BackgroundMusicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        musicFolder = (root_ / "Sound").string() + "/";
        fs::create_directories(musicFolder);
        shellPreferences = ShellPreferences{};
        scenarioCalendar.startDay = 6;
        scenarioCalendar.startMonth = 6;
        scenarioCalendar.startYear = 1944;
        // The same starting state for every test keeps the random draws repeatable.
        rndAltState = 12345;
        // Files indexed for an earlier test's folder must not answer for this one.
        clearDataFileIndex();
    }

    void TearDown() override
    {
        // The output is closed while the track files still exist: the temporary folder is a member
        // and goes only after TearDown.
        platform::closeSoundOutput();
        for (SoundSlot& slot : musicSlots())
            slot.path.clear();
        musicFolder.clear();
        clearDataFileIndex();
    }

    // The names come from the program's own lists, so a track added there is written here too.
    // Very short tones will do, because the tests that call this never wait for a track to end.
    void writeAllTracks(const fs::path& folder)
    {
        for (std::string_view name : musicTrackNames())
            writeTone(folder / (std::string(name) + ".ogg"), 0.01);
        for (std::string_view name : battleNoiseTrackNames())
            writeTone(folder / (std::string(name) + ".ogg"), 0.01);
    }

    // Turns ".../Sound/rumble2.ogg" into "rumble2"; an empty path gives an empty name.
    static std::string name(const std::string& path) { return fs::path(path).stem().string(); }

    // Must be declared before root_, which refers into it: members are initialized in the order of
    // declaration.
    zarvonne::test::TempFolder folder_{"zarvonne-music"};
    const fs::path& root_ = folder_.path();
};

TEST_F(BackgroundMusicTest, ChooseMusicPath_ByModeScreenAndYear)
{
    writeAllTracks(root_ / "Sound");
    writeTone(root_ / "Sound" / "Main Theme.ogg");
    // The only track in a year folder. It shares its name with one in the sound folder, so the
    // checks have to look at the path and not just the name.
    writeTone(root_ / "Sound" / "1945" / "music3.ogg");
    struct Case {
        const char* what;
        int mode;
        int day, month, year;
        const char* given;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // they can call name() since it is static.
        std::string (*check)(const std::string& path);  // empty when right, else what is wrong
    };
    const auto inSound = [](const std::string& path) {
        return fs::path(path).parent_path().filename() == "Sound" ? std::string() : "not in the sound folder: " + path;
    };
    // A start in 1944 reaches the 1945 folder (start + 1), while a start in 1943 reaches only
    // 1944, which has no folder, and falls back to the sound folder. "credits-none" has no file
    // and must give an empty path, not a random track. "rumble2" is battle noise and is still
    // taken in the music-only mode, because a given name outranks the mode.
    const Case cases[] = {
        {"battle noise only", 1, 6, 6, 1944, "",
         [](const std::string& p) { return name(p).rfind("rumble", 0) == 0 ? std::string() : "picked " + p; }},
        {"music only, from the year folder", 0, 6, 6, 1944, "",
         [](const std::string& p) { return p.find("/1945/music3.ogg") != std::string::npos ? std::string() : "picked " + p; }},
        {"music only, no year folder up to start + 1", 0, 6, 6, 1943, "",
         [](const std::string& p) { return name(p).rfind("music", 0) == 0 && p.find("/1945/") == std::string::npos
                                               ? std::string() : "picked " + p; }},
        {"the entry screen's calendar", 2, 1, 1, 1939, "",
         [](const std::string& p) { return name(p) == "Main Theme" ? std::string() : "picked " + p; }},
        {"a given name wins", 1, 1, 1, 1939, "credits-none",
         [](const std::string& p) { return p.empty() ? std::string() : "picked " + p; }},
        {"a given name that is there", 0, 6, 6, 1944, "rumble2",
         [](const std::string& p) { return name(p) == "rumble2" ? std::string() : "picked " + p; }},
        {"no background mode", 4, 6, 6, 1944, "",
         [](const std::string& p) { return p.empty() ? std::string() : "picked " + p; }},
    };
    for (const Case& c : cases) {
        shellPreferences.backgroundSoundMode = c.mode;
        scenarioCalendar.startDay = c.day;
        scenarioCalendar.startMonth = c.month;
        scenarioCalendar.startYear = c.year;
        clearDataFileIndex();
        // The choice is random, so a single draw could be right by luck. The first wrong one ends
        // the case, which keeps one fault from being reported thirty times.
        for (int draw = 0; draw < 30; ++draw) {
            const std::string problem = c.check(chooseMusicPath(c.given));
            EXPECT_EQ(problem, "") << c.what;
            if (!problem.empty())
                break;
        }
    }
    // The last case left the mode at 4, which picks nothing. The calendar is still that of 1944,
    // so this also shows that battle noise comes from the sound folder although a 1945 folder is
    // within reach.
    shellPreferences.backgroundSoundMode = 1;
    EXPECT_EQ(inSound(chooseMusicPath("")), "");
}

TEST_F(BackgroundMusicTest, MixedMode_DrawsMusicAndBattleNoiseFourteenToSix)
{
    writeAllTracks(root_ / "Sound");
    shellPreferences.backgroundSoundMode = 2;
    int music = 0;
    constexpr int kDraws = 4000;
    // rfind with position 0 tests for a prefix: it looks for "music" at the start of the name
    // only.
    for (int i = 0; i < kDraws; ++i)
        music += name(chooseMusicPath("")).rfind("music", 0) == 0 ? 1 : 0;
    // The tolerance lets through about 2680 to 2920 music tracks around the expected 2800. That is
    // some four standard deviations to each side, so chance alone rarely fails it.
    EXPECT_NEAR(double(music) / kDraws, 14.0 / 20.0, 0.03);
}

TEST_F(BackgroundMusicTest, MissingTracks_CostOneCheckForAName_AndTheDrawsForRandomOnes)
{
    shellPreferences.backgroundSoundMode = 0;
    // The sound folder is empty here. A given name is looked for once and not replaced by random
    // draws.
    EXPECT_EQ(chooseMusicPath("credits"), "");
    EXPECT_EQ(lastMusicPathChecks(), 1);
    // This is the entry screen's calendar, whose track is a fixed name, so its absence also costs
    // a single check.
    scenarioCalendar = ScenarioCalendar{0, 0, 1, 1, 1939, 0, 0};
    EXPECT_EQ(chooseMusicPath(""), "");
    EXPECT_EQ(lastMusicPathChecks(), 1);
    // Random tracks are drawn until one is there: with none, all of the attempts are made.
    scenarioCalendar.startYear = 1944;
    writeTone(root_ / "Sound" / "rumble4.ogg");
    shellPreferences.backgroundSoundMode = 1;
    EXPECT_EQ(name(chooseMusicPath("")), "rumble4");
    // The number of draws until the one existing track comes up is random, so only a generous
    // upper bound is tested.
    EXPECT_LE(lastMusicPathChecks(), 200);
    // The index is not cleared after the file is written or removed, so the lookup has to notice
    // both changes by itself.
    fs::remove(root_ / "Sound" / "rumble4.ogg");
    EXPECT_EQ(chooseMusicPath(""), "");
    EXPECT_EQ(lastMusicPathChecks(), 10000);
}

TEST_F(BackgroundMusicTest, ATrackThatEnds_IsFollowedByTheNextTrackMessage_WithinTheWatchPeriod)
{
    platform::ensureToolkit();
    platform::clearMessageQueue();
    const platform::WindowHandle window = platform::createMainWindow({});
    ASSERT_NE(window, platform::WindowHandle::none);
    std::string error;
    ASSERT_TRUE(platform::openSoundOutput(error)) << error;
    writeTone(root_ / "Sound" / "rumble1.ogg", 0.2);
    shellPreferences.backgroundSoundMode = 1;
    // From here tick counts come from the test's clock, starting at 1000. The track itself still
    // plays in real time, which is why the wait below sleeps.
    platform::setTestClock(true, 1000);
    playMusic("rumble1", window);
    // Any slot will do: the test does not depend on which one playMusic takes.
    const bool playing = std::any_of(musicSlots().begin(), musicSlots().end(),
                                     [](const SoundSlot& s) { return platform::musicStreamPlaying(s.stream); });
    EXPECT_TRUE(playing);
    // The track is heard to its end in real time.
    for (int waited = 0; waited < 500; ++waited) {
        if (std::none_of(musicSlots().begin(), musicSlots().end(),
                         [](const SoundSlot& s) { return platform::musicStreamPlaying(s.stream); }))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Taken after the track has stopped, so the limit below measures only the delay of the watch
    // and not the length of the track.
    const std::uint64_t ended = platform::tickCount64();
    platform::Message message;
    bool next = false;
    // Other messages may arrive first. They are dispatched so that their handlers run, and ten
    // messages are the limit, so a missing announcement fails the test instead of looping on.
    for (int i = 0; i < 10 && !next; ++i) {
        ASSERT_TRUE(platform::getMessage(message, window));
        if (message.message == kMsgNextMusic)
            next = true;
        else
            platform::dispatchMessage(message);
    }
    EXPECT_TRUE(next);
    EXPECT_LE(platform::tickCount64() - ended, 2000u);
    // The test clock is global and would otherwise stay on for later tests.
    platform::setTestClock(false);
    platform::destroyWindow(window);
    platform::clearMessageQueue();
}

TEST_F(BackgroundMusicTest, AnUnplayableTrack_IsSilent_WithOneLogLine)
{
    std::string error;
    ASSERT_TRUE(platform::openSoundOutput(error)) << error;
    setGameHost(nullptr);
    // Emptied so that the count below covers only the lines logged by this test.
    headlessHost().log.clear();
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is played. It exists and begins like an Ogg file, so it is found but cannot be decoded.
    std::ofstream(root_ / "Sound" / "rumble1.ogg", std::ios::binary) << "OggS but nothing after it";
    shellPreferences.backgroundSoundMode = 1;
    // The second attempt must add nothing to the log: two failures, one line.
    for (int twice = 0; twice < 2; ++twice)
        playMusic("rumble1", platform::WindowHandle::none);
    int lines = 0;
    for (const auto& entry : headlessHost().log)
        lines += entry.line.find("rumble1.ogg") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    for (const SoundSlot& slot : musicSlots()) {
        EXPECT_FALSE(platform::musicStreamPlaying(slot.stream));
    }
}

TEST_F(BackgroundMusicTest, NoBackgroundModes_StartNothing_AndNoWatch)
{
    // The tracks exist and the output is open, so the mode alone can be the reason that nothing
    // starts, even for a track given by name.
    writeAllTracks(root_ / "Sound");
    std::string error;
    ASSERT_TRUE(platform::openSoundOutput(error)) << error;
    for (int mode : {4, 5}) {
        shellPreferences.backgroundSoundMode = mode;
        playMusic("rumble1", platform::WindowHandle::none);
        for (const SoundSlot& slot : musicSlots()) {
            // Stricter than asking whether a stream is playing: no stream may have been created at
            // all.
            EXPECT_EQ(slot.stream, nullptr) << "mode " << mode;
        }
    }
}

}  // namespace
