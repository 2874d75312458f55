// The two random generators of the game and the draws built on them.
#pragma once

#include <cstdint>
#include <string_view>

// The primary state is saved with the game, so replays repeat every draw of rnd; rndAlt draws
// for sounds, playback and other things that must not disturb that sequence.
extern std::uint32_t rndState;
extern std::uint32_t rndAltState;

// Random integer in lo..hi; hi without a draw when lo is not below hi.
int rnd(int lo, int hi);
int rndAlt(int lo, int hi);

// The same rule over a caller's state.
int rndFrom(std::uint32_t& state, int lo, int hi);
// Advances a state once and answers its 15 random bits.
int nextRandomBits(std::uint32_t& state);

// Per-force permutation of unit positions, 10,000 entries per block (force).
extern int shuffledIndices[20000];
void shuffleIndices(int block);

// Shuffled column and row offsets around a hex.
extern int shuffledColumns[3];
extern int shuffledRows[3];
void shuffleNeighbourOffsets(int column, int row);

// a * b / 100 with the remainder rounded at random.
int percentOfRandomRounded(int a, int b);
// Below 100 percent: value or 0 by chance; from 100 percent: value times the whole hundreds,
// one more by the chance of the remainder.
int scaleByPercentRandomly(int value, int percent);

// A seed that is stable for one side in one turn of one scenario.
int computeSideTurnSeed(std::string_view scenarioTitle);
