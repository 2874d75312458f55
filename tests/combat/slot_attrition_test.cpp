// Which slots a kind of fire reaches and how hard, and the loss of troops carried in transports.
#include "combat/slot_attrition.h"

#include <cstdint>

#include "combat/fire_kind.h"
#include "combat_fixture.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"

namespace zarvonne::test {
namespace {

// Adds three equipment types to those of CombatFixture, each built to differ from its neighbours
// in the flags under test. The constants are their indices in equipmentTable, and SetUp fills the
// entries again for every test.
class SlotAttritionTest : public CombatFixture {
protected:
    static constexpr int kArmouredCarrier = 20;
    static constexpr int kCarriedTroops = 21;
    static constexpr int kLowPlane = 22;

    void SetUp() override
    {
        // Has to run first, since the next line copies the tank's record, which the base fixture
        // provides.
        CombatFixture::SetUp();
        equipmentTable[kArmouredCarrier] = equipmentTable[kEqTank];
        // The carrier is a tank in all but this flag, so a different result for the two comes from
        // Transport alone.
        setEquipmentFlag(equipmentTable[kArmouredCarrier], EquipmentFlag::Transport, true);
        EquipmentRecord& troops = equipmentTable[kCarriedTroops];
        // Starts from an empty record, so the troops have these four flags and no others.
        troops = EquipmentRecord{};
        for (EquipmentFlag f : {EquipmentFlag::ActiveDefender, EquipmentFlag::SlowMovement,
                                EquipmentFlag::AirborneMovementAllowed, EquipmentFlag::Agile})
            setEquipmentFlag(troops, f, true);
        equipmentTable[kLowPlane] = EquipmentRecord{};
        setEquipmentFlag(equipmentTable[kLowPlane], EquipmentFlag::LowAltitudeAircraft, true);
    }
};

TEST_F(SlotAttritionTest, GroundSlotsByFireKind)
{
    // Hit chance 60; "reduce" is set for a unit that is not flanked. The unit minimizes losses
    // (loss tolerance 25 per cent). The tank's naval damage divisor is its defence, 60.
    struct Case {
        const char* what;
        int kind;
        int type;
        bool reduce;
        bool hit;
        int attrition;
    };
    // Starting from 60, a truck or tank behind a held line takes a tenth, 6, and a carrier takes
    // its loss tolerance, 60 * 25 / 100 = 15. Bombardment divides by the tank's 60, which leaves
    // 1, multiplies by 10 for the ship and by 2 for the gun.
    const Case cases[] = {
        {"rifles under rifle fire", kFireAntiPersonnel, kEqRifle, true, true, 60},
        {"tanks shrug off rifle fire", kFireAntiPersonnel, kEqTank, true, false, 60},
        {"trucks behind a held line", kFireAntiPersonnel, kEqTruck, true, true, 6},
        {"trucks of a flanked unit", kFireAntiPersonnel, kEqTruck, false, true, 60},
        {"anti-armour fire passes over rifles", kFireAntiArmour, kEqRifle, true, false, 60},
        {"tanks behind a held line", kFireAntiArmour, kEqTank, true, true, 6},
        {"tanks of a flanked unit", kFireAntiArmour, kEqTank, false, true, 60},
        {"armoured carriers by loss tolerance", kFireAntiArmour, kArmouredCarrier, true, true, 15},
        {"bombardment of rifles", kFireBombardment, kEqRifle, true, true, 60},
        {"bombardment of tanks", kFireBombardment, kEqTank, true, true, 1},
        {"bombardment of ships", kFireBombardment, kEqShip, true, true, 600},
        {"long-range guns are found and doubled", kFireBombardment, kEqGun, true, true, 120},
        {"other fire on rifles", kFireAirCombat, kEqRifle, true, true, 60},
    };
    CUnitType* unit = unitAt(1, 5, 5);
    unit->emphasis = 0;
    for (const Case& c : cases) {
        // The slot type is passed in by itself, so one unit can serve for all types.
        const SlotFire fire = slotAttritionModifier(unit, c.kind, false, false, c.reduce, 60, c.type);
        EXPECT_EQ(fire.hit, c.hit) << c.what;
        // Attrition is compared only for slots that are hit; the 60 in the rows that miss is never
        // checked.
        if (fire.hit) {
            EXPECT_EQ(fire.attrition, c.attrition) << c.what;
        }
    }
}

TEST_F(SlotAttritionTest, AircraftSlotsByFireKind)
{
    struct Case {
        int kind;
        int type;
        bool hit;
        int attrition;
    };
    // Low anti-aircraft fire has a third of its effect on an ordinary plane, 60 / 3 = 20. High
    // fire keeps all 60 against it but only a tenth, 6, against a low-altitude one. Fire meant for
    // ground targets does not reach aircraft.
    const Case cases[] = {
        {kFireAirCombat, kEqPlane, true, 60}, {kFireAntiAirLow, kEqPlane, true, 20}, {kFireAntiAirHigh, kEqPlane, true, 60},
        {kFireAntiAirHigh, kLowPlane, true, 6}, {kFireAntiPersonnel, kEqPlane, false, 0}, {kFireBombardment, kEqPlane, false, 0},
    };
    CUnitType* planes = unitAt(1, 5, 5, kEqPlane, 10, 40);
    for (const Case& c : cases) {
        const SlotFire fire = airSlotAttritionModifier(planes, c.kind, 60, c.type);
        EXPECT_EQ(fire.hit, c.hit) << c.kind << " on " << c.type;
        if (fire.hit) {
            EXPECT_EQ(fire.attrition, c.attrition) << c.kind << " on " << c.type;
        }
    }
    // Aircraft still flying to a target beyond their reach are not met at it.
    CUnitType* underway = unitAt(1, 1, 1, kLowPlane, 10, 40);
    // The target is far across the map from (1, 1). Together with the attack status this makes the
    // wing one that is still on its way.
    underway->targetColumn = 18;
    underway->targetRow = 18;
    setUnitStatus(underway, kStatusAttack);
    // Air combat does hit planes in the table above, so the miss here is due to where the wing is.
    EXPECT_FALSE(airSlotAttritionModifier(underway, kFireAirCombat, 60, kLowPlane).hit);
}

// Whether troops go down with their carrier is a draw, so the first loop runs 300 seeds and asks
// for some losses but not for one each time. The books are not reset between seeds, which is why
// their totals can be compared with the count.
TEST_F(SlotAttritionTest, TroopsInArmouredCarriersAreSometimesLostWithThem)
{
    int lost = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        CUnitType* unit = unitAt(1, 5, 5, kArmouredCarrier, 10);
        ScenarioBuilder::giveSlots(unit, {{kArmouredCarrier, 10}, {kCarriedTroops, 10}});
        unit->emphasis = 2;
        rndState = seed;
        // Slot 0 is the carrier that was hit; the troops who may be lost with it ride in slot 1.
        if (transportedTroopsHit(unit, 0, false)) {
            ++lost;
            // A loss takes exactly one item, 10 to 9.
            EXPECT_EQ(unit->slots[1].number, 9);
        }
    }
    EXPECT_GT(lost, 0);
    EXPECT_LT(lost, 300);
    // Each loss must be entered once in the replacement pool, once in the combat inventory and
    // once in the log.
    EXPECT_EQ(replacementPools[1][kCarriedTroops].available, lost);
    EXPECT_EQ(combatInventoryEntry(1, kCarriedTroops)->destroyed, lost);
    EXPECT_EQ(countLog("Transported troops destroyed:"), lost);

    // Without troops aboard nothing can be lost; a quiet loss keeps the books.
    CUnitType* empty = unitAt(1, 6, 6, kArmouredCarrier, 10);
    empty->emphasis = 2;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        rndState = seed;
        EXPECT_FALSE(transportedTroopsHit(empty, 0, true));
    }
    // Noted before the quiet calls. With the last argument true the destroyed figure has to stay
    // the same, whatever the calls return.
    const int booked = combatInventoryEntry(1, kCarriedTroops)->destroyed;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        CUnitType* unit = unitAt(1, 7, 7, kArmouredCarrier, 10);
        ScenarioBuilder::giveSlots(unit, {{kArmouredCarrier, 10}, {kCarriedTroops, 10}});
        rndState = seed;
        transportedTroopsHit(unit, 0, true);
    }
    EXPECT_EQ(combatInventoryEntry(1, kCarriedTroops)->destroyed, booked);
    // A null unit gives false.
    EXPECT_FALSE(transportedTroopsHit(nullptr, 0, false));
}

}  // namespace
}  // namespace zarvonne::test
