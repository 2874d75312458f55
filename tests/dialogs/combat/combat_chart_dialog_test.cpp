// The combat chart dialog: the rows in its window, scrolling by line and page, the summary
// sentence, the buttons; the legend; and the view a battle's report opens in.
#include "dialogs/combat/combat_chart_dialog.h"

#include "app/turn_reports.h"
#include "dialogs/combat_dialogs.h"
#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "support/dialog_fixture.h"
#include "ui/button_components.h"
#include "ui/game_components.h"
#include "ui/stack_panels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// One fewer than the fourteen cells of a row, so a row's cells are found at kHeaderCells + row *
// kChartCells + column. Row 1's name in column 2 is at 13 + 14 + 2 = 29.
constexpr std::size_t kHeaderCells = 13;

// Visits a component before its children and takes children in stored order, so whatever the
// callers collect comes out in tree order. Only stack panels are descended into, anything else
// counts as a leaf, and child pointers must not be null.
void walk(const BaseComponent& component, const std::function<void(const BaseComponent&)>& visit)
{
    visit(component);
    if (const auto* panel = dynamic_cast<const BaseStackPanel*>(&component))
        for (const ComponentPtr& child : panel->children)
            walk(*child, visit);
}

// Gives each test empty news lists and two known force names, and puts the global force names back
// afterwards.
class ChartDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        currentSide = 0;
        resetNewsLists();
        syncNewsTurn();
        // The names are global, so they are saved before being overwritten. The save happens after
        // the base set-up, and TearDown restores them before the base tear-down, which keeps the
        // nesting symmetrical.
        std::memcpy(savedForces_, forceNames, sizeof savedForces_);
        std::memset(forceNames, 0, sizeof forceNames);
        std::strcpy(forceNames[0].name, "Allies");
        std::strcpy(forceNames[1].name, "Axis");
    }
    void TearDown() override
    {
        resetNewsLists();
        std::memcpy(forceNames, savedForces_, sizeof savedForces_);
        DialogTest::TearDown();
    }

    // A land battle report with `attackers` and `defenders` role lines and the given extra lines.
    static std::shared_ptr<const TurnReport> report(int attackers, int defenders,
                                                    const std::vector<std::string>& extra = {})
    {
        // The text of the role lines must start with the force names set in SetUp: "Allies A13
        // attacks" turns up in the chart as just "A13".
        TurnReport& r = createTurnReport(0, "Allies attack Hill 203.", 1, 0, 4, 4);
        for (int i = 0; i < attackers; ++i)
            addNewsEntry(r, 0, "Allies A" + std::to_string(i) + " attacks [FC, R0].", 0);
        for (int i = 0; i < defenders; ++i)
            addNewsEntry(r, 0, "Axis D" + std::to_string(i) + " defends [FC].", 0);
        for (const std::string& line : extra)
            addNewsEntry(r, 0, line, 0);
        // The dialog gets its own copy, so it does not depend on the entry that createTurnReport
        // put in the news lists.
        return std::make_shared<const TurnReport>(r);
    }

    // The chart cells of the dialog in tree order: the header's, then 14 per row.
    static std::vector<const CombatChartCellComponent*> cells(const BaseDialog& dialog)
    {
        std::vector<const CombatChartCellComponent*> found;
        walk(*dialog.root, [&](const BaseComponent& c) {
            if (const auto* cell = dynamic_cast<const CombatChartCellComponent*>(&c))
                found.push_back(cell);
        });
        return found;
    }

    // Names of the rows currently built, top to bottom. Rows outside the window have no cells, so
    // a chart of 30 rows yields 17 names.
    static std::vector<std::string> rowNames(const BaseDialog& dialog)
    {
        const auto all = cells(dialog);
        std::vector<std::string> names;
        for (std::size_t i = kHeaderCells + 2; i < all.size(); i += kChartCells)
            names.push_back(all[i]->cellText);
        return names;
    }

    // Picture numbers of the visible large buttons in tree order. Hidden buttons are skipped, so a
    // test compares both which buttons show and their sequence.
    static std::vector<int> buttonPictures(const BaseDialog& dialog)
    {
        std::vector<int> pictures;
        walk(*dialog.root, [&](const BaseComponent& c) {
            if (const auto* b = dynamic_cast<const StandardLargeButtonComponent*>(&c); b != nullptr && b->visible)
                pictures.push_back(b->imageIndex);
        });
        return pictures;
    }

    ForceRecord savedForces_[2];
};

