// Turn reports and news: following the turn, lines and losses, lookups, the message log and the
// situation report copies.
#include "app/turn_reports.h"

#include "options/player_options.h"
#include "app/shell_settings.h"
#include "model/program_state.h"
#include "equipment/equipment_record.h"
#include "files/scenario_file.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "base/text_helpers.h"
#include "shell_test_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Battle reports and news are kept in four global lists: 0 and 1 hold the previous turn's reports
// of sides 0 and 1, 2 and 3 the current turn's. createTurnReport files a report under the current
// side, and the line and loss functions then fill it. A scratch report takes the losses that have
// no report to go to, and a separate message log holds plain news lines. All of it is global, so
// the fixture clears it before and after each test.
class TurnReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        currentSide = 0;
        scenarioCalendar.currentTurn = 0;
        resetNewsLists();
        clearMessageLog();
        // The scratch report is not an element of the lists, so it is zeroed on its own.
        std::memset(&scratchTurnReport(), 0, sizeof(TurnReport));
    }
    void TearDown() override
    {
        resetNewsLists();
        clearMessageLog();
        std::memset(&scratchTurnReport(), 0, sizeof(TurnReport));
        currentSide = 0;
        scenarioCalendar.currentTurn = 0;
        // Single tests turn these two switches on; they go off here even when such a test stops
        // early.
        shellOptions.debugSwitch = false;
        playerOptions.sitrepLogs = false;
    }
};

TEST_F(TurnReports, ATurnChangeMakesTheCurrentListsThePreviousOnes_ASideChangeKeepsThem)
{
    // The arguments are the kind, the title, flags A and B, then the column and the row.
    createTurnReport(0, "side 0, turn 1", 1, 0, 3, 4);
    currentSide = 1;
    createTurnReport(0, "side 1, turn 1", 0, 0, 5, 6);
    EXPECT_EQ(turnReportLists[2].size(), 1u);
    EXPECT_EQ(turnReportLists[3].size(), 1u);
    // Setting the turn moves nothing by itself. The next createTurnReport notices the new number
    // and shifts the lists before it adds its report.
    scenarioCalendar.currentTurn = 1;
    currentSide = 0;
    TurnReport& fresh = createTurnReport(0, "side 0, turn 2", 1, 0, 3, 4);
    EXPECT_EQ(turnReportLists[2].size(), 1u);
    // Both sides' lists move together, so side 1's current list is empty although side 1 has not
    // yet reported this turn.
    EXPECT_TRUE(turnReportLists[3].empty());
    ASSERT_EQ(turnReportLists[0].size(), 1u);
    ASSERT_EQ(turnReportLists[1].size(), 1u);
    EXPECT_EQ(reportLineText(turnReportLists[0][0]), "side 0, turn 1");
    EXPECT_EQ(reportLineText(turnReportLists[1][0]), "side 1, turn 1");
    // Numbering starts again at 1 with the new turn.
    EXPECT_EQ(reportNumber(fresh), 1);
    EXPECT_EQ(reportLineCount(fresh), 1);
    // The first byte of a stored line is a digit and the text comes after it. A title is stored
    // with '2' and tag 1.
    EXPECT_EQ(fresh.lines[0][0], '2');
    EXPECT_EQ(reportLineTag(fresh, 0), 1);
    EXPECT_EQ(reportFlagA(fresh), 1);
    EXPECT_EQ(reportColumn(fresh), 3);
    EXPECT_EQ(reportRow(fresh), 4);
}

