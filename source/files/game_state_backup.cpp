// A copy of the game state taken before a load.
#include "files/game_state_backup.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "files/game_file_layout.h"
#include "files/game_records_watch.h"
#include "files/new_scenario.h"
#include "equipment/equipment_record.h"
#include "files/scenario_file.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/supply_levels.h"
#include "model/unit_table.h"

namespace {

template <typename T>
std::span<std::uint8_t> bytesOf(T& object)
{
    return {reinterpret_cast<std::uint8_t*>(&object), sizeof(T)};
}

// Tables indexed like the map, copied only as far as the game uses them.
struct MapTable {
    std::uint8_t* base;
    std::size_t cellSize;
};

std::array<MapTable, 3> mapTables()
{
    return {MapTable{reinterpret_cast<std::uint8_t*>(terrainGrid), sizeof(TerrainTile)},
            MapTable{reinterpret_cast<std::uint8_t*>(forceSupplyGrid[0]), sizeof(std::int32_t)},
            MapTable{reinterpret_cast<std::uint8_t*>(forceSupplyGrid[1]), sizeof(std::int32_t)}};
}

// Tables copied only as far as they are used: those indexed like the map, the units and the formations.
bool isCopiedAsUsed(std::span<std::uint8_t> region)
{
    return region.data() == reinterpret_cast<std::uint8_t*>(terrainGrid) ||
           region.data() == reinterpret_cast<std::uint8_t*>(forceSupplyGrid) ||
           region.data() == reinterpret_cast<std::uint8_t*>(unitTable) ||
           region.data() == reinterpret_cast<std::uint8_t*>(formationTable);
}

// Each force's used units and formations as runs of bytes, in the order the backup keeps them.
template <typename Run>
void forEachUsedRecordRun(const UsedRecords& used, Run run)
{
    for (int force = 0; force < 2; ++force) {
        run(reinterpret_cast<std::uint8_t*>(&unitTable[force * kUnitsPerForce]),
            sizeof(CUnitType) * static_cast<std::size_t>(used.units[force]));
        run(reinterpret_cast<std::uint8_t*>(formationTable[force]),
            sizeof(FormationRecord) * static_cast<std::size_t>(used.formations[force]));
    }
}

std::uint8_t* columnOf(const MapTable& table, int column)
{
    return table.base + static_cast<std::size_t>(hexIndex(column, 0)) * table.cellSize;
}

// The unit and formation tables as the program starts, all zero bytes: before the first game the
// blank records are not made yet, so nothing tells a used record from a blank one, but none is used.
std::array<std::span<std::uint8_t>, 2> recordTableBytes()
{
    return {std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(unitTable), sizeof(CUnitType) * kUnitCount),
            std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(formationTable), sizeof formationTable)};
}

bool recordTablesNeverWritten()
{
    static const std::uint8_t kZeros[1 << 16]{};
    for (const std::span<std::uint8_t> table : recordTableBytes()) {
        for (std::size_t at = 0; at < table.size(); at += sizeof kZeros) {
            const std::size_t n = std::min(sizeof kZeros, table.size() - at);
            if (std::memcmp(table.data() + at, kZeros, n) != 0) {
                return false;
            }
        }
    }
    return true;
}

// The large tables of whole records that a small game fills only in part, with their record
// sizes; every other table is copied whole.
struct RecordTable {
    const void* base;
    std::size_t recordSize;
};

std::array<RecordTable, 7> recordTables()
{
    return {RecordTable{eventTable, sizeof eventTable[0]},
            RecordTable{playbackRecords, sizeof playbackRecords[0]},
            RecordTable{hexUnitHead, sizeof hexUnitHead[0]},
            RecordTable{placeNames, sizeof placeNames[0]},
            RecordTable{replacementPools, sizeof replacementPools[0][0]},
            RecordTable{equipmentTable, sizeof equipmentTable[0]},
            RecordTable{navalClassTable, sizeof navalClassTable[0]}};
}

// The table's last record repeated to fill a block of a few pages (one record when it is larger),
// or nothing for a table copied whole.
std::vector<std::uint8_t> blankBlockOf(std::span<const std::uint8_t> table)
{
    constexpr std::size_t kBlock = 4096;
    for (const RecordTable& records : recordTables()) {
        const std::size_t size = records.recordSize;
        if (records.base != table.data() || table.size() < size || table.size() % size != 0) {
            continue;
        }
        std::vector<std::uint8_t> block(std::max<std::size_t>(kBlock / size, 1) * size);
        for (std::size_t at = 0; at < block.size(); at += size) {
            std::memcpy(block.data() + at, table.data() + table.size() - size, size);
        }
        return block;
    }
    return {};
}

