// The picture services the shell calls: the counter colour schemes and the palette release.
#include "graphics/display_services.h"

#include "graphics/counter_colours.h"
#include "model/scenario_state.h"

// The pictures are decoded to true colour by the image library: no shared palette is ever made,
// so there is none to give back.
void releaseBitmapPalette() {}
void restoreCounterColourSchemes()
{
    for (int s = 0; s < kCounterColourSchemeCount; ++s) {
        const CounterColourScheme& scheme = defaultCounterColourSchemes[static_cast<std::size_t>(s)];
        unitColorSets[s] = UnitColorSet{static_cast<std::int32_t>(scheme.outside), static_cast<std::int32_t>(scheme.inside),
                                        static_cast<std::int32_t>(scheme.units), static_cast<std::int32_t>(scheme.numbers)};
    }
}
