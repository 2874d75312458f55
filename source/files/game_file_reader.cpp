// Loading the whole game from a game file: the item walk, the load modes, the checks and repairs,
// and the hand-over to play.
#include "files/scenario_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "equipment/equipment_record.h"
#include "equipment/checksums.h"
#include "files/equipment_renumbering.h"
#include "files/equipment_setup.h"
#include "files/game_file_layout.h"
#include "files/game_load_resets.h"
#include "files/game_records_watch.h"
#include "files/game_state_backup.h"
#include "files/load_settings.h"
#include "files/loaded_game_checks.h"
#include "files/new_scenario.h"
#include "files/old_game_file_forms.h"
#include "files/scenario_file_stream.h"
#include "files/scenario_loading.h"
#include "files/stored_number_ranges.h"
#include "files/turn_passwords.h"
#include "model/advanced_rules.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/map_extent.h"
#include "model/play_state.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "model/stack_repair.h"
#include "model/supply_levels.h"
#include "base/text_conversion.h"
#include "base/text_helpers.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

constexpr std::string_view kStartLog = "Start    :";
// No encoding packs a block tighter than about 1,032 to 1 (the best deflate does).
constexpr std::uint64_t kLeastStoredReportBytes = sizeof(TurnReport) / 1100;

enum class Outcome {
    loaded,
    notGameFile,  // no message: the caller treats it as no game file
    tooNew,
    failed,
};

// The state of one load.
struct Load {
    ScenarioFileReader& reader;
    int mode;
    FileTarget target;
    bool ok = true;
    bool reloadEquipmentFiles = true;
    // Fields of older forms pass through here; kept from load to load.
    std::vector<std::uint8_t>& scratch;
    // How far the units and formations read differ from blank ones: the checks stop there.
    UsedRecords used = kAllRecords;
    // The last item the load began to read: the map tables are written from item 4 on, the units
    // from 5 and the formations from 6, so a file refused before them leaves those as they were.
    int itemReached = 0;
    // The copy of the open game: its units and formations are copied and made blank only when
    // the load reaches them.
    GameStateBackup& backup;
    bool recordsBlank = false;
};

std::vector<std::uint8_t>& keptScratch()
{
    static std::vector<std::uint8_t> scratch;
    return scratch;
}

bool readBytes(Load& load, const GameFileField& field, std::span<std::uint8_t> bytes)
{
    return field.kind == ItemKind::raw ? load.reader.read(bytes.data(), bytes.size())
                                       : load.reader.readBlock(bytes.data(), bytes.size());
}

// One field in the file's form into the tables.
bool readField(Load& load, const GameFileField& field)
{
    const bool current = isCurrentForm(load.target) || field.oldForm == nullptr;
    if (current && field.item != 34) {
        return readBytes(load, field, field.memory());
    }
    // Item 34 is read and dropped: the options of a game come with its game tail. The scratch
    // only grows: the read fills every byte, and zeroing a grid of an older form first would cost
    // as much again.
    const std::size_t size = fieldSize(field, load.target);
    if (load.scratch.size() < size) {
        load.scratch.resize(size);
    }
    const std::span<std::uint8_t> bytes(load.scratch.data(), size);
    if (!readBytes(load, field, bytes)) {
        return false;
    }
    if (!current) {
        field.oldForm->fromFile(load.target, bytes);
    }
    return true;
}

void logSeed(std::uint32_t state)
{
    char line[64];
    std::snprintf(line, sizeof line, "PORandomSeed : %d", static_cast<int>(state));
    gameHost().logLine(kStartLog, line);
}

void seedAfterGameTail()
{
    if (scenarioFile.game.playMode == 'y') {
        return;
    }
    const int option = randomSeedOption();
    if (option == 0) {
        rndState = rndAltState = static_cast<std::uint32_t>(gameHost().tickCount());
    } else if (option != -1) {
        rndState = static_cast<std::uint32_t>(option);
    }
    logSeed(rndState);
}

