// Colour byte order: COLORREF against pixels and ini texts.
#include "platform/color.h"

#include <gtest/gtest.h>

using namespace platform;

// Pins down the byte layouts behind colour handling: a ColorRef holds red in its low byte, while
// pixels and ini numbers hold red above green and blue. Inversion and premultiplied alpha are
// checked against exact results as well.
TEST(Color, ColorRefKeepsRedInTheLowByte)
{
    const ColorRef c = rgb(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(getR(c), 0x12);
    EXPECT_EQ(getG(c), 0x34);
    EXPECT_EQ(getB(c), 0x56);
    EXPECT_EQ(pixelFromColor(c), 0xFF123456u);
    EXPECT_EQ(colorFromPixel(0xFF123456u), c);
}

TEST(Color, IniTextsSwapRedAndBlue)
{
    EXPECT_EQ(colorFromRrggbb(0xFF0000u), rgb(255, 0, 0));
    EXPECT_EQ(colorFromRrggbb(0xCEFFFFu), rgb(0xCE, 0xFF, 0xFF));
    EXPECT_EQ(rrggbbFromColor(rgb(0xEF, 0xD8, 0x14)), 0xEFD814u);
}

TEST(Color, DashedPenBackgroundIsTheInvertedColour)
{
    EXPECT_EQ(invertColor(rgb(255, 0, 0)), rgb(0, 255, 255));
    // The top byte is dropped on inversion: 255 - 1, 255 - 2 and 255 - 3 give 254, 253, 252 with
    // nothing above blue.
    EXPECT_EQ(invertColor(0xFF000000u | rgb(1, 2, 3)), rgb(254, 253, 252));
}

TEST(Color, PremultipliedRoundsToNearest)
{
    EXPECT_EQ(premultiplied(255, 255, 255, 128), 0x80808080u);
    EXPECT_EQ(premultiplied(200, 100, 0, 255), 0xFFC86400u);
    EXPECT_EQ(premultiplied(200, 100, 50, 0), 0u);
}
