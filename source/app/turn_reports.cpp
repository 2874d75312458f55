// The battle and news reports of the player turns, and the message log.
#include "app/turn_reports.h"

#include "options/player_options.h"
#include "app/shell_settings.h"
#include "app/text_log.h"
#include "model/calendar_dates.h"
#include "model/program_state.h"
#include "equipment/equipment_record.h"
#include "files/scenario_file.h"
#include "graphics/screen_buffers.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_texts.h"
#include "platform/main_window.h"
#include "text/game_text.h"
#include "graphics/graphics_release.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

using namespace report_layout;

namespace {

// Limits the text of a report line; the kind digit in front of it is not counted.
constexpr int kNewsWidth = 96;
constexpr int kMessageWidth = 73;
constexpr int kTitleLineKind = 2;
constexpr int kNewsCategory = 31;

// Clears only the loss counters, because the same array also holds the line tags and the summary
// area.
void clearLosses(TurnReport& report)
{
    std::memset(report.losses + kLossesAt, 0, kLossBytes);
}

// Picks element 2 or 3 of the lists for the side. syncNewsTurn has to run first, since it may
// change the side; the clamp keeps the index valid even for the -1 set by resetNewsLists.
std::vector<TurnReport>& currentList()
{
    syncNewsTurn();
    // syncNewsTurn keeps the side of the lists in the state's first word.
    return turnReportLists[2 + std::clamp(turnReportState.first, 0, 1)];
}

std::string dateText(bool longForm)
{
    return currentDateText(scenarioCalendar, scenarioCalendar.currentTurn, longForm);
}

bool containsDebug(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("debug") != std::string::npos;
}

}  // namespace

void resetNewsLists()
{
    // Emptied, their storage kept for the reports of the next game.
    for (auto& list : turnReportLists)
        list.clear();
    // The zero flag also drops a request to clear losses that was still pending from the previous
    // game.
    turnReportState = TurnReportState{-1, -1, 0};
}

TurnReport& scratchTurnReport()
{
    return battleReportInProgress();
}

// With no report in the side's list the scratch report stands in, so callers always get something
// to write to. A reference into the list lasts only until that list grows or loses this report.
TurnReport& currentTurnReport()
{
    std::vector<TurnReport>& list = currentList();
    return list.empty() ? scratchTurnReport() : list.back();
}

// Appends a report, fills its head and stores the title as its first line, so a report with
// nothing added has a line count of 1. Use the returned reference before the next report is
// created, because growth moves the reports in memory.
TurnReport& createTurnReport(int kind, std::string_view title, std::uint8_t flagA, std::uint8_t flagB, int column,
                             int row)
{
    std::vector<TurnReport>& list = currentList();
    // Room for one report at a time would copy every report at each growth: grow by half.
    if (list.size() == list.capacity())
        list.reserve(list.size() + list.size() / 2 + 4);
    // No further reallocation happens here, as the step above made room: capacity goes from 0 to
    // at least 4, then from 4 to at least 10.
    TurnReport& report = list.emplace_back();  // zeroed
    report.head[kKind] = kind;
    // The two flags are the first two bytes of one head word, so they are written as bytes and not
    // as an integer.
    auto* flags = reinterpret_cast<std::uint8_t*>(&report.head[kFlags]);
    flags[0] = flagA;
    flags[1] = flagB;
    report.head[kColumn] = column;
    report.head[kRow] = row;
    // Taken after the report was appended, so numbering starts at 1 within the list.
    report.head[kNumber] = static_cast<std::int32_t>(list.size());
    addNewsEntry(report, kTitleLineKind, title, 1);
    // Uses up a pending request, so that the first loss added to this report does not clear it
    // again.
    if (turnReportState.flag != 0) {
        clearLosses(report);
        turnReportState.flag = 0;
    }
    return report;
}

