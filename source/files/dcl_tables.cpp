// The fixed code tables of the DCL compressed format, built once from their code lengths.
#include "files/dcl_tables.h"

#include <cstddef>
#include <vector>

namespace dcl_format {
namespace {

// Code lengths as runs of (count, bits): the format fixes only the lengths; the codes themselves
// follow from them canonically (see buildCode).
struct Run {
    std::uint16_t count;
    std::uint8_t bits;
};

// Runs are listed in symbol order, so their position matters: byte 0 takes 11 bits, bytes 1 to 8
// take 12 each, and the space (byte 32) gets the shortest code, 4 bits.
constexpr Run kLiteralRuns[] = {
    {1, 11},  {8, 12}, {1, 8},  {1, 7},   {2, 12},  {1, 7},   {12, 12}, {1, 13}, {5, 12}, {1, 4},
    {1, 10},  {1, 8},  {1, 12}, {1, 10},  {1, 12},  {1, 10},  {1, 8},   {2, 7},  {1, 8},  {1, 9},
    {1, 7},   {1, 6},  {1, 7},  {1, 8},   {1, 7},   {1, 6},   {4, 7},   {1, 8},  {2, 7},  {2, 8},
    {1, 12},  {1, 11}, {1, 7},  {1, 9},   {1, 11},  {1, 12},  {1, 6},   {1, 7},  {2, 6},  {1, 5},
    {1, 7},   {2, 8},  {1, 6},  {1, 11},  {1, 9},   {1, 6},   {1, 7},   {2, 6},  {1, 7},  {1, 11},
    {3, 6},   {1, 7},  {1, 9},  {1, 8},   {2, 9},   {1, 11},  {1, 8},   {1, 11}, {1, 9},  {1, 12},
    {1, 8},   {1, 12}, {1, 5},  {3, 6},   {1, 5},   {3, 6},   {1, 5},   {1, 11}, {1, 7},  {1, 5},
    {1, 6},   {2, 5},  {1, 6},  {1, 10},  {4, 5},   {1, 8},   {1, 7},   {2, 8},  {1, 10}, {2, 11},
    {3, 12},  {16, 13}, {16, 13}, {16, 13}, {16, 12}, {16, 12}, {16, 12}, {1, 13}, {1, 12}, {3, 13},
    {1, 12},  {3, 13}, {1, 12}, {4, 13},  {1, 12},  {3, 13},  {3, 12},  {11, 13},
};
// The counts add up to 16, one length per symbol: symbol 0 gets 3 bits, symbol 1 gets 2, symbols
// 14 and 15 get 7.
constexpr Run kLengthRuns[] = {{1, 3}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {3, 6}, {2, 7}};
constexpr Run kDistanceRuns[] = {{1, 2}, {2, 4}, {4, 5}, {15, 6}, {26, 7}, {16, 8}};

template <std::size_t N, std::size_t R>
std::array<std::uint8_t, N> expandRuns(const Run (&runs)[R])
{
    std::array<std::uint8_t, N> lengths{};
    std::size_t symbol = 0;
    for (const Run& run : runs) {
        // The bound on symbol keeps runs that add up to more than N from writing past the array;
        // if they add up to less, the remaining symbols keep length 0, which buildCode treats as
        // having no code.
        for (unsigned i = 0; i < run.count && symbol < N; ++i) {
            lengths[symbol++] = run.bits;
        }
    }
    return lengths;
}

// Canonical assignment (shorter codes first, equal lengths in symbol order), with every bit
// inverted and the first bit of the code sent first; stored reversed for an LSB-first stream.
template <std::size_t N>
PrefixCode<N> buildCode(const std::array<std::uint8_t, N>& lengths)
{
    // Lengths index the arrays below directly, so none may exceed this; it is also the width of
    // PrefixCode::bits.
    constexpr unsigned kMaxBits = 16;
    unsigned count[kMaxBits + 1] = {};
    for (std::uint8_t l : lengths) {
        ++count[l];
    }
    // Symbols without a code must not take up code space, or the first codes would start too high.
    count[0] = 0;
    unsigned next[kMaxBits + 1] = {};
    unsigned code = 0;
    for (unsigned bits = 1; bits <= kMaxBits; ++bits) {
        // The first code of each length follows the last one of the length before, with a zero bit
        // appended. For the length code, one 2-bit code starting at 0 makes the 3-bit codes start
        // at (0 + 1) << 1 = 2.
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    PrefixCode<N> result;
    for (std::size_t symbol = 0; symbol < N; ++symbol) {
        const unsigned bits = lengths[symbol];
        result.length[symbol] = static_cast<std::uint8_t>(bits);
        if (bits == 0) {
            continue;
        }
        // The increment reserves the next code of this length for a later symbol; the mask drops
        // the high ones that the inversion sets. Length symbol 2 has canonical code 011, inverted
        // 100, stored reversed as 001.
        const unsigned canonical = ~next[bits]++ & ((1u << bits) - 1);
        unsigned reversed = 0;
        for (unsigned i = 0; i < bits; ++i) {
            reversed |= ((canonical >> (bits - 1 - i)) & 1u) << i;
        }
        result.bits[symbol] = static_cast<std::uint16_t>(reversed);
    }
    return result;
}

// A code shorter than the index fills every entry whose low bits equal it, whatever bits follow in
// the stream. Length symbol 1 is 11 in 2 bits, so in the 7-bit table it takes entries 3, 7, 11 up
// to 127. No code is a prefix of another, so entries are not overwritten.
template <std::size_t N>
std::vector<DecodeEntry> buildDecodeTable(const PrefixCode<N>& code, unsigned tableBits)
{
    std::vector<DecodeEntry> table(std::size_t{1} << tableBits, DecodeEntry{0, 0});
    for (std::size_t symbol = 0; symbol < N; ++symbol) {
        const unsigned bits = code.length[symbol];
        if (bits == 0 || bits > tableBits) {
            continue;
        }
        for (std::size_t fill = code.bits[symbol]; fill < table.size(); fill += std::size_t{1} << bits) {
            table[fill] = DecodeEntry{static_cast<std::uint16_t>(symbol), static_cast<std::uint8_t>(bits)};
        }
    }
    return table;
}

}  // namespace

const PrefixCode<256>& literalCode()
{
    // Built on the first call, so callers need no set-up step and other static initialisers can
    // use it too.
    static const PrefixCode<256> code = buildCode(expandRuns<256>(kLiteralRuns));
    return code;
}

const PrefixCode<16>& lengthCode()
{
    static const PrefixCode<16> code = buildCode(expandRuns<16>(kLengthRuns));
    return code;
}

const PrefixCode<64>& distanceCode()
{
    static const PrefixCode<64> code = buildCode(expandRuns<64>(kDistanceRuns));
    return code;
}

const DecodeEntry* literalDecodeTable()
{
    // Calling literalCode() here ensures the code exists before its table. The table is not
    // changed afterwards, so the returned pointer stays valid.
    static const std::vector<DecodeEntry> table = buildDecodeTable(literalCode(), kLongestLiteralCode);
    return table.data();
}

const DecodeEntry* lengthDecodeTable()
{
    static const std::vector<DecodeEntry> table = buildDecodeTable(lengthCode(), kLongestLengthCode);
    return table.data();
}

const DecodeEntry* distanceDecodeTable()
{
    static const std::vector<DecodeEntry> table = buildDecodeTable(distanceCode(), kLongestDistanceCode);
    return table.data();
}

// Finds the last symbol whose base does not exceed the length: 11 gives symbol 8 (base 10, extra
// value 1), and 519 gives symbol 15 with extra value 255. Lengths below 2 also end at symbol 0, so
// callers must keep to the range.
unsigned lengthSymbol(unsigned length)
{
    unsigned symbol = 15;
    while (symbol > 0 && kLengthBase[symbol] > length) {
        --symbol;
    }
    return symbol;
}

unsigned dictionaryBitsFor(unsigned dictionarySize)
{
    // The result is the number of low distance bits for matches longer than 2, and 64 << result
    // gives the size back: 64 << 4 = 1024. dclImplode refuses a size that yields 0.
    switch (dictionarySize) {
    case 1024: return 4;
    case 2048: return 5;
    case 4096: return 6;
    default: return 0;
    }
}

}  // namespace dcl_format
