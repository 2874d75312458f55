// The " MAP " group of the button bar.
#include "panels/button_bar_map_group.h"

#include <cstdint>

#include "options/display_preferences.h"
#include "graphics/map_geometry.h"
#include "mapview/map_option_commands.h"
#include "mapview/map_overlays.h"
#include "mapview/map_redraws.h"
#include "graphics/map_zoom.h"
#include "mapview/view_modes.h"
#include "text/game_text.h"

// Index into both battleMarkerSteps and battleMarkerOptions. Clicks move it along the steps, and
// updateBattleMarkerMode sets it from the map options when the panels are built.
int battleMarkerMode = 0;
// Decides what the next click raises: headquarters while false, combat units while true.
bool hqUnitsRevealed = false;

namespace {

// ---- The option buttons: a picture and a state word for each value the option may hold ----

constexpr BarOptionState supplyStates[] = {
    {2, 1008, TextRef{&TRACING_STRING}},
    {1, 1007, TextRef{&SOURCES_STRING}},
    {0, 1009, TextRef{&INVISIBLE_STRING}},
};
// There is no row for 1, so a weather option of 1 gives no button.
constexpr BarOptionState weatherStates[] = {
    {2, 1406, TextRef{&VISIBLE_STRING}},
    {0, 1405, TextRef{&INVISIBLE_STRING}},
};
// 0 and 1 share a picture and a word; both need a row, or the button would vanish at one of them.
constexpr BarOptionState objectiveStates[] = {
    {0, 1306, TextRef{&NOT_FLOATING_STRING}},
    {1, 1306, TextRef{&NOT_FLOATING_STRING}},
    {2, 1307, TextRef{&FLOATING_STRING}},
};
// Neither this table nor portStates has a row for 0: while such an option is 0, its button is left
// out of the grid.
constexpr BarOptionState airfieldStates[] = {
    {1, 1304, TextRef{&NOT_FLOATING_STRING}},
    {2, 1305, TextRef{&FLOATING_STRING}},
};
constexpr BarOptionState portStates[] = {
    {1, 1407, TextRef{&NOT_FLOATING_STRING}},
    {2, 1408, TextRef{&FLOATING_STRING}},
};
constexpr BarOptionState gridStates[] = {
    {1, 906, TextRef{&VISIBLE_STRING}},
    {0, 907, TextRef{&INVISIBLE_STRING}},
};
constexpr BarOptionState placeNameStates[] = {
    {2, 908, TextRef{&FLOATING_STRING}},
    {1, 904, TextRef{&VISIBLE_STRING}},
    {0, 909, TextRef{&INVISIBLE_STRING}},
};
constexpr BarOptionState possessionStates[] = {
    {2, 1005, TextRef{&BORDERS_STRING}},
    {1, 1004, TextRef{&VISIBLE_STRING}},
    {0, 1006, TextRef{&INVISIBLE_STRING}},
};

// Ties a button to one field of the map options. The member pointer lets a single builder read
// whichever field the row names, and step is the command that changes it on a click.
struct OptionButton {
    BarButton button;
    std::int32_t MapOptions::*option;
    std::span<const BarOptionState> states;
    TextRef statusPrefix;
    void (*step)();
};

const OptionButton optionButtons[] = {
    {BarButton::SupplyView, &MapOptions::supply, supplyStates, TextRef{&SUPPLY_VISIBILITY_IS_CURRENTLY},
     cycleSupplyDisplay},
    {BarButton::WeatherVisibility, &MapOptions::weather, weatherStates, TextRef{&WEATHER_IS_CURRENTLY},
     toggleWeatherDisplay},
    {BarButton::ObjectiveVisibility, &MapOptions::objectives, objectiveStates, TextRef{&OBJECTIVES_ARE_CURRENTLY},
     cycleObjectiveDisplay},
    {BarButton::AirfieldVisibility, &MapOptions::airfields, airfieldStates, TextRef{&AIRFIELDS_ARE_CURRENTLY},
     toggleAirfieldMarkers},
    {BarButton::PortVisibility, &MapOptions::ports, portStates, TextRef{&PORTS_ARE_CURRENTLY}, togglePortMarkers},
    {BarButton::Grid, &MapOptions::grid, gridStates, TextRef{&GRID_IS_CURRENTLY}, toggleLocationGrid},
    {BarButton::PlaceNames, &MapOptions::placeNames, placeNameStates, TextRef{&PLACENAMES_ARE_CURRENTLY},
     cyclePlaceNames},
    {BarButton::Possession, &MapOptions::possession, possessionStates, TextRef{&POSSESSION_IS_CURRENTLY},
     cyclePossessionDisplay},
};

// ---- The battle-marker button: each mode, and the options its click toggles ----

enum MarkerToggle : unsigned {
    // One bit for each marker kind, so that a step can toggle several at once: planned and results
    // together are 3.
    kTogglePlanned = 1U << 0,
    kToggleResults = 1U << 1,
    kToggleStamps = 1U << 2,
};

// The toggles must name exactly the markers that differ between this mode's row and nextMode's row
// in battleMarkerOptions. Going from mode 2 {0, 2, 0} to mode 3 {0, 0, 2} takes results and
// stamps, bits 2 and 4. A wrong bit would leave the button's text at odds with the map.
struct BattleMarkerStep {
    int imageIndex;
    TextRef statusPrefix;
    TextRef word;
    TextRef tooltip;
    unsigned toggles;
    int nextMode;
};

// Starting from no markers the clicks step through: none, planned, results, time stamps, all.
const BattleMarkerStep battleMarkerSteps[] = {
    {1712, TextRef{&ALL_BATTLE_TYPES_ARE_CURRENTLY}, TextRef{&NOT_VISIBLE_STRING},
     TextRef{&TOGGLE_BATTLES_VISIBILITY_HELP}, kTogglePlanned, 1},
    {1711, TextRef{&PLANNED_BATTLES_ARE_CURRENTLY}, TextRef{&FLOATING_STRING}, TextRef{&TOGGLE_BATTLES_VISIBILITY_HELP},
     kTogglePlanned | kToggleResults, 2},
    {1711, TextRef{&BATTLE_RESULTS_ARE_CURRENTLY}, TextRef{&FLOATING_STRING}, TextRef{&TOGGLE_BATTLES_VISIBILITY_HELP},
     kToggleResults | kToggleStamps, 3},
    {1711, TextRef{&BTS_ARE_CURRENTLY}, TextRef{&FLOATING_STRING}, TextRef{&TOGGLE_BTS_VISIBILITY_HELP},
     kTogglePlanned | kToggleResults, 4},
    {1711, TextRef{&ALL_BATTLE_TYPES_ARE_CURRENTLY}, TextRef{&FLOATING_STRING}, TextRef{&TOGGLE_BATTLES_VISIBILITY_HELP},
     kTogglePlanned | kToggleResults | kToggleStamps, 0},
};
constexpr int kBattleMarkerModeCount = static_cast<int>(std::size(battleMarkerSteps));

// The options each mode stands for (planned battles, battle results, time stamps).
struct MarkerOptions {
    int planned;
    int results;
    int stamps;
};
// The rows stand in the order of battleMarkerSteps. A step added there without a row here would be
// filled with zeros, and updateBattleMarkerMode would find mode 0 first and never choose it.
constexpr MarkerOptions battleMarkerOptions[kBattleMarkerModeCount] = {
    {0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {2, 2, 2},
};

void stepBattleMarkers(const BattleMarkerStep& step)
{
    if ((step.toggles & kTogglePlanned) != 0)
        togglePlannedBattleMarkers();
    if ((step.toggles & kToggleResults) != 0)
        toggleBattleResultMarkers();
    if ((step.toggles & kToggleStamps) != 0)
        toggleBattleTimeStamps();
    // The mode follows the table and is not read back from the options, so the rebuild after the
    // click already shows the next step.
    battleMarkerMode = step.nextMode;
}

// ---- The map view size buttons ----

struct ViewSizeRow {
    int mode;
    TextRef name;  // no entry: the status text is empty
    // The smaller view comes first, then the larger one; -1 means there is no step that way.
    MapViewSizeStep step;
};

// The steps form two separate chains, from larger to smaller: 5, 0, 1, 4, 6 and 2, 3. No step
// leads from one chain to the other. From mode 0, for example, smaller gives 1 and larger gives 5.
const ViewSizeRow viewSizeRows[] = {
    {5, TextRef{&HUGE_2D_STRING}, {0, 5}},  // larger than Huge: the same mode, nothing changes
    {0, TextRef{&LARGE_2D_STRING}, {1, 5}},
    {1, TextRef{&SMALL_2D_STRING}, {4, 0}},
    {4, TextRef{}, {6, 1}},
    {6, TextRef{}, {-1, 4}},
    {2, TextRef{&LARGE_3D_STRING}, {3, -1}},
    {3, TextRef{&SMALL_3D_STRING}, {-1, 2}},
};

const ViewSizeRow* findViewSizeRow(int mode)
{
    for (const ViewSizeRow& row : viewSizeRows)
        if (row.mode == mode)
            return &row;
    return nullptr;
}

void buildViewSizeButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry, bool larger)
{
    const ViewSizeRow* row = findViewSizeRow(mapViewMode());
    std::string status;
    if (row != nullptr && row->name.hasEntry())
        status = barStateText(MAPVIEW_SCALE_IS_CURRENTLY, row->name.get());
    auto* button = addBarButton(column, larger ? 1302 : 1303, entry.tooltip.get(), status);
    // The target is fixed when the button is built: it follows the view of the last rebuild.
    const int target = row == nullptr ? -1 : larger ? row->step.larger : row->step.smaller;
    // Without a step in its direction the button is still shown, but no action is set, as for the
    // larger view in mode 2. The mode is tested against 0 because 0 is itself a valid target.
    if (target >= 0)
        button->clickAction = rebuildingAction(
            bar, [target](int) { switchMapViewMode(target, {.interactive = true}, loadIconSetWithLayout); });
}

// The zoom changes in steps of a tenth; below 1.01 a step down would leave the range.
constexpr float kZoomStep = 0.1F;
constexpr float kLowestZoomToStepDown = 1.01F;

void buildOptionButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry,
                       const OptionButton& row)
{
    // The current value selects the picture and the word: possession at 2 gives picture 1005 and
    // the borders word. A value without a row adds no button.
    const BarOptionState* state = findBarOptionState(row.states, mapOptions.*row.option);
    if (state == nullptr)
        return;
    // The step function changes the option and the rebuild then makes a new button, which shows
    // the new value.
    addBarButton(column, state->imageIndex, entry.tooltip.get(), barStateText(row.statusPrefix.get(), state->word.get()))
        ->clickAction = rebuildingAction(bar, [step = row.step](int) { step(); });
}