TEST_F(TurnReports, Lines_DropTheOldestAt500_OneLeadingBlank_ShortenedTo96)
{
    TurnReport& report = createTurnReport(5, "title", 0, 0, 0, 0);
    for (int i = 1; i < 500; ++i)
        addNewsEntry(report, 0, "line " + std::to_string(i), static_cast<std::uint8_t>(i % 200));
    ASSERT_EQ(reportLineCount(report), 500);
    addNewsEntry(report, 3, " line 500", 7);
    EXPECT_EQ(reportLineCount(report), 500);
    EXPECT_EQ(reportLineTextAt(report, 0), "line 1");
    EXPECT_EQ(reportLineTextAt(report, 499), "line 500");
    EXPECT_EQ(reportLineTextAt(report, 498), "line 499");
    EXPECT_EQ(report.lines[499][0], '3');
    EXPECT_EQ(reportLineTag(report, 499), 7);
    EXPECT_EQ(reportLineTag(report, 498), 499 % 200);

    const std::string long120(120, 'x');
    addNewsEntry(report, 0, long120, 0);
    // 93 characters and three dots make the limit of 96.
    EXPECT_EQ(reportLineTextAt(report, 499), std::string(93, 'x') + "...");
    // Just one leading blank is removed, so the second one stays.
    addNewsEntry(report, 0, "  two blanks", 0);
    EXPECT_EQ(reportLineTextAt(report, 499), " two blanks");
}

TEST_F(TurnReports, LossesWithAnEmptyList_GoToTheScratchReportOnly_AndAPendingClearComesFirst)
{
    // The arguments are the side, the equipment index, the number lost and the loss column. With
    // no report to add to, the scratch report alone takes the loss.
    addReportLoss(1, 42, 5, 3);
    EXPECT_EQ(reportLoss(scratchTurnReport(), 1, 42, 3), 5);
    EXPECT_TRUE(turnReportLists[2].empty());
    TurnReport& report = createTurnReport(0, "battle", 0, 0, 1, 1);
    addReportLoss(0, 7, 2, 0);
    addReportLoss(0, 7, 3, 0);
    // Losses for the same side, index and column add up: 2 + 3 = 5.
    EXPECT_EQ(reportLoss(report, 0, 7, 0), 5);
    // This only sets a mark. The next addReportLoss empties the report's losses first and then
    // adds its own, so index 7 drops to 0 while index 8 reads 1.
    setClearLossesPending();
    addReportLoss(0, 8, 1, 0);
    EXPECT_EQ(reportLoss(report, 0, 7, 0), 0);
    EXPECT_EQ(reportLoss(report, 0, 8, 0), 1);
    // Out of range indexes change nothing and read as zero.
    addReportLoss(2, 8, 1, 0);
    addReportLoss(0, 5000, 1, 0);
    addReportLoss(0, 8, 1, 6);
    EXPECT_EQ(reportLoss(report, 2, 8, 0), 0);
}

TEST_F(TurnReports, Lookups_HasTurnReports_FindAtHex_FindLine_DropEmptyLast)
{
    EXPECT_FALSE(hasTurnReports(3));
    currentSide = 1;
    createTurnReport(0, "only side 1", 0, 0, 9, 9);
    EXPECT_TRUE(hasTurnReports(3));
    // The one report is in list 3, yet 1 is answered with true as well, so the argument is not
    // simply a list index.
    EXPECT_TRUE(hasTurnReports(1));
    EXPECT_FALSE(hasTurnReports(0));
    EXPECT_FALSE(hasTurnReports(2));

    TurnReport* found = findTurnReportAt(9, 9);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(reportLineText(*found), "only side 1");
    EXPECT_EQ(findTurnReportAt(1, 1), nullptr);
    setButtonDownHex(9, 9);
    EXPECT_EQ(&findCurrentBattleReport(), found);
    setButtonDownHex(2, 2);
    // When no report lies at the chosen hex the scratch report is returned, so callers always get
    // a report to refer to. findTurnReportAt gives null in the same case.
    EXPECT_EQ(&findCurrentBattleReport(), &scratchTurnReport());

    addNewsEntry(*found, 0, "Alpha attacks", 0);
    addNewsEntry(*found, 0, "Beta attacks", 0);
    EXPECT_EQ(findReportLine(*found, "attacks"), 1);
    EXPECT_EQ(findReportLineFrom(*found, "attacks", 2), 2);
    EXPECT_EQ(findReportLine(*found, "ATTACKS"), -1);

    createTurnReport(5, "news only", 0, 0, 0, 0);
    // The last report has nothing but its title, so it is dropped and the battle report is left
    // alone in the list.
    dropEmptyLastReport();
    EXPECT_EQ(turnReportLists[3].size(), 1u);
    TurnReport& two = createTurnReport(5, "news", 0, 0, 0, 0);
    addNewsEntry(two, 0, "more", 0);
    // A second line is enough to keep a report of the same kind.
    dropEmptyLastReport();
    EXPECT_EQ(turnReportLists[3].size(), 2u);
    createTurnReport(7, "overrun", 0, 0, 0, 0);
    dropEmptyLastReport();
    // A report of kind 7 with only a title is dropped just like one of kind 5.
    EXPECT_EQ(turnReportLists[3].size(), 2u);
}

