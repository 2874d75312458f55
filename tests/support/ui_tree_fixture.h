// Shared set-up of the component tests: an 800 x 600 client area, the interface scale at 1.0, a
// font without metrics (8 x 8 pixels per character, so layout figures are exact), a small drawing
// surface as the drawing target, placeholder sheets given to the pictures a test names, and the
// "Dialog:" lines of the recorded log.
#pragma once

#include "app/program_startup.h"
#include "editor/editor_handlers.h"
#include "fonts/display_settings.h"
#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "platform/draw_target.h"
#include "graphics/placeholder_sheets.h"
#include "graphics/sheet_layouts.h"
#include "options/picture_options.h"
#include "graphics/screen_layout.h"
#include "graphics/uber_bitmap.h"
#include "base/game_host.h"
#include "platform/draw_context.h"
#include "platform/platform_app.h"
#include "platform/surface.h"
#include "support/test_dialog.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zarvonne::test {


class UiTreeTest : public ::testing::Test {
protected:
    static constexpr platform::ColorRef kGround = platform::rgb(250, 250, 250);

    void SetUp() override
    {
        // The toolkit writes the status lines, and the map view reaches the panels, through the
        // hooks the program registers at start-up.
        registerShellHooks();
        registerMapViewHooks();
        registerEditorHandlers();
        platform::ensureToolkit();
        savedScreen_ = screenSize;
        screenSize = LayoutSize{800, 600};
        setUiScaleFactor(1.0F);
        font.windowsFont = false;
        // The named fonts the components use measure without metrics too: 8 x 8 per character.
        for (GameFont* named : {&TextButtonFont, &WideButtonFont, &TitleScreenFont, &DialogMediumFont})
            named->windowsFont = false;
        headlessHost().clear();
        surface_.fill(platform::pixelFromColor(kGround));
        savedDc_ = drawTargetDc;
        drawTargetDc = &dc_;
        pictureOptions = PictureOptions{};
    }

    void TearDown() override
    {
        drawTargetDc = savedDc_;
        screenSize = savedScreen_;
        setUiScaleFactor(1.0F);
        for (UberBitmap* b : sheets_)
            b->current = UberBitmapImage{};
        pictureOptions = PictureOptions{};
        clearHover();
        rememberedComponents() = RememberedComponents{};
        closeAllDialogs();
    }

    // A root column (or row) of background style 0, laid out where the test puts it.
    static std::shared_ptr<DialogStackPanel> makeRoot(bool horizontal = false, int style = 0)
    {
        return std::make_shared<DialogStackPanel>(horizontal, 0, -1, -1, -1, -1, style, "Root");
    }

    // A plain component of a fixed preferred size.
    static BaseComponent* addBox(BaseStackPanel& panel, int width, int height, const char* name = "box")
    {
        auto* box = panel.addChildPanel(new BaseComponent(name));
        box->setPreferredSize(width, height);
        return box;
    }

    // The lines written under "Dialog:" since the last call.
    std::vector<std::string> dialogLines()
    {
        std::vector<std::string> lines;
        for (const HeadlessHost::LogEntry& entry : headlessHost().log)
            if (entry.category == "Dialog:")
                lines.push_back(entry.line);
        headlessHost().clear();
        return lines;
    }

    std::vector<std::string> dump(BaseComponent& root)
    {
        dialogLines();
        root.dumpLayout(0);
        return dialogLines();
    }

    // Gives a picture the generated placeholder of its sheet (view 0).
    void givePlaceholder(UberBitmap& bitmap, const char* baseName)
    {
        auto image = std::make_shared<platform::Surface>(buildPlaceholderSheet(baseName, 0));
        ASSERT_FALSE(image->isNull()) << baseName;
        bitmap.current.width = image->width();
        bitmap.current.height = image->height();
        bitmap.current.image = std::move(image);
        sheets_.push_back(&bitmap);
    }

    // Gives a picture one opaque colour all over (pictures outside the sheet table, like the
    // 8 x 8 glyph sheets).
    void giveSolid(UberBitmap& bitmap, int width, int height, platform::ColorRef colour)
    {
        auto image = std::make_shared<platform::Surface>(width, height);
        image->fill(platform::pixelFromColor(colour));
        bitmap.current.width = width;
        bitmap.current.height = height;
        bitmap.current.image = std::move(image);
        sheets_.push_back(&bitmap);
    }

    // The sheet cell a drawn pixel came from, or nothing for the ground or a colour no cell has.
    // Gives a picture pixels that name their own place (pictures outside the sheet table): red
    // and green the low bytes of x and y, blue their high bits. sourceAt reads a place back.
    void giveCoordinates(UberBitmap& bitmap, int width, int height)
    {
        auto image = std::make_shared<platform::Surface>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image->setColorAt(x, y, platform::rgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8)));
        bitmap.current.width = width;
        bitmap.current.height = height;
        bitmap.current.image = std::move(image);
        sheets_.push_back(&bitmap);
    }
    struct SourcePlace {
        int x;
        int y;
        bool operator==(const SourcePlace&) const = default;
    };
    std::optional<SourcePlace> sourceAt(int x, int y) const
    {
        const platform::ColorRef c = colourAt(x, y);
        if (c == kGround)
            return std::nullopt;
        const int high = platform::getB(c);
        return SourcePlace{platform::getR(c) | ((high >> 4) << 8), platform::getG(c) | ((high & 0xF) << 8)};
    }

    // The placeholder cell (column, row) of a named sheet, to compare with cellAt.
    static PlaceholderCell sheetCell(const char* baseName, int column, int row)
    {
        return {sheetLayoutIndex(*findSheetLayout(baseName)), column, row};
    }

    std::optional<PlaceholderCell> cellAt(int x, int y) const
    {
        return placeholderCellOf(surface_.colorAt(x, y));
    }
    platform::ColorRef colourAt(int x, int y) const { return surface_.colorAt(x, y); }

    GameFont font;
    UberBitmap picture{"testPicture"};  // a picture a test gives a placeholder to
    platform::Surface surface_{400, 300};
    platform::DrawContext dc_{&surface_};

private:
    LayoutSize savedScreen_{};
    DrawContext* savedDc_ = nullptr;
    std::vector<UberBitmap*> sheets_;
};

}  // namespace zarvonne::test
