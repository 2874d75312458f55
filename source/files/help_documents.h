// A scenario's help documents: files named after its title beside it, in seven formats.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Builds folder/name.extension into `path` and tells whether it is an existing regular file.
// A name that is not a safe file name, or a path longer than kMaxPathLength, is never a document.
bool helpFileExists(std::string& path, const std::filesystem::path& folder, std::string_view name,
                    std::string_view extension);

// Finds the next help document of the scenario `title` in `folder` after `position` (-1 to start):
// the title with "htm", "pdf", "rtf", "doc", "txt", "xls", "ppt" (positions 0 to 6), then the title
// without its version suffix (" v." and what follows), positions 10 to 16, skipping the same extension as the
// position just returned. On success `position` and `path` name the document; otherwise position
// becomes -1. Calls with the returned position enumerate the documents.
bool findHelpDocument(const std::filesystem::path& folder, std::string_view title, std::string& path, int& position);

// Opens every help document of the scenario once, through the desktop service of gameHost().
// Always true; a document that cannot be opened is passed over.
bool openHelpDocument(const std::filesystem::path& folder, std::string_view title);

// The same in the active scenario folder (getActiveScenarioFolder), as the description and
// briefing dialogs use them.
bool findHelpDocument(std::string_view title, std::string& path, int& position);
bool openHelpDocument(std::string_view title);
