// The picture sets: terrain sheets only for features the map has (in play), the map set's
// variants restored on a view switch, the screen set's frame by contrast, and the order of a
// scenario's graphics set-up.
#include "graphics/bitmap_sets.h"

#include "graphics/counter_sheets.h"
#include "graphics/icon_sets.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/view_metrics.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "picture_fixture.h"

#include <cstdint>
#include <vector>

namespace {

class PictureSetTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        savedState_ = programState;
        savedView_ = currentViewMode;
        resetMapGrid();
        currentViewMode = 0;
    }
    void TearDown() override
    {
        releaseScreenBitmaps();
        programState = savedState_;
        currentViewMode = savedView_;
        resetMapGrid();
        PictureTest::TearDown();
    }

    int savedState_ = 0;
    int savedView_ = 0;
};

std::vector<std::uint32_t> pixelsOf(const BitmapHandle& picture)
{
    std::vector<std::uint32_t> pixels;
    if (picture == nullptr)
        return pixels;
    for (int y = 0; y < picture->height(); ++y) {
        if (picture->isMask())
            pixels.insert(pixels.end(), picture->row8(y), picture->row8(y) + picture->width());
        else
            pixels.insert(pixels.end(), picture->row(y), picture->row(y) + picture->width());
    }
    return pixels;
}

// What drawing sees of a picture: its size, how it is drawn, its pixels and its mask's.
struct DrawnForm {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    bool hasMask = false;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint32_t> mask;
    bool operator==(const DrawnForm&) const = default;
};

DrawnForm drawnForm(const UberBitmap& b)
{
    return {b.width(), b.height(), b.current.hasAlpha, b.current.hasMask, pixelsOf(b.current.image),
            pixelsOf(b.current.mask)};
}

std::vector<std::string> startLines()
{
    std::vector<std::string> lines;
    for (const HeadlessHost::LogEntry& e : headlessHost().log)
        if (e.category == "Start    :")
            lines.push_back(e.line);
    return lines;
}

}  // namespace

TEST_F(PictureSetTest, MarshSheets_OnlyInPlayWhenAHexHasMarsh_AlwaysInTheEditor)
{
    // On a 21 x 31 map: the marsh counts anywhere within its bounds, up to its last hex, and not
    // in the stored hexes beyond them.
    struct Case {
        int state;
        int marshFeature;  // 0: none on the map
        MapHex at;
        bool loaded;
    };
    const Case cases[] = {
        {kStatePlay, 0, {3, 4}, false},
        {kStateMovePlanning, 0, {3, 4}, false},
        {kStateEntryScreen, 0, {3, 4}, false},
        {kStatePlay, 8, {3, 4}, true},
        {kStatePlay, 9, {3, 4}, true},  // flooded marsh brings both sheets
        {kStatePlay, 8, {0, 0}, true},
        {kStatePlay, 8, {20, 30}, true},
        {kStatePlay, 8, {21, 5}, false},
        {kStatePlay, 9, {5, 31}, false},
        {kStateMapEditor, 0, {3, 4}, true},
        {kStateReplay, 0, {3, 4}, true},
    };
    for (const Case& c : cases) {
        disposeAllBitmaps();
        resetMapGrid();
        setMapBounds(20, 30);
        if (c.marshFeature != 0)
            terrainGrid[hexIndex(c.at.column, c.at.row)].features[c.marshFeature - 1] = 63;
        programState = c.state;
        loadMapBitmaps("");
        EXPECT_EQ(tilesMarshBitmap.hasImage(), c.loaded) << c.state << " " << c.marshFeature << " at " << c.at.column
                                                         << "," << c.at.row;
        EXPECT_EQ(tilesFloodedMarshBitmap.hasImage(), c.loaded) << c.state << " " << c.marshFeature;
        EXPECT_TRUE(tilesMiscBitmap.hasImage());  // always loaded (its placeholder here)
        EXPECT_TRUE(supplyTilesBitmap.hasImage());
    }
    resetMapGrid();
}

