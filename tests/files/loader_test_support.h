// A small game for the loader tests, a copy of every stored field to compare with, and old-version
// files made from the item layout.
#pragma once

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include "files/game_file_layout.h"
#include "files/game_saves.h"
#include "files/load_settings.h"
#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "files_test_support.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/lift_log.h"
#include "model/play_state.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace loader_test {

// A 100 x 60 map, one unit per force in a formation, a little of everything else.
inline void buildGame()
{
    newScenario();
    zarvonne::test::ScenarioBuilder builder(99, 59);
    std::strcpy(scenarioFile.header.name, "Loader Scenario");
    std::strcpy(scenarioFile.header.description, "A loading test.");
    CUnitType* first = builder.addUnit(0, 3, 4);
    CUnitType* second = builder.addUnit(1, 5, 6);
    builder.inFormation(first, 0).inFormation(second, 3);
    // Names without bytes after their end: the writer stores the texts so.
    std::memset(first->name, 0, sizeof first->name);
    std::memset(second->name, 0, sizeof second->name);
    std::memset(formationTable[0][0].name, 0, sizeof formationTable[0][0].name);
    std::memset(formationTable[1][3].name, 0, sizeof formationTable[1][3].name);
    setUnitName(first, "First");
    setUnitName(second, "Second");
    first->movementLeft = 120;
    copyBoundedText(formationTable[0][0].name, sizeof formationTable[0][0].name, "First Army");
    eventTable[2].trigger = 1;
    eventTable[2].effect = 5;
    std::strcpy(eventTable[2].news, "News");
    supplyPoints[0][0] = {10, 11, 100};
    scenarioCalendar = {2, 12, 5, 6, 1944, 3, 20};
    scenarioVariables.roadCost = 4;
    gameOptions.option[kOptionFogOfWar] = 1;
    std::strcpy(messageLogLines[0], "log");
    messageLogLineCount = 1;
    playbackRecordCount = 2;
    playbackRecords[1].unit = 10000;
    liftLog.count = 1;
    liftLog.entries[0] = {0, 5};
    rndState = 4242;
    selectedUnit = second;
    selectedFormation = &formationTable[1][3];
    unitPanelUnit = first;
    currentSide = 1;
    firstSide = 0;
    computerSides = 2;
    turnRoundsUsed = 3;
    headlessHost().clear();
}

// Something else in every table, so that a load that fails to fill one shows.
inline void scrambleGame()
{
    newScenario();
    zarvonne::test::ScenarioBuilder builder(39, 39);
    builder.addUnit(0, 1, 1);
    setUnitName(unitAt(0), "Scrambled");
    rndState = 1;
    headlessHost().clear();
}

