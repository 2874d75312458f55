// Starting a computer-versus-computer game of a scenario file, for the tests and benchmarks that
// play one headless.
#pragma once

#include <cstdint>
#include <string>

namespace zarvonne::test {

// The player's options as a fresh installation has them, whatever earlier tests of the program
// set: the game must depend on the seed alone.
void useDefaultPlayerOptions();

// Loads the scenario and, when it loads, plays it with the computer on both sides from the seed
// (both generators) through the turn sequence, until the game ends or the host stops the
// computer. False when the scenario did not load. The game host must be set by the caller.
bool playComputerGame(const std::string& scenarioPath, std::uint32_t seed);

}  // namespace zarvonne::test
