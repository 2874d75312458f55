// Tests of the units database XML reader and writer and of the text pool it fills.
#include "equipment/units_database_xml.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "equipment/effective_values.h"
#include "equipment/equipment_texts.h"
#include "equipment_test_support.h"

namespace {

using equipment_test::EquipmentTest;
using equipment_test::fixturePath;
using equipment_test::readText;
using equipment_test::setFlagBytes;
using equipment_test::TempFolder;
using equipment_test::writeText;

using UnitsDatabaseXml = EquipmentTest;

// The name is copied into a std::string so that comparisons work on the text content and a failed
// assertion prints it.
std::string name(const EquipmentRecord& r) {
    return std::string(fixedFieldText(r.NAME));
}

std::string country(const EquipmentRecord& r) {
    return std::string(fixedFieldText(r.COUNTRY));
}

// Reads a fixture into the global table. It also checks on each call that success comes with an
// empty error and failure with a message, so callers only need to test the result.
bool readFixture(const std::string& file) {
    std::string error;
    const bool ok = readUnitsDatabaseXml(fixturePath(file), error);
    EXPECT_EQ(ok, error.empty()) << error;
    return ok;
}

// Wraps one item in a complete document. The databaseTag argument is the whole opening tag,
// attributes included, while the closing tag is fixed in upper case. A lower-case opening tag
// would therefore give a malformed file, and such a case has to build its own text.
std::string oneItemFile(const std::string& databaseTag, const std::string& item) {
    return "<QLMB_EXE>\r\n<UNITS>\r\n" + databaseTag + "\r\n" + item + "\r\n</UNITS_DATABASE>\r\n</UNITS>\r\n</QLMB_EXE>\r\n";
}

// Fills records 0..4999 with varied values: every field, every flag byte, names with the five
// special characters and with letters outside ASCII.
void fillVariedTable() {
    // A fixed seed gives the same table on each run, so a failing record number can be reproduced.
    // The state wraps as unsigned arithmetic, and the shift by one keeps each result within
    // 0..INT32_MAX.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<std::int32_t>(state >> 1);
    };
    // The literals are split after the escapes because a hex escape takes in as many hex digits as
    // follow, and the b or a of the next letters would be read as part of it.
    const char* names[] = {"Tanks & Guns", "<Mortar>", "\"Quoted\" 'Gun'", "M\xC3\xB6" "belwagen SPAAG",
                           "Plain", "", "Schneider CA1 (Fran\xC3\xA7" "ais)"};
    for (int i = 0; i < kEquipmentTypeCount; ++i) {
        EquipmentRecord& r = equipmentTable[i];
        r.EQUIP1 = next() % 279;
        r.EQUIP2 = next() % 387;
        // Doubling leaves the lowest bit clear, so only records whose index is a multiple of 7
        // have it set. The doubled value is at most 2^32 - 2, so adding 1 still fits the word.
        r.flagWord1 = static_cast<std::uint32_t>(next()) * 2u + 1u * (i % 7 == 0);
        r.flagWord2 = static_cast<std::uint32_t>(next()) * 3u;
        r.AT = next() % 100;
        // Gives both signs without overflow: the range runs from -1073741823 to 1073741824.
        r.AP = next() - INT32_MAX / 2;
        r.AA = next() % 300;
        r.DF = next() % 900;
        r.ARTY_RNG = next() % 13000;
        r.EARLY_RNG = next() % 5;
        r.SAM_RNG = next() % 300;
        // Records 3 and 4 carry the two extremes of a 32-bit integer, so the round trip also
        // covers the longest numbers the writer has to print and the reader has to parse.
        r.NUKE = i == 3 ? INT32_MIN : next();
        r.VOL = i == 4 ? INT32_MAX : next() % 1000;
        r.WEIGHT = -(next() % 1000);
        r.SHELL_W = next() % 4800;
        r.ARMOR = next() % 70;
        // There are seven names, so the empty one falls on records 5, 12, 19 and so on.
        setFixedFieldText(r.NAME, names[i % std::size(names)]);
        setFixedFieldText(r.COUNTRY, std::string("Country - ") + std::to_string(1900 + i % 120));
    }
}

