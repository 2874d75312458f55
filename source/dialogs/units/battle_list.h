// The battle list "COMBAT RESULTS": the battle reports of one force for this or the last player
// turn, one row per report with cells read out of the report's lines, sortable by column; a
// battle's hex opens its combat report and brings the list back beside the hex afterwards.
#pragma once

#include "dialogs/units/list_dialog_parts.h"
#include "model/turn_reports.h"
#include "ui/base_dialog.h"

#include <string>
#include <vector>

inline constexpr int kBattleListColumns = 9;
inline constexpr int kBattleListRows = 17;
inline constexpr int kTurnButtonThisTurn = 100;
inline constexpr int kTurnButtonLastTurn = 101;
inline constexpr int kSwitchSidesPicture = 102;

// The report list of `force` (0 or 1) for this player turn or the last one.
std::vector<TurnReport>& battleReportList(int force, bool thisTurn);

// The cells of a row; each text that is searched for and not found gives an empty cell.
int battleRound(const TurnReport& report);  // signed; negative when the battle has none
std::string battleKindName(const TurnReport& report);
std::string battleRoundText(const TurnReport& report);
std::string battleDurationText(const TurnReport& report);
std::string battleNewsText(const TurnReport& report);
std::string battlePossessionText(const TurnReport& report);
// The approximate losses of `force` as the report gives them ("12%").
std::string battleLossText(const TurnReport& report, int force);

// Columns 0, 1, 2, 3 and 5 order the reports; the others leave them as they are.
bool battleColumnSorts(int column);
// True when `a` orders strictly before `b` under the column's ordering.
bool battleOrdersBefore(const TurnReport& a, const TurnReport& b, int column, bool ascending);
// Reorders the records themselves (an unstable sort), so the order stays in the turn's lists.
void sortBattleReports(std::vector<TurnReport>& reports, int column, bool ascending);

class AllBattlesPanel : public PlainRowsListPanel {
public:
    AllBattlesPanel(int force, bool thisTurn, int firstVisibleRow);

    const char* typeName() const override { return "AllBattlesPanel"; }
    int rowCount() const override;
    const char* columnTitle(int column) const override;
    ClickFunction sortHandler(int column) override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;

    // The title click of column `column`: sort, back to the first row, rebuild.
    bool sortByColumn(int column);

    int force;
    bool thisTurn;
};

class AllBattlesDialog : public BaseDialog {
public:
    AllBattlesDialog(int force, bool thisTurn, bool restorePointerOnClose, int firstVisibleRow, int pointerTargetId,
                     int anchorColumn = kAnchorNone, int anchorRow = kAnchorNone);

    int dialogId() const override { return 6; }
    void buildPanels() override;

    AllBattlesPanel* list = nullptr;
    int firstVisibleRow;
    int force;
    bool thisTurn;

private:
    void buildButtons(BaseStackPanel& row);
};

// After a player phase ends and when a scenario resumes: the list of the side to move when it has
// reports of this turn, else the other side's; nothing when no battle happened this turn or the
// computer plays the side to move. Waits until the list is closed.
void showAllBattlesDialog();
// When a new side's display is shown: the same, preferring the other force's list.
void showOtherSideBattlesDialog();
// The combat-results button: the list of the side to move (or the other side's) whatever it holds.
void showBattleListDialog();
