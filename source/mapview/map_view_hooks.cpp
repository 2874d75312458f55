// What the map view asks of the layers above it, as registered.
#include "mapview/map_view_hooks.h"

// Keeps one set of callbacks for the whole program and passes the map view's calls on to it. The
// set is a function-local static, built on the first call, so code that registers early still
// finds it ready. Callers get a reference, so a member assigned later takes effect at the next
// call through its wrapper. Each wrapper tests its member before calling it, because calling an
// empty std::function throws std::bad_function_call. Arguments and results pass through unchanged.
MapViewHooks& mapViewHooks()
{
    static MapViewHooks hooks;
    return hooks;
}

namespace map_view_hook {

void updateUnitPanels(CUnitType* unit)
{
    if (mapViewHooks().updateUnitPanels)
        mapViewHooks().updateUnitPanels(unit);
}

void showUnitInPanels(CUnitType* unit)
{
    if (mapViewHooks().showUnitInPanels)
        mapViewHooks().showUnitInPanels(unit);
}

void refreshSelectedUnitPanels()
{
    if (mapViewHooks().refreshSelectedUnitPanels)
        mapViewHooks().refreshSelectedUnitPanels();
}

void flagMapSidePanelsForRedraw()
{
    if (mapViewHooks().flagMapSidePanelsForRedraw)
        mapViewHooks().flagMapSidePanelsForRedraw();
}

void refreshControlPanel(bool force)
{
    if (mapViewHooks().refreshControlPanel)
        mapViewHooks().refreshControlPanel(force);
}

void openUnitDialog(CUnitType* unit)
{
    if (mapViewHooks().openUnitDialog)
        mapViewHooks().openUnitDialog(unit);
}

void openFormationDialog(FormationRecord* formation)
{
    if (mapViewHooks().openFormationDialog)
        mapViewHooks().openFormationDialog(formation);
}

void openStackDialog(int column, int row)
{
    if (mapViewHooks().openStackDialog)
        mapViewHooks().openStackDialog(column, row);
}

// Without a hook both strings stay as the caller passed them, so a caller that shows them has to
// set them beforehand.
const platform::Cursor* describeHover(std::string& first, std::string& second)
{
    return mapViewHooks().describeHover ? mapViewHooks().describeHover(first, second) : nullptr;
}

void runInteractionMode(int column, int row)
{
    if (mapViewHooks().runInteractionMode)
        mapViewHooks().runInteractionMode(column, row);
}

void cycleInteractionMode(bool previous)
{
    if (mapViewHooks().cycleInteractionMode)
        mapViewHooks().cycleInteractionMode(previous);
}

void selectedFormationChanged(int oldForce, const FormationRecord* oldFormation,
                              const FormationRecord* newFormation)
{
    if (mapViewHooks().selectedFormationChanged)
        mapViewHooks().selectedFormationChanged(oldForce, oldFormation, newFormation);
}

// The hook's result goes back unchanged; 0 also stands for no registered hook, so a caller cannot
// tell that apart from a hook that answered 0.
int mapEditorHexClick(int column, int row, bool rightButton)
{
    return mapViewHooks().mapEditorHexClick ? mapViewHooks().mapEditorHexClick(column, row, rightButton) : 0;
}

void drawMapEditorToolButton(int x, int y)
{
    if (mapViewHooks().drawMapEditorToolButton)
        mapViewHooks().drawMapEditorToolButton(x, y);
}

}  // namespace map_view_hook
