// Implode/explode: round trips in every mode, the fixed code tables, and hostile streams.
#include "dcl_test_support.h"
#include "files/dcl_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dcl_test;

namespace {

struct Sample {
    const char* name;
    Bytes data;
};

// The inputs run from nothing at all to data that packs very well, hardly or not at all. They are
// built from fixed sizes, and the seeds given here are fixed too, so a failing case can be
// repeated.
std::vector<Sample> samples()
{
    return {
        {"empty", {}},
        {"one byte", {0x5A}},
        {"two bytes", {0, 0}},
        {"zeros", zeros(300000)},
        {"text", text(120000)},
        {"random", randomBytes(70000)},
        {"map-like", mapLike(200000)},
        {"short periods", [] {
             // matches nearer than their length, which repeat a period of bytes: from two bytes up
             // to one short of the longest match
             Bytes r;
             // Nine copies and a half follow each other for every period, so a run also breaks off
             // in mid-period: 517 gives 4653 bytes and then 258 more.
             for (const std::size_t period : {2u, 3u, 7u, 64u, 300u, 517u}) {
                 const Bytes b = randomBytes(period, static_cast<unsigned>(period));
                 for (int i = 0; i < 9; ++i) r.insert(r.end(), b.begin(), b.end());
                 r.insert(r.end(), b.begin(), b.begin() + static_cast<std::ptrdiff_t>(period / 2));
             }
             return r;
         }()},
        {"long period", [] {
             // a period just over the largest dictionary: matches must never reach past it
             Bytes b = randomBytes(4097, 11);
             Bytes r;
             for (int i = 0; i < 6; ++i) r.insert(r.end(), b.begin(), b.end());
             return r;
         }()},
    };
}

// Adds up 2 to the power of minus the length over all codes. Lengths 1, 2 and 2 give 0.5 + 0.25 +
// 0.25 = 1, a complete code. Less than 1 leaves bit patterns without a meaning; more than 1 cannot
// be free of prefixes. Such sums are exact in a double, so the tests may compare with 1.0.
template <std::size_t N>
double kraftSum(const dcl_format::PrefixCode<N>& code)
{
    double sum = 0;
    for (std::size_t i = 0; i < N; ++i) {
        sum += 1.0 / static_cast<double>(1u << code.length[i]);
    }
    return sum;
}

}  // namespace

TEST(DclTables, EveryCodeIsCompleteAndPrefixFree)
{
    EXPECT_DOUBLE_EQ(kraftSum(dcl_format::literalCode()), 1.0);
    EXPECT_DOUBLE_EQ(kraftSum(dcl_format::lengthCode()), 1.0);
    EXPECT_DOUBLE_EQ(kraftSum(dcl_format::distanceCode()), 1.0);
    // Complete codes fill every decode-table entry.
    for (unsigned i = 0; i < (1u << dcl_format::kLongestLiteralCode); ++i) {
        // The index stands for the next input bits. An entry of length 0 would be a pattern that
        // matches no code, and a decoder could not advance on it.
        ASSERT_NE(dcl_format::literalDecodeTable()[i].length, 0) << i;
    }
}

TEST(DclTables, LengthCodesAreTheFormatsFixedOnes)
{
    // Length 3 has the two-bit code; end marker and the longest lengths the all-zero 7-bit code.
    EXPECT_EQ(dcl_format::lengthCode().length[1], 2);
    EXPECT_EQ(dcl_format::lengthCode().bits[1], 0x3);
    EXPECT_EQ(dcl_format::lengthCode().bits[15], 0x00);
    EXPECT_EQ(dcl_format::distanceCode().bits[0], 0x3);
    EXPECT_EQ(dcl_format::distanceCode().bits[1], 0xD);
    // 519 is one more than the longest match of 518 and serves as the end marker, sharing symbol
    // 15 with the longest lengths. Length 11 shares symbol 8 with length 10, an extra bit telling
    // them apart.
    EXPECT_EQ(dcl_format::lengthSymbol(519), 15u);
    EXPECT_EQ(dcl_format::lengthSymbol(11), 8u);
}

