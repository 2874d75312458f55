// The computer player's own text log: one file per scenario name in the saves folder, opened for
// every computer move and closed after it, lines stamped with the milliseconds since the opening.
#include "opponent/po_log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/turn_state.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "base/game_host.h"
#include "model/game_timers.h"
#include "model/interface_name_tables.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "opponent/opponent_state.h"

bool poLogOn = false;

namespace {

// A line with its break is cut here: a longer line loses its end and its break.
constexpr std::size_t kLineLimit = 263;
constexpr std::size_t kScenarioNameLimit = 131;

std::FILE* poLogFile = nullptr;
std::uint32_t poLogStartTick = 0;

std::uint32_t ticksNow() { return static_cast<std::uint32_t>(gameHost().tickCount()); }

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
void cutAtCharacter(std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
}

// The other force's phase of this turn was the computer's: the file already holds this turn.
bool startsFreshLog()
{
    const bool otherSideWasComputer =
        isGameInPlay() && currentSide != firstSide && (computerSides == 3 || computerSides == 1 - currentSide);
    return !otherSideWasComputer && poFirstMove && scenarioCalendar.currentTurn == 0;
}

const char* nameOrEmpty(const TextRef& ref)
{
    const char* text = ref.get();
    return text != nullptr ? text : "";
}

void writeLine(int level, std::string_view text)
{
    if (!poLogOn || level == 1 || level == 4 || text.empty())
        return;
    const int elapsed = static_cast<int>(ticksNow() - poLogStartTick);
    std::string line;
    line.reserve(text.size() + 24);
    char number[16];
    std::snprintf(number, sizeof number, "%4d:", elapsed);
    line += number;
    line += text;
    std::snprintf(number, sizeof number, "  (%dms)", elapsed);
    line += number;
    line += "\r\n";
    if (line.size() > kLineLimit)
        line.resize(kLineLimit);
    startTickTimer(9);
    if (poLogFile == nullptr)
        return;
    // One write per line, flushed at once: a crash loses no line already logged.
    std::fwrite(line.data(), 1, line.size(), poLogFile);
    std::fflush(poLogFile);
}

}  // namespace

std::string poLogFileName(std::string_view scenarioName)
{
    std::string name(scenarioName);
    if (const std::size_t cut = name.find(" v."); cut != std::string::npos && cut > 0)
        name.resize(cut);
    // The name comes from the scenario file: it must not leave the saves folder, name a hidden
    // file or carry characters a file name cannot hold.
    for (std::size_t i = 0; i < name.size(); ++i) {
        char& c = name[i];
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32)
            c = '_';
        else if (c == '.' && (i == 0 || name[i - 1] == '.'))
            c = '_';
    }
    cutAtCharacter(name, kScenarioNameLimit);
    return name + " po_log.txt";
}

std::string poLogPath()
{
    const ScenarioHeader& header = scenarioFile.header;
    return documentFolder() + "/Saves/" + poLogFileName(boundedText(header.name, sizeof header.name));
}

bool isPoLogOpen() { return poLogFile != nullptr; }

void openPoLog()
{
    poLogStartTick = ticksNow();
    if (!poLogOn)
        return;
    if (poLogFile != nullptr) {
        std::fclose(poLogFile);
        poLogFile = nullptr;
    }
    // Binary mode: the lines carry their own CR LF.
    poLogFile = std::fopen(poLogPath().c_str(), startsFreshLog() ? "wb" : "ab");
    poLog(0, "Open PO log.");
    const int level = poIntelligenceLevel();
    const int handicap = computerTakeover != 0 ? 2 : GorrinHandicap;
    poLogf(0, "%s%s.", "PO intelligence:",
           level >= 0 && level <= 2 ? nameOrEmpty(opponentIntelligenceNames[level]) : "");
    poLogf(0, "%s%s.", "PO cheat:", handicap >= 0 && handicap <= 4 ? nameOrEmpty(handicapNames[handicap]) : "");
    poLogf(0, "%s%d.", "PO default search radius:", poSearchRadius);
    poLogf(0, "%s%u.", "Random seed is:", static_cast<unsigned>(rndState));
}

void closePoLog()
{
    if (poLogOn)
        poLog(0, "Close PO log.");
    // Closed even when the option was switched off during the move, so no handle is left open.
    if (poLogFile != nullptr) {
        std::fclose(poLogFile);
        poLogFile = nullptr;
    }
}

void poLog(int level, std::string_view text) { writeLine(level, text); }

void poLogf(int level, const char* format, ...)
{
    if (!poLogOn || level == 1 || level == 4)
        return;
    std::va_list args;
    va_start(args, format);
    const std::string text = formatTextV(format, args);
    va_end(args);
    writeLine(level, text);
}

void unitPoLog(int level, std::string_view text)
{
    if (unitPoLogOn)
        writeLine(level, text);
}

void unitPoLogf(int level, const char* format, ...)
{
    if (!unitPoLogOn || !poLogOn || level == 1 || level == 4)
        return;
    std::va_list args;
    va_start(args, format);
    const std::string text = formatTextV(format, args);
    va_end(args);
    writeLine(level, text);
}
