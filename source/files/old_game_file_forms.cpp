// The forms in which the older file versions store the fields of the game file layout.
#include "files/old_game_file_forms.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "equipment/equipment_record.h"
#include "files/old_unit_layouts.h"
#include "files/scenario_file.h"
#include "model/event_layouts.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/playback_records.h"
#include "model/scenario_state.h"
#include "model/theater_options.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"

namespace {

// Converts between the game's tables in memory and the field layouts of older file versions. For
// each field a size function turns the target's version, size class and unit layout into a byte
// count, and a pair of functions writes or reads a span of that length; the constants at the end
// bundle the three. Several converters tell an old form from the current one by the span's length
// alone, so the size function and the converters have to agree. Readers change the global tables
// in place and often leave entries the file does not store as they were. The replacement pools of
// versions below 100 do not go into the game's table but wait in storedPools until
// storedReplacementEntries hands them out.
std::vector<ReplacementNode> storedPools[2];

// Hexes per map side of a size class.
int mapSide(const FileTarget& target)
{
    // Size classes other than 1 and 2 get the full map side, so an unknown class is treated like
    // the largest map and not refused here.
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

// Copies bytes instead of casting the pointer, because offsets in the old records need not suit
// the alignment of T. There is no bounds check: offset plus the size of T must lie within the
// span.
template <typename T>
void put(std::span<std::uint8_t> out, std::size_t offset, const T& value)
{
    std::memcpy(out.data() + offset, &value, sizeof value);
}

// The length of the span decides how much is copied, so `source` must be at least that long. This
// serves each old form that is simply a prefix of the current table.
void copyLeading(std::span<std::uint8_t> out, const void* source)
{
    std::memcpy(out.data(), source, out.size());
}

template <typename T>
T get(std::span<const std::uint8_t> in, std::size_t offset)
{
    T value;
    std::memcpy(&value, in.data() + offset, sizeof value);
    return value;
}

// The counterpart of copyLeading: bytes of `target` past the length of `in` keep their old
// content. A caller that needs them blank has to clear them first, as theaterOptionsFromFile does.
void fillLeading(void* target, std::span<const std::uint8_t> in)
{
    std::memcpy(target, in.data(), in.size());
}

// Map: bytes 0..46 of each tile, column-major over the smaller square.
std::size_t mapSize(const FileTarget& t)
{
    const std::size_t side = static_cast<std::size_t>(mapSide(t));
    // Size class 1 gives 100 * 100 * 47 = 470,000 bytes and class 2 gives 300 * 300 * 47 =
    // 4,230,000. The largest map has 47-byte tiles only below version 135; from then on the field
    // is the whole grid as it stands in memory.
    return smallerMap(t) || t.version < 135 ? side * side * 47 : sizeof terrainGrid;
}
// Files before version 61 marked a border on one side of a hexside only. Past the file's square
// of `side` hexes the map is clear.
void makeBorderSidesMutual(int side)
{
    for (int c = side - 1; c >= 0; --c) {
        for (int r = side - 1; r >= 0; --r) {
            // A copy of the marks is taken before the neighbours are visited. Marks added to a
            // neighbour that is visited later point back to a side that is already marked, so the
            // result does not depend on the direction of the loops.
            const std::uint8_t sides = terrainGrid[hexIndex(c, r)].borderSides;
            if (sides == 0) {
                continue;
            }
            // For each neighbour across a marked side, the opposite side of that neighbour is
            // marked too. Returning false keeps the search going, as more than one side of a tile
            // can carry a border.
            anyNeighbour(c, r, [&](int nc, int nr) {
                const int bit = hexsideBitToward(c, r, nc, nr);
                if ((sides & bit) != 0) {
                    terrainGrid[hexIndex(nc, nr)].borderSides |= static_cast<std::uint8_t>(oppositeHexsideBit(bit));
                }
                return false;
            });
        }
    }
}
void mapFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    // The span's length tells the two forms apart: a full-size field is copied in one go, anything
    // else is a square of 47-byte tiles.
    if (in.size() == sizeof terrainGrid) {
        fillLeading(terrainGrid, in);
    } else {
        const int side = mapSide(t);
        for (int c = 0; c < side; ++c) {
            for (int r = 0; r < side; ++r) {
                TerrainTile& tile = terrainGrid[hexIndex(c, r)];
                // The file packs its columns by its own side, while hexIndex gives the place in
                // the game's grid. With side 100, hex (2, 5) is read from tile 205 of the file, at
                // byte 205 * 47 = 9,635.
                std::memcpy(&tile, in.data() + (static_cast<std::size_t>(c) * side + r) * 47, 47);
                // The stored tile ends at byte 46, so byte 47 is set here; otherwise it would keep
                // the value of the map that was loaded before.
                tile.byteAt(47) = 0;
            }
        }
    }
    // This has to wait until the whole map is in place, since it writes to neighbouring tiles that
    // the loop above would otherwise overwrite.
    if (t.version < 61) {
        makeBorderSidesMutual(mapSide(t));
    }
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
            // Byte 47 of the tile is dropped. The offset follows the file's smaller side, in the
            // same order in which mapFromFile reads it.
            std::memcpy(out.data() + (static_cast<std::size_t>(c) * side + r) * 47, &terrainGrid[hexIndex(c, r)], 47);
        }
    }
}

// Units: the first n of each force as 392-byte records.
constexpr std::size_t kFirstUnitRecordSize = 380;  // versions below 57: 1,000 units in all

