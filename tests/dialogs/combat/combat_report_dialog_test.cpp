// The battle report dialog over the real main window: the written report's two parts, the loss
// views, the view buttons with the pointer kept on them, the way to the chart and its legend and
// back, hostile report records, and probes of the drawn picture.
#include "dialogs/combat/combat_report_dialog.h"

#include "panels/panel_window_fixture.h"

#include "app/turn_reports.h"
#include "dialogs/combat/combat_chart_dialog.h"
#include "dialogs/combat/combat_loss_list.h"
#include "dialogs/combat_dialogs.h"
#include "graphics/placeholder_sheets.h"
#include "graphics/standard_bitmaps.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "platform/input_state.h"
#include "platform/virtual_keys.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/game_components.h"
#include "ui/text_components.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// These tests build a turn report, open it in a dialog over the main window, and drive it with
// clicks and keys through the window procedure. They then read back the component tree of the top
// dialog, its view and cursor fields, or pixels of its bitmap. A view button replaces the dialog
// with a new one, so a test must fetch the top dialog and its buttons again after each press. The
// news lists, the force names and the dialog stack are shared program state, which the fixture
// resets or restores.
constexpr int kBattleColumn = 30;
constexpr int kBattleRow = 30;

// The helpers that take no component or part search whatever dialog is on top at the moment of the
// call, so their results change as soon as a press replaces that dialog.
class CombatReportDialogTest : public PanelWindowTest {
protected:
    void SetUp() override
    {
        PanelWindowTest::SetUp();
        currentSide = 0;
        resetNewsLists();
        syncNewsTurn();
        std::memcpy(savedForces_, forceNames, sizeof savedForces_);
        std::strcpy(forceNames[0].name, "Allies");
        std::strcpy(forceNames[1].name, "Axis");
        // The two flags differ so that a roundel on screen tells which force it stands for: 3 is
        // force 0, 7 is force 1.
        forceNames[0].flag = 3;
        forceNames[1].flag = 7;
    }
    void TearDown() override
    {
        // Dialogs close first, while the lists, the force names and the main window they were
        // opened over are still in place.
        closeAllDialogs();
        resetNewsLists();
        std::memcpy(forceNames, savedForces_, sizeof savedForces_);
        PanelWindowTest::TearDown();
    }

    // A land battle defended by force 1: the title line (flagged) then `flagged` more flagged
    // lines and `plain` lines without the flag.
    static std::shared_ptr<const TurnReport> report(int flagged, int plain)
    {
        TurnReport& r = createTurnReport(0, "Allies attack Hill 203.", 1, 0, kBattleColumn, kBattleRow);
        for (int i = 0; i < flagged; ++i)
            addNewsEntry(r, 0, "Flagged " + std::to_string(i), 1);
        for (int i = 0; i < plain; ++i)
            addNewsEntry(r, 0, "Plain " + std::to_string(i), 0);
        // The dialog gets a copy of the record, so resetting the news lists later does not pull
        // the report away from an open dialog.
        return std::make_shared<const TurnReport>(r);
    }

    static std::shared_ptr<CombatReportDialog> open(std::shared_ptr<const TurnReport> r)
    {
        pushDialog(makeCombatReportDialog(std::move(r), true));
        auto dialog = topAs<CombatReportDialog>();
        if (dialog != nullptr) {
            // A fixed root position and an immediate refresh give the tests built components at
            // known places before they look at anything.
            dialog->moveRootTo(0, 0);
            dialog->RefreshDialog();
        }
        return dialog;
    }

    // Collects the components of type T in the top dialog in tree order. The pointers own nothing
    // and are good only as long as the dialog that holds the components lives.
    template <typename T>
    static std::vector<T*> all()
    {
        std::vector<T*> found;
        eachInTopDialog([&found](const BaseComponent& c) {
            if (auto* t = dynamic_cast<T*>(const_cast<BaseComponent*>(&c)))
                found.push_back(t);
        });
        return found;
    }