TEST_F(TurnReports, AReportFromAFile_WithAnOutOfRangeCount_IsClampedBeforeUse)
{
    TurnReport& report = createTurnReport(0, "t", 0, 0, 0, 0);
    // head[5] holds the line count. A file may bring any number here, so readers limit it to 0 to
    // 500 instead of indexing with it directly.
    report.head[5] = 100000;
    EXPECT_EQ(reportLineCount(report), 500);
    addNewsEntry(report, 0, "after", 0);
    EXPECT_EQ(reportLineCount(report), 500);
    report.head[5] = -4;
    EXPECT_EQ(reportLineCount(report), 0);
    addNewsEntry(report, 0, "first", 0);
    EXPECT_EQ(reportLineTextAt(report, 0), "first");
    // A line without its terminator reads up to the end of its field.
    std::memset(report.lines[0], 'z', kReportLineSize);
    // Two bytes of the field are not text, the leading digit being one of them, so the text ends
    // there even without a terminator.
    EXPECT_EQ(reportLineTextAt(report, 0).size(), static_cast<std::size_t>(kReportLineSize - 2));
}

TEST_F(TurnReports, MessageLog_DebugFilter_OneDateHeading_73Characters_500Lines)
{
    // While the debug switch is off, a message with "debug" in it, in either letter case, is
    // dropped and does not start a date heading.
    recordNewsMessage("A debug note");
    recordNewsMessage("DEBUG again");
    EXPECT_EQ(messageLogCount(), 0);
    recordNewsMessage("Town taken");
    recordNewsMessage("Bridge blown");
    ASSERT_EQ(messageLogCount(), 3);
    EXPECT_EQ(messageLogLine(1), "Town taken");
    EXPECT_EQ(messageLogLine(2), "Bridge blown");
    shellOptions.debugSwitch = true;
    recordNewsMessage("DEBUG shown");
    EXPECT_EQ(messageLogLine(3), "DEBUG shown");

    addMessageLine(std::string(100, 'm'));
    // 70 characters and three dots make 73, a shorter limit than that of the report lines.
    EXPECT_EQ(messageLogLine(4), std::string(70, 'm') + "...");
    for (int i = 0; i < 600; ++i)
        addMessageLine(std::string("n").append(std::to_string(i)));
    EXPECT_EQ(messageLogCount(), 500);
    EXPECT_EQ(messageLogLine(499), "n599");
    // The log held 5 lines before the loop, and 600 more make 605. The oldest 105 go: those 5 and
    // n0 to n99.
    EXPECT_EQ(messageLogLine(0), "n100");
    // The stored count is limited when it is read, as with the reports.
    messageLogLineCount = 9999;
    EXPECT_EQ(messageLogCount(), 500);
    clearMessageLog();
    EXPECT_EQ(messageLogCount(), 0);
}

