// Table of the display option, sound, view mode and objective track commands.
#include "app/map_option_routes.h"

#include "graphics/menu_checks.h"
#include "graphics/view_modes.h"
#include "text/menu_commands.h"

namespace cmd = command_id;

namespace {

enum class Guard { None, Pbem };

struct OptionRoute {
    int id;
    Guard guard;
    void (*setter)(int value);
    int value;
};

const OptionRoute kOptionRoutes[] = {
    {cmd::autoContouringOn, Guard::Pbem, [](int) { setAutoContouring(true); }, 1},
    {cmd::autoContouringOff, Guard::Pbem, [](int) { setAutoContouring(false); }, 0},
};

const OptionRoute* findRoute(int id)
{
    for (const OptionRoute& route : kOptionRoutes)
        if (route.id == id)
            return &route;
    return nullptr;
}

}  // namespace

bool isMapOptionCommand(int id)
{
    return findRoute(id) != nullptr || viewModeOfCommand(id) >= 0;
}

bool isPbemGuardedMapOptionCommand(int id)
{
    const OptionRoute* route = findRoute(id);
    return route != nullptr && route->guard == Guard::Pbem;
}

bool runMapOptionCommand(int id)
{
    if (const OptionRoute* route = findRoute(id)) {
        route->setter(route->value);
        return true;
    }
    // The view menu: the centre hex stays where it is.
    if (const int viewMode = viewModeOfCommand(id); viewMode >= 0) {
        switchMapViewMode(viewMode, true, false, false, loadIconSetWithLayout);
        return true;
    }
    return false;
}
