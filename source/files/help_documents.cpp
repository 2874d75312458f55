// A scenario's help documents: files named after its title beside it, in seven formats.
#include "files/help_documents.h"

#include "base/file_names.h"
#include "base/game_host.h"
#include "model/scenario_state.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kExtensions[] = {"htm", "pdf", "rtf", "doc", "txt", "xls", "ppt"};
constexpr int kExtensionCount = 7;
constexpr int kShortTitleBase = 10;  // positions of the documents named by the short title

}  // namespace

bool helpFileExists(std::string& path, const std::filesystem::path& folder, std::string_view name,
                    std::string_view extension)
{
    path.clear();
    std::string fileName(name);
    fileName += '.';
    fileName += extension;
    if (!isSafeFileName(fileName) || name.empty()) {
        return false;
    }
    const std::string candidate = (folder / fileName).string();
    if (!isSupportedPathLength(candidate)) {
        return false;
    }
    path = candidate;
    std::error_code error;
    return std::filesystem::is_regular_file(candidate, error);
}

bool findHelpDocument(const std::filesystem::path& folder, std::string_view title, std::string& path, int& position)
{
    const std::string shortTitle = titleWithoutVersion(title);
    const int previous = position;
    for (int k = 0; k < kExtensionCount; ++k) {
        if (previous < k && helpFileExists(path, folder, title, kExtensions[k])) {
            position = k;
            return true;
        }
    }
    // A title without a version names the same files again: a first search ends here.
    if (previous < 0 && shortTitle == title) {
        position = -1;
        return false;
    }
    for (int k = 0; k < kExtensionCount; ++k) {
        const int candidate = kShortTitleBase + k;
        if (previous < candidate && previous != k && helpFileExists(path, folder, shortTitle, kExtensions[k])) {
            position = candidate;
            return true;
        }
    }
    position = -1;
    return false;
}

bool openHelpDocument(const std::filesystem::path& folder, std::string_view title)
{
    // A title without a version suffix names the same files twice; each is opened once.
    std::vector<std::string> opened;
    std::string path;
    int position = -1;
    while (findHelpDocument(folder, title, path, position)) {
        if (std::find(opened.begin(), opened.end(), path) == opened.end()) {
            opened.push_back(path);
            gameHost().openDocument(path);
        }
    }
    return true;
}

bool findHelpDocument(std::string_view title, std::string& path, int& position)
{
    return findHelpDocument(std::filesystem::path(getActiveScenarioFolder()), title, path, position);
}

bool openHelpDocument(std::string_view title)
{
    return openHelpDocument(std::filesystem::path(getActiveScenarioFolder()), title);
}