TEST_F(TurnReports, PostNews_ShowsTheSecondStatusLine_LogsIt_AndAddsTheLine)
{
    headlessHost().clear();
    headlessHost().mapScreenUp = true;
    TurnReport& report = createTurnReport(0, "battle", 0, 0, 0, 0);
    postNews(report, 4, " Unit breaks off.", 9);
    EXPECT_EQ(headlessHost().statusLines[1], std::vector<std::string>{" Unit breaks off."});
    EXPECT_EQ(reportLineTextAt(report, 1), "Unit breaks off.");
    EXPECT_EQ(report.lines[1][0], '4');
    EXPECT_EQ(reportLineTag(report, 1), 9);
    headlessHost().clear();
}

TEST_F(TurnReports, TheLossCsvLine_ByteForByte)
{
    // The first four numbers are padded to three places and the fifth is not. A wider number such
    // as 1234 is written in full and shifts the rest of the line.
    EXPECT_EQ(lossCsvLine("June 3, 1944", "Allies", "M4 Sherman", 12, 7, 3, 10, 55, true),
              "\"June 3, 1944\",\"Allies\",\"M4 Sherman\", 12,  7,  3, 10,55, \"Yes\"");
    EXPECT_EQ(lossCsvLine("d", "f", "e", 1234, -1, 0, 0, 0, false), "\"d\",\"f\",\"e\",1234, -1,  0,  0,0, \"No\"");
}

TEST_F(TurnReports, ABattleReportInTheSitrep_LastTwoOnly_ThenLossesPerSide)
{
    ShellTestFolder folder;
    copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "Test");
    copyBoundedText(equipmentTable[3].NAME, sizeof equipmentTable[3].NAME, "Rifle");
    replacementPools[0][3] = ReplacementNode{};
    replacementPools[1][3] = ReplacementNode{};
    // This rate is what turns the last word of side 1's loss line into "Yes"; side 0 keeps a rate
    // of 0 and gets "No".
    replacementPools[1][3].rate = 2;
    playerOptions.sitrepLogs = true;
    TurnReport& report = createTurnReport(0, "Battle at Verrin", 1, 0, 4, 5);
    addNewsEntry(report, 0, "round one", 0);
    addNewsEntry(report, 0, "round two", 0);
    // Column 0 is written after the slash and column 3 before it, so 10 and 2 come out as "2/ 10".
    addReportLoss(0, 3, 10, 0);
    addReportLoss(0, 3, 2, 3);
    addReportLoss(1, 3, 8, 0);
    writeReportToSitrep(report, true, 4, 5);
    const std::string text = ShellTestFolder::read(folder.doc("Saves/Test sitrepLog001.txt"));
    // The report has three lines and only the last two are written, so the title is missing from
    // the text.
    EXPECT_EQ(text, "round one\r\nround two\r\n  Attackers\r\n     2/ 10 Rifle No\r\n  Defenders\r\n     0/  8 Rifle Yes\r\n");
    // The report itself is left as it was.
    EXPECT_EQ(reportLoss(report, 0, 3, 0), 10);
    // The scenario name, the equipment table and the replacement pools are global and TearDown
    // leaves them alone, so the test empties what it filled.
    copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "");
    std::memset(equipmentTable[3].NAME, 0, sizeof equipmentTable[3].NAME);
    replacementPools[1][3] = ReplacementNode{};
}

}  // namespace

#include "app/program_startup.h"
#include "fonts/font_table.h"
#include "model/core_hooks.h"
#include "model/game_news.h"

