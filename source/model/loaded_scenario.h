// The path of the scenario that was loaded last, and its folder: the program's one store of it,
// which the game files set as they load and the shell reads.
#pragma once

#include <string>
#include <string_view>

void setLoadedScenarioPath(std::string_view path);
const std::string& loadedScenarioPath();
// The directory part of that path without the final separator ("\" or "/"); empty when none.
std::string getScenarioFolder();
// The directory part of any path, by the same rule.
std::string scenarioFolderOf(std::string_view path);
