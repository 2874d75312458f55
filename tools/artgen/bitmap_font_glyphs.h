// The 8 x 8 bitmap font's glyphs as pixel rows, by Unicode character: our own letters and
// figures, accented letters composed from a letter and its mark, lines and shades by rule.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// Row y's pixels in bits 7 (left) … 0 (right).
using GlyphRows = std::array<std::uint8_t, 8>;

// The glyph of a character; none for one the font has no drawing of.
std::optional<GlyphRows> bitmapFontGlyph(char32_t character);
// The character of a code page 850 code.
char32_t codePage850Character(int code);
// The character of a Windows-1252 byte; none for the controls and the five bytes that have none.
std::optional<char32_t> windows1252Character(int byte);
