// Literal raster operations on rows: fast loops for the common codes, the truth table for the rest.
#include "platform/raster_ops.h"

#include <cstring>

namespace platform {

namespace {

// Combines a row of source pixels, a pattern and the destination row in place, for 32-bit colour
// and for 8-bit masks. Codes with their own case run a direct loop; the rest reach evaluateRop3,
// which works from the truth-table byte that ropIndex takes out of the code. Nothing is kept
// between calls.
constexpr std::uint32_t kColorBits = 0x00FFFFFFu;
constexpr std::uint32_t kOpaque = 0xFF000000u;

}  // namespace

bool ropUsesSource(RasterOp op)
{
    // For SrcCopy the table is 0xCC: the halves give 0x33 and 0x00, so the source matters. For
    // PatCopy, 0xF0, both give 0x30, so it does not.
    const std::uint8_t i = ropIndex(op);
    // The result depends on S when swapping S changes the table: compare the S=1 and S=0 halves.
    return ((i >> 2) & 0x33) != (i & 0x33);
}

bool ropUsesPattern(RasterOp op)
{
    const std::uint8_t i = ropIndex(op);
    // P selects the high or low nibble: PatInvert, 0x5A, has 5 against A and needs the pattern;
    // SrcCopy, 0xCC, has C twice.
    return ((i >> 4) & 0x0F) != (i & 0x0F);
}

std::uint32_t evaluateRop3(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    std::uint32_t result = 0;
    // Each set table bit adds the positions where p, s and d match that bit's inputs, 32 at a
    // time. For 0x88, bits 3 and 7 give (~p & s & d) | (p & s & d), which is s & d.
    for (int bit = 0; bit < 8; ++bit) {
        if ((index >> bit) & 1) {
            const std::uint32_t pt = (bit & 4) ? p : ~p;
            const std::uint32_t st = (bit & 2) ? s : ~s;
            const std::uint32_t dt = (bit & 1) ? d : ~d;
            result |= pt & st & dt;
        }
    }
    return result;
}

void rasterOpRow(Pixel* dst, const Pixel* src, int count, RasterOp op, Pixel pattern)
{
    if (count <= 0)
        return;
    switch (op) {
    case RasterOp::SrcCopy:
        if (dst != src)
            std::memmove(dst, src, static_cast<std::size_t>(count) * sizeof(Pixel));
        return;
    case RasterOp::SrcAnd:
        for (int i = 0; i < count; ++i)
            dst[i] = ((src[i] & dst[i]) & kColorBits) | kOpaque;
        return;
    case RasterOp::SrcPaint:
        for (int i = 0; i < count; ++i)
            dst[i] = ((src[i] | dst[i]) & kColorBits) | kOpaque;
        return;
    case RasterOp::SrcInvert:
        for (int i = 0; i < count; ++i)
            dst[i] = ((src[i] ^ dst[i]) & kColorBits) | kOpaque;
        return;
    case RasterOp::NotSrcCopy:
        for (int i = 0; i < count; ++i)
            dst[i] = (~src[i] & kColorBits) | kOpaque;
        return;
    case RasterOp::PatCopy:
        for (int i = 0; i < count; ++i)
            dst[i] = (pattern & kColorBits) | kOpaque;
        return;
    default:
        break;
    }
    const std::uint8_t index = ropIndex(op);
    const bool usesSource = ropUsesSource(op);
    for (int i = 0; i < count; ++i) {
        // src is touched only when the table depends on it, so it may be null for codes such as
        // DstInvert.
        const std::uint32_t s = usesSource ? src[i] : 0;
        dst[i] = (evaluateRop3(index, pattern, s, dst[i]) & kColorBits) | kOpaque;
    }
}

void rasterOpRow8(std::uint8_t* dst, const std::uint8_t* src, int count, RasterOp op, std::uint8_t pattern)
{
    if (count <= 0)
        return;
    switch (op) {
    case RasterOp::SrcCopy:
        if (dst != src)
            std::memmove(dst, src, static_cast<std::size_t>(count));
        return;
    case RasterOp::SrcAnd:
        for (int i = 0; i < count; ++i)
            dst[i] = static_cast<std::uint8_t>(src[i] & dst[i]);
        return;
    case RasterOp::SrcPaint:
        for (int i = 0; i < count; ++i)
            dst[i] = static_cast<std::uint8_t>(src[i] | dst[i]);
        return;
    case RasterOp::NotSrcCopy:
        for (int i = 0; i < count; ++i)
            dst[i] = static_cast<std::uint8_t>(~src[i]);
        return;
    default:
        break;
    }
    const std::uint8_t index = ropIndex(op);
    const bool usesSource = ropUsesSource(op);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = usesSource ? src[i] : 0;
        // The evaluation inverts all 32 bits, so the upper 24 may come out set; the cast keeps the
        // mask byte.
        dst[i] = static_cast<std::uint8_t>(evaluateRop3(index, pattern, s, dst[i]));
    }
}

}  // namespace platform
