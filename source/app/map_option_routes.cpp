// Table of the display option, sound, view mode and objective track commands.
#include "app/map_option_routes.h"

#include "app/display_setters.h"
#include "app/preferences.h"
#include "app/scenario_choices.h"
#include "mapview/menu_checks.h"
#include "mapview/display_option_setters.h"
#include "mapview/view_modes.h"
#include "text/menu_commands.h"

namespace cmd = command_id;

namespace {

// Maps menu command ids to setter calls through one constant table, so a new plain option needs a
// row rather than another branch. Callers can ask whether an id belongs here and whether it is
// marked Pbem, then have it run. Ids without a row are tried as view mode commands, which go to
// switchMapViewMode instead of a setter. The Pbem mark is only reported: runMapOptionCommand
// doesn't look at it, so a caller that must hold such a command back has to ask
// isPbemGuardedMapOptionCommand first.
enum class Guard { None, Pbem };

struct OptionRoute {
    int id;
    Guard guard;
    // A plain function pointer, so a lambda in the table can't capture anything.
    void (*setter)(int value);
    // Its meaning belongs to the setter and isn't shared between options: 1 shows place names,
    // while supplyVisible passes 2 and supplySources passes 1.
    int value;
};

// These three fit on/off setters to the int signature of the table; any value but 0 means on.
void noIntro(int on) { setNoIntro(on != 0); }
void simpleRules(int on) { setSimpleRules(on != 0); }
void autoContouring(int on) { setAutoContouring(on != 0); }
// Movement paths: a value the option already has changes nothing, not even the menu marks.
void movementPaths(int value)
{
    if (mapOptions.movementPaths != value)
        setMovementPaths(value);
}

// The first row with a matching id wins, so an id should stand here once. Track numbers count from
// 0: track1 passes 0 and copyTrackTo2 passes 1. The rows with a lambda ignore their value, and the
// 0 there only fills the field.
const OptionRoute kOptionRoutes[] = {
    {cmd::possessionFlags, Guard::None, setPossessionDisplay, 1},
    {cmd::possessionInvisible, Guard::None, setPossessionDisplay, 0},
    {cmd::possessionBorders, Guard::None, setPossessionDisplay, 2},
    {cmd::placeNamesInvisible, Guard::None, setPlaceNameDisplay, 0},
    {cmd::placeNamesFloating, Guard::None, setPlaceNameDisplay, 2},
    {cmd::placeNamesVisible, Guard::None, setPlaceNameDisplay, 1},
    {cmd::iconsStrength, Guard::None, setUnitIconKind, 1},
    {cmd::iconsMovement, Guard::None, setUnitIconKind, 5},
    {cmd::formationHilightVisible, Guard::None, setFormationHighlight, 1},
    {cmd::formationHilightInvisible, Guard::None, setFormationHighlight, 0},
    {cmd::gridVisible, Guard::None, setGridDisplay, 1},
    {cmd::gridInvisible, Guard::None, setGridDisplay, 0},
    {cmd::spareDisplay1, Guard::None, setSpareDisplayOption, 1},
    {cmd::spareDisplay0, Guard::None, setSpareDisplayOption, 0},
    {cmd::spareDisplay2, Guard::None, setSpareDisplayOption, 2},
    {cmd::movementPathsVisible, Guard::None, movementPaths, 1},
    {cmd::movementPathsInvisible, Guard::None, movementPaths, 0},
    {cmd::movementPathsFloating, Guard::None, movementPaths, 2},
    {cmd::supplySources, Guard::None, setSupplyDisplay, 1},
    {cmd::supplyInvisible, Guard::None, setSupplyDisplay, 0},
    {cmd::supplyVisible, Guard::None, setSupplyDisplay, 2},
    {cmd::weatherVisible, Guard::None, setWeatherDisplay, 2},
    {cmd::weatherInvisible, Guard::None, setWeatherDisplay, 0},
    {cmd::unitsInvisible, Guard::None, setUnitVisibility, 0},
    {cmd::unitsVisible, Guard::None, setUnitVisibility, 1},
    {cmd::figuresBases, Guard::None, set3dBases, 2},
    {cmd::figuresNoBases, Guard::None, set3dBases, 1},
    {cmd::contrastStandard, Guard::None, setTextContrast, 0},
    {cmd::contrastHighlight, Guard::None, setTextContrast, 1},
    {cmd::contrastMaximum, Guard::None, setTextContrast, 2},
    {cmd::noIntroOn, Guard::None, noIntro, 1},
    {cmd::noIntroOff, Guard::None, noIntro, 0},
    {cmd::autoContouringOn, Guard::Pbem, autoContouring, 1},
    {cmd::autoContouringOff, Guard::Pbem, autoContouring, 0},
    {cmd::musicOnly, Guard::None, setBackgroundSound, 0},
    {cmd::battleSoundsOnly, Guard::None, setBackgroundSound, 1},
    {cmd::musicAndBattleSounds, Guard::None, setBackgroundSound, 2},
    {cmd::noBackgroundSound, Guard::None, setBackgroundSound, 4},
    {cmd::soundEffectsOn, Guard::None, setSoundEffects, 3},
    {cmd::soundEffectsOff, Guard::None, setSoundEffects, 4},

    // Objective tracks and rule switches.
    {cmd::track1, Guard::None, selectObjectiveTrack, 0},
    {cmd::track2, Guard::None, selectObjectiveTrack, 1},
    {cmd::track3, Guard::None, selectObjectiveTrack, 2},
    {cmd::track4, Guard::None, selectObjectiveTrack, 3},
    {cmd::track5, Guard::None, selectObjectiveTrack, 4},
    {cmd::copyTrackTo2, Guard::Pbem, copyObjectiveTrack, 1},
    {cmd::copyTrackTo3, Guard::Pbem, copyObjectiveTrack, 2},
    {cmd::copyTrackTo4, Guard::Pbem, copyObjectiveTrack, 3},
    {cmd::copyTrackTo5, Guard::Pbem, copyObjectiveTrack, 4},
    {cmd::clearObjectiveValues, Guard::Pbem, [](int) { clearObjectiveValues(); }, 0},
    {cmd::simpleRulesOn, Guard::Pbem, simpleRules, 1},
    {cmd::simpleRulesOff, Guard::Pbem, simpleRules, 0},
    {cmd::firstForce, Guard::None, [](int) { chooseFirstForce(); }, 0},
    {cmd::iconTint3d, Guard::Pbem, [](int) { chooseIconTint(); }, 0},
};

// Null doesn't yet mean an unknown command, as the view mode commands have no row either.
const OptionRoute* findRoute(int id)
{
    for (const OptionRoute& route : kOptionRoutes)
        if (route.id == id)
            return &route;
    return nullptr;
}

}  // namespace

// Makes the same two lookups as runMapOptionCommand, so the two must be changed together to keep
// agreeing on which ids belong here.
bool isMapOptionCommand(int id)
{
    return findRoute(id) != nullptr || viewModeOfCommand(id) >= 0;
}

bool isPbemGuardedMapOptionCommand(int id)
{
    const OptionRoute* route = findRoute(id);
    // Also false for view mode commands and for unknown ids, neither of which has a row.
    return route != nullptr && route->guard == Guard::Pbem;
}

bool runMapOptionCommand(int id)
{
    if (const OptionRoute* route = findRoute(id)) {
        route->setter(route->value);
        // True says that the id was found, not that anything changed: movementPathsVisible with
        // the option already at 1 ends here as well.
        return true;
    }
    // The view menu: the centre hex stays where it is.
    if (const int viewMode = viewModeOfCommand(id); viewMode >= 0) {
        // View mode 0 is a real mode, which is why the test above is for at least 0 and not for
        // nonzero.
        switchMapViewMode(viewMode, {.interactive = true}, loadIconSetWithLayout);
        return true;
    }
    return false;
}
