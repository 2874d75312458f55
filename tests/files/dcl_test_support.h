// Small helpers of the implode/explode tests: whole-buffer calls and sample data.
#pragma once

#include "files/dcl_codec.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace dcl_test {

using Bytes = std::vector<std::uint8_t>;

// Reads from a buffer in pieces of at most `piece` bytes.
inline DclReadFunction reader(const Bytes& source, std::size_t& position, std::size_t piece = SIZE_MAX)
{
    // The returned function holds references to source and position, so both must outlive the
    // codec call that uses it.
    return [&source, &position, piece](std::uint8_t* buffer, std::size_t capacity) {
        // The smallest of the three limits wins: capacity 4096, piece 1000 and 300 bytes left give
        // 300. Once position reaches the end this is 0, which marks the end of the input. position
        // must not pass source.size(), as the unsigned difference would wrap.
        const std::size_t n = std::min({capacity, piece, source.size() - position});
        if (n > 0) {
            std::memcpy(buffer, source.data() + position, n);
        }
        position += n;
        return n;
    };
}

inline DclWriteFunction appender(Bytes& target)
{
    return [&target](const std::uint8_t* bytes, std::size_t size) {
        target.insert(target.end(), bytes, bytes + size);
        return true;
    };
}

// A failure comes back as an empty buffer, so callers notice it when the packed bytes do not
// explode to their source.
inline Bytes implode(const Bytes& source, DclLiteralMode mode = DclLiteralMode::binary, unsigned dictionary = 4096,
                     std::size_t piece = SIZE_MAX)
{
    Bytes out;
    std::size_t position = 0;
    const DclResult result = dclImplode(reader(source, position, piece), appender(out), mode, dictionary);
    return result == DclResult::ok ? out : Bytes{};
}

inline DclResult explode(const Bytes& source, Bytes& out, std::size_t piece = SIZE_MAX)
{
    std::size_t position = 0;
    return dclExplode(reader(source, position, piece), appender(out));
}

inline Bytes zeros(std::size_t n) { return Bytes(n, 0); }

inline Bytes randomBytes(std::size_t n, unsigned seed = 7)
{
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) {
        x = static_cast<std::uint8_t>(rng());
    }
    return b;
}

inline Bytes text(std::size_t n)
{
    std::string s;
    // The loop stops at the first line that reaches n bytes, and the resize below trims the
    // excess. For i = 1 the line names division 9 (7919 % 113) and hex (1, 31).
    for (unsigned i = 0; s.size() < n; ++i) {
        s += "Panzer Division " + std::to_string(i * 7919 % 113) + " moves to hex (" + std::to_string(i % 700) + ", " +
             std::to_string(i * 31 % 700) + ") in clear weather.\n";
    }
    s.resize(n);
    return Bytes(s.begin(), s.end());
}

// Mostly zero with sparse structure, like a map block of mostly empty hexes.
inline Bytes mapLike(std::size_t n, unsigned seed = 3)
{
    std::mt19937 rng(seed);
    Bytes b(n, 0);
    // Works in records of 48 bytes; a tail shorter than that stays zero. About one record in four
    // gets a 1 at offset 1 to 34 and a value of 0 to 2 at offset 39.
    for (std::size_t hex = 0; hex + 48 <= n; hex += 48) {
        if (rng() % 4 == 0) {
            b[hex + 1 + rng() % 34] = 1;
            b[hex + 39] = static_cast<std::uint8_t>(rng() % 3);
        }
    }
    return b;
}

}  // namespace dcl_test