// Bytes of one unit record in the file.
std::size_t unitRecordSize(const FileTarget& t)
{
    if (t.version < 57) {
        return kFirstUnitRecordSize;
    }
    if (t.unitLayout == 3) {
        return t.version >= 128 ? sizeof(CUnitType) : t.version == 127 ? 404 : t.version == 126 ? 400 : kOldUnitRecordSizeA;
    }
    return unitsPerForceOfLayout(t.unitLayout) == 0 ? sizeof(CUnitType) : kOldUnitRecordSizeA;
}
std::size_t unitTableSize(const FileTarget& t)
{
    if (t.version < 57) {
        return 1000 * kFirstUnitRecordSize;
    }
    const int n = unitsPerForceOfLayout(t.unitLayout);
    // With a count of 0 the field is the whole table of kUnitCount records. Otherwise it holds n
    // records for one force followed directly by n for the other, without the gap that the table
    // in memory has between them.
    return n == 0 ? sizeof(CUnitType) * kUnitCount : 2 * static_cast<std::size_t>(n) * unitRecordSize(t);
}
// The 380-byte record of the first versions into its place in the table: slots without the damaged
// count; references as stored. The status goes through the table's own setter, which acts only on
// records of the table.
void upgradeFirstUnitRecord(const std::uint8_t* record, CUnitType& unit)
{
    // The record is made blank before anything is filled in, so that fields the 380-byte form does
    // not have get a defined value and nothing remains of the unit that stood in this place.
    unit = CUnitType{};
    resetUnitRecord(&unit, false);
    std::memcpy(unit.name, record, 16);
    // The 16 stored bytes may fill the name completely, so the terminator is added behind them.
    unit.name[16] = 0;
    for (int s = 0; s < kSlotsPerUnit; ++s) {
        std::int32_t words[3];
        std::memcpy(words, record + 20 + s * 12, sizeof words);
        // The stored slot has three words; the fourth member, the damaged count, starts at 0.
        unit.slots[s] = {words[0], words[1], words[2], 0};
    }
    std::int32_t v[18];
    // The 18 words cover bytes 308 to 379, exactly up to the end of the record. Their order is
    // that of the assignments below, so an index must not be shifted without shifting those that
    // follow.
    std::memcpy(v, record + 308, sizeof v);
    unit.characteristics = static_cast<std::uint32_t>(v[0]);
    unit.iconId = v[1];
    unit.size = v[2];
    unit.movementLeft = v[3];
    unit.proficiency = v[4];
    unit.readiness = v[5];
    unit.supply = v[6];
    unit.cycleLink = static_cast<std::uint32_t>(v[7]);
    unit.next = v[8];
    unit.column = v[9];
    unit.row = v[10];
    // The status is cleared first so that the setter starts from 0 and not from what
    // resetUnitRecord left. It is called after the position and the links have been filled in.
    unit.status = 0;
    setUnitStatus(&unit, v[11]);
    unit.entry = v[12];
    unit.targetColumn = v[13];
    unit.targetRow = v[14];
    unit.emphasis = v[15];
    unit.fullMovement = v[16];
    unit.parent = v[17];
}
void unitTableFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    const std::size_t size = unitRecordSize(t);
    // The first versions have one run of 1,000 records, which go to table places 0 to 999 without
    // a gap between the forces. Their references are taken over without renumbering.
    if (t.version < 57) {
        for (int i = 0; i < 1000; ++i) {
            upgradeFirstUnitRecord(in.data() + i * size, unitTable[i]);
        }
    } else if (const int n = unitsPerForceOfLayout(t.unitLayout); n == 0) {
        fillLeading(unitTable, in);
    } else {
        for (int force = 0; force < 2; ++force) {
            for (int i = 0; i < n; ++i) {
                // Both sides count by force, but with different strides: the file's second force
                // begins at record n, the table's at kUnitsPerForce. A unit with index i of the
                // second force therefore moves up by kUnitsPerForce - n, and references to it have
                // to be renumbered to match.
                const std::uint8_t* record = in.data() + (static_cast<std::size_t>(force) * n + i) * size;
                CUnitType& unit = unitTable[force * kUnitsPerForce + i];
                // Records that already have the current size need no change of shape, but their
                // parent and next still use the numbering of the old layout. The two upgrade
                // functions below are given the layout for the same reason.
                if (size == sizeof(CUnitType)) {
                    std::memcpy(&unit, record, size);
                    unit.parent = upgradeUnitIndex(unit.parent, t.unitLayout);
                    unit.next = upgradeUnitRef(unit.next, t.unitLayout);
                } else if (size == 404) {
                    unit = upgradeUnitRecordB(std::span<const std::uint8_t, kOldUnitRecordSizeB>(record, kOldUnitRecordSizeB), t.unitLayout);
                } else {
                    // Records of 392 and of 400 bytes both come here. The 400-byte ones are
                    // stepped over at their full stride, but only the first kOldUnitRecordSizeA
                    // bytes of each are decoded.
                    unit = upgradeUnitRecordA(std::span<const std::uint8_t, kOldUnitRecordSizeA>(record, kOldUnitRecordSizeA), t.unitLayout);
                }
            }
        }
    }
    if (t.version < 123) {
        // Movement points became multiples of roadCost; the file's own roadCost comes later. Only
        // the records the file stores can have equipment.
        const int roadCost = scenarioVariables.roadCost;
        const UsedRecords stored = storedRecordReach(t);
        for (int force = 0; force < 2; ++force) {
            for (int i = 0; i < stored.units[force]; ++i) {
                CUnitType& unit = unitTable[force * kUnitsPerForce + i];
                if (unitHasEquipment(&unit)) {
                    // With a roadCost of 10, a stored 7 becomes 70. The factor is the value in
                    // force when the units are read, so the scenario variables must already hold a
                    // usable roadCost at this point.
                    unit.movementLeft *= roadCost;
                    unit.fullMovement *= roadCost;
                }
            }
        }
    }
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
            // The work is done on a copy, because saving in an old form must not change the game
            // that is still being played.
            CUnitType unit = unitTable[force * kUnitsPerForce + i];
            if (t.version < 123 && unitHasEquipment(&unitTable[force * kUnitsPerForce + i])) {
                // The equipment test looks at the record in the table and the result goes into the
                // copy. The division drops the remainder: with a roadCost of 10, 75 points are
                // written as 7 and come back as 70 when the file is read.
                unit.movementLeft = oldMovementPoints(unit.movementLeft, scenarioVariables.roadCost);
                unit.fullMovement = oldMovementPoints(unit.fullMovement, scenarioVariables.roadCost);
            }
            const std::size_t at = (static_cast<std::size_t>(force) * n + i) * kOldUnitRecordSizeA;
            downgradeUnitRecord(unit, t.unitLayout, out.subspan(at).first<kOldUnitRecordSizeA>());
        }
    }
}