    // Hidden buttons are left out, so the result is the row of buttons as the player sees it, in
    // tree order.
    static std::vector<int> buttonPictures()
    {
        std::vector<int> pictures;
        for (const StandardLargeButtonComponent* b : all<StandardLargeButtonComponent>())
            if (b->visible)
                pictures.push_back(b->imageIndex);
        return pictures;
    }

    // Finds the first visible button with the given picture, or null when the current view does
    // not offer it. Callers that are not sure of the view have to check before they press.
    static StandardLargeButtonComponent* button(int picture)
    {
        for (StandardLargeButtonComponent* b : all<StandardLargeButtonComponent>())
            if (b->imageIndex == picture && b->visible)
                return b;
        return nullptr;
    }

    // A left click on a component of the top dialog, through the window procedure.
    static void press(const BaseComponent& c)
    {
        // The dialog and the component serve only to work out the middle point before the click is
        // sent. The click itself may replace the top dialog, so neither should be used afterwards
        // without fetching it again.
        const BaseDialog& dialog = *topDialog();
        clickAt(clientOf(dialog, c, c.effectiveWidth() / 2, c.effectiveHeight() / 2));
    }

    // Every component under `c`, in tree order.
    static void walk(const BaseComponent& c, const std::function<void(const BaseComponent&)>& visit)
    {
        visit(c);
        if (const auto* panel = dynamic_cast<const BaseStackPanel*>(&c))
            for (const ComponentPtr& child : panel->children)
                walk(*child, visit);
    }

    // Returns the texts of the row components built at the moment, which are the rows in the
    // window and not the whole part: 25 flagged lines give 17 texts.
    static std::vector<std::string> rowTexts(const CombatReportDescriptionStackPanel& part)
    {
        std::vector<std::string> texts;
        walk(part, [&texts](const BaseComponent& c) {
            if (const auto* t = dynamic_cast<const TextListComponent*>(&c))
                texts.push_back(t->text);
        });
        return texts;
    }

    // Takes the first subtitle in the tree and returns an empty string if the dialog has none.
    static std::string subtitle()
    {
        for (const SubtitleComponent* s : all<SubtitleComponent>())
            return s->text;
        return {};
    }

    ForceRecord savedForces_[2];
};

// The two parts share 34 rows. The upper one shows up to 17 lines and the lower one gets the
// remainder: 25 flagged lines leave 34 - 17 = 17 rows, 5 leave 29, and the title line alone leaves
// 33.
TEST_F(CombatReportDialogTest, WrittenReport_FlaggedLinesOnTopTheRestBelow_EachOpenAtItsEnd)
{
    struct Case {
        int flagged;  // besides the title line, which is flagged
        int plain;
        int topShown;
        int bottomVisible;
        int bottomShown;
    };
    const Case cases[] = {
        {24, 40, 17, 17, 17},  // 25 flagged: both parts 17 rows
        {4, 40, 5, 29, 29},    // 5 flagged: the lower part takes the rest of the page
        {4, 3, 5, 29, 3},
        {0, 0, 1, 33, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flagged << " flagged, " << c.plain << " plain");
        closeAllDialogs();
        resetNewsLists();
        syncNewsTurn();
        auto dialog = open(report(c.flagged, c.plain));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->view, kWrittenReportView);
        ASSERT_NE(dialog->topLines, nullptr);
        ASSERT_NE(dialog->bottomLines, nullptr);
        EXPECT_STREQ(dialog->topLines->name, "topDescriptionStack");
        EXPECT_STREQ(dialog->bottomLines->name, "bottomDescriptionStack");
        // The upper part keeps its nominal height of kReportTopRows even with fewer lines; only
        // the lower part's visibleRows depends on how many lines are shown above.
        EXPECT_EQ(dialog->topLines->visibleRows, kReportTopRows);
        EXPECT_EQ(dialog->bottomLines->visibleRows, c.bottomVisible);

        const std::vector<std::string> top = rowTexts(*dialog->topLines);
        const std::vector<std::string> bottom = rowTexts(*dialog->bottomLines);
        EXPECT_EQ(static_cast<int>(top.size()), c.topShown);
        EXPECT_EQ(static_cast<int>(bottom.size()), c.bottomShown);
        // Each part shows its last lines, the last one current.
        EXPECT_EQ(top.back(), c.flagged == 0 ? "Allies attack Hill 203." : "Flagged " + std::to_string(c.flagged - 1));
        // Without plain lines the lower part has no rows, and back() on an empty vector is
        // undefined.
        if (c.plain > 0) {
            EXPECT_EQ(bottom.back(), "Plain " + std::to_string(c.plain - 1));
        }
        // The title line is row 0, so the last of the flagged lines has the index c.flagged. The
        // lower part has no title line and ends at plain - 1, or stays at 0 when it is empty.
        EXPECT_EQ(dialog->topLines->cursorRow(), c.flagged);
        EXPECT_EQ(dialog->bottomLines->cursorRow(), std::max(0, c.plain - 1));
        EXPECT_EQ(subtitle(), "Full Report");
    }
}

