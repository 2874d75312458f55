// The tables of the map-side button bar: its tabs, the button at each place of each page, and
// the order in which the bar's rebuild fills its four stacks.
#pragma once

#include <cstdint>

#include "model/name_tables.h"

// The buttons of the bar. The same button may stand on several pages (end turn and undo stand
// on every page, in the same place).
enum class BarButton : std::uint8_t {
    PreviousUnit, NextUnit, UnitInfo, EndTurn,
    PreviousFormation, NextFormation, FormationInfo, Undo,
    UnitOob, FormationOob, AirOob, UnitIconMode,
    PlannedCombats, CombatResults, UnitVisibility, Help,
    SupplyView, WeatherVisibility, ObjectiveVisibility,
    AirfieldVisibility, PortVisibility, HqVisibility,
    Grid, PlaceNames, Possession, BattleVisibility,
    DecreaseYZoom, IncreaseYZoom, DecreaseMapviewScale, IncreaseMapviewScale,
    SituationBrief, ScenarioBrief, WeatherBrief,
    AirBrief, News, Inventory,
    Reinforcements, RecentReinforcements, TheaterBrief, UnitPanelStack,
    FormationPoTracks, AllPoTracks, PoMode, MovePo,
};

// One place of a page: the button and its first tooltip (most buttons change tooltip and status
// with the state of what they toggle; the builder picks the text of the moment).
struct ButtonBarEntry {
    BarButton button;
    TextRef tooltip;
};

inline constexpr int kButtonBarTabCount = 4;
inline constexpr int kButtonBarPageCount = 3;  // pages 0..2 have buttons; the fourth tab's has none
inline constexpr int kButtonsPerPage = 16;
inline constexpr int kButtonBarStackCount = 4;
inline constexpr int kButtonsPerStack = 4;
inline constexpr int kButtonBarEntryCount = kButtonBarPageCount * kButtonsPerPage;

// Tab captions by page: " UNITS ", " MAP ", " REPORTS ", " TAB4 ".
extern const TextRef buttonBarTabs[kButtonBarTabCount];
// Page p holds entries 16p .. 16p + 15.
extern const ButtonBarEntry buttonBarEntries[kButtonBarEntryCount];

// The page the bar shows (0..3); a new bar starts on 0, the tabs change it.
extern int buttonBarGroup;

// True for a page with buttons (0..2). The bar builds a tab only for such a page, so the fourth
// tab is never offered; a bar left on page 3 anyway shows an empty grid.
constexpr bool buttonBarPageHasButtons(int page)
{
    return page >= 0 && page < kButtonBarPageCount;
}

// The entry of the k-th button (0..3, top down) of stack `stack` (0..3, left to right) of `page`:
// 16 page + 4 k + stack, so the k-th button of every stack comes from the k-th group of four
// entries. -1 for a page without buttons or any argument out of range.
int buttonBarEntryIndex(int page, int stack, int k);

// Runs `build` (a function taking a const ButtonBarEntry&) for the buttons of one stack of a
// page, top down; nothing for a page without buttons.
template <typename Build>
void forEachButtonOfStack(int page, int stack, Build&& build)
{
    for (int k = 0; k < kButtonsPerStack; ++k) {
        const int entry = buttonBarEntryIndex(page, stack, k);
        if (entry >= 0)
            build(buttonBarEntries[entry]);
    }
}