void seedForNewGame()
{
    const int option = randomSeedOption();
    if (playMode != 'y') {
        if (option == 0 || option == -1) {
            rndState = rndAltState = static_cast<std::uint32_t>(gameHost().tickCount());
        } else {
            rndState = static_cast<std::uint32_t>(option);
        }
    }
    logSeed(rndState);
}

// Each list of the file's counts as fresh reports, one block each.
bool readTurnReports(Load& load)
{
    std::uint64_t total = 0;
    for (int list = 0; list < kTurnReportLists; ++list) {
        const int count = turnReportCounts[list];
        if (count < 0 || count > kMaxTurnReportsPerList) {
            gameHost().logLine(kStartLog, "Turn report count out of range: " + std::to_string(count));
            return false;
        }
        total += static_cast<std::uint64_t>(count);
    }
    // Memory only for reports the file can hold: even a report of zeros takes this many bytes of
    // the file in either encoding.
    if (total * kLeastStoredReportBytes > load.reader.remainingFileBytes()) {
        gameHost().logLine(kStartLog, "More turn reports than the file holds: " + std::to_string(total));
        return false;
    }
    for (int list = 0; list < kTurnReportLists; ++list) {
        std::vector<TurnReport>& reports = turnReportLists[list];
        reports.reserve(reports.size() + static_cast<std::size_t>(turnReportCounts[list]));
        for (int i = 0; i < turnReportCounts[list]; ++i) {
            if (!load.reader.readBlock(&reports.emplace_back(), sizeof(TurnReport))) {
                reports.pop_back();
                return false;
            }
        }
    }
    if (load.target.version < 143) {
        for (auto& list : turnReportLists) {
            for (TurnReport& report : list) {
                prefixReportLines(report);
            }
        }
    }
    return true;
}

// How far into the map tables a file's grid goes: its stored square, and one hex more where
// the borders of the oldest files are made mutual.
MapExtent storedMapReach(const FileTarget& target)
{
    if (target.sizeClass == 0) {
        return {0, 0};
    }
    const int side = std::min(storedMapSide(target) + 1, kMapSize);
    return {side, side};
}

// How far a refused load may have written the map tables and the records.
MapExtent mapWrittenBy(const Load& load)
{
    return load.itemReached >= 4 ? storedMapReach(load.target) : MapExtent{0, 0};
}

UsedRecords recordsWrittenBy(const Load& load)
{
    const UsedRecords stored = storedRecordReach(load.target);
    UsedRecords written = kNoUsedRecords;
    for (int force = 0; force < 2; ++force) {
        written.units[force] = load.itemReached >= 5 ? stored.units[force] : 0;
        written.formations[force] = load.itemReached >= 6 ? stored.formations[force] : 0;
    }
    return written;
}

// After the last row of an item: what the item's reader does besides storing the bytes.
void afterItem(Load& load, int item)
{
    const int version = load.target.version;
    switch (item) {
    case 5: {
        // The reset left every record blank; the file wrote only the records it stores, and the
        // formations come with the next item.
        UsedRecords reach = storedRecordReach(load.target);
        reach.formations[0] = reach.formations[1] = 0;
        if (load.mode == kLoadStartScenario || load.mode == kLoadStartPbemGame) {
            for (int force = 0; force < 2; ++force) {
                for (int i = 0; i < reach.units[force]; ++i) {
                    CUnitType& unit = unitTable[force * kUnitsPerForce + i];
                    if (isOnMap(unit.column, unit.row) && unitHasEquipment(&unit) &&
                        isOnMap(unit.targetColumn, unit.targetRow)) {
                        unit.targetColumn = kOffMap;
                    }
                }
            }
        }
        load.used = usedRecordsWithin(gameRecordTables(), reach);
        checkLoadedUnits(load.used);
        break;
    }
    case 6: {
        // The unit checks may have made a last unit blank; past the units counted none changed.
        UsedRecords reach = storedRecordReach(load.target);
        reach.units[0] = load.used.units[0];
        reach.units[1] = load.used.units[1];
        load.used = usedRecordsWithin(gameRecordTables(), reach);
        // The next count starts from here, not from every stored record the read wrote.
        noteGameRecordsReach(load.used);
        checkLoadedFormations(load.used);
        break;
    }
    case 8:
        // Past the grid the file stores the reset left every head empty.
        checkLoadedStackHeads(storedMapReach(load.target));
        repairUnitLocations(load.used.units, false, storedMapReach(load.target));
        break;
    case 15:
        if (version < 104) {
            scenarioFile.block.reserved1 = 0;
        }
        renumberOldEquipment(version, load.target.zrvpNumbering, storedReplacementEntries(0), storedReplacementEntries(1),
                             load.used);
        storedReplacementEntries(0) = {};
        storedReplacementEntries(1) = {};
        break;
    case 16:
        setMapSize(loadedMapBound("map last column", mapMaxColumn), loadedMapBound("map last row", mapMaxRow));
        break;
    case 27:
        if (version < 68) {
            forceVariables.forceMoveBias[0] = forceVariables.forceMoveBias[1] = 100;
        }
        break;
    case 31:
        scenarioVariables.riversAlongEdges = 0;
        if (version >= 125 && version < 129) {
            scenarioVariables.navalAttritionDivider = 10;
        }
        break;
    case 33:
        if (version >= 136) {
            load.reloadEquipmentFiles = false;
        }
        break;
    default:
        break;
    }
}

