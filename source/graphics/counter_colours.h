// The counter colours: the built-in colour schemes a scenario starts from, and the overlay blend
// that tints the grey counter masters with a scheme's colours (the program's counter sheets and
// the art generator's previews use the same one).
#pragma once

#include <array>
#include <cstdint>

// One scheme, four colours as 0x00RRGGBB: the counter's rim, its face, the unit symbol, and the
// numbers printed on it.
struct CounterColourScheme {
    std::uint32_t outside;
    std::uint32_t inside;
    std::uint32_t units;
    std::uint32_t numbers;
};

inline constexpr int kCounterColourSchemeCount = 110;
// Schemes come in families of five (a colour group, 0 … 21): base face, lighter face, darker
// face, contrasting rim, light rim.
inline constexpr int kCounterColourVariants = 5;
inline constexpr int kCounterColourFamilies = kCounterColourSchemeCount / kCounterColourVariants;

extern const std::array<CounterColourScheme, kCounterColourSchemeCount> defaultCounterColourSchemes;
// The family names, for review sheets and editors ("field grey", "khaki" …).
extern const std::array<const char*, kCounterColourFamilies> counterColourFamilyNames;

// Overlay blend of a background channel (base) with a colour channel: the grey 128 gives the
// colour itself, darker greys darken it and lighter ones lighten it, so the masters' bevel shows
// in every scheme.
constexpr int overlayBlend(int base, int blend)
{
    return base < 128 ? 2 * base * blend / 255 : 255 - 2 * (255 - base) * (255 - blend) / 255;
}

// The overlay blend of every channel of a 0x00RRGGBB background with a 0x00RRGGBB colour.
constexpr std::uint32_t overlayBlendRgb(std::uint32_t background, std::uint32_t colour)
{
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8)
        out |= static_cast<std::uint32_t>(
                   overlayBlend(static_cast<int>((background >> shift) & 0xFF), static_cast<int>((colour >> shift) & 0xFF)))
               << shift;
    return out;
}
