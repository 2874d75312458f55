// Tests of the naval class table: reset, the naval XML file read and written, the float rules.
#include "equipment/naval_classes.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "equipment/equipment_texts.h"
#include "equipment_test_support.h"
#include "equipment/checksums.h"

namespace {

using equipment_test::EquipmentTest;
using equipment_test::fixturePath;
using equipment_test::readText;
using equipment_test::TempFolder;
using equipment_test::writeText;

using NavalClasses = EquipmentTest;

// Wraths the given class elements in the root and NAVAL elements, with the CRLF line ends the
// writer itself uses. The body must bring its own line ends.
std::string classText(const std::string& body) {
    return "<QLMB_EXE>\r\n<NAVAL>\r\n" + body + "</NAVAL>\r\n</QLMB_EXE>\r\n";
}

// Writes straight into the table, past the reader and its conversions, so the values are in the
// table's own units. A durability of 0.5f stands in the file as 500000 for classes 0..5, but as 0
// from class 6 on.
void setClass(int index, const char* name, float durability, float armor, int agility, float accuracy, int speed) {
    NavalClassRecord& c = navalClassTable[index];
    setFixedFieldText(c.name, name);
    c.durability = durability;
    c.armor = armor;
    c.agility = agility;
    c.accuracy = accuracy;
    c.speed = speed;
}

// Exports the current table as text. It uses EXPECT and not ASSERT because a fatal gtest assertion
// can only stand in a function returning void; after a failure the caller still goes on with
// whatever text came back.
std::string written() {
    std::string text;
    std::string error;
    EXPECT_TRUE(navalXmlText(text, error)) << error;
    return text;
}

// One class is spoiled inside the built-in range and one far beyond it, so that a reset which only
// copies the built-in classes back would fail on class 700.
TEST_F(NavalClasses, ResetRestoresTheBuiltInClassesAndLogs) {
    setClass(0, "Coastal", 1, 2, 3, 4, 5);
    setClass(700, "Monitor", 1, 2, 3, 4, 5);
    resetNavalTable();
    EXPECT_EQ(std::memcmp(navalClassTable, builtInNavalClasses, sizeof builtInNavalClasses), 0);
    const NavalClassRecord zero{};
    // The built-in classes cover only the start of the table; each record behind them must be zero
    // in all its bytes. ASSERT stops at the first bad record instead of reporting hundreds.
    for (int i = kBuiltInNavalClassCount; i < kNavalClassTableSize; ++i) {
        ASSERT_EQ(std::memcmp(&navalClassTable[i], &zero, sizeof zero), 0) << i;
    }
    // The size is asserted first because the next lines index the log; it also proves that a reset
    // logs exactly one line.
    ASSERT_EQ(host().log.size(), 1u);
    EXPECT_EQ(host().log[0].category, "Start    :");
    EXPECT_EQ(host().log[0].line, "Resetting Naval Equipment File");
}

// Compares the whole text, so attribute order, spacing and line ends are fixed too. The three
// float values are scaled by a million, so 20.0 becomes 20000000, while agility and speed are
// written as they are.
TEST_F(NavalClasses, BuiltInClassesAreWrittenInMillionthsWithQuotedValues) {
    EXPECT_EQ(written(),
              "<QLMB_EXE>\r\n<NAVAL>\r\n"
              "<Riverine DURABILITY=\"248817\" ARMOR=\"155961\" AGILITY=\"210\" ACCURACY=\"248817\" SPEED=\"4200\" />\r\n"
              "<Light DURABILITY=\"248817\" ARMOR=\"155961\" AGILITY=\"210\" ACCURACY=\"248817\" SPEED=\"4200\" />\r\n"
              "<Medium DURABILITY=\"114241\" ARMOR=\"248594\" AGILITY=\"160\" ACCURACY=\"114241\" SPEED=\"4200\" />\r\n"
              "<Heavy DURABILITY=\"82939\" ARMOR=\"51987\" AGILITY=\"75\" ACCURACY=\"82939\" SPEED=\"4200\" />\r\n"
              "<Carrier DURABILITY=\"225100\" ARMOR=\"203395\" AGILITY=\"93\" ACCURACY=\"225100\" SPEED=\"4200\" />\r\n"
              "<Embarked DURABILITY=\"20000000\" ARMOR=\"0\" AGILITY=\"18\" ACCURACY=\"20000000\" SPEED=\"4200\" />\r\n"
              "</NAVAL>\r\n</QLMB_EXE>\r\n");
}

// The added classes have whole-number floats because fractions are lost from class 6 on; with a
// fraction the bit-for-bit comparison could not hold.
TEST_F(NavalClasses, BuiltInTableReadsBackBitForBit) {
    setClass(6, "Monitor", 3.0f, 1.0f, 40, 2.0f, 3000);
    setClass(999, "Last", 7.0f, 0.0f, -1, 9.0f, 1);
    std::vector<NavalClassRecord> before(navalClassTable, navalClassTable + kNavalClassTableSize);
    // Taken while "Last" still stands at index 999; the end of the test must arrive at the same
    // value.
    const std::uint32_t crc = navalTableCrc();
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(exportNavalXml(folder / "classes.nqp", error)) << error;

    // Clears the table so that each value found below must have come from the file and not from
    // what was there before.
    std::memset(navalClassTable, 0, sizeof navalClassTable);
    ASSERT_TRUE(readNavalXml(folder / "classes.nqp", error)) << error;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(std::memcmp(&navalClassTable[i], &before[static_cast<std::size_t>(i)], sizeof(NavalClassRecord)), 0)
            << "class " << i;
    }
    // The elements fill positions in order, so "Last" comes back as class 7.
    EXPECT_STREQ(navalClassTable[7].name, "Last");
    EXPECT_EQ(navalClassTable[7].durability, 7.0f);
    resetNavalTable();
    ASSERT_TRUE(readNavalXml(folder / "classes.nqp", error)) << error;
    // The file does not keep the gap between 6 and 999. Moving the record from 7 back to 999 and
    // clearing 7 rebuilds the first layout, and only then can the checksums agree.
    std::memcpy(&navalClassTable[999], &navalClassTable[7], sizeof(NavalClassRecord));
    std::memset(&navalClassTable[7], 0, sizeof(NavalClassRecord));
    EXPECT_EQ(navalTableCrc(), crc);
}

