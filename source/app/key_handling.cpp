// The keyboard of the main window: single-letter shortcuts for dialogs and unit orders, scrolling
// and zoom, selection steps, function keys, and the location search.
#include "app/key_handling.h"

#include "app/command_handlers.h"
#include "app/command_routing.h"
#include "app/function_keys.h"
#include "app/game_file_dialogs.h"
#include "app/main_window_proc.h"
#include "app/options_ini.h"
#include "app/shell_files.h"
#include "dialogs/combat/attack_planning_dialog.h"
#include "dialogs/dialog_entry_points.h"
#include "editor/editor_commands.h"
#include "editor/side_file_commands.h"
#include "engine/assault_checks.h"
#include "engine/disembarking.h"
#include "engine/spotting.h"
#include "engine/formation_navigation.h"
#include "engine/turn_sequence.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_selection.h"
#include "files/scenario_file.h"
#include "mapview/hover_status.h"
#include "mapview/edge_scroll.h"
#include "graphics/graphics_release.h"
#include "graphics/bitmap_sets.h"
#include "mapview/classic_microview.h"
#include "graphics/map_geometry.h"
#include "mapview/map_option_commands.h"
#include "mapview/map_options.h"
#include "mapview/map_redraws.h"
#include "graphics/map_zoom.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/engineering.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/objective_track_thinning.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "engine/unit_division.h"
#include "model/unit_helpers.h"
#include "engine/unit_status_commands.h"
#include "model/unit_table.h"
#include "panels/hex_stack_dialog.h"
#include "panels/map_side_panel_services.h"
#include "panels/unit_panel_routing.h"
#include "panels/status_line.h"
#include "platform/choice_dialogs.h"
#include "platform/input_state.h"
#include "platform/virtual_keys.h"
#include "ui/dialog_stack.h"
#include "ui/tooltip_services.h"

#include <algorithm>
#include <cctype>
#include <charconv>

// Turns one key press into a game action. handleKeyDown passes the key to keyAction, whose switch
// checks the program state before most actions and hands the work to small helpers or to commands
// elsewhere. The helpers share the selected unit and read Shift and Ctrl at the moment they run.
// Two things last from one key to the next: lastKeyPressed, which gives a repeated H its second
// meaning, and the search text with the last found place, from which the B key carries on.
int lastKeyPressed = 0;
// An index into placeNames. Starting at 0, a first search looks at entry 1 first and reaches entry
// 0 last, after wrapping round.
int lastFoundPlace = 0;
std::string placeSearchText;