// Exports a varied table, clears memory, reads the file back and compares record by record. The
// derived words of the source records were never computed, so the expected ones are worked out
// here first.
TEST_F(UnitsDatabaseXml, WrittenTableReadsBackEqualWithDerivedWordsRecomputed) {
    fillVariedTable();
    std::vector<EquipmentRecord> original(equipmentTable, equipmentTable + kEquipmentTableSize);
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(exportUnitsDatabaseXml(folder / "table.eqp", error)) << error;

    // Clearing the table makes sure that each value found afterwards came from the file and is not
    // left over from the fill.
    std::memset(equipmentTable, 0, sizeof equipmentTable);
    ASSERT_TRUE(readUnitsDatabaseXml(folder / "table.eqp", error)) << error;
    for (int i = 0; i < kEquipmentTypeCount; ++i) {
        EquipmentRecord expected = original[static_cast<std::size_t>(i)];
        // The derivation takes a table index, so the original record is swapped into the table for
        // the call. The second swap brings the derived original back into expected and returns the
        // record that was read to its place.
        std::swap(expected, equipmentTable[i]);
        deriveEffectiveValues(i);
        std::swap(expected, equipmentTable[i]);
        const EquipmentRecord& got = equipmentTable[i];
        // The length makes the comparison stop exactly at NAME only while EQUIP1 lies 8 bytes into
        // the record. A change to the fields before EQUIP1 needs a new number here.
        ASSERT_EQ(std::memcmp(&got.EQUIP1, &expected.EQUIP1, offsetof(EquipmentRecord, NAME) - 8), 0) << "record " << i;
        ASSERT_EQ(name(got), name(expected)) << "record " << i;
        ASSERT_EQ(country(got), country(expected)) << "record " << i;
        ASSERT_EQ(got.baseDefense, expected.baseDefense) << "record " << i;
        ASSERT_EQ(got.effectiveAntiPersonnel, expected.effectiveAntiPersonnel) << "record " << i;
        ASSERT_EQ(got.effectiveDefense, expected.effectiveDefense) << "record " << i;
    }
    // The fill stops at record 4999, and the table was zeroed before the read. This therefore
    // holds only if record 5000 was zero from the start and the reader left it alone.
    EXPECT_EQ(std::memcmp(&equipmentTable[5000], &original[5000], sizeof(EquipmentRecord)), 0);
}

// Compares the generated text byte by byte at its start, for one filled record and at its end,
// then counts lines to cover what lies between.
TEST_F(UnitsDatabaseXml, WritesTheExactLinesOfTheFormat) {
    EquipmentRecord& r = equipmentTable[1];
    setFixedFieldText(r.NAME, "Tanks & <Guns>");
    setFixedFieldText(r.COUNTRY, "M\xC3\xB6" "bel \"A\" 'B'");
    r.EQUIP1 = 4;
    r.AP = -3;
    r.ARMOR = 69;
    // The first byte combines two bits, 4 and 2, and is expected as the single number 6 in FLAG0.
    setFlagBytes(r, {4 | 2, 1, 2, 3, 4, 5, 6, 128});
    const std::string text = unitsDatabaseXmlText();

    const std::string start = "<QLMB_EXE>\r\n<UNITS>\r\n<UNITS_DATABASE>\r\n<ITEM_0>\r\n<NAME></NAME>\r\n<COUNTRY></COUNTRY>\r\n"
                              "<EQUIP1>0</EQUIP1>\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    const std::string item1 =
        "<ITEM_1>\r\n<NAME>Tanks &amp; &lt;Guns&gt;</NAME>\r\n<COUNTRY>M\xC3\xB6" "bel &quot;A&quot; &apos;B&apos;</COUNTRY>\r\n"
        "<EQUIP1>4</EQUIP1>\r\n<EQUIP2>0</EQUIP2>\r\n<AT>0</AT>\r\n<AP>-3</AP>\r\n<AA>0</AA>\r\n<DF>0</DF>\r\n"
        "<ARTY_RNG>0</ARTY_RNG>\r\n<EARLY_RNG>0</EARLY_RNG>\r\n<SAM_RNG>0</SAM_RNG>\r\n<NUKE>0</NUKE>\r\n<VOL>0</VOL>\r\n"
        "<WEIGHT>0</WEIGHT>\r\n<SHELL_W>0</SHELL_W>\r\n<ARMOR>69</ARMOR>\r\n<DEFENDER>1</DEFENDER>\r\n"
        "<FLAG0>6</FLAG0>\r\n<FLAG1>1</FLAG1>\r\n<FLAG2>2</FLAG2>\r\n<FLAG3>3</FLAG3>\r\n<FLAG4>4</FLAG4>\r\n"
        "<FLAG5>5</FLAG5>\r\n<FLAG6>6</FLAG6>\r\n<FLAG7>128</FLAG7>\r\n</ITEM_1>\r\n<ITEM_2>\r\n";
    EXPECT_NE(text.find(item1), std::string::npos) << "the UTF-8 name is written once, not converted again";
    EXPECT_NE(text.find("</ITEM_4999>\r\n\r\n  <!--Equipment Characteristics Notes-->\r\n   <!--2:Armored-->\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("ITEM_5000"), std::string::npos);
    const std::string end = "   <!--128:Torpedo-->\r\n\r\n</UNITS_DATABASE>\r\n</UNITS>\r\n</QLMB_EXE>\r\n";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);

    int commentLines = 0;
    int itemLines = 0;
    // Counts each CRLF of the whole text, not only those inside items; the total below relies on
    // that.
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) {
        ++itemLines;
    }
    for (std::size_t at = 0; (at = text.find("<!--", at)) != std::string::npos; ++at) {
        ++commentLines;
    }
    EXPECT_EQ(commentLines, 65);
    // Three opening lines, 27 lines for each of 5000 items, a blank line, 65 comment lines,
    // another blank line and three closing lines make 135073. The 27 are the item's two tags, two
    // texts, 14 numbers, DEFENDER and eight flags. A new field changes this number.
    EXPECT_EQ(itemLines, 3 + 5000 * 27 + 1 + 65 + 1 + 3);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
}

