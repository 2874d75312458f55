// zarvonne-check [--json] [--scenario FILE] FILE...: loads each file headless through the program's
// own readers, in the mode the program opens its kind with, and prints one line per file:
//   OK <kind> v<version> <columns>x<rows> <units> units      (game, exchange and map files)
//   OK <kind> <figures>                                      (the other side files)
//   REFUSED <reason>
// The reason names the cause and, where a value is at fault, the field. With --json each line is
// one object: path, kind, version, verdict, reason, figures. Side files are read over the scenario
// given with --scenario (as the editor would have it open), else over a new scenario. The exit
// status is 0 only when every file is OK.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "base/game_host.h"
#include "files/editor_side_files.h"
#include "files/equipment_setup.h"
#include "files/load_settings.h"
#include "files/new_scenario.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "files/scenario_file_stream.h"
#include "files/scenario_loading.h"
#include "files/side_text_files.h"
#include "files/xml_game_reader.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"

namespace fs = std::filesystem;

namespace {

enum class Reader { gameFile, exchange, events, orderOfBattle, colours, computerPlayer, unit, ordersBinary, mapBinary };

struct FileKind {
    std::string_view extension;
    std::string_view name;
    Reader reader;
    int mode = 0;  // the load mode of a game file
};

// The program opens scenarios as scenarios, saved games and turn files as themselves; the editor
// reads the side files over the scenario it has open.
constexpr FileKind kKinds[] = {
    {".sce", "scenario", Reader::gameFile, kLoadOpenScenario},
    {".sal", "saved-game", Reader::gameFile, kLoadOpenSavedGame},
    {".pbl", "turn-file", Reader::gameFile, kLoadOpenTurnFile},
    {".gam", "exchange", Reader::exchange},
    {".xml", "exchange", Reader::exchange},
    {".mml", "map-exchange", Reader::exchange},
    {".evt", "events", Reader::events},
    {".oob", "order-of-battle", Reader::orderOfBattle},
    {".col", "unit-colours", Reader::colours},
    {".ai", "computer-player", Reader::computerPlayer},
    {".unt", "unit", Reader::unit},
    {".ool", "orders-of-battle", Reader::ordersBinary},
    {".mal", "map", Reader::mapBinary},
};

const FileKind* kindOf(const fs::path& path)
{
    std::string extension = path.extension().string();
    for (char& c : extension) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    for (const FileKind& kind : kKinds) {
        if (kind.extension == extension) {
            return &kind;
        }
    }
    return nullptr;
}

bool isBinary(Reader reader)
{
    return reader == Reader::gameFile || reader == Reader::unit || reader == Reader::ordersBinary ||
           reader == Reader::mapBinary;
}

bool showsMap(Reader reader)
{
    return reader == Reader::gameFile || reader == Reader::exchange || reader == Reader::mapBinary ||
           reader == Reader::ordersBinary || reader == Reader::orderOfBattle;
}

// The version a binary file stores: in the header of a game file (the same offset in both header
// forms), first of a side file. 0 when unreadable.
int storedVersion(const fs::path& path, Reader reader)
{
    ScenarioFileReader file;
    std::uint8_t head[288];
    const std::size_t at = reader == Reader::gameFile ? 284 : 0;
    std::int32_t version = 0;
    if (file.open(path) && file.read(head, at + 4)) {
        std::memcpy(&version, head + at, sizeof version);
    }
    return version;
}

// One line of any text: line ends, "|" (the alert's line break) and runs of blanks become one blank.
std::string oneLine(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const bool blank = c == '\n' || c == '\r' || c == '|' || c == ' ' || c == '\t';
        if (blank) {
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
            }
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// The log line in which a reader said why it refused, without its prefix; "" when none did.
std::string loggedRefusal()
{
    static constexpr std::string_view kPrefixes[] = {"Not loadable: ", "Exchange file not read: ",
                                                     "Side file not read: ", "XML file not read: "};
    const HeadlessHost& host = headlessHost();
    for (auto it = host.log.rbegin(); it != host.log.rend(); ++it) {
        for (const std::string_view prefix : kPrefixes) {
            if (it->line.starts_with(prefix)) {
                return oneLine(std::string_view(it->line).substr(prefix.size()));
            }
        }
    }
    return {};
}

// An equipment file beside the scenario that the load could not read: the program goes on with
// the catalogue after an alert, so the check names it.
std::string unreadEquipmentFile()
{
    const auto& log = headlessHost().log;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const std::size_t at = log[i].line.find(" could not be read : ");
        if (at != std::string::npos) {
            const std::string error = i + 1 < log.size() ? oneLine(log[i + 1].line) : std::string();
            return oneLine(log[i].line.substr(0, at)) + " " + log[i].line.substr(at + 21) + " not read: " + error;
        }
    }
    return {};
}

// Why a binary file was refused when no reader said more: its version or its header.
std::string headerRefusal(const fs::path& path, Reader reader)
{
    const int version = storedVersion(path, reader);
    if (reader == Reader::gameFile && version > kCurrentFileVersion) {
        return "version " + std::to_string(version) + " is newer than this program (" +
               std::to_string(kCurrentFileVersion) + ")";
    }
    if (reader == Reader::gameFile && version > 0 && version < kOldestReadableVersion) {
        return "version " + std::to_string(version) + " is older than the oldest this program reads (" +
               std::to_string(kOldestReadableVersion) + ")";
    }
    return "not a game file: no known header";
}

// What the readers said, in the order a player would be told: the log line naming the cause, else
// the last alert or notice.
std::string refusalReason(const fs::path& path, Reader reader)
{
    if (std::string logged = loggedRefusal(); !logged.empty()) {
        return logged;
    }
    const HeadlessHost& host = headlessHost();
    if (reader == Reader::gameFile) {
        return headerRefusal(path, reader);
    }
    const auto& said = !host.notices.empty() ? host.notices : host.alerts;
    if (!said.empty()) {
        return oneLine(said.back().title + ": " + said.back().text);
    }
    return "not read";
}

// "cannot read: permission denied" when the file cannot be opened as a file at all.
std::string openRefusal(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return "cannot read: no such file";
    }
    if (status.type() == fs::file_type::directory) {
        return "cannot read: a folder";
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        std::string reason = std::strerror(errno);
        std::transform(reason.begin(), reason.end(), reason.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return "cannot read: " + reason;
    }
    ::close(fd);
    if (status.type() != fs::file_type::regular) {
        return "cannot read: not a regular file";
    }
    return {};
}

struct Verdict {
    const FileKind* kind = nullptr;
    int version = 0;
    bool ok = false;
    std::string reason;
    std::string figures;      // the text after the kind in an OK line
    std::string jsonFigures;  // the same as JSON members
};

int liveUnits()
{
    int count = 0;
    for (int i = 0; i < kUnitCount; ++i) {
        count += unitHasEquipment(unitAt(i)) ? 1 : 0;
    }
    return count;
}

int definedEvents()
{
    return static_cast<int>(std::count_if(std::begin(eventTable), std::end(eventTable), eventIsDefined));
}

void resetGame()
{
    newScenario();
    resetEquipmentTables();
    for (auto& list : turnReportLists) {
        list.clear();
    }
}

// The scenario side files are read over; false (with `reason`) when it does not load.
bool openScenario(const std::string& scenario, std::string& reason)
{
    resetGame();
    if (scenario.empty()) {
        return true;
    }
    headlessHost().clear();
    setActiveScenarioFolder(fs::path(scenario).parent_path().string());
    if (!loadScenarioFile(scenario, kLoadOpenScenario)) {
        reason = "the scenario " + fs::path(scenario).filename().string() + " is refused: " +
                 refusalReason(scenario, Reader::gameFile);
        return false;
    }
    return true;
}

bool read(const FileKind& kind, const std::string& path)
{
    switch (kind.reader) {
    case Reader::gameFile: return loadScenarioFile(path, kind.mode);
    case Reader::exchange: return readGameExchangeFile(path);
    case Reader::events: return readEventFile(path);
    case Reader::orderOfBattle: return readOobFile(path);
    case Reader::colours: return readUnitColorDocument(path);
    case Reader::computerPlayer: return readAiDocument(path);
    case Reader::unit: return readUnitSideFile(path);
    case Reader::ordersBinary: return readOobSideFile(path);
    case Reader::mapBinary: return readMapSideFile(path);
    }
    return false;
}

Verdict check(const std::string& path, const std::string& scenario)
{
    Verdict verdict;
    verdict.kind = kindOf(path);
    if (verdict.kind == nullptr) {
        verdict.reason = "not a file this program reads: unknown extension";
        return verdict;
    }
    if (verdict.reason = openRefusal(path); !verdict.reason.empty()) {
        return verdict;
    }
    const Reader reader = verdict.kind->reader;
    if (reader != Reader::gameFile && !openScenario(scenario, verdict.reason)) {
        return verdict;
    }
    if (reader == Reader::gameFile) {
        resetGame();
    }
    if (reader == Reader::gameFile || reader == Reader::exchange) {
        // The program looks for a scenario's equipment files in the folder it was opened from.
        setActiveScenarioFolder(fs::path(path).parent_path().string());
    }
    headlessHost().clear();
    if (!read(*verdict.kind, path)) {
        verdict.reason = refusalReason(path, reader);
        return verdict;
    }
    if (verdict.reason = unreadEquipmentFile(); !verdict.reason.empty()) {
        return verdict;
    }
    verdict.ok = true;
    if (isBinary(reader)) {
        verdict.version = storedVersion(path, reader);
    } else if (reader == Reader::exchange) {
        verdict.version = scenarioFile.header.version;
    }
    const std::string version = verdict.version != 0 ? "v" + std::to_string(verdict.version) + " " : "";
    if (showsMap(reader)) {
        const int columns = mapMaxColumn + 1;
        const int rows = mapMaxRow + 1;
        const int units = liveUnits();
        verdict.figures = version + std::to_string(columns) + "x" + std::to_string(rows) + " " +
                          std::to_string(units) + " units";
        verdict.jsonFigures = "\"columns\":" + std::to_string(columns) + ",\"rows\":" + std::to_string(rows) +
                              ",\"units\":" + std::to_string(units);
    } else if (reader == Reader::events) {
        const int events = definedEvents();
        verdict.figures = std::to_string(events) + " events";
        verdict.jsonFigures = "\"events\":" + std::to_string(events);
    } else {
        verdict.figures = version + "read";
    }
    return verdict;
}

std::string jsonText(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void print(const std::string& path, const Verdict& verdict, bool json)
{
    const std::string kind = verdict.kind != nullptr ? std::string(verdict.kind->name) : "unknown";
    if (!json) {
        if (verdict.ok) {
            std::printf("OK %s %s\n", kind.c_str(), verdict.figures.c_str());
        } else {
            std::printf("REFUSED %s\n", verdict.reason.c_str());
        }
        return;
    }
    std::printf("{\"path\":%s,\"kind\":%s,\"version\":%s,\"verdict\":\"%s\",\"reason\":%s,\"figures\":{%s}}\n",
                jsonText(path).c_str(), jsonText(kind).c_str(),
                verdict.version != 0 ? std::to_string(verdict.version).c_str() : "null",
                verdict.ok ? "OK" : "REFUSED", verdict.ok ? "null" : jsonText(verdict.reason).c_str(),
                verdict.jsonFigures.c_str());
}

// The folders the program would use if it stood where this tool stands; nothing is created.
void setUpFolders(const char* programPath)
{
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        program = fs::absolute(programPath, error);
    }
    std::string unused;
    setupFolders(program.string(), unused, {.lookOnly = true});
    installSideTextFileReaders();
}

}  // namespace

int main(int argc, char** argv)
{
    bool json = false;
    std::string scenario;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--json") {
            json = true;
        } else if (argument == "--scenario" && i + 1 < argc) {
            scenario = fs::absolute(argv[++i]).string();
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: zarvonne-check [--json] [--scenario FILE] FILE...\n");
        return 2;
    }
    setUpFolders(argv[0]);
    setRandomSeedOption(-1);
    bool all = true;
    for (const std::string& file : files) {
        const Verdict verdict = check(file, scenario);
        print(file, verdict, json);
        all = verdict.ok && all;
        std::fflush(stdout);
    }
    return all ? 0 : 1;
}
