// The panels at the shell's events: the status line alone at start-up, the set rebuilt only when
// it is not the whole stack, the entry screen with the status line alone, the unit panels marked
// for redraw, the air war table drawn again.
#include "panels/map_side_panel_services.h"

#include "panels/map_panel_fixture.h"
#include "support/test_dialog.h"

#include <gtest/gtest.h>

namespace {

using namespace map_panel_test;

class MapSidePanelServicesTest : public MapPanelTest {};

TEST_F(MapSidePanelServicesTest, StartUp_OpensTheStatusLineAloneAndShowsIt)
{
    createStatusLinePanel();
    ASSERT_EQ(dialogStack().size(), 1U);
    EXPECT_EQ(names(shownPanels()), names(bit(SL)));
    EXPECT_EQ(statusLinePanel(), mapPanelSlots.statusLine);
}

TEST_F(MapSidePanelServicesTest, TheSetIsRebuilt_OnlyWhenTheStackIsNotTheTenAlone)
{
    openMapPanels();
    const Panels first = slotsInOrder();
    reopenMapSidePanelsIfIncomplete();
    EXPECT_EQ(slotsInOrder(), first) << "complete: left as it is";

    // A dialog over the set: the ten are closed and opened again above it.
    auto dialog = std::make_shared<zarvonne::test::TestDialog>();
    dialogStack().push_back(dialog);
    reopenMapSidePanelsIfIncomplete();
    ASSERT_EQ(dialogStack().size(), static_cast<std::size_t>(kPanels) + 1);
    EXPECT_EQ(dialogStack().front(), dialog);
    const Panels second = slotsInOrder();
    for (std::size_t i = 0; i < kPanels; ++i) {
        EXPECT_NE(second[i], first[i]) << kNames[i];
        EXPECT_EQ(dialogStack()[i + 1], second[i]) << kNames[i];
    }
}

TEST_F(MapSidePanelServicesTest, TheEntryScreen_ShowsTheStatusLineAlone_Drawn)
{
    openMapPanels();
    showOnly(kAll);
    mapPanelSlots.statusLine->visible = false;
    showEntryScreenPanel();
    EXPECT_EQ(names(shownPanels()), names(bit(SL)));
    EXPECT_FALSE(mapPanelSlots.statusLine->dirty) << "drawn at once";
    EXPECT_NE(mapPanelSlots.statusLine->bitmap(), nullptr);
}

TEST_F(MapSidePanelServicesTest, AMapChange_MarksOnlyTheShownUnitPanelsForRedraw)
{
    struct Case {
        unsigned shown;
        unsigned dirty;
    };
    const Case cases[] = {
        {kAll, bit(UV) | bit(OLD)},
        {bit(UV), bit(UV)},
        {bit(OLD) | bit(SP) | bit(WF), bit(OLD)},
        {0, 0},
    };
    openMapPanels();
    for (const Case& c : cases) {
        showOnly(c.shown);
        for (const auto& panel : slotsInOrder())
            panel->dirty = false;
        flagMapSidePanelsForRedraw();
        unsigned dirty = 0;
        const Panels p = slotsInOrder();
        for (int i = 0; i < kPanels; ++i)
            if (p[static_cast<std::size_t>(i)]->dirty)
                dirty |= 1U << i;
        EXPECT_EQ(names(dirty), names(c.dirty)) << names(c.shown);
    }
    closeMapPanels();
    flagMapSidePanelsForRedraw();  // no panels: nothing to mark
}

}  // namespace
