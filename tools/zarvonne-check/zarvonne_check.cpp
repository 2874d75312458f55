// zarvonne-check FILE...: loads each game file headless through the program's own loader, in the
// mode the program opens its kind with, and prints one line per file:
//   OK <kind> v<version> <columns>x<rows> <units> units
//   REFUSED <reason>
// The exit status is 0 only when every file is OK.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/equipment_setup.h"
#include "files/load_settings.h"
#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "files/scenario_file_stream.h"
#include "files/scenario_loading.h"
#include "files/xml_game_reader.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"

namespace {

struct FileKind {
    std::string_view extension;
    std::string_view name;
    int mode;  // load mode; -1: an exchange file
};

// The program opens scenarios as scenarios, saved games and turn files as themselves.
constexpr FileKind kKinds[] = {
    {".sce", "scenario", kLoadOpenScenario},
    {".sal", "saved-game", kLoadOpenSavedGame},
    {".pbl", "turn-file", kLoadOpenTurnFile},
    {".gam", "exchange", -1},
    {".xml", "exchange", -1},
};

const FileKind* kindOf(const std::filesystem::path& path)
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

// The version in the file's header (the same offset in both header forms), 0 when unreadable.
int storedVersion(const std::filesystem::path& path)
{
    ScenarioFileReader reader;
    std::uint8_t head[288];
    std::int32_t version = 0;
    if (reader.open(path) && reader.read(head, sizeof head)) {
        std::memcpy(&version, head + 284, sizeof version);
    }
    return version;
}

// What the loader said about the refusal: its log line naming the place, else its alert.
std::string refusalReason()
{
    const HeadlessHost& host = headlessHost();
    for (auto it = host.log.rbegin(); it != host.log.rend(); ++it) {
        if (it->line.find("Not loadable:") == 0) {
            return it->line.substr(std::strlen("Not loadable: "));
        }
    }
    for (auto it = host.log.rbegin(); it != host.log.rend(); ++it) {
        if (it->line.find("out of range") != std::string::npos || it->line.find("not read") != std::string::npos) {
            return it->line;
        }
    }
    if (!host.alerts.empty()) {
        std::string text = host.alerts.back().title + ": " + host.alerts.back().text;
        for (char& c : text) {
            c = c == '|' ? ' ' : c;
        }
        return text;
    }
    return "not a game file";
}

int liveUnits()
{
    int count = 0;
    for (int i = 0; i < kUnitCount; ++i) {
        count += unitHasEquipment(unitAt(i)) ? 1 : 0;
    }
    return count;
}

bool check(const char* argument)
{
    const std::filesystem::path path(argument);
    const FileKind* kind = kindOf(path);
    newScenario();
    resetEquipmentTables();
    for (auto& list : turnReportLists) {
        list.clear();
    }
    headlessHost().clear();
    if (kind == nullptr) {
        std::printf("REFUSED not a scenario, saved game, turn file or exchange file\n");
        return false;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        std::printf("REFUSED no such file\n");
        return false;
    }
    const bool loaded = kind->mode < 0 ? readGameExchangeFile(argument) : loadScenarioFile(argument, kind->mode);
    if (!loaded) {
        std::printf("REFUSED %s\n", refusalReason().c_str());
        return false;
    }
    const int version = kind->mode < 0 ? scenarioFile.header.version : storedVersion(path);
    std::printf("OK %s v%d %dx%d %d units\n", std::string(kind->name).c_str(), version, mapMaxColumn + 1,
                mapMaxRow + 1, liveUnits());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: zarvonne-check FILE...\n");
        return 2;
    }
    setRandomSeedOption(-1);
    bool all = true;
    for (int i = 1; i < argc; ++i) {
        all = check(argv[i]) && all;
        std::fflush(stdout);
    }
    return all ? 0 : 1;
}
