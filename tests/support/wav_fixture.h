// Sound fixtures for the tests: WAV files written on the spot (the mixer tells the format by the
// content, so a WAV under an ".ogg" name plays), and tones to fill them with.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace zarvonne::test {

// A mono sine of `seconds` at `hz`, amplitude `level` of full scale, 16 bits at `rate`.
inline std::vector<std::int16_t> toneSamples(double seconds, double hz = 440.0, double level = 0.5, int rate = 22050)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(level * 32767.0 * std::sin(2 * M_PI * hz * double(i) / rate)));
    return samples;
}

// Writes a mono 16-bit PCM WAV file.
inline void writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int rate = 22050)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

inline void writeTone(const std::filesystem::path& path, double seconds = 0.1)
{
    writeWav(path, toneSamples(seconds));
}

}  // namespace zarvonne::test
