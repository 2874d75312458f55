// The set of map-side panels: its open and close orders, the corner places (the unit view's place
// shared with the stack panel, the bottom-right panel raised over the bottom-left row), the
// standard set of play, the hiding, the layout switches and the re-placement after a resize.
#include "panels/map_panel_manager.h"

#include "graphics/map_geometry.h"
#include "model/unit_table.h"
#include "panels/map_panel_fixture.h"
#include "support/scenario_builder.h"
#include "support/test_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace map_panel_test;

// The tests work on process-wide state: the panel slots, the dialog stack, the screen size, the
// map area, the unit panel mode and the selected unit. The base fixture sets the last four before
// each test and closes every dialog and panel afterwards, so each test opens the set itself and
// starts from a 1024 by 768 client with the map area at 12, 8.
class MapPanelManagerTest : public MapPanelTest {};

TEST_F(MapPanelManagerTest, TheSetOpensHiddenInItsOrder_OnceOnly_AndClosesInReverse)
{
    openMapPanels();
    // These are shared pointers, so the array keeps the panels alive by itself. It is emptied
    // further down, before the closing is tested.
    Panels opened = slotsInOrder();
    ASSERT_EQ(dialogStack().size(), static_cast<std::size_t>(kPanels));
    // Both tables are indexed by Panel. The two elements panels share id 10, so an id alone does
    // not tell the panels apart; the slot does. In the corner table 3 goes with the top right, 4
    // with the bottom left, 2 with the top left and 5 with the bottom right.
    const std::array<int, kPanels> ids = {38, 37, 59, 9, 39, 63, 10, 10, 72, 70};
    const std::array<int, kPanels> corners = {3, 3, 3, 3, 4, 4, 2, 2, 2, 5};
    for (std::size_t i = 0; i < kPanels; ++i) {
        // Compares pointers, not kinds: the stack entry and the slot must be the same object at
        // the same index.
        EXPECT_EQ(dialogStack()[i], opened[i]) << kNames[i];
        EXPECT_EQ(opened[i]->dialogId(), ids[i]) << kNames[i];
        EXPECT_EQ(opened[i]->placementMode, corners[i]) << kNames[i];
        EXPECT_FALSE(opened[i]->visible) << kNames[i];
        EXPECT_FALSE(opened[i]->modal) << kNames[i];
        EXPECT_FALSE(opened[i]->showCloseBox) << kNames[i];
        EXPECT_NE(opened[i]->root, nullptr) << kNames[i] << " was built";
    }
    EXPECT_FALSE(mapPanelsIncomplete());

    openMapPanels();
    EXPECT_EQ(slotsInOrder(), opened) << "a second open makes nothing new";
    EXPECT_EQ(dialogStack().size(), static_cast<std::size_t>(kPanels));

    // Must outlive the closing below, because each callback holds a reference to it. The index is
    // captured by value, as the loop variable is gone by the time a callback runs.
    std::vector<std::string> ended;
    for (std::size_t i = 0; i < kPanels; ++i)
        opened[i]->onClosed = [&ended, i] { ended.emplace_back(kNames[i]); };
    // Gives up the test's own references, so that the closing is not tested with panels held alive
    // from outside.
    opened = {};
    closeMapPanels();
    // The reversed names begin with MapPanelUnitInfo, opened last, and end with
    // MapPanelUnitViewNew, opened first.
    EXPECT_EQ(ended, (std::vector<std::string>(kNames.rbegin(), kNames.rend())));
    EXPECT_TRUE(dialogStack().empty());
    EXPECT_EQ(shownPanels(), 0U);
    for (const auto& slot : slotsInOrder())
        EXPECT_EQ(slot, nullptr);
    closeMapPanels();
    EXPECT_TRUE(dialogStack().empty()) << "closing an empty set does nothing";
}

// Every panel opened in its corner by the rule of the panels below it; the stack panel stands
// exactly where the unit view does and counts for nobody, hidden panels keep their places, and
// the bottom-right panel is lifted over the whole bottom-left row.
TEST_F(MapPanelManagerTest, TheDefaultSetStandsInTheFourCorners_InBothUnitPanelModes)
{
    openMapPanels();
    // All panels are still hidden here, so the expected places have nothing below the button bar
    // to avoid: its floor is the map area's own, 8 + 740 - 3 = 745. After the refresh the visible
    // bottom row can raise that floor and move the bar to a second column.
    expectInCorners("opened");
    refreshMapPanels(true);
    expectInCorners("shown");
    const Panels p = slotsInOrder();
    // Only the tops are compared. Both panels are aligned by their right edge, so their left edges
    // differ whenever their widths do.
    EXPECT_EQ(p[SP]->rootBox().top, p[UV]->rootBox().top);

    groupCompositionMode = 1;
    refreshMapPanels(true);
    EXPECT_TRUE(p[SP]->visible);
    expectInCorners("group composition");
}

