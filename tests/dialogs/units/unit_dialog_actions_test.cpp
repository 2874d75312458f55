// The unit dialog's rules alone: the emphasis cycle, the colour and symbol arithmetic of the icon
// value, the range limit and the share of movement kept by a dismount.
#include "dialogs/units/unit_dialog_actions.h"

#include <gtest/gtest.h>

namespace {

TEST(UnitDialogRules, EmphasisColourRangeAndDismountArithmetic)
{
    // Three steps come back to the start; a stored value outside the cycle starts it again.
    EXPECT_EQ(nextEmphasis(0), 1);
    EXPECT_EQ(nextEmphasis(1), 2);
    EXPECT_EQ(nextEmphasis(2), 0);
    for (int odd : {3, 7, -1}) {
        EXPECT_EQ(nextEmphasis(odd), 0) << odd;
    }
    EXPECT_STREQ(emphasisText(9), "");

    struct IconCase {
        int iconId;
        int colour;
        int expected;
    };
    for (const IconCase& c : {IconCase{5 + 3 * 128, 7, 5 + 7 * 128}, IconCase{127, 0, 127}, IconCase{0, 54, 54 * 128},
                              IconCase{-5, 2, -5 + 256}}) {
        EXPECT_EQ(iconWithColour(c.iconId, c.colour), c.expected) << c.iconId;
    }

    EXPECT_EQ(rangeToStore(15, 15), -1) << "the largest range is no limit";
    EXPECT_EQ(rangeToStore(12, 15), 12);
    EXPECT_EQ(rangeToStore(-1, 15), -1);
    EXPECT_EQ(rangeToStore(0, 15), 0);

    struct MoveCase {
        int left;
        int oldAllowance;
        int newAllowance;
        int expected;
    };
    const MoveCase moves[] = {
        {50, 100, 30, 15},  // half of the new allowance
        {1, 3, 10, 3},      // 3.33 rounds down
        {2, 3, 10, 7},      // 6.67 rounds up
        {0, 100, 30, 0},
        {40, 0, 30, 0},     // no old allowance: no share to keep, and no division by it
        {100, 100, 0, 0},
    };
    for (const MoveCase& c : moves) {
        EXPECT_EQ(movementLeftAfterDismount(c.left, c.oldAllowance, c.newAllowance), c.expected) << c.left << "/" << c.oldAllowance;
    }
}

}  // namespace
