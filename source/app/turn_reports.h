// The battle and news reports of the player turns and the message log: filling them and copying
// them into the situation report files.
// The records, their fields and the finding of reports are the game model's
// (model/turn_reports.h, model/turn_report_fields.h).
#pragma once

#include "model/turn_report_fields.h"

#include <string>
#include <string_view>

// Four empty lists, side and turn -1, no pending loss clear.
void resetNewsLists();
// Appends a report to the current side's list (title as line kind 2 with tag 1).
TurnReport& createTurnReport(int kind, std::string_view title, std::uint8_t flagA, std::uint8_t flagB, int column,
                             int row);
// The last report of the current list, or the scratch report (never shown) when it is empty.
TurnReport& currentTurnReport();
TurnReport& scratchTurnReport();
// One line: kind character, one leading blank dropped, 96 characters at most ("..." after 93).
// A full report drops its oldest line.
void addNewsEntry(TurnReport& report, int lineKind, std::string_view text, std::uint8_t tag);
// The second status line, the log's "News     :" line, a pause of 250 ms unless animations are
// skipped, then addNewsEntry.
void postNews(TurnReport& report, int lineKind, std::string_view text, std::uint8_t tag);
// Adds to the current report's loss counter (clearing the counters first when pending).
void addReportLoss(int side, int type, int amount, int lossKind);
// Combat asks that the next loss or report starts with cleared counters.
void setClearLossesPending();
// Removes the current list's last report when it is of kind 7, or of kind 5 with one line at most.
void dropEmptyLastReport();
// Reports of files before lines carried their kind get "0" in front of each line.
void upgradeReportLines(TurnReport& report);

// The report's lines (the last two only when asked and it has two), then each side's losses, to
// the situation report files.
void writeReportToSitrep(const TurnReport& report, bool lastTwoOnly, int column, int row);
// The loss lines of one side: text lines "   %3d/%3d %s Yes|No" and one CSV line per type.
void writeLossesToSitrep(TurnReport& report, int side, int column, int row);
// The CSV line of one loss entry.
std::string lossCsvLine(std::string_view date, std::string_view forceShortName, std::string_view equipmentName,
                        int column, int row, int lost, int engaged, int number, bool replacements);

// The message log: a news message under its date heading ("debug" messages only with the
// debug option; the rules reach it as addNewsMessage); a line cut to 73 characters; emptied.
void recordNewsMessage(std::string_view text);
void addMessageLine(std::string_view text);
void clearMessageLog();
int messageLogCount();
std::string messageLogLine(int line);
// "***NEWS***", "<force> on <date>", then the message log, to the situation report file.
void writeNewsToSitrep();

// The rules' entries, reached through the core's hooks.
// A news report of a kind (6 engagement, 7 overrun) titled with the text, for the force at a hex.
void addTurnReportLine(int kind, int force, int column, int row, const std::string& text);
// Adds to the current report's loss counter of the force and equipment type.
void addCombatNews(int force, int type, int count, int lossKind);
// A battle report of the current player turn: the defending side and the round as its flags.
void openTurnReport(const std::string& head, int side, int round, int column, int row);
