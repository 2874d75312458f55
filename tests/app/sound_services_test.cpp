// Sound effects: where an effect's file is found, which slot it takes, the modes that silence it,
// the pan of a hex, and files that cannot be played.
#include "app/sound_services.h"

#include "options/player_options.h"
#include "app/preferences.h"
#include "app/program_startup.h"
#include "files/data_file_lookup.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "platform/sound_output.h"
#include "platform/sound_slots.h"
#include "support/temp_folder.h"
#include "ui/dialog_stack.h"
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

// Every test starts with default preferences, an empty slot table and a new tree whose data and
// Sound folders are the ones searched. A sound name is turned into a path, the path selects a
// slot, and lastEffectSlot tells which slot was used; the tests watch these three stages. Those
// that need real streams call openOutput first, while others run without an output and judge by
// paths and slot numbers alone. Failures are observed through the headless host's log.
class SoundEffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "Sound");
        setDataFileFolders({root_ / "data"});
        soundFolder = (root_ / "Sound").string() + "/";
        shellPreferences = ShellPreferences{};
        shellFileOptions = ShellFileOptions{};
        playerOptions = PlayerOptions{};
        currentSide = 0;
        // Start year 1943 makes 1944 the start + 1 year, the last one whose folder may be used.
        scenarioCalendar.startYear = 1943;
        lastEffectSlot = 0;
        clearSlots();
        setGameHost(nullptr);
        // The log outlives a test, so it is emptied here to let the line counts cover this test
        // alone.
        headlessHost().log.clear();
    }

    void TearDown() override
    {
        platform::closeSoundOutput();
        clearSlots();
        // The lookup lets go of the folders here, before the fixture's destruction removes them
        // from the disk.
        setDataFileFolders({});
        soundFolder.clear();
    }

    // The path is cleared along with the stream because a slot with a path counts as taken even
    // when it has no stream.
    static void clearSlots()
    {
        for (SoundSlot& slot : effectSlots()) {
            platform::releaseSoundStream(slot.stream);
            slot.path.clear();
        }
    }

    // Expected and found paths are joined in different ways, so both are brought to one spelling
    // before the comparison. An empty path stays empty, as it means that nothing was found.
    static std::string normal(const std::string& path)
    {
        return path.empty() ? path : fs::path(path).lexically_normal().string();
    }

    // The ASSERT macros leave a function by a plain return, which needs a void function; a failure
    // here ends this helper only.
    static void openOutput()
    {
        std::string error;
        ASSERT_TRUE(platform::openSoundOutput(error)) << error;
    }

    int logLinesWith(const std::string& part) const
    {
        int count = 0;
        for (const auto& entry : headlessHost().log)
            count += entry.line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    // The order of these two members matters: root_ refers to the path held by folder_, so folder_
    // has to be constructed first.
    zarvonne::test::TempFolder folder_{"zarvonne-sound"};
    const fs::path& root_ = folder_.path();
};