TEST_F(CombatReportDialogTest, WrittenReport_TopLinesCentredBottomLinesFromTheLeft)
{
    auto dialog = open(report(2, 2));
    ASSERT_NE(dialog, nullptr);
    // The short lines sit in cells as wide as the longest line of their part.
    auto textOffset = [](const CombatReportDescriptionStackPanel& part, const std::string& wanted) {
        // The offset is measured from the left edge of the text's own cell, and -1 means that no
        // row with the wanted text is on screen.
        int offset = -1;
        walk(part, [&](const BaseComponent& c) {
            if (const auto* t = dynamic_cast<const TextListComponent*>(&c); t != nullptr && t->text == wanted)
                offset = t->left() - t->parent->left();
        });
        return offset;
    };
    EXPECT_GT(textOffset(*dialog->topLines, "Flagged 1"), 10) << "centred under the long title line";
    // Both texts have the same length, so the comparison alone would also hold for centred lines.
    // The limit of 4 pixels below is what shows that they start at the left.
    EXPECT_EQ(textOffset(*dialog->bottomLines, "Plain 1"), textOffset(*dialog->bottomLines, "Plain 0"));
    EXPECT_LE(textOffset(*dialog->bottomLines, "Plain 1"), 4);
}

// A view leaves out the button that leads to itself: 1401 opens the defender's losses, 1400 the
// attacker's and 1402 the written report. The chart button 1312 and the exit button 0 are there in
// the three views.
TEST_F(CombatReportDialogTest, ButtonsByView_TheListedForcesRoundelAndTitle)
{
    struct Case {
        int view;
        std::vector<int> pictures;
        int roundel;  // -1: none
        const char* title;
        const char* subtitle;
    };
    const Case cases[] = {
        {kWrittenReportView, {1401, 1400, 1312, 0}, -1, "Allies attack Hill 203.", "Full Report"},
        {kDefenderLossView, {1400, 1402, 1312, 0}, 7, nullptr, "LOSS REPORT"},
        {kAttackerLossView, {1401, 1402, 1312, 0}, 3, nullptr, "LOSS REPORT"},
    };
    const auto r = report(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        closeAllDialogs();
        // The constructor is used directly because it takes the starting view. The 1 after the
        // view is the defending side, which makes force 1 the listed force of the defender view
        // and force 0 that of the attacker view.
        pushDialog(std::make_shared<CombatReportDialog>(r, "Allies attack Hill 203.", kBattleColumn, kBattleRow,
                                                        c.view, 1, 0));
        auto dialog = topAs<CombatReportDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(buttonPictures(), c.pictures);
        std::vector<int> roundels;
        // Only a roundel placed directly in the panel named "leftButtonPanel" counts, so one
        // elsewhere in the dialog would not disturb the check.
        eachInTopDialog([&roundels](const BaseComponent& comp) {
            if (const auto* roundel = dynamic_cast<const RoundelComponent*>(&comp);
                roundel != nullptr && roundel->parent != nullptr &&
                std::strcmp(roundel->parent->name, "leftButtonPanel") == 0)
                roundels.push_back(roundel->flagIndex);
        });
        EXPECT_EQ(roundels, c.roundel < 0 ? std::vector<int>{} : std::vector<int>{c.roundel});
        EXPECT_EQ(subtitle(), c.subtitle);
        if (c.view != kWrittenReportView) {
            ASSERT_NE(dialog->listPanel, nullptr);
            // The unchecked cast relies on the loss views putting a loss list into listPanel,
            // which is why the written report is excluded by the condition above.
            EXPECT_EQ(static_cast<CombatReportLossListStackPanel*>(dialog->listPanel)->listedSide,
                      c.view == kDefenderLossView ? 1 : 0);
            EXPECT_EQ(dialog->listPanel->firstRow, 0);
        }
        StandardLargeButtonComponent* exit = button(0);
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->toolTipText, "Click here to exit and play");
        EXPECT_EQ(exit->toolTipStatus, "This is the play / exit button.");
    }
}

