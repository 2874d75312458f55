// Tests of the button bar tables: which button stands where on each page, the empty fourth page,
// and the texts following the language.
#include "panels/button_bar_tables.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/game_text.h"

namespace {

// Checks that the button tables lead from page, stack and place to the expected entry, and that
// the captions and tooltips they hand out follow the current language. The helper below walks one
// stack through forEachButtonOfStack and collects its buttons in order, while other tests ask
// buttonBarEntryIndex directly and compare the numbers. Both routes must agree on a page without
// buttons: the walk visits nothing and the index is -1. The language test changes shared texts and
// puts them back itself.
std::vector<BarButton> stackButtons(int page, int stack)
{
    std::vector<BarButton> buttons;
    forEachButtonOfStack(page, stack, [&](const ButtonBarEntry& e) { buttons.push_back(e.button); });
    return buttons;
}

TEST(ButtonBarTables, StacksTakeTheKthButtonFromTheKthRow)
{
    using B = BarButton;
    struct Case {
        int page;
        int stack;
        std::vector<BarButton> buttons;
    };
    const Case cases[] = {
        {0, 0, {B::PreviousUnit, B::PreviousFormation, B::UnitOob, B::PlannedCombats}},
        {0, 2, {B::UnitInfo, B::FormationInfo, B::AirOob, B::UnitVisibility}},
        {1, 0, {B::SupplyView, B::AirfieldVisibility, B::Grid, B::DecreaseYZoom}},
        {1, 3, {B::EndTurn, B::Undo, B::BattleVisibility, B::IncreaseMapviewScale}},
        {2, 1, {B::ScenarioBrief, B::News, B::RecentReinforcements, B::AllPoTracks}},
        {2, 3, {B::EndTurn, B::Undo, B::UnitPanelStack, B::MovePo}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stackButtons(c.page, c.stack), c.buttons) << "page " << c.page << " stack " << c.stack;
}

TEST(ButtonBarTables, EndTurnAndUndoStandInTheSamePlaceOnEveryPage)
{
    for (int page = 0; page < kButtonBarPageCount; ++page) {
        EXPECT_EQ(buttonBarEntries[buttonBarEntryIndex(page, 3, 0)].button, BarButton::EndTurn) << page;
        EXPECT_EQ(buttonBarEntries[buttonBarEntryIndex(page, 3, 1)].button, BarButton::Undo) << page;
    }
    // The index counts 16 per page and 4 per row, plus the stack: page 2, stack 3, place 1 gives
    // 32 + 4 + 3 = 39.
    EXPECT_EQ(buttonBarEntryIndex(0, 3, 1), 7);
    EXPECT_EQ(buttonBarEntryIndex(1, 3, 1), 23);
    EXPECT_EQ(buttonBarEntryIndex(2, 3, 1), 39);
}

TEST(ButtonBarTables, EveryEntryOfAPageIsShownOnce)
{
    for (int page = 0; page < kButtonBarPageCount; ++page) {
        std::vector<int> seen(kButtonBarEntryCount, 0);
        for (int stack = 0; stack < kButtonBarStackCount; ++stack)
            for (int k = 0; k < kButtonsPerStack; ++k)
                ++seen[buttonBarEntryIndex(page, stack, k)];
        // Page 1 owns entries 16 to 31, so entry 20 has to be counted once for it and entry 15 not
        // at all.
        for (int entry = 0; entry < kButtonBarEntryCount; ++entry)
            EXPECT_EQ(seen[entry], entry / kButtonsPerPage == page ? 1 : 0) << "page " << page << " entry " << entry;
    }
}

TEST(ButtonBarTables, PageWithoutButtonsShowsNothing)
{
    // The fourth tab selects page 3, which has no entries: nothing may reach past the 48.
    EXPECT_STREQ(buttonBarTabs[3].get(), " TAB4 ");
    for (int page : {3, 4, -1, 1000}) {
        EXPECT_FALSE(buttonBarPageHasButtons(page));
        for (int stack = 0; stack < kButtonBarStackCount; ++stack) {
            EXPECT_TRUE(stackButtons(page, stack).empty()) << page;
            for (int k = 0; k < kButtonsPerStack; ++k)
                EXPECT_EQ(buttonBarEntryIndex(page, stack, k), -1);
        }
    }
    // One past either range must be refused, not computed: stack 4 would land on entry 4, which is
    // stack 0's second button, and place 4 on entry 16, the first of page 1.
    EXPECT_EQ(buttonBarEntryIndex(0, 4, 0), -1);
    EXPECT_EQ(buttonBarEntryIndex(0, 0, 4), -1);
    EXPECT_EQ(buttonBarEntryIndex(0, -1, 0), -1);
}

TEST(ButtonBarTables, TextsFollowTheLanguage)
{
    EXPECT_STREQ(buttonBarTabs[0].get(), " UNITS ");
    EXPECT_STREQ(buttonBarTabs[2].get(), " REPORTS ");
    EXPECT_STREQ(buttonBarEntries[47].tooltip.get(), "Click here to move the PO.");
    EXPECT_EQ(buttonBarEntries[3].tooltip.get(), END_YOUR_TURN_HELP);

    ASSERT_TRUE(setGameText("UNDO_HELP", "Rückgängig"));
    ASSERT_TRUE(setGameText("TAB2_STRING", " KARTE "));
    // One text serves the undo entry of all three pages, so a single change must show in each of
    // them.
    for (int entry : {7, 23, 39})
        EXPECT_STREQ(buttonBarEntries[entry].tooltip.get(), "Rückgängig") << entry;
    EXPECT_STREQ(buttonBarTabs[1].get(), " KARTE ");
    restoreBuiltInTexts();
    EXPECT_STREQ(buttonBarEntries[23].tooltip.get(), "Click here to undo previous action.");
    EXPECT_STREQ(buttonBarTabs[1].get(), " MAP ");
}

}  // namespace
