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

namespace {

// A master whose pixels run through every red, alpha and channel value the layers test: red set
// and clear, alpha 0, 255 and in between.
platform::Surface patterned(int width, int height, unsigned seed)
{
    platform::Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned v = (static_cast<unsigned>(x) * 73u + static_cast<unsigned>(y) * 151u + seed) * 2654435761u;
            const unsigned alpha = (v >> 7) % 3 == 0 ? 0u : (v >> 7) % 3 == 1 ? 255u : (v >> 24) & 0xFFu;
            const unsigned red = (v >> 3) % 2 == 0 ? 0u : (v >> 11) & 0xFFu;
            s.setPixelAt(x, y, alpha << 24 | red << 16 | (v & 0xFFFFu));
        }
    return s;
}

}  // namespace

TEST(CounterSheets, OnePassSheet_SameAsTheLayersOneByOne)
{
    // Masters narrower or shorter than the sheet are read wrapped; a mask picture (not colour)
    // leaves its layer out.
    struct Case {
        int outsideWidth, insideWidth, backgroundWidth, masterHeight;
        bool insideIsMask;
    };
    const Case cases[] = {
        {40, 40, 40, 12, false}, {48, 40, 44, 12, false}, {40, 40, 40, 5, false},
        {17, 40, 40, 12, false}, {40, 40, 9, 7, false},   {40, 40, 40, 12, true},
    };
    const UnitColorSet colours{0x00C08040, 0x00204060, 0x00F0E0D0, 0};
    for (const Case& c : cases) {
        const platform::Surface outside = patterned(c.outsideWidth, c.masterHeight, 1);
        const platform::Surface inside = c.insideIsMask
                                             ? platform::Surface(c.insideWidth, c.masterHeight, platform::SurfaceFormat::Gray8)
                                             : patterned(c.insideWidth, c.masterHeight, 2);
        const platform::Surface background = patterned(c.backgroundWidth, c.masterHeight, 3);
        const platform::Surface units = patterned(40, 12, 4);
        platform::Surface layered = flat(40, 12, 0);
        colourizeCounterLayer(layered, outside, background, static_cast<std::uint32_t>(colours.mainBackground));
        colourizeCounterLayer(layered, inside, background, static_cast<std::uint32_t>(colours.background));
        overlayCounter(layered, units, static_cast<std::uint32_t>(colours.foreground));
        const CounterSheetMasters masters = prepareCounterSheetMasters(outside, inside, background, units);
        // Written over whatever the picture held: a sheet made again in its old picture.
        platform::Surface onePass = flat(40, 12, 0xFF123456u);
        composeCounterSheet(onePass, masters, colours);
        int differing = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 40; ++x)
                differing += onePass.pixelAt(x, y) != layered.pixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << c.outsideWidth << " " << c.insideWidth << " " << c.backgroundWidth << " "
                                << c.masterHeight << " " << c.insideIsMask;
    }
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
    // Made in a new picture; in an old one of the size that only the call holds (every pixel
    // written again); in a new one when the old one is held elsewhere or has another size.
    const auto garbage = [](int height) {
        auto picture = std::make_shared<platform::Surface>(3, height);
        picture->fill(0xFF123456u);
        return picture;
    };
    const std::shared_ptr<platform::Surface> held = garbage(220);
    struct Case {
        const char* name;
        std::shared_ptr<platform::Surface> old;
    };
    Case cases[] = {{"none", nullptr}, {"only the call's", garbage(220)}, {"held", held}, {"another size", garbage(219)}};
    for (Case& c : cases) {
        ASSERT_TRUE(cloneNumbers(source, std::move(c.old))) << c.name;
        const platform::Surface& sheet = *counterNumbers.current.image;
        EXPECT_EQ(sheet.height(), 220) << c.name;
        EXPECT_EQ(sheet.pixelAt(0, 0), 0xFF402010u) << c.name;
        EXPECT_EQ(sheet.pixelAt(0, 6), 0xFFC86432u) << c.name;
        EXPECT_EQ(sheet.pixelAt(1, 6), 0xFFFFC864u) << c.name;
        EXPECT_EQ(sheet.pixelAt(2, 6), 0xFF00EEEEu) << c.name;
        EXPECT_EQ(sheet.pixelAt(2, 219), 0xFF000000u) << c.name;  // no red: copied
    }
    EXPECT_EQ(held->pixelAt(2, 219), 0xFF123456u);
    counterNumbers.disposeBitmaps();
}

TEST_F(PictureTest, CounterSheets_ForTheSchemesInUseInPlay_AllInTheEditor)
{
    ScenarioBuilder world;
    world.addUnit(0, 2, 2)->iconId = 10 + 128 * 3;
    world.addUnit(1, 5, 5)->iconId = 12 + 128 * 17;
    // Neither names a sheet: a unit without equipment, and an icon past the last scheme.
    world.addUnit(0, 3, 3, 10, 0)->iconId = 10 + 128 * 4;
    world.addUnit(1, 6, 6)->iconId = 5 + 128 * kCounterColourCount;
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
    // Made again over the sheets of the last build: the new colours in every size, and a picture
    // still held elsewhere keeps what it showed.
    const std::shared_ptr<platform::Surface> held = counterSheets[3].saved[0].image;
    unitColorSets[3].foreground = 0x00654321;
    buildCounterSheets(true);
    EXPECT_EQ(counterSheets[3].saved[0].image->pixelAt(30, 30), 0xFF654321u);
    EXPECT_EQ(counterSheets[3].saved[5].image->pixelAt(60, 60), 0xFF654321u);
    EXPECT_EQ(smallCounterSheets[3].saved[1].image->pixelAt(15, 15), 0xFF654321u);
    EXPECT_EQ(held->pixelAt(30, 30), 0xFF123456u);
    for (UberBitmap& s : counterSheets)
        s.disposeBitmaps();
    for (UberBitmap& s : smallCounterSheets)
        s.disposeBitmaps();
    programState = kStatePlay;
}