// The path runs from the written report through both loss views and back, then to the chart, its
// legend and the attacker's losses. The new view lacks the button just pressed, so the pointer has
// to be moved onto another view button, ready for the next click.
TEST_F(CombatReportDialogTest, ViewButtonsReplaceTheDialog_PointerStaysOnTheViewButtons_LegendReturnsToTheChart)
{
    auto first = open(report(3, 30));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(button(1401), nullptr);
    press(*button(1401));
    auto pointerOn = [](int picture) {
        const std::shared_ptr<BaseDialog> top = topDialog();
        const StandardLargeButtonComponent* b = button(picture);
        if (top == nullptr || b == nullptr)
            return false;
        // The cursor position is in screen coordinates. It is converted to the client area and
        // then made relative to the dialog's root, the system containsDialogPoint works in.
        const platform::WindowPoint p = platform::screenToClient(mainWindow, platform::cursorPos());
        return b->containsDialogPoint(p.x - top->root->originX, p.y - top->root->originY);
    };
    // The defender's losses, the pointer on the attacker's button.
    auto defender = topAs<CombatReportDialog>();
    ASSERT_NE(defender, nullptr);
    EXPECT_EQ(defender->view, kDefenderLossView);
    // The count stays at 1 because the new view takes the place of the old dialog instead of lying
    // on top of it.
    EXPECT_EQ(dialogCount(), 1);
    EXPECT_TRUE(pointerOn(1400));

    press(*button(1400));
    auto attacker = topAs<CombatReportDialog>();
    ASSERT_NE(attacker, nullptr);
    EXPECT_EQ(attacker->view, kAttackerLossView);
    EXPECT_EQ(buttonPictures(), (std::vector<int>{1401, 1402, 1312, 0}));
    EXPECT_TRUE(pointerOn(1401));

    press(*button(1402));
    ASSERT_NE(topAs<CombatReportDialog>(), nullptr);
    EXPECT_EQ(topAs<CombatReportDialog>()->view, kWrittenReportView);
    EXPECT_TRUE(pointerOn(1401));

    press(*button(1312));
    auto chart = topAs<CombatReportChartDialog>();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(dialogCount(), 1);
    EXPECT_EQ(chart->reportTitle, "Allies attack Hill 203.");
    EXPECT_EQ(chart->column, kBattleColumn);
    // Remembered so that the return from the legend can be told from a chart that was built again
    // and reset its window.
    const int windowEnd = chart->windowEnd;

    press(*button(1812));
    ASSERT_NE(topAs<CombatChartLegend>(), nullptr);
    // Unlike a change of view, the legend lies on top of the chart, so two dialogs are open and
    // Escape removes only the upper one.
    EXPECT_EQ(dialogCount(), 2);
    key(platform::VK_ESCAPE);
    ASSERT_EQ(topAs<CombatReportChartDialog>(), chart) << "the same chart, not a new one";
    EXPECT_EQ(chart->windowEnd, windowEnd);

    // Picture 1400 has the same meaning in the chart as in the report: it leads to the attacker's
    // losses.
    press(*button(1400));
    ASSERT_NE(topAs<CombatReportDialog>(), nullptr);
    EXPECT_EQ(topAs<CombatReportDialog>()->view, kAttackerLossView);
    key(platform::VK_RETURN);
    EXPECT_EQ(dialogCount(), 0);
}

