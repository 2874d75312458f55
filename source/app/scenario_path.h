// The path of the scenario file loaded last, and the folder it is in.
#pragma once

#include <string>
#include <string_view>

// Empty until a scenario is loaded.
const std::string& loadedScenarioPath();
void setLoadedScenarioPath(std::string_view path);

// The folder part of the loaded scenario's path without its final separator ('/' or '\'); "" when
// the path names no folder. A file directly in the root folder gives the root ("/").
std::string getScenarioFolder();