// Appends one line to a report. A full report loses its oldest line, which may be the title, and
// every other line moves up one place.
void addNewsEntry(TurnReport& report, int lineKind, std::string_view text, std::uint8_t tag)
{
    int count = reportLineCount(report);
    if (count == kReportLines) {
        std::memmove(report.lines[0], report.lines[1], sizeof report.lines[0] * (kReportLines - 1));
        // The tags move together with the lines, so that tag n still belongs to line n. The ranges
        // overlap, hence memmove.
        std::memmove(report.losses + kTagsAt, report.losses + kTagsAt + 1, kReportLines - 1);
        --count;
    }
    // Removes one leading blank only; further indentation is kept.
    if (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    char* line = report.lines[count];
    std::memset(line, 0, kReportLineSize);
    // The first byte holds the line kind as a character, '2' for a title, and the text starts at
    // the second. Kinds above 9 would not give a digit.
    line[0] = static_cast<char>('0' + lineKind);
    copyBoundedText(line + 1, kReportLineSize - 1, shortenText(text, kNewsWidth));
    report.losses[kTagsAt + count] = tag;
    report.head[kLineCount] = count + 1;
}

// Shows the text on the status line, logs it, and pauses while the main window exists and is not
// minimised, before it enters the report. Each call can therefore cost a quarter of a second.
void postNews(TurnReport& report, int lineKind, std::string_view text, std::uint8_t tag)
{
    if (gameHost().isMapScreenUp())
        gameHost().showStatusLine(2, text);
    logCategoryLine(kNewsCategory, text);
    if (platform::isWindow(mainWindow) && !platform::isMinimized(mainWindow))
        gameHost().sleepMs(250);
    addNewsEntry(report, lineKind, text, tag);
}

// Clears nothing yet: the old figures stay readable until a report is created or a loss is added,
// whichever comes first.
void setClearLossesPending()
{
    turnReportState.flag = 1;
}

// Adds to a counter of the newest report, or of the scratch report when the list is empty. A
// pending clear is carried out before the indices are checked, so even a rejected loss triggers
// it.
void addReportLoss(int side, int type, int amount, int lossKind)
{
    TurnReport& report = currentTurnReport();
    if (turnReportState.flag != 0) {
        clearLosses(report);
        turnReportState.flag = 0;
    }
    if (!lossIndexValid(side, type, lossKind))
        return;
    std::uint8_t* at = report.losses + lossOffset(side, type, lossKind);
    // The sum is made in unsigned numbers, where overflow wraps instead of being undefined.
    // Negative amounts still work: 5 and -2 give 3.
    writeWord(at, static_cast<std::int32_t>(static_cast<std::uint32_t>(readWord(at)) + static_cast<std::uint32_t>(amount)));
}

// Removes at most one report: a last one of kind 7 whatever it holds, or one of kind 5 with no
// line beyond its title. Other kinds stay even when empty, and references to a removed report
// become invalid.
void dropEmptyLastReport()
{
    std::vector<TurnReport>& list = currentList();
    if (list.empty())
        return;
    const TurnReport& last = list.back();
    if (reportKind(last) == 7 || (reportKind(last) == 5 && reportLineCount(last) <= 1))
        list.pop_back();
}

void upgradeReportLines(TurnReport& report)
{
    prefixReportLines(report);
}

// Quotes the texts and leaves the figures bare. Column 12, row 7, lost 3, engaged 40 and number
// 215 give " 12,  7,  3, 40,215, " between the equipment name and the quoted answer on
// replacements.
std::string lossCsvLine(std::string_view date, std::string_view forceShortName, std::string_view equipmentName,
                        int column, int row, int lost, int engaged, int number, bool replacements)
{
    char figures[96];
    std::snprintf(figures, sizeof figures, "%3d,%3d,%3d,%3d,%d, ", column, row, lost, engaged, number);
    const std::string yesNo = replacements ? textOrDefault("REPLACEMENTS_AVAILABLE_STRING", "Yes")
                                           : textOrDefault("NO_REPLACEMENTS_AVAILABLE_STRING", "No");
    // Appended piece by piece: GCC 12 warns falsely on chained operator+ starting from a literal.
    std::string line = "\"";
    line.append(date).append("\",\"").append(forceShortName).append("\",\"").append(equipmentName);
    line.append("\",").append(figures).append("\"").append(yesNo).append("\"");
    return line;
}

// Works in two passes: it first gathers the types with losses data into the report's summary area,
// then writes a text line and a CSV line for each. The area is overwritten, so the report passed
// in is changed.
void writeLossesToSitrep(TurnReport& report, int side, int column, int row)
{
    if (side < 0 || side >= kLossSides)
        return;
    std::uint8_t* summary = report.losses + kSummaryAt;
    std::memset(summary, 0, std::size_t{kEquipmentTypeCount} * kSummaryEntry);
    int entries = 0;
    for (int type = 0; type < kEquipmentTypeCount; ++type) {
        // Counter 0 is the number engaged, so a type that was not engaged is left out even if its
        // other counters are set.
        if (reportLoss(report, side, type, 0) == 0)
            continue;
        // Entries are packed without gaps: if only types 5 and 9 were engaged, they take entries 0
        // and 1. Each holds its four counters in bytes 0 to 15 and the type in bytes 20 to 23.
        std::uint8_t* entry = summary + entries * kSummaryEntry;
        for (int kind = 0; kind < 4; ++kind)
            writeWord(entry + 4 * kind, reportLoss(report, side, type, kind));
        writeWord(entry + 20, type);
        ++entries;
    }
    const std::string date = dateText(false);
    const std::string forceShort(
        boundedText(side == 0 ? scenarioFile.header.forceName1 : scenarioFile.header.forceName2, 17));
    for (int i = 0; i < entries; ++i) {
        const std::uint8_t* entry = summary + i * kSummaryEntry;
        const int type = readWord(entry + 20);
        if (!equipmentIndexIsValid(type))
            continue;
        const EquipmentRecord& record = equipmentTable[type];
        const std::string name(boundedText(record.NAME, sizeof record.NAME));
        const ReplacementNode& pool = replacementPools[side][type];
        // Either stock on hand or a positive rate counts as replacements being available.
        const bool replacements = pool.available > 0 || pool.rate > 0;
        // Byte 12 is counter 3, the losses; byte 0 is counter 0, the number engaged.
        const int lost = readWord(entry + 12);
        const int engaged = readWord(entry);
        char text[200];
        // For 3 lost of 40 this begins with three blanks and "  3/ 40", then the name. The buffer
        // size cuts an overlong name instead of overrunning.
        std::snprintf(text, sizeof text, "   %3d/%3d %s ", lost, engaged, name.c_str());
        sitrepLog(std::string(text) + (replacements ? textOrDefault("REPLACEMENTS_AVAILABLE_STRING", "Yes")
                                                    : textOrDefault("NO_REPLACEMENTS_AVAILABLE_STRING", "No")));
        sitrepCsvLog(lossCsvLine(date, forceShort, name, column, row, lost, engaged, record.EQUIP1, replacements));
    }
}

// Writes the report's lines, then the losses of both sides, the current side being listed as the
// attacker.
void writeReportToSitrep(const TurnReport& report, bool lastTwoOnly, int column, int row)
{
    const int count = reportLineCount(report);
    const int first = lastTwoOnly && count >= 2 ? count - 2 : 0;
    for (int line = first; line < count; ++line)
        sitrepLog(reportLineTextAt(report, line));
    // The summary area is scratch space: a copy keeps the caller's report as it was.
    TurnReport& work = scratchTurnReport();
    // Copying an object onto itself with memcpy is undefined, so the scratch report is used
    // directly when it is the one passed in. Only the losses are copied, as the tables need
    // nothing else.
    if (&work != &report)
        std::memcpy(work.losses, report.losses, sizeof report.losses);
    const int side = std::clamp(currentSide, 0, 1);
    sitrepLog("  Attackers");
    writeLossesToSitrep(work, side, column, row);
    sitrepLog("  Defenders");
    writeLossesToSitrep(work, 1 - side, column, row);
}

// Limits the stored count to the array's size, so the functions that use it cannot index outside
// the log.
int messageLogCount()
{
    return std::clamp(messageLogLineCount, 0, kMessageLogLines);
}

std::string messageLogLine(int line)
{
    if (line < 0 || line >= messageLogCount())
        return {};
    return std::string(boundedText(messageLogLines[line], kReportLineSize));
}

// Adds at the end and, when the log is full, drops the oldest line first. Unlike report lines,
// these have no kind digit in front.
void addMessageLine(std::string_view text)
{
    int count = messageLogCount();
    if (count == kMessageLogLines) {
        std::memmove(messageLogLines[0], messageLogLines[1], sizeof messageLogLines[0] * (kMessageLogLines - 1));
        --count;
    }
    std::memset(messageLogLines[count], 0, kReportLineSize);
    copyBoundedText(messageLogLines[count], kReportLineSize, shortenText(text, kMessageWidth));
    messageLogLineCount = count + 1;
}

void clearMessageLog()
{
    std::memset(messageLogLines, 0, sizeof messageLogLines);
    messageLogLineCount = 0;
}

// Puts a message under a heading with its date. Texts containing "debug" in any letter case are
// dropped unless the debug switch is on.
void recordNewsMessage(std::string_view text)
{
    if (!shellOptions.debugSwitch && containsDebug(text))
        return;
    const std::string date = dateText(true);
    bool headed = false;
    // The whole log is searched, so a date gets one heading however many messages follow. Once
    // that heading has been pushed out of a full log, the next message adds it again.
    for (int line = 0; line < messageLogCount() && !headed; ++line)
        headed = messageLogLine(line).find(date) != std::string::npos;
    if (!headed)
        addMessageLine(date);
    addMessageLine(text);
}

// Copies the message log into the report file under a line with the current side and date. The log
// is left unchanged, so a second call writes it again.
void writeNewsToSitrep()
{
    sitrepLog("***NEWS***");
    sitrepLog(prefixedName(forceName(currentSide)) + " on " + dateText(true));
    for (int line = 0; line < messageLogCount(); ++line)
        sitrepLog(messageLogLine(line));
}

// The text becomes the title of a new report, not a line of the current one; the force goes into
// the first flag.
void addTurnReportLine(int kind, int force, int column, int row, const std::string& text)
{
    createTurnReport(kind, text, static_cast<std::uint8_t>(force), 0, column, row);
}

void addCombatNews(int force, int type, int count, int lossKind)
{
    addReportLoss(force, type, count, lossKind);
}

// Opens a report of kind 0 with side and round as its flags, each reduced to one byte. Losses
// added afterwards go to this report while it is the newest of the current list.
void openTurnReport(const std::string& head, int side, int round, int column, int row)
{
    createTurnReport(0, head, static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(round), column, row);
}
