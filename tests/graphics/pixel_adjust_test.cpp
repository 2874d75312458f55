// Opacity and brightness/colour-strength adjustments of loaded pictures.
#include "graphics/pixel_adjust.h"

#include <gtest/gtest.h>

namespace {

// Checks picture adjustments that change a surface in place, on pictures of one or two pixels so
// that each result can be worked out by hand. Pixels are written as alpha, red, green, blue.
platform::Surface onePixel(platform::Pixel p)
{
    platform::Surface s(1, 1);
    s.fill(p);
    return s;
}

}  // namespace

TEST(PixelAdjust, AdjustSaturationValue_AsATable)
{
    struct Case {
        platform::Pixel in;
        int saturation;
        int value;
        platform::Pixel out;
    };
    // Saturation scales each channel's distance from the largest one: at 50, 200,100,50 becomes
    // 200,150,125. Grey has no such distance, so even 300 leaves it alone.
    const Case cases[] = {
        {0xFFC86432u, 100, 100, 0xFFC86432u},  // unchanged
        {0xFFC86432u, 100, 50, 0xFF643219u},   // value halved: 200,100,50 -> 100,50,25
        {0xFFC86432u, 0, 100, 0xFFC8C8C8u},    // no saturation: grey of the value, truncated
        {0xFFC86432u, 50, 100, 0xFFC8967Du},   // half saturation
        {0xFF808080u, 300, 100, 0xFF808080u},  // grey stays grey
        {0x80402010u, 100, 200, 0x80804020u},  // alpha kept
        {0xFFFFFFFFu, 100, 200, 0xFFFFFFFFu},  // clamped
    };
    for (const Case& c : cases) {
        platform::Surface s = onePixel(c.in);
        adjustSaturationValue(s, c.saturation, c.value);
        EXPECT_EQ(s.pixelAt(0, 0), c.out) << std::hex << c.in << std::dec << " s " << c.saturation << " v " << c.value;
    }
}

TEST(PixelAdjust, ApplyOpacity_PremultipliesOpaquePicturesOnly)
{
    platform::Surface opaque = onePixel(0xFFFF8040u);
    applyOpacity(opaque, 128);
    // Alpha becomes 128 and the colours shrink with it: 0x80 gives 128 * 128 / 255 = 64.25, stored
    // as 0x40.
    EXPECT_EQ(opaque.pixelAt(0, 0), 0x80804020u);

    platform::Surface translucent(2, 1);
    translucent.setPixelAt(0, 0, 0xFFFF8040u);
    // This one translucent pixel makes the whole picture count as transparent, so its opaque
    // neighbour must stay unchanged too.
    translucent.setPixelAt(1, 0, 0x7F7F0000u);
    EXPECT_TRUE(hasTransparency(translucent));
    applyOpacity(translucent, 128);
    EXPECT_EQ(translucent.pixelAt(0, 0), 0xFFFF8040u);

    platform::Surface full = onePixel(0xFF102030u);
    applyOpacity(full, 255);
    EXPECT_EQ(full.pixelAt(0, 0), 0xFF102030u);
    EXPECT_FALSE(hasTransparency(full));
}
