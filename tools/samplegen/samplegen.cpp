// samplegen: turns a scenario authored as a game exchange file (.gam) into a scenario file (.sce)
// with the program's own reader and writer, and checks that the result loads.
#include <cstdio>
#include <filesystem>
#include <string>

#include "files/equipment_setup.h"
#include "files/game_saves.h"
#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "files/xml_game_reader.h"
#include "base/game_host.h"

namespace {

// Converts in three steps, read, write and load back, and stops with exit code 1 at the first that
// fails. A step passes only if its call returns true and reportAlerts finds the headless host's
// alert list empty.
bool reportAlerts(const char* step)
{
    const auto& alerts = headlessHost().alerts;
    for (const auto& alert : alerts) {
        std::fprintf(stderr, "samplegen: %s: %s: %s\n", step, alert.title.c_str(), alert.text.c_str());
    }
    return alerts.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: samplegen <scenario.gam> <scenario.sce>\n");
        return 2;
    }
    const std::string source = argv[1];
    const std::string target = argv[2];
    newScenario();
    resetEquipmentTables();
    // Drops alerts raised by the set-up above. Writing needs no clear of its own, since reading
    // passes only with an empty list.
    headlessHost().clear();
    if (!readGameExchangeFile(source) || !reportAlerts("reading")) {
        std::fprintf(stderr, "samplegen: %s was not read\n", source.c_str());
        return 1;
    }
    // An error here is ignored because a missing folder shows up as a failed write.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ignored);
    if (!writeGameFile(kFileScenario, target) || !reportAlerts("writing")) {
        std::fprintf(stderr, "samplegen: %s was not written\n", target.c_str());
        return 1;
    }
    // Starts afresh so that the check does not run on top of the scenario just read.
    newScenario();
    headlessHost().clear();
    if (!loadScenarioFile(target, kLoadOpenScenario) || !reportAlerts("loading")) {
        std::fprintf(stderr, "samplegen: %s does not load\n", target.c_str());
        return 1;
    }
    return 0;
}
