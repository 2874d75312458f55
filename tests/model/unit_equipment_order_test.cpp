// Tests of the editors' slot order: which unit kinds weigh their armoured items three times.
#include "model/unit_equipment_order.h"

#include <gtest/gtest.h>

#include "equipment/equipment_record.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// The two weights are picked so that the factor of three alone decides the order. At 40 against 80
// the plain item leads; at 3 x 40 = 120 against 80 the armoured one does. Changing either AT value
// in SetUp can leave the test unable to tell the kinds apart.
constexpr int kArmoured = 4001;  // weight 10 x 20 / 5 = 40, three times that in a tank kind
constexpr int kPlain = 4002;     // weight 80 in any unit

class UnitEquipmentOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // equipmentTable is global, so both records are copied here and put back in TearDown;
        // otherwise later tests would find them changed.
        saved_[0] = equipmentTable[kArmoured];
        saved_[1] = equipmentTable[kPlain];
        equipmentTable[kArmoured] = EquipmentRecord{};
        equipmentTable[kArmoured].AT = 10;
        setEquipmentFlag(equipmentTable[kArmoured], EquipmentFlag::Armored, true);
        equipmentTable[kPlain] = EquipmentRecord{};
        equipmentTable[kPlain].AT = 20;
    }
    void TearDown() override
    {
        equipmentTable[kArmoured] = saved_[0];
        equipmentTable[kPlain] = saved_[1];
    }
    ScenarioBuilder builder;

private:
    EquipmentRecord saved_[2];
};

TEST_F(UnitEquipmentOrderTest, ArmouredItemsComeFirstOnlyInTheTankKinds_ByEitherIcon)
{
    struct Case {
        int icon, secondary;
        bool armouredFirst;
    };
    // One matching icon is enough: {10, 98} qualifies by the second icon alone, {10, 4} by
    // neither, and a negative second icon adds nothing.
    const Case cases[] = {
        {3, -1, true},   {5, -1, true},   {23, -1, true}, {35, -1, true}, {49, -1, true},
        {58, -1, true},  {94, -1, true},  {98, -1, true}, {3 + 128, -1, true},  // a second icon set
        {10, 3, true},   {10, 98, true},  {10, -1, false}, {4, -1, false}, {24, -1, false},
        {59, -1, false}, {10, 4, false},  {10, -7, false},
    };
    for (const Case& c : cases) {
        CUnitType* unit = builder.addUnitOffMap(0, 10);
        unit->iconId = c.icon;
        unit->secondaryIconId = c.secondary;
        // The plain item goes in first, so the armoured one reaches slot 0 only if the sort moves
        // it.
        ScenarioBuilder::giveSlots(unit, {{kPlain, 1}, {kArmoured, 1}});
        sortUnitEquipment(unit);
        EXPECT_EQ(unit->slots[0].type, c.armouredFirst ? kArmoured : kPlain)
            << "icon " << c.icon << ", second icon " << c.secondary;
        EXPECT_EQ(unit->slots[2].type, 0);
    }
}

}  // namespace