// Why a file is refused, for the log: the item where the reading went wrong.
bool refuseAt(const GameFileField& field, const char* what)
{
    char line[160];
    std::snprintf(line, sizeof line, "Not loadable: %s item %d (%.*s)", what, field.item,
                  static_cast<int>(field.name.size()), field.name.data());
    gameHost().logLine(kStartLog, line);
    return false;
}

// Items 37 to 49 in load modes 0, 1 and 3. False when the load failed.
bool readGameTail(Load& load, std::span<const GameFileField> tail)
{
    int previousItem = 36;
    const GameFileField* lastRead = &tail.front();
    for (const GameFileField& field : tail) {
        if (field.item != previousItem) {
            if (previousItem == 37) {
                checkLoadedSides();
                applySelectionIndices(load.target.unitLayout);
            }
            if (previousItem == 39 && load.mode == kLoadOpenScenario && scenarioFile.game.playMode == 'y') {
                return refuseAt(field, "a play-by-e-mail game opened as a scenario, before");  // no scenario
            }
            if (previousItem == 46 && load.target.version == 141) {
                if (!load.reader.read(unitColorSets, sizeof unitColorSets)) {
                    return refuseAt(field, "the unit colours of this version end before");
                }
            }
            previousItem = field.item;
        }
        if (!fieldPresent(field, load.target)) {
            continue;
        }
        bool read = false;
        if (field.kind == ItemKind::reportBlocks) {
            read = readTurnReports(load);
        } else {
            read = readField(load, field);
        }
        if (!read) {
            const bool first = lastRead == &tail.front() && field.item == 37;
            return refuseAt(field, first && load.mode == kLoadOpenScenario ? "bytes after the scenario hold no game at"
                                                                            : "cannot read");
        }
        lastRead = &field;
        if (field.item == 40 && playbackRecordCount > kPlaybackRecordCount) {
            gameHost().logLine(kStartLog, "Playback record count out of range");
            playbackRecordCount = 0;
        }
    }
    if (!load.reader.atEnd()) {
        return refuseAt(*lastRead, "bytes follow the last");
    }
    checkLoadedGameCounts();
    seedAfterGameTail();
    return true;
}

// The header and summary as the load reads them first, before it resets anything. The summary
// starts as the reset leaves it, so it holds what reading it after the reset would give.
struct FileHeader {
    std::unique_ptr<ScenarioHeader> header = std::make_unique<ScenarioHeader>();
    std::unique_ptr<ScenarioSummary> summary = std::make_unique<ScenarioSummary>();
    int version = 0;
};

