// A left click that changes the selection draws again only the hexes whose look changed: in every
// view, the map buffer and the window after each kind of click are the frame a full redraw of the
// same state gives, pixel for pixel.
#include "engine/move_preview.h"
#include "engine/path_step_list.h"
#include "files/scenario_loading.h"
#include "graphics/counter_sheets.h"
#include "graphics/icon_sets.h"
#include "graphics/standard_bitmaps.h"
#include "map_view_fixture.h"
#include "mapview/map_clicks.h"
#include "mapview/map_redraws.h"
#include "mapview/selected_unit_view.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/shell_settings.h"
#include "model/unit_table.h"
#include "platform/main_window.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#if defined(ZARVONNE_GRAPHICS_DIR) && defined(ZARVONNE_SCENARIOS_DIR)

namespace {

// The hexes a case clicks and selects before: units of the side to move in view.
struct Picks {
    MapHex first;          // a unit's hex
    MapHex sameFormation;  // another hex with a unit of the first one's formation
    MapHex otherFormation; // a unit of another formation
    MapHex empty;          // a hex in view without units
};

class SelectionRedrawTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadSampleScenarioWithArt());
        savedComputerSides_ = computerSides;
        computerSides = 2;  // both sides played here: the formation highlight shows
        gameOptions.option[kOptionFogOfWar] = 0;
        savedMoveDisplay_ = moveDisplayOptions;
        moveDisplayOptions.movementPaths = true;
        // A map larger than the window: the changed hexes lie in the window's part, and the
        // formations' other stacks show around them.
        screenSize = LayoutSize{1000, 720};
    }
    void TearDown() override
    {
        computerSides = savedComputerSides_;
        clearPlannedPath();  // no marks left for the next test
        moveDisplayOptions = savedMoveDisplay_;
        selectedUnit = nullUnit;
        selectedFormation = nullptr;
        MapViewTest::TearDown();
    }

    // The view with the generated art, scrolled so that a unit of a formation with at least two
    // stacks stands near the top left, inside the window; false when the view shows no such picks.
    bool showView(int view, Picks& picks)
    {
        useView(view);
        loadMicrotiles();
        regenerateCounterBitmaps(false, view);
        if (isView3d(view))
            load3dBaseBitmaps();
        for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce; ++i) {
            const CUnitType* unit = unitAt(i);
            if (!isActiveOnMap(unit) || !isSelectableUnit(unit) || hexOccupant(makeHexStackRef(unit->column, unit->row)) != unit)
                continue;
            mapScrollOrigin = MapHex{unit->column - 2 - (unit->column & 1), unit->row - 2};
            picks.first = MapHex{unit->column, unit->row};
            if (findPicks(picks))
                return true;
        }
        return false;
    }

    // The other picks around the first, all wholly in view and inside the window.
    static bool findPicks(Picks& picks)
    {
        const CUnitType* first = hexOccupant(makeHexStackRef(picks.first.column, picks.first.row));
        if (!inWindow(picks.first))
            return false;
        bool same = false, other = false, empty = false;
        for (int column = mapScrollOrigin.column; column <= mapMaxColumn; ++column)
            for (int row = mapScrollOrigin.row; row <= mapMaxRow; ++row) {
                const MapHex hex{column, row};
                if (!isOnMap(column, row) || !inWindow(hex))
                    continue;
                const CUnitType* top = hexOccupant(makeHexStackRef(column, row));
                if (!isValidUnit(top)) {
                    if (!empty)
                        picks.empty = hex;
                    empty = true;
                } else if (isSelectableUnit(top) && !(hex == picks.first)) {
                    const bool sameOne = getUnitFormationIndex(top) == getUnitFormationIndex(first);
                    if (sameOne && !same)
                        picks.sameFormation = hex;
                    if (!sameOne && !other)
                        picks.otherFormation = hex;
                    same = same || sameOne;
                    other = other || !sameOne;
                }
            }
        return same && other && empty;
    }

    static bool inWindow(MapHex hex)
    {
        if (!isHexWhollyVisible(hex.column, hex.row))
            return false;
        const LayoutPoint p = hexToScreen(hex.column, hex.row);
        return p.x + hexBoxWidth() < kClient.width && p.y + hexBoxHeight() < kClient.height;
    }

    // The window's pixels over the map area.
    static std::vector<platform::Pixel> windowMapPixels()
    {
        std::vector<platform::Pixel> pixels;
        const platform::WindowPixels w = platform::windowPixels(mainWindow);
        const int right = std::min(mapAreaRect.x + mapAreaRect.width, w.width);
        const int bottom = std::min(mapAreaRect.y + mapAreaRect.height, w.height);
        for (int y = mapAreaRect.y; y < bottom; ++y) {
            const auto* row = reinterpret_cast<const platform::Pixel*>(reinterpret_cast<const char*>(w.pixels) +
                                                                        static_cast<std::ptrdiff_t>(y) * w.strideBytes);
            pixels.insert(pixels.end(), row + mapAreaRect.x, row + right);
        }
        return pixels;
    }

    static std::string windowDifference(const std::vector<platform::Pixel>& a, const std::vector<platform::Pixel>& b)
    {
        const platform::WindowPixels w = platform::windowPixels(mainWindow);
        const int width = std::max(1, std::min(mapAreaRect.x + mapAreaRect.width, w.width) - mapAreaRect.x);
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i])
                return std::to_string(static_cast<int>(i) % width) + "," + std::to_string(static_cast<int>(i) / width);
        return a.size() == b.size() ? "" : "size";
    }

    int savedComputerSides_ = 0;
    MoveDisplayOptions savedMoveDisplay_;
};