TEST_F(UnitsDatabaseXml, ReadsEachRuleOfTheDerivedMode) {
    // Flag bits are set beforehand so that a cleared byte can be told from one that was simply
    // zero already.
    for (int i : {1, 7, 8, 9, 10, 12, 13, 14, 15}) {
        equipmentTable[i].flagWord1 = 0xFFFFu;
        equipmentTable[i].flagWord2 = 0xFFu;
    }
    EquipmentRecord& keeps = equipmentTable[8];
    keeps.AT = 11;
    keeps.DF = 7;
    keeps.ARMOR = 34;
    keeps.AP = 9;
    setFixedFieldText(equipmentTable[15].NAME, "Kept Name");
    setFixedFieldText(equipmentTable[15].COUNTRY, "Kept Country");
    equipmentTable[13].EQUIP1 = 17;
    // A marker in the record just past the last one that is read; it has to be set before the file
    // is loaded.
    equipmentTable[5000].NAME[0] = 'Z';
    ASSERT_TRUE(readFixture("reading_rules.eqp"));

    const EquipmentRecord& rifle = equipmentTable[1];
    EXPECT_EQ(name(rifle), "Rifle Squad");
    EXPECT_EQ(country(rifle), "Common equipment");
    EXPECT_EQ(rifle.EQUIP2, 176);
    EXPECT_EQ(rifle.AP, 40);
    EXPECT_EQ(rifle.effectiveAntiPersonnel, 5);
    EXPECT_EQ(rifle.EARLY_RNG, 3);
    EXPECT_EQ(rifle.baseDefense, 6);
    EXPECT_EQ(rifle.WEIGHT, 120);
    // Byte 0 is 4 and byte 1 is 2, which makes 516. In the second word bytes 2 and 3 are 32 and 8,
    // which makes 0x08200000.
    EXPECT_EQ(rifle.flagWord1, 4u | 2u << 8);
    EXPECT_EQ(rifle.flagWord2, 32u << 16 | 8u << 24);

    EXPECT_EQ(name(equipmentTable[7]), "Lower Case") << "names ignore case, ITEM_007 is no item, the first of a name counts";
    EXPECT_EQ(equipmentTable[5000].NAME[0], 'Z') << "record 5000 is never read";

    EXPECT_EQ(name(keeps), "Only A Name");
    EXPECT_EQ(keeps.AT, 11);
    EXPECT_EQ(keeps.ARMOR, 34);
    EXPECT_EQ(keeps.flagWord1, 0u) << "a missing flag child clears its byte";
    EXPECT_EQ(keeps.flagWord2, 0u);
    EXPECT_EQ(keeps.effectiveDefense, 7) << "derived from the cleared flags: no longer armoured";
    // The AP of 9 set above gives 1 here, as the 40 of the rifle record gives 5.
    EXPECT_EQ(keeps.effectiveAntiPersonnel, 1);

    // 256 is the lowest bit of the second byte with the first byte empty, so the parts are
    // combined without being masked to eight bits.
    EXPECT_EQ(equipmentTable[9].flagWord1, 256u) << "a flag byte above 255 carries into the next";
    EXPECT_FALSE(hasEquipmentFlag(equipmentTable[10], EquipmentFlag::ActiveDefender)) << "DEFENDER is not read";
    EXPECT_EQ(name(equipmentTable[11]), "Tanks & Guns");
    EXPECT_EQ(country(equipmentTable[11]), "<Common> \"x\" 'y'");

    EXPECT_EQ(name(equipmentTable[12]), "Forty Character Name Of Some Long V");
    // The record keeps 35 bytes of the name, while the search below expects all 40 characters in
    // the text pool.
    EXPECT_EQ(name(equipmentTable[12]).size(), 35u);
    // Stays at -1 when no slot matches, which makes the check after the loop fail.
    int wholeName = -1;
    for (int slot = kFirstPoolTextSlot; slot < kGameTextSlotCount; ++slot) {
        if (std::string_view(GameTextTable[slot]) == "Forty Character Name Of Some Long Vehicl") {
            wholeName = slot;
        }
    }
    EXPECT_GE(wholeName, kFirstPoolTextSlot) << "the whole name went into the pool";

    const EquipmentRecord& odd = equipmentTable[13];
    EXPECT_EQ(odd.EQUIP1, 17) << "an empty child keeps the value";
    EXPECT_EQ(odd.EQUIP2, 0) << "no digits give 0";
    EXPECT_EQ(odd.AP, -12);
    EXPECT_EQ(odd.WEIGHT, INT32_MAX);
    EXPECT_EQ(odd.ARMOR, INT32_MIN);

    // The word held 0xFFFF before the read, so its upper half can only have come from the file.
    EXPECT_EQ(equipmentTable[14].flagWord1, 0xFFFFFFFFu);
    EXPECT_EQ(equipmentTable[14].flagWord2, 0xFFFFFFFFu) << "a minus sign negates modulo 2^32";

    EXPECT_EQ(name(equipmentTable[15]), "Kept Name") << "an empty NAME child changes nothing";
    EXPECT_EQ(country(equipmentTable[15]), "Kept Country") << "white space alone is no text";
    // A value from the same item shows that the ignored texts do not stop the rest from being
    // read.
    EXPECT_EQ(equipmentTable[15].VOL, 24);
}

