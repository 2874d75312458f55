// The sounds we ship: every effect the program names and every battle-noise track is a mono
// Ogg Vorbis file that decodes, of a length and loudness in range, faded in and out; the loops
// join end to start without a step; each stream has a serial number of its own.
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/files_test_support.h"
#include "graphics/sound_names.h"
#include "platform/sound_decoding.h"

#ifdef ZARVONNE_SOUND_DIR

namespace {

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;
};

Decoded decode(const std::string& name)
{
    Decoded out;
    const std::string path = std::string(ZARVONNE_SOUND_DIR) + "/" + name + ".ogg";
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return out;
    const vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n <= 0)
            break;
        out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return out;
}

double peakDb(const std::vector<float>& s)
{
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    return 20 * std::log10(std::max(peak, 1e-9f));
}

// The stream serial of the file's first page.
std::uint32_t serialOf(const std::string& name)
{
    const auto bytes = files_test::readWholeFile(std::string(ZARVONNE_SOUND_DIR) + "/" + name + ".ogg");
    if (bytes.size() < 18)
        return 0;
    return std::uint32_t(bytes[14]) | std::uint32_t(bytes[15]) << 8 | std::uint32_t(bytes[16]) << 16 | std::uint32_t(bytes[17]) << 24;
}

}  // namespace

TEST(SoundFiles, EveryEffectDecodesWithItsLengthPeakAndFades)
{
    ASSERT_EQ(soundEffectNames().size(), 26u);
    std::set<std::uint32_t> serials;
    for (std::string_view view : soundEffectNames()) {
        const std::string name(view);
        SCOPED_TRACE(name);
        const Decoded d = decode(name);
        ASSERT_FALSE(d.samples.empty()) << "decodes";
        EXPECT_EQ(d.channels, 1);
        const double seconds = double(d.samples.size()) / double(d.rate);
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, name == "nuke" ? 7.0 : 4.0);
        EXPECT_GE(peakDb(d.samples), -6.0);
        EXPECT_LE(peakDb(d.samples), -1.0);
        // Faded in and out over 5 ms, so nothing clicks: the first and last half millisecond
        // stay near silence.
        const float peak = float(std::pow(10.0, peakDb(d.samples) / 20));
        const std::size_t halfMs = std::size_t(d.rate / 2000);
        float ends = 0;
        for (std::size_t i = 0; i < halfMs; ++i)
            ends = std::max({ends, std::abs(d.samples[i]), std::abs(d.samples[d.samples.size() - 1 - i])});
        EXPECT_LT(ends, 0.15f * peak);
        EXPECT_TRUE(serials.insert(serialOf(name)).second) << "a serial of its own";
    }
}

TEST(SoundFiles, BattleNoiseLoopsThirtySecondsWithoutAStepAtTheJoin)
{
    for (std::string_view view : battleNoiseTrackNames()) {
        const std::string name(view);
        SCOPED_TRACE(name);
        const Decoded d = decode(name);
        ASSERT_GT(d.samples.size(), 1000u);
        EXPECT_NEAR(double(d.samples.size()) / double(d.rate), 30.0, 0.05);
        EXPECT_LE(peakDb(d.samples), -1.0);
        EXPECT_GE(peakDb(d.samples), -6.0);
        // The step from the last sample back to the first is no larger than the steps the
        // sound takes anyway (its 99th percentile).
        std::vector<float> steps;
        for (std::size_t i = 1; i < d.samples.size(); ++i)
            steps.push_back(std::abs(d.samples[i] - d.samples[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
        const float usual = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(d.samples.front() - d.samples.back()), usual);
        // And the loop's ends carry sound: no fade to silence at the join.
        float ends = 0;
        for (std::size_t i = 0; i < std::size_t(d.rate / 20); ++i)
            ends = std::max({ends, std::abs(d.samples[i]), std::abs(d.samples[d.samples.size() - 1 - i])});
        EXPECT_GT(ends, 0.02f);
    }
}

TEST(SoundFiles, EverySoundDecodesThroughTheLibraryTheGamePlaysWith)
{
    // No sound card in the test: the library's silent output.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto names : {soundEffectNames(), battleNoiseTrackNames()})
        for (std::string_view view : names) {
            const std::string name(view);
            const auto played = platform::decodeSoundFile(std::string(ZARVONNE_SOUND_DIR) + "/" + name + ".ogg");
            ASSERT_TRUE(played.has_value()) << name;
            const Decoded own = decode(name);
            ASSERT_GT(played->rate, 0);
            ASSERT_GT(played->channels, 0);
            // As long as the reference decoder makes it, within a few samples of resampling.
            const double seconds = double(played->samples.size()) / played->channels / played->rate;
            EXPECT_NEAR(seconds, double(own.samples.size()) / double(own.rate), 0.01) << name;
            EXPECT_NEAR(peakDb(played->samples), peakDb(own.samples), 1.0) << name;
        }
    EXPECT_FALSE(platform::decodeSoundFile(std::string(ZARVONNE_SOUND_DIR) + "/no such sound.ogg").has_value());
}

TEST(SoundFiles, ManifestListsEverySoundAndNoMusic)
{
    std::ifstream in(std::string(ZARVONNE_SOUND_DIR) + "/sound-manifest.tsv");
    std::set<std::string> listed;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line))
        listed.insert(line.substr(0, line.find('\t')));
    for (auto names : {soundEffectNames(), battleNoiseTrackNames()})
        for (std::string_view n : names)
            EXPECT_EQ(listed.count(std::string(n) + ".ogg"), 1u) << n;
    // Music is not made: a missing track is skipped.
    for (std::string_view n : musicTrackNames())
        EXPECT_EQ(listed.count(std::string(n) + ".ogg"), 0u) << n;
    EXPECT_EQ(listed.count(std::string(kMainThemeTrack) + ".ogg"), 0u);
}

#endif