namespace {

TEST_F(TurnReports, ASideStartEmptiesTheMeasuredTextExtents)
{
    registerCoreHooks();
    // One measured text is put in by hand, so that the emptiness checked at the end is the work of
    // the side start hook.
    DialogMediumFont.textExtentCache[{"Panzer", 1}] = platform::Size{40, 12};
    hook::sideTurnStarting();
    // The hooks and the news sink stay registered until replaced, so they are reset here and later
    // tests do not run into them.
    coreHooks() = CoreHooks{};
    setNewsSink({});
    EXPECT_TRUE(DialogMediumFont.textExtentCache.empty());
}

TEST_F(TurnReports, TheRulesReachTheReportsThroughTheRegisteredHooks)
{
    registerCoreHooks();
    hook::openTurnReport("Battle at the ford", 1, 3, 12, 34);
    hook::addCombatNews(0, 17, 4, 3);
    // No report is named here: the news goes to the one opened last. It therefore has to come
    // before addTurnReportLine, which opens a second report.
    postNews(kNewsUnitLost, "A company is lost.");
    addNewsMessage("Town taken.");
    hook::addTurnReportLine(7, 0, 5, 6, "Overrun at the bridge");
    coreHooks() = CoreHooks{};
    setNewsSink({});

    ASSERT_EQ(turnReportLists[2].size(), 2u);
    const TurnReport& battle = turnReportLists[2][0];
    EXPECT_EQ(reportKind(battle), 0);
    EXPECT_EQ(reportFlagA(battle), 1);
    EXPECT_EQ(reportFlagB(battle), 3);
    EXPECT_EQ(reportColumn(battle), 12);
    EXPECT_EQ(reportRow(battle), 34);
    EXPECT_EQ(reportLoss(battle, 0, 17, 3), 4);
    EXPECT_EQ(reportLineTextAt(battle, 1), "A company is lost.");
    EXPECT_EQ(reportKind(turnReportLists[2][1]), 7);
    EXPECT_EQ(reportLineText(turnReportLists[2][1]), "Overrun at the bridge");
    // Plain news goes to the message log and not to a report. A date heading comes before it, so
    // the test looks at the last line.
    EXPECT_EQ(messageLogLine(messageLogCount() - 1), "Town taken.");
}

}  // namespace

#include "../files/loader_test_support.h"

namespace {

TEST_F(TurnReports, ListsFilledInPlay_AreWrittenWithASavedGame_AndReadBackEqual)
{
    ShellTestFolder folder;
    loader_test::buildGame();
    currentSide = 0;
    scenarioCalendar.currentTurn = 3;
    // Clears the lists after buildGame and after the turn is set, so that only the reports made
    // below are in them.
    resetNewsLists();
    createTurnReport(0, "Battle before the turn", 1, 2, 3, 4);
    addReportLoss(1, 99, 7, 3);
    // The new turn makes the next createTurnReport move the first battle to list 0, while the news
    // of side 1 goes to list 3. The file thus has to carry both a previous and a current list.
    scenarioCalendar.currentTurn = 4;
    currentSide = 1;
    TurnReport& second = createTurnReport(5, "News of the turn", 0, 0, 5, 6);
    addNewsEntry(second, 4, "A line", 3);
    // Copies are taken because the lists are emptied before loading; what is compared afterwards
    // can only have come from the file.
    const auto written = turnReportLists;
    const TurnReportState state = turnReportState;
    const std::filesystem::path path = folder.doc("Saves/reports.sal");
    ASSERT_TRUE(writeGameFileQuietly(kFileSavedGame, path));

    resetNewsLists();
    ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenSavedGame));
    for (int list = 0; list < kTurnReportLists; ++list) {
        ASSERT_EQ(turnReportLists[list].size(), written[list].size()) << list;
        // Reports are compared byte for byte, so the head, lines, tags and losses must all come
        // back unchanged.
        for (std::size_t i = 0; i < written[list].size(); ++i)
            EXPECT_EQ(std::memcmp(&turnReportLists[list][i], &written[list][i], sizeof(TurnReport)), 0) << list;
    }
    EXPECT_EQ(turnReportState.first, state.first);
    EXPECT_EQ(turnReportState.second, state.second);
    EXPECT_EQ(reportLineTextAt(turnReportLists[3][0], 1), "A line");
    EXPECT_EQ(reportLoss(turnReportLists[0][0], 1, 99, 3), 7);
    headlessHost().clear();
    // The loaded game is global too, and starting a new scenario keeps it from reaching later
    // tests.
    newScenario();
}

}  // namespace
