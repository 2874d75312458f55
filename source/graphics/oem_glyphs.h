// The 8 x 8 bitmap font's glyphs: the sheets are laid out by code page 850 codes, texts arrive
// as Windows-1252 bytes, and this one table joins the two.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Glyph of each Windows-1252 byte 128..255 (bytes below 128 are their own glyph). The curly
// quotes fall back on the straight ones.
extern const std::array<std::uint8_t, 128> oemGlyphTable;

constexpr int kBitmapGlyphSize = 8;
constexpr int kBitmapGlyphPitch = 9;
constexpr int kBitmapGlyphsPerRow = 35;

int bitmapGlyphForByte(unsigned char byte);
// The glyph numbers of a UTF-8 text, one per Windows-1252 byte.
std::string bitmapGlyphs(std::string_view utf8);
// Where glyph n lies in a font sheet.
struct GlyphOrigin {
    int x;
    int y;
};
constexpr GlyphOrigin bitmapGlyphOrigin(int glyph)
{
    return {(glyph % kBitmapGlyphsPerRow) * kBitmapGlyphPitch + 1, (glyph / kBitmapGlyphsPerRow) * kBitmapGlyphPitch + 1};
}