// Gives the number of formations per force that the file stores, which can be smaller than a row
// of formationTable. Readers and writers use it as the distance between the two forces in the
// file.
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

void formationTableFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    const int perForce = formationsPerForce(t);
    if (t.unitLayout != 1 && t.unitLayout != 2) {
        for (int force = 0; force < 2; ++force) {
            // The forces are copied record by record because the file's second force starts at
            // perForce, not at the table's row length. One copy of the whole field would put it in
            // the wrong row whenever the two differ. Formations past perForce are not touched.
            for (int k = 0; k < perForce; ++k) {
                FormationRecord& f = formationTable[force][k];
                std::memcpy(&f, in.data() + (static_cast<std::size_t>(force) * perForce + k) * sizeof f, sizeof f);
                for (std::int32_t& slot : f.units) {
                    slot = upgradeUnitRef(slot, t.unitLayout);
                }
            }
        }
        return;
    }
    const OldFormationForm form = oldFormationFormOf(t);
    // Measures the run of fields from proficiency up to objectives, which is copied as one block.
    // The old record has it from byte 148 to byte 175, so the members between these two must keep
    // their order and size.
    constexpr std::size_t kSevenFields = offsetof(FormationRecord, objectives) - offsetof(FormationRecord, proficiency);
    for (int force = 0; force < 2; ++force) {
        for (int k = 0; k < perForce; ++k) {
            FormationRecord& f = formationTable[force][k];
            auto record = in.subspan((static_cast<std::size_t>(force) * perForce + k) * form.size, form.size);
            std::memcpy(f.name, record.data(), sizeof f.name);
            // The last byte is forced to 0, so that a name filling its whole field in the file
            // still ends within the array.
            f.name[sizeof f.name - 1] = 0;
            for (int s = 0; s < kUnitsPerFormation; ++s) {
                // The unit slots begin at byte 20 with four bytes each, so slot 3 is at byte 32.
                // Each passes through the renumbering because it refers to a place in the unit
                // table.
                f.units[s] = upgradeUnitRef(get<std::int32_t>(record, 20 + 4 * static_cast<std::size_t>(s)), t.unitLayout);
            }
            std::memcpy(&f.proficiency, record.data() + 148, kSevenFields);
            // `at` walks over the tracks, whose number and length depend on the form, and so ends
            // where the reserved bytes begin. Tracks and entries the old form lacks are not
            // written here and keep what the table held before.
            std::size_t at = 176;
            for (int track = 0; track < form.tracks; ++track) {
                std::memcpy(f.objectives[track], record.data() + at, form.entries * sizeof(Objective));
                at += form.entries * sizeof(Objective);
            }
            std::memcpy(f.reserved, record.data() + at, sizeof f.reserved);
        }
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
            // The record is cleared first, so that any byte the copies below do not reach is
            // written as 0 and not as leftover memory.
            std::memset(record.data(), 0, record.size());
            std::memcpy(record.data(), f.name, sizeof f.name);
            record[sizeof f.name - 1] = 0;
            for (int s = 0; s < kUnitsPerFormation; ++s) {
                put(record, 20 + 4 * static_cast<std::size_t>(s),
                    static_cast<std::int32_t>(downgradeUnitRef(t.unitLayout, f.units[s])));
            }
            // Mirrors the offsets of formationTableFromFile: the seven fields at 148, the tracks
            // from 176, then the reserved bytes. A change to one of the two functions has to be
            // made in the other as well.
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
                // In a layout with n units per force, the empty marker becomes 2 * n and the
                // second force's unit 3, kUnitsPerForce + 3 in memory, becomes n + 3. Units of the
                // first force keep their number, and with n == 0 nothing is changed.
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

void hexUnitHeadFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    const int side = mapSide(t);
    // The force-2 offset and "no unit" of the stored numbering.
    int n = unitsPerForceOfLayout(t.unitLayout);
    // For the largest maps the numbering of the stack heads follows the version and not the unit
    // layout: 5,000 units per force up to version 130, the current numbering after that.
    if (t.sizeClass == 3) {
        n = t.version <= 130 ? 5000 : 0;
    }
    for (int c = 0; c < side; ++c) {
        for (int r = 0; r < side; ++r) {
            int v = get<std::int16_t>(in, (static_cast<std::size_t>(c) * side + r) * sizeof(std::int16_t));
            if (n != 0) {
                // The marker has to be tested first, since 2 * n is also at least n and would
                // otherwise be shifted like a unit of the second force. With n = 5000, a stored
                // 10000 becomes kNoUnit, 5003 becomes kUnitsPerForce + 3 and 42 stays 42.
                v = v == 2 * n ? kNoUnit : v >= n ? v + (kUnitsPerForce - n) : v;
            }
            hexUnitHead[hexIndex(c, r)] = static_cast<std::int16_t>(v);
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
        // Whole periods are kept and the rest is lost: a start at 13 hours is written as 2 and
        // read back as 12. The change is made on a copy, so the running game keeps its exact hour.
        calendar.startHour /= 6;  // older versions count the start in six-hour periods
    }
    put(out, 0, calendar);
}

// Force flags of the first versions, by stored value.
constexpr std::int32_t kFirstForceFlags[64] = {
    3,  4,  6,  10, 16, 20, 21, 22, 24,  28,  31,  32, 33, 36, 37, 41,  42, 47, 49, 50, 51, 52,
    53, 55, 56, 57, 58, 59, 63, 66, 70,  71,  73,  74, 77, 79, 81, 84,  85, 91, 94, 95, 96, 23,
    99, 101, 100, 102, 104, 103, 106, 107, 109, 38, 39, 105, 54, 96, 5, 19, 92, 113, 112, 111,
};
void calendarFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    ScenarioCalendar calendar = get<ScenarioCalendar>(in, 0);
    // Values beyond the calendar's ranges stay as stored, for the range check to refuse.
    if (t.version < 147 && calendar.startHour >= 0 && calendar.startHour < 4) {
        // Stored periods 0 to 3 become the hours 0, 6, 12 and 18.
        calendar.startHour *= 6;
    }
    if (t.version < 129 && calendar.startYear >= 0 && calendar.startYear < 100) {
        // A stored 41 becomes 1941. A year of 100 or more is left alone, so a full year in an
        // older file passes through unchanged.
        calendar.startYear += 1900;
    }
    if (t.version < 57) {
        // The year rule above already gave a two-digit year its century; it is not added twice.
        calendar.turnLength += calendar.turnLength < 10 ? 1 : 0;
        // The flags are translated in place, so the force records must have been read before the
        // calendar, and this may run only once per load. A stored 0 becomes 3, and a second pass
        // would turn that 3 into 10. Values outside 0 to 63 stay as stored.
        for (ForceRecord& force : forceNames) {
            if (force.flag >= 0 && force.flag < 64) {
                force.flag = kFirstForceFlags[force.flag];
            }
        }
    }
    scenarioCalendar = calendar;
}

