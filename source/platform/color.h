// Colours as the game stores them (COLORREF order 0x00BBGGRR) and the pixels surfaces hold.
#pragma once

#include <cstdint>

namespace platform {

// A colour in the byte order the game's files and tables use: red in the low byte, then green,
// then blue; the top byte is zero.
using ColorRef = std::uint32_t;

// A 32-bit surface pixel: premultiplied alpha in the top byte, then red, green, blue.
using Pixel = std::uint32_t;

// Returned by pixel reads outside a surface, as GDI's CLR_INVALID.
inline constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;

constexpr ColorRef rgb(int r, int g, int b)
{
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

constexpr int getR(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int getG(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int getB(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// The background colour that dotted and dashed pens use: every colour bit flipped.
constexpr ColorRef invertColor(ColorRef c) { return (c ^ 0xFFFFFFu) & 0xFFFFFFu; }

// Ini texts write colours as 0xRRGGBB; the game keeps them with red and blue swapped.
constexpr ColorRef colorFromRrggbb(std::uint32_t v)
{
    return rgb(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
}
constexpr std::uint32_t rrggbbFromColor(ColorRef c)
{
    return (static_cast<std::uint32_t>(getR(c)) << 16) | (static_cast<std::uint32_t>(getG(c)) << 8)
        | static_cast<std::uint32_t>(getB(c));
}

// An opaque pixel of the colour.
constexpr Pixel pixelFromColor(ColorRef c) { return 0xFF000000u | rrggbbFromColor(c); }

// The colour bytes of a pixel as stored (premultiplied, so a half-transparent red reads darker),
// which is what a GDI pixel read of a 32-bit bitmap returns.
constexpr ColorRef colorFromPixel(Pixel p) { return colorFromRrggbb(p & 0xFFFFFFu); }

constexpr int pixelAlpha(Pixel p) { return static_cast<int>(p >> 24); }

// A pixel from straight (not premultiplied) components.
constexpr Pixel premultiplied(int r, int g, int b, int a)
{
    auto mul = [](int c, int alpha) { int t = c * alpha + 128; return (t + (t >> 8)) >> 8; };
    return (static_cast<Pixel>(a & 0xFF) << 24) | (static_cast<Pixel>(mul(r & 0xFF, a & 0xFF)) << 16)
        | (static_cast<Pixel>(mul(g & 0xFF, a & 0xFF)) << 8) | static_cast<Pixel>(mul(b & 0xFF, a & 0xFF));
}

}  // namespace platform