TEST_F(PictureSetTest, LargeToHugeAndBack_ReadsNoFile)
{
    programState = kStateMapEditor;
    writeSheet("tiles_road", 0, "tiles_road.png");
    writeSheet("tiles_road", 5, "h_tiles_road.png");
    loadMapBitmaps("");
    const BitmapHandle large = tilesRoadBitmap.current.image;
    loadMapBitmaps("h_");
    EXPECT_EQ(tilesRoadBitmap.width(), 1020);
    const BitmapHandle huge = tilesRoadBitmap.current.image;
    removeFile("tiles_road.png");
    removeFile("h_tiles_road.png");
    loadMapBitmaps("");
    EXPECT_EQ(tilesRoadBitmap.current.image, large);
    loadMapBitmaps("h_");
    EXPECT_EQ(tilesRoadBitmap.current.image, huge);
    // The counter parts keep their Huge variant beside the view's own.
    EXPECT_NE(counterPipsBitmap.saved[5].image, nullptr);
    EXPECT_NE(counterPipsBitmap.saved[0].image, nullptr);
}

TEST_F(PictureSetTest, HillsOverlayFlag_FollowsTheOverlaySheet)
{
    programState = kStatePlay;
    loadMapBitmaps("");
    EXPECT_FALSE(hillsOverlayLoaded);
    terrainGrid[hexIndex(1, 1)].features[5 - 1] = 63;
    loadMapBitmaps("s_");
    EXPECT_TRUE(hillsOverlayLoaded);
}

TEST_F(PictureSetTest, ScreenSet_FrameByContrast_PlaquesStandInWhileMissing)
{
    struct Case {
        int contrast;
        const char* frame;
    };
    const Case cases[] = {{0, "neutralframe256"}, {1, "neutralframe256"}, {2, "blackframe256"}};
    for (const Case& c : cases) {
        disposeAllBitmaps();
        headlessHost().clear();
        pictureOptions.textContrast = c.contrast;
        EXPECT_TRUE(loadScreenBitmaps());
        EXPECT_EQ(logLinesStarting(std::string("UberBitmap : ") + c.frame + " (missing)"), 1) << c.contrast;
        EXPECT_EQ(outerPlaqueBitmap.name(), kPlaceholderName);
        EXPECT_EQ(popupSaveUnder.width(), 632);
        EXPECT_EQ(captureSurface.height(), 160);
    }
    UberBitmap splash;
    EXPECT_FALSE(loadSplashBackground(splash, "titleBackground"));  // contrast 2: none
}

// The screen set's last part left for later (a game waits to be played): nothing of it is built
// until asked for, and then the same pictures as a whole load's; asked for again, or after a whole
// load, it builds nothing.
TEST_F(PictureSetTest, ScreenSet_CounterSheetsLeftForLater_BuildTheSamePicturesWhenAskedFor)
{
    struct Case {
        int state;
        int view;
    };
    const Case cases[] = {{kStateEntryScreen, 0}, {kStateMapEditor, 0}, {kStatePlay, 1}};
    const auto formsNow = [] {
        std::vector<DrawnForm> forms;
        for (const UberBitmap& sheet : counterSheets)
            forms.push_back(drawnForm(sheet));
        for (const UberBitmap* b : {&counterNumbers, &counterPipsBitmap, &mapNumbersBitmap})
            forms.push_back(drawnForm(*b));
        return forms;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        programState = c.state;
        currentViewMode = c.view;
        disposeAllBitmaps();
        ASSERT_TRUE(loadScreenBitmaps());
        const std::vector<DrawnForm> whole = formsNow();
        const int wholeView = currentViewMode;
        ASSERT_TRUE(counterNumbers.hasImage());

        disposeAllBitmaps();
        currentViewMode = c.view;
        ASSERT_TRUE(loadScreenBitmaps(CounterSheets::leaveForLater));
        EXPECT_FALSE(counterNumbers.hasImage());
        EXPECT_FALSE(counterPipsBitmap.hasImage());
        EXPECT_TRUE(outerPlaqueBitmap.hasImage());
        buildCounterSheetsLeftForLater();
        EXPECT_TRUE(formsNow() == whole);
        EXPECT_EQ(currentViewMode, wholeView);

        const BitmapHandle numbers = counterNumbers.current.image;
        buildCounterSheetsLeftForLater();
        EXPECT_EQ(counterNumbers.current.image, numbers);
        disposeAllBitmaps();
        ASSERT_TRUE(loadScreenBitmaps(CounterSheets::leaveForLater));
        ASSERT_TRUE(loadScreenBitmaps());
        const BitmapHandle built = counterNumbers.current.image;
        buildCounterSheetsLeftForLater();
        EXPECT_EQ(counterNumbers.current.image, built);
    }
}

