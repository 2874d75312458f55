// A small random generator of the tests' own: the same draws on every library and platform.
#pragma once

#include <cstdint>

namespace zarvonne::test {

struct SeededDice {
    std::uint32_t state;
    // 0 .. n - 1.
    int below(int n)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    }
};

}  // namespace zarvonne::test
