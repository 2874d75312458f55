// Files of older versions, built byte by byte from the description of each version's items (not
// from the loader's layout table), load with every planted value where the current tables hold
// it; the legacy equipment checksum is accepted as such.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <zlib.h>

#include "equipment/equipment_record.h"
#include "files/equipment_setup.h"
#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "files_test_support.h"
#include "loader_test_support.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"
#include "old_file_builder.h"
#include "text/game_text.h"

using files_test::TempFolder;
using old_file::File;
using old_file::Form;

namespace {

// Checks that scenario files in nine older forms load into the current tables with each planted
// value in its place. A row of kCases picks version, size class, magic and equipment numbering;
// plantedFile builds the bytes for it, writing units, formations, hex heads, calendar, events and
// names at offsets spelled out here, and the test compresses the result, loads it and compares the
// global tables. Units planted in one section are named by index in others, so the unit, formation
// and hex head sections must agree with each other. A second test computes the legacy equipment
// checksum independently and checks which stored values raise an alert.
struct Case {
    Form form;
    const char* magic;
    int slotType;      // stored type of the planted slots
    int expectedType;  // the type in the current catalogue (the telling rows of the old numberings)
};

// The versions fall on both sides of the limits tested further down: 57, 102, 107, 123, 129, 131
// and 147. Version 135 is the one row of size class 3, so it alone takes the branch of storedHead
// that writes current indices. A new limit in the helpers needs a row on each side of it to be
// exercised.
const Case kCases[] = {
    {{46, 1, 1}, "ZRV scenario", 2, 8},         // 691-type catalogue: 2 -> 4 -> 4 -> 4 -> 8
    {{57, 1, 1}, "ZRV scenario", 4, 8},         // 1,219 types: 4 -> 4, then 4 -> 8
    {{100, 2, 2}, "ZRV huge scenario", 4, 8},   // 1,918 types of the 2,018 numbering
    {{102, 1, 1}, "ZRVC scenario", 4, 4},       // the current numbering
    {{110, 2, 2}, "ZRV huge scenario", 4, 4},
    {{121, 2, 2}, "ZRV huge scenario", 4, 4},
    {{135, 3, 3}, "ZRVC M scenario", 4, 4},
    {{144, 1, 1}, "ZRVC scenario T", 4, 4},
    {{150, 2, 2}, "ZRVC H scenario", 4, 4},
};

// Where a unit record's fields are in the form: the 380- and 392-byte forms share their offsets.
struct UnitOffsets {
    std::size_t slotStride, readiness, movement, next, column, row, status, parent;
};
// The 500-byte record spends 16 bytes on a slot instead of 12. Its 24 slots therefore take 96
// bytes more, and every later field listed here sits exactly 100 bytes further on: readiness moves
// from 328 to 428, parent from 376 to 476.
UnitOffsets unitOffsets(const Form& f)
{
    if (old_file::unitRecordBytes(f) == 500) {
        return {16, 428, 420, 440, 444, 448, 452, 476};
    }
    return {12, 328, 320, 340, 344, 348, 352, 376};
}

// The index a unit of the file has in the file, and the index it gets in the current table.
struct UnitIndex {
    int inFile;
    int current;
};
// The first unit of force 2 (files below version 57 hold one table: unit 1 of force 1 instead).
UnitIndex secondUnit(const Form& f)
{
    // Force 2 starts right after force 1 in the file, at unitsPerForce, but at 10000 in the
    // current table. Comparing loaded references with the current index therefore shows that the
    // loader renumbered them. Below version 57 both numbers are 1, as the unit belongs to force 1.
    return f.version < 57 ? UnitIndex{1, 1} : UnitIndex{old_file::unitsPerForce(f), 10000};
}
// The end mark of the file's unit references.
int endMark(const Form& f)
{
    // From version 57 on both arms of the inner choice give twice the units per force, the first
    // index past both forces: 2,000 units per force would give 4000. Only the single table of the
    // oldest files has the fixed mark 20000.
    return f.version < 57 ? 20000 : 2 * old_file::unitsPerForce(f) == 20000 ? 20000 : 2 * old_file::unitsPerForce(f);
}

// Writes one unit record in the form's own layout. The unit is its own parent, so the parent
// reference goes through the same renumbering as the other references, and its next reference is
// the end mark, which has to arrive as kNoUnit.
void plantUnit(File& file, int record, const char* name, int column, int row, int type, int number)
{
    const Form& f = file.form;
    const UnitOffsets o = unitOffsets(f);
    // The record number is the index in the file, not the current one; passing 10000 for the
    // second unit would write at the wrong place.
    const std::size_t at = file.at[5] + static_cast<std::size_t>(record) * old_file::unitRecordBytes(f);
    file.putText(at, name);
    file.putInt(at + 20, type);
    file.putInt(at + 24, number);
    // The maximum is kept apart from the number so that swapped fields show: a number of 7 is
    // stored with a maximum of 9, and the test expects both.
    file.putInt(at + 28, number + 2);
    // Slot 0 holds the planted type and is left out. With a stride of 12, slot 1 has its type at
    // offset 32 of the record; with 16 it is at 36.
    for (int slot = 1; slot < 24; ++slot) {
        // Empty slots in the numbering of the file: 2,018 in the three oldest, 1,918 in version 100.
        const int empty = f.version < 100 ? 2018 : f.version == 100 ? 1918 : 0;
        file.putInt(at + 20 + static_cast<std::size_t>(slot) * o.slotStride, empty);
    }
    file.putInt(at + o.readiness, 80);
    file.putInt(at + o.movement, 100);
    file.putInt(at + o.next, endMark(f));
    file.putInt(at + o.column, column);
    file.putInt(at + o.row, row);
    file.putInt(at + o.status, 3);
    file.putInt(at + o.parent, record);
}

// Writes the first formation of a force. The force is multiplied by the formations per force, so
// force 1 lands at the start of the second table; files below version 57 have no such table, and
// plantedFile writes their second formation itself.
void plantFormation(File& file, int force, const char* name, int unitInFile)
{
    const old_file::FormationForm form = old_file::formationForm(file.form);
    const std::size_t at = file.at[6] + (static_cast<std::size_t>(force) * form.perForce) * form.bytes;
    file.putText(at, name);
    file.putInt(at + 20, unitInFile);
    // The 32 unit references fill offsets 20 to 147, which is why the proficiency follows at 148.
    // Slot 0 names the planted unit and the other 31 hold the end mark, because 0 is a valid unit
    // index and would name Alpha.
    for (int slot = 1; slot < 32; ++slot) {
        file.putInt(at + 20 + static_cast<std::size_t>(slot) * 4, endMark(file.form));
    }
    file.putInt(at + 148, 55);
    // Column, row and value of the first objective on the first track, 12 bytes in all.
    file.putInt(at + 176, 7);
    file.putInt(at + 180, 8);
    file.putInt(at + 184, 3);
    // The second track, where the form stores more than one.
    if (form.tracks > 1) {
        // A track is as long as its entries at 12 bytes each, except in the 6,140-byte record,
        // where tracks are 1,188 bytes apart, the length of 99 entries.
        const std::size_t track = form.bytes == 6140 ? 1188 : static_cast<std::size_t>(form.entries) * 12;
        file.putInt(at + 176 + track, 9);
        file.putInt(at + 176 + track + 4, 10);
    }
    // The test looks for this value in reserved[0]. As it comes after the objectives, it arrives
    // only if the loader steps over exactly as many tracks and entries as the form stores.
    file.putInt(at + form.lastWords, 66);
}

// Hex heads are numbered by size class; from version 131 the largest maps hold current indices.
std::int16_t storedHead(const Form& f, UnitIndex unit)
{
    if (f.sizeClass == 3 && f.version >= 131) {
        return static_cast<std::int16_t>(unit.current);
    }
    return static_cast<std::int16_t>(unit.inFile);
}

// Builds an otherwise unplanted file and puts one recognisable value in each section under test.
// Neighbouring fields mostly get different numbers, so that a value read from the wrong offset
// does not pass by chance.
File plantedFile(const Case& c)
{
    const Form& f = c.form;
    File file = old_file::build(f, c.magic);
    file.putText(20, "Old File");
    const std::size_t side = static_cast<std::size_t>(old_file::gridSide(f));
    // Hexes are stored column by column: index is column times side plus row. On a grid with a
    // side of 100, hex 3,4 is number 304. The unit heads further down use the same index with two
    // bytes a hex.
    const std::size_t tile = file.at[4] + (3 * side + 4) * static_cast<std::size_t>(old_file::tileBytes(f));
    file.put(tile + 0, std::uint8_t{1});
    file.put(tile + 5, std::uint8_t{2});
    const UnitIndex second = secondUnit(f);
    // The positions given here must match the hexes whose heads are written below: Alpha at 3,4
    // and Bravo at 5,6.
    plantUnit(file, 0, "Alpha", 3, 4, c.slotType, 7);
    plantUnit(file, second.inFile, "Bravo", 5, 6, c.slotType, 1);
    plantFormation(file, 0, "First", 0);
    if (f.version >= 57) {
        plantFormation(file, 1, "Second", second.inFile);
    } else {  // one table: the second formation is number 1 of force 1
        const old_file::FormationForm form = old_file::formationForm(f);
        // One formation record past the start of the table. Going through plantFormation with
        // force 1 would skip a whole force's worth of records instead.
        const std::size_t at = file.at[6] + form.bytes;
        file.putText(at, "Second");
        file.putInt(at + 20, second.inFile);
        for (int slot = 1; slot < 32; ++slot) {
            file.putInt(at + 20 + static_cast<std::size_t>(slot) * 4, endMark(f));
        }
    }
    file.put(file.at[8] + (3 * side + 4) * 2, std::int16_t{0});
    file.put(file.at[8] + (5 * side + 6) * 2, storedHead(f, second));
    // The other heads name no unit.
    const std::int16_t none = static_cast<std::int16_t>(f.sizeClass == 1 ? 1000 : f.sizeClass == 2 ? 4000 : f.version <= 130 ? 10000 : 20000);
    // Every remaining hex needs the explicit mark, since a head of 0 names unit 0. The mark
    // depends on size class, and for class 3 also on the version: 10000 up to version 130, 20000
    // after it.
    for (std::size_t hex = 0; hex < side * side; ++hex) {
        if (hex != 3 * side + 4 && hex != 5 * side + 6) {
            file.put(file.at[8] + hex * 2, none);
        }
    }
    // Old files store some fields in another form, and the test expects one result for all: an
    // hour of 2 before version 147 arrives as 12, and a year of 44 before version 129 arrives as
    // 1944. A turn length of 2 becomes 3 below version 57.
    const std::int32_t calendar[7] = {2, f.version < 147 ? 2 : 12, 5, 6, f.version < 129 ? 44 : 1944, 0, 20};
    file.put(file.at[9], calendar);
    const std::size_t event = file.at[11];
    file.putInt(event + 0, 1);
    file.putInt(event + 4, 3);
    file.putInt(event + 8, 4);
    // Before version 107 the contingency is stored as 500, and the test expects it to arrive as
    // kNoEvent.
    file.putInt(event + 16, f.version < 107 ? 500 : 10000);
    file.putInt(event + 24, 100);
    file.putInt(event + 36, 11);
    file.putText(event + 48, "Ev");
    const std::int32_t point[3] = {10, 11, 100};
    file.put(file.at[12], point);
    file.putInt(file.at[14], 3);
    file.putInt(file.at[14] + 4, 4);
    file.putText(file.at[14] + 8, "Osk");
    if (f.version >= 102) {
        file.putInt(file.at[15] + 4 * 20, 5);  // force 1, type 4: available
    }
    file.putInt(file.at[16], 39);
    file.putInt(file.at[16] + 4, 29);
    return file;
}

class OldVersionFiles : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The report lists are global, so whatever a load put there would otherwise be seen by the
        // next test.
        for (auto& list : turnReportLists) {
            list.clear();
        }
    }
    TempFolder folder_;
};

