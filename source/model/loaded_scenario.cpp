// The path of the scenario that was loaded last, and its folder.
#include "model/loaded_scenario.h"

namespace {
std::string loadedPath;
}

void setLoadedScenarioPath(std::string_view path)
{
    loadedPath.assign(path);
}

const std::string& loadedScenarioPath()
{
    return loadedPath;
}

std::string getScenarioFolder()
{
    return scenarioFolderOf(loadedPath);
}

std::string scenarioFolderOf(std::string_view path)
{
    const auto cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut));
}
