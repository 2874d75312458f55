// The battle list: cells read out of the report lines (found, missing and malformed phrases),
// the column orders, sorting through the title clicks (the order stays in the turn's lists), the
// buttons, the hex's round trip through the combat report, and when the list shows itself as the
// turn changes hands.
#include "dialogs/units/battle_list.h"

#include "list_title_cells.h"

#include "app/turn_reports.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace zarvonne::test {
namespace {

// A report of the side to move's current list: kind, round, hex, the headline and more lines.
TurnReport& addReport(int kind, int round, int column, int row, const std::string& headline,
                      std::initializer_list<std::string> lines = {})
{
    // The round is stored as a byte, so a test that passes -1 stores 255 and one that passes -128
    // stores 128. The cell tests expect both to read back as negative rounds. The hex goes last,
    // column before row.
    TurnReport& report = createTurnReport(kind, headline, 0, static_cast<std::uint8_t>(round), column, row);
    for (const std::string& line : lines)
        addNewsEntry(report, 0, line, 0);
    return report;
}

void nameForces(const char* first, const char* second)
{
    // The clearing comes first because strncpy writes no terminator when a name fills the size - 1
    // bytes it may copy. The zero left in the last byte then ends the string, so a long name is
    // cut instead of running on.
    std::memset(forceNames, 0, sizeof forceNames);
    std::strncpy(forceNames[0].name, first, sizeof forceNames[0].name - 1);
    std::strncpy(forceNames[1].name, second, sizeof forceNames[1].name - 1);
}

// Fixture for the functions that work on a report alone, with no window open. The names Red and
// Blue set here are the ones that the report lines in the loss and possession tests begin with.
class BattleCellsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The side is set before syncNewsTurn because addReport files its report under the side to
        // move. The last test of this file changes sides in the same order.
        currentSide = 0;
        syncNewsTurn();
        resetNewsLists();
        syncNewsTurn();
        nameForces("Red", "Blue");
    }
    // The reports sit in global lists that outlive the fixture, so what one test adds would be
    // counted by the next.
    void TearDown() override { resetNewsLists(); }

    ScenarioBuilder builder;
};

// The stored round counts from zero and the cell from one, so 4 reads "5". The cases 127 and -128
// are the ends of a signed byte: the first must become "128" without wrapping when one is added,
// and the second must stay an empty cell.
TEST_F(BattleCellsTest, RoundShowsOneMoreOrNothingWhenNegative)
{
    struct Case {
        int round;
        const char* text;
    };
    for (const Case& c : {Case{-1, ""}, Case{0, "1"}, Case{4, "5"}, Case{127, "128"}, Case{-128, ""}}) {
        const TurnReport& r = addReport(0, c.round, 1, 1, "x");
        EXPECT_EQ(battleRoundText(r), c.text) << c.round;
    }
}

// In "Rounds(Start/Length/Total) : 2/3/10" the cell is the middle figure, 3. The slashes inside
// the brackets stand before the colon and must not be counted. Nothing has to follow the second
// slash, so "2/11/" still gives 11.
TEST_F(BattleCellsTest, DurationIsTheTextBetweenTheTwoSlashesAfterTheColon)
{
    struct Case {
        std::string line;
        std::string text;
    };
    const Case cases[] = {
        {"Rounds(Start/Length/Total) : 2/3/10", "3"},
        {"Rounds(Start/Length/Total) : 2/11/", "11"},
        {"Rounds(Start/Length/Total) : 5", ""},      // no slash after the colon
        {"Rounds(Start/Length/Total) : 2/3", ""},    // one slash
        {"Rounds(Start/Length/Total) 2/3/4", ""},    // the phrase is not there
        {"Nothing of the kind", ""},
    };
    for (const Case& c : cases) {
        // The tested line comes after a headline and another line, so the text is found only if
        // the search goes on past lines that do not match.
        const TurnReport& r = addReport(0, 0, 1, 1, "head", {"first line", c.line});
        EXPECT_EQ(battleDurationText(r), c.text) << c.line;
    }
}

