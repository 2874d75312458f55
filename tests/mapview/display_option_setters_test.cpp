// The display option setters the editors and the menus call: a new value is stored and the map
// drawn again; the value the option already holds changes and draws nothing.
#include "mapview/display_option_setters.h"

#include "map_view_fixture.h"

namespace {

class DisplayOptionSettersTest : public MapViewTest {
protected:
    bool mapRedrawn() { return sheetAt(boxCentre(3, 3).x, boxCentre(3, 3).y) != "-"; }
};

TEST_F(DisplayOptionSettersTest, ANewValueIsStoredAndDrawn_TheSameValueDrawsNothing)
{
    struct Case {
        const char* what;
        void (*setter)(int);
        std::int32_t MapOptions::*option;
        int from;
        int to;
        bool redrawn;
    };
    const Case cases[] = {
        {"possession to flags", setPossessionDisplay, &MapOptions::possession, 0, 1, true},
        {"possession to borders", setPossessionDisplay, &MapOptions::possession, 1, 2, true},
        {"possession already flags", setPossessionDisplay, &MapOptions::possession, 1, 1, false},
        {"units visible", setUnitVisibility, &MapOptions::unitVisibility, 0, 1, true},
        {"units already visible", setUnitVisibility, &MapOptions::unitVisibility, 1, 1, false},
        {"icons to movement", setUnitIconKind, &MapOptions::unitIconKind, 1, 5, true},
        {"icons already strength", setUnitIconKind, &MapOptions::unitIconKind, 1, 1, false},
    };
    // The icon kind redraws only the hexes with units: the probe's hex holds one.
    builder->equipScenario();
    builder->addUnit(0, 3, 3);
    for (const Case& c : cases) {
        mapOptions.*c.option = c.from;
        scribble();
        c.setter(c.to);
        EXPECT_EQ(mapOptions.*c.option, c.to) << c.what;
        EXPECT_EQ(mapRedrawn(), c.redrawn) << c.what;
    }
}

}  // namespace
