// The set of map-side panels opened on the screen of the real offscreen window: the slots in the
// set's order, their visibility as bits, and where the corner rules put each panel.
#pragma once

#include "panels/unit_view_panels.h"
#include "graphics/screen_fixture.h"
#include "panels/button_bar.h"
#include "panels/elements_panels.h"
#include "panels/map_panel_manager.h"
#include "panels/microview_panels.h"
#include "panels/status_line.h"
#include "panels/unit_stack_panel.h"
#include "panels/warfare_panels.h"
#include "ui/base_dialog.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace map_panel_test {

// The panels in the order the set opens them.
enum Panel : int { UV, SP, WF, BT, MV, SL, EM, EL, OLD, UI, kPanels };
inline constexpr std::array<const char*, kPanels> kNames = {
    "MapPanelUnitViewNew",         "MapPanelStackPanel",      "MapPanelWarfare",     "MapPanelButtons",
    "MapPanelMicroview",           "MapPanelStatusLine",      "MapPanelButtonsElementsMain",
    "MapPanelButtonsElements",     "OldMapPanelUnitView",     "MapPanelUnitInfo"};

constexpr unsigned bit(Panel p) { return 1U << p; }
inline constexpr unsigned kAll = (1U << kPanels) - 1;

using Panels = std::array<std::shared_ptr<BaseDialog>, kPanels>;

inline Panels slotsInOrder()
{
    const MapPanelSlots& s = mapPanelSlots;
    return {s.unitViewNew, s.stackPanel, s.warfare,  s.buttons,     s.microview,
            s.statusLine,  s.elementsMain, s.elements, s.oldUnitView, s.unitInfo};
}

// The panels shown, as bits.
inline unsigned shownPanels()
{
    unsigned shown = 0;
    const Panels p = slotsInOrder();
    for (int i = 0; i < kPanels; ++i)
        if (p[static_cast<std::size_t>(i)] != nullptr && p[static_cast<std::size_t>(i)]->visible)
            shown |= 1U << i;
    return shown;
}

inline void showOnly(unsigned shown)
{
    const Panels p = slotsInOrder();
    for (int i = 0; i < kPanels; ++i)
        if (p[static_cast<std::size_t>(i)] != nullptr)
            p[static_cast<std::size_t>(i)]->visible = (shown & (1U << i)) != 0;
}

inline std::string names(unsigned panels)
{
    std::string out;
    for (int i = 0; i < kPanels; ++i)
        if ((panels & (1U << i)) != 0)
            out.append(out.empty() ? "" : " ").append(kNames[static_cast<std::size_t>(i)]);
    return out;
}

class MapPanelTest : public ScreenTest {
protected:
    // A map area that starts away from the client's corner, so that a lost offset shows.
    static constexpr LayoutRect kMapArea{12, 8, 1000, 740};

    void SetUp() override
    {
        ScreenTest::SetUp();
        savedDialogGeometry.reset();
        screenSize = LayoutSize{1024, 768};
        mapAreaRect = kMapArea;
        groupCompositionMode = 0;
        selectedUnit = nullptr;
    }

    void TearDown() override
    {
        closeAllDialogs();
        closeMapPanels();
        groupCompositionMode = 0;
        savedDialogGeometry.reset();
        ScreenTest::TearDown();
    }

    // Where each panel belongs in the map area, from the sizes of the panels below it.
    static std::array<LayoutPoint, kPanels> cornerPlaces()
    {
        const Panels p = slotsInOrder();
        const auto w = [&p](Panel i) { return p[i]->rootBox().width; };
        const auto h = [&p](Panel i) { return p[i]->rootBox().height; };
        const LayoutRect& a = mapAreaRect;
        const auto right = [&](Panel i) { return a.x + a.width - w(i) - 3; };
        const auto bottom = [&](Panel i) { return a.y + a.height - h(i) - 3; };
        std::array<LayoutPoint, kPanels> at{};
        // Top right, downwards; the stack panel takes the unit view's place and is skipped.
        at[UV] = {right(UV), a.y + 1};
        at[SP] = {right(SP), a.y + 1};
        at[WF] = {right(WF), a.y + 1 + h(UV) + 5};
        at[BT] = {right(BT), a.y + 1 + h(UV) + 5 + h(WF) + 5};
        // Bottom left, rightwards.
        at[MV] = {a.x + 1, bottom(MV)};
        // The status line is as wide as the client area allows beside the panels below it, and a
        // dialog never leaves the client area: it may end up pushed back from the right edge.
        at[SL] = {std::min(a.x + 1 + w(MV) + 5, screenSize.width - w(SL)), bottom(SL)};
        // Top left, rightwards.
        at[EM] = {a.x + 1, a.y + 1};
        at[EL] = {a.x + 1 + w(EM) + 5, a.y + 1};
        at[OLD] = {a.x + 1 + w(EM) + 5 + w(EL) + 5, a.y + 1};
        // Bottom right, raised over the bottom-left row.
        at[UI] = {right(UI), bottom(UI) - (h(MV) + 5) - (h(SL) + 5)};
        // The button bar starts a second column, left of the first and from the top, when it would
        // reach down into the bottom row below the right-hand column.
        const int columnRight = a.x + a.width - 3;
        int floor = a.y + a.height - 3;
        for (const Panel below : {MV, SL, UI})
            if (p[below]->visible && at[below].x < columnRight && at[below].x + w(below) > columnRight - w(BT))
                floor = std::min(floor, at[below].y - 5);
        const int secondRight = columnRight - std::max(w(UV), w(WF)) - 5;
        if (at[BT].y + h(BT) > floor && secondRight - w(BT) > a.x)
            at[BT] = {secondRight - w(BT), a.y + 1};
        return at;
    }

    static void expectInCorners(const char* when)
    {
        const Panels p = slotsInOrder();
        const std::array<LayoutPoint, kPanels> at = cornerPlaces();
        for (int i = 0; i < kPanels; ++i) {
            const BaseDialog::Box box = p[static_cast<std::size_t>(i)]->rootBox();
            EXPECT_EQ(box.left, at[static_cast<std::size_t>(i)].x) << when << ": " << kNames[static_cast<std::size_t>(i)];
            EXPECT_EQ(box.top, at[static_cast<std::size_t>(i)].y) << when << ": " << kNames[static_cast<std::size_t>(i)];
        }
    }
};

}  // namespace map_panel_test