// Where the run of records equal to the blank one that ends the table begins, not before `from`
// (a multiple of the record size). Compared a block at a time from the end: a fraction of the
// cost of a copy.
std::size_t blankRunStart(std::span<const std::uint8_t> table, std::size_t from, std::span<const std::uint8_t> blank,
                          std::size_t recordSize)
{
    std::size_t end = table.size();
    while (end > from) {
        const std::size_t n = std::min(blank.size(), end - from);
        if (std::memcmp(table.data() + end - n, blank.data() + blank.size() - n, n) != 0) {
            while (std::memcmp(table.data() + end - recordSize, blank.data(), recordSize) == 0) {
                end -= recordSize;
            }
            return end;
        }
        end -= n;
    }
    return from;
}

// The record size of a blank block: the whole block repeats it.
std::size_t recordSizeOf(std::span<const std::uint8_t> table)
{
    for (const RecordTable& records : recordTables()) {
        if (records.base == table.data()) {
            return records.recordSize;
        }
    }
    return table.size();
}

// The buffers kept from load to load: a fresh one of this size costs more in page faults than the
// copy itself.
struct KeptBuffer {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t capacity = 0;
};
KeptBuffer keptBytes;
KeptBuffer keptRecordBytes;

// At least `size` bytes in `bytes`, and always some (copies of no bytes still name a place), not
// zeroed: every byte is copied over next.
void reserveBytes(std::unique_ptr<std::uint8_t[]>& bytes, std::size_t& capacity, std::size_t size)
{
    if (capacity < size || bytes == nullptr) {
        capacity = std::max<std::size_t>(size, 1);
        bytes.reset(new std::uint8_t[capacity]);
    }
}

void keepBuffer(KeptBuffer& kept, std::unique_ptr<std::uint8_t[]>& bytes, std::size_t capacity)
{
    if (capacity > kept.capacity) {
        kept.bytes = std::move(bytes);
        kept.capacity = capacity;
    }
}

}  // namespace

GameStateBackup::GameStateBackup()
    : map_(usedMapExtent()), copied_(heldMapExtent(map_)), bytes_(std::exchange(keptBytes.bytes, nullptr)),
      capacity_(std::exchange(keptBytes.capacity, 0)), recordBytes_(std::exchange(keptRecordBytes.bytes, nullptr)),
      recordCapacity_(std::exchange(keptRecordBytes.capacity, 0))
{
    std::vector<std::span<std::uint8_t>> tables;
    for (const GameFileField& field : gameFileFields()) {
        if (field.memory != nullptr && !isCopiedAsUsed(field.memory())) {
            tables.push_back(field.memory());
        }
    }
    // What the load changes besides the stored fields. The region labels are left alone by a
    // load that fails, and made anew by one that succeeds.
    tables.push_back(bytesOf(scenarioFile));
    tables.push_back(bytesOf(designerRulePresets));
    tables.push_back(bytesOf(forceVariables));
    tables.push_back(bytesOf(scenarioVariables));
    tables.push_back(bytesOf(aiThresholds));
    tables.push_back(bytesOf(advancedRulesOff));
    tables.push_back(bytesOf(rndAltState));
    tables.push_back(bytesOf(unitFormationIndex));
    tables.push_back(bytesOf(selectionIndices));
    tables.push_back(bytesOf(turnReportCounts));
    std::size_t total = 0;
    regions_.reserve(tables.size());
    for (const std::span<std::uint8_t> table : tables) {
        Region& region = regions_.emplace_back(Region{table, table.size(), blankBlockOf(table)});
        if (!region.blank.empty()) {
            region.kept = blankRunStart(table, 0, region.blank, recordSizeOf(table));
        }
        total += region.kept;
    }
    for (const MapTable& table : mapTables()) {
        total += static_cast<std::size_t>(copied_.columns) * static_cast<std::size_t>(copied_.rows) * table.cellSize;
    }
    reserveBytes(bytes_, capacity_, total);
    std::uint8_t* at = bytes_.get();
    for (const Region& region : regions_) {
        std::memcpy(at, region.bytes.data(), region.kept);
        at += region.kept;
    }
    for (const MapTable& table : mapTables()) {
        const std::size_t columnBytes = static_cast<std::size_t>(copied_.rows) * table.cellSize;
        for (int c = 0; c < copied_.columns; ++c) {
            std::memcpy(at, columnOf(table, c), columnBytes);
            at += columnBytes;
        }
    }
    // The reports are moved, not copied: the load empties the lists first in any case.
    for (int list = 0; list < kTurnReportLists; ++list) {
        reports_[list] = std::move(turnReportLists[list]);
        turnReportLists[list].clear();
    }
    pointers_[0] = selectedUnit;
    pointers_[1] = selectedFormation;
    pointers_[2] = unitPanelUnit;
}

