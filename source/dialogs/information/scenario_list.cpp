// The scenario browser's list and description text.
#include "dialogs/information/scenario_list.h"

#include "base/file_names.h"
#include "files/program_folders.h"
#include "files/scenario_loading.h"
#include "platform/folders.h"

#include <algorithm>
#include <cstring>
#include <cctype>
#include <filesystem>
#include <unordered_map>

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int compareIgnoringCase(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Probe answers by path, size and write time: a browser made again (a row click, another
// folder and back) reads only the files that changed.
struct ProbeKey {
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const ProbeKey&) const = default;
};
struct CachedProbe {
    ProbeKey key;
    int sizeClass = 0;
};
constexpr std::size_t kProbeCacheLimit = 8192;
std::unordered_map<std::string, CachedProbe>& probeCache()
{
    static std::unordered_map<std::string, CachedProbe> cache;
    return cache;
}

int cachedProbe(const std::string& path)
{
    std::error_code error;
    ProbeKey key{path, std::filesystem::file_size(path, error), {}};
    if (!error)
        key.written = std::filesystem::last_write_time(path, error);
    if (error)
        return probeScenarioFile(path);
    auto& cache = probeCache();
    if (const auto found = cache.find(path); found != cache.end() && found->second.key == key)
        return found->second.sizeClass;
    const int sizeClass = probeScenarioFile(path);
    if (cache.size() >= kProbeCacheLimit)
        cache.clear();
    cache[path] = CachedProbe{std::move(key), sizeClass};
    return sizeClass;
}

// The entry of a scenario file when the probe takes it.
bool probedEntry(const std::string& path, ScenarioEntry& entry)
{
    if (!isSupportedPathLength(path))
        return false;
    const int sizeClass = cachedProbe(path);
    if (sizeClass == 0)
        return false;
    entry.path = path;
    entry.fileClass = sizeClass - 1;
    entry.currentFormat = sizeClass == 3 ? 1 : 0;
    return true;
}

// The file "<dir>.sce" (any case) inside `folder`, or empty.
std::string ownScenarioFile(const std::string& folder, const std::string& dir)
{
    const std::string wanted = dir + ".sce";
    for (const platform::FolderEntry& entry : platform::listFolder(folder, wanted))
        if (!entry.isFolder && sameIgnoringCase(entry.name, wanted))
            return entry.name;
    return {};
}

}  // namespace

void clearScenarioProbeCache() { probeCache().clear(); }

std::string scenarioDisplayName(std::string_view name) { return titleWithoutVersion(stripFileExtension(name)); }

void scanScenarioFolder(const std::string& base, const std::string& sub, std::vector<ScenarioEntry>& entries)
{
    // The sub-folder name comes from a setting or a folder name: one plain component only.
    if (base.empty() || !isSafeFileName(sub))
        return;
    const std::string folder = (base.back() == '/' ? base : base + "/") + sub + "/";
    if (!isSupportedPathLength(folder))
        return;
    const std::vector<platform::FolderEntry> listing = platform::listFolder(folder);
    for (const platform::FolderEntry& file : listing) {
        if (file.isFolder || file.name.size() < 4 || !sameIgnoringCase(file.name.substr(file.name.size() - 4), ".sce"))
            continue;
        ScenarioEntry entry;
        if (!probedEntry(folder + file.name, entry))
            continue;
        entry.fileName = file.name;
        entry.folder = folder;
        entry.displayName = scenarioDisplayName(file.name);
        entry.lastWriteTime = file.lastWriteTime;
        entries.push_back(std::move(entry));
    }
    for (const platform::FolderEntry& dir : listing) {
        if (!dir.isFolder || dir.name.empty() || dir.name.front() == '.')
            continue;
        const std::string inner = folder + dir.name + "/";
        const std::string own = ownScenarioFile(inner, dir.name);
        ScenarioEntry entry;
        if (own.empty() || !probedEntry(inner + own, entry))
            continue;
        entry.fileName = dir.name;
        entry.folder = folder + dir.name;
        entry.displayName = scenarioDisplayName(dir.name);
        entry.lastWriteTime = dir.lastWriteTime;
        entries.push_back(std::move(entry));
    }
}