TEST_F(MapPanelManagerTest, APanelDraggedAway_ReturnsToItsCornerAtTheNextRefresh)
{
    openMapPanels();
    refreshMapPanels(true);
    // One panel from each corner. The unit information and the elements panel are hidden in the
    // standard set, so this also shows that hidden panels are put back.
    for (Panel dragged : {BT, SL, UI, EL})
        slotsInOrder()[dragged]->moveRootTo(300, 300);
    refreshMapPanels(false);
    expectInCorners("refreshed");
}

TEST_F(MapPanelManagerTest, TheStandardSet_FollowsTheHeight_TheUnitPanelMode_AndTheMainElementsFlag)
{
    struct Case {
        const char* what;
        int height;
        bool includeMainElements;
        int mode;
        unsigned before;
        unsigned after;
    };
    // The three panels present in the result of every row. The unit view or stack panel, the air
    // war table and the main elements panel are added by mode, height and flag.
    constexpr unsigned kStandard = bit(BT) | bit(MV) | bit(SL);
    // The refresh raises visibility bits but lowers only those of the old unit view and the unit
    // information. At 767 high a start of 0 therefore ends without the air war table, while a
    // start with that table and both elements panels ends with all three still shown. For the same
    // reason a unit view left visible stays so beside the stack panel in mode 1.
    const std::vector<Case> cases = {
        {"768 high, with the main elements", 768, true, 0, 0, kStandard | bit(UV) | bit(WF) | bit(EM)},
        {"767 high leaves the air war table hidden", 767, false, 0, 0, kStandard | bit(UV)},
        {"767 high leaves it shown, and both elements panels as they were", 767, false, 0,
         bit(WF) | bit(EM) | bit(EL), kStandard | bit(UV) | bit(WF) | bit(EM) | bit(EL)},
        {"the switches' panel is never shown here", 768, true, 0, 0,
         kStandard | bit(UV) | bit(WF) | bit(EM)},
        {"the old unit panel and the unit information are hidden", 768, true, 0, bit(OLD) | bit(UI),
         kStandard | bit(UV) | bit(WF) | bit(EM)},
        {"group composition shows the stack panel", 768, true, 1, 0, kStandard | bit(SP) | bit(WF) | bit(EM)},
        {"and leaves the unit view's flag", 768, true, 1, bit(UV), kStandard | bit(UV) | bit(SP) | bit(WF) | bit(EM)},
        {"stack display leaves the stack panel's flag", 768, true, 0, bit(SP),
         kStandard | bit(UV) | bit(SP) | bit(WF) | bit(EM)},
    };
    openMapPanels();
    for (const Case& c : cases) {
        screenSize.height = c.height;
        groupCompositionMode = c.mode;
        // Sets every panel's flag, so nothing shown by the previous row leaks into this one; the
        // set is opened only once for all rows.
        showOnly(c.before);
        // Removes the marks left by opening or by the previous row, so that the ones collected
        // below come from this refresh alone.
        for (const auto& panel : slotsInOrder())
            panel->dirty = false;
        refreshMapPanels(c.includeMainElements);
        EXPECT_EQ(names(shownPanels()), names(c.after)) << c.what;
        // The expected marks are the same in every row, whatever is visible: the air war table is
        // marked even when 767 high leaves it hidden, and the unit view even in group composition.
        // The stack panel and the main elements panel are not marked, even when the refresh has
        // just shown them.
        unsigned dirty = 0;
        const Panels p = slotsInOrder();
        for (int i = 0; i < kPanels; ++i)
            if (p[static_cast<std::size_t>(i)]->dirty)
                dirty |= 1U << i;
        // The switches' panel is dirty too: its buttons were rebuilt to show the new visibility.
        EXPECT_EQ(names(dirty), names(bit(UV) | bit(WF) | bit(BT) | bit(MV) | bit(SL) | bit(EL))) << c.what;
    }
}

TEST_F(MapPanelManagerTest, HidingTheSet_LeavesTheElementsPanelsUnlessAsked)
{
    struct Case {
        bool includeElements;
        unsigned before;
        unsigned after;
    };
    // The last two rows guard against hiding by toggling: a panel that was hidden must stay
    // hidden.
    const std::vector<Case> cases = {
        {false, kAll, bit(EM) | bit(EL)},
        {true, kAll, 0},
        {false, bit(EM), bit(EM)},
        {false, 0, 0},
    };
    openMapPanels();
    for (const Case& c : cases) {
        showOnly(c.before);
        resetMapPanels(c.includeElements);
        EXPECT_EQ(names(shownPanels()), names(c.after)) << names(c.before) << " with " << c.includeElements;
    }
}