constexpr int kOldEventCount = 999;

std::size_t eventTableSize(const FileTarget& t)
{
    // The version is tested before the layout: below 107 there are 500 events whatever the layout
    // says.
    if (t.version < 107) {
        return 500 * sizeof(EventRecord);
    }
    if (t.unitLayout != 1 && t.unitLayout != 2) {
        return sizeof eventTable;
    }
    return kOldEventCount * sizeof(EventRecord);
}
void eventTableToFile(const FileTarget& t, std::span<std::uint8_t> out)
{
    // The number of events comes from the length of the span, so this loop serves the forms with
    // 500, 999 and the full number of events. Conversion happens on a copy and leaves eventTable
    // as it is.
    const std::size_t count = out.size() / sizeof(EventRecord);
    for (std::size_t i = 0; i < count; ++i) {
        EventRecord event = eventTable[i];
        if (t.unitLayout == 2) {
            convertEventToOldLayout(event);
        }
        put(out, i * sizeof event, event);
    }
}

void eventTableFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    const std::size_t count = in.size() / sizeof(EventRecord);
    for (std::size_t i = 0; i < count; ++i) {
        EventRecord& event = eventTable[i];
        std::memcpy(&event, in.data() + i * sizeof event, sizeof event);
        if (t.version < 107) {
            // 499, not 500: the first versions used 499 as their last unit.
            if ((event.effect == 60 || event.effect == 61) && event.value >= 499) {
                event.value = kNoEvent;
            }
            // Event numbers in these versions run from 0 to 499, so anything higher can name no
            // event and becomes kNoEvent. Files below 107 take this branch alone and skip the
            // layout conversions that follow.
            if (event.contingency >= 500) {
                event.contingency = kNoEvent;
            }
        } else if (t.unitLayout == 1) {
            convertEventRefsLayout1(event);
        } else if (t.unitLayout == 2) {
            convertEventRefsLayout2(event);
        } else if (t.unitLayout == 3) {
            convertEventRefsLayout3(event);
        }
        if (t.version <= 115 && (event.effect == 49 || event.effect == 50)) {
            // Both replacements are made in one expression because they overlap: 0 becomes 100 and
            // 1 becomes 0. Done one after the other in the opposite order, a stored 1 would end up
            // as 100. Other values stay.
            event.value = event.value == 0 ? 100 : event.value == 1 ? 0 : event.value;
        }
    }
}

// The largest maps depend on version 144 alone. For the other sizes, versions below 107 tie the
// number to the size class, 9 or 36, and later ones have 99 for both.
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
        // perForce is a count of points here, so the offset of the second force is that count
        // times the record size. The points of each row past the count are not written.
        std::memcpy(out.data() + force * perForce * sizeof(SupplyPoint), supplyPoints[force], perForce * sizeof(SupplyPoint));
    }
}

void supplyPointsFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    const std::size_t perForce = static_cast<std::size_t>(supplyPointsPerForce(t));
    // Points the file does not hold stay free (column 999), also in the largest maps before
    // version 144, which would otherwise all stand on hex (0, 0).
    clearSupplyPoints();
    for (int force = 0; force < 2; ++force) {
        std::memcpy(supplyPoints[force], in.data() + force * perForce * sizeof(SupplyPoint), perForce * sizeof(SupplyPoint));
    }
}

std::size_t supplyGridSize(const FileTarget& t)
{
    // Files of size class 1 have no supply grid, so the field takes no room. Class 2 needs 2 * 300
    // * 300 * 4 = 720,000 bytes.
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
                // The grid of one force follows that of the other, each column by column with the
                // file's side. `at` simply advances by one word per hex, so the nesting of the
                // loops is the file format.
                put(out, at, forceSupplyGrid[force][hexIndex(c, r)]);
                at += sizeof(std::int32_t);
            }
        }
    }
}

void supplyGridFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    if (in.size() == sizeof forceSupplyGrid) {
        fillLeading(forceSupplyGrid, in);
        return;
    }
    const int side = mapSide(t);
    std::size_t at = 0;
    for (int force = 0; force < 2; ++force) {
        for (int c = 0; c < side; ++c) {
            for (int r = 0; r < side; ++r) {
                // Reads in the same order as supplyGridToFile writes. Hexes outside the file's
                // square are not touched and keep their earlier values.
                forceSupplyGrid[force][hexIndex(c, r)] = get<std::int32_t>(in, at);
                at += sizeof(std::int32_t);
            }
        }
    }
}

std::size_t placeNamesSize(const FileTarget& t)
{
    // The smaller maps store 200 or 800 places, the leading part of placeNames. On reading, places
    // past that number keep what the table held.
    const std::size_t count = t.sizeClass == 1 ? 200 : t.sizeClass == 2 ? 800 : kPlaceCount;
    return count * sizeof(PlaceRecord);
}
void placeNamesToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    copyLeading(out, placeNames);
}

void placeNamesFromFile(const FileTarget&, std::span<const std::uint8_t> in)
{
    fillLeading(placeNames, in);
}

// The number of equipment types grew with the versions, and each type has one pool per force. The
// tests run from the newest version down, so the last line is reached only by versions 57 to 99,
// where zrvpNumbering chooses between 1,049 and 1,219 entries.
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
    if (t.version < 57) {
        return 691;
    }
    return t.zrvpNumbering ? 1049 : 1219;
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

void replacementPoolsFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    const std::size_t perForce = static_cast<std::size_t>(replacementEntriesPerForce(t));
    for (int force = 0; force < 2; ++force) {
        // Here perForce counts entries and the pointer steps by whole nodes, whereas in
        // replacementPoolsToFile the variable of the same name is a number of bytes. The cast
        // pointer serves only as the source of a memcpy.
        const auto* first = reinterpret_cast<const ReplacementNode*>(in.data()) + force * perForce;
        if (t.version >= 100) {
            std::memcpy(replacementPools[force], first, perForce * sizeof(ReplacementNode));
        } else {
            // Placed through the renumbering of the equipment types.
            storedPools[force].resize(perForce);
            std::memcpy(storedPools[force].data(), first, perForce * sizeof(ReplacementNode));
        }
    }
}

std::size_t theaterOptionsSize(const FileTarget& t)
{
    if (t.version >= 136) {
        return sizeof theaterOptions;
    }
    // Both old sizes hold 32 options: 32 * 140 = 4,480 bytes from version 60 on, and 32 * 136 =
    // 4,352 before, when the option had no `chosen` word.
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
            // The 136 bytes are the text and the event; `chosen` lies behind them and is left out.
            // Each force has 16 options, and the second force starts at byte 16 * 136 = 2,176.
            std::memcpy(out.data() + (force * 16 + k) * 136, &theaterOptions[force][k], 136);
        }
    }
}

void theaterOptionsFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    if (t.version >= 136) {
        fillLeading(theaterOptions, in);
        return;
    }
    // The older forms fill just a part of the table, so it is cleared first; otherwise options of
    // the scenario loaded before would remain behind those of the file.
    clearTheaterOptions();
    if (t.version >= 60) {
        fillLeading(theaterOptions, in);
        return;
    }
    for (int force = 0; force < 2; ++force) {
        for (int k = 0; k < 16; ++k) {
            const std::size_t at = static_cast<std::size_t>(force * 16 + k) * 136;
            TheaterOption& option = theaterOptions[force][k];
            // 131 characters are taken and the terminator is set separately, so that a text
            // without an end in the file cannot run on into the event number stored at byte 132.
            std::memcpy(option.text, in.data() + at, 131);
            option.text[131] = 0;
            option.event = get<std::int32_t>(in, at + 132);
            option.chosen = 0;
        }
    }
}

// Capacities below version 67: {initial, current} per force; the last value is the current one.
std::size_t capacitySize(const FileTarget& t)
{
    // Two forces with two 32-bit values each make 16 bytes. The rail capacity stands in for the
    // air and sea capacities too, since the template parameter below requires the same [2][3]
    // shape of each.
    return t.version < 67 ? 16 : sizeof forceVariables.globalRailcap;
}
template <std::int32_t (ForceVariables::*capacity)[2][3]>
void capacityToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    copyLeading(out, forceVariables.*capacity);
}
// The pointer to member lets one body serve the rail, air and sea capacities; the constants at the
// end of the file choose which one is meant.
template <std::int32_t (ForceVariables::*capacity)[2][3]>
void capacityFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    auto& values = forceVariables.*capacity;
    if (t.version >= 67) {
        fillLeading(values, in);
        return;
    }
    for (int force = 0; force < 2; ++force) {
        // A stored pair of 200 and 150 becomes 200, 150, 150: the old form has no third value, so
        // the second is used for it as well.
        values[force][0] = get<std::int32_t>(in, force * 8);
        values[force][1] = get<std::int32_t>(in, force * 8 + 4);
        values[force][2] = values[force][1];
    }
}