TEST(DclCodec, RoundTripsEveryModeAndDictionarySize)
{
    for (const Sample& s : samples()) {
        for (DclLiteralMode mode : {DclLiteralMode::binary, DclLiteralMode::ascii}) {
            for (unsigned dictionary : kDclDictionarySizes) {
                SCOPED_TRACE(std::string(s.name) + " mode " + std::to_string(int(mode)) + " dict " +
                             std::to_string(dictionary));
                const Bytes packed = implode(s.data, mode, dictionary);
                // Even empty input gives 4 bytes: two of header, then the end marker with 1 flag
                // bit, 7 code bits and 8 extra bits, which fill two more.
                ASSERT_GE(packed.size(), 4u);
                EXPECT_EQ(packed[0], static_cast<std::uint8_t>(mode));
                EXPECT_EQ(packed[1], dcl_format::dictionaryBitsFor(dictionary));
                Bytes back;
                ASSERT_EQ(explode(packed, back), DclResult::ok);
                EXPECT_TRUE(back == s.data);
            }
        }
    }
}

// Exploding straight into a buffer gives the bytes the pieces give, refuses what does not fit and
// never writes past the buffer.
TEST(DclCodec, ExplodeIntoABufferAgreesWithThePieces)
{
    struct Room {
        const char* name;
        std::size_t divisor;   // capacity: the exploded size divided by this, plus `extra`
        std::ptrdiff_t extra;
        bool fits;
    } rooms[] = {{"exact", 1, 0, true}, {"one to spare", 1, 1, true}, {"one short", 1, -1, false}, {"half", 2, 0, false}};
    // These extra bytes behind the capacity are filled with 0xA5, and all 64 must still hold it
    // afterwards. A write past the end then shows in the count without touching foreign memory.
    constexpr std::size_t kGuard = 64;
    for (const Sample& s : samples()) {
        for (DclLiteralMode mode : {DclLiteralMode::binary, DclLiteralMode::ascii}) {
            for (unsigned dictionary : kDclDictionarySizes) {
                const Bytes packed = implode(s.data, mode, dictionary);
                Bytes pieces;
                ASSERT_EQ(explode(packed, pieces), DclResult::ok);
                for (const Room& room : rooms) {
                    SCOPED_TRACE(std::string(s.name) + " mode " + std::to_string(int(mode)) + " dict " +
                                 std::to_string(dictionary) + " room " + room.name);
                    // For the sample of 300000 zeros the capacities are 300000, 300001, 299999 and
                    // 150000.
                    const std::ptrdiff_t wanted = static_cast<std::ptrdiff_t>(pieces.size() / room.divisor) + room.extra;
                    // Empty output has no room that is too small: one short would be -1, and half
                    // would be 0, which fits. Those cases are left out.
                    if (wanted < 0 || (!room.fits && pieces.empty())) {
                        continue;
                    }
                    const auto capacity = static_cast<std::size_t>(wanted);
                    Bytes out(capacity + kGuard, 0xA5);
                    std::size_t position = 0;
                    std::size_t produced = 0;
                    const DclResult r = dclExplodeInto(reader(packed, position), out.data(), capacity, produced);
                    EXPECT_EQ(std::count(out.begin() + static_cast<std::ptrdiff_t>(capacity), out.end(), 0xA5),
                              static_cast<std::ptrdiff_t>(kGuard));
                    if (room.fits) {
                        ASSERT_EQ(r, DclResult::ok);
                        ASSERT_EQ(produced, pieces.size());
                        EXPECT_TRUE(std::equal(pieces.begin(), pieces.end(), out.begin()));
                    } else {
                        EXPECT_EQ(r, DclResult::writeRefused);
                        // After a refusal `produced` may be anything up to the capacity, so only
                        // the bound is checked and not the bytes.
                        EXPECT_LE(produced, capacity);
                    }
                }
            }
        }
    }
}