// The blank in front of the word goes too, so "Red attacks at location 4,5" ends in "at" with no
// space after it. When the word stands at the very start, cutting there would leave nothing, so
// the headline is kept whole.
TEST_F(BattleCellsTest, NewsIsTheHeadlineUpToTheWordLocation)
{
    struct Case {
        std::string headline;
        std::string text;
    };
    const Case cases[] = {
        {"Red attacks at location 4,5", "Red attacks at"},
        {"location 4,5 holds", "location 4,5 holds"},  // the word starts the line
        {"A quiet battle", "A quiet battle"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(battleNewsText(addReport(0, 0, 1, 1, c.headline)), c.text) << c.headline;
}

// The holder is the name in front of the phrase. A land report with neither phrase reads
// "Neither", while a phrase with no name before it gives an empty cell. Kind 1 stays empty
// although its line would name Blue, and kind 4 without lines is empty as well, not "Neither".
TEST_F(BattleCellsTest, PossessionNamesTheHolderOfALandBattleOnly)
{
    struct Case {
        int kind;
        std::vector<std::string> lines;
        std::string text;
    };
    const Case cases[] = {
        {0, {"Blue successfully defend 4,5", "Red advance on 4,5"}, "Blue"},
        {0, {"Red advance on 4,5"}, "Red"},
        {0, {"The guns fall silent"}, "Neither"},
        {0, {"successfully defend 4,5"}, ""},  // no name in front of the phrase
        {0, {"advance on 4,5"}, ""},
        {1, {"Blue successfully defend 4,5"}, ""},  // an air battle has no possession
        {4, {}, ""},
    };
    for (const Case& c : cases) {
        // The lines are added after the report is made because addReport takes an
        // initializer_list, which a vector cannot be passed as.
        TurnReport& r = addReport(c.kind, 0, 1, 1, "head");
        for (const std::string& line : c.lines)
            addNewsEntry(r, 0, line, 0);
        // The last case has no lines, so the message must test for that before it reads lines[0].
        EXPECT_EQ(battlePossessionText(r), c.text) << c.kind << " " << (c.lines.empty() ? "" : c.lines[0]);
    }
}

// Each force's figure comes from the line that starts with its own name. The text after the
// percent sign, such as "(3 of 25)", is dropped. A line without a percent sign and a force without
// a line both give an empty cell.
TEST_F(BattleCellsTest, LossesAreReadFromEachForcesLine)
{
    const TurnReport& r =
        addReport(0, 0, 1, 1, "head",
                  {"Red approximate equipment and personnel losses - 12% (3 of 25)",
                   "Blue approximate equipment and personnel losses - 40%"});
    EXPECT_EQ(battleLossText(r, 0), "12%");
    EXPECT_EQ(battleLossText(r, 1), "40%");
    const TurnReport& noPercent = addReport(0, 0, 1, 1, "head", {"Red approximate equipment and personnel losses - many"});
    EXPECT_EQ(battleLossText(noPercent, 0), "");
    EXPECT_EQ(battleLossText(noPercent, 1), "");
}

// 8 and -3 miss the table of names on either side; both must give an empty text instead of reading
// outside it.
TEST_F(BattleCellsTest, KindNamesOutsideTheTableAreEmpty)
{
    EXPECT_EQ(battleKindName(addReport(0, 0, 1, 1, "x")), "land");
    EXPECT_EQ(battleKindName(addReport(8, 0, 1, 1, "x")), "");
    EXPECT_EQ(battleKindName(addReport(-3, 0, 1, 1, "x")), "");
}

// A sort needs a strict order, so two reports with equal values must answer false both ways round,
// as a and c do on column 1, both being in hex column 5. On that title the second direction does
// not reverse the order: it compares hex rows, still upward, so b (row 1) and c (row 3) come
// before a (row 9).
TEST_F(BattleCellsTest, ColumnOrders)
{
    // Numbers 1..3 by creation.
    const TurnReport& a = addReport(0, 2, 5, 9, "beta");   // land, round 2
    const TurnReport& b = addReport(1, -1, 7, 1, "Alpha");  // air, no round
    const TurnReport& c = addReport(0, 0, 5, 3, "alpha");
    struct Case {
        const TurnReport* x;
        const TurnReport* y;
        int column;
        bool ascending;
        bool before;
    };
    // Column 2 compares the names of the kinds, not their numbers: b is kind 1, "air", and comes
    // before a, kind 0, "land". Columns 4, 6 and 8 have no order here, so neither report comes
    // before the other.
    const Case cases[] = {
        {&a, &b, 0, true, true},   {&b, &a, 0, true, false},  {&a, &b, 0, false, false}, {&b, &a, 0, false, true},
        {&a, &b, 1, true, true},   {&a, &c, 1, true, false},  {&c, &a, 1, true, false},  // equal columns
        {&b, &a, 1, false, true},  {&c, &a, 1, false, true},  {&a, &c, 1, false, false},  // rows, upward
        {&b, &a, 2, true, true},   {&a, &b, 2, true, false},  {&a, &b, 2, false, true},   // "air" < "land"
        {&b, &c, 3, true, true},   {&c, &a, 3, true, true},   {&a, &c, 3, false, true},   // round -1 < 0 < 2
        {&b, &c, 5, true, true},   {&c, &a, 5, true, true},   {&a, &b, 5, false, true},   // bytes: 'A' < 'a' < 'b'
        {&a, &b, 4, true, false},  {&b, &a, 4, true, false},  {&a, &b, 6, true, false},   {&a, &b, 8, false, false},
    };
    for (const Case& t : cases)
        EXPECT_EQ(battleOrdersBefore(*t.x, *t.y, t.column, t.ascending), t.before)
            << "column " << t.column << (t.ascending ? " up " : " down ") << reportNumber(*t.x) << " vs "
            << reportNumber(*t.y);
}

// Every column's order on many random reports: a consistent order sorts without reading past the
// list (the sanitizers watch) and leaves each neighbour pair in order.
TEST_F(BattleCellsTest, SortingRandomReportsKeepsEveryRecordAndOrdersThem)
{
    // The fixed seed makes a failure repeat on the next run.
    std::mt19937 random(11);
    // These headlines reach the edges of the news text: the word at the start, the word after one
    // letter, a multi-byte character and an empty line.
    const char* heads[] = {"a", "b", "location", "A location", "\xC3\xA9", ""};
    // Small ranges force ties: 60 reports share at most 16 hexes. Kinds run from 0 to 8, where 8
    // has no name, and rounds from -1 to 3.
    for (int i = 0; i < 60; ++i)
        addReport(static_cast<int>(random() % 9), static_cast<int>(random() % 5) - 1, static_cast<int>(random() % 4),
                  static_cast<int>(random() % 4), heads[random() % std::size(heads)]);
    // This is a reference to the stored list, so each sort works in place and starts from the
    // order that the previous column left.
    std::vector<TurnReport>& list = battleReportList(0, true);
    for (int column = 0; column < kBattleListColumns; ++column) {
        for (bool ascending : {true, false}) {
            std::vector<int> numbers;
            for (const TurnReport& r : list)
                numbers.push_back(reportNumber(r));
            sortBattleReports(list, column, ascending);
            std::vector<int> after;
            for (const TurnReport& r : list)
                after.push_back(reportNumber(r));
            // A column without an order must leave the sequence exactly as it was, so the numbers
            // are compared before either copy is sorted.
            if (!battleColumnSorts(column)) {
                EXPECT_EQ(after, numbers) << column;
                continue;
            }
            // Both number lists are sorted before they are compared, which shows that no report
            // was lost or doubled whatever order the column gave.
            std::sort(numbers.begin(), numbers.end());
            std::vector<int> sortedAfter = after;
            std::sort(sortedAfter.begin(), sortedAfter.end());
            EXPECT_EQ(sortedAfter, numbers) << column;
            // The question is put backwards on purpose: a later report must not come before its
            // neighbour. Asking whether the earlier one comes first would fail on ties, where the
            // answer is false both ways.
            for (std::size_t i = 1; i < list.size(); ++i) {
                EXPECT_FALSE(battleOrdersBefore(list[i], list[i - 1], column, ascending)) << column << " at " << i;
            }
        }
    }
}

// ---- The dialog through the real window ----

class BattleListDialogTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        programState = kStatePlay;
        currentSide = 0;
        // The value 2 lets the list show for either force. In the table of the last test, 0 stands
        // for the computer playing the side to move and 3 for it playing both.
        computerSides = 2;
        syncNewsTurn();
        resetNewsLists();
        syncNewsTurn();
        nameForces("Red", "Blue");
    }
    void TearDown() override
    {
        resetNewsLists();
        ModalDialogTest::TearDown();
    }

    // `count` reports of force 0 this turn: report n at hex (n, 30 - n).
    static void fillReports(int count)
    {
        // The hex column rises with n while the row falls, so sorting by column puts report 1
        // first and sorting by row puts the highest number first. Rows stay positive up to a count
        // of 29.
        for (int n = 1; n <= count; ++n)
            addReport(n % 3, n % 4 - 1, n, 30 - n, "Battle " + std::to_string(n) + " at location");
    }
    // Gives null when another kind of dialog is on top. The stack must not be empty, since back()
    // on an empty one is undefined; a step that may run with nothing open has to test that first.
    static AllBattlesDialog* topList() { return dynamic_cast<AllBattlesDialog*>(dialogStack().back().get()); }
    // The first cell of each shown row (the header left out).
    static std::vector<std::string> shownNumbers()
    {
        std::vector<std::string> numbers;
        AllBattlesPanel* list = topList()->list;
        for (std::size_t i = 1; i < list->dataPanel->children.size(); ++i) {
            auto* row = dynamic_cast<BaseStackPanel*>(list->dataPanel->children[i].get());
            // The cast to a reference throws when the first cell is not a text, so a changed row
            // layout fails the test here.
            numbers.push_back(dynamic_cast<TextComponent&>(*row->children.front()).text);
        }
        return numbers;
    }
    static TextComponent* titleCell(int column) { return listTitleCell(*topList()->list, column); }
    static void clickTitle(int column) { clickListTitle(*topList()->list, column); }
    static std::string countText() { return topDialogTextWith("battles happened."); }
    static StandardLargeButtonComponent* buttonWithPicture(int picture)
    {
        for (auto* b : allInTopDialog<StandardLargeButtonComponent>())
            if (b->imageIndex == picture)
                return b;
        return nullptr;
    }
};