void buildBattleMarkerButton(MapPanelButtons& bar, StaticStackPanel& column)
{
    // battleMarkerMode is a plain global, so it is checked before it is used as an index.
    if (battleMarkerMode < 0 || battleMarkerMode >= kBattleMarkerModeCount)
        return;
    const BattleMarkerStep& step = battleMarkerSteps[battleMarkerMode];
    // Capturing the step by reference is fine because the table lasts for the whole program; the
    // click applies the step that was shown, even if the mode has changed since.
    addBarButton(column, step.imageIndex, step.tooltip.get(), barStateText(step.statusPrefix.get(), step.word.get()))
        ->clickAction = rebuildingAction(bar, [&step](int) { stepBattleMarkers(step); });
}

void buildRevealHqButton(StaticStackPanel& column, const ButtonBarEntry& entry)
{
    // The picture and texts stay the same whichever units were raised last; the grid stays too.
    addBarButton(column, 1308, entry.tooltip.get(), TOGGLE_HQ_VISIBILITY_BUTTON_HELP)->clickAction =
        plainAction([](int) {
            // The flag is flipped after the units are raised, so clicks alternate. The redraw is
            // requested here because plainAction does not do it.
            if (hqUnitsRevealed)
                bringCombatUnitsToTop();
            else
                bringHeadquartersToTop();
            hqUnitsRevealed = !hqUnitsRevealed;
            redrawMap();
        });
}

}  // namespace