// The callback given with the first dialog is handed on each time a view replaces another. It must
// run once, when the last dialog closes: not at the two changes of view, and not twice at the end.
TEST_F(CombatReportDialogTest, WhatWaitsForTheReportWaitsForTheLastView)
{
    auto r = report(1, 1);
    int closed = 0;
    pushDialog(makeCombatReportDialog(r, true), [&closed] { ++closed; });
    ASSERT_NE(topAs<CombatReportDialog>(), nullptr);
    press(*button(1400));
    press(*button(1312));
    EXPECT_EQ(closed, 0) << "switching views closes nothing the caller waits for";
    ASSERT_NE(topAs<CombatReportChartDialog>(), nullptr);
    key(platform::VK_ESCAPE);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dialogCount(), 0);
}

TEST_F(CombatReportDialogTest, ReviewBattles_AClickOnABattleHexOpensItsReport)
{
    // The third argument is the defending side. It is 0 here, unlike in report(), so the check on
    // defendingSide below can't pass on a side fixed at 1.
    createTurnReport(0, "Axis attack Osk.", 0, 0, kBattleColumn, kBattleRow);
    // pushCombatReportDialog has no arguments and finds the battle by the hex of the last button
    // press, so that hex must be set first.
    setButtonDownHex(kBattleColumn, kBattleRow);
    pushCombatReportDialog();
    auto dialog = topAs<CombatReportDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->reportTitle, "Axis attack Osk.");
    EXPECT_EQ(dialog->defendingSide, 0);
    EXPECT_EQ(dialog->view, kWrittenReportView);
    EXPECT_EQ(dialog->anchorColumn, kBattleColumn);
    EXPECT_EQ(dialog->anchorRow, kBattleRow);
    // The report is the dialog's own copy: the lists may change while it is up.
    resetNewsLists();
    dialog->RefreshDialog();
    EXPECT_EQ(rowTexts(*dialog->topLines), (std::vector<std::string>{"Axis attack Osk."}));
}

TEST_F(CombatReportDialogTest, HostileRecords_ReadWithinBounds)
{
    // Every field out of its range: a line count past the end, lines without terminators,
    // every line flag set to odd values, a defending side of 200, losses at the limits.
    auto hostile = std::make_shared<TurnReport>();
    // Filling with 0xFF comes first so that a field not set below holds an extreme value. The fill
    // writes over the record byte by byte.
    std::memset(hostile.get(), 0xFF, sizeof(TurnReport));
    hostile->head[0] = 0;
    hostile->head[1] = 200;
    hostile->head[2] = kBattleColumn;
    hostile->head[3] = kBattleRow;
    // This is the line count. It must be cut to kReportLines, or the reader would run far past the
    // array of lines.
    hostile->head[5] = 1 << 30;
    for (int line = 0; line < kReportLines; ++line) {
        // The fill covers the full line size and leaves no terminator, so the reader has to stop
        // at its own limit. The odd lines use a byte above 0x7F, which is negative where char is
        // signed.
        std::memset(hostile->lines[line], line % 2 == 0 ? 'x' : 0xE9, kReportLineSize);
        hostile->losses[line] = static_cast<std::uint8_t>(line % 3);  // 0 plain, 1 and 2 flagged
    }
    std::shared_ptr<const TurnReport> r = hostile;
    for (int view : {kWrittenReportView, kDefenderLossView, kAttackerLossView}) {
        SCOPED_TRACE(view);
        closeAllDialogs();
        pushDialog(std::make_shared<CombatReportDialog>(r, std::string(300, 'T'), kBattleColumn, kBattleRow, view,
                                                        reportFlagA(*r), 0));
        auto dialog = topAs<CombatReportDialog>();
        ASSERT_NE(dialog, nullptr);
        dialog->RefreshDialog();
        // A side of 200 passed in through reportFlagA must come out as 1, since a side serves as
        // an index into tables of two forces.
        EXPECT_EQ(dialog->defendingSide, 1);
        if (view == kWrittenReportView) {
            // No line may be lost or listed twice: the flagged and the plain rows together make up
            // exactly the capped line count.
            EXPECT_EQ(dialog->topLines->rowCount() + dialog->bottomLines->rowCount(), kReportLines);
            for (const std::string& text : rowTexts(*dialog->topLines))
                EXPECT_LE(text.size(), static_cast<std::size_t>(kReportLineLimit));
            // Both requests are far from the current row, so they count as jumps and are simply
            // limited to the last and the first row.
            dialog->bottomLines->setCursorRow(100000);
            EXPECT_EQ(dialog->bottomLines->cursorRow(), dialog->bottomLines->rowCount() - 1);
            dialog->bottomLines->setCursorRow(-5);
            EXPECT_EQ(dialog->bottomLines->cursorRow(), 0);
        }
    }
}