// Hostile streams: the same verdict and, where one is taken, the same bytes either way.
TEST(DclCodec, ExplodeIntoABufferGivesTheVerdictOfThePiecesOnGarbage)
{
    constexpr std::size_t kLongest = 600;
    // every input bit yields at most one 518-byte match: room for all a stream can hold
    Bytes out(kLongest * 8 * 518);
    std::mt19937 rng(5);
    for (int round = 0; round < 300; ++round) {
        Bytes garbage = randomBytes(1 + rng() % kLongest, static_cast<unsigned>(round + 1000));
        // A random header would mostly be rejected at once. The mode is limited to 0 or 1 and the
        // dictionary bits to 4, 5 or 6, so that the garbage reaches the decoder itself; an input
        // of one byte has no second header byte to set.
        garbage[0] = static_cast<std::uint8_t>(rng() % 2);
        if (garbage.size() > 1) {
            garbage[1] = static_cast<std::uint8_t>(4 + rng() % 3);
        }
        SCOPED_TRACE(round);
        Bytes pieces;
        const DclResult expected = explode(garbage, pieces);
        std::size_t position = 0;
        std::size_t produced = 0;
        // The buffer of 600 * 8 * 518 = 2486400 bytes cannot run out, so a refusal for lack of
        // room cannot hide a difference between the two verdicts.
        ASSERT_EQ(dclExplodeInto(reader(garbage, position), out.data(), out.size(), produced), expected);
        // Output is compared only for streams that decode to the end. After a failure the two ways
        // need not have delivered the same amount.
        if (expected == DclResult::ok) {
            ASSERT_EQ(produced, pieces.size());
            EXPECT_TRUE(std::equal(pieces.begin(), pieces.end(), out.begin()));
        }
    }
}

TEST(DclCodec, CompressesZerosAndTextButBoundsRandomGrowth)
{
    // At 518 bytes a match, 300000 zeros need about 580 matches, so 2000 bytes allow some 27 bits
    // for each.
    EXPECT_LT(implode(zeros(300000)).size(), 2000u);
    EXPECT_LT(implode(text(120000)).size(), 120000u / 5);
    // a literal costs 9 bits: random data grows by an eighth at most, plus the header and marker
    EXPECT_LE(implode(randomBytes(70000)).size(), 70000u * 9 / 8 + 8);
}

TEST(DclCodec, PieceSizesOfTheCallbacksDoNotChangeTheResult)
{
    const Bytes data = text(50000);
    const Bytes whole = implode(data);
    // `whole` was made with the default arguments, so equality also fixes those defaults as binary
    // mode and a dictionary of 4096. Pieces of 777 bytes do not divide the 50000 evenly, so the
    // last one is partly filled.
    EXPECT_EQ(implode(data, DclLiteralMode::binary, 4096, 1), whole);
    EXPECT_EQ(implode(data, DclLiteralMode::binary, 4096, 777), whole);
    Bytes back;
    ASSERT_EQ(explode(whole, back, 1), DclResult::ok);
    EXPECT_EQ(back, data);
}

TEST(DclCodec, ImplodeRejectsUnknownParameters)
{
    Bytes out;
    std::size_t position = 0;
    const Bytes data = text(100);
    EXPECT_EQ(dclImplode(reader(data, position), appender(out), DclLiteralMode::binary, 8192), DclResult::badParameters);
    EXPECT_EQ(dclImplode(reader(data, position), appender(out), static_cast<DclLiteralMode>(2), 4096),
              DclResult::badParameters);
    // Nothing may have been written: the parameters have to be checked before the header goes out.
    EXPECT_TRUE(out.empty());
}

TEST(DclCodec, ExplodeRejectsBadHeaders)
{
    const Bytes good = implode(text(1000));
    // Modes 2 and 0xFF are unknown, and 3, 7 and 0 lie outside the dictionary bits 4 to 6. The
    // rest of the stream stays valid, so only the header can be the cause of the failure.
    struct Case {
        std::uint8_t mode, bits;
    } cases[] = {{2, 6}, {0xFF, 6}, {0, 3}, {0, 7}, {1, 0}};
    for (const Case& c : cases) {
        Bytes bad = good;
        bad[0] = c.mode;
        bad[1] = c.bits;
        Bytes out;
        EXPECT_EQ(explode(bad, out), DclResult::badHeader) << int(c.mode) << " " << int(c.bits);
        EXPECT_TRUE(out.empty());
    }
}

TEST(DclCodec, ExplodeFailsOnEveryTruncation)
{
    const Bytes data = text(3000);
    const Bytes packed = implode(data);
    // Every proper prefix is tried, from no bytes at all to one byte short. The end marker comes
    // last, so no prefix contains all of it and none may pass as complete.
    for (std::size_t n = 0; n < packed.size(); ++n) {
        Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(n));
        Bytes out;
        const DclResult r = explode(cut, out);
        ASSERT_NE(r, DclResult::ok) << "cut at " << n;
        // Bytes decoded before the failure may already have been delivered, but never more than
        // the original held.
        ASSERT_LE(out.size(), data.size());
    }
}