// Steps 1 to 26 of a load: reset, header, items. The tables hold the result, good or bad. The
// reader stands past the header already read.
Outcome readGame(ScenarioFile& file, Load& load, const FileHeader& read)
{
    newScenario(NewScenarioUse::BeforeLoadLeavingRecords);
    resetEquipmentTables();
    int version = read.version;
    if (hasOldHeaderForm(version)) {
        // The old form is read over a new scenario's header, names of the reset forces included.
        if (!load.reader.rewind()) {
            return Outcome::notGameFile;
        }
        version = readScenarioHeader(file, file.header, file.summary, load.reader);
    } else {
        file.header = *read.header;
        file.summary = *read.summary;
    }
    const std::string_view magic = headerMagic(file.header);
    const int sizeClass = scenarioMagicSizeClass(magic);
    const int layout = scenarioMagicUnitLayout(magic);
    if (version == 0 || sizeClass == 0 || version < kOldestReadableVersion) {
        return Outcome::notGameFile;
    }
    if (version > kCurrentFileVersion) {
        return Outcome::tooNew;
    }
    const bool zrvp = magic.find("ZRVP") != std::string_view::npos && version >= 57 && version <= 99;
    load.target = FileTarget{version, sizeClass, layout, zrvp};
    std::memset(file.header.magic, 0, sizeof file.header.magic);
    std::memcpy(file.header.magic, kCurrentMagic.data(), kCurrentMagic.size());
    clearDesignerRulePresets();
    if (version < 70 || (version >= 100 && version <= 105)) {
        for (int force = 0; force < 2; ++force) {
            forceVariables.extendedSupply[force] = 0;
            forceVariables.navalCriticalScalar[force] = 10;
            forceVariables.RFCScalar[force] = 10;
        }
    }

    const auto fields = gameFileFields();
    const auto tailStart = std::find_if(fields.begin(), fields.end(),
                                        [](const GameFileField& f) { return f.part == FilePart::gameTail; });
    int previousItem = 0;
    for (auto it = fields.begin(); it != tailStart; ++it) {
        const GameFileField& field = *it;
        if (field.item != previousItem) {
            afterItem(load, previousItem);
            previousItem = field.item;
        }
        if (field.item >= 5 && !load.recordsBlank) {
            // What a new scenario holds, as the units are read over it.
            resetUnitAndFormationTables(load.backup.takeRecords());
            load.recordsBlank = true;
        }
        if (field.item <= 2 || !fieldPresent(field, load.target)) {
            continue;
        }
        load.itemReached = field.item;
        if (!readField(load, field)) {
            // What was read so far is thrown away: the open game comes back whole.
            refuseAt(field, "cannot read");
            return Outcome::failed;
        }
    }
    afterItem(load, previousItem);

    // A file must end right after its last item: one that goes on was written for another version
    // or size, or carries something that is no part of a game.
    const GameFileField& lastScenarioField = *(tailStart - 1);
    switch (load.mode) {
    case kLoadOpenScenario:
        if (load.reader.atEnd()) {
            selectedUnit = unitAt(0);  // the file ends with the scenario
            break;
        }
        [[fallthrough]];
    case kLoadOpenSavedGame:
    case kLoadOpenTurnFile:
        if (!readGameTail(load, std::span(tailStart, fields.end()))) {
            return Outcome::failed;
        }
        break;
    case kLoadStartScenario:
    case kLoadStartPbemGame:
        if (!load.reader.atEnd()) {
            refuseAt(lastScenarioField, "bytes follow the last");  // a saved game cannot start as a scenario
            return Outcome::failed;
        }
        selectedUnit = unitAt(0);
        seedForNewGame();
        break;
    default:
        break;
    }
    StoredTables stored = gameStoredTables();
    stored.unitsUsed = load.used;
    // Past the grid the file stores the reset left the supply grids clear.
    stored.supplyGridReach = storedMapReach(load.target);
    if (std::string refusal; !checkStoredNumbers(kStartLog, stored, &refusal)) {
        gameHost().logLine(kStartLog, "Not loadable: " + refusal);
        return Outcome::failed;
    }
    checkLoadedScenarioTables();
    terminateLoadedTexts(load.used);
    return Outcome::loaded;
}

