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
    const auto cut = loadedPath.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : loadedPath.substr(0, cut);
}
