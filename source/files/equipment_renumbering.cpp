// The renumbering of equipment types in files below version 102.
#include "files/equipment_renumbering.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "equipment/equipment_record.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

// A run of old types moved to consecutive new types.
struct Run {
    int first;
    int last;
    int target;
};

template <std::size_t N>
struct Table {
    std::array<int, N> entries;
    int aboveRange;

    int operator()(int type) const
    {
        return type < 0 || static_cast<std::size_t>(type) >= N ? aboveRange : entries[static_cast<std::size_t>(type)];
    }
};

// unknown < 0: an unknown row keeps its type.
template <std::size_t N>
Table<N> makeTable(int aboveRange, int unknown, std::initializer_list<Run> runs)
{
    Table<N> table{{}, aboveRange};
    for (std::size_t i = 0; i < N; ++i) {
        table.entries[i] = unknown < 0 ? static_cast<int>(i) : unknown;
    }
    for (const Run& run : runs) {
        for (int i = run.first; i <= run.last; ++i) {
            table.entries[static_cast<std::size_t>(i)] = run.target < 0 ? -run.target - 1 : run.target + (i - run.first);
        }
    }
    return table;
}
// A run whose old types all go to one new type.
constexpr int to(int type)
{
    return -type - 1;
}

constexpr int kNoCounterpart1049 = 1049;
constexpr int kNoCounterpart = 2018;  // of N2018 and of the current catalogue
constexpr int kEmptySlotType = 2018;  // in files of the 691, 1,049 and 1,219-type catalogues

const auto map691To1049 = makeTable<692>(1049, kNoCounterpart1049,
    {{0, 1, 0}, {2, 3, 4}, {15, 15, 17}, {16, 16, 20}, {19, 19, 27}, {119, 143, 218}, {691, 691, to(0)}});
const auto fix1049 = makeTable<5001>(5000, -1,
    {{217, 352, 203}, {892, 1001, 760}, {1008, 1048, to(910)}, {1049, 5000, to(0)}});
const auto map1049To2018 = makeTable<1050>(2018, kNoCounterpart,
    {{0, 6, 0}, {7, 7, 1914}, {8, 8, 7}, {9, 9, 9}, {10, 10, 1915}, {13, 13, 1916}, {16, 16, 1917},
     {18, 18, 1918}, {27, 27, to(2018)}, {870, 910, to(2018)}, {1049, 1049, to(0)}});
const auto map1219To2018 = makeTable<1220>(2018, kNoCounterpart,
    {{0, 33, 0}, {34, 34, 35}, {35, 35, 38}, {164, 256, 338}, {658, 658, to(2018)}, {735, 735, to(2018)},
     {1172, 1218, to(2018)}, {1219, 1219, to(0)}});
const auto map2018ToCurrent = makeTable<5001>(5000, kNoCounterpart,
    {{0, 3, 0}, {4, 6, 8}, {7, 7, 12}, {183, 406, 226}, {763, 916, 810}, {1932, 2017, to(2018)},
     {2018, 5000, to(0)}});

// The units a renumbering goes through: past these the records are blank, whose empty slots no
// renumbering changes.
UsedRecords renumberedUnits = kAllRecords;

template <typename Map>
void forEverySlot(Map map)
{
    for (int force = 0; force < 2; ++force) {
        for (int i = 0; i < renumberedUnits.units[force]; ++i) {
            for (EquipmentSlot& slot : unitTable[force * kUnitsPerForce + i].slots) {
                map(slot);
            }
        }
    }
}

bool catalogueValid(int type)
{
    return type >= 0 && type < kEquipmentTypeCount &&
           !hasEquipmentFlag(equipmentTable[type], EquipmentFlag::Invalid);
}

// Each stored entry goes to the pool entry of its new type; entries that get nothing keep theirs.
template <typename Map>
void placePool(int force, std::span<const ReplacementNode> stored, Map map)
{
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const int n = map(static_cast<int>(i));
        if (n >= 0 && n < kNoCounterpart) {
            replacementPools[force][n] = stored[i];
        }
    }
}

// The first `count` pool entries of each force placed again through `map`.
template <typename Map>
void replacePools(int count, Map map)
{
    for (int force = 0; force < 2; ++force) {
        const std::vector<ReplacementNode> copy(replacementPools[force], replacementPools[force] + count);
        placePool(force, copy, map);
    }
}

// Old types whose equipment the newer catalogue does not have, in the order first met.
std::vector<int> droppedTypes;

// A slot whose type has no counterpart is emptied (type 0, no items), as a slot of a reset unit:
// its items would otherwise count as whatever type the number happens to name.
void dropSlot(EquipmentSlot& slot, int oldType)
{
    if (std::find(droppedTypes.begin(), droppedTypes.end(), oldType) == droppedTypes.end()) {
        droppedTypes.push_back(oldType);
    }
    slot = {0, 0, 0, 0};
}

