// Tests of a unit's nuclear attack strength: who may strike, the force's stock, and that asking
// leaves the unit as it was.
#include "model/nuclear_strength.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "equipment/equipment_record.h"
#include "model/scenario_state.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "support/icon_types.h"

namespace {

using namespace zarvonne::test;

// A battery of two nuclear-capable guns of force 0 at (5, 5), next to its target at (6, 5).
struct NuclearField {
    ScenarioBuilder builder;
    CUnitType* guns;
    // The icon is a parameter because it decides whether a limited stock may be used. The
    // capability flag and NUKE are set on the shared equipment record, so they hold for any unit
    // with this gun.
    explicit NuclearField(int icon = kIconArtillery)
    {
        builder.equipScenario();
        EquipmentRecord& gun = equipmentTable[kEqGun];
        setEquipmentFlag(gun, EquipmentFlag::NuclearCapability, true);
        gun.NUKE = 500;
        guns = builder.addUnit(0, 5, 5, icon);
        ScenarioBuilder::giveSlots(guns, {{kEqGun, 2}});
    }
    void stock(int initial, int current)
    {
        // The first index is the force; the second is 0 for the initial stock and 1 for what is
        // left.
        forceVariables.nukesAvailable[0][0] = initial;
        forceVariables.nukesAvailable[0][1] = current;
    }
    // Another unit of the force holding a nuclear strike.
    void standingStrike()
    {
        CUnitType* other = builder.addUnit(0, 3, 3, kIconMissileArtillery);
        // The status alone makes this unit a claim on the stock; it is given no target here.
        other->status = kStatusNuclearAttack;
    }
};

TEST(NuclearAttackStrength, LaunchersAndTheForceStockDecide)
{
    struct Case {
        const char* name;
        int icon;
        int initial;
        int current;
        bool standingStrike;
        bool strikes;
    };
    // A standing strike claims one weapon: 2 left minus 1 still allows a strike, 1 left minus 1
    // does not. An initial stock of 99 means unlimited, whatever the current figure, and only then
    // may ground guns strike.
    const Case cases[] = {
        {"ground guns with a limited stock", kIconArtillery, 3, 3, false, false},
        {"ground guns with unlimited weapons", kIconArtillery, 99, 0, false, true},
        {"missile artillery with a stock left", kIconMissileArtillery, 3, 2, true, true},
        {"missile artillery, the stock claimed by a standing strike", kIconMissileArtillery, 3, 1, true, false},
        {"missile artillery, nothing left", kIconMissileArtillery, 3, 0, false, false},
        {"missile artillery, unlimited weapons", kIconMissileArtillery, 99, 0, true, true},
    };
    for (const Case& c : cases) {
        // Each case builds its own field, so a standing strike from an earlier case does not count
        // against this one.
        NuclearField field(c.icon);
        field.stock(c.initial, c.current);
        if (c.standingStrike)
            field.standingStrike();
        EXPECT_EQ(nuclearAttackStrength(field.guns, 6, 5) > 0, c.strikes) << c.name;
    }
}

TEST(NuclearAttackStrength, NoneWithoutNuclearEquipmentOrOffTheMap)
{
    NuclearField field(kIconMissileArtillery);
    field.stock(99, 99);
    EXPECT_EQ(nuclearAttackStrength(field.guns, 999, 5), 0);
    // With unlimited weapons in stock, the missing nuclear equipment is what has to bring the
    // strength to 0.
    ScenarioBuilder::giveSlots(field.guns, {{kEqRifle, 50}});
    EXPECT_EQ(nuclearAttackStrength(field.guns, 10, 5), 0);
}

TEST(NuclearAttackStrength, AskingCountsTheWeaponsButLeavesTheUnitAsItWas)
{
    NuclearField field(kIconMissileArtillery);
    field.stock(99, 99);
    CUnitType* guns = field.guns;
    // Two statuses are packed into one value, one in the upper 16 bits and one in the lower, and
    // the comparison below covers both halves.
    guns->status = static_cast<std::uint32_t>(kStatusDefending) << 16 | kStatusMobile;
    // Three different values, none of them 100, make a figure that was overwritten or swapped show
    // up.
    guns->proficiency = 61;
    guns->readiness = 72;
    guns->supply = 83;
    int notices = 0;
    addUnitChangeListener([&notices](int) { ++notices; });

    // This is the same unit's bombardment strength without nuclear weapons, the baseline the
    // nuclear figure must exceed.
    const int plain = getUnitStrength(guns, kStrengthBombardment, kModePlain, 1, 0);
    EXPECT_GT(nuclearAttackStrength(guns, 6, 5), plain) << plain;
    EXPECT_EQ(guns->status, static_cast<std::uint32_t>(kStatusDefending) << 16 | kStatusMobile);
    EXPECT_EQ(guns->proficiency, 61);
    EXPECT_EQ(guns->readiness, 72);
    EXPECT_EQ(guns->supply, 83);
    // Equal fields alone would not reveal a change that was announced and then undone; the count
    // of notices does.
    EXPECT_EQ(notices, 0);
    // The listener holds a reference to the local counter, so it must be gone before the test
    // returns.
    clearUnitChangeListeners();
}

}  // namespace
