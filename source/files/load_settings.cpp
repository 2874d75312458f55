// What loading a game file takes from outside the game files.
#include "files/load_settings.h"

#include "files/data_file_lookup.h"
#include "files/equipment_setup.h"
#include "model/loaded_scenario.h"

namespace {

// Holds the random-seed option and the hooks that a load consults, in file-local variables filled
// by setters. A hook left empty has a fallback: the password check passes, and the graphics set-up
// runs the built-in steps, which in turn call the language switch if one is installed.
int seedOption = 0;
PbemPasswordCheck passwordCheck;
ScenarioGraphicsSetup graphicsSetup;
ScenarioLanguageSwitch scenarioLanguageSwitch;

}  // namespace

int randomSeedOption()
{
    return seedOption;
}

void setRandomSeedOption(int value)
{
    seedOption = value;
}

void setPbemPasswordCheck(PbemPasswordCheck check)
{
    passwordCheck = std::move(check);
}

bool checkPbemPasswordAtSideStart(int kind)
{
    // The empty hook is tested first, since calling an empty std::function throws.
    return !passwordCheck || passwordCheck(kind);
}

void setScenarioGraphicsSetup(ScenarioGraphicsSetup setup)
{
    graphicsSetup = std::move(setup);
}

void setScenarioLanguageSwitch(ScenarioLanguageSwitch languageSwitch)
{
    scenarioLanguageSwitch = std::move(languageSwitch);
}

void initScenarioGraphics(std::string_view title, bool reloadEquipment, std::string_view folder, std::string_view path)
{
    if (graphicsSetup) {
        // An installed set-up replaces the built-in steps; it gets them only by calling
        // defaultScenarioGraphicsSetup itself.
        graphicsSetup(title, reloadEquipment, folder, path);
    } else {
        defaultScenarioGraphicsSetup(title, reloadEquipment, folder, path);
    }
}

void defaultScenarioGraphicsSetup(std::string_view title, bool reloadEquipment, std::string_view folder,
                                  std::string_view path)
{
    selectGraphicsFolder(title, folder);
    if (scenarioLanguageSwitch)
        scenarioLanguageSwitch(title, path);
    loadScenarioEquipmentFiles(title, reloadEquipment);
    setLoadedScenarioPath(path);
}
