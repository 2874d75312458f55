// The scenario browser's list and description text: the scenarios of one sub-folder of the
// scenario folders (files, scenario folders and subscribed Workshop items), their order and
// de-duplication, and the description wrapped into lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One listed scenario.
struct ScenarioEntry {
    std::string fileName;     // the file's name; a scenario folder's name; a Workshop item's file
    std::string displayName;  // what the list shows
    std::string folder;       // the folder that holds the file
    std::string path;         // the scenario file
    int fileClass = 0;        // the probe's size class minus 1 (0 normal, 1 huge, 2 current)
    int currentFormat = 0;    // 1 for the current format
    std::int64_t lastWriteTime = 0;  // 0 for Workshop items
};

// A subscribed Workshop scenario as its description file names it.
struct WorkshopScenario {
    std::string installFolder;
    std::string fileName;
    std::string folderName;  // the scenario sub-folder it is listed under
};

// The name a file or scenario folder is listed under: without a three-letter extension, cut at
// its first " v." that does not begin it.
std::string scenarioDisplayName(std::string_view name);

// Appends the scenarios of base + sub: "*.sce" files (any case) and folders that hold a file of
// their own name and that extension; a file the probe refuses, a dot name, or an over-long path
// is left out.
void scanScenarioFolder(const std::string& base, const std::string& sub, std::vector<ScenarioEntry>& entries);

// Forgets the remembered probe answers (a scan then reads every file again).
void clearScenarioProbeCache();

// Name ignoring case, then older first, then path.
bool compareScenarioEntries(const ScenarioEntry& a, const ScenarioEntry& b);

// The user's then the installation's scenarios of `sub` and the Workshop items filed under it
// (marked " *S*"), sorted, one entry per display name (the last of a run, so the newest).
std::vector<ScenarioEntry> buildScenarioList(const std::string& sub, const std::vector<WorkshopScenario>& workshop);

// Line starts and lengths of a description wrapped at `width` characters: a CR ends a line (it and
// the character after it are skipped), else the last blank after a non-blank, else `width`
// characters. At least `minLines` lines (empty ones added); an empty text still gives one. Only
// the first 16,383 bytes are read: the header's field need not be terminated. The browser wraps
// at 52 and pads to 24 lines; the briefing and outcome dialogs wrap at 37 without padding.
inline constexpr int kDescriptionWidth = 52;
inline constexpr int kDescriptionMinLines = 24;
inline constexpr int kNarrowDescriptionWidth = 37;
inline constexpr std::size_t kDescriptionTextLimit = 16383;
struct DescriptionLine {
    int start = 0;
    int length = 0;
};
std::vector<DescriptionLine> wrapDescription(std::string_view text, int width = kDescriptionWidth,
                                             int minLines = kDescriptionMinLines);
