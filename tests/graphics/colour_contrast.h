// Contrast of two colours as readers of small text judge it (relative luminance, 1 … 21), for
// the tests of counter colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace colour_contrast {

inline double channelLight(std::uint32_t rgb, int shift)
{
    const double v = ((rgb >> shift) & 0xFF) / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

inline double luminance(std::uint32_t rgb)
{
    return 0.2126 * channelLight(rgb, 16) + 0.7152 * channelLight(rgb, 8) + 0.0722 * channelLight(rgb, 0);
}

// 0x00RRGGBB colours.
inline double contrast(std::uint32_t a, std::uint32_t b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace colour_contrast
