// The menu check rules as a table, the play-only rules, and the update that applies them.
#include "mapview/menu_checks.h"

#include "options/display_preferences.h"
#include "options/shell_options.h"
#include "model/program_state.h"
#include "mapview/map_options.h"
#include "options/picture_options.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/view_metrics.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "mapview/map_view_hooks.h"
#include "platform/menu_model.h"
#include "platform/window_menus.h"
#include "text/menu_commands.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace {

namespace cmd = command_id;

// Which program states a rule applies in.
enum class When { always, mapStates, play, mapStatesAndEntry };

// Turns a rule's scope into a yes or no for one program state. Move planning counts as play here,
// so the play rows and the play-only rules hold in both states.
bool applies(When when, int state)
{
    switch (when) {
    case When::always: return true;
    case When::mapStates: return isMapState(state);
    case When::play: return state == kStatePlay || state == kStateMovePlanning;
    case When::mapStatesAndEntry: return isMapState(state) || state == kStateEntryScreen;
    }
    // Reached only by a value outside the enumeration; such a rule applies nowhere.
    return false;
}

// One radio group: the option's value picks the item to mark; a value not listed leaves the mark
// where it was.
struct RadioRule {
    When when;
    // A pointer to member lets each row name the int it reads, so one function serves all the
    // groups. An option has to be an int in MenuCheckState to be listed here.
    int MenuCheckState::*option;
    // The two ends of the command range handed to checkRadioItem. They follow the menu's ids, not
    // the option's values: supply 0 marks supplyInvisible, yet its range begins at supplySources.
    int first;
    int last;
    // Pairs a row leaves out are zero-filled, so they read as value 0 with item 0. A group with
    // more than four listed values needs a larger array.
    std::array<std::pair<int, int>, 4> marks;  // value, item; item 0 ends the list
};

// Several values may share an item: unitIconKind 1, 2 and 3 all mark iconsStrength and 5 marks
// iconsMovement, while 4 is not listed and changes nothing.
constexpr RadioRule kRadioRules[] = {
    {When::mapStates, &MenuCheckState::unitIconKind, cmd::iconsStrength, cmd::iconsMovement,
     {{{1, cmd::iconsStrength}, {2, cmd::iconsStrength}, {3, cmd::iconsStrength}, {5, cmd::iconsMovement}}}},
    {When::mapStates, &MenuCheckState::unitVisibility, cmd::unitsInvisible, cmd::unitsVisible,
     {{{0, cmd::unitsInvisible}, {1, cmd::unitsVisible}}}},
    {When::mapStates, &MenuCheckState::bases3d, cmd::figuresBases, cmd::figuresNoBases,
     {{{1, cmd::figuresNoBases}, {2, cmd::figuresBases}}}},
    {When::mapStates, &MenuCheckState::possession, cmd::possessionFlags, cmd::possessionBorders,
     {{{0, cmd::possessionInvisible}, {1, cmd::possessionFlags}, {2, cmd::possessionBorders}}}},
    {When::mapStates, &MenuCheckState::placeNames, cmd::placeNamesInvisible, cmd::placeNamesVisible,
     {{{0, cmd::placeNamesInvisible}, {1, cmd::placeNamesVisible}, {2, cmd::placeNamesFloating}}}},
    {When::mapStates, &MenuCheckState::formationHighlight, cmd::formationHilightVisible,
     cmd::formationHilightInvisible, {{{0, cmd::formationHilightInvisible}, {1, cmd::formationHilightVisible}}}},
    {When::mapStates, &MenuCheckState::grid, cmd::gridVisible, cmd::gridInvisible,
     {{{0, cmd::gridInvisible}, {1, cmd::gridVisible}}}},
    {When::play, &MenuCheckState::supply, cmd::supplySources, cmd::supplyVisible,
     {{{0, cmd::supplyInvisible}, {1, cmd::supplySources}, {2, cmd::supplyVisible}}}},
    {When::play, &MenuCheckState::movementPaths, cmd::movementPathsVisible, cmd::movementPathsFloating,
     {{{0, cmd::movementPathsInvisible}, {1, cmd::movementPathsVisible}, {2, cmd::movementPathsFloating}}}},
    // Weather 1 is only set while a map picture is made: the mark stays.
    {When::play, &MenuCheckState::weather, cmd::weatherVisible, cmd::weatherInvisible,
     {{{0, cmd::weatherInvisible}, {2, cmd::weatherVisible}}}},
    {When::mapStatesAndEntry, &MenuCheckState::textContrast, cmd::contrastStandard, cmd::contrastMaximum,
     {{{0, cmd::contrastStandard}, {1, cmd::contrastHighlight}, {2, cmd::contrastMaximum}}}},
    {When::mapStatesAndEntry, &MenuCheckState::noIntro, cmd::noIntroOn, cmd::noIntroOff,
     {{{0, cmd::noIntroOff}, {1, cmd::noIntroOn}}}},
};

