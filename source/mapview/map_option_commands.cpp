// The map option commands: the step of each option, and the common frame that redraws the map in a
// busy section and refreshes the menu marks.
#include "mapview/map_option_commands.h"

#include "options/player_options.h"
#include "options/display_preferences.h"
#include "engine/unit_selection.h"
#include "mapview/menu_checks.h"
#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_gestures.h"
#include "graphics/screen_layout.h"
#include "graphics/view_metrics.h"
#include "mapview/view_modes.h"
#include "base/game_host.h"
#include "model/hex_stack_links.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "mapview/map_view_hooks.h"

#include <cstdint>

namespace {

// Steps the map's display options and brings chosen units to the top of their stacks, then makes
// the screen agree. Option commands change a value in the shared mapOptions or mapView first and
// only then call the common redraw, since the redraw draws from the new value. The stack commands
// differ only in the test they hand to one loop over the current side's units. Menu marks are
// refreshed last, after the map.
enum class Notice { none, busy };

// The common frame: the option changed already; redraw in a busy section, then the menu marks.
void redrawForOption(Notice notice, int kind = kRedrawAll)
{
    {
        // The inner braces end the busy section before the menu marks are updated.
        BusyCursorScope busy;
        if (notice == Notice::busy)
            gameHost().showBusyNotice();
        redrawMap(kind);
    }
    updateMenuChecks(true);
}

void presentMicroviewsWhenReady()
{
    if (screenLayout.screenLayoutReady != 0)
        presentMicroviews();
}

// A step with wrap-around: value + 1, 0 past `last`.
void stepWrapping(std::int32_t& value, int last)
{
    // With last = 2, 1 gives 2, while 2 and a stray 3 both give 0.
    value = value + 1 > last ? 0 : value + 1;
}

// Headquarters that still lead: killed-off or empty headquarters stay where they are.
bool isHeadquartersInPlay(const CUnitType* unit)
{
    if (!isHeadquartersUnit(unit))
        return false;
    const int status = unitStatus(unit);
    if (status == 24 || status == 18)
        return true;
    // One slot with a non-zero max is enough; the loop reads no other slot field.
    for (const EquipmentSlot& slot : unit->slots)
        if (slot.max != 0)
            return true;
    return false;
}

void bringKindToTop(bool (*isKind)(const CUnitType*))
{
    {
        BusyCursorScope busy;
        // The side picks the block of the unit table, so any value but 0 or 1 skips the loop. Side
        // 1 covers kUnitsPerForce up to 2 * kUnitsPerForce - 1.
        if (currentSide == 0 || currentSide == 1) {
            for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce; ++i) {
                CUnitType* unit = unitAt(i);
                // Validity is tested first and isKind last, so the predicate sees only valid units
                // on the map that have equipment.
                if (isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit) && isKind(unit))
                    bringUnitToTopOfStack(unit, false);
            }
        }
        // This has to follow the loop, which may have put another unit at the head of the selected
        // unit's stack.
        if (isUnitInTable(selectedUnit) && isUnitOnMap(selectedUnit)) {
            CUnitType* head = findStackHead(selectedUnit);
            if (head != selectedUnit && isUnitInTable(head))
                selectUnit(head);
        }
        redrawMap(kRedrawUnitHexes);
    }
    updateMenuChecks(true);
}

}  // namespace

void cycleSupplyDisplay()
{
    stepWrapping(mapOptions.supply, 2);
    redrawForOption(Notice::busy);
}

void cyclePossessionDisplay()
{
    stepWrapping(mapOptions.possession, 2);
    redrawForOption(Notice::busy);
}

void cyclePlaceNames()
{
    // 3 is set by other code; stepping on from it starts again at 0.
    stepWrapping(mapOptions.placeNames, 2);
    redrawForOption(Notice::busy);
}

void toggleLocationGrid()
{
    stepWrapping(mapOptions.grid, 1);
    redrawForOption(Notice::busy);
}

void cycleObjectiveDisplay()
{
    std::int32_t& v = mapOptions.objectives;
    // Unlike stepWrapping, a value outside 0 to 2 goes to 1 here, not to 0.
    v = v == 1 ? 2 : v == 2 ? 0 : 1;
    redrawForOption(Notice::none);
}

void togglePortMarkers()
{
    // The step swaps drawing over the counters with drawing beneath them; it never gives 0, so it
    // cannot hide the ports.
    mapOptions.ports = mapOptions.ports == 2 ? 1 : 2;
    redrawForOption(Notice::none);
}

