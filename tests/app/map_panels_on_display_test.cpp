// The map-side panels of the program as started for play, at the window sizes players use: every
// shown panel stays inside the window, the column down the right side overlaps neither itself nor
// the panels along the bottom (the status line), and the button bar shows whole in the window. Run
// again under Xvfb on a real X display, with a picture of the window at each size.
#include "real_startup_fixture.h"

#include "graphics/presentation.h"
#include "panels/button_bar.h"
#include "panels/map_panel_manager.h"

#include <string>
#include <utility>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class MapPanelsOnDisplayTest : public RealStartupTest {
protected:
    struct ShownPanel {
        int id;
        int mode;
        platform::Rect box;
    };
    static std::vector<ShownPanel> shownPanels()
    {
        std::vector<ShownPanel> panels;
        for (const auto& d : dialogStack())
            if (d != nullptr && d->visible && !d->modal && d->root != nullptr)
                panels.push_back({d->dialogId(), d->placementMode, boxOf(*d)});
        return panels;
    }
    static std::string describe(const ShownPanel& p)
    {
        return "panel " + std::to_string(p.id) + " (mode " + std::to_string(p.mode) + ") at " +
               std::to_string(p.box.left) + "," + std::to_string(p.box.top) + " to " + std::to_string(p.box.right) +
               "," + std::to_string(p.box.bottom);
    }
    // Share of the panel's own picture that the window shows at the panel's place.
    static double shownWhole(const platform::Surface& window, const BaseDialog& panel)
    {
        const platform::Surface* own = panel.bitmap();
        if (own == nullptr)
            return 0;
        const platform::Rect box = boxOf(panel);
        int same = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) {
                const int wx = box.left + x;
                const int wy = box.top + y;
                if (wx < window.width() && wy < window.height() && x < own->width() && y < own->height() &&
                    window.colorAt(wx, wy) == own->colorAt(x, y))
                    ++same;
            }
        return static_cast<double>(same) / (static_cast<double>(box.width()) * box.height());
    }
};

TEST_F(MapPanelsOnDisplayTest, AtEachWindowSize_ThePanelsStayInTheWindowAndClearOfEachOther)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    platform::showWindow(mainWindow, platform::ShowMode::normal);
    // Laptop and desktop sizes, the smallest supported window, and the Xvfb screen the display
    // run uses (1280 x 1024).
    const platform::WindowSize sizes[] = {{1280, 800}, {1024, 768}, {1280, 1024}, {1152, 864},
                                          {1280, 720}, {1024, 600}, {800, 600}};
    for (const platform::WindowSize size : sizes) {
        const std::string name = "panels-" + std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        ASSERT_TRUE(platform::setClientSize(mainWindow, size));
        for (int i = 0; i < 50 && platform::clientSize(mainWindow) != size; ++i)
            handlePending();
        handlePending();
        ASSERT_EQ(platform::clientSize(mainWindow), size);
        presentScreen(true, false);
        copyScreenToWindow(true, true);
        handlePending();
        const platform::Surface picture = windowPicture(name);

        const std::vector<ShownPanel> panels = shownPanels();
        const platform::Rect window = platform::Rect::fromSize(0, 0, size.width, size.height);
        for (const ShownPanel& p : panels)
            EXPECT_EQ(p.box.intersected(window), p.box) << describe(p) << " runs out of the window";
        // The right-hand column against itself and against the bottom row (status line, microview).
        for (std::size_t i = 0; i < panels.size(); ++i)
            for (std::size_t j = 0; j < panels.size(); ++j) {
                const ShownPanel& a = panels[i];
                const ShownPanel& b = panels[j];
                if (i == j || a.mode != 3 || (b.mode == 3 && j < i) || b.mode == 2)
                    continue;
                EXPECT_TRUE(a.box.intersected(b.box).isEmpty()) << describe(a) << " overlaps " << describe(b);
            }
        // Every button row and the tab labels of the button bar show in the window.
        const auto& buttons = mapPanelSlots.buttons;
        ASSERT_NE(buttons, nullptr);
        ASSERT_TRUE(buttons->visible);
        EXPECT_GT(shownWhole(picture, *buttons), 0.97) << "the button bar is covered or cut off";
    }
}

}  // namespace

#endif