// The set counts as complete only while the stack holds exactly its ten panels; every operation
// skips an empty slot, so a set missing a panel is never touched through a dangling slot.
TEST_F(MapPanelManagerTest, AnIncompleteSet_IsReported_AndEveryOperationSkipsTheMissingPanels)
{
    EXPECT_TRUE(mapPanelsIncomplete()) << "none open";
    openMapPanels();
    EXPECT_FALSE(mapPanelsIncomplete());
    // All ten slots are still filled at this point, so only the extra entry on the stack can make
    // the set incomplete. It is taken off again so that the next check rests on the closed panels
    // alone.
    auto modal = std::make_shared<zarvonne::test::TestDialog>();
    dialogStack().push_back(modal);
    EXPECT_TRUE(mapPanelsIncomplete()) << "a modal dialog over the ten";
    removeDialog(modal);

    closeWarfarePanel();
    closeElementsPanel();
    closeMapStackPanel();
    EXPECT_TRUE(mapPanelsIncomplete());
    // The screen is 768 high, where a full set would show the air war table; it is absent from the
    // expected names because its slot is empty.
    refreshMapPanels(true);
    EXPECT_EQ(names(shownPanels()), names(bit(UV) | bit(BT) | bit(MV) | bit(SL) | bit(EM)));
    EXPECT_TRUE(toggleMapPanel(mapPanelSlots.warfare));
    resetMapPanels(true);
    EXPECT_EQ(shownPanels(), 0U);
    // The layout switches act only in play and move planning, so without this state they would not
    // reach the panels and the two calls would prove nothing.
    programState = kStatePlay;
    EXPECT_TRUE(switchToClassicLayout());
    EXPECT_TRUE(switchToFrameworkLayout());
    // Ten less the three closed: neither the refresh nor the switches may open a missing panel
    // again.
    EXPECT_EQ(dialogStack().size(), 7U);
}

// Closing every dialog takes the panels off the stack behind the set's back: the next open makes
// the set anew instead of keeping panels that can never be shown again.
TEST_F(MapPanelManagerTest, AfterEveryDialogWasClosed_TheSetOpensAnew)
{
    openMapPanels();
    // Keeps the old panels alive until the end of the test. Otherwise a new panel could be
    // allocated at a freed address and compare equal to the old one.
    const Panels before = slotsInOrder();
    closeAllDialogs();
    EXPECT_TRUE(mapPanelsIncomplete());
    EXPECT_EQ(statusLinePanel(), nullptr) << "the status line off the stack takes no texts";
    openMapPanels();
    ASSERT_EQ(dialogStack().size(), static_cast<std::size_t>(kPanels));
    const Panels after = slotsInOrder();
    for (std::size_t i = 0; i < kPanels; ++i) {
        EXPECT_NE(after[i], before[i]) << kNames[i];
        EXPECT_EQ(dialogStack()[i], after[i]) << kNames[i];
    }
}

TEST_F(MapPanelManagerTest, TheSwitch_ShowsAHiddenPanelDrawn_AndHidesAShownOne)
{
    openMapPanels();
    // A copy of the pointer, so the test keeps the same panel whatever happens to the slot.
    const std::shared_ptr<BaseDialog> bar = mapPanelSlots.buttons;
    ASSERT_FALSE(bar->visible);
    EXPECT_TRUE(toggleMapPanel(bar));
    EXPECT_TRUE(bar->visible);
    EXPECT_FALSE(bar->dirty) << "drawn at once";
    ASSERT_NE(bar->bitmap(), nullptr);
    EXPECT_EQ(bar->bitmap()->width(), bar->rootBox().width);
    EXPECT_EQ(screenDirty, 0) << "the screen went to the window at once";
    EXPECT_TRUE(toggleMapPanel(bar));
    EXPECT_FALSE(bar->visible);
    EXPECT_TRUE(toggleMapPanel(nullptr)) << "a switch of a missing panel is still handled";
}