TEST_F(SoundEffectsTest, FindSoundFile_LooksUpSideFilesDataFoldersAndYearFolderInOrder)
{
    struct Case {
        const char* what;
        std::vector<const char*> files;  // under the test folder
        int side;
        bool oldSound;
        int startYear;
        const char* expected;  // empty: nothing plays
    };
    // A side's file carries the side number plus one: side 1 gets 2boom.ogg, side 0 gets
    // 1boom.ogg. Each row then removes or bars the better choice to reach the next: plain name,
    // year folder, sound folder, nothing.
    const Case cases[] = {
        {"second side's file while side 1 moves", {"data/2boom.ogg", "data/1boom.ogg", "data/boom.ogg"}, 1, false, 1943,
         "data/2boom.ogg"},
        {"first side's file while side 0 moves", {"data/2boom.ogg", "data/1boom.ogg", "data/boom.ogg"}, 0, false, 1943,
         "data/1boom.ogg"},
        {"no side file: the plain one", {"data/2boom.ogg", "data/boom.ogg", "Sound/boom.ogg"}, 0, false, 1943,
         "data/boom.ogg"},
        {"nothing in the data folders: the year folder", {"Sound/1944/boom.ogg", "Sound/boom.ogg"}, 0, false, 1943,
         "Sound/1944/boom.ogg"},
        {"oldsound passes over the data folders", {"data/2boom.ogg", "data/boom.ogg", "Sound/1944/boom.ogg"}, 1, true,
         1943, "Sound/1944/boom.ogg"},
        {"a year folder beyond start + 1 is not used", {"Sound/1944/boom.ogg", "Sound/boom.ogg"}, 0, false, 1942,
         "Sound/boom.ogg"},
        {"the year folder without the file: the sound folder", {"Sound/1944/other.ogg", "Sound/boom.ogg"}, 0, false,
         1943, "Sound/boom.ogg"},
        {"a folder named like the file is no sound", {"Sound/boom.ogg/x"}, 0, false, 1943, ""},
        {"nothing anywhere", {"data/other.ogg"}, 0, false, 1943, ""},
    };
    for (const Case& c : cases) {
        // Both folders are emptied for each row, since a file left by the row before could win the
        // search.
        fs::remove_all(root_ / "data");
        fs::remove_all(root_ / "Sound");
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "Sound");
        for (const char* file : c.files)
            writeTone(root_ / file);
        // The files have just changed on disk, so the lookup's index is dropped before it is asked
        // again.
        clearDataFileIndex();
        currentSide = c.side;
        shellFileOptions.oldSound = c.oldSound;
        scenarioCalendar.startYear = c.startYear;
        // An empty expectation must remain an empty string; joined to root_ it would become a
        // folder path.
        const std::string expected = *c.expected ? (root_ / c.expected).string() : std::string();
        EXPECT_EQ(normal(findSoundFile("boom")), normal(expected)) << c.what;
    }
}

TEST_F(SoundEffectsTest, ChooseEffectSlot_ReusesTheSlotOfAPath_ThenTheFirstFree)
{
    auto& slots = effectSlots();
    slots[0].path = "a";
    slots[1].path = "b";
    EXPECT_EQ(chooseEffectSlot("b"), 1);
    EXPECT_EQ(chooseEffectSlot("c"), 2);
    slots[2].path = "c";
    // Slot 0 is found by its path although later slots are still free, so the match on the path
    // comes before the search for a free slot.
    EXPECT_EQ(chooseEffectSlot("a"), 0);
}

TEST_F(SoundEffectsTest, ChooseEffectSlot_WithEveryPathTaken_RecyclesOnlyTheSlotsNotPlaying)
{
    openOutput();
    const fs::path longTone = root_ / "long.wav";
    // The tone has to outlast the calls below, because slots 0 and 1 must still be playing when a
    // slot is chosen.
    zarvonne::test::writeWav(longTone, zarvonne::test::toneSamples(5.0));
    auto& slots = effectSlots();
    // With a path in every slot none counts as free, and an unknown path can only get a slot by
    // recycling one.
    for (int i = 0; i < kEffectSlots; ++i)
        slots[i].path = "path" + std::to_string(i);
    // Slots 0 and 1 are playing, slot 2 has finished (stopped), the others have never played.
    for (int i : {0, 1, 2}) {
        std::string error;
        slots[i].stream = platform::openEffectStream(longTone.string(), i, error);
        ASSERT_NE(slots[i].stream, nullptr) << error;
        platform::playEffectStream(slots[i].stream, 1.0f, 0.0f);
    }
    platform::stopEffectStream(slots[2].stream);

    EXPECT_EQ(chooseEffectSlot("path7"), 7);  // a known path keeps its slot
    // "new" matches no path, slots 0 and 1 are playing, so slot 2 is the first that can be taken.
    EXPECT_EQ(chooseEffectSlot("new"), 2);
    EXPECT_NE(slots[0].stream, nullptr);
    EXPECT_NE(slots[1].stream, nullptr);
    // Choosing a slot for recycling also releases its old stream, so the caller finds it without
    // one.
    EXPECT_EQ(slots[2].stream, nullptr);
}

