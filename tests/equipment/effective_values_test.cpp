// Tests of the derivation of the effective values from the scaled ones.
#include "equipment/effective_values.h"

#include <climits>

#include "equipment_test_support.h"

namespace {

using equipment_test::EquipmentTest;
using equipment_test::setFlagBytes;

using DeriveEffectiveValues = EquipmentTest;

// Checks how deriveEffectiveValues fills baseDefense, effectiveAntiPersonnel and effectiveDefense
// of a record from its flags, AP, DF, ARMOR and ARTY_RNG. A Case holds the inputs followed by the
// two expected effective values. The loop writes each case into row 10 of the global table,
// derives in place and compares, and it also requires AP and DF to stay as they were. A second
// test passes indices that must leave the table untouched.
struct Case {
    const char* what;
    std::initializer_list<std::uint8_t> flags;  // FLAG0..FLAG7
    std::int32_t AP, DF, ARMOR, ARTY_RNG;
    std::int32_t effectiveAntiPersonnel, effectiveDefense;
};

// The AP cases fit an eighth, rounded to nearest, for ground types: 9 gives 1, 12 gives 2 and
// INT32_MAX gives 268435456. Aircraft get half, rounded down, so 9 gives 4. A result below 1 is
// raised to 1, except that AP 0 stays 0.
TEST_F(DeriveEffectiveValues, FollowsTheRulesForEachKindOfRecord) {
    // Armoured cases add a tenth of ARMOR, cut toward zero, to 5: ARMOR 34 and 35 both give 3 + 5
    // = 8. Long range on foot adds a tenth of ARTY_RNG to DF, from 0 up to 5: DF 7 gives 8 at
    // range 12, 11 at 49 and 12 at 900. The unarmoured motorized cases, with DF 9, give 2 plus
    // that tenth: 3 at range 12 and 6 at 40.
    const Case cases[] = {
        {"invalid record keeps the copies", {1, 0, 0, 0}, 9, 7, 34, 40, 9, 7},
        {"ground AP 3 rounds up to 1", {4}, 3, 5, 0, 0, 1, 5},
        {"ground AP 9", {4}, 9, 5, 0, 0, 1, 5},
        {"ground AP 12", {4}, 12, 5, 0, 0, 2, 5},
        {"ground AP 1", {4}, 1, 5, 0, 0, 1, 5},
        {"AP 0 stays 0", {4}, 0, 5, 0, 0, 0, 5},
        {"aircraft AP 3", {4, 0, 4}, 3, 5, 0, 0, 1, 5},
        {"aircraft AP 9", {4, 0, 4}, 9, 5, 0, 0, 4, 5},
        {"high aircraft AP 9", {4, 0, 8}, 9, 5, 0, 0, 4, 5},
        {"negative AP is raised to 1", {4}, -9, 5, 0, 0, 1, 5},
        {"armoured ARMOR 34", {2}, 0, 50, 34, 0, 0, 8},
        {"armoured ARMOR 35", {2}, 0, 50, 35, 0, 0, 8},
        {"armoured rail-only keeps DF", {2, 0, 0, 16}, 0, 50, 35, 0, 0, 50},
        {"long range motorized ARTY 40", {4, 32 | 4}, 0, 9, 0, 40, 0, 6},
        {"long range motorized ARTY 12", {4, 32 | 4}, 0, 9, 0, 12, 0, 3},
        {"long range slow motorized", {4, 32, 0, 64}, 0, 9, 0, 12, 0, 3},
        {"long range on foot ARTY 12", {4, 32}, 0, 7, 0, 12, 0, 8},
        {"long range on foot ARTY 40", {4, 32}, 0, 7, 0, 40, 0, 11},
        {"long range on foot ARTY 45", {4, 32}, 0, 7, 0, 45, 0, 11},
        {"long range on foot ARTY 49", {4, 32}, 0, 7, 0, 49, 0, 11},
        {"long range fast motorized", {4, 32, 0, 128}, 0, 9, 0, 12, 0, 3},
        {"long range fast motorized ARTY 9", {4, 32, 0, 128}, 0, 9, 0, 9, 0, 2},
        {"long range motorized ARTY 9", {4, 32 | 4}, 0, 9, 0, 9, 0, 2},
        {"long range slow motorized ARTY 9", {4, 32, 0, 64}, 0, 9, 0, 9, 0, 2},
        {"long range on rails is not motorized", {4, 32, 0, 16}, 0, 9, 0, 12, 0, 10},
        {"long range on foot bonus at most 5", {4, 32}, 0, 7, 0, 900, 0, 12},
        {"negative range gives no bonus", {4, 32}, 0, 7, 0, -50, 0, 7},
        {"long range armoured motorized", {2, 32 | 4}, 0, 9, 34, 12, 0, 10},
        {"long range helicopter has no bonus", {4, 32 | 8}, 0, 7, 0, 40, 0, 7},
        {"long range ship has no bonus", {4, 32 | 64}, 0, 7, 0, 40, 0, 7},
        {"long range aircraft has no bonus", {4, 32, 4}, 0, 7, 0, 40, 0, 7},
        {"huge AP does not overflow", {4}, INT32_MAX, 5, 0, 0, 268435456, 5},
        {"huge aircraft AP", {4, 0, 4}, INT32_MAX, 5, 0, 0, INT32_MAX / 2, 5},
        {"lowest AP", {4}, INT32_MIN, 5, 0, 0, 1, 5},
        {"huge DF with a bonus is clamped", {4, 32}, 0, INT32_MAX, 0, 50, 0, INT32_MAX},
        {"lowest ARMOR", {2}, 0, 5, INT32_MIN, 0, 0, INT32_MIN / 10 + 5},
    };
    for (const Case& c : cases) {
        EquipmentRecord& r = equipmentTable[10];
        // Clears what the previous case left behind, derived values included, so that a result
        // which is not written cannot pass by accident.
        r = {};
        setFlagBytes(r, c.flags);
        r.AP = c.AP;
        r.DF = c.DF;
        r.ARMOR = c.ARMOR;
        r.ARTY_RNG = c.ARTY_RNG;
        // 77 differs from each DF in the list, so a baseDefense taken from the wrong field cannot
        // match.
        r.EARLY_RNG = 77;
        deriveEffectiveValues(10);
        EXPECT_EQ(r.effectiveAntiPersonnel, c.effectiveAntiPersonnel) << c.what;
        EXPECT_EQ(r.effectiveDefense, c.effectiveDefense) << c.what;
        EXPECT_EQ(r.baseDefense, c.DF) << c.what << " (baseDefense copies DF, not EARLY_RNG)";
        // The inputs must survive, so that deriving again starts from the same scaled values and
        // does not reduce them twice.
        EXPECT_EQ(r.AP, c.AP) << c.what;
        EXPECT_EQ(r.DF, c.DF) << c.what;
    }
}

TEST_F(DeriveEffectiveValues, IgnoresIndicesOutsideTheTypes) {
    // Element 5000 exists in the array but lies outside the types. With non-zero inputs a
    // derivation that ran anyway would leave a trace, such as 9 in baseDefense.
    equipmentTable[5000].DF = 9;
    equipmentTable[5000].AP = 9;
    deriveEffectiveValues(5000);
    // Both ends of the index range are tried. Neither -1 nor INT32_MAX may be used to address the
    // table, so the index has to be checked before the record is touched.
    deriveEffectiveValues(-1);
    deriveEffectiveValues(INT32_MAX);
    EXPECT_EQ(equipmentTable[5000].effectiveDefense, 0);
    EXPECT_EQ(equipmentTable[5000].baseDefense, 0);
    EXPECT_EQ(equipmentTable[5000].effectiveAntiPersonnel, 0);
}

}  // namespace