TEST_F(PictureSetTest, ScreenSet_ADamagedOuterPlaque_FailsTheLoad)
{
    writeBytes("outerPlaque.bmp", {'B', 'M', 0, 1, 2});
    EXPECT_FALSE(loadScreenBitmaps());
    EXPECT_EQ(logLinesStarting("UberBitmap : unreadable picture"), 1);
}

TEST_F(PictureSetTest, ScenarioSetUp_LogsItsStepsInOrder_AndRestoresTheState)
{
    programState = kStateEntryScreen;
    setUpScenarioGraphics("", false, "", "");
    const std::vector<std::string> expected{"releaseStandardBitmaps", "getStandardBitmaps", "get_3dGraphics",
                                            "getMapviewBitmaps", "initScenarioGraphics done"};
    std::vector<std::string> seen;
    for (const std::string& line : startLines())
        if (std::find(expected.begin(), expected.end(), line) != expected.end())
            seen.push_back(line);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(programState, kStateEntryScreen);
    EXPECT_EQ(d3BaseCellWidth, 56);
    EXPECT_TRUE(tilesMiscBitmap.hasImage());
}

TEST_F(PictureSetTest, D3SelectionPictures_TheYellowTintOfEveryFigure_PlaceholdersWhereMissing)
{
    writeSheet("i00007y", 0, "i00007y.bmp");
    writeSheet("i00007g", 0, "i00007g.bmp");
    loadD3SelectionPictures();
    EXPECT_TRUE(d3IconPictures[7].name().ends_with("i00007y.bmp")) << d3IconPictures[7].name();
    for (int figure : {0, 8, 386}) {
        EXPECT_TRUE(d3IconPictures[figure].hasImage()) << figure;
        EXPECT_EQ(d3IconPictures[figure].width(), 360) << figure;
    }
    releaseD3SelectionPictures();
    for (int figure : {0, 7, 386})
        EXPECT_FALSE(d3IconPictures[figure].hasImage()) << figure;
}

TEST_F(PictureSetTest, ThreeDFigures_NotBuiltBySetUp_FirstUseBuildsWhatTheEagerLoadBuilds)
{
    const auto pixelsOf = [](const UberBitmap& b) {
        std::vector<std::uint32_t> pixels;
        if (b.current.image == nullptr)
            return pixels;
        const platform::Surface& s = *b.current.image;
        for (int y = 0; y < s.height(); ++y)
            pixels.insert(pixels.end(), s.row(y), s.row(y) + s.width());
        return pixels;
    };
    programState = kStateEntryScreen;
    setUpScenarioGraphics("", false, "", "");
    ASSERT_FALSE(isView3d(currentViewMode));
    EXPECT_FALSE(d3EquipmentAtlases[0].hasImage());
    EXPECT_FALSE(d3EquipmentAtlases[1].hasImage());
    for (int view : {2, 3}) {
        SCOPED_TRACE(view);
        currentViewMode = view;
        for (UberBitmap& atlas : d3EquipmentAtlases)
            atlas.disposeBitmaps();
        // As the first figure a 3d view draws asks for them.
        ensure3dBaseBitmaps();
        const BitmapHandle built = d3EquipmentAtlases[0].current.image;
        ensure3dBaseBitmaps();
        EXPECT_EQ(d3EquipmentAtlases[0].current.image, built);  // built once
        const std::vector<std::uint32_t> lazy[] = {pixelsOf(d3EquipmentAtlases[0]), pixelsOf(d3EquipmentAtlases[1]),
                                                   pixelsOf(d3BasesBitmap)};
        const int cellWidth = d3BaseCellWidth;
        load3dBaseBitmaps();
        EXPECT_FALSE(lazy[0].empty());
        EXPECT_TRUE(lazy[0] == pixelsOf(d3EquipmentAtlases[0]));
        EXPECT_TRUE(lazy[1] == pixelsOf(d3EquipmentAtlases[1]));
        EXPECT_TRUE(lazy[2] == pixelsOf(d3BasesBitmap));
        EXPECT_EQ(d3BaseCellWidth, cellWidth);
    }
}

