// Shared set-up of the tests of the three unit panels beside the map: the unit panel fixture with a
// hex where a unit may board a train, ships or (airborne) aircraft, the unit-view sheet, the mouse on a component, and
// whether a unit dialog was asked for.
#pragma once

#include "panels/unit_view_panels.h"
#include "graphics/map_geometry.h"
#include "model/formation_table.h"
#include "model/scenario_state.h"
#include "model/stand_in_calls.h"
#include "model/terrain_tile.h"
#include "panels/unit_panel_fixture.h"
#include "ui/stack_panels.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zarvonne::test {

class UnitViewPanelsTest : public UnitPanelTest {
protected:
    static constexpr int kUnitDialogId = 69;
    // A small map view: a hex far from the top-left corner lies outside it until the map is centred.
    static constexpr LayoutRect kSmallMapView{12, 8, 200, 160};

    void SetUp() override
    {
        UnitPanelTest::SetUp();
        givePlaceholder(unitViewNewBitmap, "unitviewNew");
        scenario_.equipScenario();
        scenario_.feature(5, 5, kFeatureRail);
        scenario_.conditionFlags(5, 5, kHexAnchorage | kHexAirfield);
        formationTable[0][0].state = 1;
        scenarioVariables.roadCost = 1;
        for (int f = 0; f < 2; ++f)
            for (auto* cap : {forceVariables.globalRailcap[f], forceVariables.globalSeacap[f],
                              forceVariables.globalAircap[f]}) {
                cap[0] = 1000;
                cap[1] = 1000;
            }
        own_ = stack(0, 5, 5, 3);
        for (CUnitType* u : own_) {
            scenario_.inFormation(u, 0);
            u->proficiency = 61;
            u->readiness = 72;
            u->supply = 83;
        }
        enemy_ = stack(1, 9, 9, 2);
        selectedUnit = own_[0];
        savedMapView_ = mapBufferRect;
        setStandInObserver([this](std::string_view name) -> std::optional<int> {
            calls_.emplace_back(name);
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        setStandInObserver(nullptr);
        mapBufferRect = savedMapView_;
        groupCompositionMode = 0;
        gameOptions.option[kOptionFogOfWar] = 0;
        advancedRulesOff = 0;
        programState = kStatePlay;
        UnitPanelTest::TearDown();
    }

    // A unit dialog was asked for since the last call: on the dialog stack, or through its opener
    // while the dialog itself is still to come.
    bool unitDialogOpened()
    {
        const bool asked = std::find(calls_.begin(), calls_.end(), "openUnitDialog") != calls_.end();
        calls_.clear();
        bool shown = false;
        for (const auto& dialog : dialogStack())
            shown = shown || (dialog != nullptr && dialog->modal && dialog->dialogId() == kUnitDialogId);
        return asked || shown;
    }

    // The map view made small and scrolled to its top-left corner, so that centring shows.
    void scrollAwayFrom(int column, int row)
    {
        mapBufferRect = kSmallMapView;
        mapScrollOrigin = {0, 0};
        ASSERT_FALSE(isHexWhollyVisible(column, row));
    }

    // A click of the panel's root at a client point, as the window gets it.
    static void click(std::uint32_t down, std::uint32_t up, int x, int y)
    {
        moveTo(x, y);
        mouse(down, x, y);
        mouse(up, x, y);
    }
    static void leftClick(int x, int y) { click(platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP, x, y); }
    static void rightClick(int x, int y) { click(platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP, x, y); }
    // As the window gets a double click: a click, then the double click and its release.
    static void doubleClick(int x, int y)
    {
        leftClick(x, y);
        mouse(platform::WM_LBUTTONDBLCLK, x, y);
        mouse(platform::WM_LBUTTONUP, x, y);
    }

    // The client point at the middle of a component of the dialog.
    static ClientPoint middleOf(const BaseDialog& dialog, const BaseComponent& c)
    {
        return ClientPoint{dialog.root->originX + c.left() + c.effectiveWidth() / 2,
                           dialog.root->originY + c.top() + c.effectiveHeight() / 2};
    }

    // An own unit ordered to attack the enemy stack with `left` of its 10 movement points left:
    // the side's planned combats take the tenths it has spent.
    void planAttack(int left)
    {
        CUnitType* unit = own_[2];
        unit->status = kStatusAttack;
        unit->targetColumn = 9;
        unit->targetRow = 9;
        unit->fullMovement = 10;
        unit->movementLeft = left;
    }

    std::vector<CUnitType*> own_;
    std::vector<CUnitType*> enemy_;
    std::vector<std::string> calls_;

private:
    LayoutRect savedMapView_{};
};

}  // namespace zarvonne::test
