// The forms in which the older file versions store the fields of the game file layout.
#include "files/old_game_file_forms.h"

#include <algorithm>
#include <cstring>

#include "engine/event_layouts.h"
#include "files/old_unit_layouts.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/formation_figures.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

// Hexes per map side of a size class.
int mapSide(const FileTarget& target)
{
    switch (target.sizeClass) {
    case 1:
        return 100;
    case 2:
        return 300;
    default:
        return kMapSize;
    }
}

bool smallerMap(const FileTarget& target)
{
    return target.sizeClass == 1 || target.sizeClass == 2;
}

template <typename T>
void put(std::span<std::uint8_t> out, std::size_t offset, const T& value)
{
    std::memcpy(out.data() + offset, &value, sizeof value);
}

void copyLeading(std::span<std::uint8_t> out, const void* source)
{
    std::memcpy(out.data(), source, out.size());
}

// Map: bytes 0..46 of each tile, column-major over the smaller square.
std::size_t mapSize(const FileTarget& t)
{
    const std::size_t side = static_cast<std::size_t>(mapSide(t));
    return smallerMap(t) || t.version < 135 ? side * side * 47 : sizeof terrainGrid;
}
void mapToFile(const FileTarget& t, std::span<std::uint8_t> out)
{
    if (out.size() == sizeof terrainGrid) {
        copyLeading(out, terrainGrid);
        return;
    }
    const int side = mapSide(t);
    for (int c = 0; c < side; ++c) {
        for (int r = 0; r < side; ++r) {
            std::memcpy(out.data() + (static_cast<std::size_t>(c) * side + r) * 47, &terrainGrid[hexIndex(c, r)], 47);
        }
    }
}

// Units: the first n of each force as 392-byte records.
std::size_t unitTableSize(const FileTarget& t)
{
    const int n = unitsPerForceOfLayout(t.unitLayout);
    return n == 0 ? sizeof(CUnitType) * kUnitCount : 2 * static_cast<std::size_t>(n) * kOldUnitRecordSizeA;
}
void unitTableToFile(const FileTarget& t, std::span<std::uint8_t> out)
{
    const int n = unitsPerForceOfLayout(t.unitLayout);
    if (n == 0) {
        copyLeading(out, unitTable);
        return;
    }
    for (int force = 0; force < 2; ++force) {
        for (int i = 0; i < n; ++i) {
            CUnitType unit = unitTable[force * kUnitsPerForce + i];
            if (t.version < 123 && unitHasEquipment(&unitTable[force * kUnitsPerForce + i])) {
                unit.movementLeft = oldMovementPoints(unit.movementLeft, scenarioVariables.roadCost);
                unit.fullMovement = oldMovementPoints(unit.fullMovement, scenarioVariables.roadCost);
            }
            const std::size_t at = (static_cast<std::size_t>(force) * n + i) * kOldUnitRecordSizeA;
            downgradeUnitRecord(unit, t.unitLayout, out.subspan(at).first<kOldUnitRecordSizeA>());
        }
    }
}

int formationsPerForce(const FileTarget& t)
{
    switch (t.unitLayout) {
    case 1:
        return 100;
    case 2:
        return 400;
    case 3:
        return 1000;
    default:
        return kFormationsPerForce;
    }
}

