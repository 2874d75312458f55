// The loaded scenario's path, kept from start-up on.
#include "app/scenario_path.h"

namespace {

// Keeps one path string, built on first use, that the setter replaces and the folder helper cuts
// up.
std::string& scenarioPath()
{
    static std::string path;
    return path;
}

}  // namespace

const std::string& loadedScenarioPath()
{
    return scenarioPath();
}

void setLoadedScenarioPath(std::string_view path)
{
    scenarioPath().assign(path);
}

std::string getScenarioFolder()
{
    const std::string& path = scenarioPath();
    const std::size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos)
        return {};
    // A separator at index 0 is the root itself: "/a.sce" gives "/", not "".
    if (cut == 0)
        return path.substr(0, 1);
    return path.substr(0, cut);
}