TEST_F(UnitsDatabaseXml, DirectModeFillsTheDerivedWordsWithoutDerivation) {
    EquipmentRecord& r = equipmentTable[2];
    // These starting values differ from the 40, 9 and 3 expected in the derived words. Finding 1,
    // 2 and 4 unchanged afterwards shows that the direct mode bypasses the plain fields.
    r.AP = 1;
    r.DF = 2;
    r.EARLY_RNG = 4;
    ASSERT_TRUE(readFixture("direct_mode.eqp"));
    EXPECT_EQ(r.effectiveAntiPersonnel, 40);
    EXPECT_EQ(r.effectiveDefense, 9) << "no armour rule in the direct mode";
    EXPECT_EQ(r.baseDefense, 3);
    EXPECT_EQ(r.AP, 1);
    EXPECT_EQ(r.DF, 2);
    EXPECT_EQ(r.EARLY_RNG, 4);
    EXPECT_EQ(r.ARMOR, 34);
    EXPECT_EQ(name(r), "Direct Values");
}

// Each case loads the same item under another opening tag. An AP of 40 then lands either in AP,
// with 5 derived from it, or straight in effectiveAntiPersonnel.
TEST_F(UnitsDatabaseXml, OnlyScaledZeroSelectsTheDirectMode) {
    struct Case {
        const char* tag;
        bool direct;
    };
    const Case cases[] = {
        {"<UNITS_DATABASE SCALED=\"0\">", true},   {"<units_database scaled=\"0\">", true},
        {"<UNITS_DATABASE SCALED=\"1\">", false},  {"<UNITS_DATABASE SCALED=\"00\">", false},
        {"<UNITS_DATABASE SCALED=\"\">", false},   {"<UNITS_DATABASE SCALED=\"yes\">", false},
        {"<UNITS_DATABASE SCALED=\" 0\">", false}, {"<UNITS_DATABASE>", false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        // Despite its name this holds the opening tag; it serves to spot the lower-case case and
        // to rebuild the file for it.
        std::string closing = c.tag;
        // Reset for each case, because the direct mode leaves AP untouched and would otherwise
        // show the 40 of an earlier case.
        equipmentTable[3] = {};
        writeText(folder / "mode.eqp", oneItemFile(c.tag, "<ITEM_3><AP>40</AP><FLAG0>4</FLAG0></ITEM_3>"));
        std::string error;
        // The closing tag must match the opening one's case for the file to be well-formed.
        if (closing.find("units_database") != std::string::npos) {
            writeText(folder / "mode.eqp", "<QLMB_EXE><UNITS>" + closing +
                                               "<ITEM_3><AP>40</AP><FLAG0>4</FLAG0></ITEM_3></units_database></UNITS></QLMB_EXE>");
        }
        ASSERT_TRUE(readUnitsDatabaseXml(folder / "mode.eqp", error)) << c.tag << error;
        EXPECT_EQ(equipmentTable[3].AP, c.direct ? 0 : 40) << c.tag;
        EXPECT_EQ(equipmentTable[3].effectiveAntiPersonnel, c.direct ? 40 : 5) << c.tag;
    }
}

// The table is compared as a whole after each failed read, so even a partial load before the error
// was noticed would show up.
TEST_F(UnitsDatabaseXml, ABadFileChangesNothingAndIsReturnedToTheCaller) {
    fillVariedTable();
    std::vector<EquipmentRecord> before(equipmentTable, equipmentTable + kEquipmentTableSize);
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"malformed.eqp", "XML Parsing error inside file"},
        {"wrong_root.eqp", "First Tag should be 'QLMB_EXE'"},
        {"empty.eqp", "XML Parsing error inside file"},
        {"no_such_file.eqp", "File not found"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readUnitsDatabaseXml(fixturePath(c.file), error)) << c.file;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.file << ": " << error;
        EXPECT_EQ(std::memcmp(equipmentTable, before.data(), sizeof equipmentTable), 0) << c.file;
    }
    EXPECT_TRUE(host().alerts.empty()) << "the reader reports nothing itself";

    std::string error;
    // A missing database element counts as success: the call returns true and the records stay as
    // they were.
    EXPECT_TRUE(readUnitsDatabaseXml(fixturePath("no_database.eqp"), error)) << "well-formed without a database";
    EXPECT_EQ(std::memcmp(equipmentTable, before.data(), sizeof equipmentTable), 0);
}