// Equipment records of versions 136 and 137: 144 bytes, the derived words elsewhere.
constexpr std::size_t kOldEquipmentRecordSize = 144;
std::size_t equipmentTableSize(const FileTarget& t)
{
    return t.version < 138 ? kEquipmentTableSize * kOldEquipmentRecordSize : sizeof equipmentTable;
}
void equipmentTableToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    copyLeading(out, equipmentTable);
}
void equipmentTableFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    if (t.version >= 138) {
        fillLeading(equipmentTable, in);
        return;
    }
    for (int i = 0; i < kEquipmentTableSize; ++i) {
        const std::uint8_t* old = in.data() + i * kOldEquipmentRecordSize;
        // The record starts out zeroed, so members without a counterpart in the 144 bytes are 0
        // and the names copied below keep a terminator.
        EquipmentRecord record{};
        auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
        std::memcpy(bytes, old, 72);
        // These three values lie inside the leading 72 bytes of the old record, at 28, 36 and 44,
        // but have members of their own in the current one. They are taken from the old bytes, not
        // from the copy.
        std::memcpy(&record.effectiveAntiPersonnel, old + 28, 4);
        std::memcpy(&record.effectiveDefense, old + 36, 4);
        std::memcpy(&record.baseDefense, old + 44, 4);
        // One byte less than the array is copied, which leaves its last byte 0 as the terminator.
        // The two names start at bytes 72 and 108 of the old record.
        std::memcpy(record.NAME, old + 72, kEquipmentNameSize - 1);
        std::memcpy(record.COUNTRY, old + 108, kEquipmentNameSize - 1);
        // These are cleared after the copy of the leading 72 bytes, so that nothing this copy may
        // have put into them stays.
        record.AP = 0;
        record.DF = 0;
        record.EARLY_RNG = 0;
        equipmentTable[i] = record;
    }
}

constexpr std::size_t kOldNavalRecordSize = 20;
std::size_t navalTableSize(const FileTarget& t)
{
    return t.version < 138 ? kNavalClassTableSize * kOldNavalRecordSize : sizeof navalClassTable;
}
void navalTableToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    copyLeading(out, navalClassTable);
}
void navalTableFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    if (t.version >= 138) {
        fillLeading(navalClassTable, in);
        return;
    }
    for (int i = 0; i < kNavalClassTableSize; ++i) {
        NavalClassRecord record{};
        // The 20 stored bytes belong at byte 36 of the current record. What lies before them is
        // not in the old form and stays 0, so this offset must follow any change to
        // NavalClassRecord.
        std::memcpy(reinterpret_cast<std::uint8_t*>(&record) + 36, in.data() + i * kOldNavalRecordSize, kOldNavalRecordSize);
        navalClassTable[i] = record;
    }
}

// The first game options of a file: read and never used.
std::size_t storedOptionsSize(const FileTarget& t)
{
    if (t.version >= 151) {
        return 80;
    }
    return t.version == 150 ? 76 : t.version >= 147 ? 72 : 68;
}
void storedOptionsToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    copyLeading(out, &gameOptions);
}
// Deliberately empty: the options that take effect are read by tailOptionsFromFile, and copying
// these as well would overwrite gameOptions.
void storedOptionsFromFile(const FileTarget&, std::span<const std::uint8_t>) {}

// Designer rule presets of versions 145 to 150 carry some of the override bytes.
std::size_t presetsSize(const FileTarget& t)
{
    if (t.version >= 151) {
        return sizeof designerRulePresets.preset;
    }
    // Versions below 145 have no presets at all, hence the size 0.
    return t.version >= 149 ? 76 : t.version >= 146 ? 72 : t.version == 145 ? 68 : 0;
}
void presetsToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    copyLeading(out, &designerRulePresets);
}
void presetsFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    fillLeading(&designerRulePresets, in);
    if (t.version < 151) {
        // Rules added after the file's version: the designer did not care.
        const int firstMissing = t.version == 145 ? 13 : t.version <= 148 ? 14 : 16;
        for (int i = firstMissing; i < 16; ++i) {
            designerRulePresets.preset[i] = 2;
        }
    }
}

std::size_t gameRecordSize(const FileTarget& t)
{
    // The short form is the first 192 bytes of the current record. On reading, the rest of
    // scenarioFile.game keeps its content.
    return t.version < 107 ? 192 : sizeof(GameRecord);
}
void gameRecordToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    copyLeading(out, &scenarioFile.game);
}
void gameRecordFromFile(const FileTarget&, std::span<const std::uint8_t> in)
{
    fillLeading(&scenarioFile.game, in);
}