// A step down goes to firstRow + 17 + 1 and a step up to firstRow - 1, whatever the current row
// is; the result is then limited to the rows. With firstRow 90 the step down gives 108, which
// becomes 99 of 100 rows. With firstRow 0 the step up gives -1, which becomes 0.
TEST_F(CombatReportDialogTest, CursorRow_OneStepPastTheWindowMovesToItsFarSide)
{
    struct Case {
        int current;
        int wanted;
        int firstRow;
        int rowCount;
        int expected;
    };
    const Case cases[] = {
        {5, 6, 0, 100, 18},   // a step down goes past the window's end
        {5, 4, 3, 100, 2},    // a step up goes before its start
        {5, 40, 0, 100, 40},  // a jump is taken as it is
        {5, 6, 90, 100, 99},  // kept within the rows
        {0, -1, 0, 100, 0},
        {0, 1, 0, 0, 0},      // no rows
    };
    for (const Case& c : cases)
        EXPECT_EQ(steppedCursorRow(c.current, c.wanted, c.firstRow, kReportTopRows, c.rowCount), c.expected)
            << c.current << " -> " << c.wanted;
}

// ---- Probes of the drawn picture ----

TEST_F(CombatReportDialogTest, DrawnPicture_EachViewButtonShowsItsOwnPicture)
{
    // The sheet is a global shared with other tests, so the whole record is kept and put back
    // after the probes.
    const UberBitmapImage kept = standardButtonsNormalBitmap.current;
    auto sheet = std::make_shared<platform::Surface>(buildPlaceholderSheet("Standardbuttons256-NORMAL", 0));
    ASSERT_FALSE(sheet->isNull());
    // Width, height and image belong together: the recorded size has to match the surface that the
    // buttons are copied from.
    standardButtonsNormalBitmap.current.width = sheet->width();
    standardButtonsNormalBitmap.current.height = sheet->height();
    standardButtonsNormalBitmap.current.image = sheet;
    // Each button shows its own picture of the sheet: a probe inside the button matches the
    // sheet's pixel at the same place of the picture's cell.
    std::set<int> probed;
    const auto r = report(2, 2);
    for (int view : {kWrittenReportView, kDefenderLossView, kAttackerLossView}) {
        closeAllDialogs();
        pushDialog(std::make_shared<CombatReportDialog>(r, "Battle", kBattleColumn, kBattleRow, view, 1, 0));
        auto dialog = topAs<CombatReportDialog>();
        ASSERT_NE(dialog, nullptr);
        dialog->RefreshDialog();
        ASSERT_NE(dialog->bitmap(), nullptr);
        for (const StandardLargeButtonComponent* b : all<StandardLargeButtonComponent>()) {
            // The exit button is under the pointer when a report opens: drawn lit, not resting.
            if (b->imageIndex == 0)
                continue;
            // The three probes are spread out and stay inside a 50 by 50 picture cell, so they
            // can't pick up a pixel of a neighbouring cell.
            for (const auto& [px, py] : {std::pair{12, 12}, std::pair{37, 20}, std::pair{20, 40}}) {
                const platform::ColorRef drawn = dialog->bitmap()->colorAt(b->left() + px, b->top() + py);
                // The hundreds of the picture number choose the column and the last two digits the
                // row, shifted by one: 1401 has its cell at x = 14 * 50 = 700 and y = 2 * 50 =
                // 100, so the probe (12, 12) reads the sheet at (712, 112).
                const platform::ColorRef cell = sheet->colorAt((b->imageIndex / 100) * 50 + px,
                                                               (b->imageIndex % 100 + 1) * 50 + py);
                EXPECT_EQ(drawn, cell) << "picture " << b->imageIndex << " in view " << view << " at " << px << ","
                                       << py;
            }
            probed.insert(b->imageIndex);
        }
    }
    standardButtonsNormalBitmap.current = kept;
    // The set guards against a loop that finds no buttons and so compares nothing. No single view
    // has the four pictures, so they are gathered over the three views.
    EXPECT_EQ(probed, (std::set<int>{1312, 1400, 1401, 1402}));
}