struct ClickCase {
    const char* name;
    bool changesTheFrame;  // else the click may leave the frame as it was
    // Makes the selection the click starts from and names the hex clicked.
    std::function<MapHex(const Picks&)> prepare;
};

void selectAt(MapHex hex) { ASSERT_TRUE(selectUnitAtHex(hex.column, hex.row)); }

const ClickCase kClicks[] = {
    {"a unit after the selection was cleared", true,
     [](const Picks& p) {
         selectedUnit = nullUnit;
         selectedFormation = nullptr;
         return p.first;
     }},
    {"another unit of the same formation", false,
     [](const Picks& p) {
         selectAt(p.first);
         return p.sameFormation;
     }},
    {"a unit of another formation", true,
     [](const Picks& p) {
         selectAt(p.first);
         return p.otherFormation;
     }},
    {"the selected unit again", false,
     [](const Picks& p) {
         selectAt(p.first);
         return p.first;
     }},
    {"an empty hex", false,
     [](const Picks& p) {
         selectAt(p.first);
         return p.empty;
     }},
    {"another formation while a path is shown", true,
     [](const Picks& p) {
         selectAt(p.first);
         showRouteFrom(p.first);
         return p.otherFormation;
     }},
    {"back to the formation whose path is shown", true,
     [](const Picks& p) {
         selectAt(p.otherFormation);
         showRouteFrom(p.otherFormation);
         return p.first;
     }},
};

TEST_F(SelectionRedrawTest, LeftClick_LeavesTheFrameAFullRedrawDraws)
{
    for (int view = 0; view < viewModeCount; ++view) {
        for (const ClickCase& c : kClicks) {
            SCOPED_TRACE(std::string("view ") + std::to_string(view) + ", " + c.name);
            Picks picks;
            ASSERT_TRUE(showView(view, picks));
            const MapHex clicked = c.prepare(picks);
            redrawMap(kRedrawAll);
            const std::vector<platform::Pixel> before = viewPixels();

            handleHexClick(clicked.column, clicked.row, false);
            const std::vector<platform::Pixel> afterClick = viewPixels();
            const std::vector<platform::Pixel> windowAfterClick = windowMapPixels();
            redrawMap(kRedrawAll);
            const std::vector<platform::Pixel> full = viewPixels();
            const std::vector<platform::Pixel> windowFull = windowMapPixels();
            platform::clearMessageQueue();

            EXPECT_EQ(firstDifference(afterClick, full), "") << "map buffer";
            EXPECT_EQ(windowDifference(windowAfterClick, windowFull), "") << "window";
            // The Ultra Tiny view shows neither the formation highlight nor path marks.
            if (c.changesTheFrame && view != 6) {
                EXPECT_NE(firstDifference(before, full), "") << "the click changed nothing to compare";
            }
        }
    }
}