std::size_t formationTableSize(const FileTarget& t)
{
    if (t.unitLayout != 1 && t.unitLayout != 2) {
        return 2 * static_cast<std::size_t>(formationsPerForce(t)) * sizeof(FormationRecord);
    }
    return 2 * static_cast<std::size_t>(formationsPerForce(t)) * oldFormationFormOf(t).size;
}
void formationTableToFile(const FileTarget& t, std::span<std::uint8_t> out)
{
    const int perForce = formationsPerForce(t);
    if (t.unitLayout != 1 && t.unitLayout != 2) {
        copyLeading(out, formationTable);  // force 2 of layout 3 would start at 1,000: not written
        return;
    }
    const OldFormationForm form = oldFormationFormOf(t);
    constexpr std::size_t kSevenFields = offsetof(FormationRecord, objectives) - offsetof(FormationRecord, proficiency);
    for (int force = 0; force < 2; ++force) {
        for (int k = 0; k < perForce; ++k) {
            const FormationRecord& f = formationTable[force][k];
            auto record = out.subspan((static_cast<std::size_t>(force) * perForce + k) * form.size, form.size);
            std::memset(record.data(), 0, record.size());
            std::memcpy(record.data(), f.name, sizeof f.name);
            record[sizeof f.name - 1] = 0;
            for (int s = 0; s < kUnitsPerFormation; ++s) {
                put(record, 20 + 4 * static_cast<std::size_t>(s),
                    static_cast<std::int32_t>(downgradeUnitRef(t.unitLayout, f.units[s])));
            }
            std::memcpy(record.data() + 148, &f.proficiency, kSevenFields);
            std::size_t at = 176;
            for (int track = 0; track < form.tracks; ++track) {
                std::memcpy(record.data() + at, f.objectives[track], form.entries * sizeof(Objective));
                at += form.entries * sizeof(Objective);
            }
            std::memcpy(record.data() + at, f.reserved, sizeof f.reserved);
        }
    }
}

// Stack heads: "no unit" and the second force's indices in the layout's numbering.
std::size_t hexUnitHeadSize(const FileTarget& t)
{
    const std::size_t side = static_cast<std::size_t>(mapSide(t));
    return side * side * sizeof(std::int16_t);
}
void hexUnitHeadToFile(const FileTarget& t, std::span<std::uint8_t> out)
{
    const int side = mapSide(t);
    const int n = unitsPerForceOfLayout(t.unitLayout);
    for (int c = 0; c < side; ++c) {
        for (int r = 0; r < side; ++r) {
            std::int16_t v = hexUnitHead[hexIndex(c, r)];
            if (n != 0) {
                if (v == kNoUnit) {
                    v = static_cast<std::int16_t>(2 * n);
                } else if (v >= kUnitsPerForce) {
                    v = static_cast<std::int16_t>(v - (kUnitsPerForce - n));
                }
            }
            put(out, (static_cast<std::size_t>(c) * side + r) * sizeof v, v);
        }
    }
}

std::size_t calendarSize(const FileTarget&)
{
    return sizeof(ScenarioCalendar);
}
void calendarToFile(const FileTarget& t, std::span<std::uint8_t> out)
{
    ScenarioCalendar calendar = scenarioCalendar;
    if (t.version < 147) {
        calendar.startHour /= 6;  // older versions count the start in six-hour periods
    }
    put(out, 0, calendar);
}

constexpr int kOldEventCount = 999;

std::size_t eventTableSize(const FileTarget& t)
{
    if (t.unitLayout != 1 && t.unitLayout != 2) {
        return sizeof eventTable;
    }
    return (t.version < 107 ? 500 : kOldEventCount) * sizeof(EventRecord);
}
void eventTableToFile(const FileTarget& t, std::span<std::uint8_t> out)
{
    const std::size_t count = out.size() / sizeof(EventRecord);
    for (std::size_t i = 0; i < count; ++i) {
        EventRecord event = eventTable[i];
        if (t.unitLayout == 2) {
            convertEventToOldLayout(event);
        }
        put(out, i * sizeof event, event);
    }
}

int supplyPointsPerForce(const FileTarget& t)
{
    if (t.sizeClass == 3) {
        return t.version < 144 ? 399 : kSupplyPointsPerForce;
    }
    if (t.version < 107) {
        return t.sizeClass == 1 ? 9 : 36;
    }
    return 99;
}
std::size_t supplyPointsSize(const FileTarget& t)
{
    return 2 * static_cast<std::size_t>(supplyPointsPerForce(t)) * sizeof(SupplyPoint);
}
void supplyPointsToFile(const FileTarget& t, std::span<std::uint8_t> out)
{
    const std::size_t perForce = static_cast<std::size_t>(supplyPointsPerForce(t));
    for (int force = 0; force < 2; ++force) {
        std::memcpy(out.data() + force * perForce * sizeof(SupplyPoint), supplyPoints[force], perForce * sizeof(SupplyPoint));
    }
}