namespace {

// The longest search text the prompt takes.
constexpr std::size_t kSearchLength = 25;
// Letters and digits have the same virtual-key code as their character, so the switch can name 'A'
// directly; punctuation keys do not, and need these codes.
constexpr int kPlusKey = platform::VK_OEM_PLUS;
constexpr int kMinusKey = platform::VK_OEM_MINUS;
constexpr int kCommaKey = platform::VK_OEM_COMMA;
constexpr int kPeriodKey = platform::VK_OEM_PERIOD;
constexpr int kBackslashKey = platform::VK_OEM_5;
// Unit status words the T key reads and writes.
constexpr int kStatusFortified = 5;
constexpr int kStatusTacticalReserve = 6;

// Cleared by the H key that brought the bombardment units up, so that the next H starts over.
bool keepKey = true;

bool shiftHeld() { return platform::isKeyDown(platform::keyState(platform::VK_SHIFT)); }
bool ctrlHeld() { return platform::isKeyDown(platform::keyState(platform::VK_CONTROL)); }

bool mapState() { return isMapState(); }
bool selectionState() { return isUnitSelectionState(); }
bool playState() { return isPlayState(); }

// The selected unit's counter drawn again, with the panels that show it.
void redrawSelectedUnit()
{
    // Reads the selected unit without a check, so callers must make sure there is one.
    redrawHex(selectedUnit->column, selectedUnit->row, false, true, false);
    if (screenLayout.screenLayoutReady != 0)
        refreshSelectedUnitPanels();
}

// After a scroll a different hex lies under a mouse that has not moved, and no mouse message need
// follow. The pointer is therefore read again from the screen, turned into client coordinates and
// stored, so that the hover status is worked out from the present position.
void refreshHoverAfterScroll()
{
    if (!cursorShown)
        return;
    const platform::WindowPoint screen = platform::cursorPos();
    const platform::WindowPoint client = platform::screenToClient(mainWindow, screen);
    cursorPos = LayoutPoint{client.x, client.y};
    updateHoverStatus(0, false);
}

void arrowKey(int key)
{
    // Up 0, right 2, down 4, left 6: the directions of the map's scroll.
    constexpr int kDirections[] = {6, 0, 2, 4};
    // The table follows the order of the key codes, which run left, up, right, down without a gap.
    // The right key is VK_LEFT + 2 and so takes entry 2, direction 2; the left key takes entry 0,
    // direction 6. Any other key would index outside the table.
    const int direction = kDirections[key - platform::VK_LEFT];
    if (ctrlHeld()) {
        // With Ctrl down the main map stays still, even when these conditions keep the microview
        // from scrolling.
        if (screenLayout.frameworkPanelsOn == 0 && screenLayout.screenLayoutReady != 0)
            scrollClassicMicroviewStep(direction);
    } else {
        scrollMapWhileHeld(direction);
    }
    refreshHoverAfterScroll();
}

void keypadDigit(int digit)
{
    if (digit == 5)
        centerMapOnHex(selectedUnit->column, selectedUnit->row);
    // Direction 8 stands for no scrolling; the other digits scroll for as long as the key is held.
    if (const int direction = edgeScrollDirection(digit); direction != 8)
        scrollMapWhileHeld(direction);
    refreshHoverAfterScroll();
}

// The next (or previous) unit of the selected formation, on the map only.
void stepFormationOrder(bool forward, bool allowed)
{
    // `allowed` guards the step alone. When it is false, or the formation has no further unit to
    // give, the selection stays and the code below still brings the selected unit into view.
    if (allowed && selectedFormation != nullptr) {
        CUnitType* next = forward ? formationUnitAfter(selectedFormation, selectedUnit, true)
                                  : formationUnitBefore(selectedFormation, selectedUnit, true);
        if (isValidUnit(next))
            selectUnit(next);
    }
    // Tests selectedUnit afresh because the step may have changed it. The map is centred only if
    // the unit's hex is not wholly visible, so stepping among units already in view does not make
    // the map jump.
    if (isValidUnit(selectedUnit) && isUnitOnMap(selectedUnit) &&
        !isHexWhollyVisible(selectedUnit->column, selectedUnit->row))
        centerMapOnHex(selectedUnit->column, selectedUnit->row);
}

void stackDialog()
{
    // The hex under the cursor comes first, but only if a unit with equipment stands there and the
    // current side has it spotted. Otherwise the selected unit's own hex is opened, so an
    // unspotted stack is not revealed by pointing at it.
    const MapHex hex = hexUnderCursor();
    if (isOnMap(hex.column, hex.row)) {
        bool unitThere = false;
        forEachUnitInHex(hex.column, hex.row, [&](CUnitType* unit) { unitThere |= unitHasEquipment(unit); });
        if (unitThere && hexSpottedState(hex.column, hex.row, currentSide)) {
            openStackDialog(hex.column, hex.row);
            return;
        }
    }
    if (isValidUnit(selectedUnit) && unitHasEquipment(selectedUnit) && isUnitOnMap(selectedUnit))
        openStackDialog(selectedUnit->column, selectedUnit->row);
}

void digIn()
{
    if (!isValidUnit(selectedUnit))
        return;
    if (shiftHeld()) {
        // With Shift each unit in the hex is tested on its own: those already fortified or unable
        // to dig in are passed over while the rest dig in. These tests hold in the deployment
        // editor too, whereas the single-unit branch below skips them there.
        if (isOnMap(selectedUnit->column, selectedUnit->row))
            forEachUnitInHex(selectedUnit->column, selectedUnit->row, [](CUnitType* unit) {
                if (unitStatus(unit) != kStatusFortified && canDigIn(unit))
                    digInUnit(unit);
            });
    } else if (programState == kStateDeploymentEditor ||
               (unitStatus(selectedUnit) != kStatusFortified && canDigIn(selectedUnit))) {
        digInUnit(selectedUnit);
    }
    redrawSelectedUnit();
}

// H: headquarters on top; a second H in a row, the bombardment units; a third, headquarters again.
void bringToTop()
{
    // Works because handleKeyDown stores the key after the action, so this still sees the one
    // before. For three presses of H: the first finds another key and raises headquarters, the
    // second finds 'H' and raises the bombardment units, then clearing keepKey stores 0, so the
    // third raises headquarters again.
    if (lastKeyPressed == 'H') {
        bringBombardmentUnitsToTop();
        keepKey = false;
        return;
    }
    bringHeadquartersToTop();
}

void writeRingOptions()
{
    // The mode has to advance before the options are written, since both strings are taken from
    // the new rangeRingMode. At most one of them is "Y"; any mode other than 1 or 2 writes "N" to
    // both.
    cycleUnitVisibility(VisibilityStep::forward);
    writeOptionString("OneCropCircle", mapView.rangeRingMode == 1 ? "Y" : "N");
    writeOptionString("AllCropCircles", mapView.rangeRingMode == 2 ? "Y" : "N");
}

// L: minimize, limit, ignore losses in turn; with Shift down the stack.
void stepLossTolerance()
{
    if (!isValidUnit(selectedUnit))
        return;
    // Only the selected unit is stepped. With Shift its new value is copied to the units after it
    // in the hex, so they end up alike even if they differed before; the walk stops at the first
    // unit without equipment.
    selectedUnit->emphasis = nextEmphasis(selectedUnit->emphasis);
    if (shiftHeld())
        for (CUnitType* next = getNextUnitInHex(selectedUnit); isValidUnit(next) && unitHasEquipment(next);
             next = getNextUnitInHex(next))
            next->emphasis = selectedUnit->emphasis;
    redrawSelectedUnit();
}

void attackPlanning()
{
    if (!isValidUnit(selectedUnit))
        return;
    // The choices run from the most definite to the least: the target of an order the unit already
    // has, then the hex under the cursor if it can be assaulted, then an adjacent hex that can be
    // attacked, and at last the list of all planned combats.
    if (canExecuteAttackOrder(selectedUnit) || hasPendingAttackOrder(selectedUnit)) {
        openCombatDialog(selectedUnit->targetColumn, selectedUnit->targetRow);
        return;
    }
    // A new target has no attacker yet for the planner to find: the selected unit opens it.
    const MapHex hex = hexUnderCursor();
    if (canAssaultHex(selectedUnit, hex.column, hex.row, false)) {
        openCombatDialog(selectedUnit, hex.column, hex.row, false, 0);
        return;
    }
    int column = 0;
    int row = 0;
    if (findAdjacentAttackHex(selectedUnit, column, row, shiftHeld()))
        openCombatDialog(selectedUnit, column, row, false, 0);
    else
        openDialogByClass("AllPlannedCombats", DialogOpening::Push, 1);
}

// T: the selected unit into tactical reserve.
void tacticalReserve()
{
    if (playState() && shiftHeld()) {
        openDialogByClass("StrategicOptionDialogNew", DialogOpening::Push, 0);
        return;
    }
    if (!isValidUnit(selectedUnit) || isTransportLocked(selectedUnit) || !isUnitShownOnMap(selectedUnit, true))
        return;
    // Read before the word is overwritten, because the old status decides below whether the change
    // must be notified.
    const int status = unitStatus(selectedUnit);
    if (status != kStatusTacticalReserve) {
        // The whole word: the previous status is not kept.
        unitStatusWord(selectedUnit) = kStatusTacticalReserve;
        const bool wasAttacking = status == 10 || status == 11 || status == 25 || status == 27;
        if (wasAttacking || isAirUnit(selectedUnit) || isHelicopterUnit(selectedUnit))
            notifyUnitChanged(getUnitIndex(selectedUnit));
    }
    redrawSelectedUnit();
}

void zoomByKey()
{
    if (shiftHeld()) {
        // Tests the zoom before the step. At 1.1 one step leads to about 1.0, and there the next
        // press changes nothing; the margin of 0.01 absorbs the rounding of repeated steps of 0.1.
        if (mapZoom >= 1.01f)
            setZoomFactor(mapZoom - 0.1f);
    } else {
        setZoomFactor(mapZoom + 0.1f);
    }
    redrawMap(kRedrawAll);
}

void disembark()
{
    // A selected unit that can leave its train does so at once. Otherwise the key only selects the
    // next unit that can, and a further press is needed to disembark it.
    if (isValidUnit(selectedUnit) && isOnTrain(selectedUnit) && canDisembark(selectedUnit)) {
        disembarkUnit(selectedUnit, true);
        centerMapOnHex(selectedUnit->column, selectedUnit->row);
        return;
    }
    selectNextUnitThatCanDisembark();
    redrawSelectedUnit();
}

void divide()
{
    // One key serves both directions: the unit need only be able to divide or to recombine, and
    // divideOrRecombine receives it in either case.
    if (isValidUnit(selectedUnit) && (canDivideUnit(selectedUnit) || canRecombineUnit(selectedUnit)))
        divideOrRecombine(selectedUnit, true);
}

// The key's action; false when the key ends at once (a place was found by name).
bool keyAction(int key)
{
    // Keypad digits 1 to 9 are dealt with before the switch and never reach it, even when the map
    // state or an open modal panel stops them from acting. Keypad 0 is outside the range and falls
    // through to the default.
    if (key >= platform::VK_NUMPAD0 + 1 && key <= platform::VK_NUMPAD9) {
        if (mapState() && !modalPanelOpen())
            keypadDigit(key - platform::VK_NUMPAD0);
        return true;
    }
    switch (key) {
    case platform::VK_F1:
        openManual();
        break;
    case platform::VK_F2:
    case 'C':
        if (selectionState())
            stackDialog();
        break;
    case platform::VK_F3:
        saveMapPictureAs();
        break;
    case platform::VK_F4:
        // The force editor passes 2 where play passes the current side. During play both Shift and
        // Ctrl are required, so a bare F4 writes nothing.
        if (programState == kStateForceEditor)
            dumpOobFile(2, mainWindow);
        if (playState() && shiftHeld() && ctrlHeld())
            dumpOobFile(currentSide, mainWindow);
        break;
    case platform::VK_F5:
        if (shiftHeld())
            showWaterRegionLabels = 1 - showWaterRegionLabels;
        if (programState == kStateForceEditor)
            readOobFileCommand(mainWindow);
        break;
    case platform::VK_F6:
        if (!playState())
            dumpEventFile(mainWindow);
        break;
    case platform::VK_F7:
        if (!playState())
            readEventFileCommand(mainWindow);
        break;
    case platform::VK_F8:
        if (!playState())
            saveGameAs(kFileScenario, shiftHeld() ? "3.2" : "3.4", true);
        break;
    case platform::VK_F9:
        if (playState())
            saveDebugGame("quick");
        break;
    case platform::VK_F11:
        handleFunctionKey(mainWindow, key);
        break;
    case platform::VK_F12:
    case kBackslashKey:
        planOrExecuteMoves(!shiftHeld(), -1);
        break;
    case platform::VK_LEFT:
    case platform::VK_UP:
    case platform::VK_RIGHT:
    case platform::VK_DOWN:
        if (mapState())
            arrowKey(key);
        break;
    case '+':
    case '=':
    case 'N':
    case platform::VK_ADD:
    case kPlusKey:
        stepFormationOrder(true, programState == kStateDeploymentEditor || selectionState());
        break;
    case '-':
    case '_':
    case platform::VK_SUBTRACT:
    case kMinusKey:
        stepFormationOrder(false, programState == kStateDeploymentEditor || playState());
        break;
    case 'A':
        // A and G form a pair in the force editor, G copying a unit's equipment and A pasting it.
        // In the selection states the same keys open the air dialogs and step through the stack.
        if (programState == kStateForceEditor)
            pasteUnitEquipment();
        else if (selectionState())
            openDialogByClass(playState() && shiftHeld() ? "AirDialog" : "AirUnitsDialogNew", DialogOpening::Push, 1);
        break;
    case 'B':
        // Only a place found by name returns false here. A cancelled prompt, a failed search or
        // typed coordinates go on to the normal end of the key.
        if (mapState() && searchLocation(ctrlHeld()))
            return false;
        break;
    case 'D':
        if (selectionState())
            digIn();
        break;
    case 'E':
        if (playState())
            runEndTurnCommand();
        break;
    case 'F':
        if (selectionState())
            openDialogByClass("FormationDialogNew", DialogOpening::Push, 1);
        break;
    case 'G':
        if (programState == kStateForceEditor) {
            copyUnitEquipment();
        } else if (selectionState() && isValidUnit(selectedUnit)) {
            CUnitType* next = getNextUnitInHex(selectedUnit);
            if (isValidUnit(next) && unitHasEquipment(next) && isUnitOnMap(next))
                selectUnit(next);
        }
        break;
    case 'H':
        if (playState())
            bringToTop();
        return true;
    case 'I':
        if (mapState())
            writeRingOptions();
        break;
    case 'J':
        if (mapState())
            openDialogByClass("BigMapPanelMicroview", DialogOpening::Push, 1);
        break;
    case 'L':
        if (selectionState())
            stepLossTolerance();
        break;
    case 'M':
        if (mapState())
            cycleUnitIconMode();
        break;
    case 'O':
        if (selectionState())
            openDialogByClass("CAllUnitsDialogNew", DialogOpening::Push, 1);
        break;
    case 'P':
        if (playState())
            attackPlanning();
        break;
    case 'Q':
        // Thins the objective track points in one of two ways, then redraws the whole map view, so
        // the change shows at once.
        if (programState == kStateMovePlanning) {
            if (shiftHeld())
                removeNeighbourPoints();
            else
                removeStraightRunMiddles();
            drawMapView(kRedrawAll);
        }
        break;
    case 'R':
        // Ctrl is tested first and in any program state, so reloading the graphics needs no
        // selected unit.
        if (ctrlHeld())
            reloadGraphics();
        else if (selectionState() && isValidUnit(selectedUnit) && !isTransportLocked(selectedUnit) &&
                 isUnitShownOnMap(selectedUnit, true))
            redrawSelectedUnit();
        break;
    case 'T':
        if (selectionState() && playState() && shiftHeld())
            openDialogByClass("StrategicOptionDialogNew", DialogOpening::Push, 0);
        else if (selectionState())
            tacticalReserve();
        break;
    case 'U':
        if (selectionState())
            openDialogByClass("UnitDialogNew", DialogOpening::Push, 1);
        break;
    case 'W':
        if (playState())
            toggleWeatherDisplay();
        break;
    case 'X':
        // The AI dump depends on play and on the play mode; the unit colour file after it is
        // written in every state.
        if (playState() && playMode != 'y')
            dumpAiFile(mainWindow);
        dumpUnitColorFile(mainWindow);
        break;
    case 'Y':
        if (mapState() && !modalPanelOpen())
            zoomByKey();
        break;
    case 'Z':
        if (mapState())
            undoLastAction(true);
        break;
    case platform::VK_DECIMAL:
    case kPeriodKey:
        if (playState())
            disembark();
        break;
    case kCommaKey:
        if (selectionState())
            divide();
        break;
    default:
        break;
    }
    return true;
}

// Cuts the text to 25 bytes before raising its case. Search text and place names both pass through
// here, so a match lying beyond a name's 25th byte is not found. The cast to unsigned char is
// needed because toupper is undefined for negative values, which bytes above 127 can be.
std::string upperCased(std::string_view text)
{
    std::string upper(text.substr(0, std::min(text.size(), kSearchLength)));
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// A place's name as the search compares it: without its leading markup codes, at most 25
// characters, upper case.
std::string searchableName(const PlaceRecord& place)
{
    // Markup codes may follow one another, so they are stripped until the parser reports length 0.
    // Doing this before the cut to 25 keeps the codes from using up the length.
    std::string_view name = placeName(place);
    bool isSymbol = false;
    int number = 0;
    for (std::size_t length = parsePlaceNameCode(name, isSymbol, number); length != 0;
         length = parsePlaceNameCode(name, isSymbol, number))
        name.remove_prefix(length);
    return upperCased(name);
}

// True only if the whole text is one number apart from spaces at its ends. from_chars skips no
// blanks itself, hence the trimming, and the check of `end` rejects "12a". Empty text and numbers
// too large for an int fail as well.
bool readNumber(std::string_view text, int& value)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool parseHexCoordinates(std::string_view text, int& column, int& row)
{
    // Tries the comma before the point, splitting at the first of each. "12, 34" gives 12 and 34,
    // while "12.5,3" fails at the comma because "12.5" is no whole number, and then at the point
    // because of "5,3".
    for (const char separator : {',', '.'}) {
        const auto at = text.find(separator);
        if (at == std::string_view::npos)
            continue;
        // Parsed into locals so that the caller's column and row stay untouched unless both
        // numbers are good and the hex is on the map.
        int c = 0;
        int r = 0;
        if (readNumber(text.substr(0, at), c) && readNumber(text.substr(at + 1), r) && c != 0 && r != 0 &&
            isOnMap(c, r)) {
            column = c;
            row = r;
            return true;
        }
    }
    return false;
}

int findPlaceAfter(std::string_view upperText, int after)
{
    // Every name contains the empty string, so without this an empty search would stop at the next
    // named place.
    if (upperText.empty())
        return -1;
    // Keeps the second loop inside the table whatever index the caller passes.
    after = std::clamp(after, 0, kPlaceCount - 1);
    const auto matches = [&](int i) {
        const PlaceRecord& place = placeNames[i];
        // Entries with column 999 or an empty name are passed over, so a result can be used for
        // centring the map.
        return place.column != 999 && !placeName(place).empty() &&
               searchableName(place).find(upperText) != std::string::npos;
    };
    // The two loops visit each entry once. With `after` at 5 they check 6 to the end, then 0 to 5,
    // so the place found last time comes up again only when no other one matches.
    for (int i = after + 1; i < kPlaceCount; ++i)
        if (matches(i))
            return i;
    for (int i = 0; i <= after; ++i)
        if (matches(i))
            return i;
    return -1;
}

bool searchLocation(bool repeat)
{
    // A key held down must not search again and again.
    flushUserMessages();
    if (!repeat) {
        if (screenLayout.screenLayoutReady != 0)
            setStatusLines("", "");
        const std::optional<std::string> answer = platform::askTextValue(
            {textOrDefault("GET_PLACENAME_TITLE", "Location Name"), textOrDefault("LOCATION_STRING", "Location"),
             placeSearchText, static_cast<int>(kSearchLength)},
            mainWindow);
        // Cancelling leaves the previous search text in place, so Ctrl+B can still repeat it.
        if (!answer)
            return false;
        placeSearchText = *answer;
    }
    const std::string text = upperCased(placeSearchText);
    int column = 0;
    int row = 0;
    // Coordinates are tried before names, and they leave lastFoundPlace alone, so a later name
    // search goes on from the same place as before.
    if (parseHexCoordinates(text, column, row)) {
        centerMapOnHex(column, row);
        return false;
    }
    // New text also starts after the last place found, not at the top of the table. Repeating a
    // search therefore walks through the matches one by one; a failed search does not move the
    // position.
    const int found = findPlaceAfter(text, lastFoundPlace);
    if (found < 0)
        return false;
    lastFoundPlace = found;
    centerMapOnHex(placeNames[found].column, placeNames[found].row);
    return true;
}

std::intptr_t handleKeyDown(std::uintptr_t virtualKey)
{
    const int key = static_cast<int>(virtualKey);
    hideToolTipWindow();
    // Set again for each key, because bringToTop may have cleared it on the one before.
    keepKey = true;
    // After a place was found by name, lastKeyPressed keeps its old value and the flagged dialogs
    // are not refreshed.
    if (!keyAction(key))
        return 0;
    // Must come after keyAction, which compares with the previous key. Storing 0 matches no key,
    // so the next H counts as a first one.
    lastKeyPressed = keepKey ? key : 0;
    refreshFlaggedDialogs();
    return 0;
}
