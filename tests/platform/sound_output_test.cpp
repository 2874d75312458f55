// The sound output as heard: SDL's disk output records what the mixer played, so the pan and the
// volume of an effect are measured on the samples.
#include "platform/sound_output.h"

#include "support/temp_folder.h"
#include "support/wav_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sets environment variables for the life of the object.
class ScopedEnvironment {
public:
    // Remembers the present value before replacing it. An unset variable is kept as nullopt, so
    // that it can be told from one that is set but empty.
    void set(const char* name, const std::string& value)
    {
        // The pointer belongs to the environment and may not survive setenv, so its text is copied
        // first.
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        ::setenv(name, value.c_str(), 1);
    }
    // Goes backwards, so that a name set twice ends with its oldest value: after A, then B, then
    // C, it puts back B and then A.
    ~ScopedEnvironment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Largest absolute sample of each channel; both stay 0 when nothing but silence was recorded.
struct Peaks {
    int left = 0;
    int right = 0;
};

// Each test gets its own temporary folder with one tone file in it. capture opens the output,
// plays the tone, closes the output and only then reads the recording, so one test can call it
// several times with different settings.
class SoundOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zarvonne::test::writeWav(root_ / "tone.ogg", zarvonne::test::toneSamples(0.2, 440.0, 0.5));
    }
    // Also runs after a failed assertion has left a test early, and after capture has already
    // closed the output.
    void TearDown() override
    {
        platform::closeSoundOutput();
    }

    // Plays the tone once through the disk output and answers the loudest sample of each side.
    Peaks capture(float volume, float pan)
    {
        const fs::path output = root_ / "output.raw";
        // Removes the recording of an earlier call, whose samples would otherwise be able to count
        // in this one.
        fs::remove(output);
        Peaks peaks;
        {
            // The variables are needed only while the output opens; the end of this block puts the
            // old ones back.
            ScopedEnvironment environment;
            environment.set("SDL_AUDIODRIVER", "disk");
            environment.set("SDL_DISKAUDIOFILE", output.string());
            // Lets the disk driver write without pausing between buffers.
            environment.set("SDL_DISKAUDIODELAY", "0");
            std::string error;
            EXPECT_TRUE(platform::openSoundOutput(error)) << error;
        }
        // The reader below takes frames of two signed 16-bit samples, so any other format would
        // make its peaks meaningless.
        const platform::SoundOutputFormat format = platform::soundOutputFormat();
        EXPECT_EQ(format.channels, 2);
        EXPECT_TRUE(format.signed16);
        std::string error;
        SoundStream* stream = platform::openEffectStream((root_ / "tone.ogg").string(), 7, error);
        EXPECT_NE(stream, nullptr) << error;
        platform::playEffectStream(stream, volume, pan);
        // Gives up after 1000 waits of 5 ms, about five seconds, so a stream that never finishes
        // cannot hang the test.
        for (int i = 0; i < 1000 && platform::effectStreamPlaying(stream); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        platform::releaseSoundStream(stream);
        // Closing comes before reading, so that the recording is complete.
        platform::closeSoundOutput();

        std::ifstream in(output, std::ios::binary);
        std::vector<std::int16_t> frame(2);
        // Four bytes are one frame, left sample first. An incomplete frame at the end fails the
        // read and is left out.
        while (in.read(reinterpret_cast<char*>(frame.data()), 4)) {
            // Widening to int first lets the lowest sample, -32768, have a positive counterpart.
            peaks.left = std::max(peaks.left, std::abs(int(frame[0])));
            peaks.right = std::max(peaks.right, std::abs(int(frame[1])));
        }
        return peaks;
    }

    // Must stay declared before root_, which refers to a path held by this object.
    zarvonne::test::TempFolder folder_{"zarvonne-audio"};
    const fs::path& root_ = folder_.path();
};

TEST_F(SoundOutputTest, PanAndVolume_AreHeardOnTheRightSidesAtTheRightLevel)
{
    // Half of the 16-bit peak: 16383, with a tolerance of 16383 / 20 = 819.
    const int full = int(0.5 * 32767);
    // At the centre both sides play at full level; panning silences the far side and does not
    // raise the near one.
    const Peaks centre = capture(1.0f, 0.0f);
    EXPECT_NEAR(centre.left, full, full / 20);
    EXPECT_NEAR(centre.right, full, full / 20);

    const Peaks left = capture(1.0f, -1.0f);
    EXPECT_NEAR(left.left, full, full / 20);
    EXPECT_EQ(left.right, 0);

    const Peaks right = capture(1.0f, 1.0f);
    EXPECT_EQ(right.left, 0);
    EXPECT_NEAR(right.right, full, full / 20);

    const Peaks half = capture(0.5f, 0.0f);
    EXPECT_NEAR(half.left, full / 2, full / 20);
    EXPECT_NEAR(half.right, full / 2, full / 20);
}

TEST_F(SoundOutputTest, WhileClosed_EveryCallIsHarmless)
{
    std::string error;
    EXPECT_EQ(platform::openEffectStream((root_ / "tone.ogg").string(), 0, error), nullptr);
    EXPECT_EQ(platform::openMusicStream((root_ / "tone.ogg").string(), error), nullptr);
    // Opening fails while the output is closed, so null is what a caller would then pass on to
    // these calls.
    SoundStream* none = nullptr;
    platform::playEffectStream(none, 1.0f, 0.0f);
    platform::playMusicStream(none, 1.0f);
    EXPECT_FALSE(platform::effectStreamPlaying(none));
    EXPECT_FALSE(platform::musicStreamPlaying(none));
    platform::releaseSoundStream(none);
    platform::closeSoundOutput();
    EXPECT_FALSE(platform::soundOutputOpen());
}

TEST_F(SoundOutputTest, BadEffectSlotsAndFiles_AreRefusedWithAReason)
{
    std::string error;
    ASSERT_TRUE(platform::openSoundOutput(error)) << error;
    struct Case {
        const char* what;
        std::string path;
        int slot;
    };
    // This file exists and can be read, so only its content can be the reason for refusal.
    std::ofstream(root_ / "text.ogg") << "just words";
    // Slots run from 0 to kEffectSlots - 1; the first two rows lie just outside each end.
    const Case cases[] = {
        {"slot below", (root_ / "tone.ogg").string(), -1},
        {"slot beyond", (root_ / "tone.ogg").string(), kEffectSlots},
        {"missing file", (root_ / "none.ogg").string(), 0},
        {"not a sound", (root_ / "text.ogg").string(), 0},
        {"a folder", root_.string(), 0},
    };
    for (const Case& c : cases) {
        // Emptied each time, so that a reason left by the previous case cannot pass for this one.
        error.clear();
        EXPECT_EQ(platform::openEffectStream(c.path, c.slot, error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
