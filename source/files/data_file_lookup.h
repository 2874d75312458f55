// The graphics folders of the scenario in play and the lookup of a data file (bitmap, sound,
// equipment file) by its name through them, remembered per graphics set. Names are matched
// ignoring case, so that names written on a case-blind file system still resolve. Paths are UTF-8 with "/".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The file name (after the last "/" or "\") and the name of the folder that holds it; the folder
// name is empty for "auto.sce" and for a path without folder.
std::pair<std::string, std::string> splitScenarioPath(std::string_view path);

// Selects the graphics set of a scenario title (empty: the program's own folders) and the name of
// the folder the scenario came from; a new title empties the remembered answers. A title or folder
// name that is not one plain file name selects nothing of its own.
void selectGraphicsFolder(std::string_view title, std::string_view folderName);
// The scenario start year used by the year folders.
const std::string& currentGraphicsSet();

struct DataFileResult {
    bool found = false;
    std::string path;        // the file found; "missing" when none
    int folderIndex = 9;     // 0..9 in the lookup order; 9 when not found
    bool prefixMissing = false;
};
// Looks `name` ("file" or "Subfolder/file") up in the folders in order (the scenario's graphics,
// the override and graphics sets by full and short title, the active scenario folder, the year folders when asked, the
// override folder, the graphics folder). With a prefix ("d3_" and "s_d3_" are required, any other
// is preferred where the plain file is), the prefixed file is sought as the rules say.
DataFileResult findDataFile(std::string_view name, std::string_view prefix = {}, bool useYearFolders = false);
// The short form for the equipment files: true with the path of the first folder that holds it.
bool findDataFile(std::string_view name, std::string& foundPath);

// True when the remembered answers hold prefix + name + ".png" or ".bmp" as found; no disk access.
bool hasBitmapFile(std::string_view name, std::string_view prefix);
// name + ".bmp" in the graphics folders, tested on disk.
bool bitmapFileExists(std::string_view name);

// The folder of `base` named after the latest year up to the scenario's start year + 1 (down to
// -3000), with "/"; `base` itself when there is none. Reads the folder once.
std::string yearFolder(const std::string& base);

// Tests: folders searched instead of the graphics folders, ranked 0, 1, 2 … by their place
// (empty list: back to the graphics folders).
void setDataFileFolders(std::vector<std::filesystem::path> folders);
// Forgets every remembered answer and folder listing.
void clearDataFileIndex();
