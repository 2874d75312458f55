// The fields of a turn report and the finding of reports in the lists.
#include "model/turn_report_fields.h"

#include "base/text_helpers.h"
#include "model/program_state.h"
#include "model/report_lists.h"
#include "model/scenario_state.h"
#include "model/turn_reports.h"

#include <algorithm>
#include <cstring>

using namespace report_layout;

namespace report_layout {

// Reads the fields of a turn report out of its fixed record and finds reports in the four lists.
// Lists 0 and 1 hold the previous turn, 2 and 3 the current one, by side. The side and turn last
// seen sit in turnReportState; syncNewsTurn compares them with the game's and shifts the lists
// when the turn has changed, and listToShow and hasTurnReports call it before they look at a list.
// Loss counters are reached through lossOffset, whose indices must pass lossIndexValid first.
std::size_t lossOffset(int side, int type, int kind)
{
    // Side 1, type 2, kind 3 is word (5000 + 2) * 6 + 3 = 30015, so it starts 120060 bytes after
    // kLossesAt.
    return kLossesAt + ((static_cast<std::size_t>(side) * kEquipmentTypeCount + type) * kLossKinds + kind) * 4;
}

bool lossIndexValid(int side, int type, int kind)
{
    // Without the range test, type 5000 of side 0 would land on type 0 of side 1.
    return side >= 0 && side < kLossSides && type >= 0 && type < kEquipmentTypeCount && kind >= 0 && kind < kLossKinds;
}

std::int32_t readWord(const std::uint8_t* at)
{
    // Copying the bytes avoids reading the byte area through a pointer of another type.
    std::int32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

void writeWord(std::uint8_t* at, std::int32_t value)
{
    std::memcpy(at, &value, 4);
}

}  // namespace report_layout

namespace {

int& cachedSide() { return turnReportState.first; }
int& cachedTurn() { return turnReportState.second; }

// The list the report dialogs show for the cached side.
std::vector<TurnReport>& listToShow()
{
    syncNewsTurn();
    const int list = reportListToShow(std::clamp(cachedSide(), 0, 1),
                                      [](int index) { return turnReportLists[index].empty(); });
    return turnReportLists[list];
}

}  // namespace

int reportKind(const TurnReport& report) { return report.head[kKind]; }
int reportColumn(const TurnReport& report) { return report.head[kColumn]; }
int reportRow(const TurnReport& report) { return report.head[kRow]; }
int reportNumber(const TurnReport& report) { return report.head[kNumber]; }
int reportLineCount(const TurnReport& report) { return std::clamp(report.head[kLineCount], 0, kReportLines); }

std::uint8_t reportFlagA(const TurnReport& report)
{
    return reinterpret_cast<const std::uint8_t*>(&report.head[kFlags])[0];
}

std::uint8_t reportFlagB(const TurnReport& report)
{
    return reinterpret_cast<const std::uint8_t*>(&report.head[kFlags])[1];
}

std::uint8_t reportLineTag(const TurnReport& report, int line)
{
    return line >= 0 && line < kReportLines ? report.losses[kTagsAt + line] : 0;
}

int reportLoss(const TurnReport& report, int side, int type, int kind)
{
    return lossIndexValid(side, type, kind) ? readWord(report.losses + lossOffset(side, type, kind)) : 0;
}

void syncNewsTurn()
{
    const int turn = scenarioCalendar.currentTurn;
    if (cachedSide() == currentSide && cachedTurn() == turn)
        return;
    // A change of side alone leaves the lists as they are; a jump over several turns still shifts
    // them only once.
    if (cachedTurn() != turn) {
        // The current lists become the previous ones; the storage of the old previous lists is
        // kept for the new turn, so a game of many turns does not allocate reports afresh.
        turnReportLists[0].swap(turnReportLists[2]);
        turnReportLists[1].swap(turnReportLists[3]);
        turnReportLists[2].clear();
        turnReportLists[3].clear();
    }
    cachedSide() = currentSide;
    cachedTurn() = turn;
}

// The pointer leads into a list's storage, so it does not survive that list being cleared or
// reallocated as it grows.
TurnReport* findTurnReportAt(int column, int row)
{
    for (TurnReport& report : listToShow())
        if (reportColumn(report) == column && reportRow(report) == row)
            return &report;
    return nullptr;
}

bool hasTurnReports(int side)
{
    syncNewsTurn();
    if (side == 3)
        return !turnReportLists[2].empty() || !turnReportLists[3].empty();
    return side >= 0 && side <= 1 && !turnReportLists[2 + side].empty();
}

int findReportLineFrom(const TurnReport& report, std::string_view text, int start)
{
    const int count = reportLineCount(report);
    // A negative start counts as 0, and an empty text matches the first line tried.
    for (int line = std::max(start, 0); line < count; ++line)
        if (reportLineTextAt(report, line).find(text) != std::string::npos)
            return line;
    return -1;
}

int findReportLine(const TurnReport& report, std::string_view text)
{
    return findReportLineFrom(report, text, 0);
}

std::string reportLineText(const TurnReport& report)
{
    return reportLineTextAt(report, 0);
}

std::string reportLineTextAt(const TurnReport& report, int line)
{
    if (line < 0 || line >= kReportLines)
        return {};
    // Skips the kind character, and the bound is one byte shorter to match.
    return std::string(boundedText(report.lines[line] + 1, kReportLineSize - 1));
}

namespace {

int buttonDownColumn = -1;
int buttonDownRow = -1;

}  // namespace

void setButtonDownHex(int column, int row)
{
    buttonDownColumn = column;
    buttonDownRow = row;
}

// The report in progress is the fallback, so there is a report to refer to even when the hex has
// none.
TurnReport& findCurrentBattleReport()
{
    TurnReport* found = findTurnReportAt(buttonDownColumn, buttonDownRow);
    return found != nullptr ? *found : battleReportInProgress();
}