// The path shown keeps its marks through a selection, so the clicks above cannot tell whether its
// hexes are drawn again; a path that changes with the selection needs every step and the target.
TEST_F(SelectionRedrawTest, SelectionMarkedHexes_HoldEveryStepAndTheTargetOfThePathShown)
{
    Picks picks;
    ASSERT_TRUE(showView(0, picks));
    selectAt(picks.first);
    showRouteFrom(picks.first);
    ASSERT_FALSE(pathPreviewMarks().empty());
    const std::vector<MapHex> marked = selectionMarkedHexes();
    const auto holds = [&marked](int column, int row) {
        return std::find(marked.begin(), marked.end(), MapHex{column, row}) != marked.end();
    };
    for (const PreviewMark& mark : pathPreviewMarks())
        EXPECT_TRUE(holds(mark.column, mark.row)) << mark.column << "," << mark.row;
    const PreviewTarget target = pathPreviewTarget();
    if (isOnMap(target.column, target.row)) {
        EXPECT_TRUE(holds(target.column, target.row));
    }
    selectedUnit = nullUnit;
    selectedFormation = nullptr;
    EXPECT_TRUE(holds(pathPreviewMarks().front().column, pathPreviewMarks().front().row)) << "without a selection";
}

// A highlighted formation spread over more hexes of the view than a click redraws alone gives up
// early (the click then draws the whole map); up to the limit it is every marked hex in view.
TEST_F(SelectionRedrawTest, SelectionMarkedHexesInView_GiveUpOnlyPastTheLimit)
{
    Picks picks;
    ASSERT_TRUE(showView(0, picks));
    selectAt(picks.first);
    ASSERT_NE(selectedFormation, nullptr);
    const auto savedOptions = mapOptions;
    mapOptions.formationHighlight = 1;
    std::vector<std::int16_t> savedNumbers(std::begin(unitFormationIndex), std::end(unitFormationIndex));
    // Every unit under the selected formation's number: the highlight covers all their hexes.
    std::fill(std::begin(unitFormationIndex), std::end(unitFormationIndex),
              static_cast<std::int16_t>(formationIndex(selectedFormation)));
    std::vector<MapHex> inView;
    std::size_t outside = 0;
    for (const MapHex& hex : selectionMarkedHexes())
        if (hexInRedrawView(hex.column, hex.row))
            inView.push_back(hex);
        else
            ++outside;
    ASSERT_GT(inView.size(), 2U);
    EXPECT_GT(outside, 0U) << "the view should leave some of the units out";
    struct Case {
        std::size_t most;
        bool given;
    };
    for (const Case& c : {Case{inView.size() + 1, true}, Case{inView.size(), true}, Case{inView.size() - 1, false},
                          Case{0, false}}) {
        const std::optional<std::vector<MapHex>> got = selectionMarkedHexesInView(c.most);
        EXPECT_EQ(got.has_value(), c.given) << "most " << c.most << " of " << inView.size();
        if (got) {
            EXPECT_TRUE(*got == inView) << "most " << c.most;
        }
    }
    std::copy(savedNumbers.begin(), savedNumbers.end(), std::begin(unitFormationIndex));
    mapOptions = savedOptions;
}

}  // namespace

#endif