// Playback records: fewer in the older layouts, 20 bytes each up to version 106.
constexpr std::size_t kOldPlaybackSize = 20;
int storedPlaybackRecords(const FileTarget& t)
{
    switch (t.unitLayout) {
    case 1:
        return t.version <= 106 ? 5000 : kPlaybackRecordCount;
    case 2:
        return 20000;
    case 3:
        return 50000;
    default:
        return kPlaybackRecordCount;
    }
}
std::size_t playbackSize(const FileTarget& t)
{
    // The 20-byte record needs both an old version and a layout other than 3 and 4. For example,
    // version 106 in layout 1 gives 5,000 * 20 = 100,000 bytes.
    const std::size_t record = t.version <= 106 && t.unitLayout != 3 && t.unitLayout != 4 ? kOldPlaybackSize : sizeof(PlaybackRecord);
    return static_cast<std::size_t>(storedPlaybackRecords(t)) * record;
}
void playbackToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    copyLeading(out, playbackRecords);
}
void playbackFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    const bool oldRecords = t.version <= 106 && (t.unitLayout == 1 || t.unitLayout == 2);
    // Layout 1 from version 107 stores the full buffer of which the first 5,000 are in use.
    const int count = t.unitLayout == 1 ? 5000 : storedPlaybackRecords(t);
    for (int i = 0; i < count; ++i) {
        PlaybackRecord record{};
        if (oldRecords) {
            const std::uint8_t* old = in.data() + i * kOldPlaybackSize;
            record.code = old[0];
            // The unit references sit at bytes 4 and 16, and bytes 1 to 3 and 15 are skipped.
            // Members of the current record that the old one lacks stay 0 from the initialisation.
            record.unit = get<std::int32_t>(in, i * kOldPlaybackSize + 4);
            record.terrain = old[8];
            record.byte9 = old[9];
            record.column = old[10];
            record.row = old[11];
            record.value = old[12];
            record.column2 = old[13];
            record.row2 = old[14];
            record.unit2 = get<std::int32_t>(in, i * kOldPlaybackSize + 16);
        } else {
            std::memcpy(&record, in.data() + i * sizeof record, sizeof record);
        }
        // Both forms need this step, since the renumbering depends on the unit layout and not on
        // the size of the record.
        record.unit = upgradeUnitRef(record.unit, t.unitLayout);
        record.unit2 = upgradeUnitRef(record.unit2, t.unitLayout);
        playbackRecords[i] = record;
    }
}

// The game options of the game tail: the elements each version stores, or a form read and dropped.
std::size_t tailOptionsSize(const FileTarget& t)
{
    const int v = t.version;
    if (v >= 148) {
        return 80;
    }
    if (v == 147) {
        return 72;
    }
    if (v >= 138) {
        return 68;
    }
    if (v >= 128) {
        return 64;
    }
    if (v >= 113) {
        return 60;
    }
    if (v == 112) {
        return 56;
    }
    if (v >= 110) {
        return 52;
    }
    if (v >= 108) {
        return 44;
    }
    // The sizes do not grow steadily: versions 69 to 99 and 103 to 107 have 28 bytes, while 100 to
    // 102 fall back to 24 like the versions below 69. The two ranges must therefore be tested as
    // they are and cannot be merged into one lower bound.
    if ((v >= 103 && v <= 107) || (v >= 69 && v <= 99)) {
        return 28;
    }
    return 24;
}
void tailOptionsToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    copyLeading(out, &gameOptions);
}
void tailOptionsFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    const int v = t.version;
    const bool unused = v >= 108 && v <= 112;  // what these forms held is not known
    // For versions 108 to 112 the bytes are dropped and gameOptions keeps what it held before,
    // apart from the options set below.
    if (!unused) {
        fillLeading(&gameOptions, in);
    }
    // The length of 24 identifies the versions below 69 and 100 to 102, for which options 7 and 9
    // are set to 0.
    if (in.size() == 24) {
        gameOptions.option[7] = 0;
        gameOptions.option[9] = 0;
    }
    // The rules from here on come after the copy, so they win over whatever the file stored. The
    // limits overlap: version 109 gets all of them, version 111 just those of the last block.
    if (v <= 109) {
        gameOptions.option[kOptionNewFlankingRules] = 1;
    }
    if (v <= 112) {
        gameOptions.option[kOptionNewTurnOrderRules] = 0;
        gameOptions.option[kOptionNewSupplyRules] = 0;
        // The separate variable is derived from the option after the copy, so it reflects the
        // file's value where the options were read and the earlier value for versions 108 to 112.
        advancedRulesOff = gameOptions.option[kOptionAdvancedRulesOff] != 0 ? 1 : 0;
    }
}

// Version 139 keeps two report lists and one word of their state.
std::size_t reportCountsSize(const FileTarget& t)
{
    // Two 32-bit counts make the 8 bytes of version 139. On reading, the counts of the other lists
    // keep their values.
    return t.version == 139 ? 8 : sizeof turnReportCounts;
}
void reportCountsToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    copyLeading(out, turnReportCounts);
}
void reportCountsFromFile(const FileTarget&, std::span<const std::uint8_t> in)
{
    fillLeading(turnReportCounts, in);
}
std::size_t reportStateSize(const FileTarget& t)
{
    return t.version == 139 ? 5 : 9;
}
void reportStateToFile(const FileTarget&, std::span<std::uint8_t> out)
{
    std::memcpy(out.data(), &turnReportState, 8);
    out[8] = turnReportState.flag;
}
void reportStateFromFile(const FileTarget& t, std::span<const std::uint8_t> in)
{
    turnReportState.first = get<std::int32_t>(in, 0);
    // In version 139 the flag follows the first word directly, at byte 4; later it is at byte 8
    // behind a second word. turnReportState.second is left as it was for version 139.
    if (t.version == 139) {
        turnReportState.flag = in[4];
        return;
    }
    turnReportState.second = get<std::int32_t>(in, 4);
    turnReportState.flag = in[8];
}

}  // namespace