// The map set of each view read when the view is first shown gives the pictures the load of the
// 2d Huge and 2d Large sets before it gave: sheets with a file for every view, for the Huge view
// only, for 2d Small only (the smaller views shrink it), for 2d Large only, as a BMP with its mask,
// and none (the placeholder).
TEST_F(PictureSetTest, MapSetReadOnFirstUse_GivesThePixelsOfTheEagerLoad_InEveryView)
{
    programState = kStateMapEditor;
    for (int view = 0; view < viewModeCount; ++view)
        writeSheet("tiles_road", view, std::string(iconSetPrefix(view)) + "tiles_road.png");
    writeSheet("tiles_river", 5, "h_tiles_river.png");
    writeSheet("tiles_canal", 1, "s_tiles_canal.png");
    writeSheet("tiles_marsh", 0, "tiles_marsh.png");
    writeSheet("tiles_misc", 0, "tiles_misc.bmp");
    writeSheet("tiles_misc", 1, "s_tiles_misc.bmp");
    for (int view = 0; view < viewModeCount; ++view) {
        SCOPED_TRACE(view);
        disposeAllBitmaps();
        clearDataFileIndex();
        loadMapBitmaps("h_");
        loadMapBitmaps("");
        loadMapBitmaps(iconSetPrefix(view));
        std::vector<DrawnForm> eager;
        for (const StandardBitmapEntry& e : mapBitmapTable)
            eager.push_back(drawnForm(*e.bitmap));

        disposeAllBitmaps();
        clearDataFileIndex();
        loadIconSet(view, true);
        EXPECT_EQ(tilesRoadBitmap.saved[5].image != nullptr, view == 5) << "the Huge sheets only for the Huge view";
        for (std::size_t i = 0; i < std::size(mapBitmapTable); ++i)
            EXPECT_TRUE(drawnForm(*mapBitmapTable[i].bitmap) == eager[i]) << mapBitmapTable[i].bitmap->baseName();
    }
}

// The screen set leaves the button faces of every state and size, the main background, the logos
// and the group plaque to their first draw. Nothing of them is read with the set. The first use
// gives what the set reads for a picture of its own from the same file: a button sheet as a
// fresh picture reads it, the group plaque as the inner plaque read from the same file with the
// same opacity (stretched with it on a back buffer larger than the smallest). A second use reads
// nothing; after the set is released or every picture emptied, a use reads nothing either.
TEST_F(PictureSetTest, ScreenPicturesReadOnFirstUse_GiveThePicturesTheSetReads)
{
    UberBitmap* const firstUse[] = {
        &zrvn4MainBackgroundBitmap,           &zrvn4LogoBitmap,
        &tolmarLogoBitmap,                    &standardButtonsBitmap,
        &standardButtonsNormalBitmap,         &standardButtonsDownBitmap,
        &standardButtonsHoverBitmap,          &standardButtonsDownHoverBitmap,
        &standardButtonsSmallerNormalBitmap,  &standardButtonsSmallerDownBitmap,
        &standardButtonsSmallerHoverBitmap,   &standardButtonsSmallerDownHoverBitmap,
        &standardButtons25pxNormalBitmap,     &standardButtons25pxDownBitmap,
        &standardButtons25pxHoverBitmap,      &standardButtons25pxDownHoverBitmap,
    };
    const platform::Surface plaque = buildPlaceholderSheet("groupPlaque", 0);
    writePicture(plaque, "groupPlaque.png");
    writePicture(plaque, "innerPlaque.png");
    writeSheet("Standardbuttons256-DOWN", 0, "Standardbuttons256-DOWN.png");
    writeSheet("Standardbuttons256-smaller-HOVER", 0, "Standardbuttons256-smaller-HOVER.png");
    const LayoutSize savedBackBuffer = backBufferSize;
    struct Case {
        int maxScreenX;
        int maxScreenY;
        LayoutSize plaqueSize;
    };
    const Case cases[] = {{0, 0, {1920, 1200}}, {1280, 960, {1280, 960}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxScreenX);
        disposeAllBitmaps();
        pictureOptions.maxScreenX = c.maxScreenX;
        pictureOptions.maxScreenY = c.maxScreenY;
        pictureOptions.innerBackgroundAlpha = 170;
        pictureOptions.groupBackgroundAlpha = 170;
        ASSERT_TRUE(loadScreenBitmaps());
        for (const UberBitmap* b : firstUse)
            EXPECT_FALSE(b->hasImage()) << b->baseName();
        EXPECT_FALSE(groupPlaqueBitmap.hasImage());

        for (UberBitmap* b : firstUse) {
            UberBitmap reference(b->baseName());
            reference.Make(reference.baseName(), "");
            EXPECT_TRUE(drawnForm(screenPictureInUse(*b)) == drawnForm(reference)) << b->baseName();
            EXPECT_TRUE(b->hasImage()) << b->baseName();
        }
        EXPECT_EQ(innerPlaqueBitmap.width(), c.plaqueSize.width);
        EXPECT_EQ(innerPlaqueBitmap.height(), c.plaqueSize.height);
        EXPECT_TRUE(drawnForm(screenPictureInUse(groupPlaqueBitmap)) == drawnForm(innerPlaqueBitmap));

        const long long decodes = decodedPictureFileCount();
        const BitmapHandle down = standardButtonsDownBitmap.current.image;
        EXPECT_EQ(screenPictureInUse(standardButtonsDownBitmap).current.image, down);
        screenPictureInUse(groupPlaqueBitmap);
        EXPECT_EQ(decodedPictureFileCount(), decodes);
    }
    for (const auto release : {+[] { releaseScreenBitmaps(); }, +[] { disposeAllBitmaps(); }}) {
        ASSERT_TRUE(loadScreenBitmaps());
        release();
        EXPECT_FALSE(screenPictureInUse(standardButtonsDownBitmap).hasImage());
        EXPECT_FALSE(screenPictureInUse(groupPlaqueBitmap).hasImage());
    }
    backBufferSize = savedBackBuffer;
}