bool compareScenarioEntries(const ScenarioEntry& a, const ScenarioEntry& b)
{
    if (const int names = compareIgnoringCase(a.fileName, b.fileName); names != 0)
        return names < 0;
    if (a.lastWriteTime != b.lastWriteTime)
        return a.lastWriteTime < b.lastWriteTime;
    return a.path < b.path;
}

std::vector<ScenarioEntry> buildScenarioList(const std::string& sub, const std::vector<WorkshopScenario>& workshop)
{
    std::vector<ScenarioEntry> entries;
    scanScenarioFolder(userScenariosFolder(), sub, entries);
    scanScenarioFolder(installScenariosFolder(), sub, entries);
    for (const WorkshopScenario& item : workshop) {
        // The item's description file is outside input: its file name stays inside its folder.
        if (!sameIgnoringCase(item.folderName, sub) || item.installFolder.empty() || !isSafeFileName(item.fileName))
            continue;
        const std::string folder = item.installFolder.back() == '/' ? item.installFolder : item.installFolder + "/";
        ScenarioEntry entry;
        if (!probedEntry(folder + item.fileName, entry))
            continue;
        entry.fileName = item.fileName;
        entry.folder = item.installFolder;
        entry.displayName = scenarioDisplayName(item.fileName) + " *S*";
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), compareScenarioEntries);
    // Of a run of one display name the last stays: the newest of equal file names.
    std::vector<ScenarioEntry> listed;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (i + 1 == entries.size() || entries[i + 1].displayName != entries[i].displayName)
            listed.push_back(std::move(entries[i]));
    return listed;
}

std::vector<DescriptionLine> wrapDescription(std::string_view text, int width, int minLines)
{
    width = std::max(width, 1);
    text = text.substr(0, std::min(text.size(), kDescriptionTextLimit));
    if (const std::size_t end = text.find('\0'); end != std::string_view::npos)
        text = text.substr(0, end);
    const int size = static_cast<int>(text.size());
    std::vector<DescriptionLine> lines;
    // Prose fills most of each line: room for lines three quarters full, so the list seldom grows.
    lines.reserve(static_cast<std::size_t>(size / std::max(1, width * 3 / 4) + 1));
    // The next return and the next bar at or after `pos`, found once and kept until passed:
    // searching each line's reach again would read most of the text twice over.
    const auto nextOf = [&](char c, int from) {
        const void* found = std::memchr(text.data() + from, c, static_cast<std::size_t>(size - from));
        return found == nullptr ? size : static_cast<int>(static_cast<const char*>(found) - text.data());
    };
    int nextReturn = -1;
    int nextBar = -1;
    int pos = 0;
    for (;;) {
        // The part of the text this line can reach: running out of it ends the text.
        const int span = std::min(width, size - pos);
        const char* const at = text.data() + pos;
        if (nextReturn < pos)
            nextReturn = nextOf('\r', pos);
        if (nextBar < pos)
            nextBar = nextOf('|', pos);
        // The first return or bar within reach breaks the line there; a bar breaks it as in every
        // other text of the game.
        const int stop = std::min(span, std::min(nextReturn, nextBar) - pos);
        if (stop < span) {
            lines.push_back({pos, stop});
            // The return and the line feed after it; a lone return at the end stops there.
            pos = at[stop] == '\r' ? std::min(pos + stop + 2, size) : pos + stop + 1;
            continue;
        }
        if (span < width) {
            lines.push_back({pos, span});
            break;
        }
        // A full line breaks after its last word: at the last blank that follows a non-blank.
        int mark = span - 1;
        while (mark > 0 && (at[mark] != ' ' || at[mark - 1] == ' '))
            --mark;
        lines.push_back({pos, mark > 0 ? mark : width});
        pos += mark > 0 ? mark + 1 : width;
    }
    while (lines.size() < static_cast<std::size_t>(std::max(minLines, 1)))
        lines.push_back(DescriptionLine{0, 0});
    return lines;
}