GameStateBackup::~GameStateBackup()
{
    keepBuffer(keptBytes, bytes_, capacity_);
    keepBuffer(keptRecordBytes, recordBytes_, recordCapacity_);
}

UsedRecords GameStateBackup::takeRecords()
{
    recordsTaken_ = true;
    recordsNeverWritten_ = recordTablesNeverWritten();
    records_ = recordsNeverWritten_ ? kNoUsedRecords : gameRecordsUsed();
    std::size_t total = 0;
    forEachUsedRecordRun(records_, [&total](std::uint8_t*, std::size_t bytes) { total += bytes; });
    reserveBytes(recordBytes_, recordCapacity_, total);
    std::uint8_t* at = recordBytes_.get();
    forEachUsedRecordRun(records_, [&at](std::uint8_t* records, std::size_t bytes) {
        std::memcpy(at, records, bytes);
        at += bytes;
    });
    return records_;
}

void GameStateBackup::restore(MapExtent mapWritten, UsedRecords recordsWritten)
{
    const std::uint8_t* at = bytes_.get();
    for (const Region& region : regions_) {
        std::memcpy(region.bytes.data(), at, region.kept);
        at += region.kept;
        if (region.blank.empty()) {
            continue;
        }
        // Past the copy only the records the load wrote differ from the blank one: looking costs
        // less than writing the whole rest.
        const std::size_t recordSize = recordSizeOf(region.bytes);
        const std::size_t changed = blankRunStart(region.bytes, region.kept, region.blank, recordSize);
        for (std::size_t to = region.kept; to < changed;) {
            const std::size_t n = std::min(region.blank.size(), changed - to);
            std::memcpy(region.bytes.data() + to, region.blank.data(), n);
            to += n;
        }
    }
    for (const MapTable& table : mapTables()) {
        const std::size_t columnBytes = static_cast<std::size_t>(copied_.rows) * table.cellSize;
        for (int c = 0; c < copied_.columns; ++c) {
            std::memcpy(columnOf(table, c), at, columnBytes);
            at += columnBytes;
        }
        // Past the copy the tables were clear, within the game's own map as well as past it.
        const int rows = std::min(std::max(mapWritten.rows, map_.rows), kMapSize);
        for (int c = 0; c < std::min(std::max(mapWritten.columns, map_.columns), kMapSize); ++c) {
            const int from = c < copied_.columns ? copied_.rows : 0;
            if (rows > from) {
                std::memset(columnOf(table, c) + static_cast<std::size_t>(from) * table.cellSize, 0,
                            static_cast<std::size_t>(rows - from) * table.cellSize);
            }
        }
    }
    setMapContentExtent(map_);
    // A load that stopped before the units and formations left them as they were.
    if (recordsTaken_ && recordsNeverWritten_) {
        // The load made every record blank: back to the bytes of a program that never held a game.
        for (const std::span<std::uint8_t> table : recordTableBytes()) {
            std::memset(table.data(), 0, table.size());
        }
        noteGameRecordsReach(kAllRecords);
    } else if (recordsTaken_) {
        // Past the records the game used the tables were blank; the load wrote no record past those
        // and the ones its file stores.
        UsedRecords reach = recordsWritten;
        for (int force = 0; force < 2; ++force) {
            reach.units[force] = std::max(reach.units[force], records_.units[force]);
            reach.formations[force] = std::max(reach.formations[force], records_.formations[force]);
        }
        const UsedRecords written = usedRecordsWithin(gameRecordTables(), reach);
        const std::uint8_t* from = recordBytes_.get();
        forEachUsedRecordRun(records_, [&from](std::uint8_t* records, std::size_t bytes) {
            std::memcpy(records, from, bytes);
            from += bytes;
        });
        blankRecordsBetween(gameRecordTables(), records_, written);
        // The game's records are back, blank past them: the next count need not look at every
        // record the refused file wrote.
        noteGameRecordsReach(records_);
    }
    for (int list = 0; list < kTurnReportLists; ++list) {
        turnReportLists[list].swap(reports_[list]);
    }
    selectedUnit = static_cast<CUnitType*>(pointers_[0]);
    selectedFormation = static_cast<FormationRecord*>(pointers_[1]);
    unitPanelUnit = static_cast<CUnitType*>(pointers_[2]);
}