namespace {

// A figure picture of six frames, frame f filled with `colour` + f.
platform::Surface figurePicture(int width, int height, platform::Pixel colour)
{
    platform::Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.setPixelAt(x, y, colour + static_cast<platform::Pixel>(x / std::max(width / 6, 1)));
    return s;
}

class AtlasTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        forceVariables.iconTints[0] = 0;
        world.addUnit(0, 2, 2)->slots[0].type = kType;
        equipmentTable[kType].EQUIP2 = 5;
    }
    void TearDown() override
    {
        for (UberBitmap& atlas : d3EquipmentAtlases)
            atlas.disposeBitmaps();
        PictureTest::TearDown();
    }
    int startLinesStarting(const std::string& start) const
    {
        int count = 0;
        for (const HeadlessHost::LogEntry& entry : headlessHost().log)
            if (entry.category == "Start    :" && entry.line.starts_with(start))
                ++count;
        return count;
    }
    static constexpr int kType = 40;
    ScenarioBuilder world;
};

}  // namespace

TEST_F(AtlasTest, FiguresInUse_StackedDownTheAtlas_MissingOnesTakeTheDefault)
{
    writePicture(figurePicture(60, 10, 0xFF102030u), "i00000g.bmp");
    writePicture(figurePicture(120, 20, 0xFF405060u), "i00005g.bmp");
    writePicture(figurePicture(120, 20, 0xFF708090u), "i00005o.bmp");  // another tint: not read
    build3dEquipmentAtlas(0);
    const UberBitmap& atlas = d3EquipmentAtlases[0];
    ASSERT_TRUE(atlas.hasImage());
    EXPECT_EQ(atlas.current.name, "3D equipment");
    EXPECT_EQ(atlas.width(), 900);
    EXPECT_EQ(atlas.height(), 7200);
    struct Case {
        int figure;
        D3AtlasEntry entry;
    };
    const Case cases[] = {
        {0, {10, 0, 10}},
        {5, {20, 10, 20}},
        {181, {10, 30, 10}},  // no file of its own: the default picture once more
        {3, {0, 7200, 0}},    // not used by the force
    };
    for (const Case& c : cases)
        EXPECT_EQ(d3AtlasEntries[0][c.figure], c.entry) << "figure " << c.figure;
    EXPECT_EQ(atlas.current.image->pixelAt(25, 12), 0xFF405061u);  // figure 5, frame 1
    EXPECT_EQ(atlas.current.image->pixelAt(0, 35), 0xFF102030u);
    EXPECT_EQ(atlas.current.mask->row8(12)[25], 0x00);  // opaque where a figure lies
    EXPECT_EQ(atlas.current.mask->row8(100)[25], 0xFF);

    // A stored 3d index outside the name table is never used; a stored tint outside 0..3 is grey.
    equipmentTable[kType].EQUIP2 = 387;
    forceVariables.iconTints[0] = 9;
    build3dEquipmentAtlas(0);
    EXPECT_EQ(d3AtlasEntries[0][5].top, 7200);
    EXPECT_EQ(d3AtlasEntries[0][181], (D3AtlasEntry{10, 10, 10}));
}

TEST_F(AtlasTest, TooWidePicture_AlertedAndStillCopied_CutAtTheAtlasEdge)
{
    writePicture(figurePicture(60, 10, 0xFF102030u), "i00000g.bmp");
    writePicture(figurePicture(901, 12, 0xFF405060u), "i00005g.bmp");
    build3dEquipmentAtlas(0);
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "DEBUG");
    EXPECT_EQ(headlessHost().notices[0].text, "i00005g|bitmap dx|901 > 900.");
    EXPECT_EQ(d3AtlasEntries[0][5], (D3AtlasEntry{150, 10, 12}));
    EXPECT_EQ(d3AtlasEntries[0][181].top, 22);
    EXPECT_EQ(d3AtlasEntries[0][5].top, 10);
    EXPECT_EQ(d3EquipmentAtlases[0].current.image->pixelAt(899, 10), 0xFF405065u);
}

TEST_F(AtlasTest, Overflow_TakesTheDefaultPlace_AndLogsEachPicture)
{
    writePicture(figurePicture(60, 3000, 0xFF102030u), "i00000g.bmp");
    writePicture(figurePicture(60, 3000, 0xFF405060u), "i00005g.bmp");
    writePicture(figurePicture(60, 3000, 0xFF708090u), "i00181g.bmp");
    build3dEquipmentAtlas(0);
    EXPECT_EQ(d3AtlasEntries[0][0], (D3AtlasEntry{10, 0, 3000}));
    EXPECT_EQ(d3AtlasEntries[0][5], (D3AtlasEntry{10, 3000, 3000}));
    EXPECT_EQ(d3AtlasEntries[0][181], (D3AtlasEntry{10, 0, 3000}));
    EXPECT_EQ(startLinesStarting("Not enough room to load resource bitmap: i00181g, resource dy=3000."), 1);
    EXPECT_EQ(startLinesStarting("Not enough room"), 1);
}

TEST_F(AtlasTest, NoPictureFileAtAll_PlaceholdersFillTheAtlas)
{
    build3dEquipmentAtlas(0);
    ASSERT_TRUE(d3EquipmentAtlases[0].hasImage());
    EXPECT_EQ(d3AtlasEntries[0][0].frameWidth, 60);
    EXPECT_EQ(d3AtlasEntries[0][0].height, 44);
    EXPECT_EQ(d3AtlasEntries[0][5].top, 44);
}
