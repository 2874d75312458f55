// The sample in the views a player picks from the menu, drawn into the window of the program as
// started for play: 3d Small figures are painted models, not black frames, and in the Tiny views
// each side's units show as dots of its own colour. Run again under Xvfb on a real X display, with
// a picture of the window in each view.
#include "real_startup_fixture.h"

#include "graphics/map_geometry.h"
#include "graphics/map_zoom.h"
#include "graphics/presentation.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/view_metrics.h"
#include "mapview/map_markers.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class MapViewsOnDisplayTest : public RealStartupTest {
protected:
    // The view chosen from the menu as the player chooses it, then shown.
    platform::Surface showView(int view)
    {
        send(platform::WM_COMMAND, static_cast<std::uintptr_t>(viewMetrics(view).menuCommand));
        handlePending();
        presentScreen(true, false);
        copyScreenToWindow(true, true);
        handlePending();
        return windowPicture("view-" + std::string(viewMetrics(view).name));
    }

    // The window rectangles of the hexes whose top unit is of `force`, wholly in the map area and
    // under no shown panel.
    static std::vector<platform::Rect> unitBoxes(int force)
    {
        std::vector<platform::Rect> boxes;
        const LayoutRect source = zoomedSourceRect();
        for (int column = 0; column <= mapMaxColumn; ++column)
            for (int row = 0; row <= mapMaxRow; ++row) {
                const CUnitType* top = hexOccupant(makeHexStackRef(column, row));
                if (!isValidUnit(top) || unitForce(top) != force || !isHexWhollyVisible(column, row))
                    continue;
                const LayoutPoint at = hexToScreen(column, row);
                const platform::Rect box = platform::Rect::fromSize(
                    mapAreaRect.x + static_cast<int>(static_cast<float>(at.x - source.x) * mapZoom),
                    mapAreaRect.y + static_cast<int>(static_cast<float>(at.y - source.y) * mapZoom),
                    static_cast<int>(static_cast<float>(hexBoxWidth()) * mapZoom),
                    static_cast<int>(static_cast<float>(hexBoxHeight()) * mapZoom));
                bool covered = false;
                for (const auto& d : dialogStack())
                    covered = covered || (d != nullptr && d->visible && d->root != nullptr &&
                                          !boxOf(*d).intersected(box).isEmpty());
                const platform::Rect map =
                    platform::Rect::fromSize(mapAreaRect.x, mapAreaRect.y, mapAreaRect.width, mapAreaRect.height);
                if (!covered && box.intersected(map) == box)
                    boxes.push_back(box);
            }
        return boxes;
    }
};

TEST_F(MapViewsOnDisplayTest, SmallFiguresAndTinyDotsShowEachSideInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    // Both sides' units drawn, whatever the sample's fog of war hides.
    gameOptions.option[kOptionFogOfWar] = 0;

    // 3d Small: the painted models never hold pure black; a lost mask shows the whole frame so.
    const platform::Surface small = showView(3);
    int figures = 0;
    for (int force = 0; force < 2; ++force)
        for (const platform::Rect& box : unitBoxes(force)) {
            ++figures;
            const int black = pixelsNear(small, box, platform::rgb(0, 0, 0), 0);
            EXPECT_LT(black * 20, box.width() * box.height())
                << "3d Small: a black frame at " << box.left << "," << box.top << " (force " << force << ")";
        }
    EXPECT_GT(figures, 0) << "3d Small: no unit in view";

    // 2d Tiny and Ultra Tiny: each side's dots in its own colour, the two colours apart.
    for (const int view : {4, 6}) {
        const platform::Surface tiny = showView(view);
        ASSERT_TRUE(unitMarkerMicrotilesBitmap.hasImage()) << viewMetrics(view).name;
        platform::ColorRef dot[2];
        for (int force = 0; force < 2; ++force) {
            dot[force] = platform::colorFromRrggbb(
                unitMarkerMicrotilesBitmap.current.image->pixelAt(2, forceUnitDotRow(force)) & 0xFFFFFF);
        }
        EXPECT_NE(dot[0], dot[1]) << viewMetrics(view).name << ": both sides' dots in one colour";
        for (int force = 0; force < 2; ++force) {
            const std::vector<platform::Rect> boxes = unitBoxes(force);
            EXPECT_FALSE(boxes.empty()) << viewMetrics(view).name << ": no unit of force " << force << " in view";
            int withDot = 0;
            for (const platform::Rect& box : boxes) {
                const platform::Rect around = platform::Rect::fromSize(box.left - 4, box.top - 4, box.width() + 8,
                                                                       box.height() + 8);
                withDot += pixelsNear(tiny, around, dot[force], 8) > 0 ? 1 : 0;
            }
            EXPECT_EQ(withDot, static_cast<int>(boxes.size()))
                << viewMetrics(view).name << ": units of force " << force << " without their dot";
        }
    }
}

}  // namespace

#endif
