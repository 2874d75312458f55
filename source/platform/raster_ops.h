// Raster operations as GDI defines them (ternary codes over pattern, source and destination bits),
// applied literally to rows of pixels.
#pragma once

#include "platform/color.h"

#include <cstdint>

namespace platform {

// The codes are GDI's own, so values read from old tables keep their meaning.
enum class RasterOp : std::uint32_t {
    SrcCopy = 0x00CC0020,      // D = S
    SrcPaint = 0x00EE0086,     // D = S | D
    SrcAnd = 0x008800C6,       // D = S & D
    SrcInvert = 0x00660046,    // D = S ^ D
    SrcErase = 0x00440328,     // D = S & ~D
    NotSrcCopy = 0x00330008,   // D = ~S
    NotSrcErase = 0x001100A6,  // D = ~(S | D)
    MergeCopy = 0x00C000CA,    // D = P & S
    MergePaint = 0x00BB0226,   // D = ~S | D
    PatCopy = 0x00F00021,      // D = P
    PatPaint = 0x00FB0A09,     // D = P | ~S | D
    PatInvert = 0x005A0049,    // D = P ^ D
    DstInvert = 0x00550009,    // D = ~D
    Blackness = 0x00000042,    // D = 0
    Whiteness = 0x00FF0062,    // D = 1
};

// The truth-table byte of a code: bit (P*4 + S*2 + D) holds the result for those input bits.
constexpr std::uint8_t ropIndex(RasterOp op) { return static_cast<std::uint8_t>((static_cast<std::uint32_t>(op) >> 16) & 0xFF); }
bool ropUsesSource(RasterOp op);
bool ropUsesPattern(RasterOp op);

// Any ternary operation on 32 bits, evaluated bit by bit from its truth table.
std::uint32_t evaluateRop3(std::uint8_t index, std::uint32_t pattern, std::uint32_t source, std::uint32_t destination);

// One row of a colour surface. The operation works on the colour bits; the result is opaque
// (alpha 0xFF), since GDI's raster operations know only opaque colours. SrcCopy is the exception:
// it copies whole pixels, alpha included, so pictures with alpha survive copies and scrolling.
// src may be null when the operation does not use the source; dst and src must not overlap
// unless they are the same row (in-place operations on an identical row are safe).
void rasterOpRow(Pixel* dst, const Pixel* src, int count, RasterOp op, Pixel pattern);

// One row of a mask (one byte per pixel).
void rasterOpRow8(std::uint8_t* dst, const std::uint8_t* src, int count, RasterOp op, std::uint8_t pattern);

}  // namespace platform
