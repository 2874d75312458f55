// The fixed code tables of the DCL compressed format, shared by implode and explode.
#pragma once

#include <array>
#include <cstdint>

namespace dcl_format {

// A match length is a length symbol (0..15) plus extra bits: base + extra value.
inline constexpr std::array<std::uint16_t, 16> kLengthBase = {2,  3,  4,  5,  6,  7,  8,   9,
                                                              10, 12, 16, 24, 40, 72, 136, 264};
inline constexpr std::array<std::uint8_t, 16> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0,
                                                                  1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr unsigned kMinMatch = 2;
inline constexpr unsigned kMaxMatch = 518;
// The largest codable length; it marks the end of the stream instead of a match.
inline constexpr unsigned kEndMarkerLength = 519;
// Matches of length 2 carry only 2 low distance bits, so they reach at most this far back.
inline constexpr unsigned kMaxShortMatchDistance = 256;
inline constexpr unsigned kLongestLiteralCode = 13;
inline constexpr unsigned kLongestLengthCode = 7;
inline constexpr unsigned kLongestDistanceCode = 8;

// One prefix code, ready to send least significant bit first (the order of the stream).
template <std::size_t N>
struct PrefixCode {
    std::array<std::uint16_t, N> bits{};   // the code, first stream bit in bit 0
    std::array<std::uint8_t, N> length{};  // in bits
};

const PrefixCode<256>& literalCode();
const PrefixCode<16>& lengthCode();
const PrefixCode<64>& distanceCode();

// Decoding table for a code whose longest member has `tableBits` bits: indexed by the next
// `tableBits` stream bits, each entry holds the symbol and how many bits its code takes.
struct DecodeEntry {
    std::uint16_t symbol;
    std::uint8_t length;  // 0: no code starts with these bits
};
const DecodeEntry* literalDecodeTable();   // 1 << kLongestLiteralCode entries
const DecodeEntry* lengthDecodeTable();    // 1 << kLongestLengthCode entries
const DecodeEntry* distanceDecodeTable();  // 1 << kLongestDistanceCode entries

// The length symbol of a match length (2..519).
unsigned lengthSymbol(unsigned length);

// Dictionary size code of the header byte (4, 5, 6) or 0 when the size is not one of the format's.
unsigned dictionaryBitsFor(unsigned dictionarySize);

}  // namespace dcl_format
