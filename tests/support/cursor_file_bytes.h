// The bytes of cursor files for tests: a 32 x 32 32-bit cursor with a hot spot, and an animated
// cursor holding frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zarvonne::test {

inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A 32 x 32 cursor file, 32-bit pixels, with the given hot spot.
inline std::vector<std::uint8_t> cursorFile(int hotX, int hotY)
{
    constexpr int side = 32;
    std::vector<std::uint8_t> image;
    put32(image, 40);
    put32(image, side);
    put32(image, side * 2);  // colour and mask halves
    put16(image, 1);
    put16(image, 32);
    for (int i = 0; i < 6; ++i)
        put32(image, 0);
    for (int i = 0; i < side * side; ++i)
        put32(image, 0xFF336699);
    image.insert(image.end(), side * 4, 0);  // mask: all shown
    std::vector<std::uint8_t> file;
    put16(file, 0);
    put16(file, 2);
    put16(file, 1);
    file.push_back(side);
    file.push_back(side);
    file.push_back(0);
    file.push_back(0);
    put16(file, static_cast<std::uint32_t>(hotX));
    put16(file, static_cast<std::uint32_t>(hotY));
    put32(file, static_cast<std::uint32_t>(image.size()));
    put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// An animated cursor holding the frames as "icon" chunks in LIST "fram", after an "anih" chunk.
inline std::vector<std::uint8_t> animatedFile(const std::vector<std::uint8_t>& frame)
{
    std::vector<std::uint8_t> body;
    for (char c : std::string("ACON"))
        body.push_back(static_cast<std::uint8_t>(c));
    for (char c : std::string("anih"))
        body.push_back(static_cast<std::uint8_t>(c));
    put32(body, 36);
    body.insert(body.end(), 36, 0);
    for (char c : std::string("LIST"))
        body.push_back(static_cast<std::uint8_t>(c));
    put32(body, static_cast<std::uint32_t>(4 + 8 + frame.size()));
    for (char c : std::string("framicon"))
        body.push_back(static_cast<std::uint8_t>(c));
    put32(body, static_cast<std::uint32_t>(frame.size()));
    body.insert(body.end(), frame.begin(), frame.end());
    std::vector<std::uint8_t> file;
    for (char c : std::string("RIFF"))
        file.push_back(static_cast<std::uint8_t>(c));
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace zarvonne::test