// Looks for the mode whose three values all equal the current options: {0, 2, 0} gives mode 2. A
// mixture that no row holds, such as {2, 2, 0}, leaves the mode as it was.
void updateBattleMarkerMode()
{
    const MarkerOptions now{mapOptions.plannedBattles, mapOptions.battleResults, mapOptions.battleTimeStamps};
    for (int mode = 0; mode < kBattleMarkerModeCount; ++mode) {
        const MarkerOptions& m = battleMarkerOptions[mode];
        if (m.planned == now.planned && m.results == now.results && m.stamps == now.stamps) {
            battleMarkerMode = mode;
            return;
        }
    }
}

// An unlisted mode gives -1 both ways, the same as having no step.
MapViewSizeStep mapViewSizeStep(int mode)
{
    const ViewSizeRow* row = findViewSizeRow(mode);
    return row != nullptr ? row->step : MapViewSizeStep{-1, -1};
}

// True means the button belongs to this group, even when its current state added nothing to the
// column. False passes the entry on to the next group.
bool buildMapGroupButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry)
{
    for (const OptionButton& row : optionButtons)
        if (row.button == entry.button) {
            buildOptionButton(bar, column, entry, row);
            return true;
        }
    switch (entry.button) {
    case BarButton::HqVisibility: buildRevealHqButton(column, entry); return true;
    case BarButton::BattleVisibility: buildBattleMarkerButton(bar, column); return true;
    case BarButton::DecreaseYZoom:
        // Below 1.01 the zoom stays as it is, though the bar is still rebuilt and the map redrawn.
        addBarButton(column, 311, entry.tooltip.get(), "")->clickAction = rebuildingAction(bar, [](int) {
            if (mapZoom >= kLowestZoomToStepDown)
                setZoomFactor(mapZoom - kZoomStep);
        });
        return true;
    case BarButton::IncreaseYZoom:
        addBarButton(column, 310, entry.tooltip.get(), "")->clickAction =
            rebuildingAction(bar, [](int) { setZoomFactor(mapZoom + kZoomStep); });
        return true;
    // The last argument picks the direction, and with it the picture and the side of the step:
    // false for smaller, true for larger.
    case BarButton::DecreaseMapviewScale: buildViewSizeButton(bar, column, entry, false); return true;
    case BarButton::IncreaseMapviewScale: buildViewSizeButton(bar, column, entry, true); return true;
    default: return false;
    }
}
