// Place labels: drawn per hex in the pieces that fall on each hex, restored by a redraw of any one
// hex, the same pixels with and without the index by column, fonts by markup code and view.
#include "mapview/place_labels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/hex_shape.h"
#include "graphics/screen_text.h"
#include "map_marks_fixture.h"
#include "model/scenario_state.h"

using zarvonne::test::ScenarioBuilder;

namespace {

// Three families of four, each with its plain font first and then the fonts for codes 1 to 3.
// SetUp hands out sizes in this order.
GameFont* const kAllPlaceFonts[] = {&PlaceNameFont,      &PlaceNameFont1,      &PlaceNameFont2,
                                    &PlaceNameFont3,     &SmallPlaceNameFont,  &SmallPlaceNameFont1,
                                    &SmallPlaceNameFont2, &SmallPlaceNameFont3, &HugePlaceNameFont,
                                    &HugePlaceNameFont1, &HugePlaceNameFont2,  &HugePlaceNameFont3};

// Paints hexes the way the map does and then compares whole surfaces or counts text pixels. The
// index switch and the index itself are global, so they are put back both before and after each
// test.
class PlaceLabelsTest : public MapMarksTest {
protected:
    void SetUp() override
    {
        MapMarksTest::SetUp();
        // Sizes run from 9 for PlaceNameFont to 20 for HugePlaceNameFont3. As no two fonts share a
        // size, a mix-up of fonts can show in the measured text.
        int size = 9;
        for (GameFont* font : kAllPlaceFonts)
            configureFont(*font, size++);
        setPlaceIndexEnabled(true);
        invalidatePlaceIndex();
    }
    void TearDown() override
    {
        setPlaceIndexEnabled(true);
        invalidatePlaceIndex();
        MapMarksTest::TearDown();
    }

    // What the hex driver does for a hex: its terrain over exactly its own pixels, then the labels.
    void paintHex(int column, int row, int option = 1, bool labels = true)
    {
        const HexShape shape = hexShapeFor(currentViewMode);
        const LayoutPoint at = hexToScreen(column, row);
        // The colour depends on the position, so terrain painted into the wrong hex shows up: (5,
        // 3) gives 95, 117, 40. The mask with 15 keeps the channels at 165 and 225 at most and
        // also turns negative columns and rows into values from 0 to 15.
        const platform::ColorRef ground = platform::rgb(60 + 7 * (column & 15), 90 + 9 * (row & 15), 40);
        // Hex boxes overlap, so only pixels the hex owns are written; painting the full box would
        // wipe label pieces of its neighbours. The bounds checks are needed because paintView also
        // visits hexes partly or wholly outside the surface.
        for (int y = 0; y < shape.boxHeight; ++y)
            for (int x = 0; x < shape.boxWidth; ++x)
                if (hexOwnsPixel(shape, x, y) && at.x + x >= 0 && at.y + y >= 0 && at.x + x < surface_.width() &&
                    at.y + y < surface_.height())
                    surface_.setColorAt(at.x + x, at.y + y, ground);
        if (labels)
            drawPlaceLabel(column, row, at.x, at.y, currentViewMode, option);
    }

    // One view pass over every position the surface shows.
    void paintView(int option = 1, bool labels = true)
    {
        // Lives until the end of both loops, so all the hexes belong to one pass. Tests that
        // repaint single hexes open a pass of their own in a block.
        MapDrawPass pass;
        const ViewMetrics& m = viewMetrics(currentViewMode);
        // One position more on each side, so hexes that are cut by the surface's edge are painted
        // too.
        for (int c = mapScrollOrigin.column - 1; c <= mapScrollOrigin.column + surface_.width() / m.columnSpacing + 1; ++c)
            for (int r = mapScrollOrigin.row - 1; r <= mapScrollOrigin.row + surface_.height() / m.rowHeight + 1; ++r)
                paintHex(c, r, option, labels);
    }

    // Label pixels inside the hex's own pixels.
    int labelPixelsOnHex(int column, int row) const
    {
        // Does not clip to the surface as paintHex does, so it is meant for hexes that lie fully
        // on it.
        const HexShape shape = hexShapeFor(currentViewMode);
        const LayoutPoint at = hexToScreen(column, row);
        int n = 0;
        for (int y = 0; y < shape.boxHeight; ++y)
            for (int x = 0; x < shape.boxWidth; ++x)
                if (hexOwnsPixel(shape, x, y) && surface_.colorAt(at.x + x, at.y + y) == kText)
                    ++n;
        return n;
    }
};

}  // namespace

