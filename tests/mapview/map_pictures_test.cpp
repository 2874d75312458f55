// Whole-map pictures: their sizes, the files read back, the view put back after an export, the
// mini-map's picture in 2d Ultra Tiny, the band drawing against one whole band, place names and
// hostile markup, and how failures are reported.
#include "mapview/map_pictures.h"

#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "map_view_fixture.h"
#include "model/scenario_state.h"
#include "platform/images.h"
#include "platform/jpeg_strips.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {

using zarvonne::test::ScenarioBuilder;

// Exports whole-map and mini-map pictures and checks them by the size read back from the file or
// by comparing raw RGB bytes from the band drawing. Set-up loads the tile and symbol sheets,
// points the place name font at the current draw context and moves every place to column 999, so a
// test starts without labels. Tests then furnish the map, choose the view and options, and export.
// Failures are read from the headless host's alerts and log, which set-up empties.
class MapPicturesTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        loadMicrotiles();
        for (UberBitmap* symbol : {&mapOptional0Bitmap, &mapOptional3Bitmap})
            symbol->Make(symbol->baseName(), "");
        FontSettings s;
        s.typeface = "DejaVu Sans";
        s.Size = 12;
        s.Weight = 400;
        s.TextColor = platform::rgb(20, 200, 20);
        s.BackColor = platform::rgb(0, 0, 0);
        // The font is given the address of the current context pointer, so it follows when drawing
        // is switched to another target.
        PlaceNameFont.drawDc = currentDrawDc;
        PlaceNameFont.configure(s);
        // No hex of the fixture's map has column 999, so names left in the global table are not
        // drawn.
        for (PlaceRecord& place : placeNames)
            place.column = 999;
        // Comes after the loading above, so messages from set-up do not count in a test.
        headlessHost().clear();
        programState = kStateMapEditor;
    }
    void TearDown() override
    {
        PlaceNameFont.releaseGdiFonts();
        for (PlaceRecord& place : placeNames)
            place.column = 999;
        MapViewTest::TearDown();
    }
    std::string path(const char* name) const { return (folder_ / name).string(); }

    // The picture as the bands hand it on.
    static std::vector<std::uint8_t> drawnPicture(int bandRows, int pieceWidth)
    {
        std::vector<std::uint8_t> pixels;
        EXPECT_TRUE(drawMapPictureInBands(bandRows, pieceWidth, [&pixels](const std::uint8_t* rgb, int rows) {
            const platform::Size size = mapPictureSize(currentViewMode);
            // A band holds width * rows * 3 bytes: 64 rows of a picture 4120 wide are 791,040.
            // Bands are appended in the order they arrive, so the result can be compared whatever
            // the band height was.
            pixels.insert(pixels.end(), rgb, rgb + static_cast<std::size_t>(size.width) * rows * 3);
            return true;
        }));
        return pixels;
    }
    static platform::Size sizeOfFile(const std::string& file)
    {
        platform::Surface picture;
        // A file that cannot be read gives an empty size, which then fails the caller's
        // comparison.
        if (!platform::loadImage(file, picture))
            return {};
        return picture.size();
    }
    void furnishMap()
    {
        // Features go on even rows, forest where column + row divides by 3: (1, 2) is forest, (1,
        // 4) with the sum 5 is hills.
        for (int c = 0; c <= 11; ++c)
            for (int r = 0; r <= 9; r += 2)
                builder->feature(c, r, (c + r) % 3 == 0 ? kFeatureForest : kFeatureHills, 63);
        builder->addUnit(0, 3, 3);
        builder->addUnit(1, 8, 6);
        // One name carries symbol markup and the next is plain, so both ways of drawing a place
        // are covered.
        ScenarioBuilder::place(0, 4, 4, "<3Lowmarsh");
        ScenarioBuilder::place(1, 9, 2, "Vantry Ford");
    }
};

