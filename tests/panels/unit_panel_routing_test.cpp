// Routing a unit to the unit panels: every visible panel takes it, hidden and missing ones are
// skipped, the information panel's two displays, and the classic boxes in the classic layout.
#include "panels/unit_panel_routing.h"

#include "panels/unit_view_panels.h"
#include "model/stand_in_calls.h"
#include "panels/classic_unit_box.h"
#include "panels/map_panel_manager.h"
#include "panels/unit_stack_panel.h"
#include "panels/unit_view_panel.h"
#include "options/player_options.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "platform/color.h"
#include "platform/draw_context.h"
#include "platform/main_window.h"
#include "unit_panel_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

class RoutingTest : public UnitPanelTest {
protected:
    void SetUp() override
    {
        UnitPanelTest::SetUp();
        own_ = stack(0, 5, 5, 3);
        enemy_ = stack(1, 9, 9, 1);
        selectedUnit = own_[0];
        setStandInObserver([this](std::string_view name) -> std::optional<int> {
            calls_.emplace_back(name);
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        setStandInObserver(nullptr);
        UnitPanelTest::TearDown();
    }

    template <typename Panel>
    std::shared_ptr<Panel> open(bool visible)
    {
        auto panel = std::make_shared<Panel>();
        panel->visible = visible;
        showPanelDialog(panel);
        return panel;
    }
    bool called(const char* name) const { return std::find(calls_.begin(), calls_.end(), name) != calls_.end(); }

    std::vector<CUnitType*> own_;
    std::vector<CUnitType*> enemy_;
    std::vector<std::string> calls_;
};

TEST_F(RoutingTest, EveryVisiblePanelTakesTheUnit)
{
    struct Case {
        const char* what;
        void (*route)(CUnitType*);
        bool selectedOnly;
    };
    const Case cases[] = {
        {"updateUnitPanels", updateUnitPanels, false},
        {"showUnitInPanels", showUnitInPanels, false},
        {"refreshSelectedUnitPanels", [](CUnitType*) { refreshSelectedUnitPanels(); }, true},
        {"refreshUnitPanelsForPanel", [](CUnitType*) { refreshUnitPanelsForPanel(); }, true},
    };
    for (const Case& c : cases) {
        closeAllDialogs();
        auto old = open<OldMapPanelUnitView>(true);
        auto view = open<MapPanelUnitViewNew>(true);
        auto stackPanel = open<MapPanelStackPanel>(true);
        auto info = open<MapPanelUnitInfo>(true);
        CUnitType* unit = c.selectedOnly ? selectedUnit : own_[2];
        c.route(own_[2]);
        EXPECT_EQ(old->shownUnit, unit) << c.what;
        EXPECT_EQ(view->shownUnit, unit) << c.what;
        EXPECT_EQ(stackPanel->shownUnit, unit) << c.what;
        EXPECT_EQ(info->infoUnit, unit) << c.what;
    }
}

TEST_F(RoutingTest, HiddenAndMissingPanelsAreSkipped)
{
    updateUnitPanels(own_[1]);  // no panel open at all
    auto view = open<MapPanelUnitViewNew>(false);
    auto stackPanel = open<MapPanelStackPanel>(true);
    updateUnitPanels(own_[1]);
    EXPECT_EQ(view->shownUnit, nullptr);
    EXPECT_EQ(stackPanel->shownUnit, own_[1]);
    EXPECT_EQ(displayedUnit, own_[1]);
}

TEST_F(RoutingTest, MarkingDirtyReachesOnlyTheVisibleUnitViews)
{
    auto old = open<OldMapPanelUnitView>(true);
    auto view = open<MapPanelUnitViewNew>(false);
    old->dirty = false;
    view->dirty = false;
    markUnitPanelsDirty();
    EXPECT_TRUE(old->dirty);
    EXPECT_FALSE(view->dirty);
}

TEST_F(RoutingTest, TheClassicLayoutDrawsTheUnitBoxOfAUnitWithEquipment)
{
    screenLayout.frameworkPanelsOn = 0;
    unitBoxRect.rect = {200, 40, 160, 110};
    CUnitType empty{};
    struct Case {
        CUnitType* unit;
        CUnitType* boxed;
    };
    for (const Case& c : {Case{own_[1], own_[1]}, Case{&empty, selectedUnit}}) {
        displayedUnit = nullptr;
        updateUnitPanels(c.unit);
        // The attack icon stands in the left column of the box drawn.
        EXPECT_EQ(cellAt(208 + 6, 40 + 28 + 16 + 6), sheetCell("unitview", 0, 0));
        EXPECT_EQ(displayedUnit, c.unit);
    }
    screenLayout.frameworkPanelsOn = 1;
}

// The window's pixels, row by row.
std::vector<std::uint32_t> shownPixels()
{
    const platform::WindowPixels w = platform::windowPixels(mainWindow);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w.width) * static_cast<std::size_t>(w.height));
    for (int y = 0; y < w.height; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w.width),
                    reinterpret_cast<const char*>(w.pixels) + static_cast<std::ptrdiff_t>(y) * w.strideBytes,
                    static_cast<std::size_t>(w.width) * sizeof(std::uint32_t));
    return pixels;
}

