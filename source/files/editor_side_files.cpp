// The editor's binary side files: writers over the game-file streams, and readers that take a
// whole file into scratch tables before the game's tables are replaced.
#include "files/editor_side_files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "equipment/equipment_record.h"
#include "files/equipment_renumbering.h"
#include "files/game_records_watch.h"
#include "files/game_saves.h"
#include "files/loaded_game_checks.h"
#include "files/new_scenario.h"
#include "files/scenario_file_stream.h"
#include "files/stored_number_ranges.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/map_extent.h"
#include "model/program_state.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_deployment.h"
#include "model/unit_table.h"
#include "text/game_text.h"

CUnitType loadedUnitRecord{};

namespace {

constexpr std::string_view kStartLog = "Start    :";
constexpr std::int32_t kStoredGridBound = kLargestMapIndex;
constexpr int kLargestUnitSize = 11;

bool keepDeployments = false;

// The chunks UsedPrefix keeps records in: whole records, up to 64 KiB each (or one record); freed
// with the read. Below the allocators' large-block size (128 KiB in glibc and in ASan), a freed
// chunk goes back to the heap and serves the next read without being mapped and faulted in again.
constexpr std::size_t kChunkBytes = 64 * 1024;
using Chunk = std::unique_ptr<std::uint8_t[]>;

// A table read record by record as its block is decoded: only the records up to the last one
// that is not blank are kept, so that the blank ones after it cost their decoding and no memory.
// The blank records between kept ones are made again from their index. The records are kept in
// chunks of a fixed size, never moved or cleared as more come: a damaged block whose records are
// all garbage from some point on costs what it holds, not copies of it.
class UsedPrefix {
public:
    using IsBlank = std::function<bool(int index, const std::uint8_t* record)>;
    using MakeBlank = std::function<void(int index, std::uint8_t* record)>;

    UsedPrefix(std::size_t recordSize, int records, IsBlank isBlank, MakeBlank makeBlank)
        : recordSize_(recordSize), records_(records), isBlank_(std::move(isBlank)), makeBlank_(std::move(makeBlank)),
          record_(recordSize)
    {
    }

    // Bytes of the table still to come.
    std::size_t missingBytes() const
    {
        return (static_cast<std::size_t>(records_ - index_)) * recordSize_ - filled_;
    }
    void take(const std::uint8_t* bytes, std::size_t size)
    {
        while (size > 0) {
            // A record that lies whole in the piece is looked at where it is.
            if (filled_ == 0 && size >= recordSize_) {
                settle(bytes);
                bytes += recordSize_;
                size -= recordSize_;
                continue;
            }
            const std::size_t step = std::min(size, recordSize_ - filled_);
            std::memcpy(record_.data() + filled_, bytes, step);
            filled_ += step;
            bytes += step;
            size -= step;
            if (filled_ == recordSize_) {
                filled_ = 0;
                settle(record_.data());
            }
        }
    }
    // Records before this count may differ from blank ones.
    int used() const { return used_; }
    // Kept record `index` (below used()).
    const std::uint8_t* record(int index) const
    {
        return chunks_[static_cast<std::size_t>(index / perChunk_)].get() +
               static_cast<std::size_t>(index % perChunk_) * recordSize_;
    }
    // The kept records into a table of the same layout.
    void copyTo(void* table) const
    {
        auto* to = static_cast<std::uint8_t*>(table);
        for (int first = 0; first < used_; first += perChunk_) {
            const std::size_t bytes = static_cast<std::size_t>(std::min(perChunk_, used_ - first)) * recordSize_;
            std::memcpy(to, record(first), bytes);
            to += bytes;
        }
    }

private:
    void settle(const std::uint8_t* bytes)
    {
        const int index = index_++;
        if (isBlank_(index, bytes)) {
            return;
        }
        while (chunks_.size() * static_cast<std::size_t>(perChunk_) <= static_cast<std::size_t>(index)) {
            chunks_.push_back(Chunk(new std::uint8_t[static_cast<std::size_t>(perChunk_) * recordSize_]));
        }
        for (int i = used_; i < index; ++i) {
            makeBlank_(i, slot(i));
        }
        std::memcpy(slot(index), bytes, recordSize_);
        used_ = index + 1;
    }
    std::uint8_t* slot(int index) { return const_cast<std::uint8_t*>(record(index)); }

