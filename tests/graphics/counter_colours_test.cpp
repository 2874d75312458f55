// The built-in counter colour schemes and the overlay blend that tints the counter masters.
#include "graphics/counter_colours.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colour_contrast.h"

namespace {

using colour_contrast::contrast;

double distance(std::uint32_t a, std::uint32_t b)
{
    double sum = 0;
    for (int shift : {16, 8, 0}) {
        const double d = double((a >> shift) & 0xFF) - double((b >> shift) & 0xFF);
        sum += d * d;
    }
    return std::sqrt(sum);
}

}  // namespace

TEST(CounterColours, SymbolsAndNumbersReadOnEveryFace)
{
    ASSERT_EQ(defaultCounterColourSchemes.size(), 110u);
    for (size_t s = 0; s < defaultCounterColourSchemes.size(); ++s) {
        const CounterColourScheme& c = defaultCounterColourSchemes[s];
        for (std::uint32_t colour : {c.outside, c.inside, c.units, c.numbers})
            EXPECT_EQ(colour & 0xFF000000u, 0u) << "scheme " << s;
        EXPECT_GE(contrast(c.units, c.inside), 4.5) << "scheme " << s;
        EXPECT_GE(contrast(c.numbers, c.inside), 4.5) << "scheme " << s;
        // The counter strip finds the numbers colour by the first scheme whose colour is 0.
        EXPECT_NE(c.numbers, 0u) << "scheme " << s;
    }
}

TEST(CounterColours, FamiliesAreDistinctAndTheSamplesForcesApart)
{
    // Base faces of different families at least 30 apart in RGB; the two forces of the sample
    // (schemes 0 and 5) twice that.
    constexpr double kFamilyDistance = 30.0;
    for (int a = 0; a < kCounterColourFamilies; ++a)
        for (int b = a + 1; b < kCounterColourFamilies; ++b)
            EXPECT_GE(distance(defaultCounterColourSchemes[size_t(a * 5)].inside,
                               defaultCounterColourSchemes[size_t(b * 5)].inside),
                      kFamilyDistance)
                << counterColourFamilyNames[size_t(a)] << " / " << counterColourFamilyNames[size_t(b)];
    EXPECT_GE(distance(defaultCounterColourSchemes[0].inside, defaultCounterColourSchemes[5].inside), 2 * kFamilyDistance);
    EXPECT_GE(distance(defaultCounterColourSchemes[0].outside, defaultCounterColourSchemes[5].outside), kFamilyDistance);
}

TEST(CounterColours, VariantsOfAFamilyDiffer)
{
    for (int f = 0; f < kCounterColourFamilies; ++f)
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b) {
                const CounterColourScheme& x = defaultCounterColourSchemes[size_t(f * 5 + a)];
                const CounterColourScheme& y = defaultCounterColourSchemes[size_t(f * 5 + b)];
                EXPECT_TRUE(x.inside != y.inside || x.outside != y.outside) << "family " << f << " " << a << "/" << b;
            }
}

TEST(CounterColours, OverlayBlendOfWholeColours)
{
    struct Case {
        std::uint32_t background, colour, out;
    };
    const Case cases[] = {
        {0x808080, 0x3A6FD0, 0x3B70D1},  // the middle grey and up lighten: 255 - 2 (255 - b)(255 - c) / 255
        {0x7F7F7F, 0x3A6FD0, 0x396ECF},  // below it darken: 2 b c / 255
        {0x000000, 0xC83A32, 0x000000},  // black stays black
        {0xFFFFFF, 0xC83A32, 0xFFFFFF},  // white stays white
        {0x00FF80, 0xFFFFFF, 0x00FFFF},  // each channel on its own
        {0x40C000, 0x000000, 0x008100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(overlayBlendRgb(c.background, c.colour), c.out) << std::hex << c.background << " " << c.colour;
    // The grey 128 and 127 give the colour itself, within one level, so the masters' middle grey
    // shows the scheme as chosen.
    for (const CounterColourScheme& s : defaultCounterColourSchemes)
        for (std::uint32_t grey : {0x808080u, 0x7F7F7Fu})
            EXPECT_LE(distance(overlayBlendRgb(grey, s.inside), s.inside), 2.0);
}