// Whether a later class is written depends on its float durability before truncation. Launch with
// 0.5 is above zero and is written, but as 0; Hulk with 0.0 is left out.
TEST_F(NavalClasses, LaterClassesAreWrittenAsWholeNumbersAndOnlyWhenDurable) {
    setClass(6, "Cutter", 2.7f, 0.4f, 50, 1.9f, 3000);
    setClass(7, "Launch", 0.5f, 3.0f, 60, 1.0f, 2000);
    setClass(8, "Hulk", 0.0f, 5.0f, 70, 1.0f, 1000);
    // Zeroed on purpose: the first six classes hold their positions in the file, so leaving one
    // out would shift all the classes after it on reading.
    setClass(3, "Heavy", 0.0f, 0.0f, 0, 0.0f, 0);
    const std::string text = written();
    EXPECT_NE(text.find("<Cutter DURABILITY=\"2\" ARMOR=\"0\" AGILITY=\"50\" ACCURACY=\"1\" SPEED=\"3000\" />"),
              std::string::npos);
    EXPECT_NE(text.find("<Launch DURABILITY=\"0\" ARMOR=\"3\""), std::string::npos);
    EXPECT_EQ(text.find("Hulk"), std::string::npos) << "durability 0 from class 6 on";
    EXPECT_NE(text.find("<Heavy DURABILITY=\"0\" ARMOR=\"0\" AGILITY=\"0\" ACCURACY=\"0\" SPEED=\"0\" />"),
              std::string::npos) << "classes 0..5 always";

    TempFolder folder;
    writeText(folder / "later.nqp", text);
    std::string error;
    ASSERT_TRUE(readNavalXml(folder / "later.nqp", error)) << error;
    EXPECT_EQ(navalClassTable[6].durability, 2.0f);
    EXPECT_EQ(navalClassTable[6].armor, 0.0f);
    // The 0.5 was truncated to 0 in the file, so the class comes back without durability and drops
    // out of the next export.
    EXPECT_EQ(navalClassTable[7].durability, 0.0f);
    EXPECT_EQ(written().find("Launch"), std::string::npos) << "a later export leaves it out";
}