TEST_F(OldVersionFiles, EveryPlantedValue_ArrivesWhereTheCurrentTablesHoldIt)
{
    for (const Case& c : kCases) {
        const Form& f = c.form;
        SCOPED_TRACE("version " + std::to_string(f.version) + " " + c.magic);
        const File file = plantedFile(c);
        const auto path = folder_ / "old.sce";
        ASSERT_TRUE(loader_test::writeGzip(path, file.bytes));
        loader_test::scrambleGame();
        ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario));
        EXPECT_EQ(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name), "Old File");

        const UnitIndex second = secondUnit(f);
        const CUnitType* alpha = unitAt(0);
        const CUnitType* bravo = unitAt(second.current);
        EXPECT_EQ(unitName(alpha), "Alpha");
        EXPECT_EQ(unitName(bravo), "Bravo");
        // Shows the type renumbering: in the version 46 row a stored 2 must become 8, while from
        // version 102 on a stored 4 stays 4.
        EXPECT_EQ(alpha->slots[0].type, c.expectedType);
        EXPECT_EQ(alpha->slots[0].number, 7);
        EXPECT_EQ(alpha->slots[0].max, 9);
        EXPECT_EQ(alpha->slots[0].damage, 0);
        EXPECT_EQ(alpha->readiness, 80);
        EXPECT_EQ(alpha->column, 3);
        EXPECT_EQ(alpha->row, 4);
        EXPECT_EQ(unitStatus(alpha), 3);
        EXPECT_EQ(alpha->next, kNoUnit);
        EXPECT_EQ(bravo->column, 5);
        EXPECT_EQ(bravo->parent, second.current);
        EXPECT_EQ(bravo->next, kNoUnit);
        // Versions before the road cost was stored keep movement divided by it.
        EXPECT_EQ(alpha->movementLeft, f.version < 123 ? 100 * scenarioVariables.roadCost : 100);
        if (old_file::unitRecordBytes(f) == 392) {  // the older record has neither field
            EXPECT_EQ(alpha->secondaryIconId, -1);
            EXPECT_EQ(alpha->maxRange, -1);
        }

        const std::uint8_t* tile = reinterpret_cast<const std::uint8_t*>(&terrainGrid[hexIndex(3, 4)]);
        EXPECT_EQ(tile[0], 1);
        EXPECT_EQ(tile[5], 2);
        EXPECT_EQ(hexUnitHead[hexIndex(3, 4)], 0);
        EXPECT_EQ(hexUnitHead[hexIndex(5, 6)], second.current);
        EXPECT_EQ(hexUnitHead[hexIndex(7, 7)], kNoUnit);

        const FormationRecord& first = formationTable[0][0];
        // Follows the placement in plantedFile: number 1 of force 1 where the file has one table,
        // otherwise the first formation of force 2.
        const FormationRecord& other = f.version < 57 ? formationTable[0][1] : formationTable[1][0];
        EXPECT_EQ(std::string(formationName(&first)), "First");
        EXPECT_EQ(std::string(formationName(&other)), "Second");
        EXPECT_EQ(first.units[0], 0);
        EXPECT_EQ(first.units[1], kNoUnit);
        EXPECT_EQ(other.units[0], second.current);
        EXPECT_EQ(first.proficiency, 55);
        EXPECT_EQ(first.objectives[0][0].column, 7);
        EXPECT_EQ(first.objectives[0][0].row, 8);
        EXPECT_EQ(first.objectives[0][0].value, 3);
        EXPECT_EQ(first.reserved[0], 66);
        const old_file::FormationForm form = old_file::formationForm(f);
        if (form.tracks > 1) {
            EXPECT_EQ(first.objectives[1][0].column, 9);
            EXPECT_EQ(first.objectives[1][0].row, 10);
        }
        if (form.entries < kObjectivesPerTrack) {
            EXPECT_EQ(first.objectives[0][form.entries].column, 999);  // not stored: as reset
        }

        EXPECT_EQ(scenarioCalendar.turnLength, f.version < 57 ? 3 : 2);
        EXPECT_EQ(scenarioCalendar.startHour, 12);
        EXPECT_EQ(scenarioCalendar.startDay, 5);
        EXPECT_EQ(scenarioCalendar.startMonth, 6);
        EXPECT_EQ(scenarioCalendar.startYear, 1944);
        EXPECT_EQ(scenarioCalendar.finalTurn, 20);
        EXPECT_EQ(eventTable[0].trigger, 1);
        EXPECT_EQ(eventTable[0].effect, 11);
        EXPECT_EQ(eventTable[0].column, 3);
        EXPECT_STREQ(eventTable[0].news, "Ev");
        if (f.version < 107) {
            EXPECT_EQ(eventTable[0].contingency, kNoEvent);
        }
        EXPECT_EQ(supplyPoints[0][0].column, 10);
        EXPECT_EQ(supplyPoints[0][0].row, 11);
        EXPECT_EQ(supplyPoints[0][0].supply, 100);
        EXPECT_EQ(placeNames[0].column, 3);
        EXPECT_EQ(std::string(placeName(placeNames[0])), "Osk");
        if (f.version >= 102) {
            EXPECT_EQ(replacementPools[0][4].available, 5);
        }
        EXPECT_EQ(mapMaxColumn, 39);
        EXPECT_EQ(mapMaxRow, 29);
        // The streamed text is evaluated only when the expectation fails, that is when the list
        // has an entry, so alerts[0] is not touched on an empty list.
        EXPECT_TRUE(headlessHost().alerts.empty()) << headlessHost().alerts[0].title << " " << headlessHost().alerts[0].text;

        // One byte short or one byte over: refused.
        for (const long delta : {-1L, 1L}) {
            std::vector<std::uint8_t> bytes = file.bytes;
            // The size is made signed before delta is added, so that -1 really subtracts. Growing
            // appends a zero byte.
            bytes.resize(static_cast<std::size_t>(static_cast<long>(bytes.size()) + delta), 0);
            ASSERT_TRUE(loader_test::writeGzip(path, bytes));
            EXPECT_FALSE(loadScenarioFile(path.string(), kLoadOpenScenario)) << delta;
        }
    }
}