// A scenario set up again decodes no PNG the set-up before read: it shares it, with the same
// pixels. A file changed in between is read again; a BMP (its key colour blackened for the mask)
// always is; the reload command reads every file again.
TEST_F(PictureSetTest, ScenarioSetUpAgain_SharesThePngsAlreadyDecoded_ReadsChangedFiles)
{
    writeSheet("tiles_road", 0, "tiles_road.png");
    writeSheet("tiles_river", 0, "tiles_river.png");
    writeSheet("tiles_misc", 0, "tiles_misc.bmp");
    writeSheet("boxes", 0, "boxes.png");
    programState = kStateMapEditor;
    setUpScenarioGraphics("", false, "", "");
    struct Case {
        UberBitmap* bitmap;
        bool shared;
    };
    const Case cases[] = {
        {&tilesRoadBitmap, true},
        {&boxesBitmap, true},
        {&tilesRiverBitmap, false},  // rewritten below
        {&tilesMiscBitmap, false},   // a BMP
    };
    std::vector<BitmapHandle> before;
    std::vector<DrawnForm> forms;
    for (const Case& c : cases) {
        ASSERT_NE(c.bitmap->current.image, nullptr) << c.bitmap->baseName();
        ASSERT_NE(c.bitmap->name(), kPlaceholderName) << c.bitmap->baseName();
        before.push_back(c.bitmap->current.image);
        forms.push_back(drawnForm(*c.bitmap));
    }
    // Another sheet's picture under the same name: a changed file.
    writeSheet("tiles_road", 1, "tiles_river.png");
    const long long decodes = decodedPictureFileCount();
    setUpScenarioGraphics("", false, "", "");
    EXPECT_EQ(decodedPictureFileCount() - decodes, 2) << "the changed PNG and the BMP";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const UberBitmap& b = *cases[i].bitmap;
        SCOPED_TRACE(b.baseName());
        EXPECT_EQ(b.current.image == before[i], cases[i].shared);
        if (cases[i].bitmap == &tilesRiverBitmap)
            EXPECT_EQ(b.width(), 10 * 27) << "the new file's picture";
        else
            EXPECT_TRUE(drawnForm(b) == forms[i]);
    }
    before.clear();
    const long long beforeReload = decodedPictureFileCount();
    reloadGraphics();
    EXPECT_EQ(decodedPictureFileCount() - beforeReload, 4);
    EXPECT_TRUE(drawnForm(tilesRoadBitmap) == forms[0]);
}
