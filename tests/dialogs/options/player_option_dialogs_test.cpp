// The two player option pages: every row bound to its option with its kind and limits, toggles,
// cycles that wrap and survive values from a hand-edited file, number prompts limited to the
// row's range, the seed prompt, the air staff step, and the page turn keeping the values.
#include "dialogs/options/player_option_dialogs.h"

#include "combat/map_attack_orders.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/options/counter_values_editor.h"
#include "dialogs/options/dbr_colors_editor.h"
#include "engine/opponent_hooks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "opponent/po_log.h"
#include "option_editor_fixture.h"
#include "panels/panel_hooks.h"

#include <gtest/gtest.h>

#include <functional>

namespace zarvonne::test {
namespace {

// What one row of the option pages is expected to be. The field reads the option directly instead
// of through the row, so a row bound to the wrong option is noticed.
struct RowCase {
    int page;
    int section;
    const char* label;
    OptionRowKind kind;
    // The limits are compared for number and seed rows; the other kinds carry zeros here.
    int minimum;
    int maximum;
    std::function<int()> field;  // the option the row must write
};

// The expected rows in the order the pages list them: page 1 with its two sections, then page 2,
// whose second section is empty. Adding, removing or moving a row in the dialogs needs the same
// change here, because the test pairs them by position.
std::vector<RowCase> rowCases()
{
    using K = OptionRowKind;
    // The readers capture these references, which are bound to the global options and not to
    // anything local, so they can still be called after this function has returned.
    PlayerOptions& p = playerOptions;
    PictureOptions& pic = pictureOptions;
    return {
        {1, 0, "Air Staff Assistant", K::AirStaff, 0, 0, [] { return int(optionAirStaffAssistant); }},
        {1, 0, "Tool Tip Show (10-100000 msec)", K::Number, 10, 100000, [&p] { return p.toolTipShowDelay; }},
        {1, 0, "Tool Tip Hide (1-100)", K::Number, 1, 100, [&p] { return p.toolTipHideDelay; }},
        {1, 0, "Menu Show Delay (1-100)", K::Number, 1, 100, [&p] { return p.menuDelay; }},
        {1, 0, "Moving selects next unit", K::Toggle, 0, 0, [] { return int(movingSelectsNextUnit); }},
        {1, 0, "Detailed Combat Reports", K::Cycle, 0, 0, [&p] { return p.combatReportingNumber; }},
        {1, 0, "Show PO Assist buttons.", K::Toggle, 0, 0, [&p] { return int(p.showPOOptions); }},
        {1, 0, "Double click opens planner", K::Toggle, 0, 0, [&p] { return int(p.doubleClickOpensAttack); }},
        {1, 0, "Doubleclick opens Group Composition", K::Toggle, 0, 0, [&p] { return int(p.doubleClickOpensStack); }},
        {1, 0, "-------------", K::Separator, 0, 0, nullptr},
        {1, 0, "Allow Huge Map View", K::Toggle, 0, 0, [&p] { return int(p.hugeMapEnabled); }},
        {1, 0, "Support PNG Graphics", K::Toggle, 0, 0, [&pic] { return pic.pngSupport; }},
        {1, 0, "Movies", K::Toggle, 0, 0, [] { return int(optionMovies); }},
        {1, 0, "Auto Save Large Movies", K::Toggle, 0, 0, [] { return int(optionAutoSaveLargeMovies); }},
        {1, 0, "JPEG quality (1-100)", K::Number, 1, 100, [&p] { return p.jpegQuality; }},
        {1, 0, "Brightness Percent (0-1000)", K::Number, 0, 1000, [&pic] { return pic.brightness; }},
        {1, 0, "Contrast Percent (0-1000)", K::Number, 0, 1000, [&pic] { return pic.contrast; }},
        {1, 0, "Background Volume (1-100)", K::Number, 1, 100, [&p] { return p.backgroundVolume; }},
        {1, 0, "Effects Volume (1-100)", K::Number, 1, 100, [&p] { return p.effectsVolume; }},
        {1, 0, "", K::Spacer, 0, 0, nullptr},
        {1, 1, "Intelligence", K::Cycle, 0, 0, [] { return GorrinIntelligence; }},
        {1, 1, "Handicap/Cheat", K::Cycle, 0, 0, [] { return GorrinHandicap; }},
        {1, 1, "", K::Spacer, 0, 0, nullptr},
        {2, 0, "Group Background Alpha (0-255)", K::Number, 0, 255, [&pic] { return pic.groupBackgroundAlpha; }},
        {2, 0, "Inner Background Alpha (0-255)", K::Number, 0, 255, [&pic] { return pic.innerBackgroundAlpha; }},
        {2, 0, "Outer Background Alpha (0-255)", K::Number, 0, 255, [&pic] { return pic.outerBackgroundAlpha; }},
        {2, 0, "Background is Opaque", K::Toggle, 0, 0, [&p] { return int(p.backgroundIsOpaque); }},
        {2, 0, "SitRep Log", K::Toggle, 0, 0, [&p] { return int(p.sitrepLogs); }},
        {2, 0, "ZRVN Log", K::Toggle, 0, 0, [] { return int(loggingEnabled); }},
        {2, 0, "Marrowby", K::Toggle, 0, 0, [] { return int(shellOptions.debugSwitch && debugStatusMessages); }},
        {2, 0, "Unit PO Log", K::Toggle, 0, 0, [] { return int(supplySpendingLog); }},
        {2, 0, "PO Log", K::Toggle, 0, 0, [] { return int(poLogOn); }},
        {2, 0, "-------------", K::Separator, 0, 0, nullptr},
        {2, 0, "Allow Mousewheel Zoom", K::Toggle, 0, 0, [] { return int(shellOptions.wheelZoomAllowed); }},
        {2, 0, "No Update", K::Toggle, 0, 0, [&p] { return int(p.noUpdate); }},
        {2, 0, "No Delay", K::Toggle, 0, 0, [] { return int(noDelayOption); }},
        {2, 0, "PO Random Seed", K::Seed, -1, 0, [] { return randomSeedOption(); }},
        {2, 0, "Animation Movement Timer", K::Number, 0, 1000, [] { return moveDisplayOptions.animationMovementTimer; }},
        {2, 0, "Animation Combat Timer", K::Number, 0, 1000, [&p] { return p.animationCombatTimer; }},
        {2, 0, "", K::Spacer, 0, 0, nullptr},
    };
}

using PlayerOptionPages = OptionEditorTest;

// Walks the pages and the expected table side by side, and writes each option through its row to
// see that the right variable changes.
TEST_F(PlayerOptionPages, EveryRowHasItsKindLimitsAndOption)
{
    std::vector<RowCase> cases = rowCases();
    std::size_t next = 0;
    for (int page = 1; page <= 2; ++page)
        for (int section = 0; section < 2; ++section)
            for (const PlayerOptionRow& row : playerOptionRows(page, section)) {
                // Stops before the table is overrun when the pages have more rows than expected;
                // the count after the loops catches the opposite case.
                ASSERT_LT(next, cases.size());
                const RowCase& c = cases[next++];
                SCOPED_TRACE(c.label);
                EXPECT_EQ(c.page, page);
                EXPECT_EQ(c.section, section);
                EXPECT_EQ(row.label, c.label);
                EXPECT_EQ(row.kind, c.kind);
                if (c.kind == OptionRowKind::Number || c.kind == OptionRowKind::Seed) {
                    EXPECT_EQ(row.minimum, c.minimum);
                    EXPECT_EQ(row.maximum, c.maximum);
                }
                // Separators and spacers have no option behind them, so there is nothing to write
                // and no help text to ask for.
                if (!c.field)
                    continue;
                EXPECT_FALSE(row.help.empty());
                // Writing through the row reaches the option itself.
                const int before = c.field();
                // Picks a value that surely differs from the present one: -1 or 0 for the seed, 0
                // or 1 for the rest. For "Tool Tip Show" both lie below the minimum of 10 and must
                // still read back unchanged, so the row's setter stores what it gets and the
                // limits are left to the prompt.
                const int changed = c.kind == OptionRowKind::Seed ? (before == 0 ? -1 : 0) : (before == 0 ? 1 : 0);
                row.set(changed);
                // The option is checked apart from the row's own getter. A getter and setter that
                // share a wrong variable would agree with each other and fail here.
                EXPECT_EQ(c.field(), changed);
                EXPECT_EQ(row.get(), changed);
                // Put back at once, so that no row is tested with another row's changed option.
                row.set(before);
            }
    EXPECT_EQ(next, cases.size());
}

// The first argument is the present value and the second the number of choices, so the values run
// from 0 to one less than that number.
TEST_F(PlayerOptionPages, CyclesWrapAndValuesWithoutANameShowTheirNumber)
{
    EXPECT_EQ(nextCycleValue(2, 3), 0);
    EXPECT_EQ(nextCycleValue(4, 5), 0);
    EXPECT_EQ(nextCycleValue(1, 5), 2);
    // A value outside the range starts again at 0 instead of being stepped: -3 becomes 0, not -2.
    EXPECT_EQ(nextCycleValue(9, 5), 0);
    EXPECT_EQ(nextCycleValue(-3, 5), 0);

    const std::vector<PlayerOptionRow> rows = playerOptionRows(1, 0);
    // "Detailed Combat Reports", the sixth row of the section. The reference stays good because
    // the rows are held in a local vector.
    const PlayerOptionRow& reports = rows[5];
    playerOptions.combatReportingNumber = 9;
    // Values without a name, above or below the range, are shown as plain numbers, so the name
    // list must not be indexed before the value is checked.
    EXPECT_EQ(optionValueText(reports), "9");
    playerOptions.combatReportingNumber = -2;
    EXPECT_EQ(optionValueText(reports), "-2");
    playerOptions.combatReportingNumber = 4;
    EXPECT_EQ(optionValueText(reports), "On, Combat Chart");
    playerOptions.combatReportingNumber = 0;
    EXPECT_EQ(optionValueText(reports), "Off");
}

// Goes through real clicks on page 1 and checks both the option and the caption, since a caption
// could change without the option being stored, or the other way round.
TEST_F(PlayerOptionPages, ClicksToggleCycleAndAskForNumbersWithinTheRowsLimits)
{
    programState = kStateEntryScreen;
    optionMovies = false;
    playerOptions.combatReportingNumber = 9;  // from a hand-edited file
    // The last handicap choice, so that a single click shows the wrap to 0.
    GorrinHandicap = 4;
    ASSERT_TRUE(openDialogByClass("PlayerOptionDialog", DialogOpening::Push, 0));
    ASSERT_NE(top<PlayerOptionDialog>(), nullptr);
    EXPECT_EQ(rowCaption("Movies"), "Off");
    EXPECT_EQ(rowCaption("Detailed Combat Reports"), "9");

    leftClick(*rowButton("Movies"));
    EXPECT_TRUE(optionMovies);
    EXPECT_EQ(rowCaption("Movies"), "On") << "the page is rebuilt from the options";
    leftClick(*rowButton("Detailed Combat Reports"));
    // 9 is outside the cycle, so the click goes to 0 and not to 10.
    EXPECT_EQ(playerOptions.combatReportingNumber, 0);
    EXPECT_EQ(rowCaption("Detailed Combat Reports"), "Off");
    leftClick(*rowButton("Handicap/Cheat"));
    EXPECT_EQ(GorrinHandicap, 0);
    EXPECT_EQ(rowCaption("Handicap/Cheat"), "Human +2");

    struct Answer {
        const char* row;
        const char* typed;
        int stored;
    };
    // The first two answers go to the same row: 250 is brought down to 100, then an empty text
    // gives 1, which is the value left for the check after the loop. 5 is raised to 10, the least
    // that row allows, while 700 lies within 0 to 1000 and is stored as typed.
    const Answer answers[] = {
        {"JPEG quality (1-100)", "250", 100},           // above the maximum: the maximum
        {"JPEG quality (1-100)", "", 1},                // empty: the minimum
        {"Tool Tip Show (10-100000 msec)", "5", 10},
        {"Brightness Percent (0-1000)", "700", 700},
        {"Menu Show Delay (1-100)", "-50", 1},          // the unsigned prompt keeps no minus sign
    };
    for (const Answer& a : answers) {
        // Queued before the click, which does not come back until the prompt has been answered.
        answerPrompt(a.typed);
        leftClick(*rowButton(a.row));
        EXPECT_EQ(rowCaption(a.row), std::to_string(a.stored)) << a.row << " <- " << a.typed;
    }
    // The loop looked at captions; these read the options themselves.
    EXPECT_EQ(playerOptions.jpegQuality, 1);
    EXPECT_EQ(playerOptions.toolTipShowDelay, 10);
    EXPECT_EQ(pictureOptions.brightness, 700);

    // Separators and spacers have no button.
    EXPECT_EQ(rowButton("-------------"), nullptr);
}

// The row's limits are -1 and 0, so -5 rises to -1 and 7 falls to 0. Unlike the number rows, this
// prompt has to let a minus sign through. The expected values alternate, so from the second answer
// on a prompt that stored nothing would be noticed.
TEST_F(PlayerOptionPages, TheSeedPromptStoresMinusOneOrZero)
{
    pushDialog(std::make_shared<PlayerOptionDialog2>());
    const std::pair<const char*, int> answers[] = {{"-5", -1}, {"7", 0}, {"-1", -1}, {"0", 0}};
    for (const auto& [typed, stored] : answers) {
        answerPrompt(typed);
        leftClick(*rowButton("PO Random Seed"));
        EXPECT_EQ(randomSeedOption(), stored) << typed;
    }
}

// Runs the row directly, without a dialog, and counts how often it asks the opponent to plan air
// missions.
TEST_F(PlayerOptionPages, TheAirStaffPlansAtOnceInPlayOnly)
{
    int planned = 0;
    // The hook is global but counts in a local variable, so it has to be cleared before the test
    // ends.
    opponentHooks().planAirMissions = [&planned] { ++planned; };
    struct Case {
        int state;
        bool before;
        std::int32_t rulesOff;
        int plans;
    };
    // In the two play states, switching the assistant on plans once. Switching it off plans
    // nothing while advancedRulesOff is 0, but does plan once when it is 1. On the entry screen
    // and in the map editor nothing is planned, in the editor not even with advancedRulesOff at 1.
    const Case cases[] = {
        {kStateEntryScreen, false, 0, 0}, {kStateMapEditor, false, 1, 0}, {kStatePlay, false, 0, 1},
        {kStateMovePlanning, false, 0, 1}, {kStatePlay, true, 0, 0},       {kStatePlay, true, 1, 1},
    };
    // Saved by hand, because the fixture does not keep this variable. The assistant option itself
    // is put back in TearDown through its row.
    const std::int32_t savedRules = advancedRulesOff;
    for (const Case& c : cases) {
        programState = c.state;
        optionAirStaffAssistant = c.before;
        advancedRulesOff = c.rulesOff;
        // Each round sets its whole starting state and clears the count, so the cases do not
        // depend on their order.
        planned = 0;
        runOptionRow(playerOptionRows(1, 0).front());
        EXPECT_EQ(optionAirStaffAssistant, !c.before);
        EXPECT_EQ(planned, c.plans) << c.state << " " << c.before << " " << c.rulesOff;
    }
    advancedRulesOff = savedRules;
    programState = kStatePlay;
    opponentHooks().planAirMissions = nullptr;
}

// Changes one option on each page and turns back and forth. The values survive because a click
// writes to the option at once and a new page reads its captions from there.
TEST_F(PlayerOptionPages, PageTurnsKeepTheChangedValuesAndLaunchTheEditorsOverPageTwo)
{
    // Both starting values differ from what the clicks will store, so On and 12 cannot be left
    // over from earlier settings.
    pictureOptions.groupBackgroundAlpha = 255;
    optionMovies = false;
    pushDialog(std::make_shared<PlayerOptionDialog>());
    leftClick(*rowButton("Movies"));
    leftClick(*picture(2));
    ASSERT_NE(top<PlayerOptionDialog2>(), nullptr);
    EXPECT_EQ(dialogCount(), 1) << "the page is replaced, not stacked";
    EXPECT_TRUE(top<PlayerOptionDialog2>()->restorePointerOnClose);
    answerPrompt("12");
    leftClick(*rowButton("Group Background Alpha (0-255)"));
    leftClick(*picture(1));
    ASSERT_NE(top<PlayerOptionDialog>(), nullptr);
    EXPECT_EQ(rowCaption("Movies"), "On");
    // Opens a new page 2, so the 12 has to come from the option and not from the dialog that took
    // the answer.
    leftClick(*picture(2));
    EXPECT_EQ(rowCaption("Group Background Alpha (0-255)"), "12");

    leftClick(*buttonCaptioned("Edit DBR Colors"));
    EXPECT_NE(top<DBRColorsEditor>(), nullptr);
    EXPECT_EQ(dialogCount(), 2) << "page 2 stays beneath";
    // Closes the colour editor so that page 2 is on top again and its next button can be found and
    // clicked.
    closeDialog(nullptr, 0, 0);
    leftClick(*buttonCaptioned("Edit Counter Values"));
    EXPECT_NE(top<CounterValuesEditor>(), nullptr);
    closeDialog(nullptr, 0, 0);
    // With the second editor closed as well, page 2 must be back on top, which shows that the
    // editors were laid over it and did not replace it.
    ASSERT_NE(top<PlayerOptionDialog2>(), nullptr);
}

}  // namespace
}  // namespace zarvonne::test
