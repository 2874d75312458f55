// Tests of the equipment record layout, its flag bits and the validity rule of an equipment index.
#include "equipment/equipment_record.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>

namespace {

// Pins the byte layout, since records are stored and compared as raw memory. The 18 four-byte
// fields before NAME take 72 bytes, the two text fields 36 each, and the three derived words 12,
// which makes 156. Moving or resizing a field shifts the offsets after it.
TEST(EquipmentRecord, StoredLayoutIs156BytesWithFixedOffsets) {
    struct Case {
        std::size_t offset;
        std::size_t expected;
        const char* field;
    };
    const Case cases[] = {
        {offsetof(EquipmentRecord, nameText), 0, "nameText"},
        {offsetof(EquipmentRecord, groupText), 4, "groupText"},
        {offsetof(EquipmentRecord, EQUIP1), 8, "EQUIP1"},
        {offsetof(EquipmentRecord, EQUIP2), 12, "EQUIP2"},
        {offsetof(EquipmentRecord, flagWord1), 16, "flagWord1"},
        {offsetof(EquipmentRecord, flagWord2), 20, "flagWord2"},
        {offsetof(EquipmentRecord, AT), 24, "AT"},
        {offsetof(EquipmentRecord, AP), 28, "AP"},
        {offsetof(EquipmentRecord, AA), 32, "AA"},
        {offsetof(EquipmentRecord, DF), 36, "DF"},
        {offsetof(EquipmentRecord, ARTY_RNG), 40, "ARTY_RNG"},
        {offsetof(EquipmentRecord, EARLY_RNG), 44, "EARLY_RNG"},
        {offsetof(EquipmentRecord, SAM_RNG), 48, "SAM_RNG"},
        {offsetof(EquipmentRecord, NUKE), 52, "NUKE"},
        {offsetof(EquipmentRecord, VOL), 56, "VOL"},
        {offsetof(EquipmentRecord, WEIGHT), 60, "WEIGHT"},
        {offsetof(EquipmentRecord, SHELL_W), 64, "SHELL_W"},
        {offsetof(EquipmentRecord, ARMOR), 68, "ARMOR"},
        {offsetof(EquipmentRecord, NAME), 72, "NAME"},
        {offsetof(EquipmentRecord, COUNTRY), 108, "COUNTRY"},
        {offsetof(EquipmentRecord, baseDefense), 144, "baseDefense"},
        {offsetof(EquipmentRecord, effectiveAntiPersonnel), 148, "effectiveAntiPersonnel"},
        {offsetof(EquipmentRecord, effectiveDefense), 152, "effectiveDefense"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.offset, c.expected) << c.field;
    }
    // The offsets alone would miss a field or padding added after effectiveDefense; the total size
    // catches it.
    EXPECT_EQ(sizeof(EquipmentRecord), 156u);
    // One of the 36 bytes is for the closing zero, so a text has at most 35 bytes, not characters.
    EXPECT_EQ(sizeof(EquipmentRecord::NAME), 36u);
    EXPECT_EQ(sizeof(EquipmentRecord::COUNTRY), 36u);
}

// The name takes the first 36 bytes, and speed is the last field, at 52, with 4 bytes.
TEST(NavalClassRecord, StoredLayoutIs56Bytes) {
    EXPECT_EQ(sizeof(NavalClassRecord), 56u);
    EXPECT_EQ(offsetof(NavalClassRecord, durability), 36u);
    EXPECT_EQ(offsetof(NavalClassRecord, speed), 52u);
}

TEST(EquipmentTables, HaveTheirFixedSizes) {
    // One record more than there are types: valid indices run from 0 to 4999, and record 5000 is
    // never a usable type.
    EXPECT_EQ(std::size(equipmentTable), 5001u);
    EXPECT_EQ(std::size(defaultEquipmentTable), 2100u);
    EXPECT_EQ(std::size(navalClassTable), 1000u);
}

// Reads the shared table as it stands at program start. A test in the same program that writes to
// it has to put the old values back, or this one depends on the order of the tests.
TEST(NavalClassTable, HoldsTheBuiltInClassesFromStart) {
    // Needs one name per built-in class, in table order; the loop below runs to
    // kBuiltInNavalClassCount and would read past a shorter list.
    const char* names[] = {"Riverine", "Light", "Medium", "Heavy", "Carrier", "Embarked"};
    for (int i = 0; i < kBuiltInNavalClassCount; ++i) {
        EXPECT_STREQ(navalClassTable[i].name, names[i]);
        EXPECT_EQ(std::memcmp(&navalClassTable[i], &builtInNavalClasses[i], sizeof(NavalClassRecord)), 0) << i;
        EXPECT_EQ(navalClassTable[i].speed, 4200);
        // Every built-in class aims as well as it lasts.
        EXPECT_EQ(navalClassTable[i].accuracy, navalClassTable[i].durability);
    }
    EXPECT_EQ(navalClassTable[3].agility, 75);
    EXPECT_EQ(navalClassTable[5].durability, 20.0f);
    // The f suffix matters: 0.2251 has no exact binary form, so the stored float would differ from
    // a double literal.
    EXPECT_EQ(navalClassTable[4].durability, 0.2251f);
    // Entry 6 is the first after the built-in classes, and the unused rest of the table is zero.
    EXPECT_EQ(navalClassTable[6].durability, 0.0f);
    EXPECT_EQ(navalClassTable[999].name[0], '\0');
}

// Bit n lies in byte n / 8 with the value 1 << (n % 8). LongRange in byte 1 with value 32 is
// therefore bit 13, and TorpedoBomber in byte 7 with value 128 is bit 63.
TEST(EquipmentFlags, BitNumberMapsToByteAndValue) {
    struct Case {
        EquipmentFlag flag;
        int byteIndex;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {EquipmentFlag::Invalid, 0, 1, "Invalid"},
        {EquipmentFlag::ActiveDefender, 0, 4, "Active Defender"},
        {EquipmentFlag::Fixed, 0, 128, "Fixed"},
        {EquipmentFlag::LongRange, 1, 32, "Long Range"},
        {EquipmentFlag::HighLowAltitudeAA, 2, 128, "High/Low Altitude AA"},
        {EquipmentFlag::FastMotorizedMovement, 3, 128, "Fast Motorized Movement"},
        {EquipmentFlag::CompositeArmor, 4, 1, "Composite Armor"},
        {EquipmentFlag::KineticAntiArmor, 4, 16, "Kinetic Anti-Armor"},
        {EquipmentFlag::AirborneMovementAllowed, 5, 1, "Airborne Movement Allowed"},
        {EquipmentFlag::Agile, 6, 32, "Agile"},
        {EquipmentFlag::Infantry, 7, 8, "Infantry"},
        {EquipmentFlag::TorpedoBomber, 7, 128, "Torpedo Bomber"},
    };
    for (const auto& c : cases) {
        EquipmentRecord record{};
        setEquipmentFlag(record, c.flag, true);
        for (int b = 0; b < 8; ++b) {
            // Looks at all eight bytes, so a flag that also touched a neighbouring byte or the
            // other word would fail here.
            EXPECT_EQ(equipmentFlagByte(record, b), b == c.byteIndex ? c.value : 0) << c.name << " byte " << b;
        }
        EXPECT_TRUE(hasEquipmentFlag(record, c.flag));
        EXPECT_EQ(equipmentFlagName(static_cast<int>(c.flag)), c.name);
        setEquipmentFlag(record, c.flag, false);
        EXPECT_EQ(record.flagWord1, 0u);
        EXPECT_EQ(record.flagWord2, 0u);
    }
}

TEST(EquipmentFlags, EveryBitHasItsOwnNameAndNoneOutside) {
    std::set<std::string> names;
    for (int bit = 0; bit < kEquipmentFlagCount; ++bit) {
        EXPECT_FALSE(equipmentFlagName(bit).empty()) << bit;
        names.emplace(equipmentFlagName(bit));
    }
    // A set drops duplicates, so two bits that share a name would bring the size below 64.
    EXPECT_EQ(names.size(), 64u);
    EXPECT_TRUE(equipmentFlagName(-1).empty());
    EXPECT_TRUE(equipmentFlagName(64).empty());
    // Bytes run from 0 to 7; a byte index past the end reads as 0.
    EXPECT_EQ(equipmentFlagByte(EquipmentRecord{}, 8), 0);
}

// Saves the whole working table and puts it back, because the tests overwrite shared records. The
// copy takes 5001 * 156 = 780156 bytes, too much to move carelessly into a local variable;
// GoogleTest creates the fixture on the heap.
class EquipmentValidity : public ::testing::Test {
protected:
    void SetUp() override { std::memcpy(saved_, equipmentTable, sizeof saved_); }
    void TearDown() override { std::memcpy(equipmentTable, saved_, sizeof saved_); }

private:
    EquipmentRecord saved_[kEquipmentTableSize];
};

TEST_F(EquipmentValidity, InvalidBitAndIndexRangeDecide) {
    // The first and last types, one from the middle, and record 5000 just past them get the same
    // contents, with the Invalid bit clear. Only the position can then explain a different answer.
    for (int i : {0, 1, 2500, 4999, 5000}) {
        equipmentTable[i] = EquipmentRecord{};
        equipmentTable[i].DF = 10;
        equipmentTable[i].flagWord1 = 4;
    }
    EXPECT_TRUE(equipmentRecordIsValid(equipmentTable[0]));
    EXPECT_TRUE(equipmentRecordIsValid(equipmentTable[4999]));
    EXPECT_TRUE(equipmentIndexIsValid(2500));
    // Record 5000 lies outside the types whatever it holds.
    EXPECT_FALSE(equipmentRecordIsValid(equipmentTable[5000]));
    EXPECT_FALSE(equipmentIndexIsValid(5000));
    EXPECT_FALSE(equipmentIndexIsValid(-1));
    // Such an index has to be turned down by the range check before it is used to reach a record.
    EXPECT_FALSE(equipmentIndexIsValid(1 << 30));

    // A header row fails even with every value set.
    setEquipmentFlag(equipmentTable[1], EquipmentFlag::Invalid, true);
    EXPECT_FALSE(equipmentRecordIsValid(equipmentTable[1]));
    EXPECT_FALSE(equipmentIndexIsValid(1));

    // A copy outside the table, and the catalogue's own rows, are never usable types.
    const EquipmentRecord copy = equipmentTable[0];
    // The copy has the same bytes as record 0, which passed above, so the answer depends on where
    // the record lies. Callers have to pass a reference into equipmentTable, not a local copy.
    EXPECT_FALSE(equipmentRecordIsValid(copy));
    EXPECT_FALSE(equipmentRecordIsValid(defaultEquipmentTable[1]));
}

}  // namespace
