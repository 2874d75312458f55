// Finding a data file of the scenario by name in the data folders, with a cache of the answers.
#include "files/data_file_lookup.h"

#include <system_error>
#include <unordered_map>

#include "files/file_names.h"
#include "model/scenario_state.h"

namespace {

std::vector<std::filesystem::path> configuredFolders;
// Name -> found path, or "" for a name found nowhere.
std::unordered_map<std::string, std::string> dataFileIndex;

std::vector<std::filesystem::path> searchFolders() {
    if (!configuredFolders.empty()) {
        return configuredFolders;
    }
    const std::string& active = getActiveScenarioFolder();
    if (active.empty()) {
        return {};
    }
    return {std::filesystem::path(active)};
}

}  // namespace

void setDataFileFolders(std::vector<std::filesystem::path> folders) {
    configuredFolders = std::move(folders);
    dataFileIndex.clear();
}

void clearDataFileIndex() {
    dataFileIndex.clear();
}

bool findDataFile(std::string_view name, std::string& foundPath) {
    foundPath.clear();
    if (!isSafeFileName(name)) {
        return false;
    }
    const std::string key(name);
    if (const auto known = dataFileIndex.find(key); known != dataFileIndex.end()) {
        foundPath = known->second;
        return !foundPath.empty();
    }
    for (const std::filesystem::path& folder : searchFolders()) {
        const std::string candidate = (folder / key).string();
        std::error_code error;
        if (isSupportedPathLength(candidate) && std::filesystem::is_regular_file(candidate, error)) {
            foundPath = candidate;
            break;
        }
    }
    dataFileIndex[key] = foundPath;
    return !foundPath.empty();
}
