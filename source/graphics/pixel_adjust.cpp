// Opacity and saturation/value adjustments of picture pixels.
#include "graphics/pixel_adjust.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using platform::Pixel;

// Only the top byte of `alpha` is used, so a caller can pass the whole old pixel to keep its
// opacity. The three channels must already lie in 0..255, as a larger one would spill into its
// neighbour.
Pixel withChannels(Pixel alpha, int r, int g, int b)
{
    return (alpha & 0xFF000000u) | (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) |
           static_cast<Pixel>(b);
}

// One channel back from 0..1: clamped, then rounded by adding a half inside the range.
int channelOf(double v)
{
    const double scaled = v * 255.0;
    if (scaled <= 0.0)
        return 0;
    if (scaled >= 255.0)
        return 255;
    // The cast truncates, so the half makes it round: 0.5 gives 127.5, then 128. The two returns
    // above keep the sum below 256.
    return static_cast<int>(scaled + 0.5);
}

}  // namespace

bool hasTransparency(const platform::Surface& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const Pixel* row = image.row(y);
        // A missing row ends the scan with the same answer as an opaque or empty picture.
        if (row == nullptr)
            return false;
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] >> 24) != 0xFF)
                return true;
    }
    return false;
}

void applyOpacity(platform::Surface& image, int alpha)
{
    // The transparency test lets the loop overwrite alpha instead of combining it. It also means a
    // second call does nothing once the first has made the picture translucent.
    if (alpha == 255 || image.width() < 1 || hasTransparency(image))
        return;
    alpha = std::clamp(alpha, 0, 255);
    // The constant lies just above 1/255, so truncation does not lose a step at full strength:
    // channel 255 at alpha 128 gives 128, and 200 gives 100. No channel ends up above alpha, as
    // premultiplied colours require.
    const double factor = alpha * 0.003921569;
    for (int y = 0; y < image.height(); ++y) {
        Pixel* row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            const Pixel p = row[x];
            const auto scale = [&](int shift) { return static_cast<int>(((p >> shift) & 0xFF) * factor); };
            row[x] = withChannels(static_cast<Pixel>(alpha) << 24, scale(16), scale(8), scale(0));
        }
    }
}

void adjustSaturationValue(platform::Surface& image, int saturationPercent, int valuePercent)
{
    const double saturationScale = saturationPercent * 0.01;
    const double valueScale = valuePercent * 0.01;
    for (int y = 0; y < image.height(); ++y) {
        Pixel* row = image.row(y);
        if (row == nullptr)
            return;
        for (int x = 0; x < image.width(); ++x) {
            const Pixel p = row[x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const int high = std::max({r, g, b});
            const int low = std::min({r, g, b});
            double value = high / 255.0;
            // Black and greys get saturation 0 here, which also avoids dividing by a zero `high`.
            double saturation = high == 0 || high == low ? 0.0 : 1.0 - static_cast<double>(low) / high;
            double hue = 0.0;
            // Hue counts in sixths of a circle from the highest channel: red 0, green 2, blue 4.
            // For (200, 50, 100) it is -50 / 150, a sixth of that is -0.056, and the wrap makes it
            // 0.944.
            if (high != low) {
                const double span = high - low;
                if (r == high)
                    hue = (g - b) / span;
                else if (g == high)
                    hue = (b - r) / span + 2.0;
                else
                    hue = (r - g) / span + 4.0;
                hue /= 6.0;
                if (hue < 0.0)
                    hue += 1.0;
            }
            // Neither product is capped here. Saturation 0.75 at 200 percent becomes 1.5 and makes
            // `pv` negative, which channelOf turns into 0.
            saturation *= saturationScale;
            value *= valueScale;
            // Without saturation the hue no longer matters, and the grey follows the highest
            // channel, not an average.
            if (saturation <= 0.0) {
                const int grey = static_cast<int>(std::clamp(value * 255.0, 0.0, 255.0));
                row[x] = withChannels(p, grey, grey, grey);
                continue;
            }
            // The whole part picks the pair of neighbouring main colours, the fraction the place
            // between them. Hue 0.944 gives sector 5 and fraction 0.667, so unscaled (200, 50,
            // 100) comes back as value, `pv`, `qv`.
            const double h6 = hue * 6.0;
            const int sector = static_cast<int>(std::floor(h6)) % 6;
            const double f = h6 - std::floor(h6);
            const double pv = value * (1.0 - saturation);
            const double qv = value * (1.0 - saturation * f);
            const double tv = value * (1.0 - saturation * (1.0 - f));
            double rr = 0, gg = 0, bb = 0;
            switch (sector) {
            case 0: rr = value, gg = tv, bb = pv; break;
            case 1: rr = qv, gg = value, bb = pv; break;
            case 2: rr = pv, gg = value, bb = tv; break;
            case 3: rr = pv, gg = qv, bb = value; break;
            case 4: rr = tv, gg = pv, bb = value; break;
            default: rr = value, gg = pv, bb = qv; break;
            }
            row[x] = withChannels(p, channelOf(rr), channelOf(gg), channelOf(bb));
        }
    }
}
