// fuzzseeds: the seeds of the game file fuzz target. A small real scenario (an exchange file) is
// read with the program's own reader and written with its own writer in the forms the loader
// takes: every kind, a spread of versions and magics, both encodings. Each seed is loaded back
// before it is kept.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "base/game_host.h"
#include "files/equipment_setup.h"
#include "files/game_file_layout.h"
#include "files/load_settings.h"
#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "files/scenario_file_stream.h"
#include "files/scenario_loading.h"
#include "files/xml_game_reader.h"
#include "model/lift_log.h"
#include "model/playback_records.h"
#include "model/turn_reports.h"

namespace {

// Which files of a form are written: a scenario, a saved game, a turn file.
constexpr unsigned kScenarioBit = 1;
constexpr unsigned kSavedGameBit = 2;
constexpr unsigned kTurnFileBit = 4;
constexpr unsigned kAllKinds = kScenarioBit | kSavedGameBit | kTurnFileBit;

struct Form {
    const char* magic;
    FileTarget target;
    unsigned gzipKinds;
    unsigned plainKinds;  // plain, with imploded blocks
};

// Forms of the smallest size class: each magic family, and versions at each change of a stored
// field's form. The loader's work grows with the tables a form stores, not with the game in them,
// so these keep each run of the fuzz target short. Plain files implode each block on its own and
// come out five times larger: two stand for that encoding.
constexpr Form kSmallForms[] = {
    {"ZRVP scenario", {80, 1, 1, true}, kAllKinds, kSavedGameBit},
    {"ZRV scenario K", {100, 1, 1}, kScenarioBit, 0},
    {"ZRVC scenario", {102, 1, 1}, kAllKinds, kScenarioBit},
    {"ZRVC scenario", {110, 1, 1}, kScenarioBit, 0},
    {"ZRVC scenario T", {121, 1, 1}, kScenarioBit, 0},
    {"ZRVC scenario", {135, 1, 1}, kAllKinds, 0},
    {"ZRVC scenario", {137, 1, 1}, kScenarioBit, 0},
    {"ZRVC scenario T", {144, 1, 1}, kScenarioBit, 0},
    {"ZRVC scenario K", {150, 1, 1}, kScenarioBit, 0},
    {"ZRVC scenario", {151, 1, 1}, kAllKinds, 0},
};

// The forms the program itself writes: the current one (700 x 700 hexes, 20,000 units) and the two
// older targets (300 x 300, 4,000 units). Each load of these inflates 10 to 66 MB of tables, so
// they are written only on request, for longer runs by hand.
constexpr Form kLargeForms[] = {
    {"ZRVC NM scenario", {151, 3, 4}, kAllKinds, kAllKinds},
    {"ZRV huge scenario", {110, 2, 2}, kScenarioBit, kScenarioBit},
    {"ZRV huge scenario", {121, 2, 2}, kScenarioBit, kScenarioBit},
};

struct Kind {
    unsigned bit;
    int type;
    int loadMode;
    const char* extension;
};
constexpr Kind kScenario{kScenarioBit, kFileScenario, kLoadOpenScenario, "sce"};
constexpr Kind kSavedGame{kSavedGameBit, kFileSavedGame, kLoadOpenSavedGame, "sal"};
constexpr Kind kTurnFile{kTurnFileBit, kFileTurn, kLoadOpenTurnFile, "pbl"};

bool reportAlerts(const std::string& step)
{
    for (const auto& alert : headlessHost().alerts) {
        std::fprintf(stderr, "fuzzseeds: %s: %s: %s\n", step.c_str(), alert.title.c_str(), alert.text.c_str());
    }
    const bool none = headlessHost().alerts.empty();
    headlessHost().clear();
    return none;
}

// What a game in progress adds to the scenario: one report in each list, a playback record, a
// lift and a message line, so that every part of the game tail holds something.
void addGameInProgress()
{
    for (int list = 0; list < kTurnReportLists; ++list) {
        TurnReport& report = turnReportLists[list].emplace_back();
        std::memset(&report, 0, sizeof report);
        report.head[0] = list;
        std::snprintf(report.lines[0], sizeof report.lines[0], "Report %d", list + 1);
    }
    playbackRecordCount = 1;
    playbackRecords[0].code = 1;
    playbackRecords[0].unit = 0;
    playbackRecords[0].column = 3;
    playbackRecords[0].row = 4;
    liftLog.count = 1;
    liftLog.entries[0].unit = 1;
    messageLogLineCount = 1;
    std::snprintf(messageLogLines[0], sizeof messageLogLines[0], "Turn 1");
}

bool readScenario(const std::string& source)
{
    newScenario();
    resetEquipmentTables();
    headlessHost().clear();
    return readGameExchangeFile(source) && reportAlerts("reading " + source);
}

std::string fileName(const Form& form, const Kind& kind, bool plain)
{
    std::string magic = form.magic;
    for (char& c : magic) {
        c = c == ' ' ? '_' : c;
    }
    return magic + "-" + std::to_string(form.target.version) + (plain ? "-plain." : "-gzip.") + kind.extension;
}

// Writes one seed from the game in memory and loads it back (the game is the file's afterwards).
bool writeSeed(const std::filesystem::path& folder, const Form& form, const Kind& kind,
               bool plain)
{
    const std::filesystem::path path = folder / fileName(form, kind, plain);
    {
        ScenarioFileWriter writer;
        if (!writer.open(path, plain) || !scenarioFile.writeInForm(writer, kind.type, form.target, form.magic) ||
            !writer.close()) {
            std::fprintf(stderr, "fuzzseeds: %s was not written\n", path.c_str());
            return false;
        }
    }
    if (!reportAlerts("writing " + path.string())) {
        return false;
    }
    setRandomSeedOption(-1);
    // A form that stores the equipment in an older record warns that the equipment differs.
    const bool loaded = loadScenarioFile(path.string(), kind.loadMode);
    reportAlerts("loading " + path.string());
    if (!loaded) {
        std::fprintf(stderr, "fuzzseeds: %s does not load\n", path.c_str());
        return false;
    }
    std::printf("%s %ju bytes\n", path.c_str(), static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool large = argc == 4 && std::string_view(argv[1]) == "--large";
    if (argc != 3 && !large) {
        std::fprintf(stderr, "usage: fuzzseeds [--large] <scenario.gam> <folder>\n");
        return 2;
    }
    const std::string source = argv[argc - 2];
    const std::filesystem::path folder = argv[argc - 1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "fuzzseeds: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    bool allWritten = true;
    for (const Form& form : large ? std::span<const Form>(kLargeForms) : std::span<const Form>(kSmallForms)) {
        for (const Kind& kind : {kScenario, kSavedGame, kTurnFile}) {
            for (const bool plain : {false, true}) {
                if (((plain ? form.plainKinds : form.gzipKinds) & kind.bit) == 0) {
                    continue;
                }
                if (!readScenario(source)) {
                    return 1;
                }
                if (kind.type != kFileScenario) {
                    addGameInProgress();
                }
                allWritten = writeSeed(folder, form, kind, plain) && allWritten;
            }
        }
    }
    return allWritten ? 0 : 1;
}