// Each constant joins a label with the size, write and read functions of one field, in that order.
// The span passed to the last two must have the length the size function gives for the same
// target.
const OldFieldForm oldMapForm{"47-byte tiles", mapSize, mapToFile, mapFromFile};
const OldFieldForm oldUnitTableForm{"older units", unitTableSize, unitTableToFile, unitTableFromFile};
const OldFieldForm oldFormationTableForm{"short formations", formationTableSize, formationTableToFile,
                                         formationTableFromFile};
const OldFieldForm oldHexUnitHeadForm{"layout stack heads", hexUnitHeadSize, hexUnitHeadToFile, hexUnitHeadFromFile};
const OldFieldForm oldCalendarForm{"six-hour start", calendarSize, calendarToFile, calendarFromFile};
const OldFieldForm oldEventTableForm{"999 events", eventTableSize, eventTableToFile, eventTableFromFile};
const OldFieldForm oldSupplyPointsForm{"99 supply points", supplyPointsSize, supplyPointsToFile, supplyPointsFromFile};
const OldFieldForm oldSupplyGridForm{"smaller supply grid", supplyGridSize, supplyGridToFile, supplyGridFromFile};
const OldFieldForm oldPlaceNamesForm{"fewer places", placeNamesSize, placeNamesToFile, placeNamesFromFile};
const OldFieldForm oldReplacementPoolsForm{"fewer pools", replacementPoolsSize, replacementPoolsToFile,
                                           replacementPoolsFromFile};
const OldFieldForm oldTheaterOptionsForm{"32 theater options", theaterOptionsSize, theaterOptionsToFile,
                                         theaterOptionsFromFile};
const OldFieldForm oldRailCapacityForm{"two rail capacities", capacitySize, capacityToFile<&ForceVariables::globalRailcap>,
                                       capacityFromFile<&ForceVariables::globalRailcap>};
const OldFieldForm oldAirCapacityForm{"two air capacities", capacitySize, capacityToFile<&ForceVariables::globalAircap>,
                                      capacityFromFile<&ForceVariables::globalAircap>};
const OldFieldForm oldSeaCapacityForm{"two sea capacities", capacitySize, capacityToFile<&ForceVariables::globalSeacap>,
                                      capacityFromFile<&ForceVariables::globalSeacap>};
const OldFieldForm oldEquipmentTableForm{"144-byte equipment", equipmentTableSize, equipmentTableToFile,
                                         equipmentTableFromFile};
const OldFieldForm oldNavalTableForm{"20-byte naval classes", navalTableSize, navalTableToFile, navalTableFromFile};
const OldFieldForm oldStoredOptionsForm{"fewer stored options", storedOptionsSize, storedOptionsToFile,
                                        storedOptionsFromFile};
const OldFieldForm oldPresetsForm{"presets with overrides", presetsSize, presetsToFile, presetsFromFile};
const OldFieldForm oldGameRecordForm{"192-byte game record", gameRecordSize, gameRecordToFile, gameRecordFromFile};
const OldFieldForm oldPlaybackForm{"fewer playback records", playbackSize, playbackToFile, playbackFromFile};
const OldFieldForm oldTailOptionsForm{"fewer game options", tailOptionsSize, tailOptionsToFile, tailOptionsFromFile};
const OldFieldForm oldReportCountsForm{"two report lists", reportCountsSize, reportCountsToFile, reportCountsFromFile};
const OldFieldForm oldReportStateForm{"one report state word", reportStateSize, reportStateToFile, reportStateFromFile};
int storedMapSide(const FileTarget& target)
{
    return mapSide(target);
}

// Tells how far a file of this version can have filled the tables, as an upper bound for comparing
// or clearing records. It must cover whatever unitTableFromFile and formationTableFromFile write,
// since records past it are taken to be untouched. Version 0 yields no records.
UsedRecords storedRecordReach(const FileTarget& target)
{
    if (target.version == 0) {
        return kNoUsedRecords;
    }
    UsedRecords reach = kAllRecords;
    if (target.version < 57) {
        // The first versions' 1,000 records fill the table from its start.
        reach.units[0] = 1000;
        reach.units[1] = 0;
    } else if (const int n = unitsPerForceOfLayout(target.unitLayout); n != 0) {
        reach.units[0] = reach.units[1] = n;
    }
    reach.formations[0] = reach.formations[1] = formationsPerForce(target);
    return reach;
}

// Hands out the vector itself, not a copy. Its content is meaningful only after the pools of a
// file below version 100 have been read; for later versions it is not refreshed and may still hold
// entries of an earlier load. `force` must be 0 or 1.
std::vector<ReplacementNode>& storedReplacementEntries(int force)
{
    return storedPools[force];
}

// Gives record size, number of tracks and objectives per track. The sizes add up from 176 leading
// bytes, 12 per objective and 24 reserved: 176 + 3 * 19 * 12 + 24 = 884, and 176 + 5 * 39 * 12 +
// 24 = 2,540. The three values must change together, because the converters find the reserved
// bytes by walking over the tracks.
OldFormationForm oldFormationFormOf(const FileTarget& t)
{
    if (t.version < 57) {
        return {1388, 1, kObjectivesPerTrack};
    }
    if (t.unitLayout == 1) {
        return {884, 3, 19};
    }
    return t.version >= 120 ? OldFormationForm{2540, 5, 39} : OldFormationForm{1604, 3, 39};
}

int oldMovementPoints(int value, int roadCost)
{
    // A roadCost below 1 leaves the value as it is, which also avoids a division by zero.
    // Otherwise the fraction is cut off: 25 points at a roadCost of 10 give 2.
    return roadCost >= 1 ? value / roadCost : value;
}
