// The picture services the shell calls: the counter colour schemes and the palette release.
// Incomplete: the palette release arrives with its own work; until then it does nothing.
#include "graphics/display_services.h"

#include "graphics/counter_colours.h"
#include "model/scenario_state.h"
#include "model/stand_in_calls.h"

void releaseBitmapPalette() { noteStandInCall("releaseBitmapPalette"); }
void restoreCounterColourSchemes()
{
    for (int s = 0; s < kCounterColourSchemeCount; ++s) {
        const CounterColourScheme& scheme = defaultCounterColourSchemes[static_cast<std::size_t>(s)];
        unitColorSets[s] = UnitColorSet{static_cast<std::int32_t>(scheme.outside), static_cast<std::int32_t>(scheme.inside),
                                        static_cast<std::int32_t>(scheme.units), static_cast<std::int32_t>(scheme.numbers)};
    }
}