TEST_F(BattleListDialogTest, OpensInTheStoredOrderWithNineColumnsAndTheCount)
{
    fillReports(3);
    // showBattleListDialog runs its own message loop and returns once the list is closed. The
    // checks are therefore queued before the call, and the script has to close the list itself or
    // the call would not come back.
    script.add([] {
        ASSERT_NE(topList(), nullptr);
        EXPECT_EQ(topList()->force, 0);
        EXPECT_TRUE(topList()->thisTurn);
        EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(titleCell(8)->text, "Enemy Loss %");
        EXPECT_EQ(countText(), "3 battles happened.");
        EXPECT_EQ(topList()->list->sortColumn, 0);
        EXPECT_TRUE(topList()->list->sortAscending[0]);
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    showBattleListDialog();
    EXPECT_EQ(dialogCount(), 0);
}

TEST_F(BattleListDialogTest, AnEmptyListShowsTheHeaderAndZero)
{
    script.add([] {
        EXPECT_TRUE(shownNumbers().empty());
        EXPECT_EQ(countText(), "0 battles happened.");
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    showBattleListDialog();
    EXPECT_EQ(dialogCount(), 0);
}

TEST_F(BattleListDialogTest, TitleClicksSortTheTurnsListAndTheOrderStaysAfterReopening)
{
    fillReports(20);
    script.add([] {
        // The list is scrolled away from the top first, so the check of firstRow after the click
        // proves that sorting brings it back to row 0.
        topList()->list->scrollTo(3);
        clickTitle(0);  // "Combat" again: downward
        EXPECT_EQ(shownNumbers().front(), "20");
        EXPECT_EQ(topList()->list->firstRow, 0);
        clickTitle(1);  // "Location": by column, upward
        EXPECT_EQ(shownNumbers().front(), "1");
        clickTitle(1);  // again: by row, still upward (row 30 - n)
        EXPECT_EQ(shownNumbers().front(), "20");
        topList()->list->scrollTo(2);
        clickTitle(4);  // "Duration": no order, back to the first row
        EXPECT_EQ(shownNumbers().front(), "20");
        EXPECT_EQ(topList()->list->firstRow, 0);
        clickTitle(2);  // "Type": kind names
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    showBattleListDialog();
    std::vector<std::string> kinds;
    for (const TurnReport& r : battleReportList(0, true))
        kinds.push_back(battleKindName(r));
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end())) << "the sort reorders the stored reports";
    // The list stays ordered by kind from the last click, yet the new window marks column 0. The
    // mark belongs to the window and the order to the stored reports, so the two can differ after
    // reopening.
    script.add([&kinds] {
        EXPECT_EQ(topList()->list->sortColumn, 0);  // a new list marks "Combat" again
        EXPECT_EQ(battleKindName(battleReportList(0, true).front()), kinds.front());
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    showBattleListDialog();
}

TEST_F(BattleListDialogTest, TurnAndSideButtonsReplaceTheListInsideTheRunningLoop)
{
    fillReports(2);
    // A click here replaces the dialog, so its result is checked in the next step, which fetches
    // the list again through topList(). A pointer kept from before the click would refer to the
    // old dialog.
    script.add([] { ScriptedSteps::clickComponent(*buttonWithPicture(kTurnButtonThisTurn)); });
    script.add([] {
        ASSERT_NE(topList(), nullptr);
        EXPECT_FALSE(topList()->thisTurn);
        EXPECT_EQ(topList()->pointerTargetId, kTurnButtonLastTurn);
        EXPECT_NE(buttonWithPicture(kTurnButtonLastTurn), nullptr);
        EXPECT_EQ(countText(), "0 battles happened.");
        ScriptedSteps::clickComponent(*buttonWithPicture(kSwitchSidesPicture));
    });
    script.add([] {
        // Changing the side keeps the chosen turn: the list goes from force 0, last turn, to force
        // 1, last turn. The count of one dialog shows that the new list took the old one's place
        // and was not stacked on it.
        EXPECT_EQ(topList()->force, 1);
        EXPECT_FALSE(topList()->thisTurn);
        EXPECT_EQ(topList()->pointerTargetId, kSwitchSidesPicture);
        EXPECT_EQ(currentSide, 0) << "the game's side does not change";
        EXPECT_EQ(dialogCount(), 1);
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    showBattleListDialog();
    EXPECT_EQ(dialogCount(), 0);
    // An empty script proves that the steps ran. Without this, a dialog that failed to open would
    // skip the checks inside them and the test could still pass.
    EXPECT_TRUE(script.empty());
}

TEST_F(BattleListDialogTest, AHexOpensItsReportAndTheListComesBackBesideTheHexAtTheSameRow)
{
    fillReports(25);
    std::string reportTitle;
    script.add([] {
        topList()->list->scrollTo(4);
        // The refresh comes before the buttons are collected, so they are those of the scrolled
        // rows. With row 4 on top, the first wide button belongs to report 5 and the second to
        // report 6.
        dialogStack().back()->RefreshDialog();
        auto buttons = allInTopDialog<WideTextButtonComponent>();
        ASSERT_GE(buttons.size(), 2u);
        ScriptedSteps::clickComponent(*buttons[1]);  // row 5: report 6 at (6, 24)
    });
    script.add([this, &reportTitle] {
        ASSERT_EQ(dialogCount(), 1);
        EXPECT_EQ(dialogStack().back()->dialogId(), 14);
        // The loop keeps the last text it meets, and that is the one searched for "Battle 6" at
        // the end.
        for (TextComponent* t : allInTopDialog<TextComponent>())
            reportTitle = t->text;
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
        // Closing the report opens a list again instead of ending the chain. This step checks that
        // it kept its scroll position and took the hex of the report, 6,24, as its anchor.
        script.add([] {
            ASSERT_NE(topList(), nullptr);
            EXPECT_EQ(topList()->list->firstRow, 4);
            EXPECT_EQ(topList()->anchorColumn, 6);
            EXPECT_EQ(topList()->anchorRow, 24);
            EXPECT_EQ(dialogCount(), 1);
            ScriptedSteps::pressKey(platform::VK_ESCAPE);
        });
    });
    showBattleListDialog();
    EXPECT_NE(reportTitle.find("Battle 6"), std::string::npos) << reportTitle;
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_TRUE(script.empty());
}

TEST_F(BattleListDialogTest, WhenTheTurnChangesHandsTheListShowsForTheRightForceOrNotAtAll)
{
    struct Case {
        const char* what;
        int reportsOf;  // -1 none
        int computer;
        bool otherSide;
        int shownForce;  // -1 nothing shown
    };
    const Case cases[] = {
        {"no battles", -1, 2, false, -1},
        {"side to move has reports", 0, 2, false, 0},
        {"only the other side has", 1, 2, false, 1},
        {"computer plays the side to move", 0, 0, false, -1},
        {"computer plays both", 0, 3, false, -1},
        {"other side preferred", 1, 2, true, 1},
        {"other side preferred, it has none", 0, 2, true, 0},
    };
    for (const Case& c : cases) {
        resetNewsLists();
        syncNewsTurn();
        if (c.reportsOf >= 0) {
            // The side is switched for a moment so that the report is filed under the wanted
            // force, then set back so that force 0 is to move when the list is asked for.
            currentSide = c.reportsOf;
            syncNewsTurn();
            addReport(0, 0, 1, 1, "x");
            currentSide = 0;
            syncNewsTurn();
        }
        computerSides = c.computer;
        int shown = -1;
        // This step may also run with no dialog open, so it looks at the stack before calling
        // topList(). In that case shown stays -1, the table's value for nothing shown.
        script.add([&shown] {
            if (!dialogStack().empty() && topList() != nullptr) {
                shown = topList()->force;
                ScriptedSteps::pressKey(platform::VK_ESCAPE);
            }
        });
        if (c.otherSide)
            showOtherSideBattlesDialog();
        else
            showAllBattlesDialog();
        // A step left over when nothing opened runs here.
        platform::Message m;
        // When nothing opened, no loop ran and the step is still queued. It has to run before this
        // case ends, because it writes to the local variable shown and would otherwise fire during
        // the next case. The script is tested first, so no message is taken once the step is done.
        while (!script.empty() && platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE))
            platform::dispatchMessage(m);
        EXPECT_EQ(shown, c.shownForce) << c.what;
        EXPECT_EQ(dialogCount(), 0) << c.what;
    }
}

}  // namespace
}  // namespace zarvonne::test