// The check applies after scaling: 3000.0 is a harmless float, but in class 0 it becomes
// 3000000000, above the largest 32-bit integer 2147483647. In class 6 there is no scaling, so 3e9
// itself is needed to go over.
TEST_F(NavalClasses, OutOfRangeFloatsAreWrittenAsTheLowestInteger) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    setClass(0, "Riverine", nan, inf, 1, 3000.0f, 1);
    setClass(6, "Huge", 3e9f, -inf, 1, -2147483648.0f, 1);
    const std::string text = written();
    EXPECT_NE(text.find("<Riverine DURABILITY=\"-2147483648\" ARMOR=\"-2147483648\" AGILITY=\"1\" "
                        "ACCURACY=\"-2147483648\""),
              std::string::npos) << text;
    EXPECT_NE(text.find("<Huge DURABILITY=\"-2147483648\" ARMOR=\"-2147483648\" AGILITY=\"1\" ACCURACY=\"-2147483648\""),
              std::string::npos) << text;

    struct Case {
        float value;
        std::int32_t expected;
    };
    // Truncation goes toward zero, so -2.9 gives -2. 2147483520 is the largest float below 2^31
    // and still converts; the next float, 2^31 itself, does not. -2^31 is in range and merely
    // equals the out-of-range result.
    const Case cases[] = {{2.9f, 2}, {-2.9f, -2}, {nan, INT32_MIN}, {inf, INT32_MIN}, {-inf, INT32_MIN},
                          {2147483648.0f, INT32_MIN}, {2147483520.0f, 2147483520}, {-2147483648.0f, INT32_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(truncatedFloatToInt(c.value), c.expected) << c.value;
    }
}

TEST_F(NavalClasses, ReadsTheOldUnquotedForm) {
    std::string error;
    ASSERT_TRUE(readNavalXml(fixturePath("unquoted.nqp"), error)) << error;
    EXPECT_EQ(std::memcmp(&navalClassTable[0], &builtInNavalClasses[0], sizeof(NavalClassRecord)), 0);
    // The expected value is multiplied in double and narrowed to float once, which makes an exact
    // comparison possible; other rounding could differ in the last bit.
    EXPECT_EQ(navalClassTable[1].durability, static_cast<float>(300000 * 0.000001));
    EXPECT_EQ(navalClassTable[1].agility, 211);
    EXPECT_EQ(navalClassTable[1].speed, 4100);
    EXPECT_STREQ(navalClassTable[6].name, "Monitor");
    // Class 6 is past the built-in classes, so its numbers are taken as whole values and not as
    // millionths.
    EXPECT_EQ(navalClassTable[6].durability, 2.0f);
    EXPECT_EQ(navalClassTable[6].accuracy, 1.0f);
    EXPECT_EQ(navalClassTable[6].speed, 3000);
}

// Position alone decides which class an element fills, and the element name then replaces the
// class name. A missing attribute and an empty one differ: the first keeps the old value, the
// second sets 0.
TEST_F(NavalClasses, ReadsByPositionWithQuotedValuesAndDefaults) {
    std::string error;
    ASSERT_TRUE(readNavalXml(fixturePath("quoted.nqp"), error)) << error;
    const NavalClassRecord& coastal = navalClassTable[0];
    EXPECT_STREQ(coastal.name, "Coastal") << "the first element is class 0 whatever its name";
    EXPECT_EQ(coastal.durability, 0.5f);
    EXPECT_EQ(coastal.armor, static_cast<float>(100000 * 0.000001));
    EXPECT_EQ(coastal.agility, 120);
    EXPECT_EQ(coastal.accuracy, static_cast<float>(400000 * 0.000001));
    EXPECT_EQ(coastal.speed, 3900);

    EXPECT_EQ(navalClassTable[1].durability, static_cast<float>(300000 * 0.000001)) << "mixed quoting";
    EXPECT_EQ(navalClassTable[1].accuracy, builtInNavalClasses[1].accuracy) << "single quotes";
    EXPECT_EQ(navalClassTable[1].speed, 4100);

    EXPECT_EQ(navalClassTable[2].agility, 160) << "a missing attribute keeps the value";
    EXPECT_EQ(navalClassTable[2].durability, static_cast<float>(4 * 0.000001));
    EXPECT_EQ(navalClassTable[3].agility, 0) << "an empty attribute gives 0";
    EXPECT_EQ(navalClassTable[3].durability, builtInNavalClasses[3].durability);
    EXPECT_EQ(std::memcmp(&navalClassTable[4], &builtInNavalClasses[4], sizeof(NavalClassRecord)), 0)
        << "the comment is no class; classes without an element keep their values";
}