void toggleAirfieldMarkers()
{
    mapOptions.airfields = mapOptions.airfields == 2 ? 1 : 2;
    redrawForOption(Notice::none);
}

void toggleWeatherDisplay()
{
    // A value of 1 goes to 2, so the layer beneath the counters is not reachable from here.
    mapOptions.weather = mapOptions.weather == 2 ? 0 : 2;
    redrawForOption(Notice::none);
    presentMicroviewsWhenReady();
}

void cycleUnitVisibility(VisibilityStep step)
{
    // Visibility and rings act as one cycle of four states. Forward from visible with rings 2
    // hides the units and resets rings to 0, and the next step shows them without rings. Any
    // visibility other than 1 counts as hidden.
    std::int32_t& visible = mapOptions.unitVisibility;
    int& rings = mapView.rangeRingMode;
    switch (step) {
    case VisibilityStep::toggle:
        // The rings keep their mode, so units hidden with rings 2 come back with rings 2.
        visible = visible == 1 ? 0 : 1;
        break;
    case VisibilityStep::forward:
        if (visible != 1) {
            visible = 1;
            rings = 0;
        } else if (rings == 0 || rings == 1) {
            ++rings;
        } else {
            visible = 0;
            rings = 0;
        }
        break;
    case VisibilityStep::backward:
        if (visible != 1) {
            visible = 1;
            rings = 2;
        } else if (rings == 2 || rings == 1) {
            --rings;
        } else {
            visible = 0;
            rings = 0;
        }
        break;
    }
    redrawForOption(Notice::none);
    presentMicroviewsWhenReady();
}

int nextUnitIconMode(int mode)
{
    const int* pairs = shellFileOptions.userIcons;
    // Set n (2 to 4) repeats set 1 when both of its values equal set 1's.
    const auto repeatsSetOne = [pairs](int set) {
        // Set n occupies entries 2(n - 1) and 2(n - 1) + 1, so set 3 is compared through entries 4
        // and 5.
        return pairs[(set - 1) * 2] == pairs[0] && pairs[(set - 1) * 2 + 1] == pairs[1];
    };
    int next = mode + 1;
    // The ascending order lets one pass skip several sets: from mode 1, with sets 2 and 3
    // repeating set 1, next goes 2, 3, 4. If set 4 repeats too, it ends at 5.
    for (int set = 2; set <= 4; ++set)
        if (next == set && repeatsSetOne(set))
            next = set + 1;
    if (next == 6 && !shellFileOptions.userIcon5)
        next = 1;
    // Mode 6 steps to 7 and wraps to 1 here, as does any result below 1.
    if (next > 6 || next < 1)
        next = 1;
    return next;
}

void cycleUnitIconMode()
{
    if (isView3d(mapViewMode()))
        mapOptions.bases3d = mapOptions.bases3d + 1 > 2 ? 1 : mapOptions.bases3d + 1;
    else
        mapOptions.unitIconKind = nextUnitIconMode(mapOptions.unitIconKind);
    // The unit panels show the counters as the map does.
    if (screenLayout.screenLayoutReady != 0)
        map_view_hook::refreshSelectedUnitPanels();
    redrawForOption(Notice::none, kRedrawUnitHexes);
}

void bringHeadquartersToTop() { bringKindToTop(isHeadquartersInPlay); }

void bringBombardmentUnitsToTop() { bringKindToTop(isBombardmentUnit); }

void bringCombatUnitsToTop()
{
    // This excludes every headquarters, even one that isHeadquartersInPlay turns down.
    bringKindToTop([](const CUnitType* unit) { return !isHeadquartersUnit(unit); });
}

void stepMapViewMode(bool ctrlHeld)
{
    const int view = mapViewMode();
    if (ctrlHeld) {
        // Any 3d view goes to 0 and any 2d view to 2, whatever its size.
        switchMapViewMode(isView3d(view) ? 0 : 2, {.interactive = true, .atCursor = true}, loadIconSetWithLayout);
        return;
    }
    int next = 1;  // 2d Huge, Tiny and Ultra Tiny go to 2d Small
    switch (view) {
    case 0: next = 1; break;
    case 1: next = 0; break;
    case 2: next = 3; break;
    case 3: next = 2; break;
    default: break;
    }
    switchMapViewMode(next, {.interactive = true}, loadIconSetWithLayout);
}