// Each step shows only the panels' own rectangles and asks for no whole frame; what the window
// then shows, and after any present asked for, must equal every panel drawn again over a whole
// composition.
TEST_F(RoutingTest, ThePanelsShownAfterEachStepEqualAWholeRedraw)
{
    // Real screen buffers: without them nothing is composed and every frame is the same black.
    struct Screen {
        Screen() : options(shellFileOptions)
        {
            backBufferSize = kMinimumBackBufferSize;
            ready = createScreenBuffers();
            screenSize = LayoutSize{800, 600};
            computeMapOnlyLayout();
            screenLayout.frameworkPanelsOn = 1;
            screenLayout.screenLayoutReady = 1;
            screenReady = ready ? 1 : 0;
        }
        ~Screen()
        {
            closeAllDialogs();
            releaseScreenBuffers();
            screenReady = 0;
            shellFileOptions = options;
        }
        ShellFileOptions options;
        bool ready = false;
    } screen;
    ASSERT_TRUE(screen.ready);
    open<OldMapPanelUnitView>(true);
    // The unit view lies over the stack panel, so where it grows it covers the stack panel.
    open<MapPanelStackPanel>(true);
    open<MapPanelUnitViewNew>(true);
    open<MapPanelUnitInfo>(true);
    // A backdrop unlike the panels' edges, so a panel's old place left on the window shows.
    for (DrawContext* dc : {currentDrawDc != nullptr ? *currentDrawDc : nullptr, mapBackBufferDc})
        if (dc != nullptr)
            dc->fillRect(platform::Rect::fromSize(0, 0, 4000, 4000), platform::rgb(40, 160, 90));
    // Shown as the program shows it, the map's edge arrows included.
    presentRect(0, 0, screenSize.width, screenSize.height, false);
    copyScreenToWindow(true);
    struct Step {
        const char* what;
        void (*route)(CUnitType*);
        CUnitType* unit;
    };
    const Step steps[] = {
        {"three own units", updateUnitPanels, own_[2]},
        {"one enemy unit", updateUnitPanels, enemy_[0]},
        {"shown from the map", showUnitInPanels, own_[0]},
        {"the selected unit again", [](CUnitType*) { refreshSelectedUnitPanels(); }, nullptr},
        {"a combat step", [](CUnitType*) { refreshUnitPanels(1); }, nullptr},
        {"another combat step", [](CUnitType*) { refreshUnitPanels(1); }, nullptr},
        {"the bars emptied", [](CUnitType*) { refreshUnitPanels(0); }, nullptr},
        {"the enemy again", updateUnitPanels, enemy_[0]},
        // The panels below the older one move up into its place on their next refresh.
        {"the older panel closed",
         [](CUnitType* unit) {
             for (const auto& d : dialogStack())
                 if (std::dynamic_pointer_cast<OldMapPanelUnitView>(d) != nullptr) {
                     closeMapPanelDialog(d);
                     break;
                 }
             updateUnitPanels(unit);
         },
         own_[1]},
        {"a unit after the move", updateUnitPanels, own_[2]},
        // The unit view grows with the larger counters and shrinks back.
        {"larger counters",
         [](CUnitType* unit) {
             shellFileOptions.hugeIcons = true;
             updateUnitPanels(unit);
         },
         own_[0]},
        {"smaller counters again",
         [](CUnitType* unit) {
             shellFileOptions.hugeIcons = false;
             updateUnitPanels(unit);
         },
         own_[1]},
    };
    const int width = platform::windowPixels(mainWindow).width;
    // Pixels of `a` that differ from `b` (inside `within` when given); the first one's place.
    const auto compare = [width](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                                 const std::vector<platform::Rect>* within) {
        std::size_t differing = 0;
        std::string first;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const platform::Point p{static_cast<int>(i) % width, static_cast<int>(i) / width};
            if (within != nullptr &&
                std::none_of(within->begin(), within->end(), [p](const platform::Rect& r) { return r.contains(p); }))
                continue;
            if (a[i] != b[i] && differing++ == 0)
                first = std::to_string(p.x) + ", " + std::to_string(p.y);
        }
        return std::make_pair(differing, first);
    };
    for (const Step& step : steps) {
        step.route(step.unit);
        // The panels are on the window at once, before the message loop takes the present.
        const std::vector<std::uint32_t> atOnce = shownPixels();
        copyScreenToWindow(false);  // the present the step asked for, as the message loop makes it
        platform::clearMessageQueue();
        const std::vector<std::uint32_t> shown = shownPixels();
        std::vector<platform::Rect> panels;
        for (const auto& d : dialogStack())
            if (d->visible)
                panels.push_back(platform::Rect::fromSize(d->screenX, d->screenY, d->width, d->height));

        for (const auto& d : dialogStack())
            d->RefreshDialog(true);
        presentScreen(false, false);
        copyScreenToWindow(true);
        platform::clearMessageQueue();
        const std::vector<std::uint32_t> whole = shownPixels();
        ASSERT_EQ(shown.size(), whole.size()) << step.what;
        const auto [differing, first] = compare(shown, whole, nullptr);
        EXPECT_EQ(differing, 0u) << step.what << ": first at (" << first << ")";
        const auto [differingAtOnce, firstAtOnce] = compare(atOnce, whole, &panels);
        EXPECT_EQ(differingAtOnce, 0u) << step.what << ", at once: first at (" << firstAtOnce << ")";
    }
}

}  // namespace
}  // namespace zarvonne::test