    std::size_t recordSize_;
    int records_;
    IsBlank isBlank_;
    MakeBlank makeBlank_;
    std::vector<std::uint8_t> record_;  // a record that spans two pieces
    std::size_t filled_ = 0;
    int index_ = 0;
    int used_ = 0;

    int perChunk_ = static_cast<int>(std::max<std::size_t>(1, kChunkBytes / recordSize_));
    std::vector<Chunk> chunks_;
};

// One block read into tables that follow each other in it (both forces' parts).
bool readBlockInto(ScenarioFileReader& reader, std::initializer_list<UsedPrefix*> tables)
{
    std::size_t size = 0;
    for (const UsedPrefix* table : tables) {
        size += table->missingBytes();
    }
    return reader.readBlockInPieces(size, [&tables](const std::uint8_t* bytes, std::size_t n) {
        for (UsedPrefix* table : tables) {
            const std::size_t step = std::min(n, table->missingBytes());
            table->take(bytes, step);
            bytes += step;
            n -= step;
        }
        return n == 0;
    });
}

// A force's units, checked against the blank records of their indexes (from `first`).
UsedPrefix unitPrefix(BlankRecordMatch& blank, int first)
{
    return UsedPrefix(
        sizeof(CUnitType), kUnitsPerForce,
        [&blank, first](int index, const std::uint8_t* record) { return blank.isBlankUnit(first + index, record); },
        [&blank, first](int index, std::uint8_t* record) { blank.makeUnit(first + index, record); });
}

UsedPrefix formationPrefix(BlankRecordMatch& blank)
{
    return UsedPrefix(
        sizeof(FormationRecord), kFormationsPerForce,
        [&blank](int index, const std::uint8_t* record) { return blank.isBlankFormation(index, record); },
        [&blank](int index, std::uint8_t* record) { blank.makeFormation(index, record); });
}

// The small parts of an order-of-battle file, read whole.
struct OobParts {
    ForceRecord forces[2];
    ReplacementNode pools[2][kEquipmentTypeCount];
};

static_assert(sizeof(CUnitType) * kUnitCount == 10'000'000);
static_assert(sizeof formationTable == 24'560'000);
static_assert(sizeof(OobParts::forces) == 128);
static_assert(sizeof(OobParts::pools) == 200'000);
static_assert(sizeof terrainGrid == 23'520'000);
static_assert(sizeof placeNames == 144'000);

void reportWriteFailure(const std::filesystem::path& path)
{
    gameHost().logLine(kStartLog, "Write failed: " + path.string());
    gameHost().showAlert(WRITE_ERROR_TITLE, WRITE_ERROR_PROMPT);
}

void reportDamagedFile(const std::filesystem::path& path, std::string_view what)
{
    gameHost().logLine(kStartLog, "Side file not read: " + path.string() + ": " + std::string(what));
    gameHost().showAlert("Read Error", "The file '" + path.filename().string() + "'|was not read:|" +
                                           std::string(what) + ".");
}

// Side files never begin with the plain game-file magic, so the magic cannot tell their encodings
// apart; the gzip header can. A file without it was written plain and its blocks are imploded.
bool openSideFile(ScenarioFileReader& reader, const std::filesystem::path& path)
{
    unsigned char first[2] = {0, 0};
    {
        std::ifstream in(path, std::ios::binary);
        if (!in || !in.read(reinterpret_cast<char*>(first), sizeof first)) {
            return false;
        }
    }
    const bool gzip = first[0] == 0x1F && first[1] == 0x8B;
    return reader.open(path, !gzip);
}

bool readInt(ScenarioFileReader& reader, std::int32_t& value)
{
    return reader.read(&value, sizeof value);
}

bool writeInt(ScenarioFileWriter& writer, std::int32_t value)
{
    return writer.write(&value, sizeof value);
}

// Stops at the first failed step; the writer then throws the new bytes away on close.
template <typename... Steps>
bool writeSideFile(const std::filesystem::path& path, Steps&&... steps)
{
    ScenarioFileWriter writer;
    if (!writer.open(path, useOldSave())) {
        reportWriteFailure(path);
        return false;
    }
    const bool written = (steps(writer) && ...);
    if (!written) {
        writer.discard();
        reportWriteFailure(path);
        return false;
    }
    if (!writer.close()) {
        reportWriteFailure(path);
        return false;
    }
    return true;
}

// A record the game can hold: slot types inside the equipment table (5,000 = no type), a size
// and an icon colour that index their tables, a terminated name.
bool isSoundUnitRecord(const CUnitType& unit)
{
    auto within = [](std::int32_t value, std::int32_t low, std::int32_t high) { return value >= low && value <= high; };
    for (const EquipmentSlot& slot : unit.slots) {
        if (slot.type < 0 || slot.type > kEquipmentTypeCount || !within(slot.number, 0, kLargestItemCount) ||
            !within(slot.max, 0, kLargestItemCount) || !within(slot.damage, 0, kLargestItemCount)) {
            return false;
        }
    }
    // The same ranges as a unit of a game file.
    for (const std::int32_t percent : {unit.proficiency, unit.readiness, unit.supply, unit.transportPercent}) {
        if (!within(percent, 0, 100)) {
            return false;
        }
    }
    if (!within(unit.movementLeft, 0, kLargestStoredValue) || !within(unit.fullMovement, 0, kLargestStoredValue)) {
        return false;
    }
    return unit.size >= 0 && unit.size <= kLargestUnitSize && unit.iconId >= 0 &&
           unit.iconId / 128 < kUnitColorSetCount && std::memchr(unit.name, 0, sizeof unit.name) != nullptr;
}

// The unit as the side file keeps it: off the map, not deployed.
CUnitType offMapCopy(const CUnitType& unit)
{
    CUnitType copy = unit;
    copy.next = kNoUnit;
    copy.column = kOffMap;
    const int status = unitStatus(&copy);
    if (status != kStatusNotDeployed) {
        copy.status = kStatusNotDeployed;
        if (status == kStatusAttack || status == kStatusLimitedAttack || status == kStatusNuclearAttack ||
            status == kStatusBridgeAttack || isAirUnit(&unit) || isHelicopterUnit(&unit)) {
            notifyUnitChanged(kNoUnit);
        }
    }
    return copy;
}

// `used`: how far the units and formations differ from blank records. No unit is left on the map
// and no head names one, so there is no stack left for a repair to mend.
void takeBothForcesOffMap(const UsedRecords& used)
{
    for (int force = 0; force < 2; ++force) {
        clearForceDeployment(force, false, {used.units[force], used.formations[force]});
    }
}

}  // namespace

bool writeUnitSideFile(const std::filesystem::path& path, const CUnitType* unit)
{
    if (!isUnitInTable(unit)) {
        return false;
    }
    const CUnitType copy = offMapCopy(*unit);
    return writeSideFile(path, [](ScenarioFileWriter& w) { return writeInt(w, kSideFileVersion); },
                         [&copy](ScenarioFileWriter& w) { return w.write(&copy, sizeof copy); });
}

bool readUnitSideFile(const std::filesystem::path& path)
{
    ScenarioFileReader reader;
    if (!openSideFile(reader, path)) {
        reportDamagedFile(path, "it cannot be opened");
        return false;
    }
    std::int32_t version = 0;
    CUnitType unit{};
    if (!readInt(reader, version) || !reader.read(&unit, sizeof unit)) {
        reportDamagedFile(path, "it is too short");
        return false;
    }
    if (!reader.atEnd()) {
        reportDamagedFile(path, "it goes on after its unit");
        return false;
    }
    if (!isSoundUnitRecord(unit)) {
        reportDamagedFile(path, "its unit holds values out of range");
        return false;
    }
    loadedUnitRecord = unit;
    return true;
}

bool writeOobSideFile(const std::filesystem::path& path)
{
    return writeSideFile(
        path, [](ScenarioFileWriter& w) { return writeInt(w, kSideFileVersion) && writeInt(w, kUnitCount); },
        [](ScenarioFileWriter& w) { return w.writeBlock(unitTable, sizeof(CUnitType) * kUnitCount); },
        [](ScenarioFileWriter& w) { return w.writeBlock(formationTable, sizeof formationTable); },
        [](ScenarioFileWriter& w) { return w.writeBlock(forceNames, sizeof forceNames); },
        [](ScenarioFileWriter& w) { return w.writeBlock(replacementPools, sizeof replacementPools); });
}

bool readOobSideFile(const std::filesystem::path& path)
{
    ScenarioFileReader reader;
    std::int32_t header[2] = {0, 0};
    if (!openSideFile(reader, path)) {
        reportDamagedFile(path, "it cannot be opened");
        return false;
    }
    if (!reader.read(header, sizeof header) || header[1] != kUnitCount) {
        gameHost().showNotice(OOB_SIZE_TITLE, OOB_SIZE_PROMPT, CONTINUE_STRING);
        return false;
    }
    // A gzip file stating another size is refused before tens of megabytes are inflated.
    if (!reader.mayHoldExactly(sizeof header + sizeof(CUnitType) * kUnitCount + sizeof formationTable +
                               sizeof(OobParts::forces) + sizeof(OobParts::pools))) {
        reportDamagedFile(path, "it is cut short or damaged");
        return false;
    }
    // Each table is read record by record; the game's tables change only once all of it is in.
    BlankRecordMatch blank;
    UsedPrefix units[2] = {unitPrefix(blank, 0), unitPrefix(blank, kUnitsPerForce)};
    UsedPrefix formations[2] = {formationPrefix(blank), formationPrefix(blank)};
    auto parts = std::make_unique<OobParts>();
    if (!readBlockInto(reader, {&units[0], &units[1]}) || !readBlockInto(reader, {&formations[0], &formations[1]}) ||
        !reader.readBlock(parts->forces, sizeof parts->forces) ||
        !reader.readBlock(parts->pools, sizeof parts->pools)) {
        reportDamagedFile(path, "it is cut short or damaged");
        return false;
    }
    if (!reader.atEnd()) {
        reportDamagedFile(path, "it goes on after its last table");
        return false;
    }
    reader.close();

    // The null unit at index 20,000 stays as it is. Past the records either table uses both hold
    // blank ones.
    const UsedRecords used{{units[0].used(), units[1].used()}, {formations[0].used(), formations[1].used()}};
    const UsedRecords before = gameRecordsUsed();
    for (int force = 0; force < 2; ++force) {
        units[force].copyTo(&unitTable[force * kUnitsPerForce]);
        formations[force].copyTo(formationTable[force]);
    }
    blankRecordsBetween(gameRecordTables(), used, before);
    std::memcpy(forceNames, parts->forces, sizeof parts->forces);
    std::memcpy(replacementPools, parts->pools, sizeof parts->pools);
    parts.reset();

    takeBothForcesOffMap(used);
    // The file may come from anyone: indexes and texts are brought into their ranges (units first,
    // so that the renumbering below only meets types it knows).
    checkLoadedUnits(used);
    // Files of old versions number their equipment as the catalogue of their day did.
    const int version = header[0];
    if (version >= 57 && version <= 63) {
        shiftEquipmentTypes(replacementPools[0], replacementPools[1]);
    }
    if (version <= 65) {
        remapPre57Equipment();
    }
    checkLoadedFormations(used);
    terminateLoadedTexts(used);
    // Only the units, forces and pools came from the file: their kinds are all brought into range.
    StoredTables stored = gameStoredTables();
    stored.unitsUsed = used;
    checkStoredNumbers(kStartLog, stored);
    currentSide = 0;
    pruneFormationUnits();
    resetFormationIndex(0);
    resetFormationIndex(1);
    notifyUnitChanged(kNoUnit);
    return true;
}

bool writeMapSideFile(const std::filesystem::path& path)
{
    return writeSideFile(
        path,
        [](ScenarioFileWriter& w) {
            return writeInt(w, kSideFileVersion) && writeInt(w, kStoredGridBound) && writeInt(w, kStoredGridBound);
        },
        [](ScenarioFileWriter& w) { return w.writeBlock(terrainGrid, sizeof terrainGrid); },
        [](ScenarioFileWriter& w) { return w.writeBlock(placeNames, sizeof placeNames); },
        [](ScenarioFileWriter& w) { return writeInt(w, mapMaxColumn) && writeInt(w, mapMaxRow); });
}

bool readMapSideFile(const std::filesystem::path& path)
{
    ScenarioFileReader reader;
    std::int32_t header[3] = {0, 0, 0};
    if (!openSideFile(reader, path)) {
        reportDamagedFile(path, "it cannot be opened");
        return false;
    }
    if (!reader.read(header, sizeof header) || header[1] != kStoredGridBound || header[2] != kStoredGridBound) {
        gameHost().showNotice(MAP_SIZE_TITLE, MAP_SIZE_PROMPT, CONTINUE_STRING);
        return false;
    }
    if (header[0] < kOldestMapSideFileVersion) {
        reportDamagedFile(path, "its version " + std::to_string(header[0]) + " is too old");
        return false;
    }
    if (!reader.mayHoldExactly(sizeof header + sizeof terrainGrid + sizeof placeNames + 2 * sizeof(std::int32_t))) {
        reportDamagedFile(path, "it is cut short or damaged");
        return false;
    }
    // The grid is read a column at a time: only the columns up to the last one holding anything
    // are kept, the clear ones after it cost their decoding.
    constexpr std::size_t kColumnBytes = sizeof(TerrainTile) * kMapSize;
    static const std::uint8_t kClearColumn[kColumnBytes]{};
    UsedPrefix grid(
        kColumnBytes, kMapSize,
        [](int, const std::uint8_t* column) { return std::memcmp(column, kClearColumn, kColumnBytes) == 0; },
        [](int, std::uint8_t* column) { std::memset(column, 0, kColumnBytes); });
    auto places = std::make_unique<PlaceRecord[]>(kPlaceCount);
    std::int32_t bounds[2] = {0, 0};
    if (!readBlockInto(reader, {&grid}) || !reader.readBlock(places.get(), sizeof placeNames) ||
        !reader.read(bounds, sizeof bounds)) {
        reportDamagedFile(path, "it is cut short or damaged");
        return false;
    }
    if (!reader.atEnd()) {
        reportDamagedFile(path, "it goes on after its map bounds");
        return false;
    }
    reader.close();
    if (bounds[0] < 0 || bounds[0] > kLargestMapIndex || bounds[1] < 0 || bounds[1] > kLargestMapIndex) {
        reportDamagedFile(path, "its map bounds " + std::to_string(bounds[0]) + ", " + std::to_string(bounds[1]) +
                                    " are out of range");
        return false;
    }

    // Past the corner either grid uses both are clear. The last kept column holds something.
    MapExtent read{grid.used(), 0};
    for (int column = 0; column < grid.used(); ++column) {
        read.rows = std::max(read.rows, tableContentExtent(grid.record(column), sizeof(TerrainTile), {1, kMapSize}).rows);
    }
    const MapExtent used = usedMapExtent();
    const int rows = std::max(read.rows, used.rows);
    for (int column = 0; column < std::max(read.columns, used.columns); ++column) {
        TerrainTile* to = &terrainGrid[hexIndex(column, 0)];
        if (column < read.columns) {
            std::memcpy(to, grid.record(column), sizeof(TerrainTile) * static_cast<std::size_t>(rows));
        } else {
            std::memset(to, 0, sizeof(TerrainTile) * static_cast<std::size_t>(rows));
        }
    }
    std::memcpy(placeNames, places.get(), sizeof placeNames);
    places.reset();
    for (PlaceRecord& place : placeNames) {
        place.name[sizeof place.name - 1] = 0;
    }
    widenMapContentExtent(read);
    setMapSize(loadedMapBound("map last column", bounds[0]), loadedMapBound("map last row", bounds[1]));
    // Regions belong to the map: a new map needs them labelled afresh.
    labelRegions();
    if (keepDeployments) {
        gameHost().showNotice("CAUTION", "Marrowby,|check your|deployments.", CONTINUE_STRING);
    } else {
        takeBothForcesOffMap(gameRecordsUsed());
        clearHexObjectiveValues();
    }
    return true;
}

void clearHexObjectiveValues()
{
    for (int column = 0; column <= std::min(mapMaxColumn, kLargestMapIndex); ++column) {
        for (int row = 0; row <= std::min(mapMaxRow, kLargestMapIndex); ++row) {
            terrainGrid[hexIndex(column, row)].objectiveValue = 0;
        }
    }
}

void setKeepDeploymentsOnMapLoad(bool keep)
{
    keepDeployments = keep;
}

bool keepDeploymentsOnMapLoad()
{
    return keepDeployments;
}
