// Shared set-up of the map mark, label and overlay tests: a small scenario, a map view whose
// buffer rectangle is a plain surface drawn to through the current drawing context, the view's
// sheets as generated placeholders (each cell's colour names its sheet, column and row) and the
// map fonts configured with colours of their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/map_geometry.h"
#include "graphics/placeholder_sheets.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/sheet_layouts.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/view_metrics.h"
#include "graphics/picture_fixture.h"
#include "platform/draw_context.h"
#include "platform/surface.h"
#include "support/scenario_builder.h"

class MapMarksTest : public PictureTest {
protected:
    static constexpr platform::ColorRef kGround = platform::rgb(250, 250, 250);
    static constexpr platform::ColorRef kText = platform::rgb(20, 200, 20);
    static constexpr platform::ColorRef kAlternateText = platform::rgb(200, 20, 200);

    void SetUp() override
    {
        PictureTest::SetUp();
        surface_.fill(platform::pixelFromColor(kGround));
        savedDc_ = drawTargetDc;
        drawTargetDc = &dc_;
        savedBuffer_ = mapBufferRect;
        savedOffset_ = mapPixelOffset;
        savedOrigin_ = mapScrollOrigin;
        savedView_ = currentViewMode;
        mapBufferRect = {0, 0, surface_.width(), surface_.height()};
        mapPixelOffset = {0, 0};
        mapScrollOrigin = {0, 0};
        // Map drawing passes draw into the test's surface.
        savedBackBuffer_ = mapBackBufferDc;
        mapBackBufferDc = &dc_;
        setView(0);
    }

    void TearDown() override
    {
        for (GameFont* font : configured_)
            font->releaseGdiFonts();
        drawTargetDc = savedDc_;
        mapBackBufferDc = savedBackBuffer_;
        mapBufferRect = savedBuffer_;
        mapPixelOffset = savedOffset_;
        mapScrollOrigin = savedOrigin_;
        currentViewMode = savedView_;
        PictureTest::TearDown();
    }

    // The view and its placeholder sheets (no picture file exists, so the cache makes them).
    void setView(int mode)
    {
        currentViewMode = mode;
        const std::string prefix(viewMetrics(mode).prefix);
        for (UberBitmap* sheet : {&supplyTilesBitmap, &bordersBitmap, &tilesMiscBitmap, &mapOptional1Bitmap,
                                  &mapOptional0Bitmap})
            sheet->Make(sheet->baseName(), prefix);
    }

    // A font drawing into the current context in kText (kAlternateText when asked for the
    // alternate colour), without outline or shadow.
    void configureFont(GameFont& font, int size)
    {
        FontSettings s;
        s.typeface = "DejaVu Sans";
        s.Size = size;
        s.Weight = 400;
        s.TextColor = kText;
        s.AlternateTextColor = kAlternateText;
        s.BackColor = platform::rgb(0, 0, 0);
        font.drawDc = currentDrawDc;
        font.configure(s);
        configured_.push_back(&font);
    }

    // The placeholder cell a pixel of the surface came from, if any.
    std::optional<PlaceholderCell> cellAt(int x, int y) const
    {
        return placeholderCellOf(surface_.colorAt(x, y));
    }
    static int sheetIndex(const char* name) { return sheetLayoutIndex(*findSheetLayout(name)); }

    int countColour(platform::ColorRef colour) const
    {
        int n = 0;
        for (int y = 0; y < surface_.height(); ++y)
            for (int x = 0; x < surface_.width(); ++x)
                n += surface_.colorAt(x, y) == colour ? 1 : 0;
        return n;
    }
    // Pixels where two pictures of the same size differ.
    static int differingPixels(const platform::Surface& a, const platform::Surface& b)
    {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixelAt(x, y) != b.pixelAt(x, y) ? 1 : 0;
        return n;
    }
    bool untouched() const { return countColour(kGround) == surface_.width() * surface_.height(); }

    platform::Surface surface_{480, 360};
    platform::DrawContext dc_{&surface_};

private:
    DrawContext* savedDc_ = nullptr;
    DrawContext* savedBackBuffer_ = nullptr;
    LayoutRect savedBuffer_;
    LayoutPoint savedOffset_;
    MapHex savedOrigin_;
    int savedView_ = 0;
    std::vector<GameFont*> configured_;
};