class Snapshot {
public:
    static Snapshot take()
    {
        Snapshot s;
        for (const GameFileField& field : gameFileFields()) {
            if (field.memory != nullptr) {
                const auto bytes = field.memory();
                s.bytes_[std::string(field.name)] = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
            }
        }
        return s;
    }
    // Offset of the first byte that differs, or -1.
    long firstDifference(const GameFileField& field) const
    {
        const auto bytes = field.memory();
        const auto& saved = bytes_.at(std::string(field.name));
        for (std::size_t i = 0; i < saved.size() && i < bytes.size(); ++i) {
            if (saved[i] != bytes[i]) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }
    bool sameAs(const GameFileField& field) const
    {
        const auto bytes = field.memory();
        const auto& saved = bytes_.at(std::string(field.name));
        return saved.size() == bytes.size() && std::memcmp(saved.data(), bytes.data(), saved.size()) == 0;
    }

private:
    std::map<std::string, std::vector<std::uint8_t>> bytes_;
};

// The logical bytes of a file of `target`: a header of the version's form, the summary it has,
// then every present field of the item layout as zeros, except where `patch` says otherwise.
struct FileImage {
    std::vector<std::uint8_t> bytes;
    std::map<int, std::size_t> itemOffset;          // first byte of each item
    std::map<std::string, std::size_t> fieldOffset;  // first byte of each present field
};

inline FileImage zeroFileImage(const FileTarget& target, const char* magic, bool withGameTail)
{
    FileImage image;
    const bool oldHeader = target.version < 47 || (target.version >= 57 && target.version <= 62);
    const std::size_t headerSize = oldHeader ? 33100 : sizeof(ScenarioHeader);
    image.bytes.assign(std::max<std::size_t>(headerSize, 300), 0);
    image.bytes.resize(headerSize);
    std::memcpy(image.bytes.data(), magic, std::strlen(magic));
    std::memcpy(image.bytes.data() + 284, &target.version, 4);
    for (const GameFileField& field : gameFileFields()) {
        if (field.item == 1 || (field.part == FilePart::gameTail && !withGameTail)) {
            continue;
        }
        std::size_t size = 0;
        if (field.item == 2) {
            size = target.version >= 149 ? sizeof(ScenarioSummary) : target.version == 148 ? 184 : 0;
        } else if (field.kind == ItemKind::reportBlocks) {
            size = 0;  // the counts are zero
        } else {
            size = fieldSize(field, target);
        }
        if (!image.itemOffset.contains(field.item)) {
            image.itemOffset[field.item] = image.bytes.size();
        }
        if (size != 0) {
            image.fieldOffset[std::string(field.name)] = image.bytes.size();
        }
        image.bytes.resize(image.bytes.size() + size, 0);
        if (field.item == 46 && target.version == 141) {
            image.bytes.resize(image.bytes.size() + sizeof unitColorSets, 0);
        }
    }
    return image;
}

template <typename T>
void put(FileImage& image, std::size_t offset, const T& value)
{
    std::memcpy(image.bytes.data() + offset, &value, sizeof value);
}

inline bool writeGzip(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::size_t length)
{
    gzFile out = gzopen(path.c_str(), "wb1");
    if (out == nullptr) {
        return false;
    }
    bool ok = true;
    for (std::size_t at = 0; at < length && ok; at += 1 << 24) {
        const std::size_t n = std::min<std::size_t>(length - at, 1 << 24);
        ok = gzwrite(out, bytes.data() + at, static_cast<unsigned>(n)) == static_cast<int>(n);
    }
    return gzclose(out) == Z_OK && ok;
}

inline bool writeGzip(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    return writeGzip(path, bytes, bytes.size());
}

// The small game written as `type` in the plain or gzip encoding: the file's bytes.
inline std::vector<std::uint8_t> writtenGame(const std::filesystem::path& path, int type, bool plain)
{
    buildGame();
    setUseOldSave(plain);
    const bool written = writeGameFile(type, path);
    setUseOldSave(false);
    EXPECT_TRUE(written);
    return files_test::readWholeFile(path);
}

// Loads `path` over the small game with one marked unit and checks that the load fails and the
// game stays; with `withAlert` whether the failure showed an alert, with `logged` that a log line
// names where the file went wrong.
inline void expectRefused(const std::filesystem::path& path, int mode, const std::string& what,
                          std::optional<bool> withAlert = std::nullopt, bool logged = false)
{
    buildGame();
    setUnitName(unitAt(7), "Still Here");
    EXPECT_FALSE(loadScenarioFile(path.string(), mode)) << what;
    EXPECT_EQ(unitName(unitAt(7)), "Still Here") << what;
    EXPECT_EQ(unitName(unitAt(0)), "First") << what;
    EXPECT_EQ(mapMaxColumn, 99) << what;
    EXPECT_EQ(std::string(scenarioFile.header.name), "Loader Scenario") << what;
    if (withAlert.has_value()) {
        EXPECT_EQ(!headlessHost().alerts.empty(), *withAlert) << what;
    }
    if (logged) {
        bool named = false;
        for (const auto& entry : headlessHost().log) {
            named |= entry.line.find("Not loadable:") != std::string::npos ||
                     entry.line.find("out of range") != std::string::npos;
        }
        EXPECT_TRUE(named) << what << ": no log line names where the file went wrong";
    }
}

}  // namespace loader_test