TEST_F(SoundEffectsTest, EffectModes_OffAndNoSoundPlayNothing_ButOffStillAdvancesTheLastSlot)
{
    writeTone(root_ / "Sound" / "click.ogg");
    struct Case {
        int mode;
        int lastSlot;  // after the effect: the slot played, or only moved on
        bool played;
    };
    // From slot 0, mode 3 uses slot 0, mode 4 moves on to slot 1 without playing, and mode 5
    // changes nothing.
    const Case cases[] = {{3, 0, true}, {4, 1, false}, {5, 0, false}};
    for (const Case& c : cases) {
        clearSlots();
        lastEffectSlot = 0;
        shellPreferences.soundEffectsMode = c.mode;
        playSoundEffect("click", 0.0f);
        // No output is open in this test; the path recorded in the slot is what shows that the
        // effect got through.
        EXPECT_EQ(effectSlots()[0].path.empty(), !c.played) << "mode " << c.mode;
        EXPECT_EQ(lastEffectSlot, c.lastSlot) << "mode " << c.mode;
        EXPECT_EQ(soundEffectsOn(), c.mode == 3);
    }
    lastEffectSlot = kEffectSlots - 1;
    shellPreferences.soundEffectsMode = 4;
    playSoundEffect("click", 0.0f);
    EXPECT_EQ(lastEffectSlot, 0);  // wraps at 500
}

TEST_F(SoundEffectsTest, PlaySound_TheSamePathTwice_UsesOneSlot_AndRecordsIt)
{
    openOutput();
    writeTone(root_ / "Sound" / "click.ogg");
    writeTone(root_ / "Sound" / "fire2.ogg");
    playSound("click", 0.0f);
    playSound("fire2", 0.5f);
    EXPECT_EQ(lastEffectSlot, 1);
    // click took slot 0 and fire2 slot 1. The second click returns to slot 0, so lastEffectSlot
    // goes back from 1 to 0 and slot 2 stays unused.
    playSound("click", -0.5f);
    EXPECT_EQ(lastEffectSlot, 0);
    EXPECT_NE(effectSlots()[0].stream, nullptr);
    EXPECT_TRUE(effectSlots()[2].path.empty());
}

TEST_F(SoundEffectsTest, UnplayableFiles_AreSilent_WithOneLogLineEach)
{
    openOutput();
    {
        std::ofstream(root_ / "Sound" / "corrupt.ogg", std::ios::binary) << "OggS and then nothing that decodes";
        std::ofstream(root_ / "Sound" / "truncated.ogg", std::ios::binary) << "RIFF\x24\x00\x00\x00WAVEfmt ";
        // Only creates the file. The stream is closed at the end of this block, before the file is
        // resized.
        std::ofstream huge(root_ / "Sound" / "huge.ogg", std::ios::binary);
    }
    // One byte over the limit is enough to be refused, and resizing gives that length without
    // writing the data.
    fs::resize_file(root_ / "Sound" / "huge.ogg", platform::kLargestSoundFile + 1);
    // Every name is played twice but may log once at most. "missing" logs nothing, since no file
    // is found that could fail to open.
    for (const char* name : {"corrupt", "truncated", "huge", "missing"})
        for (int twice = 0; twice < 2; ++twice)
            playSound(name, 0.0f);
    EXPECT_EQ(logLinesWith("corrupt.ogg"), 1);
    EXPECT_EQ(logLinesWith("truncated.ogg"), 1);
    EXPECT_EQ(logLinesWith("huge.ogg is too large"), 1);
    EXPECT_EQ(logLinesWith("missing"), 0);
}