TEST_F(PlaceLabelsTest, LongLabel_InPiecesThatASingleHexRedrawRestores)
{
    ScenarioBuilder builder(11, 7);
    ScenarioBuilder::place(0, 5, 3, "Grand Harbour Station");
    // The label must be wider than 100 pixels to reach into the hexes on both sides. With a
    // shorter text the checks on columns 4 and 6 would say nothing about pieces, so the test stops
    // here.
    ASSERT_GT(measureText("Grand Harbour Station", PlaceNameFont, 0).width, 2 * 40 + 20);
    paintView();
    for (const int column : {4, 5, 6})
        EXPECT_GT(labelPixelsOnHex(column, 3), 0) << "piece on column " << column;
    const platform::Surface whole = surface_.clone();

    // Any one hex repainted alone, its terrain over its piece, comes back as it was.
    for (const auto& [c, r] : {std::pair{5, 3}, {4, 3}, {6, 3}, {5, 2}, {5, 4}, {4, 4}, {6, 2}}) {
        {
            MapDrawPass pass;
            // Terrain first, to wipe this hex's piece, then terrain and label. Without the wipe an
            // unrestored piece would go unnoticed, as the old pixels would still be there.
            paintHex(c, r, 1, false);
            paintHex(c, r);
        }
        EXPECT_EQ(differingPixels(surface_, whole), 0) << "after redrawing " << c << "," << r;
    }

    // With the label wiped, the middle hex alone brings back only its own piece.
    paintView(1, false);
    {
        MapDrawPass pass;
        paintHex(5, 3);
    }
    EXPECT_GT(labelPixelsOnHex(5, 3), 0);
    EXPECT_EQ(labelPixelsOnHex(4, 3) + labelPixelsOnHex(6, 3), 0);
    // The text pixels of the whole surface equal those on the middle hex, so nothing spilled into
    // any other hex either.
    EXPECT_EQ(countColour(kText), labelPixelsOnHex(5, 3));
}

TEST_F(PlaceLabelsTest, Index_SamePixelsAsCheckingEverySlot)
{
    ScenarioBuilder builder(59, 39);
    // 4000 places of every kind: codes, markup only, names filling the field without an end,
    // places off the map and far outside the grid, several on one hex.
    const char* const names[] = {"Arden", "#1Brightwater Junction", "#3Cole", "<2Dunmore", "#2<1Eastfold Mill",
                                 "#2", "Fenwick Cross Roads and Qua", "<1", "Glen", "#9Harrowgate"};
    // A fixed start value instead of a random seed, so a failure can be repeated.
    unsigned state = 12345;
    auto next = [&state](unsigned n) {
        // Unsigned arithmetic wraps around on overflow, which is well defined. The low 8 bits are
        // dropped below because they repeat quickly in a generator of this type.
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % n);
    };
    for (int i = 0; i < kPlaceCount; ++i) {
        const int kind = next(20);
        // Out of 20 kinds, one gives column 999, one gives -40 to -31 and one gives 700 to 5699.
        // The others fall between -3 and 62, on the map or just past its edges.
        const int column = kind == 0 ? 999 : kind == 1 ? -40 + next(10) : kind == 2 ? 700 + next(5000) : next(66) - 3;
        ScenarioBuilder::place(i, column, next(46) - 3, names[next(10)]);
    }
    ScenarioBuilder::place(17, 25, 15, "Fenwick Cross Roads and Quay");  // 28 bytes: no terminator

    struct Case {
        int view;
        MapHex origin;  // both column parities, the map's edges
        int option;
    };
    const Case cases[] = {{0, {20, 10}, 1}, {0, {21, 11}, 3}, {1, {3, 2}, 1}, {5, {24, 14}, 1}, {3, {-2, -1}, 1}};
    for (const Case& c : cases) {
        setView(c.view);
        mapScrollOrigin = c.origin;
        setPlaceIndexEnabled(true);
        paintView(c.option);
        const platform::Surface indexed = surface_.clone();
        // The second paint covers the same positions, terrain included, so labels of the indexed
        // pass cannot remain and hide a difference.
        setPlaceIndexEnabled(false);
        paintView(c.option);
        EXPECT_EQ(differingPixels(surface_, indexed), 0) << "view " << c.view << " option " << c.option;
        // Two images without any label would also be equal, so some text must have been drawn.
        EXPECT_GT(countColour(kText), 0);
    }

    // The index follows the table: a place moved, renamed and added between two passes.
    setView(0);
    mapScrollOrigin = {20, 10};
    setPlaceIndexEnabled(true);
    // Puts the index to use with the old table before the places change. The test does not call
    // invalidatePlaceIndex itself, so stale entries would show in the comparison.
    paintView();
    ScenarioBuilder::place(3, 24, 13, "#1Brightwater Junction");
    ScenarioBuilder::place(4, 999, 0, "");
    ScenarioBuilder::place(5, 26, 14, "Arden");
    paintView();
    const platform::Surface indexed = surface_.clone();
    setPlaceIndexEnabled(false);
    paintView();
    EXPECT_EQ(differingPixels(surface_, indexed), 0);
}

TEST_F(PlaceLabelsTest, NothingInTheTinyViews)
{
    ScenarioBuilder builder(11, 7);
    ScenarioBuilder::place(0, 2, 2, "Arden");
    for (const int view : {4, 6}) {
        setView(view);
        surface_.fill(platform::pixelFromColor(kGround));
        for (int c = 0; c <= 11; ++c)
            for (int r = 0; r <= 7; ++r) {
                const LayoutPoint at = hexToScreen(c, r);
                // Called directly and not through paintHex, whose terrain would already change the
                // surface and make the untouched check useless.
                drawPlaceLabel(c, r, at.x, at.y, view, 1);
            }
        EXPECT_TRUE(untouched()) << "view " << view;
    }
}

