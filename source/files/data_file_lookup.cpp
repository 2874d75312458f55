// The graphics folders of the scenario in play and the lookup of data files through them.
#include "files/data_file_lookup.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "base/file_names.h"
#include "files/program_folders.h"
#include "model/scenario_state.h"

namespace fs = std::filesystem;

namespace {

// Resolves data file names to paths by trying a ranked list of folders and remembering the
// answers, misses included. selectGraphicsFolder fills the shared folder strings, searchOrder
// turns them, or the test folders, into ranked candidates, and fileIn checks a name in one
// candidate through a listing read once per folder. findDataFile joins these steps and keeps its
// answers in dataFileIndex, which hasBitmapFile reads without searching. Files added to a folder
// already listed are not seen until clearDataFileIndex runs.
struct GraphicsFolders {
    // Differs from the empty title, so that a first selectGraphicsFolder call with an empty title
    // still fills in the folders instead of returning early.
    std::string set = "zzzz";
    std::string scenarioFolderName;
    std::string scenarioGraphics;
    std::string graphics;
    std::string override_;
    std::string graphicsSet;
    std::string overrideSet;
    std::string graphicsShortSet;
    std::string overrideShortSet;
};
GraphicsFolders folders;
std::vector<fs::path> testFolders;

struct Entry {
    int folderIndex = 9;
    std::string path;  // empty: looked up, answer stored under another key
};
std::unordered_map<std::string, Entry> dataFileIndex;
// Lower-cased name -> real name, per folder read.
std::unordered_map<std::string, std::unordered_map<std::string, std::string>> folderListings;

constexpr std::string_view kMissing = "missing";

fs::path pathOf(std::string_view utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Changes only A to Z. The bytes of other UTF-8 letters stay as they are, so those letters must
// match in case.
std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

const std::unordered_map<std::string, std::string>& listing(const std::string& folder)
{
    // The entry is added before the folder is read, so a folder that cannot be read keeps an empty
    // listing and is not tried again until the listings are cleared. The returned reference stays
    // valid while other folders are added, because unordered_map does not move its elements.
    auto [it, added] = folderListings.try_emplace(folder);
    if (added) {
        std::error_code error;
        for (fs::directory_iterator entry(pathOf(folder), error), end; !error && entry != end; entry.increment(error)) {
            const std::u8string name = entry->path().filename().u8string();
            const std::string text(name.begin(), name.end());
            // Of names that differ only in case the first one read stays, and the directory
            // iterator promises no order.
            it->second.try_emplace(lower(text), text);
        }
    }
    return it->second;
}

// The regular file `name` in `folder` (with "/"), its case ignored. A name may lead through
// subfolders ("Cursors/cursor1.cur"), each a plain name whose case is ignored as well.
std::optional<std::string> fileIn(const std::string& folder, std::string_view name)
{
    // Takes off one folder level per call: "Cursors/cursor1.cur" in "g/" finds the real name, say
    // "cursors", and goes on with "cursor1.cur" in "g/cursors/". Each part must pass
    // isSafeFileName before it is looked up.
    if (const std::size_t slash = name.find('/'); slash != std::string_view::npos && !folder.empty()) {
        const std::string_view sub = name.substr(0, slash);
        if (!isSafeFileName(sub)) {
            return std::nullopt;
        }
        const auto& names = listing(folder);
        const auto it = names.find(lower(sub));
        if (it == names.end()) {
            return std::nullopt;
        }
        return fileIn(folder + it->second + "/", name.substr(slash + 1));
    }
    if (folder.empty() || !isSafeFileName(name)) {
        return std::nullopt;
    }
    const auto& names = listing(folder);
    const auto it = names.find(lower(name));
    if (it == names.end()) {
        return std::nullopt;
    }
    const std::string path = folder + it->second;
    std::error_code error;
    // The listing holds folders too and may be older than the disk, so the entry is tested again
    // here.
    if (!isSupportedPathLength(path) || !fs::is_regular_file(pathOf(path), error)) {
        return std::nullopt;
    }
    return path;
}

std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// What the title is without a version suffix " v...".
std::string shortTitle(std::string_view title)
{
    std::string text(title.substr(0, std::min<std::size_t>(title.size(), 131)));
    // "Kursk v.2" becomes "Kursk", while "Kursk v2" stays whole because the dot is part of the
    // search. A match at the very start is ignored, as it would leave an empty name.
    const std::size_t at = text.find(" v.");
    if (at != std::string::npos && at != 0) {
        text.resize(at);
    }
    return text;
}

struct Candidate {
    int index;
    std::string folder;
};

std::vector<Candidate> searchOrder(bool useYearFolders)
{
    std::vector<Candidate> order;
    if (!testFolders.empty()) {
        // Test folders rank by their place in the list, so the ranks between them can be tested.
        for (const fs::path& folder : testFolders) {
            const std::u8string text = folder.u8string();
            // With ten test folders the last two both get rank 8, which leaves 9 for a file that
            // is not found.
            const int rank = std::min(static_cast<int>(order.size()), 8);
            order.push_back({rank, withSlash(std::string(text.begin(), text.end()))});
        }
        return order;
    }
    const GraphicsFolders& f = folders;
    order.push_back({0, f.scenarioGraphics});
    // Without a usable title the set folders equal their base folders. Leaving them out here keeps
    // a file from the override folder at its own rank 8 instead of 1; the next three tests do the
    // same for their folders.
    if (f.overrideSet != f.override_) {
        order.push_back({1, f.overrideSet});
    }
    if (f.graphicsSet != f.graphics) {
        order.push_back({2, f.graphicsSet});
    }
    if (f.overrideShortSet != f.override_) {
        order.push_back({3, f.overrideShortSet});
    }
    if (f.graphicsShortSet != f.graphics) {
        order.push_back({4, f.graphicsShortSet});
    }
    order.push_back({5, withSlash(getActiveScenarioFolder().substr(0, 261))});
    // yearFolder gives back its base when no year fits, so a file lying directly in the override
    // folder may then be reported with rank 6 instead of 8.
    if (useYearFolders) {
        order.push_back({6, yearFolder(f.override_)});
        order.push_back({7, yearFolder(f.graphics)});
    }
    order.push_back({8, f.override_});
    order.push_back({9, f.graphics});
    return order;
}

}  // namespace

// "Scenarios/East/a.sce" gives "a.sce" and "East": only the innermost folder is named.
std::pair<std::string, std::string> splitScenarioPath(std::string_view path)
{
    const std::size_t last = path.find_last_of("/\\");
    const std::string file(last == std::string_view::npos ? path : path.substr(last + 1));
    if (file == "auto.sce" || last == std::string_view::npos) {
        return {file, {}};
    }
    const std::string_view folder = path.substr(0, last);
    const std::size_t before = folder.find_last_of("/\\");
    return {file, std::string(before == std::string_view::npos ? folder : folder.substr(before + 1))};
}

void selectGraphicsFolder(std::string_view title, std::string_view folderName)
{
    if (title == folders.set) {
        return;
    }
    // The title is kept as given, even when it fails the name check below, so that the same title
    // returns early next time.
    folders.set = std::string(title);
    clearDataFileIndex();
    folders.graphics = installGraphicsFolderPath();
    folders.override_ = userGraphicsOverridePath();
    // Titles and folder names come from files: one plain name each, or none.
    const std::string safeTitle = isSafeFileName(title) ? std::string(title) : std::string();
    const std::string safeFolder = isSafeFileName(folderName) ? std::string(folderName) : std::string();
    folders.scenarioFolderName = safeFolder;
    if (safeTitle.empty()) {
        folders.scenarioGraphics = installScenariosFolder();
        // Equal strings tell searchOrder and bitmapFileExists that there are no set folders to
        // add.
        folders.graphicsSet = folders.graphicsShortSet = folders.graphics;
        folders.overrideSet = folders.overrideShortSet = folders.override_;
        return;
    }
    const std::string shortName = shortTitle(safeTitle);
    // Title "Kursk v.2" from folder "East" gives "East/Kursk v.2/" under the scenarios folder,
    // "Kursk v.2/" for the full sets and "Kursk/" for the short ones.
    folders.scenarioGraphics =
        installScenariosFolder() + (safeFolder.empty() ? std::string() : safeFolder + "/") + safeTitle + "/";
    folders.graphicsSet = folders.graphics + safeTitle + "/";
    folders.overrideSet = folders.override_ + safeTitle + "/";
    folders.graphicsShortSet = folders.graphics + shortName + "/";
    folders.overrideShortSet = folders.override_ + shortName + "/";
}

const std::string& currentGraphicsSet()
{
    return folders.set;
}

DataFileResult findDataFile(std::string_view name, std::string_view prefix, bool useYearFolders)
{
    const std::string plainKey(name);
    const std::string key = prefix.empty() ? plainKey : std::string(prefix) + plainKey;
    // Adds an entry with an empty path when the key is new, and an empty path leads to a search.
    Entry& known = dataFileIndex[key];
    if (!known.path.empty()) {
        return {known.path != kMissing, known.path, known.folderIndex, false};
    }
    const bool required = prefix == "d3_" || prefix == "s_d3_";
    for (const Candidate& candidate : searchOrder(useYearFolders)) {
        std::optional<std::string> found;
        bool prefixed = !prefix.empty();
        bool prefixMissing = false;
        if (required) {
            found = fileIn(candidate.folder, key);
        } else {
            // The plain file decides the folder, and the prefixed one counts only beside it. If
            // rank 2 holds just the plain file and rank 9 holds both, the plain file of rank 2 is
            // the answer, with prefixMissing set.
            found = fileIn(candidate.folder, plainKey);
            prefixed = false;
            if (found && !prefix.empty()) {
                if (auto withPrefix = fileIn(candidate.folder, key)) {
                    found = withPrefix;
                    prefixed = true;
                } else {
                    prefixMissing = true;
                }
            }
        }
        if (found) {
            // A plain file found for a prefixed request is stored under the plain name. The
            // prefixed entry stays empty, so the next such request searches again and reports
            // prefixMissing again.
            dataFileIndex[prefixed ? key : plainKey] = {candidate.index, *found};
            return {true, *found, candidate.index, prefixMissing};
        }
    }
    dataFileIndex[required ? key : plainKey] = {9, std::string(kMissing)};
    return {false, std::string(kMissing), 9, false};
}

// On a miss foundPath is emptied and does not receive the "missing" marker.
bool findDataFile(std::string_view name, std::string& foundPath)
{
    const DataFileResult result = findDataFile(name);
    foundPath = result.found ? result.path : std::string();
    return result.found;
}

bool hasBitmapFile(std::string_view name, std::string_view prefix)
{
    const std::string key = std::string(prefix) + std::string(name);
    for (const char* extension : {".png", ".bmp"}) {
        // Uses find because operator[] would add an empty entry for a name nobody looked up.
        const auto it = dataFileIndex.find(key + extension);
        if (it != dataFileIndex.end() && it->second.path != kMissing) {
            return true;
        }
    }
    return false;
}

// Leaves dataFileIndex alone but shares the folder listings. Outside tests, the active scenario
// folder and the year folders are not searched.
bool bitmapFileExists(std::string_view name)
{
    const std::string file = std::string(name) + ".bmp";
    if (!testFolders.empty()) {
        const std::vector<Candidate> order = searchOrder(false);
        return std::any_of(order.begin(), order.end(),
                           [&](const Candidate& c) { return fileIn(c.folder, file).has_value(); });
    }
    const GraphicsFolders& f = folders;
    std::vector<std::string> order{f.scenarioGraphics, f.overrideSet, f.graphicsSet};
    if (f.graphicsSet != f.graphicsShortSet) {
        order.push_back(f.overrideShortSet);
        order.push_back(f.graphicsShortSet);
    }
    order.push_back(f.override_);
    order.push_back(f.graphics);
    return std::any_of(order.begin(), order.end(), [&](const std::string& folder) { return fileIn(folder, file).has_value(); });
}

// With start year 1943 and folders "1939", "1944" and "1950", the limit is 1944 and the result is
// base + "1944/".
std::string yearFolder(const std::string& base)
{
    // The newest year up to startYear + 1; a start year below -3001 tries nothing newer than -3000.
    const long newest = std::max<long>(scenarioCalendar.startYear, -3001) + 1;
    std::optional<long> best;
    std::string bestName;
    for (const auto& [lowered, real] : listing(base)) {
        long year = 0;
        const auto [end, error] = std::from_chars(real.data(), real.data() + real.size(), year);
        // Only the plain decimal form of a number names a year folder.
        if (error != std::errc() || end != real.data() + real.size() || std::to_string(year) != real) {
            continue;
        }
        std::error_code fsError;
        // The disk is asked last, only for a year that is in range and later than the best so far.
        if (year <= newest && year >= -3000 && (!best || year > *best) && fs::exists(pathOf(base + real), fsError)) {
            best = year;
            bestName = real;
        }
    }
    return best ? base + bestName + "/" : base;
}

void setDataFileFolders(std::vector<fs::path> list)
{
    testFolders = std::move(list);
    // Remembered answers come from the previous folders and would otherwise still be returned.
    clearDataFileIndex();
}

void clearDataFileIndex()
{
    dataFileIndex.clear();
    folderListings.clear();
}
