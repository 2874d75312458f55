// The mini-map panels in the real window: the first draw centres on the start hex, clicks centre
// the map view, the frame of the visible part, the arrow keys over the image only, the large view
// opened by a double click and closed by its click or Escape, and the large view's size.
#include "panels/microview_panels.h"

#include "panel_window_fixture.h"

#include "graphics/bitmap_sets.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "model/program_state.h"
#include "model/unit_table.h"

namespace {

// A pure calculation, so it needs no window or fixture.
TEST(BigMicroviewSize, TheWholeMapWhenItFits_NeverMoreThanTheWindowLess100)
{
    struct Case {
        LayoutSize usable;
        int columns;
        int rows;
        LayoutSize expected;
    };
    // The first row fits two pixels a hex plus 28: 2 * 100 + 28 = 228 and 2 * 80 + 28 = 188. In
    // the second, 428 by 328 would not fit, so the window less 100 decides: 300 by 200. A 60 pixel
    // window would leave -40, and a size of -5 columns is no better, so both end at the smallest
    // size, 30 by 30.
    const Case cases[] = {
        {{1600, 1200}, 100, 80, {228, 188}},
        {{400, 300}, 200, 150, {300, 200}},
        {{1024, 768}, 699, 699, {924, 668}},  // the largest map
        {{60, 40}, 100, 80, {30, 30}},        // a window smaller than the margin
        {{1600, 1200}, -5, 0, {30, 30}},      // a damaged map size
    };
    for (const Case& c : cases) {
        const LayoutSize size = bigMicroviewSize(c.usable, c.columns, c.rows);
        EXPECT_EQ(size.width, c.expected.width) << c.usable.width << " " << c.columns;
        EXPECT_EQ(size.height, c.expected.height) << c.usable.height << " " << c.rows;
    }
}

// Puts one small mini-map panel, already drawn once, in the real window. Since that first draw
// uses up the pending centring, the tests start from a view that stays where it is until something
// moves it.
class MicroviewPanelTest : public PanelWindowTest {
protected:
    void SetUp() override
    {
        PanelWindowTest::SetUp();
        // A map wider than the mini-map, so that it scrolls.
        builder = std::make_unique<zarvonne::test::ScenarioBuilder>(199, 199);
        builder->equipScenario().spotAll(0xFF);
        useView(0);
        loadMicrotiles();
        // The map view is centred away from the panel's start hex 150, 60, so a mini-map that
        // wrongly followed the map view at its first draw would be noticed.
        centerMapOn(100, 100);
        selectedUnit = nullUnit;
        panel = std::make_shared<MapPanelMicroview>(150, 60, true);
        showPanelDialog(panel);
        panel->visible = true;
        panel->RefreshDialog();
        // Drops the messages caused by the set-up, so that each test handles only its own input.
        platform::clearMessageQueue();
    }
    void TearDown() override
    {
        // The panel is released while the window and the scenario of the base fixture still exist.
        panel.reset();
        PanelWindowTest::TearDown();
    }

    // The client point of a hex on the mini-map's image.
    LayoutPoint pointOfHex(const Microview& view, int column, int row) const
    {
        // Finds the point by searching the cells that microviewCell reports, so the tests need no
        // second copy of its geometry. The hex must be in the part shown now: otherwise the test
        // is marked as failed and goes on with the point 0, 0.
        for (int j = 0; j < view.rows; ++j)
            for (int i = 0; i < view.columns; ++i) {
                const MicroviewCell cell = microviewCell(view, i, j);
                if (cell.column == column && cell.row == row)
                    return LayoutPoint{view.screenX + cell.x, view.screenY + cell.y};
            }
        ADD_FAILURE() << "hex " << column << "," << row << " not shown";
        return {};
    }
    LayoutPoint outsideTheImage() const
    {
        // Between the frame and the panel's edge, where no band scrolls.
        return LayoutPoint{panel->engine.screenX + panel->engine.frameX - 2, panel->engine.screenY + panel->engine.frameY + 40};
    }