bool marksUtf8(const ScenarioHeader& header)
{
    const std::string_view description = boundedText(header.description, sizeof header.description);
    return description.find("utf-8") != std::string_view::npos || description.find("UTF-8") != std::string_view::npos;
}

void toUtf8(char* field, std::size_t size)
{
    const std::string_view text = boundedText(field, size);
    // Plain ASCII reads the same in both.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return;
    }
    {
        const std::string utf8 = ansiToUtf8(text);
        copyUtf8Cut(field, size, utf8);
    }
}

// The texts of a file without the UTF-8 marker are in the ANSI code page. The names of blank
// units and formations are plain ASCII.
void convertLoadedTexts(ScenarioHeader& header, const UsedRecords& used)
{
    if (marksUtf8(header)) {
        return;
    }
    for (char* text : {header.description, header.outcomesWin, header.outcomesLose, header.outcomesDraw}) {
        toUtf8(text, kDescriptionSize);
    }
    toUtf8(header.forceName1, sizeof header.forceName1);
    toUtf8(header.forceName2, sizeof header.forceName2);
    for (int force = 0; force < 2; ++force) {
        for (int i = 0; i < used.units[force]; ++i) {
            toUtf8(unitTable[force * kUnitsPerForce + i].name, kUnitNameSize);
        }
        for (int k = 0; k < used.formations[force]; ++k) {
            toUtf8(formationTable[force][k].name, sizeof formationTable[force][k].name);
        }
    }
    for (ForceRecord& force : forceNames) {
        toUtf8(force.name, 17);
    }
    for (PlaceRecord& place : placeNames) {
        toUtf8(place.name, 25);
    }
    for (EventRecord& event : eventTable) {
        toUtf8(event.news, sizeof event.news);
    }
}

void finishLoad(ScenarioFile& file, const UsedRecords& used)
{
    file.header.version = kCurrentFileVersion;
    copyUtf8Cut(file.header.forceName1, sizeof file.header.forceName1, forceName(0));
    copyUtf8Cut(file.header.forceName2, sizeof file.header.forceName2, forceName(1));
    convertLoadedTexts(file.header, used);
    for (int c = 0; c <= mapMaxColumn; ++c) {
        for (int r = 0; r <= mapMaxRow; ++r) {
            TerrainTile& tile = terrainGrid[hexIndex(c, r)];
            if (tile.has(kFeatureRail)) {
                tile.byteAt(kFeatureBrokenRail) = 0;
            }
        }
    }
    // What the rules remembered or derived belongs to the previous game.
    runGameLoadResets();
    gameHost().centreMapOn(mapMaxColumn / 2, mapMaxRow / 2);
}

// What the map tables hold after a load: a whole 700 x 700 grid is looked at for how far it
// holds anything, so that a small map read from it stays small in later loads.
MapExtent loadedMapExtent(const FileTarget& target)
{
    MapExtent extent = storedMapReach(target);
    if (extent.columns < kMapSize) {
        return extent;
    }
    extent = tableContentExtent(terrainGrid, sizeof(TerrainTile));
    for (const auto& grid : forceSupplyGrid) {
        const MapExtent supply = tableContentExtent(grid, sizeof grid[0]);
        extent = {std::max(extent.columns, supply.columns), std::max(extent.rows, supply.rows)};
    }
    return extent;
}

// The checksums of the tables in use, worked out again only when the tables differ from those
// they were last worked out for: most loads keep the equipment they had, and a comparison costs
// far less than the checksum.
struct EquipmentChecksums {
    std::uint32_t current;  // both tables
    std::uint32_t naval;
    std::uint32_t legacy;  // the first 2,011 records
};