// In play and move planning the classic switch hides the panels of the map-only layout but not
// the elements panels (the way back); elsewhere both switches only redraw.
TEST_F(MapPanelManagerTest, TheLayoutSwitches_WorkOnlyInPlayAndMovePlanning)
{
    struct Case {
        const char* what;
        int state;
        bool toClassic;
        int frameworkAfter;
        unsigned after;
    };
    constexpr unsigned kEverything = kAll;
    // Where the state does not allow the switch, the row ends as it began: 1 with everything shown
    // for classic, 0 with nothing shown for map-only. Map-only in play gives the standard set
    // without the main elements panel.
    const std::vector<Case> cases = {
        {"classic in play", kStatePlay, true, 0, bit(EM) | bit(EL)},
        {"classic in move planning", kStateMovePlanning, true, 0, bit(EM) | bit(EL)},
        {"classic on the entry screen", kStateEntryScreen, true, 1, kEverything},
        {"classic in the map editor", kStateMapEditor, true, 1, kEverything},
        {"map-only in play", kStatePlay, false, 1, bit(UV) | bit(WF) | bit(BT) | bit(MV) | bit(SL)},
        {"map-only in replay", kStateReplay, false, 0, 0},
    };
    zarvonne::test::ScenarioBuilder builder(11, 9);
    openMapPanels();
    for (const Case& c : cases) {
        programState = c.state;
        // Each direction starts from the opposite layout with the opposite visibility, so a switch
        // that did nothing cannot pass for one that worked. The flags are set after the layout is
        // computed, just before the switch. Both switches return true even in a state where they
        // change nothing.
        if (c.toClassic) {
            computeMapOnlyLayout();
            showOnly(kEverything);
            EXPECT_TRUE(switchToClassicLayout()) << c.what;
        } else {
            computePanelLayout();
            showOnly(0);
            EXPECT_TRUE(switchToFrameworkLayout()) << c.what;
        }
        EXPECT_EQ(screenLayout.frameworkPanelsOn, c.frameworkAfter) << c.what;
        EXPECT_EQ(names(shownPanels()), names(c.after)) << c.what;
    }
}

TEST_F(MapPanelManagerTest, AfterAResize_EveryPanelStandsInTheNewCorners_WithPicturesOfItsSize)
{
    openMapPanels();
    refreshMapPanels(false);
    // Draws pictures at the old size first, so that the checks below can catch one kept from
    // before the resize.
    refreshNonModalDialogs(false);
    mapPanelSlots.buttons->moveRootTo(200, 200);
    // The order matters: the layout is computed from the new size, and only then are the panels
    // placed. The expected corners are read from the current map area and screen size, so they
    // follow the change as well.
    screenSize = LayoutSize{1100, 820};
    computeMapOnlyLayout();
    relayoutPanelsAfterResize();
    expectInCorners("after the resize");
    for (const auto& panel : slotsInOrder()) {
        ASSERT_NE(panel->bitmap(), nullptr);
        EXPECT_EQ(panel->bitmap()->width(), panel->rootBox().width);
        EXPECT_EQ(panel->bitmap()->height(), panel->rootBox().height);
    }
    const std::shared_ptr<MapPanelStatusLine>& line = mapPanelSlots.statusLine;
    // The width comes from the client's 1100, not from the map area. With a stacked offset of 200,
    // for example, the text would get 1100 - 200 - 46 = 854.
    EXPECT_EQ(line->textWidth, 1100 - line->stackedOffset() - 46) << "the status line follows the client width";
}

TEST_F(MapPanelManagerTest, TheStackPanelOpensOnTheSelectedUnit_AndTheMicroviewAroundIt)
{
    zarvonne::test::ScenarioBuilder builder(11, 9);
    CUnitType* unit = builder.addUnit(0, 3, 4, 10);
    CUnitType* empty = builder.addUnit(0, 5, 6, 10, 0);
    // Each of the two misplaced units is wrong in one coordinate only, this one in its column and
    // the next in its row, so both range checks are tested separately.
    CUnitType* beyond = builder.addUnitOffMap(0);
    beyond->column = 12;  // one past the last column
    beyond->row = 2;
    CUnitType* negative = builder.addUnitOffMap(0);
    negative->column = 4;
    negative->row = -1;
    struct Case {
        const char* what;
        CUnitType* selected;
        bool aroundUnit;
    };
    const std::vector<Case> cases = {
        {"a unit on the map", unit, true},
        {"a unit without equipment", empty, false},
        {"a unit beyond the last column", beyond, false},
        {"a unit above the first row", negative, false},
        {"no unit", nullptr, false},
        {"the null unit", nullUnit, false},
    };
    for (const Case& c : cases) {
        selectedUnit = c.selected;
        // The unit is dereferenced only in the row that expects its hex, here 3, 4, which keeps
        // the null pointer row valid. The other rows expect the centre of the map view.
        const MapHex centre = c.aroundUnit ? MapHex{c.selected->column, c.selected->row} : mapViewCenterHex();
        EXPECT_EQ(microviewStartHex(), centre) << c.what;
    }
    // The selection must stand before the set is opened, because the stack panel takes its unit
    // while opening.
    selectedUnit = unit;
    openMapPanels();
    EXPECT_EQ(mapPanelSlots.stackPanel->shownUnit, unit);
}

}  // namespace