// The checksum of older files: the current checksum, restricted to the first 2,011 equipment
// records, with or without the naval classes added, is accepted without a word.
std::uint32_t registerOf(const std::vector<std::uint8_t>& bytes)
{
    // The register after the bytes, without the final inversion that crc32 applies.
    return ~static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

// Works out the legacy checksum from the reset tables and stores it in a version 135 file. The
// equipment part covers 2,011 records of 16 four-byte words, 128,704 bytes.
TEST_F(OldVersionFiles, LegacyEquipmentChecksum_IsAcceptedWithoutAnAlert)
{
    resetEquipmentTables();
    std::vector<std::uint8_t> words;
    for (int i = 0; i < 2011; ++i) {
        const auto* record = reinterpret_cast<const std::uint8_t*>(&equipmentTable[i]);
        // A CRC depends on the order of its input, so this list must not be sorted: 148, 152 and
        // 144 stand between lower offsets on purpose.
        for (const std::size_t offset : {8, 12, 16, 20, 24, 148, 32, 152, 40, 144, 48, 52, 56, 60, 64, 68}) {
            words.insert(words.end(), record + offset, record + offset + 4);
        }
    }
    const std::uint32_t legacy = registerOf(words);
    std::vector<std::uint8_t> naval;
    for (const NavalClassRecord& record : navalClassTable) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
        // Turns a float into a whole number of hundred-thousandths, cutting off the rest, so 1.5
        // enters the checksum as 150000. The product has to fit in 32 bits. The words at 44 and 52
        // are appended as they are, without scaling.
        auto scaled = [&](std::size_t offset) {
            float value;
            std::memcpy(&value, bytes + offset, 4);
            const auto word = static_cast<std::int32_t>(value * 100000.0f);
            naval.insert(naval.end(), reinterpret_cast<const std::uint8_t*>(&word),
                         reinterpret_cast<const std::uint8_t*>(&word) + 4);
        };
        scaled(36);
        scaled(40);
        naval.insert(naval.end(), bytes + 44, bytes + 48);
        scaled(48);
        naval.insert(naval.end(), bytes + 52, bytes + 56);
    }
    const std::uint32_t navalCrc = registerOf(naval);

    struct Checksum {
        std::uint32_t value;
        bool alert;
    };
    // The naval part is added to the equipment part as an unsigned sum that may wrap around. One
    // more than the legacy value is no match and must alert; a stored 0 must load without this
    // alert.
    const Checksum checksums[] = {{legacy, false}, {legacy + navalCrc, false}, {legacy + 1, true}, {0, false}};
    const auto path = folder_ / "legacy.sce";
    for (const Checksum& c : checksums) {
        File file = old_file::build({135, 1, 1}, "ZRVC scenario");
        file.putInt(file.at[16], 39);
        file.putInt(file.at[16] + 4, 29);
        file.put(file.at[3] + 424, c.value);
        ASSERT_TRUE(loader_test::writeGzip(path, file.bytes));
        // Alerts gather in the host, so those of the previous row are dropped before each load.
        headlessHost().clear();
        // The load succeeds in all four rows: a checksum that does not match brings an alert, not
        // a refusal.
        ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario)) << c.value;
        bool alerted = false;
        for (const auto& alert : headlessHost().alerts) {
            alerted |= alert.title == EQUIPMENT_CHECK1_STRING;
        }
        EXPECT_EQ(alerted, c.alert) << c.value;
    }
}

}  // namespace