// A kept float still passes through the file's integer form: 0.1234567 becomes 123456 and comes
// back as 0.123456, and from class 6 on 2.7 becomes 2. Integers such as agility are unaffected.
TEST_F(NavalClasses, MissingAttributesKeepValuesToTheFilePrecision) {
    setClass(2, "Medium", 0.1234567f, 0.5f, 7, 0.25f, 9);
    setClass(6, "Cutter", 2.7f, 0.4f, 50, 1.9f, 3000);
    TempFolder folder;
    // Seven elements without attributes are needed to reach class 6; the names are replaced all
    // the same.
    writeText(folder / "sparse.nqp", classText("<A/>\r\n<B/>\r\n<C/>\r\n<D/>\r\n<E/>\r\n<F/>\r\n<G/>\r\n"));
    std::string error;
    ASSERT_TRUE(readNavalXml(folder / "sparse.nqp", error)) << error;
    EXPECT_STREQ(navalClassTable[2].name, "C");
    EXPECT_EQ(navalClassTable[2].durability, static_cast<float>(123456 * 0.000001));
    EXPECT_EQ(navalClassTable[2].agility, 7);
    EXPECT_EQ(navalClassTable[6].durability, 2.0f);
    EXPECT_EQ(navalClassTable[6].accuracy, 1.0f);
}

// The 200 surplus elements must be ignored without an error and without writing past the table.
// Element C999 is the thousandth, with durability 999 + 1 = 1000.
TEST_F(NavalClasses, ReadsAtMostAThousandClasses) {
    std::string body;
    for (int i = 0; i < 1200; ++i) {
        body += "<C" + std::to_string(i) + " DURABILITY=\"" + std::to_string(i + 1) + "\" />\r\n";
    }
    TempFolder folder;
    writeText(folder / "many.nqp", classText(body));
    std::string error;
    ASSERT_TRUE(readNavalXml(folder / "many.nqp", error)) << error;
    EXPECT_STREQ(navalClassTable[999].name, "C999");
    EXPECT_EQ(navalClassTable[999].durability, 1000.0f);
}

TEST_F(NavalClasses, NamesAreCutAtAWholeCharacter) {
    // The two-byte character takes bytes 35 and 36 of the name. It does not fit whole, so it is
    // dropped entirely; keeping its first byte alone would leave invalid UTF-8.
    const std::string longName = std::string(34, 'K') + "\xC3\xBC" "ste";
    TempFolder folder;
    writeText(folder / "long.nqp", classText("<" + longName + " DURABILITY=\"1\" />\r\n"));
    std::string error;
    ASSERT_TRUE(readNavalXml(folder / "long.nqp", error)) << error;
    EXPECT_EQ(std::string(navalClassTable[0].name), std::string(34, 'K'));
}

TEST_F(NavalClasses, ABadFileChangesNothing) {
    // A class outside the built-in set, so that a reader which resets the table before failing is
    // caught by the comparison.
    setClass(8, "Kept", 1, 2, 3, 4, 5);
    std::vector<NavalClassRecord> before(navalClassTable, navalClassTable + kNavalClassTableSize);
    for (const char* file : {"malformed.nqp", "wrong_root.nqp", "empty.eqp", "missing.nqp"}) {
        std::string error;
        EXPECT_FALSE(readNavalXml(fixturePath(file), error)) << file;
        EXPECT_NE(error.find("XML Parsing error inside file"), std::string::npos) << file << ": " << error;
        EXPECT_EQ(std::memcmp(navalClassTable, before.data(), sizeof navalClassTable), 0) << file;
    }
    // The reader reports failure through its result and the error text only; showing it is left to
    // the caller.
    EXPECT_TRUE(host().alerts.empty());
    TempFolder folder;
    // Well formed and with the right root, but without a NAVAL element: this counts as success and
    // leaves the table alone.
    writeText(folder / "no_naval.nqp", "<QLMB_EXE><UNITS/></QLMB_EXE>");
    std::string error;
    EXPECT_TRUE(readNavalXml(folder / "no_naval.nqp", error));
    EXPECT_EQ(std::memcmp(navalClassTable, before.data(), sizeof navalClassTable), 0);
}