TEST_F(ChartDialogTest, ThirtyRowsScrollByLineAndPageWithinTheList)
{
    CombatReportChartDialog dialog(report(30, 0), "title", 4, 4, 1, 0);
    // The row count is already known after construction, before any panel is built.
    ASSERT_EQ(dialog.rowCount, 30);
    dialog.buildPanels();
    // Pictures 100 and 101 are the scroll buttons: they are missing from the same list when 17
    // rows or fewer fit the window.
    EXPECT_EQ(buttonPictures(dialog), (std::vector<int>{100, 101, 1401, 1400, 1402, 0, 1812}));
    struct Step {
        bool down;
        bool page;
        bool moved;
        int windowEnd;
    };
    // Each step starts from where the last one stopped. The window end stays between 17 and 30: a
    // page down from 18 stops at 30, and a page up from 29 stops at 17. A step that cannot move
    // returns false and leaves the end unchanged.
    const Step steps[] = {{false, false, false, 17}, {false, true, false, 17}, {true, false, true, 18},
                          {true, true, true, 30},    {true, false, false, 30}, {false, false, true, 29},
                          {false, true, true, 17},   {true, true, true, 30},   {false, true, true, 17}};
    for (const Step& s : steps) {
        EXPECT_EQ(s.down ? dialog.scrollDown(s.page) : dialog.scrollUp(s.page), s.moved);
        EXPECT_EQ(dialog.windowEnd, s.windowEnd);
    }
    dialog.scrollDown(true);
    // Scrolling has rebuilt the cells itself, with no further buildPanels call. With the end at 30
    // the window starts at row 30 - 17 = 13.
    const std::vector<std::string> names = rowNames(dialog);
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names.front(), "A13");
    EXPECT_EQ(names.back(), "A29");
}

// The cells' face is made once for the chart, not per cell or per scroll, and the button font
// the rest of the program draws with is left alone.
TEST_F(ChartDialogTest, CellsShareOneFaceMadeOncePerChart)
{
    // Copied into a string so that the later check compares the text as it was before the dialog
    // existed.
    const std::string buttonFace = TextButtonFont.typeface;
    const int buttonSize = TextButtonFont.Size;
    CombatReportChartDialog dialog(report(30, 3), "title", 4, 4, 1, 0);
    dialog.buildPanels();
    const std::shared_ptr<ChartCellFont> face = dialog.cellFont;
    ASSERT_NE(face, nullptr);
    // Down, up, down moves the end 17, 18, 17, 18, so every pass really scrolls. The cells are
    // collected afresh each time because a scroll replaces them.
    for (const bool down : {true, false, true}) {
        const auto all = cells(dialog);
        ASSERT_EQ(all.size(), kHeaderCells + 17 * kChartCells);
        for (const CombatChartCellComponent* cell : all)
            EXPECT_EQ(cell->font, face) << cell->cellText;
        EXPECT_TRUE(down ? dialog.scrollDown(false) : dialog.scrollUp(false));
        EXPECT_EQ(dialog.cellFont, face);
    }
    // These values are checked before the second forCell call, so the checks hold even if both
    // calls hand back the same font object.
    GameFont& adverse = face->forCell(kChartAdverseText, 1);
    EXPECT_EQ(adverse.TextColor, kChartAdverseText);
    EXPECT_EQ(adverse.DropShadowSize, 1);
    EXPECT_EQ(adverse.OffsetYOverride, -2);
    // A header cell (no colour of its own) takes the button font's colour again, without a shadow.
    GameFont& plain = face->forCell(std::nullopt, 0);
    EXPECT_EQ(plain.TextColor, TextButtonFont.TextColor);
    EXPECT_EQ(plain.DropShadowSize, 0);
    EXPECT_EQ(plain.OffsetYOverride, 0);
    EXPECT_EQ(TextButtonFont.typeface, buttonFace);
    EXPECT_EQ(TextButtonFont.Size, buttonSize);
}