TEST_F(UnitsDatabaseXml, TextsAreKeptAsValidUtf8) {
    ASSERT_TRUE(readFixture("legacy_ansi.eqp"));
    EXPECT_EQ(name(equipmentTable[4]), "M\xC3\xB6" "belwagen SPAAG") << "a Windows-1252 name is converted once";

    // A cut never splits a character: 34 letters and a two-byte letter keep only the letters.
    TempFolder folder;
    // The name is 36 bytes long. A plain cut at 35 would leave the first byte of the last letter
    // alone, which is not valid UTF-8, so the expected result is 34 bytes.
    const std::string longName = std::string(34, 'A') + "\xC3\xB6";
    writeText(folder / "cut.eqp", oneItemFile("<UNITS_DATABASE>", "<ITEM_5><NAME>" + longName + "</NAME></ITEM_5>"));
    std::string error;
    ASSERT_TRUE(readUnitsDatabaseXml(folder / "cut.eqp", error)) << error;
    EXPECT_EQ(name(equipmentTable[5]), std::string(34, 'A'));
}

TEST_F(UnitsDatabaseXml, EqualNamesAddNothingToThePool) {
    ASSERT_TRUE(readFixture("direct_mode.eqp"));
    EXPECT_STREQ(GameTextTable[kFirstPoolTextSlot], "Direct Values");
    // Only the pool is emptied while record 2 keeps its name. The second read then meets an equal
    // name and must leave the first pool slot empty.
    clearTextPool();
    ASSERT_TRUE(readFixture("direct_mode.eqp"));
    EXPECT_EQ(GameTextTable[kFirstPoolTextSlot][0], '\0') << "the record already holds the name";
}