std::size_t supplyGridSize(const FileTarget& t)
{
    if (t.sizeClass == 1) {
        return 0;
    }
    const std::size_t side = static_cast<std::size_t>(mapSide(t));
    return 2 * side * side * sizeof(std::int32_t);
}
void supplyGridToFile(const FileTarget& t, std::span<std::uint8_t> out)
{
    const int side = mapSide(t);
    std::size_t at = 0;
    for (int force = 0; force < 2; ++force) {
        for (int c = 0; c < side; ++c) {
            for (int r = 0; r < side; ++r) {
                put(out, at, forceSupplyGrid[force][hexIndex(c, r)]);
                at += sizeof(std::int32_t);
            }
        }
    }
}

std::size_t placeNamesSize(const FileTarget& t)
{
    const std::size_t count = t.sizeClass == 1 ? 200 : t.sizeClass == 2 ? 800 : kPlaceCount;
    return count * sizeof(PlaceRecord);
}
void placeNamesToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    copyLeading(out, placeNames);
}

int replacementEntriesPerForce(const FileTarget& t)
{
    if (t.version >= 135) {
        return kEquipmentTypeCount;
    }
    if (t.version >= 101) {
        return 2018;
    }
    if (t.version == 100) {
        return 1918;
    }
    return t.version >= 57 ? 1219 : 691;
}
std::size_t replacementPoolsSize(const FileTarget& t)
{
    return 2 * static_cast<std::size_t>(replacementEntriesPerForce(t)) * sizeof(ReplacementNode);
}
void replacementPoolsToFile(const FileTarget& t, std::span<std::uint8_t> out)
{
    const std::size_t perForce = static_cast<std::size_t>(replacementEntriesPerForce(t)) * sizeof(ReplacementNode);
    for (int force = 0; force < 2; ++force) {
        std::memcpy(out.data() + force * perForce, replacementPools[force], perForce);
    }
}

std::size_t theaterOptionsSize(const FileTarget& t)
{
    if (t.version >= 136) {
        return sizeof theaterOptions;
    }
    return t.version >= 60 ? 4480 : 4352;
}
void theaterOptionsToFile(const FileTarget& t, std::span<std::uint8_t> out)
{
    if (t.version >= 60) {
        copyLeading(out, theaterOptions);  // the leading bytes: the first 32 options of force 1
        return;
    }
    for (int force = 0; force < 2; ++force) {
        for (int k = 0; k < 16; ++k) {
            std::memcpy(out.data() + (force * 16 + k) * 136, &theaterOptions[force][k], 136);
        }
    }
}

}  // namespace

const OldFieldForm oldMapForm{"47-byte tiles", mapSize, mapToFile};
const OldFieldForm oldUnitTableForm{"392-byte units", unitTableSize, unitTableToFile};
const OldFieldForm oldFormationTableForm{"short formations", formationTableSize, formationTableToFile};
const OldFieldForm oldHexUnitHeadForm{"layout stack heads", hexUnitHeadSize, hexUnitHeadToFile};
const OldFieldForm oldCalendarForm{"six-hour start", calendarSize, calendarToFile};
const OldFieldForm oldEventTableForm{"999 events", eventTableSize, eventTableToFile};
const OldFieldForm oldSupplyPointsForm{"99 supply points", supplyPointsSize, supplyPointsToFile};
const OldFieldForm oldSupplyGridForm{"smaller supply grid", supplyGridSize, supplyGridToFile};
const OldFieldForm oldPlaceNamesForm{"fewer places", placeNamesSize, placeNamesToFile};
const OldFieldForm oldReplacementPoolsForm{"fewer pools", replacementPoolsSize, replacementPoolsToFile};
const OldFieldForm oldTheaterOptionsForm{"32 theater options", theaterOptionsSize, theaterOptionsToFile};

OldFormationForm oldFormationFormOf(const FileTarget& t)
{
    if (t.unitLayout == 1) {
        return {884, 3, 19};
    }
    return t.version >= 120 ? OldFormationForm{2540, 5, 39} : OldFormationForm{1604, 3, 39};
}

int oldMovementPoints(int value, int roadCost)
{
    return roadCost >= 1 ? value / roadCost : value;
}
