// Counter sheets: the overlay blend, the colourized layers and symbols, the numbers bands, and
// sheets for exactly the schemes in use in play but all of them in the map editor.
#include "graphics/counter_sheets.h"

#include "graphics/standard_bitmaps.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "picture_fixture.h"
#include "support/scenario_builder.h"

using zarvonne::test::ScenarioBuilder;

namespace {

platform::Surface flat(int width, int height, platform::Pixel p)
{
    platform::Surface s(width, height);
    s.fill(p);
    return s;
}

}  // namespace

TEST(CounterSheets, OverlayBlend_BelowAndAbove128)
{
    struct Case {
        int base;
        int blend;
        int out;
    };
    const Case cases[] = {
        {0, 200, 0}, {100, 255, 200}, {127, 128, 127}, {128, 128, 129}, {200, 0, 145}, {255, 17, 255}, {64, 64, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(overlayBlend(c.base, c.blend), c.out) << c.base << " " << c.blend;
}

TEST(CounterSheets, LayersAndSymbols_OnlyWhereTheMaskOrAlphaSays)
{
    platform::Surface canvas = flat(2, 1, 0);
    platform::Surface mask(2, 1);
    mask.setPixelAt(0, 0, 0xFF010000u);  // red byte set
    mask.setPixelAt(1, 0, 0xFF00FFFFu);  // no red: skipped
    const platform::Surface background = flat(1, 1, 0x80648000u);  // smaller: read modulo its size
    colourizeCounterLayer(canvas, mask, background, 0x00FF8040u);
    EXPECT_EQ(canvas.pixelAt(0, 0), 0x80000000u | (static_cast<platform::Pixel>(overlayBlend(0x64, 0xFF)) << 16) |
                                        (static_cast<platform::Pixel>(overlayBlend(0x80, 0x80)) << 8) |
                                        static_cast<platform::Pixel>(overlayBlend(0x00, 0x40)));
    EXPECT_EQ(canvas.pixelAt(1, 0), 0u);

    platform::Surface sheet = flat(2, 1, 0xFF000000u);
    platform::Surface units(2, 1);
    units.setPixelAt(0, 0, 0x80000000u);  // alpha 128
    units.setPixelAt(1, 0, 0x00000000u);
    overlayCounter(sheet, units, 0x00FF00FFu);
    EXPECT_EQ(sheet.pixelAt(0, 0), 0xFF800080u);
    EXPECT_EQ(sheet.pixelAt(1, 0), 0xFF000000u);
}

TEST(CounterSheets, Numbers_Value119GivesTheSchemesColour_238TwiceCut)
{
    ScenarioBuilder world;
    unitColorSets[0].numbers = 0x00402010;
    unitColorSets[3].numbers = 0x00C86432;
    UberBitmap source;
    auto picture = std::make_shared<platform::Surface>(3, 2);
    picture->setPixelAt(0, 0, 0xFF777777u);  // 119
    picture->setPixelAt(1, 0, 0xFFEEEEEEu);  // 238
    picture->setPixelAt(2, 0, 0xFF00EEEEu);  // no red: copied
    source.current.image = picture;
    source.current.width = 3;
    source.current.height = 2;
    ASSERT_TRUE(cloneNumbers(source));
    const platform::Surface& sheet = *counterNumbers.current.image;
    EXPECT_EQ(sheet.height(), 220);
    EXPECT_EQ(sheet.pixelAt(0, 0), 0xFF402010u);
    EXPECT_EQ(sheet.pixelAt(0, 6), 0xFFC86432u);
    EXPECT_EQ(sheet.pixelAt(1, 6), 0xFFFFC864u);
    EXPECT_EQ(sheet.pixelAt(2, 6), 0xFF00EEEEu);
    counterNumbers.disposeBitmaps();
}

TEST_F(PictureTest, CounterSheets_ForTheSchemesInUseInPlay_AllInTheEditor)
{
    ScenarioBuilder world;
    world.addUnit(0, 2, 2)->iconId = 10 + 128 * 3;
    world.addUnit(1, 5, 5)->iconId = 12 + 128 * 17;
    unitColorSets[3].foreground = 0x00123456;  // opaque symbols take the units colour whole
    for (const char* master : {"CounterBackground", "CounterInsideColorMask", "CounterOutsideColorMask", "CounterUnits"})
        writePicture(flat(62, 62, 0xFFFF8080u), std::string(master) + ".png");
    struct Case {
        int state;
        bool all;
        std::vector<int> built;
        std::vector<int> notBuilt;
    };
    const Case cases[] = {
        {kStatePlay, false, {3, 17}, {0, 4, 109}},
        {kStateEntryScreen, false, {}, {3, 17}},
        {kStateMapEditor, true, {0, 3, 17, 109}, {}},
    };
    for (const Case& c : cases) {
        for (UberBitmap& s : counterSheets)
            s.disposeBitmaps();
        programState = c.state;
        buildCounterSheets(c.all);
        for (int s : c.built) {
            EXPECT_NE(counterSheets[s].saved[0].image, nullptr) << "scheme " << s << " state " << c.state;
            EXPECT_NE(counterSheets[s].saved[5].image, nullptr) << "scheme " << s;
            EXPECT_NE(smallCounterSheets[s].saved[1].image, nullptr) << "scheme " << s;
            EXPECT_EQ(counterSheets[s].saved[5].width, 124);
            if (s == 3) {
                EXPECT_EQ(counterSheets[s].saved[0].image->pixelAt(30, 30), 0xFF123456u);
            }
        }
        for (int s : c.notBuilt)
            EXPECT_EQ(counterSheets[s].saved[0].image, nullptr) << "scheme " << s << " state " << c.state;
    }
    for (UberBitmap& s : counterSheets)
        s.disposeBitmaps();
    for (UberBitmap& s : smallCounterSheets)
        s.disposeBitmaps();
    programState = kStatePlay;
}
