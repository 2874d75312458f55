// The text log and the situation report files.
#include "app/text_log.h"
#include "text/program_version.h"

#include "app/log_streams.h"
#include "options/player_options.h"
#include "app/shell_files.h"
#include "base/file_names.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "base/text_helpers.h"
#include "opponent/po_log.h"
#include "text/game_text.h"

#include <cstdio>
#include <fstream>

namespace {

// A command line, a name or a sitrep line is cut to these many bytes.
constexpr std::size_t kCommandLineLimit = 260;
// A limit in bytes, applied to the scenario name before and after its version is removed.
constexpr std::size_t kNameLimit = 131;
// Includes the two bytes of the line end, so the text itself gets at most 1022.
constexpr std::size_t kSitrepLineLimit = 1024;

// Built on first use and filled by openLog; until then it is empty.
std::string& commandLineKept()
{
    static std::string line;
    return line;
}

// Cuts at a whole UTF-8 character.
std::string cutText(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return std::string(text);
    // text[end] is the first byte left out. While it is a UTF-8 continuation byte the cut moves
    // back: with limit 3, "ab" followed by a two-byte letter and "x" would split the letter, so
    // only "ab" is kept.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

// Opens the turn's file for each line and closes it on return, so a change of turn or scenario
// moves to another file by itself and no handle is kept.
void appendSitrepLine(std::string_view text, std::string_view extension)
{
    if (!playerOptions.sitrepLogs)
        return;
    std::string line = cutText(text, kSitrepLineLimit - 2);
    line += "\r\n";
    const std::string name(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name));
    const std::string path = userSavesFolder() + sitrepFileName(name, scenarioCalendar.currentTurn + 1, extension);
    // Binary mode writes the "\r\n" as it stands; text mode on Windows would turn it into
    // "\r\r\n".
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << line;
}

}  // namespace

std::string_view logCategoryPrefix(int category)
{
    static constexpr std::string_view kPrefixes[] = {
        "",               "General  :",         "Start    :",       "Steam    :",       "OldCombat:",
        "Inv      :",     "Combat   :",         "Combat   :  ",     "Combat   :    ",   "Combat   :      ",
        "Combat   :        ", "APCombat :",     "APCombat :    ",   "ATCombat :",       "ATCombat :    ",
        "ATCombat :      ", "ATCombat :        ", "AIRCombat:",     "AIRCombat:",       "AIRCombat:  ",
        "AIRCombat:    ", "FleetCombat:",       "FleetCombat:",     "ARTCombat:",       "ARTCombat:",
        "Overrun  :",     "Assault Ratio:",     "State    :",       "Supply   :",       "SideStart:",
        "SideEnd  :",     "News     :",         "Input    :",       "Event    :",       "Replacement:",
        "Spotting :",     "Dialog:",            "StackTrace:",      "EventTrace:"};
    // The position in the table is the category number, so an entry added or removed in the middle
    // would shift all later prefixes. The check only guards the count.
    static_assert(std::size(kPrefixes) == 39);
    // The upper bound must follow the table's size; numbers outside it get the "General" prefix.
    if (category < 0 || category > 38)
        return kPrefixes[1];
    return kPrefixes[category];
}

// Categories 4 and 34 to 36 are thrown away and 37 goes to the crash log. Unknown numbers stay on
// the current stream, matching the fallback of logCategoryPrefix.
LogRoute logCategoryRoute(int category)
{
    switch (category) {
    case 4:
    case 34:
    case 35:
    case 36: return LogRoute::Discard;
    case 37: return LogRoute::Crash;
    default: return LogRoute::Current;
    }
}

// Only points at a stream owned elsewhere, so copies of a writer are cheap and all write to the
// same place.
LogStream::LogStream() : out_(&textLogStream()) {}

// Chooses the stream and writes the prefix without a line end, so the caller's text continues the
// same line. The choice stays in force for later calls of line.
LogStream& LogStream::selectCategory(int category)
{
    if (!loggingEnabled) {
        out_ = &debugLogStream();
        return *this;
    }
    switch (logCategoryRoute(category)) {
    case LogRoute::Discard: out_ = &debugLogStream(); break;
    case LogRoute::Crash: out_ = &crashLogStream(); break;
    // Keeps whichever stream the writer has already, which is the text log for a new one.
    case LogRoute::Current: break;
    }
    *out_ << logCategoryPrefix(category);
    return *this;
}

LogStream& LogStream::write(int category, std::string_view text)
{
    selectCategory(category);
    return line(text);
}

LogStream& LogStream::line(std::string_view text)
{
    // A null pointer in an empty string_view is never handed on; an empty text still ends the
    // line.
    if (!text.empty())
        *out_ << text;
    *out_ << '\n' << std::flush;
    return *this;
}

// Returns the writer by value with its stream selected, so further lines follow the first one to
// the same log.
LogStream logCategoryLine(int category, std::string_view text)
{
    LogStream stream;
    stream.write(category, text);
    return stream;
}

const std::string& programCommandLine()
{
    return commandLineKept();
}

void openLog(const std::string& commandLine)
{
    // Kept before the early return, so programCommandLine works with logging off too.
    commandLineKept() = cutText(commandLine, kCommandLineLimit);
    if (!loggingEnabled || documentFolder().empty())
        return;
    std::ofstream& log = textLogStream();
    if (log.is_open())
        log.close();
    // Drops error flags left by an earlier use of the stream, which would otherwise survive a
    // failed reopening.
    log.clear();
    log.open(userDataFilePath("zrvnlog.txt"), std::ios::out | std::ios::trunc | std::ios::binary);
    LogStream stream;
    stream.write(2, "Open ZRVN log.");
    // Written without a prefix, between two entries of category 2.
    stream.line(commandLineKept());
    stream.write(2, getVersionString());
}

void closeLog()
{
    // Writes its last lines while the stream is still open. A second call finds it closed and does
    // nothing.
    std::ofstream& log = textLogStream();
    if (!loggingEnabled || !log.is_open())
        return;
    LogStream stream;
    stream.write(2, "Close ZRVN log.");
    stream.line("Close ZRVN log.");
    log.close();
}

std::string stripVersionSuffix(std::string_view scenarioName)
{
    // The first cut limits what is searched for the version, the second limits the result.
    return cutText(titleWithoutVersion(cutText(scenarioName, kNameLimit)), kNameLimit);
}

// Pads the turn to three digits: "Alpha", 7 and ".csv" form "Alpha sitrepLog007.csv", which
// safeFileName then checks. Larger turns simply take more digits.
std::string sitrepFileName(std::string_view scenarioName, int turn, std::string_view extension)
{
    char number[16];
    std::snprintf(number, sizeof number, "%03d", turn);
    return safeFileName(stripVersionSuffix(scenarioName) + " sitrepLog" + number + std::string(extension));
}

// The computer player's log gets the uncut text first, whether or not the report files are
// switched on; the option is tested only in appendSitrepLine.
void sitrepLog(std::string_view text)
{
    poLog(2, text);
    appendSitrepLine(text, ".txt");
}

void sitrepCsvLog(std::string_view text)
{
    appendSitrepLine(text, ".csv");
}

void addSituationReportLine(const std::string& text)
{
    sitrepLog(text);
}
