// Display services of the shell: the counter colour schemes restored at start-up.
#include "graphics/display_services.h"

#include <gtest/gtest.h>

#include "graphics/counter_colours.h"
#include "model/scenario_state.h"

TEST(DisplayServices, CounterColourSchemes_RestoredFromTheBuiltInCopy)
{
    // Every set first gets values unlike the built-in ones, so a field that the restore leaves out
    // shows up.
    for (UnitColorSet& set : unitColorSets)
        set = UnitColorSet{1, 2, 3, 4};
    restoreCounterColourSchemes();
    // Samples the first scheme, the last of the 110 and two between. The field names differ
    // between the types: mainBackground takes outside, background takes inside, foreground takes
    // units.
    for (int s : {0, 3, 57, 109}) {
        const CounterColourScheme& want = defaultCounterColourSchemes[static_cast<std::size_t>(s)];
        const UnitColorSet& got = unitColorSets[s];
        EXPECT_EQ(static_cast<std::uint32_t>(got.mainBackground), want.outside) << s;
        EXPECT_EQ(static_cast<std::uint32_t>(got.background), want.inside) << s;
        EXPECT_EQ(static_cast<std::uint32_t>(got.foreground), want.units) << s;
        EXPECT_EQ(static_cast<std::uint32_t>(got.numbers), want.numbers) << s;
    }
}