TEST_F(MapPicturesTest, Sizes_FollowTheLargestColumnAndRow)
{
    // Destroys the old builder before the new one is made. With the assignment alone its
    // destructor would run after the new constructor, over the same global tables.
    builder.reset();
    builder = std::make_unique<ScenarioBuilder>(99, 79);
    EXPECT_EQ(miniMapPictureSize(), (platform::Size{220, 182}));
    struct Case {
        int view;
        platform::Size size;
    };
    // View 5 is exactly twice view 0 in both directions: 2 * 4120 = 8240 and 2 * 3652 = 7304.
    for (const Case& c : {Case{0, {4120, 3652}}, Case{1, {2160, 1992}}, Case{5, {8240, 7304}}, Case{6, {512, 498}}}) {
        EXPECT_EQ(mapPictureSize(c.view), c.size) << c.view;
    }
    builder.reset();
    // A far larger map must still fit within the JPEG side limit in each view.
    builder = std::make_unique<ScenarioBuilder>(699, 699);
    for (int view = 0; view < viewModeCount; ++view) {
        EXPECT_LE(mapPictureSize(view).width, platform::kMaxJpegSide) << view;
        EXPECT_LE(mapPictureSize(view).height, platform::kMaxJpegSide) << view;
    }
}

TEST_F(MapPicturesTest, Files_ReadBackAtTheirSizes)
{
    builder.reset();
    builder = std::make_unique<ScenarioBuilder>(99, 79);
    ASSERT_TRUE(saveMiniMapPicture(classicMicroview, path("mini.jpg")));
    EXPECT_EQ(sizeOfFile(path("mini.jpg")), (platform::Size{220, 182}));
    ASSERT_TRUE(exportMapImage(path("large.jpg"), 0));
    EXPECT_EQ(sizeOfFile(path("large.jpg")), (platform::Size{4120, 3652}));
    // A successful save is silent: neither an alert nor a notice.
    EXPECT_TRUE(headlessHost().alerts.empty());
    EXPECT_TRUE(headlessHost().notices.empty());
}

TEST_F(MapPicturesTest, ExportInAnotherView_ComesBackToTheViewShown)
{
    useView(1);
    // A value other than 0 and 1, so an export that merely switched names on or off afterwards
    // would be noticed.
    mapOptions.placeNames = 2;
    ASSERT_TRUE(exportMapImage(path("large.jpg"), 0));
    EXPECT_EQ(sizeOfFile(path("large.jpg")), mapPictureSize(0));
    EXPECT_EQ(currentViewMode, 1);
    EXPECT_EQ(mapOptions.placeNames, 2);
    // Later drawing must go to the screen's buffer again and not to the picture's surface.
    EXPECT_EQ(drawTargetDc, drawingBufferDc());
}

TEST_F(MapPicturesTest, UltraTiny_WritesTheMiniMapPictureWhateverViewIsAsked)
{
    useView(6, true);
    // View 0 is asked for, but the shown view 6 decides and the mini-map's picture is written.
    ASSERT_TRUE(exportMapImage(path("tiny.jpg"), 0));
    EXPECT_EQ(sizeOfFile(path("tiny.jpg")), miniMapPictureSize());
    EXPECT_EQ(currentViewMode, 6);
}

TEST_F(MapPicturesTest, Bands_DrawTheSamePixelsAsOneWholeBand)
{
    furnishMap();
    mapOptions.placeNames = 1;
    const platform::Size size = mapPictureSize(0);
    // The reference: one band as high as the picture, made in one piece as wide as it.
    const std::vector<std::uint8_t> whole = drawnPicture(size.height, size.width);
    ASSERT_EQ(whole.size(), static_cast<std::size_t>(size.width) * size.height * 3);
    // Bands of 37 rows in pieces of 53 pixels put seams through hexes, units and labels, so
    // anything crossing a seam must be drawn from both sides.
    EXPECT_EQ(drawnPicture(37, 53), whole);
    // With one-row bands each row has to be complete by itself.
    EXPECT_EQ(drawnPicture(1, size.width), whole);
}

TEST_F(MapPicturesTest, PlaceNames_OffLeavesNoLabelPixels)
{
    furnishMap();
    mapOptions.placeNames = 0;
    const platform::Size size = mapPictureSize(0);
    const std::vector<std::uint8_t> off = drawnPicture(64, size.width);
    // Takes the places away while the option stays off; the same bytes show that the option alone
    // suppressed them.
    for (PlaceRecord& place : placeNames)
        place.column = 999;
    EXPECT_EQ(drawnPicture(64, size.width), off);  // as if the map had no places

    // Puts the places back, since the loop above moved them off the map.
    furnishMap();
    mapOptions.placeNames = 1;
    EXPECT_NE(drawnPicture(64, size.width), off);
    EXPECT_EQ(mapOptions.placeNames, 1);
}