TEST_F(ChartDialogTest, WindowSpansBothSides_CooperationColumnRunsDownEachSide)
{
    CombatReportChartDialog dialog(report(12, 10), "title", 4, 4, 1, 0);
    // Set before buildPanels so the first build already shows the last 17 of the 22 rows: 5 to 21,
    // which are A5 to A11 followed by D0 to D9.
    dialog.windowEnd = 22;
    dialog.buildPanels();
    std::vector<std::string> expected;
    // Appended rather than "A" + …: GCC 12 at -O3 takes the latter for an overlapping copy.
    for (int i = 5; i < 12; ++i)
        expected.push_back(std::string("A").append(std::to_string(i)));
    for (int i = 0; i < 10; ++i)
        expected.push_back(std::string("D").append(std::to_string(i)));
    EXPECT_EQ(rowNames(dialog), expected);
    const auto all = cells(dialog);
    for (std::size_t row = 0; row < expected.size(); ++row) {
        SCOPED_TRACE(expected[row]);
        // Row 6 is A11, the last attacker, and row 16 is D9, the last defender. Their first cell
        // is 24 high, while the others are 4 taller so that the column continues down to the next
        // row of the same side.
        const bool lastOfSide = row == 6 || row == expected.size() - 1;
        EXPECT_EQ(all[kHeaderCells + row * kChartCells]->cellHeight, lastOfSide ? 24 : 28);
        EXPECT_EQ(all[kHeaderCells + row * kChartCells + 2]->dropShadow, 1);
        EXPECT_EQ(all[kHeaderCells + row * kChartCells + 3]->dropShadow, 0);
    }
}

TEST_F(ChartDialogTest, FewRowsOrNoneShowNoScrollButtons)
{
    // The two ends of the range without scrolling: an empty chart, which still has its full
    // header, and 17 rows, the most that fit.
    for (int rows : {0, 17}) {
        SCOPED_TRACE(rows);
        CombatReportChartDialog dialog(report(rows, 0), "title", 4, 4, 1, 0);
        dialog.buildPanels();
        EXPECT_EQ(buttonPictures(dialog), (std::vector<int>{1401, 1400, 1402, 0, 1812}));
        const auto all = cells(dialog);
        ASSERT_EQ(all.size(), kHeaderCells + static_cast<std::size_t>(rows) * kChartCells);
        EXPECT_EQ(all[0]->cellText, "Coop");
        EXPECT_EQ(all[0]->cellColour, 0x8DA271u);
        EXPECT_EQ(all[1]->cellWidth, 254);
        EXPECT_EQ(all[12]->cellText, "");
    }
}

// Zero takes the plural and one the singular. Delay and duration add up to the total, 1 + 1 = 2
// and 0 + 3 = 3, and the case whose flag is false gives an empty sentence. The double spaces
// around the numbers are part of the expected text.
TEST_F(ChartDialogTest, DurationSentencePicksSingularAndPluralWords)
{
    struct Case {
        ChartRounds rounds;
        std::string sentence;
    };
    const Case cases[] = {
        {{0, 1, 2, true}, "The attack was delayed  1  round and lasted  1  round, consuming a total of  2  rounds."},
        {{1, 3, 4, true}, "The attack was delayed  0  rounds and lasted  3  rounds, consuming a total of  3  rounds."},
        {{0, 0, 1, false}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chartDurationSentence(c.rounds), c.sentence);
}

TEST_F(ChartDialogTest, LegendListsItsLinesWithBlockedRetreatFifth)
{
    const char* const* lines = chartLegendLines();
    EXPECT_STREQ(lines[0], "A = Assaulted");
    EXPECT_STREQ(lines[3], "BD = Bridge Destroyed");
    EXPECT_STREQ(lines[4], "BLK = Blocked Retreat Path");
    EXPECT_STREQ(lines[5], "BO = Broke Off - didn't continue combat into the next round");
    EXPECT_STREQ(lines[kChartLegendLines - 1], "Gray Cell = Rounds not used this phase");
    CombatChartLegend legend;
    legend.buildPanels();
    // The legend shows a single large button, with picture 0, which is also among the chart's own
    // buttons.
    EXPECT_EQ(buttonPictures(legend), std::vector<int>{0});
}

TEST(CombatReportView, OptionChoosesTheViewABattleOpensIn)
{
    // Paired by index with the options below. Options 2 to 4 give views 1 to 3, while 0, 1 and the
    // out-of-range 5 and -1 all fall back to view 0.
    const int expected[] = {0, 0, 1, 2, 3, 0, 0};
    const int options[] = {0, 1, 2, 3, 4, 5, -1};
    for (std::size_t i = 0; i < std::size(options); ++i)
        EXPECT_EQ(combatReportViewForOption(options[i]), expected[i]) << options[i];
}

}  // namespace
}  // namespace zarvonne::test