    // Shared with the dialog stack, so closing the dialog alone does not destroy the panel; this
    // reference has to be reset too.
    std::shared_ptr<MapPanelMicroview> panel;
};

TEST_F(MicroviewPanelTest, TheFirstDrawCentresOnTheStartHex_LaterDrawsKeepTheScrolledPlace)
{
    EXPECT_FALSE(panel->centrePending);
    EXPECT_TRUE(microviewShowsHex(panel->engine, 150, 60));
    // Centres a copy and leaves the panel's own view untouched. If the first draw centred
    // properly, doing it again on the copy gives the same first column and row.
    Microview expected = panel->engine;
    centerMicroview(expected, 150, 60);
    EXPECT_EQ(panel->engine.firstColumn, expected.firstColumn);
    EXPECT_EQ(panel->engine.firstRow, expected.firstRow);

    // Moves the view off its centred place, so a redraw that centred again would change the first
    // column.
    scrollMicroviewStep(panel->engine, kMicroWest);
    const int scrolled = panel->engine.firstColumn;
    panel->RefreshDialog();
    EXPECT_EQ(panel->engine.firstColumn, scrolled);
}

TEST_F(MicroviewPanelTest, ALeftClickCentresTheMapViewOnTheHex)
{
    clickAt(pointOfHex(panel->engine, 140, 70));
    EXPECT_EQ(mapViewCenterHex(), (MapHex{140, 70}));
    EXPECT_TRUE(microviewShowsHex(panel->engine, 140, 70));
}

TEST_F(MicroviewPanelTest, ARightClickCentresOnTheSelectedUnit_WithoutOneItOnlyTakesTheClick)
{
    const MapHex before = mapViewCenterHex();
    const Microview kept = panel->engine;
    clickAt(pointOfHex(panel->engine, 140, 70), true);
    EXPECT_EQ(mapViewCenterHex(), before);
    EXPECT_EQ(panel->engine.firstColumn, kept.firstColumn);

    // The unit stands at 170, 40 while the click lands on 140, 70, which shows that a right click
    // goes by the selection and not by the hex under the pointer.
    selectedUnit = builder->addUnit(0, 170, 40);
    clickAt(pointOfHex(panel->engine, 140, 70), true);
    EXPECT_EQ(mapViewCenterHex(), (MapHex{170, 40}));
    EXPECT_TRUE(microviewShowsHex(panel->engine, 170, 40));
}

TEST_F(MicroviewPanelTest, TheVisiblePartOfTheMapIsFramedInBlackOnTheScreen)
{
    // Brings the map view's centre, 100, 100 after the set-up, into the mini-map. It shows the
    // surroundings of 150, 60 until then, and the frame might not be in sight.
    const MapHex centre = mapViewCenterHex();
    centerMicroview(panel->engine, centre.column, centre.row);
    panel->redrawMicroview();
    panel->redrawOverlay();
    presentScreen(true, true);
    completeComposition();
    const Microview& e = panel->engine;
    ASSERT_EQ(e.viewRectShown, 1);
    // Read two pixels down the left side, clear of the frame's corner. The second sample lies two
    // pixels further right, inside the frame. The same edge point in the panel's own picture must
    // still be a mini-map tile, which shows that the frame is drawn on the screen only.
    const platform::ColorRef edge = surfaceOf(screenBufferDc).colorAt(panel->screenX + e.viewX, panel->screenY + e.viewY + 2);
    const platform::ColorRef inside =
        surfaceOf(screenBufferDc).colorAt(panel->screenX + e.viewX + 2, panel->screenY + e.viewY + 2);
    EXPECT_EQ(edge, platform::rgb(0, 0, 0));
    EXPECT_EQ(sheetInDialog(*panel, e.viewX, e.viewY + 2).rfind("microtiles_", 0), 0u) << "the panel's own picture";
    EXPECT_EQ(placeholderCellOf(inside).has_value(), true) << "the mini-map inside the frame";
}

TEST_F(MicroviewPanelTest, HoverNamesTheHexAndTellsWhatAClickDoes)
{
    pointAt(pointOfHex(panel->engine, 140, 70));
    EXPECT_EQ(panel->root->defaultToolTipStatus, "Click to center on this location.");
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the text after the coordinates open.
    EXPECT_EQ(panel->root->defaultToolTipText.rfind("Location 140,70, ", 0), 0u) << panel->root->defaultToolTipText;
}

TEST_F(MicroviewPanelTest, ThePointerRestingOnTheNorthBandScrollsToTheTop)
{
    const Microview& e = panel->engine;
    // With the view already at the top, the check after the scroll would pass without any
    // scrolling.
    ASSERT_GT(e.firstRow, 0);
    const LayoutPoint band{e.screenX + e.imageX + e.columns, e.screenY + e.frameY + 3};
    pointAt(band);
    EXPECT_EQ(e.firstRow, 0) << "an odd first row stops at the top, not a row above it";
}

TEST_F(MicroviewPanelTest, ArrowKeysAreTakenOnlyWithThePointerOverTheImage)
{
    // The hex's point is worked out anew for each key, because every accepted key may scroll the
    // view and move the hex on the image.
    for (int key : {platform::VK_LEFT, platform::VK_UP, platform::VK_RIGHT, platform::VK_DOWN}) {
        pointAt(outsideTheImage());
        EXPECT_FALSE(panel->handleKey(key)) << key;
        pointAt(pointOfHex(panel->engine, 140, 70));
        EXPECT_TRUE(panel->handleKey(key)) << key;
    }
    // The pointer is still over the image from the last round, so the key itself is the reason for
    // the refusal.
    EXPECT_FALSE(panel->handleKey('A'));
}

TEST_F(MicroviewPanelTest, ADoubleClickOpensTheLargeView_ItsClickCentresTheMapAndClosesIt)
{
    // Used again for the second double click. By then the small view has moved to 100, 90 and
    // another hex lies here, which does not matter: any point on the image opens the large view.
    const LayoutPoint p = pointOfHex(panel->engine, 140, 70);
    pointAt(p);
    send(platform::WM_LBUTTONDBLCLK, 0, at(p));
    std::shared_ptr<BigMapPanelMicroview> big = topAs<BigMapPanelMicroview>();
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->modal);
    EXPECT_EQ(big->dialogId(), 8);
    // For 199 columns the view is 2 * 199 + 28 = 426 wide if the area is at least 526 wide, and
    // the drawing area adds 8.
    ASSERT_EQ(big->drawArea->preferredWidth, bigMicroviewSize(layoutArea, 199, 199).width + 8);