// Reads the option through the row's member pointer and marks the item of the first pair that
// lists its value. With supply at 1 the first pair (0) fails, the second matches and supplySources
// is marked. The item test keeps the zero-filled pairs out: bases3d at 0 would otherwise match one
// and ask for item 0.
void applyRadioRule(platform::Menu& menu, const RadioRule& rule, const MenuCheckState& state)
{
    const int value = state.*rule.option;
    for (const auto& [listed, item] : rule.marks)
        if (item != 0 && listed == value) {
            menu.checkRadioItem(rule.first, rule.last, item);
            return;
        }
}

// Sets the items both ways, so a later call with true brings back what an earlier one greyed.
void enableItems(platform::Menu& menu, std::initializer_list<int> ids, bool enabled)
{
    for (int id : ids)
        menu.enableItem(id, enabled);
}

// Sound: "no sound at all" (5) greys the background choices; the effects pair stays usable.
void applySoundRules(platform::Menu& menu, const MenuCheckState& state)
{
    const bool soundAvailable = state.backgroundSoundMode != 5;
    enableItems(menu, {cmd::musicOnly, cmd::battleSoundsOnly, cmd::musicAndBattleSounds, cmd::noBackgroundSound},
                soundAvailable);
    // In mode 5 no background item is marked anew; the greyed group keeps the mark it had.
    if (soundAvailable) {
        constexpr std::pair<int, int> kBackground[] = {
            {0, cmd::musicOnly}, {1, cmd::battleSoundsOnly}, {2, cmd::musicAndBattleSounds}, {4, cmd::noBackgroundSound}};
        // Mode 3 is not in the list, so it leaves the choices enabled and the mark where it was.
        for (const auto& [value, item] : kBackground)
            if (value == state.backgroundSoundMode)
                menu.checkRadioItem(cmd::musicOnly, cmd::noBackgroundSound, item);
    }
    enableItems(menu, {cmd::soundEffectsOn, cmd::soundEffectsOff}, true);
    // Only 3 (on) and 4 (off) move this mark; another value leaves it alone.
    if (state.soundEffectsMode == 3)
        menu.checkRadioItem(cmd::soundEffectsOn, cmd::soundEffectsOff, cmd::soundEffectsOn);
    else if (state.soundEffectsMode == 4)
        menu.checkRadioItem(cmd::soundEffectsOn, cmd::soundEffectsOff, cmd::soundEffectsOff);
}

// The item comes from the view's own metrics rather than a table here. The range test comes first
// because the mode selects the metrics entry; a mode outside 0 to viewModeCount - 1 leaves the
// mark unchanged.
void applyViewModeRule(platform::Menu& menu, const MenuCheckState& state)
{
    if (state.viewMode >= 0 && state.viewMode < viewModeCount)
        menu.checkRadioItem(cmd::view2dHuge, cmd::view3dSmall, viewMetrics(state.viewMode).menuCommand);
}

// In play: what play by e-mail, a finished scenario and the simple rules take away.
void applyPlayRules(platform::Menu& menu, const MenuCheckState& state)
{
    // Play by e-mail is play mode 'y'; it greys the four items below, and any other mode enables
    // them again.
    const bool byEmail = state.playMode == 'y';
    enableItems(menu, {cmd::newScenario, cmd::openScenario, cmd::goToEditor, cmd::computerPlayer}, !byEmail);
    menu.enableItem(cmd::endScenario, state.scenarioIsOver == 0);
    menu.checkRadioItem(cmd::simpleRulesOn, cmd::simpleRulesOff,
                        state.simpleRules ? cmd::simpleRulesOn : cmd::simpleRulesOff);
    menu.enableItem(cmd::gameOptions, true);
    // Greying does not touch the marks: the supply and weather rows of the table have already set
    // theirs, and those stay under the simple rules.
    enableItems(menu,
                {cmd::weatherVisible, cmd::weatherInvisible, cmd::supplySources, cmd::supplyInvisible,
                 cmd::supplyVisible, cmd::weatherBriefing, cmd::theaterOptions},
                !state.simpleRules);
}

}  // namespace

