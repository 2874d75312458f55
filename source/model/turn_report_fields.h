// The fields of a turn report and the finding of reports in the lists: plain readers of the
// records, for the report dialogs, the map's marks and the shell that fills the lists
// (app/turn_reports).
#pragma once

#include "equipment/equipment_record.h"
#include "model/turn_reports.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kLossSides = 2;
constexpr int kLossKinds = 6;

// The fields of a report (the head's words; the tag, loss and summary areas inside `losses`).
// Readers clamp what a saved game may hold out of range: a line count outside 0..500 reads as
// the nearest bound.
int reportKind(const TurnReport& report);
int reportColumn(const TurnReport& report);
int reportRow(const TurnReport& report);
int reportNumber(const TurnReport& report);
int reportLineCount(const TurnReport& report);
std::uint8_t reportFlagA(const TurnReport& report);
std::uint8_t reportFlagB(const TurnReport& report);
std::uint8_t reportLineTag(const TurnReport& report, int line);
// A loss counter; 0 outside sides 0..1, types 0..4999 and kinds 0..5.
int reportLoss(const TurnReport& report, int side, int type, int kind);

// The lists follow `currentSide` and the current turn: a side change keeps them, a turn change
// makes the current lists the previous ones.
void syncNewsTurn();

// The first report at the hex in the list the report dialogs show; null when none.
TurnReport* findTurnReportAt(int column, int row);
// The report at the hex last pressed on the map, or the battle report in progress.
TurnReport& findCurrentBattleReport();
void setButtonDownHex(int column, int row);
// Side 0 or 1: its current-turn list holds a report; 3: either does.
bool hasTurnReports(int side);
// The first line (from `start`) whose text contains `text`; -1 when none.
int findReportLine(const TurnReport& report, std::string_view text);
int findReportLineFrom(const TurnReport& report, std::string_view text, int start);
// A line's text without its kind character (line 0 is the title).
std::string reportLineText(const TurnReport& report);
std::string reportLineTextAt(const TurnReport& report, int line);

// Where the areas after the lines lie inside the record's tail: a tag a line, the loss counters
// (a 4-byte word by side, equipment type and kind), then the summary's scratch entries.
namespace report_layout {
enum HeadWord { kKind = 0, kFlags = 1, kColumn = 2, kRow = 3, kNumber = 4, kLineCount = 5 };
inline constexpr std::size_t kTagsAt = 0;
inline constexpr std::size_t kLossesAt = kTagsAt + kReportLines;
inline constexpr std::size_t kLossBytes = std::size_t{kLossSides} * kEquipmentTypeCount * kLossKinds * 4;
inline constexpr std::size_t kSummaryAt = kLossesAt + kLossBytes;
inline constexpr std::size_t kSummaryEntry = 6 * 4;
static_assert(kSummaryAt + std::size_t{kEquipmentTypeCount} * kSummaryEntry == sizeof(TurnReport::losses));

std::size_t lossOffset(int side, int type, int kind);
bool lossIndexValid(int side, int type, int kind);
std::int32_t readWord(const std::uint8_t* at);
void writeWord(std::uint8_t* at, std::int32_t value);
}  // namespace report_layout