TEST_F(PlaceLabelsTest, OptionThree_WholeLabelsAndTheSymbolOnItsOwnHexOnly)
{
    ScenarioBuilder builder(11, 7);
    ScenarioBuilder::place(0, 5, 3, "<1Grand Harbour Station");
    paintView(1, false);
    {
        MapDrawPass pass;
        // With option 1 this hex would only get its own piece. Here the text must also appear on
        // columns 5 and 6, which were not painted with labels.
        paintHex(4, 3, 3);  // a neighbour alone draws the whole label, but not the symbol
    }
    EXPECT_GT(labelPixelsOnHex(5, 3), 0);
    EXPECT_GT(labelPixelsOnHex(6, 3), 0);
    const int symbolSheet = sheetIndex("mapOptional1");
    // Counts by the sheet a pixel was drawn from, so the symbol is told apart from text and
    // terrain whatever its colours are.
    auto symbolPixels = [&] {
        int n = 0;
        for (int y = 0; y < surface_.height(); ++y)
            for (int x = 0; x < surface_.width(); ++x)
                if (const auto cell = cellAt(x, y); cell && cell->sheet == symbolSheet)
                    ++n;
        return n;
    };
    EXPECT_EQ(symbolPixels(), 0);
    {
        MapDrawPass pass;
        paintHex(5, 3, 3);
    }
    EXPECT_GT(symbolPixels(), 0);
}

// Runs without the fixture, since only the addresses of the chosen fonts are compared and nothing
// is drawn or measured.
TEST(PlaceLabelFonts, ByMarkupCodeAndView)
{
    ScenarioBuilder builder(11, 7);
    struct Case {
        const char* name;
        int view;
        GameFont* font;
    };
    // View 1 takes the small family, view 5 the huge one and the other views listed the normal
    // one; the digit after "#" picks the font within it. "#7" falls back to the family's plain
    // font, and "<2" gives the normal font even in view 1.
    const Case cases[] = {
        {"Arden", 0, &PlaceNameFont},          {"#1Arden", 0, &PlaceNameFont1},
        {"#3Arden", 2, &PlaceNameFont3},       {"Arden", 1, &SmallPlaceNameFont},
        {"#2Arden", 1, &SmallPlaceNameFont2},  {"Arden", 5, &HugePlaceNameFont},
        {"#1Arden", 5, &HugePlaceNameFont1},   {"#7Arden", 5, &HugePlaceNameFont},  // no such font
        {"<2Arden", 1, &PlaceNameFont},        {"#1Arden", 3, &PlaceNameFont1},
        {"#1Arden", 9, &PlaceNameFont1},
    };
    for (const Case& c : cases) {
        ScenarioBuilder::place(0, 1, 1, c.name);
        EXPECT_EQ(&placeNameFont(0, c.view), c.font) << c.name << " view " << c.view;
    }
    // View 1 would give a small font for a plain name, so getting PlaceNameFont shows that an
    // index outside the table is answered before the view counts.
    EXPECT_EQ(&placeNameFont(-1, 1), &PlaceNameFont);
    EXPECT_EQ(&placeNameFont(kPlaceCount, 1), &PlaceNameFont);
}

TEST_F(PlaceLabelsTest, LabelBox_CentredOnItsHexAndEmptyWhenNothingToDraw)
{
    ScenarioBuilder builder(11, 7);
    ScenarioBuilder::place(0, 5, 3, "#2Arden");
    ScenarioBuilder::place(1, 999, 3, "Nowhere");
    ScenarioBuilder::place(2, 5, 3, "");
    ScenarioBuilder::place(3, 300, 3, "Far Away");  // beyond the map's last column
    ScenarioBuilder::place(4, 5, -1, "Above");
    const PlaceLabelBox box = placeLabelBox(0, 0);
    const platform::Size size = measureText("Arden", PlaceNameFont2, 0);
    const LayoutPoint at = hexToScreen(5, 3);
    EXPECT_EQ(box.text, "Arden");
    EXPECT_EQ(box.font, &PlaceNameFont2);
    EXPECT_EQ(box.width, size.width);
    // The last two terms cancel out, so the middle of the box must be 25 pixels right of the hex's
    // left edge, 51 / 2 rounded down.
    EXPECT_EQ(box.x + box.width / 2, at.x + 51 / 2 - size.width / 2 + size.width / 2);
    // The text is centred 33 pixels below the hex's top (3 * 44 / 4), in its lower part.
    EXPECT_EQ(box.y, at.y + 3 * 44 / 4 - size.height / 2);
    // In order: the column 999, the empty name, the column past the map, the row above it, and an
    // index just outside each end of the table.
    for (const int place : {1, 2, 3, 4, -1, kPlaceCount})
        EXPECT_FALSE(placeLabelBox(place, 0).visible()) << place;
}