TEST_F(MapPicturesTest, PlaceSymbols_HostileMarkupDrawsTheFirstSymbolOrNothing)
{
    platform::Surface surface(200, 200);
    platform::DrawContext dc(&surface);
    // The replacement context is a local, so the old pointer must be put back before the test
    // ends.
    DrawContext* saved = *currentDrawDc;
    *currentDrawDc = &dc;
    // The drawn flag is the function's return value, not whether pixels changed: the name with
    // just a font code returns true and leaves the surface as it was.
    struct Case {
        const char* name;
        bool drawn;
        const char* sheet;
    };
    const Case cases[] = {
        {"<3Lowmarsh", true, "mapOptional3"},
        {"<9999Far", true, "mapOptional9"},  // a code's further digits name no symbol of their own
        {"<0", true, "mapOptional0"},        // markup without text
        {"#2Harbour", true, "-"},            // a font code only: nothing drawn
        {"<", false, "-"},
        {"Plain", false, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioBuilder::place(5, 2, 2, c.name);
        // Refilled for each name, so a symbol from the previous case cannot be read again.
        surface.fill(platform::pixelFromColor(platform::rgb(255, 0, 255)));
        EXPECT_EQ(drawPlaceSymbols(5, 2, 2, 50, 50), c.drawn);
        const ViewMetrics& m = viewMetrics(0);
        // Samples 3 pixels inside the symbol, whose corner lies a quarter of the box across less 4
        // and three quarters down. A box 52 by 44 gives 50 + 13 - 4 + 3 = 62 and 50 + 33 + 3 = 86.
        const std::optional<PlaceholderCell> cell =
            placeholderCellOf(surface.colorAt(50 + m.boxWidth / 4 - 4 + 3, 50 + 3 * m.boxHeight / 4 + 3));
        EXPECT_EQ(cell ? std::string(sheetLayouts()[cell->sheet].baseName) : std::string("-"), c.sheet);
    }
    EXPECT_FALSE(drawPlaceSymbols(5, 3, 2, 50, 50));  // not the place's hex
    EXPECT_FALSE(drawPlaceSymbols(-1, 2, 2, 50, 50));
    // Place numbers end at kPlaceCount - 1, so this is the first one past the table.
    EXPECT_FALSE(drawPlaceSymbols(kPlaceCount, 2, 2, 50, 50));
    *currentDrawDc = saved;
}

TEST_F(MapPicturesTest, Failures_AreReported_TheCommandByAlert_TheTurnPicturesInTheLog)
{
    // The folder does not exist, so the file cannot be created.
    const std::string missing = path("no/such/folder/map.jpg");
    EXPECT_FALSE(exportMapImage(missing, 0));
    ASSERT_EQ(headlessHost().alerts.size(), 1u);
    EXPECT_NE(headlessHost().alerts[0].text.find(missing), std::string::npos);
    EXPECT_EQ(currentViewMode, 0);

    // Drops the alert of the export above, so the next check sees the turn picture's messages
    // alone.
    headlessHost().clear();
    saveMapPicture(missing, true);
    EXPECT_TRUE(headlessHost().alerts.empty());
    ASSERT_FALSE(headlessHost().log.empty());
    EXPECT_NE(headlessHost().log.back().line.find("not written"), std::string::npos);

    headlessHost().clear();
    useView(0, true);
    EXPECT_FALSE(saveMiniMapPicture(classicMicroview, missing, PictureFailureReport::Log));
    EXPECT_TRUE(headlessHost().alerts.empty());
    EXPECT_FALSE(headlessHost().log.empty());

    // The turn pictures that work: the whole map and the mini-map.
    saveMapPicture(path("turn_m001.jpg"), true);
    // The flag chooses the picture: true writes the whole map, false the mini-map.
    saveMapPicture(path("turn_u001.jpg"), false);
    EXPECT_EQ(sizeOfFile(path("turn_m001.jpg")), mapPictureSize(0));
    EXPECT_EQ(sizeOfFile(path("turn_u001.jpg")), miniMapPictureSize());
}

}  // namespace