TEST_F(SoundEffectsTest, DialogClicks_PlayThroughTheEffects)
{
    openOutput();
    writeTone(root_ / "Sound" / "click.ogg");
    installDialogSounds();
    dialogSounds().playEffect("click");
    EXPECT_EQ(normal(effectSlots()[0].path), normal((root_ / "Sound" / "click.ogg").string()));
    EXPECT_NE(effectSlots()[0].stream, nullptr);
    // The callback lives in a global object, so it is removed before other tests use dialogs.
    dialogSounds().playEffect = nullptr;
}

TEST_F(SoundEffectsTest, WithoutAnOutput_EffectsAreSilent_AndNothingIsLoggedPerEffect)
{
    writeTone(root_ / "Sound" / "click.ogg");
    playSound("click", 0.0f);
    EXPECT_EQ(effectSlots()[0].stream, nullptr);
    EXPECT_TRUE(headlessHost().log.empty());
}

TEST_F(SoundEffectsTest, NoSoundOption_SetsBothModesToFive_AndOpensNothing)
{
    shellFileOptions.noSound = true;
    openSoundDevice();
    EXPECT_EQ(shellPreferences.soundEffectsMode, 5);
    EXPECT_EQ(shellPreferences.backgroundSoundMode, 5);
    EXPECT_FALSE(platform::soundOutputOpen());

    shellFileOptions.noSound = false;
    // The first part left both modes at 5; fresh preferences are needed to see that opening the
    // device keeps the default mode 3.
    shellPreferences = ShellPreferences{};
    openSoundDevice();
    EXPECT_TRUE(platform::soundOutputOpen());
    EXPECT_EQ(shellPreferences.soundEffectsMode, 3);
}

TEST_F(SoundEffectsTest, AnOutputThatCannotOpen_LeavesSoundSilent_WithOneLogLine)
{
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv. The pointer's
    // null state is still used below to tell an unset variable from an empty one.
    const std::string savedDriver = saved != nullptr ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    openSoundDevice();
    // The variable is restored right after the attempt, ahead of the checks, so later tests do not
    // inherit the driver that cannot open.
    if (saved != nullptr)
        ::setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(platform::soundOutputOpen());
    EXPECT_EQ(logLinesWith("No sound: the sound output cannot be opened"), 1);
    writeTone(root_ / "Sound" / "click.ogg");
    playSound("click", 0.0f);
    EXPECT_EQ(logLinesWith("click"), 0);
}

TEST_F(SoundEffectsTest, SoundPanForScreenX_RunsFromTheLeftEdgeOfTheViewAndIsLimited)
{
    mapScrollOrigin = {0, 0};
    mapPixelOffset = {0, 0};
    // Buffer and view share the corner 100, 50 and nothing is scrolled, so column 0 lies at the
    // view's left edge.
    mapBufferRect = {100, 50, 2000, 1000};
    const int spacing = hexColumnSpacing();
    // Half the width less a hex is 21 columns: column 10 lies at 10.5 / 21 of the way.
    mapAreaRect = {100, 50, 42 * spacing + hexBoxWidth(), 600};
    struct Case {
        int column;
        float pan;
    };
    // The pan rises evenly from -1 through 0 in the middle at column 20; column 200 lies far
    // outside and is held at 1.
    const Case cases[] = {{0, -1.0f}, {10, -0.5f}, {20, 0.0f}, {200, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(soundPanForScreenX(c.column, 5), c.pan, 1e-5f) << "column " << c.column;
    }
    // Left of the view it stays at -1.
    mapBufferRect.x = 100 - 5 * spacing;
    // Moved five columns to the left, column 0 would come out below -1. The limit is an exact
    // value, so no tolerance is needed.
    EXPECT_EQ(soundPanForScreenX(0, 5), -1.0f);
    // A view no wider than a hex has no spread.
    mapAreaRect.width = hexBoxWidth();
    // The width less a hex is now 0, which leaves nothing to scale by, so the centre is expected
    // for any column.
    EXPECT_EQ(soundPanForScreenX(3, 5), 0.0f);
    EXPECT_EQ(getSoundMultifireName(), "multifire hvy");
}

}  // namespace