TEST_F(NavalClasses, NamesThatAreNoElementNamesAreRefusedByTheWriter) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Digits, hyphen and dot may follow but not begin a name. The colon is refused as well, and so
    // is a byte that is not valid UTF-8.
    const Case cases[] = {
        {"Riverine", true}, {"_Patrol", true}, {"K\xC3\xBCstenwache", true}, {"Type-12.b", true},
        {"", false}, {"Bad Name", false}, {"12th", false}, {"-x", false}, {"a:b", false},
        {"a\"b", false}, {"a>b", false}, {"\xFF", false}, {"x/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isXmlElementName(c.name), c.valid) << c.name;
    }

    // Durability 1 matters here: only a class that would be written can make the export fail.
    setClass(7, "Bad Name", 1.0f, 0, 0, 0, 0);
    // Filled beforehand to show that a failed export empties the text, so no half-built document
    // reaches the caller.
    std::string text = "not touched";
    std::string error;
    EXPECT_FALSE(navalXmlText(text, error));
    EXPECT_TRUE(text.empty());
    EXPECT_NE(error.find("Naval class 7"), std::string::npos) << error;
    TempFolder folder;
    // The export has to build its text before opening the target; otherwise a refused name would
    // already have cost the old file.
    writeText(folder / "old.nqp", "old content");
    EXPECT_FALSE(exportNavalXml(folder / "old.nqp", error));
    EXPECT_EQ(readText(folder / "old.nqp"), "old content") << "the old file stays";

    navalClassTable[7].durability = 0.0f;  // not written, so no longer in the way
    EXPECT_TRUE(navalXmlText(text, error)) << error;
}

TEST_F(NavalClasses, WrittenFileIsWellFormedForXmllint) {
    // A non-zero status means the tool could not be run, so the test is skipped and does not fail
    // on such machines.
    if (std::system("xmllint --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xmllint is not installed (package libxml2-utils); the well-formedness check is skipped";
    }
    // A name outside ASCII also checks that the bytes written agree with the encoding an XML
    // parser assumes.
    setClass(6, "K\xC3\xBCstenwache", 2.0f, 1.0f, 5, 1.0f, 2000);
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(exportNavalXml(folder / "lint.nqp", error)) << error;
    const std::string command = "xmllint --noout '" + (folder / "lint.nqp").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace

namespace {

// The weight of a naval type serves as its class index. A class is found only if a naval flag is
// set, the index lies in the table and the class has durability; class 13 fails on durability
// alone.
TEST_F(NavalClasses, ANavalTypeFindsItsOwnClassOnlyWithinTheTable) {
    setClass(12, "Monitor", 2.0f, 0, 0, 0, 0);
    setClass(13, "Undefined", 0.0f, 1.0f, 1, 1.0f, 1);
    struct Case {
        std::uint32_t flags;
        std::int32_t weight;
        int expected;  // -1: none
    };
    // Weight 0 finds nothing although class 0 is filled. 1000 is the first index past the table,
    // and the negative and the largest value must be refused before any table access.
    const Case cases[] = {
        {1u << 14, 12, 12}, {1u << 17, 12, 12}, {1u << 22, 12, 12}, {0, 12, -1}, {1u << 15, 13, -1},
        {1u << 16, 0, -1},  {1u << 16, 1000, -1}, {1u << 16, -5, -1}, {1u << 16, INT32_MAX, -1},
    };
    for (const Case& c : cases) {
        EquipmentRecord r{};
        r.flagWord1 = c.flags;
        r.WEIGHT = c.weight;
        const NavalClassRecord* found = ownNavalClass(r);
        // The distance from the table's start turns the found pointer back into an index, so the
        // test checks which record was found and not merely that there was one.
        EXPECT_EQ(found == nullptr ? -1 : static_cast<int>(found - navalClassTable), c.expected) << c.weight;
    }
    EXPECT_TRUE(equipmentSilhouetteInRange(278));
    EXPECT_FALSE(equipmentSilhouetteInRange(279));
    EXPECT_FALSE(equipmentImageInRange(-1));
    EXPECT_TRUE(equipmentImageInRange(386));
}

}  // namespace