// The last choice made through setAutoContouring. It is kept outside the menu so that
// updateMenuChecks can set the mark again in the map editor.
bool autoContouring = false;

// Copies the globals the rules depend on into one value, so applyMenuChecks works from its
// arguments alone. A new option needs a line here as well as its row in the table.
MenuCheckState currentMenuCheckState()
{
    MenuCheckState state;
    state.programState = programState;
    state.playMode = playMode;
    state.backgroundSoundMode = shellPreferences.backgroundSoundMode;
    state.soundEffectsMode = shellPreferences.soundEffectsMode;
    // Stored as 1 or 0 because the radio table reads int members.
    state.noIntro = shellOptions.noIntro ? 1 : 0;
    state.unitIconKind = mapOptions.unitIconKind;
    state.unitVisibility = mapOptions.unitVisibility;
    state.bases3d = mapOptions.bases3d;
    state.possession = mapOptions.possession;
    state.placeNames = mapOptions.placeNames;
    state.formationHighlight = mapOptions.formationHighlight;
    state.grid = mapOptions.grid;
    state.supply = mapOptions.supply;
    state.movementPaths = mapOptions.movementPaths;
    state.weather = mapOptions.weather;
    state.viewMode = currentViewMode;
    state.textContrast = pictureOptions.textContrast;
    state.scenarioIsOver = scenarioVariables.scenarioIsOver;
    state.simpleRules = advancedRulesAreOff();
    return state;
}

// Sound rules run in every program state; the rest depend on it. The table goes row by row, since
// its rows differ in scope, then the view mode in map states and the play rules in play.
void applyMenuChecks(platform::Menu& menu, const MenuCheckState& state)
{
    applySoundRules(menu, state);
    for (const RadioRule& rule : kRadioRules)
        if (applies(rule.when, state.programState))
            applyRadioRule(menu, rule, state);
    if (applies(When::mapStates, state.programState))
        applyViewModeRule(menu, state);
    if (applies(When::play, state.programState))
        applyPlayRules(menu, state);
}

// A null menu skips the menu work, but the control panel may still be refreshed.
void updateMenuChecks(platform::Menu* menu, bool refreshControlPanel, int controlPanelArgument)
{
    if (menu != nullptr) {
        applyMenuChecks(*menu, currentMenuCheckState());
        // The objective-track mark belongs to the shell's title routines.
        gameHost().redraw(RedrawRequest::ObjectiveTrackMenu);
        // Drawn after the rules and the host's mark, so the bar shows the items as they now stand.
        platform::drawMenuBar(mainWindow);
    }
    // The test relies on the numeric order of the program states; the entry screen is taken out by
    // name in case it falls between the two ends.
    const bool panelState = programState >= kStatePlay && programState <= kStateMovePlanning &&
                            programState != kStateEntryScreen;
    // The panel is left alone until the screen layout is ready. The int argument becomes the
    // hook's force flag, any value but 0 meaning true.
    if (panelState && refreshControlPanel && screenLayout.screenLayoutReady != 0)
        map_view_hook::refreshControlPanel(controlPanelArgument != 0);
    if (programState == kStateMapEditor && menu != nullptr)
        markAutoContouring(*menu, autoContouring);
}

void markAutoContouring(platform::Menu& menu, bool on)
{
    menu.checkRadioItem(cmd::autoContouringOn, cmd::autoContouringOff,
                        on ? cmd::autoContouringOn : cmd::autoContouringOff);
}

// The choice is stored even when the window has no menu; the next updateMenuChecks in the map
// editor then marks it.
void setAutoContouring(bool on)
{
    if (const auto menu = platform::windowMenu(mainWindow))
        markAutoContouring(*menu, on);
    autoContouring = on;
}

// Returns false, with nothing added, when there is no menu. The caption is copied into a string,
// so the view need not end in a null character. The flags come before the id here but last in
// appendItem.
bool appendMenuItemUtf8(platform::Menu* menu, std::uint32_t flags, int id, std::string_view caption)
{
    if (menu == nullptr)
        return false;
    menu->appendItem(id, std::string(caption), flags);
    return true;
}

void updateMenuChecks(bool refreshControlPanel)
{
    // The menu object returned by windowMenu lives to the end of this statement, so the raw
    // pointer stays valid throughout the call. The 0 asks for a panel refresh without force.
    updateMenuChecks(platform::windowMenu(mainWindow).get(), refreshControlPanel, 0);
}
