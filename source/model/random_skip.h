// Jumping the random generator ahead over draws whose results nobody reads.
#pragma once

#include <cstdint>

// Leaves `state` where `count` calls of nextRandomBits would leave it, in O(log count) steps.
// Long sweeps use it to skip work whose only lasting effect is the draws it would make.
void skipRandomDraws(std::uint32_t& state, std::uint64_t count);