void mapNonEmptySlots(int (*map)(int), int noCounterpart)
{
    forEverySlot([map, noCounterpart](EquipmentSlot& slot) {
        if (slot.type != kEmptySlotType) {
            const int type = map(slot.type);
            if (type == noCounterpart) {
                dropSlot(slot, slot.type);
            } else {
                slot.type = type;
            }
        }
    });
}

// The last pass of every file below version 102.
void renumberTo2018Catalogue()
{
    forEverySlot([](EquipmentSlot& slot) {
        if (catalogueValid(slot.type)) {
            const int type = equipmentMap2018ToCurrent(slot.type);
            if (type == kNoCounterpart) {
                dropSlot(slot, slot.type);
            } else {
                slot.type = type;
            }
        }
    });
    replacePools(2018, equipmentMap2018ToCurrent);
}

void logDroppedTypes()
{
    for (const int type : droppedTypes) {
        gameHost().logLine("Start    :", "Equipment type " + std::to_string(type) +
                                             " of the file has no counterpart: its slots are emptied");
    }
    droppedTypes.clear();
}

}  // namespace

int equipmentMap691To1049(int type)
{
    return map691To1049(type);
}
int equipmentFix1049(int type)
{
    return fix1049(type);
}
int equipmentMap1049To2018(int type)
{
    return map1049To2018(type);
}
int equipmentMap1219To2018(int type)
{
    return map1219To2018(type);
}
int equipmentMap2018ToCurrent(int type)
{
    return map2018ToCurrent(type);
}

void shiftEquipmentTypes(std::span<ReplacementNode> force1, std::span<ReplacementNode> force2)
{
    forEverySlot([](EquipmentSlot& slot) {
        if (slot.type >= 172 && slot.type <= 434) {
            ++slot.type;
        }
    });
    for (std::span<ReplacementNode> pool : {force1, force2}) {
        if (pool.size() < 435) {
            continue;
        }
        for (int i = 433; i >= 172; --i) {
            pool[static_cast<std::size_t>(i) + 1] = pool[static_cast<std::size_t>(i)];
        }
    }
}

void remapPre57Equipment()
{
    forEverySlot([](EquipmentSlot& slot) {
        if (catalogueValid(slot.type)) {
            slot.type = equipmentFix1049(slot.type);
        }
    });
    for (int force = 0; force < 2; ++force) {
        const std::vector<ReplacementNode> copy(replacementPools[force], replacementPools[force] + kEquipmentTypeCount);
        // Later indices overwrite earlier ones at the same target, without the placing limit.
        for (int i = 0; i < kEquipmentTypeCount; ++i) {
            const int n = equipmentFix1049(i);
            if (n >= 0 && n < kEquipmentTypeCount) {
                replacementPools[force][n] = copy[static_cast<std::size_t>(i)];
            }
        }
    }
}

void renumberOldEquipment(int version, bool zrvpNumbering, std::span<ReplacementNode> stored1,
                          std::span<ReplacementNode> stored2, const UsedRecords& used)
{
    if (version >= 102) {
        return;
    }
    renumberedUnits = used;
    struct AllUnitsAfter {
        ~AllUnitsAfter() { renumberedUnits = kAllRecords; }
    } allUnitsAfter;
    const std::span<ReplacementNode> stored[2] = {stored1, stored2};
    if (version < 57) {
        mapNonEmptySlots(equipmentMap691To1049, kNoCounterpart1049);
        for (int force = 0; force < 2; ++force) {
            placePool(force, stored[force], equipmentMap691To1049);
        }
        remapPre57Equipment();
        mapNonEmptySlots(equipmentMap1049To2018, kNoCounterpart);
        replacePools(1049, equipmentMap1049To2018);
    } else if (version < 100 && zrvpNumbering) {
        mapNonEmptySlots(equipmentMap1049To2018, kNoCounterpart);
        for (int force = 0; force < 2; ++force) {
            placePool(force, stored[force], equipmentMap1049To2018);
        }
    } else if (version < 100) {
        if (version <= 63) {
            shiftEquipmentTypes(stored1, stored2);
        }
        mapNonEmptySlots(equipmentMap1219To2018, kNoCounterpart);
        for (int force = 0; force < 2; ++force) {
            placePool(force, stored[force], equipmentMap1219To2018);
        }
    } else if (version == 100) {
        forEverySlot([](EquipmentSlot& slot) {
            if (slot.type == 1918) {
                slot.type = 5000;
            }
        });
    }
    renumberTo2018Catalogue();
    logDroppedTypes();
}