TEST_F(UnitsDatabaseXml, AFullPoolKeepsTheNameInTheRecord) {
    // Each filler text is different, and the loop ends at 9997, the last slot the pool may use.
    // The two slots after it must still be empty once the name has been refused.
    for (int slot = kFirstPoolTextSlot; slot < 9998; ++slot) {
        ASSERT_TRUE(writeTextSlot(slot, "filler " + std::to_string(slot)));
    }
    ASSERT_TRUE(readFixture("direct_mode.eqp"));
    EXPECT_EQ(name(equipmentTable[2]), "Direct Values");
    EXPECT_EQ(GameTextTable[9998][0], '\0');
    EXPECT_EQ(GameTextTable[9999][0], '\0');
}

TEST(InternGameText, FindsKnownTextsAndFillsOnlyThePool) {
    // This test runs without the fixture, so it prepares the shared text table itself and empties
    // the pool again at the end.
    convertTextsToUtf8();
    clearTextPool();
    EXPECT_EQ(internGameText(LANGUAGE), findTextSlot("LANGUAGE"));
    const int first = internGameText("A text of our own");
    EXPECT_EQ(first, kFirstPoolTextSlot) << "never a keyed slot, even an empty one";
    EXPECT_EQ(internGameText("A text of our own"), first);
    EXPECT_EQ(internGameText("Another"), first + 1);

    // A text longer than a slot is found again by its cut form rather than stored twice.
    const std::string longText(300, 'x');
    const int longSlot = internGameText(longText);
    // The second call must give the same slot although the stored text has only 254 of the 300
    // characters, so the search has to shorten its argument in the same way.
    EXPECT_EQ(internGameText(longText), longSlot);
    EXPECT_EQ(std::strlen(GameTextTable[longSlot]), 254u);

    // A gap in the pool is not reused; a text that is not UTF-8 is refused.
    ASSERT_TRUE(writeTextSlot(9000, "far"));
    // New texts go after the highest used slot, so the one written at 9000 moves the next to 9001
    // even though lower slots are empty.
    EXPECT_EQ(internGameText("after the gap"), 9001);
    EXPECT_EQ(internGameText("\xFF\xFE"), kNoTextRoomSlot);
    ASSERT_TRUE(writeTextSlot(9997, "last"));
    // With 9997 taken nothing is left after it. The result is the same value that the invalid text
    // got above.
    EXPECT_EQ(internGameText("no room"), kNoTextRoomSlot);
    clearTextPool();
}

TEST_F(UnitsDatabaseXml, WrittenFileIsWellFormedForXmllint) {
    // A non-zero status means that the shell could not run the tool, and the test is skipped
    // rather than failed.
    if (std::system("xmllint --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xmllint is not installed (package libxml2-utils); the well-formedness check is skipped";
    }
    fillVariedTable();
    // Set after the fill, which would overwrite it. XML 1.0 does not allow the control byte, so a
    // question mark is expected in its place, and the letter is expected as its two-byte UTF-8
    // form.
    setFixedFieldText(equipmentTable[20].NAME, "Bell\x07" "\xE9");  // a control byte and a Windows-1252 letter
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(exportUnitsDatabaseXml(folder / "lint.eqp", error)) << error;
    // The quotes keep a folder name with spaces together as one argument for the shell.
    const std::string command = "xmllint --noout '" + (folder / "lint.eqp").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(readText(folder / "lint.eqp").find("<NAME>Bell?\xC3\xA9</NAME>"), std::string::npos);
}

TEST_F(UnitsDatabaseXml, ExportRefusesATooLongPathAndReportsWriteFailures) {
    std::string error;
    EXPECT_FALSE(exportUnitsDatabaseXml(std::string(300, 'a') + ".eqp", error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
    // Emptied so that the message of the first failure cannot satisfy the check on the second.
    error.clear();
    EXPECT_FALSE(exportUnitsDatabaseXml("/nonexistent-folder/table.eqp", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