// The expected colours of the lower cells come from the cell components themselves, so the test
// checks that the drawing follows the record, not which colour a given result should have. The
// header cells are checked against a fixed colour.
TEST_F(CombatReportDialogTest, DrawnPicture_ChartHeaderAndRoundCellsInTheirFills)
{
    TurnReport& r = createTurnReport(0, "Allies attack Hill 203.", 1, 0, kBattleColumn, kBattleRow);
    addNewsEntry(r, 0, "Allies 1st Rifles attacks [FC, R0].", 0);
    addNewsEntry(r, 0, "Axis 7th Guards defends [FC].", 0);
    pushDialog(makeBattleEndReportDialog(std::make_shared<const TurnReport>(r), "Allies attack Hill 203.",
                                         kBattleColumn, kBattleRow, 1));
    // The default option opens the written report; the chart through its button.
    ASSERT_NE(button(1312), nullptr);
    press(*button(1312));
    auto chart = topAs<CombatReportChartDialog>();
    ASSERT_NE(chart, nullptr);
    chart->RefreshDialog();
    ASSERT_NE(chart->bitmap(), nullptr);
    std::vector<const CombatChartCellComponent*> cells;
    eachInTopDialog([&cells](const BaseComponent& c) {
        if (const auto* cell = dynamic_cast<const CombatChartCellComponent*>(&c))
            cells.push_back(cell);
    });
    // The loops below index the first 13 cells as the header, so the count is asserted first: 13 +
    // 2 * 14 = 41 cells at least.
    ASSERT_GE(cells.size(), 13u + 2 * 14u);
    auto fillAt = [&chart](const CombatChartCellComponent& cell) {
        // Two pixels in from the corner the probe is past the cell's edge. The channels are put
        // together as 0xRRGGBB so that they compare with cellColour, whose top byte is masked off
        // below.
        const platform::ColorRef c = chart->bitmap()->colorAt(cell.left() + 2, cell.top() + 2);
        return static_cast<unsigned>(platform::getR(c)) << 16 | static_cast<unsigned>(platform::getG(c)) << 8 |
               static_cast<unsigned>(platform::getB(c));
    };
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_EQ(fillAt(*cells[i]), 0x8DA271u) << "header cell " << i;
    // Every chart cell is drawn in the fill its record holds.
    for (std::size_t i = 13; i < cells.size(); ++i)
        EXPECT_EQ(fillAt(*cells[i]), cells[i]->cellColour & 0xFFFFFFu) << "cell " << i << " " << cells[i]->cellText;
}

}  // namespace