const EquipmentChecksums& equipmentChecksums()
{
    struct Kept {
        std::vector<std::uint8_t> tables;
        EquipmentChecksums sums{};
    };
    static Kept kept;
    const auto* equipment = reinterpret_cast<const std::uint8_t*>(equipmentTable);
    const auto* naval = reinterpret_cast<const std::uint8_t*>(navalClassTable);
    const bool same = kept.tables.size() == sizeof equipmentTable + sizeof navalClassTable &&
                      std::memcmp(kept.tables.data(), equipment, sizeof equipmentTable) == 0 &&
                      std::memcmp(kept.tables.data() + sizeof equipmentTable, naval, sizeof navalClassTable) == 0;
    if (!same) {
        kept.tables.assign(equipment, equipment + sizeof equipmentTable);
        kept.tables.insert(kept.tables.end(), naval, naval + sizeof navalClassTable);
        kept.sums.naval = navalTableCrc();
        kept.sums.current = equipmentTableCrc() + kept.sums.naval;
        kept.sums.legacy = equipmentRecordsCrc(std::span(equipmentTable, 2011));
    }
    return kept.sums;
}

void equipmentCheck(ScenarioFile& file)
{
    const EquipmentChecksums& sums = equipmentChecksums();
    const std::uint32_t current = sums.current;
    std::uint32_t& stored = file.block.equipmentChecksum;
    if (stored == 0) {
        stored = current;
        return;
    }
    const std::uint32_t legacy = sums.legacy;
    if (stored == legacy || stored == legacy + sums.naval || stored == current) {
        return;
    }
    gameHost().showAlert(EQUIPMENT_CHECK1_STRING, EQUIPMENT_CHECK2_STRING);
    stored = current;
}

// Where the file is: the name of its folder for the graphics set-up.
std::string folderNameOf(const std::filesystem::path& path)
{
    return path.filename() == "auto.sce" ? std::string() : path.parent_path().filename().string();
}

}  // namespace

bool ScenarioFile::read(const std::filesystem::path& path, ScenarioFileReader& reader, int mode)
{
    // What is no game file at all is turned away before the open game is copied or reset. The
    // header read here is the load's: the file is not read twice.
    FileHeader read;
    read.summary->reset();
    read.version = readScenarioHeader(*this, *read.header, *read.summary, reader);
    if (read.version == 0 || read.version < kOldestReadableVersion) {
        return false;
    }
    auto backup = std::make_unique<GameStateBackup>();
    Load load{reader, mode, FileTarget{0, 0, 0}, true, true, keptScratch(), kAllRecords, 0, *backup};
    const Outcome outcome = readGame(*this, load, read);
    if (outcome != Outcome::loaded) {
        backup->restore(mapWrittenBy(load), recordsWrittenBy(load));
        if (outcome != Outcome::notGameFile) {
            gameHost().showAlert(BIG_SCENARIO_TITLE, BIG_SCENARIO_PROMPT);
        }
        return false;
    }
    setMapContentExtent(loadedMapExtent(load.target));
    finishLoad(*this, load.used);

    if (programState == kStatePlay || programState == kStateMovePlanning || programState == kStateEntryScreen) {
        if (mode == kLoadStartScenario || mode == kLoadStartPbemGame) {
            currentSide = 1 - header.firstPlayer;
        }
        if (mode == kLoadStartPbemGame) {
            game.pbemPasswordSet[0] = game.pbemPasswordSet[1] = 1;
            giveDefaultTurnPasswords(game);
        }
    }
    // A turn file of a game by e-mail is played by e-mail, whatever this program played before:
    // its force's password is asked.
    const char playModeBefore = playMode;
    if (mode == kLoadOpenTurnFile && (game.playMode == 'y' || game.pbemActive != 0)) {
        playMode = 'y';
    }
    // A turn nobody could open with its password leaves the game that was open as it was.
    if (!checkPbemPasswordAtSideStart(game.pbemActive != 0 ? 3 : mode)) {
        backup->restore(mapWrittenBy(load), recordsWrittenBy(load));
        playMode = playModeBefore;
        return false;
    }
    backup.reset();
    // Only a file taken names the game: a refused one leaves the open game's name.
    copyBoundedText(fileName, sizeof fileName, path.filename().string());
    initScenarioGraphics(boundedText(header.name, sizeof header.name), load.reloadEquipmentFiles || mode == kLoadOpenScenario,
                         folderNameOf(path), path.string());
    equipmentCheck(*this);
    labelRegions();
    return true;
}