TEST(DclCodec, ExplodeRejectsADistanceBeforeTheStart)
{
    // header (binary, 4096); a literal 'A'; then a match of length 3 at distance 2.
    // Bits, first to last: 0 | 10000010 ('A' = 0x41 LSB first) | 1 | length 3 code (2 bits 1,1) |
    // distance symbol 0 (2 bits 1,1) | 6 low bits of distance-1 = 1.
    std::uint64_t bits = 0;
    unsigned n = 0;
    // Appends `count` bits above those already present, so the first bit put is the lowest one of
    // the first byte, the order in which the stream is read.
    auto put = [&](std::uint32_t v, unsigned count) {
        bits |= static_cast<std::uint64_t>(v) << n;
        n += count;
    };
    put(0, 1);
    put(0x41, 8);
    put(1, 1);
    put(dcl_format::lengthCode().bits[1], dcl_format::lengthCode().length[1]);
    put(dcl_format::distanceCode().bits[0], dcl_format::distanceCode().length[0]);
    // The field holds the distance less one, so 1 means distance 2. Only the single byte 'A' has
    // been produced by then, and the match would begin one byte before the output.
    put(1, 6);
    Bytes stream = {0, 6};
    // The 20 bits fill 3 bytes and 2 more zero bytes follow. The reader therefore does not run dry
    // first, and the verdict must be corrupt data rather than a short stream.
    for (unsigned i = 0; i < (n + 7) / 8 + 2; ++i) {
        stream.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    Bytes out;
    EXPECT_EQ(explode(stream, out), DclResult::corruptData);
}

TEST(DclCodec, ExplodeStopsWhenTheWriterRefuses)
{
    const Bytes packed = implode(zeros(1'000'000));
    std::size_t position = 0;
    std::size_t taken = 0;
    const DclResult r = dclExplode(reader(packed, position), [&](const std::uint8_t*, std::size_t size) {
        // The piece that would pass 100000 bytes is refused and not counted, so `taken` holds
        // accepted bytes only. The verdict must be the writer's refusal although the packed data
        // is sound.
        if (taken + size > 100'000) {
            return false;
        }
        taken += size;
        return true;
    });
    EXPECT_EQ(r, DclResult::writeRefused);
    EXPECT_LE(taken, 100'000u);
}

TEST(DclCodec, ImplodeStopsWhenTheWriterRefuses)
{
    const Bytes data = randomBytes(200000);
    std::size_t position = 0;
    int calls = 0;
    // The writer accepts the first piece and refuses the second. Exactly 2 calls show that nothing
    // more is offered after a refusal; the random input packs badly enough to need a second piece.
    const DclResult r = dclImplode(reader(data, position), [&](const std::uint8_t*, std::size_t) { return ++calls < 2; },
                                   DclLiteralMode::binary, 4096);
    EXPECT_EQ(r, DclResult::writeRefused);
    EXPECT_EQ(calls, 2);
}

TEST(DclCodec, ReaderHandingOutTooMuchIsAFailure)
{
    // Claims one byte more than it was given room for, and writes none. A codec that believed the
    // count would read past its own input buffer, so both directions must stop with readFailed.
    auto greedy = [](std::uint8_t*, std::size_t capacity) { return capacity + 1; };
    Bytes out;
    EXPECT_EQ(dclExplode(greedy, appender(out)), DclResult::readFailed);
    EXPECT_EQ(dclImplode(greedy, appender(out), DclLiteralMode::binary, 4096), DclResult::readFailed);
}

TEST(DclCodec, RandomGarbageNeverCrashesAndOutputStaysBounded)
{
    std::mt19937 rng(99);
    for (int round = 0; round < 300; ++round) {
        Bytes garbage = randomBytes(1 + rng() % 2000, static_cast<unsigned>(round));
        garbage[0] = static_cast<std::uint8_t>(rng() % 2);
        if (garbage.size() > 1) {
            garbage[1] = static_cast<std::uint8_t>(4 + rng() % 3);
        }
        Bytes out;
        // The verdict is ignored because some garbage happens to decode. What counts is that the
        // call returns and that the output keeps within its bound.
        explode(garbage, out);
        // every input bit yields at most one 518-byte match
        ASSERT_LE(out.size(), garbage.size() * 8 * 518);
    }
}
