// Shared set-up of the map drawing tests: the screen buffers of the screen tests, a small map of
// the scenario builder, the map pictures as placeholder sheets (every cell a colour of its own that
// names its sheet, column and row), and probes that read back which cell a pixel came from.
#pragma once

#include "graphics/bitmap_cache.h"
#include "graphics/bitmap_sets.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/map_geometry.h"
#include "mapview/map_options.h"
#include "mapview/map_redraws.h"
#include "graphics/placeholder_sheets.h"
#include "graphics/sheet_layouts.h"
#include "files/data_file_lookup.h"
#include "files/scenario_loading.h"
#include "base/game_host.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "graphics/screen_fixture.h"
#include "support/scenario_builder.h"
#include "engine/move_preview.h"
#include "engine/path_step_list.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The selected unit's route three hexes down from its hex marked, as pointing at a hex does after
// the route search filled the step list; free steps, so any unit reaches all three.
inline void showRouteFrom(MapHex from)
{
    for (int step = 0; step <= 3; ++step)
        pathStepList.entry[step] = {static_cast<std::int16_t>(from.column), static_cast<std::int16_t>(from.row + step),
                                    0};
    endPathStepListAt(4);
    forgetPathPreview();
    showMovePathPreview(from.column, from.row, from.column, from.row + 3, 0);
}

class MapViewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("mapview_") + info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        setDataFileFolders({folder_});
        clearDataFileIndex();
        disposeAllBitmaps();
        builder = std::make_unique<zarvonne::test::ScenarioBuilder>(11, 9);
        clearRegionLabels();
        mapOptions = MapOptions{};
        mapView = MapViewOverlays{};
        cursorHex = MapHex{kNoCursorHex, 0};
        playerOptions.noUpdate = false;
        useView(0);
    }

    void TearDown() override
    {
        disposeAllBitmaps();
        setDataFileFolders({});
        clearDataFileIndex();
        currentViewMode = 0;
        mapScrollOrigin = {};
        mapOptions = MapOptions{};
        cursorHex = MapHex{kNoCursorHex, 0};
        builder.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        ScreenTest::TearDown();
    }

#if defined(ZARVONNE_GRAPHICS_DIR) && defined(ZARVONNE_SCENARIOS_DIR)
    // The bundled sample scenario in play, drawn with the generated art instead of the placeholders.
    void loadSampleScenarioWithArt()
    {
        disposeAllBitmaps();
        setDataFileFolders({ZARVONNE_GRAPHICS_DIR});
        clearDataFileIndex();
        ASSERT_TRUE(loadScenarioFile(std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce", kLoadOpenScenario));
        programState = kStatePlay;
    }
#endif

    // Switches the view and its placeholder map pictures; `panels` lays the screen out with the
    // classic control panel instead of the map alone.
    void useView(int mode, bool panels = false)
    {
        currentViewMode = mode;
        if (panels)
            computePanelLayout();
        else
            computeMapOnlyLayout();
        const int state = programState;
        programState = kStateMapEditor;  // every terrain sheet, whatever the map holds
        loadMapBitmaps(iconSetPrefix(mode));
        programState = state;
        mapScrollOrigin = {-1, -1};
        usePlaceholderCounterSheets(mode);
    }

    // Every scheme's counter sheets are the placeholder of the symbol master, so a probe names the
    // symbol a counter shows ("CounterUnits (10, 0)").
    static void usePlaceholderCounterSheets(int mode)
    {
        const auto install = [](UberBitmap& sheet, const char* name, int slot) {
            auto image = std::make_shared<platform::Surface>(buildPlaceholderSheet(name, 0));
            sheet.current = UberBitmapImage{};
            sheet.current.image = image;
            sheet.current.hasAlpha = true;
            sheet.current.width = image->width();
            sheet.current.height = image->height();
            sheet.current.iconSet = slot;
            sheet.saved[slot] = sheet.current;
            registerBitmap(sheet);
        };
        for (int s = 0; s < kCounterColourCount; ++s) {
            install(counterSheets[s], mode == 5 ? "h_CounterUnits" : "CounterUnits", mode == 5 ? 5 : 0);
            install(smallCounterSheets[s], "s_CounterUnits", 1);
        }
    }

    static platform::Surface& mapBuffer() { return *mapBackBufferDc->target(); }

    // The placeholder cell a pixel of the map back buffer shows.
    static std::optional<PlaceholderCell> cellAt(int x, int y)
    {
        return placeholderCellOf(mapBuffer().colorAt(x, y));
    }
    static std::string sheetAt(int x, int y)
    {
        const std::optional<PlaceholderCell> cell = cellAt(x, y);
        return cell ? std::string(sheetLayouts()[cell->sheet].baseName) : std::string("-");
    }
    // "sheet (column, row)" of the pixel, for messages and tables.
    static std::string cellNameAt(int x, int y)
    {
        const std::optional<PlaceholderCell> cell = cellAt(x, y);
        if (!cell)
            return "-";
        return std::string(sheetLayouts()[cell->sheet].baseName) + " (" + std::to_string(cell->column) + ", " +
               std::to_string(cell->row) + ")";
    }
    static std::string cellName(std::string_view sheet, int column, int row)
    {
        return std::string(sheet) + " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
    }

    // The pixels of the map view's part of the back buffer.
    static std::vector<platform::Pixel> viewPixels()
    {
        std::vector<platform::Pixel> pixels;
        const platform::Surface& s = mapBuffer();
        for (int y = mapBufferRect.y; y < mapBufferRect.y + mapBufferRect.height; ++y) {
            const platform::Pixel* row = s.row(y);
            pixels.insert(pixels.end(), row + mapBufferRect.x, row + mapBufferRect.x + mapBufferRect.width);
        }
        return pixels;
    }

    // The first pixel (view-relative) where two pictures differ, as text; "" when they agree.
    static std::string firstDifference(const std::vector<platform::Pixel>& a, const std::vector<platform::Pixel>& b)
    {
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i])
                return std::to_string(i % mapBufferRect.width) + "," + std::to_string(i / mapBufferRect.width);
        return a.size() == b.size() ? "" : "size";
    }

    // The centre pixel of a hex's box.
    static LayoutPoint boxCentre(int column, int row)
    {
        const LayoutPoint p = hexToScreen(column, row);
        return {p.x + hexBoxWidth() / 2, p.y + hexBoxHeight() / 2};
    }
    static std::string cellNameAtHex(int column, int row)
    {
        const LayoutPoint c = boxCentre(column, row);
        return cellNameAt(c.x, c.y);
    }

    // The colour no picture has, and the whole map back buffer painted in it.
    static constexpr platform::ColorRef kScribble = platform::rgb(255, 0, 255);
    static void scribble()
    {
        platform::Surface& s = mapBuffer();
        mapBackBufferDc->fillRect(platform::Rect::fromSize(0, 0, s.width(), s.height()), kScribble);
    }
    // The map back buffer's colour at the middle of a hex's box.
    static platform::ColorRef centreColour(int column, int row)
    {
        const LayoutPoint c = boxCentre(column, row);
        return mapBuffer().colorAt(c.x, c.y);
    }

    std::unique_ptr<zarvonne::test::ScenarioBuilder> builder;
    std::filesystem::path folder_;
};
