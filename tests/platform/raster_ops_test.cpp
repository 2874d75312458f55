// Raster operations: each code's result on colour rows and mask rows, and the alpha rule.
#include "platform/raster_ops.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace platform;

namespace {

// Checks the raster operations against a table that pairs each code with a plain formula over
// pattern p, source s and destination d. The same table drives three tests: single values through
// evaluateRop3, rows of 32-bit colour pixels through rasterOpRow, and rows of mask bytes through
// rasterOpRow8. An operation added to the table is therefore covered in all three. The last test
// asks separately which operations read the source or the pattern.
struct RopCase {
    const char* name;
    RasterOp op;
    std::uint32_t (*expect)(std::uint32_t p, std::uint32_t s, std::uint32_t d);
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// RopCase.
const RopCase kRops[] = {
    {"SrcCopy", RasterOp::SrcCopy, [](std::uint32_t, std::uint32_t s, std::uint32_t) { return s; }},
    {"SrcPaint", RasterOp::SrcPaint, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s | d; }},
    {"SrcAnd", RasterOp::SrcAnd, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s & d; }},
    {"SrcInvert", RasterOp::SrcInvert, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s ^ d; }},
    {"SrcErase", RasterOp::SrcErase, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s & ~d; }},
    {"NotSrcCopy", RasterOp::NotSrcCopy, [](std::uint32_t, std::uint32_t s, std::uint32_t) { return ~s; }},
    {"NotSrcErase", RasterOp::NotSrcErase, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return ~(s | d); }},
    {"MergeCopy", RasterOp::MergeCopy, [](std::uint32_t p, std::uint32_t s, std::uint32_t) { return p & s; }},
    {"MergePaint", RasterOp::MergePaint, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return ~s | d; }},
    {"PatCopy", RasterOp::PatCopy, [](std::uint32_t p, std::uint32_t, std::uint32_t) { return p; }},
    {"PatPaint", RasterOp::PatPaint, [](std::uint32_t p, std::uint32_t s, std::uint32_t d) { return p | ~s | d; }},
    {"PatInvert", RasterOp::PatInvert, [](std::uint32_t p, std::uint32_t, std::uint32_t d) { return p ^ d; }},
    {"DstInvert", RasterOp::DstInvert, [](std::uint32_t, std::uint32_t, std::uint32_t d) { return ~d; }},
    {"Blackness", RasterOp::Blackness, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0u; }},
    {"Whiteness", RasterOp::Whiteness, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0xFFFFFFFFu; }},
};

}  // namespace

TEST(RasterOps, TruthTablesMatchTheirFormulas)
{
    // In each byte, F0, CC and AA run through all eight combinations of a pattern, source and
    // destination bit, so one evaluation covers the full truth table. SrcAnd, for example, gives
    // CC & AA = 88.
    const std::uint32_t p = 0x00F0F0F0u, s = 0x00CCCCCCu, d = 0x00AAAAAAu;
    for (const RopCase& c : kRops)
        EXPECT_EQ(evaluateRop3(ropIndex(c.op), p, s, d), c.expect(p, s, d)) << c.name;
}

TEST(RasterOps, ColourRowsGiveOpaqueResultsOfTheColourBits)
{
    // The last source pixel has alpha 0x80, to show whether source alpha leaks into a result.
    const Pixel src[3] = {0xFF123456u, 0xFF00FF00u, 0x80402010u};
    const Pixel dstStart[3] = {0xFF0F0F0Fu, 0xFFFFFFFFu, 0xFF000000u};
    const Pixel pattern = 0xFF336699u;
    for (const RopCase& c : kRops) {
        // The operation writes over its destination, so each case starts from a new copy.
        Pixel dst[3] = {dstStart[0], dstStart[1], dstStart[2]};
        rasterOpRow(dst, src, 3, c.op, pattern);
        for (int i = 0; i < 3; ++i) {
            // The formula counts only for the 24 colour bits; alpha is set to FF. SrcInvert on the
            // first pixel gives 123456 ^ 0F0F0F = 1D3B59, so 0xFF1D3B59.
            Pixel want = (c.expect(pattern, src[i], dstStart[i]) & 0xFFFFFFu) | 0xFF000000u;
            if (c.op == RasterOp::SrcCopy)
                want = src[i];  // whole pixels, alpha included
            EXPECT_EQ(dst[i], want) << c.name << " pixel " << i;
        }
    }
}

TEST(RasterOps, MaskRowsWorkOnWholeBytes)
{
    // The two rows together give the four pairs of black and white for source and destination.
    const std::uint8_t src[4] = {0x00, 0xFF, 0x00, 0xFF};
    const std::uint8_t dstStart[4] = {0x00, 0x00, 0xFF, 0xFF};
    for (const RopCase& c : kRops) {
        std::uint8_t dst[4] = {dstStart[0], dstStart[1], dstStart[2], dstStart[3]};
        rasterOpRow8(dst, src, 4, c.op, 0xFF);
        // The formulas work on 32 bits, so the result is cut to a byte: ~0 becomes 0xFF.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dst[i], static_cast<std::uint8_t>(c.expect(0xFF, src[i], dstStart[i])) & 0xFF)
                << c.name << " pixel " << i;
    }
}

TEST(RasterOps, SourceAndPatternUseIsReadFromTheCode)
{
    // An operation uses an operand when its result can change with it: MergeCopy is p & s and
    // needs the source, while PatCopy is p whatever the source holds.
    EXPECT_TRUE(ropUsesSource(RasterOp::SrcAnd));
    EXPECT_TRUE(ropUsesSource(RasterOp::MergeCopy));
    EXPECT_FALSE(ropUsesSource(RasterOp::PatCopy));
    EXPECT_FALSE(ropUsesSource(RasterOp::DstInvert));
    EXPECT_FALSE(ropUsesSource(RasterOp::Blackness));
    EXPECT_TRUE(ropUsesPattern(RasterOp::PatInvert));
    EXPECT_FALSE(ropUsesPattern(RasterOp::SrcCopy));
}
