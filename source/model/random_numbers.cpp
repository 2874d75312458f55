// The two random generators of the game and the draws built on them.
#include "model/random_numbers.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/crc32.h"
#include "model/program_state.h"
#include "model/scenario_state.h"

std::uint32_t rndState = 0;
std::uint32_t rndAltState = 0;
int shuffledIndices[20000];
int shuffledColumns[3];
int shuffledRows[3];

int nextRandomBits(std::uint32_t& state)
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

int rndFrom(std::uint32_t& state, int lo, int hi)
{
    if (lo >= hi)
        return hi;
    const std::int64_t d = static_cast<std::int64_t>(hi) - lo;
    const std::int64_t r = nextRandomBits(state);
    if (d < 32767)
        return static_cast<int>(lo + r % (d + 1));
    // Wide ranges: this formula is skewed (it starts from lo + 1 and steps in multiples of the
    // step, not from lo), but saved games and replays depend on exactly these results.
    const std::int64_t step = d / 32767 + 1;
    const std::int64_t v = step * (lo + 1 + r % (d / step));
    return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
}

int rnd(int lo, int hi)
{
    return rndFrom(rndState, lo, hi);
}

int rndAlt(int lo, int hi)
{
    return rndFrom(rndAltState, lo, hi);
}

void shuffleIndices(int block)
{
    if (block < 0 || block > 1)
        return;
    const int first = block * 10000;
    const int last = first + 9999;
    for (int i = first; i <= last; ++i)
        shuffledIndices[i] = i;
    // Every partner is drawn from the whole block, not only from the positions after j.
    for (int j = first; j <= last; ++j)
        std::swap(shuffledIndices[j], shuffledIndices[rnd(first, last)]);
}

void shuffleNeighbourOffsets(int column, int row)
{
    shuffledColumns[0] = column - 1;
    shuffledColumns[1] = column;
    shuffledColumns[2] = column + 1;
    for (int i = 0; i < 3; ++i)
        std::swap(shuffledColumns[i], shuffledColumns[nextRandomBits(rndState) % 3]);
    shuffledRows[0] = row - 1;
    shuffledRows[1] = row;
    shuffledRows[2] = row + 1;
    for (int i = 0; i < 3; ++i)
        std::swap(shuffledRows[i], shuffledRows[rnd(0, 2)]);
}

int percentOfRandomRounded(int a, int b)
{
    const int p = a * b;
    int result = p / 100;
    if (p % 100 >= rnd(1, 100))
        ++result;
    return result;
}

int scaleByPercentRandomly(int value, int percent)
{
    if (percent < 100)
        return percent < rnd(1, 100) ? 0 : value;
    int factor = percent / 100;
    if (percent % 100 >= rnd(1, 100))
        ++factor;
    return value * factor;
}

int computeSideTurnSeed(std::string_view scenarioTitle)
{
    std::uint32_t crc;
    crc32Reset(crc);
    crc32AddBytes(crc, scenarioTitle.data(), scenarioTitle.size());
    crc32AddInt(crc, currentSide);
    crc32AddInt(crc, scenarioCalendar.currentTurn);
    return nextRandomBits(crc);
}