    // The point is taken from the large view's own engine, whose position and visible part differ
    // from the small one's.
    clickAt(pointOfHex(big->engine, 100, 90));
    EXPECT_EQ(topAs<BigMapPanelMicroview>(), nullptr);
    EXPECT_EQ(mapViewCenterHex(), (MapHex{100, 90}));
    EXPECT_TRUE(microviewShowsHex(panel->engine, 100, 90)) << "the small view follows";

    send(platform::WM_LBUTTONDBLCLK, 0, at(p));
    ASSERT_NE(topAs<BigMapPanelMicroview>(), nullptr);
    key(platform::VK_ESCAPE);
    EXPECT_EQ(topAs<BigMapPanelMicroview>(), nullptr);
}

TEST_F(MicroviewPanelTest, TheMiniMapOfAClosedPanelIsNoLongerFollowed)
{
    // Compares addresses: the link must lead to this panel's engine, not to an equal copy.
    EXPECT_EQ(shownPanelMicroview(), &panel->engine);
    closeDialog(panel);
    panel.reset();
    EXPECT_EQ(shownPanelMicroview(), nullptr);
    centerMicroviewsOn(10, 10);  // nothing left to centre: no crash

    // A panel made while an older one still lives keeps the link when the older one goes.
    auto older = std::make_shared<MapPanelMicroview>(5, 5, true);
    // Made before the older panel is destroyed, so the link already belongs to this one when the
    // older goes. Clearing the link without checking whose it is would lose it here.
    auto newer = std::make_shared<MapPanelMicroview>(6, 6, true);
    newer->visible = true;
    older.reset();
    EXPECT_EQ(shownPanelMicroview(), &newer->engine);
}

}  // namespace
