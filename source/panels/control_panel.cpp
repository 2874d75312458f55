// The classic control panel: its buttons by option value, their help texts and clicks, the panel
// drawing with the gauge box, and the turn gauge.
#include "panels/button_bar.h"
#include "panels/control_panel.h"

#include "options/player_options.h"
#include "options/display_preferences.h"
#include "combat/battle_table.h"
#include "combat/combat_phase.h"
#include "panels/panel_hooks.h"
#include "engine/formation_navigation.h"
#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_selection.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "mapview/interaction_modes.h"
#include "mapview/hover_status.h"
#include "mapview/input_helpers.h"
#include "graphics/map_geometry.h"
#include "mapview/map_option_commands.h"
#include "mapview/map_redraws.h"
#include "mapview/microview.h"
#include "mapview/microview_input.h"
#include "options/picture_options.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/view_metrics.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/interface_name_tables.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "panels/classic_turn_box.h"
#include "panels/classic_unit_box.h"
#include "panels/map_side_panel_services.h"
#include "panels/unit_panel_routing.h"
#include "platform/input_state.h"
#include "platform/virtual_keys.h"
#include "text/game_text.h"
#include "text/menu_commands.h"
#include "ui/dialog_stack.h"

#include <algorithm>
#include <array>
#include <cmath>

// Runs the classic control panel: it draws a grid of numbered buttons, finds the one under the
// mouse and supplies its picture, help texts or action. A number is row times kPanelColumns plus
// column; tables answer for the option and command buttons, and switches for the rest. In play,
// drawClassicControlPanel sets controlPanelRows before the option rows and the gauge are drawn,
// and later refreshes, clicks and gauge steps rely on those stored values. When the framework
// panels are on, the refresh functions pass the work to them instead.
ControlPanelRows controlPanelRows;
// Equals kRevealHqButton right after headquarters were brought up. -1 means that no reveal is
// pending, and other clicks leave it at -1.
int lastPanelButton = -1;
// A diameter of 0 means that no gauge is on the panel, and drawTurnGauge then does nothing.
TurnGauge turnGauge;

namespace {

namespace cmd = command_id;

constexpr int kNoPicture = -1;
constexpr int kNoSoundAtAll = 5;
// One slot for each memory number, 0 to 9, in kOptionButtons. A further option needs a larger
// count, or optionStateText returns an empty text for it.
constexpr int kStateTextOptions = 10;
constexpr std::size_t kLineLimit = 131;

// Each option keeps its own last state text, for a value without a word.
std::array<std::string, kStateTextOptions> lastStateTexts;

// Turns a null text into an empty one, since building a string from null is undefined.
const char* text(const char* slot) { return slot != nullptr ? slot : ""; }

// "%s : %s." in the full line.
std::string identityText(const char* label, std::string_view name)
{
    std::string line = std::string(text(label)).append(" : ").append(name).append(".");
    // A long name loses its end, and the closing full stop with it.
    return line.size() > kLineLimit ? line.substr(0, kLineLimit) : line;
}

// One value of an option: the picture it shows and its word (null: no word).
struct OptionValue {
    // A negative value ends the list, so a real option value has to be 0 or more.
    int value;
    int picture;
    // Points to the variable holding the text, not to the text, so the word is read at the moment
    // it is shown.
    const char* const* word;
};

// An option button: which option, its click help, the prefix of its state text and its values.
struct OptionButton {
    int index;
    // Slot in lastStateTexts; it must differ between options, or one would repeat another's last
    // text.
    int memory;
    // Called at each lookup, so picture and text follow the option's present value.
    int (*value)();
    const char* const* clickHelp;
    const char* const* prefix;
    // A list shorter than seven needs the -1 entry: the places after it are zero-filled and would
    // otherwise match value 0. The map view list fills all seven and needs no end mark.
    std::array<OptionValue, 7> values;
};

int mapViewValue() { return mapViewMode(); }

// Weather lists only 0 and 2, airfields and ports only 1 and 2. For a value not listed the button
// gets no picture and its state text stays the last one shown.
const OptionButton kOptionButtons[] = {
    {8, 0, [] { return int{mapOptions.grid}; }, &TOGGLE_GRID_HELP, &GRID_IS_CURRENTLY,
     {{{0, 907, &INVISIBLE_STRING}, {1, 906, &VISIBLE_STRING}, {-1, kNoPicture, nullptr}}}},
    {9, 1, [] { return int{mapOptions.placeNames}; }, &TOGGLE_PLACENAMES_HELP, &PLACENAMES_ARE_CURRENTLY,
     {{{0, 909, &INVISIBLE_STRING}, {1, 904, &VISIBLE_STRING}, {2, 908, &FLOATING_STRING}, {-1, kNoPicture, nullptr}}}},
    {10, 2, [] { return int{mapOptions.possession}; }, &TOGGLE_POSSESSION_HELP, &POSSESSION_IS_CURRENTLY,
     {{{0, 1006, &INVISIBLE_STRING}, {1, 1004, &VISIBLE_STRING}, {2, 1005, &BORDERS_STRING}, {-1, kNoPicture, nullptr}}}},
    {11, 3, [] { return int{mapOptions.supply}; }, &TOGGLE_SUPPLYVIEW_HELP, &SUPPLY_VISIBILITY_IS_CURRENTLY,
     {{{0, 1009, &INVISIBLE_STRING}, {1, 1007, &SOURCES_STRING}, {2, 1008, &TRACING_STRING}, {-1, kNoPicture, nullptr}}}},
    {12, 4, [] { return int{mapOptions.unitVisibility}; }, &TOGGLE_UNIT_VISIBILITY_HELP, &UNIT_ICONS_ARE_CURRENTLY,
     {{{0, 1209, &INVISIBLE_STRING}, {1, 1208, &VISIBLE_STRING}, {-1, kNoPicture, nullptr}}}},
    {13, 5, [] { return int{mapOptions.weather}; }, &TOGGLE_WEATHER_VISIBILITY_HELP, &WEATHER_IS_CURRENTLY,
     {{{0, 1405, &INVISIBLE_STRING}, {2, 1406, &VISIBLE_STRING}, {-1, kNoPicture, nullptr}}}},
    {14, 6, mapViewValue, &TOGGLE_MAPVIEW_SCALE_HELP, &MAPVIEW_SCALE_IS_CURRENTLY,
     {{{0, 1302, &LARGE_2D_STRING}, {1, 1303, &SMALL_2D_STRING}, {2, 1302, &LARGE_3D_STRING},
       {3, 1303, &SMALL_3D_STRING}, {4, 1303, nullptr}, {5, 1302, &HUGE_2D_STRING}, {6, 1303, nullptr}}}},
    {16, 7, [] { return int{mapOptions.airfields}; }, &TOGGLE_AIRFIELD_VISIBILITY_HELP, &AIRFIELDS_ARE_CURRENTLY,
     {{{1, 1304, &NOT_FLOATING_STRING}, {2, 1305, &FLOATING_STRING}, {-1, kNoPicture, nullptr}}}},
    {17, 8, [] { return int{mapOptions.ports}; }, &TOGGLE_PORT_VISIBILITY_HELP, &PORTS_ARE_CURRENTLY,
     {{{1, 1407, &NOT_FLOATING_STRING}, {2, 1408, &FLOATING_STRING}, {-1, kNoPicture, nullptr}}}},
    {18, 9, [] { return int{mapOptions.objectives}; }, &TOGGLE_OBJECTIVE_VISIBILITY_HELP, &OBJECTIVES_ARE_CURRENTLY,
     {{{0, 1306, &NOT_FLOATING_STRING}, {1, 1306, &NOT_FLOATING_STRING}, {2, 1307, &FLOATING_STRING},
       {-1, kNoPicture, nullptr}}}},
};

const OptionButton* optionButton(int index)
{
    for (const OptionButton& b : kOptionButtons)
        if (b.index == index)
            return &b;
    return nullptr;
}

const OptionValue* optionValue(const OptionButton& b)
{
    // The option is read once, so the whole search compares against the same value.
    const int v = b.value();
    for (const OptionValue& o : b.values) {
        if (o.value < 0)
            break;
        if (o.value == v)
            return &o;
    }
    return nullptr;
}

// Buttons that only post a menu command, with their fixed picture and texts.
struct CommandButton {
    int index;
    int picture;
    int command;
    const char* const* line1;
    const char* const* line2;
};
const CommandButton kCommandButtons[] = {
    {15, 809, cmd::helpTopics, &SHOW_HELP_HELP, &SHOW_HELP_BUTTON_HELP},
    {20, 1100, cmd::scenarioBriefing, &SHOW_SCENARIO_BRIEF_HELP, &SHOW_SCENARIO_BRIEF_BUTTON_HELP},
    {21, 1101, cmd::situationBriefing, &SHOW_SITREP_BRIEF_HELP, &SHOW_SITREP_BRIEF_BUTTON_HELP},
    {22, 1102, cmd::weatherBriefing, &SHOW_WEATHER_BRIEF_HELP, &SHOW_WEATHER_BRIEF_BUTTON_HELP},
    {23, 1103, cmd::airBriefing, &SHOW_AIR_BRIEF_HELP, &SHOW_AIR_BRIEF_BUTTON_HELP},
    {24, 1104, cmd::recentNews, &SHOW_NEWS_HELP, &SHOW_NEWS_BUTTON_HELP},
    {25, 1105, cmd::expectedReinforcements, &SHOW_REINFORCEMENTS_HELP, &SHOW_REINFORCEMENTS_BUTTON_HELP},
    {26, 1106, cmd::replacements, &SHOW_INVENTORY_HELP, &SHOW_INVENTORY_BUTTON_HELP},
    {27, 1410, cmd::recentReinforcements, &SHOW_RECENT_REINFORCEMENTS_HELP, &SHOW_RECENT_REINFORCEMENTS_BUTTON_HELP},
};

const CommandButton* commandButton(int index)
{
    for (const CommandButton& b : kCommandButtons)
        if (b.index == index)
            return &b;
    return nullptr;
}

bool inPlanning() { return programState == kStateMovePlanning; }
bool inEditorState()
{
    return programState == kStateMapEditor || programState == kStateForceEditor || programState == kStateDeploymentEditor;
}

std::string selectedUnitName() { return isUnitInTable(selectedUnit) ? unitNameText(selectedUnit) : std::string(); }
std::string selectedFormationName()
{
    return selectedFormation != nullptr ? formationNameText(selectedFormation) : std::string();
}

// The unit icon button: 2d by icon kind, 3d by bases.
int unitIconPicture()
{
    // The view decides which option counts: bases3d in a 3d view, unitIconKind otherwise.
    if (isView3d(mapViewMode())) {
        if (mapOptions.bases3d == 1)
            return 1301;
        // With bases3d at 0 the button has no picture, though unitIconStateText still has a line
        // for it.
        return mapOptions.bases3d == 2 ? 1300 : kNoPicture;
    }
    if (mapOptions.unitIconKind >= 1 && mapOptions.unitIconKind <= 3)
        return 1207;
    return mapOptions.unitIconKind == 5 ? 1206 : kNoPicture;
}

// The state line of the unit icon button; the last one for a value without a text.
std::string unitIconStateText()
{
    const char* line = nullptr;
    if (isView3d(mapViewMode())) {
        constexpr const char* const* kBases[] = {&UNIT_ICONS_INVISIBLE_HELP, &UNIT_ICONS_NO_BASES_HELP, &UNIT_ICONS_BASES_HELP};
        // The range test keeps the index within the three entries of kBases.
        if (mapOptions.bases3d >= 0 && mapOptions.bases3d <= 2)
            line = *kBases[mapOptions.bases3d];
    } else if (mapOptions.unitIconKind >= 1 && mapOptions.unitIconKind <= 3) {
        line = UNIT_ICONS_STRENGTH_HELP;
    } else if (mapOptions.unitIconKind == 5) {
        line = UNIT_ICONS_MOVEMENT_HELP;
    }
    // Kept between calls and shared by the 2d and 3d cases; it is empty until a first known value
    // has been seen.
    static std::string last;
    if (line != nullptr)
        last = line;
    return last;
}

void selectUnitStep(bool forward)
{
    CUnitType* next = stepUnitInFormationOrder(selectedUnit, forward, isGameInPlay());
    // When the step finds no usable unit, the selection stays as it was.
    if (isUnitInTable(next) && isValidUnit(next))
        selectUnit(next, true, false);
}

void selectFormationStep(int step)
{
    selectFormationUnit(step, isGameInPlay());
    // selectFormationUnit may have changed the selection, so selectedUnit is read after it. The
    // map moves only if the unit's hex is not wholly in view.
    if (isUnitInTable(selectedUnit) && isUnitOnMap(selectedUnit) &&
        !isHexWhollyVisible(selectedUnit->column, selectedUnit->row))
        centerMapOnHex(selectedUnit->column, selectedUnit->row);
}

bool keyHeld(int key) { return platform::isKeyDown(platform::asyncKeyState(key)); }

// Without a selected formation this gives -1, the value a click on the gauge passes as well.
int selectedFormationIndex() { return selectedFormation != nullptr ? formationIndex(selectedFormation) : -1; }

// The click of a button from the table.
void runPanelButton(int index, bool rightButton)
{
    // Command buttons leave here, which is why 15 and 20 to 27 have no case below.
    if (const CommandButton* b = commandButton(index)) {
        postCommand(b->command);
        return;
    }
    switch (index) {
    case 0: selectUnitStep(false); break;
    case 1: selectUnitStep(true); break;
    case 2: cycleUnitIconMode(); break;
    case 3: runEndTurnCommand(); break;
    case 4: selectFormationStep(-1); break;
    case 5: selectFormationStep(1); break;
    case 6: panel_hook::openDialogByClass("FormationDialogNew", DialogOpening::Push, 1); break;
    case 7: undoLastAction(true); break;
    case 8: toggleLocationGrid(); break;
    case 9: cyclePlaceNames(); break;
    case 10: cyclePossessionDisplay(); break;
    case 11: cycleSupplyDisplay(); break;
    case 12: cycleUnitVisibility(VisibilityStep::toggle); break;
    case 13: toggleWeatherDisplay(); break;
    case 14: stepMapViewMode(keyHeld(platform::VK_CONTROL)); break;
    case 16: toggleAirfieldMarkers(); break;
    case 17: togglePortMarkers(); break;
    case 18: cycleObjectiveDisplay(); break;
    case 28: postCommand(cmd::formationPath); break;
    case 29: postCommand(cmd::allFormationPaths); break;
    case 30: postCommand(cmd::planMoves); break;
    case 31:
        // The right button posts its command in every state. The left one acts only in move
        // planning and for the selected formation.
        if (rightButton)
            postCommand(cmd::executeMoves);
        else if (inPlanning())  // the button is in its safe mode outside move planning
            planOrExecuteMoves(false, selectedFormationIndex());
        break;
    default: break;
    }
}

// The reveal button alternates while no other button is clicked in between.
void revealHeadquartersToggle()
{
    // The first click brings headquarters up and stores the number; a second in a row brings
    // bombardment units up and stores -1. Another button in between overwrites the number, so the
    // next reveal click starts with headquarters again.
    if (lastPanelButton == kRevealHqButton) {
        bringBombardmentUnitsToTop();
        lastPanelButton = -1;
    } else {
        bringHeadquartersToTop();
        lastPanelButton = kRevealHqButton;
    }
}

bool cursorIn(int left, int top, int right, int bottom)
{
    // All four edges count as inside, so a rectangle of width w has to be passed with left + w - 1
    // as its right edge.
    return cursorPos.x >= left && cursorPos.x <= right && cursorPos.y >= top && cursorPos.y <= bottom;
}

// The button under the mouse among the rows that act, or -1.
int buttonUnderCursor()
{
    const ControlPanelGeometry g = controlPanelGeometry();
    // Only the rows in use are searched, so places of rows not shown do not react.
    const int rows = activePanelRows();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kPanelColumns; ++c) {
            const int x = panelButtonX(g, c);
            const int y = panelButtonY(g, r);
            if (cursorIn(x, y, x + kPanelButtonSize - 1, y + kPanelButtonSize - 1))
                return r * kPanelColumns + c;
        }
    return -1;
}

bool inDeploymentModeArea()
{
    const int top = controlPanelButtonTop();
    // Both ends count, which makes the area 160 by 34 pixels.
    return cursorIn(controlPanelLeft + 13, top + 74, controlPanelLeft + 172, top + 107);
}

bool classicScreen() { return screenLayout.frameworkPanelsOn == 0; }
bool layoutReady() { return screenLayout.screenLayoutReady != 0; }

void drawButton(int index)
{
    // A button without a picture is skipped, and whatever was on its place before remains.
    const int picture = panelButtonPicture(index);
    if (picture == kNoPicture)
        return;
    const ControlPanelGeometry g = controlPanelGeometry();
    // Remainder and quotient undo the row * kPanelColumns + column numbering.
    drawSmallButton(panelButtonX(g, index % kPanelColumns), panelButtonY(g, index / kPanelColumns), picture, 0, true,
                    true);
}

void drawButtonRow(int row)
{
    for (int c = 0; c < kPanelColumns; ++c)
        drawButton(row * kPanelColumns + c);
}

// Rows 2 to 7 in play: rows 3 to 6 when more rows than that are shown, row 7 with all 8.
void drawOptionRows()
{
    const int shown = controlPanelRows.shown;
    // With 5 rows shown this draws rows 2 to 4, with 7 or 8 it draws rows 2 to 6. Row 7 is left to
    // the test below.
    for (int r = 2; r < std::min(shown, 7); ++r)
        drawButtonRow(r);
    if (shown == 8)
        drawButtonRow(7);
}

void drawScrews(platform::DrawContext& dc, const ControlPanelGeometry& g, const GaugeBox& box)
{
    const int leftX = g.left + 8;
    // 24 is the 8-pixel margin plus the 16-pixel screw, so left and right margins match. At the
    // bottom, 28 leaves 12 pixels below the screw.
    const int rightX = g.left + kPanelWidth - 24;
    const int topY = box.top + 8;
    const int bottomY = g.bottom - 28;
    drawStandardBitmap(dc, leftX, topY, 16, 16, screwsBitmap, 0, 0, false, kSizeKindPlain);
    drawStandardBitmap(dc, rightX, topY, 16, 16, screwsBitmap, 16, 0, false, kSizeKindPlain);
    drawStandardBitmap(dc, leftX, bottomY, 16, 16, screwsBitmap, 32, 0, false, kSizeKindPlain);
    drawStandardBitmap(dc, rightX, bottomY, 16, 16, screwsBitmap, 48, 0, false, kSizeKindPlain);
}

void drawGaugeBox(const ControlPanelGeometry& g)
{
    const GaugeBox box = computeGaugeBox(g, controlPanelRows);
    // Cleared before any early return, so a gauge from an earlier, taller panel is not drawn on
    // afterwards.
    turnGauge.diameter = 0;
    platform::DrawContext* dc = currentDrawContext();
    if (!box.framed || dc == nullptr)
        return;
    drawFramedBackground(*dc, g.left, box.top, kPanelWidth, box.bottom - box.top, innerPlaqueBitmap, FrameStyle::B);
    if (box.screws)
        drawScrews(*dc, g, box);
    // The box can be tall enough for its frame and still too low for a gauge.
    if (box.step == 0)
        return;
    turnGauge.step = box.step;
    turnGauge.diameter = box.diameter;
    turnGauge.centerX = g.left + kPanelWidth / 2;
    // The 4 taken from the height lift the centre by 2 pixels: a box 100 high has it at 48.
    turnGauge.centerY = box.top + (box.bottom - box.top - 4) / 2;
    // The second argument holds back the presentation, as the gauge is only one part of the box
    // drawn here.
    drawTurnGauge(box.mode, true);
}

// The 18 x 16 cell of a marker on the first row of "screws".
int gaugeCellLeft(GaugeCell cell)
{
    switch (cell) {
    case GaugeCell::used: return 48;
    case GaugeCell::planned: return 82;
    default: return 64;
    }
}

void drawGaugeMarker(platform::DrawContext& dc, int angle, int sourceLeft)
{
    int x = 0;
    int y = 0;
    gaugeMarkerOrigin(turnGauge, angle, x, y);
    drawStandardBitmap(dc, x, y, 18, 16, screwsBitmap, sourceLeft, 0, false, kSizeKindPlain);
}

void drawGaugeDial(platform::DrawContext& dc)
{
    // Start years from 1956 on use the dial at source x 0; 1955 and earlier use the one at 75.
    const int dialLeft = scenarioCalendar.startYear > 1955 ? 0 : 75;
    drawStandardBitmap(dc, turnGauge.centerX - 37, turnGauge.centerY - 37, 75, 75, screwsBitmap, dialLeft, 16, false,
                       kSizeKindPlain);
    // A step of 20 places 18 markers and a step of 40 places 9.
    for (int a = 0; a < 360; a += turnGauge.step)
        drawGaugeMarker(dc, a, gaugeCellLeft(GaugeCell::planned));
    // The ring just drawn has covered the sweep marker, so during a sweep it is put back at its
    // angle.
    if (turnGauge.sweeping)
        drawGaugeMarker(dc, turnGauge.sweepAngle, gaugeCellLeft(GaugeCell::current));
}

}  // namespace

ControlPanelGeometry controlPanelGeometry()
{
    // Worked out anew on each call, so drawing and hit tests both follow the present layout. The
    // panel starts 168 pixels from the right edge of the area and ends 200 above its bottom.
    return ControlPanelGeometry{plaqueOrigin.x + layoutArea.width - 168, controlPanelButtonTop(),
                                plaqueOrigin.y + layoutArea.height - 200};
}

ControlPanelRows computeControlPanelRows(int top, int bottom, bool poButtons)
{
    ControlPanelRows rows;
    rows.maximum = poButtons ? 8 : 7;
    // The added 8 lets the last row count when up to 8 pixels of its pitch are missing. However
    // low the panel is, two rows remain, and the maximum caps a tall one.
    rows.shown = std::max(2, std::min((bottom - top + 8) / kPanelButtonPitch, rows.maximum));
    return rows;
}

// Outside play controlPanelRows may still hold an earlier game's count, so it is not asked.
int activePanelRows() { return isGameInPlay() ? controlPanelRows.shown : 2; }

std::string optionStateText(int option, const char* prefix, const char* word)
{
    // Guards the index into lastStateTexts.
    if (option < 0 || option >= kStateTextOptions)
        return {};
    std::string& last = lastStateTexts[static_cast<std::size_t>(option)];
    // A null word leaves the stored text alone, so the caller gets the last one, or an empty text
    // if there was none yet.
    if (word != nullptr) {
        last = std::string(text(prefix)).append(" ").append(word).append(".");
        if (last.size() > kLineLimit)
            last.resize(kLineLimit);
    }
    return last;
}

int panelButtonPicture(int index)
{
    if (const OptionButton* b = optionButton(index)) {
        const OptionValue* v = optionValue(*b);
        // An option button ends here even when its value is unknown; the switch below is not tried
        // for it.
        return v != nullptr ? v->picture : kNoPicture;
    }
    if (const CommandButton* b = commandButton(index))
        return b->picture;
    switch (index) {
    case 0: return 901;
    case 1: return 900;
    case 2: return unitIconPicture();
    case 3: return 512;
    case 4: return 903;
    case 5: return 902;
    case 6: return 805;
    case 7: return 4;
    case 19: return 1308;
    // Buttons 28 and 29 read the same mode, 1 for the one and 2 for the other, so they cannot both
    // show it as on.
    case 28: return mapView.formationLineMode == 1 ? 1502 : 1506;
    case 29: return mapView.formationLineMode == 2 ? 1503 : 1507;
    case 30: return inPlanning() ? 1504 : 1508;
    case 31: return inPlanning() ? 1505 : 1512;
    default: return kNoPicture;
    }
}

void panelButtonTexts(int index, std::string& line1, std::string& line2)
{
    if (const OptionButton* b = optionButton(index)) {
        const OptionValue* v = optionValue(*b);
        line1 = text(*b->clickHelp);
        // A null word is passed for an unlisted value and for map view values 4 and 6, which have
        // a picture but no word.
        line2 = optionStateText(b->memory, *b->prefix, v != nullptr && v->word != nullptr ? *v->word : nullptr);
        return;
    }
    if (const CommandButton* b = commandButton(index)) {
        line1 = text(*b->line1);
        line2 = text(*b->line2);
        return;
    }
    switch (index) {
    case 0:
    case 1:
        line1 = index == 0 ? PREVIOUS_UNIT_HELP : NEXT_UNIT_HELP;
        line2 = identityText(CURRENT_UNIT_STRING, selectedUnitName());
        break;
    case 2:
        line1 = UNIT_ICON_MODE_HELP;
        line2 = unitIconStateText();
        break;
    case 3:
        // The order matters: in an editor or after the end the button switches sides even if
        // attacks are planned. Only then do planned attacks take precedence over ending the turn.
        if (inEditorState() || scenarioVariables.scenarioIsOver != 0)
            line1 = SWITCH_SIDES_HELP;
        else if (sideHasPlannedAttacks(currentSide))
            line1 = RESOLVE_ATTACKS_HELP;
        else
            line1 = END_YOUR_TURN_HELP;
        line2 = identityText(CURRENT_FORCE_STRING,
                             boundedText(forceNames[currentSide == 1 ? 1 : 0].name, sizeof forceNames[0].name));
        break;
    case 4:
    case 5:
    case 6:
        line1 = index == 4 ? PREVIOUS_FORMATION_HELP : index == 5 ? NEXT_FORMATION_HELP : FORMATION_INFO_HELP;
        line2 = identityText(CURRENT_FORMATION_STRING, selectedFormationName());
        break;
    case 7:
        line1 = undoAvailable != 0 ? UNDO_HELP : CANT_UNDO_HELP;
        line2 = UNDO_BUTTON_HELP;
        break;
    case 19:
        line1 = TOGGLE_HQ_VISIBILITY_HELP;
        line2 = TOGGLE_HQ_VISIBILITY_BUTTON_HELP;
        break;
    case 28:
        line1 = mapView.formationLineMode == 1 ? SHOW_FORMATION_PO_HELP2 : SHOW_FORMATION_PO_HELP;
        line2 = SHOW_FORMATION_PO_BUTTON_HELP;
        break;
    case 29:
        line1 = mapView.formationLineMode == 2 ? SHOW_ALL_PO_HELP2 : SHOW_ALL_PO_HELP;
        line2 = SHOW_ALL_PO_BUTTON_HELP;
        break;
    case 30:
        line1 = inPlanning() ? SHOW_PO_MODE_HELP3 : SHOW_PO_MODE_HELP2;
        line2 = SHOW_PO_MODE_BUTTON_HELP;
        break;
    case 31:
        line1 = inPlanning() ? SHOW_PO_MOVE_HELP : SHOW_PO_MOVE_HELP2;
        line2 = inPlanning() ? SHOW_PO_MOVE_BUTTON_HELP : SHOW_PO_MOVE_BUTTON_HELP2;
        break;
    // An unknown number leaves both lines untouched; controlPanelHoverTexts has emptied them
    // beforehand.
    default: break;
    }
}

GaugeBox computeGaugeBox(const ControlPanelGeometry& g, const ControlPanelRows& rows)
{
    GaugeBox box;
    // The box appears only when every possible row fits, since it takes the space left below them.
    box.shown = rows.shown == rows.maximum;
    if (!box.shown)
        return box;
    box.top = g.top + kPanelButtonPitch * rows.shown - 4;
    box.bottom = g.bottom;
    const int height = box.bottom - box.top;
    box.framed = height >= 33;
    // Screws need more than 64 pixels and the small gauge at least 67, so a box 65 or 66 high has
    // screws but no gauge.
    box.screws = height > 64;
    // The large gauge comes with mode 3, the small one with mode 4. In drawTurnGauge mode 3 keeps
    // a running sweep and mode 4 ends it.
    if (height > kPanelWidth + 8) {
        box.step = 20;
        box.diameter = kPanelWidth - 34;
        box.mode = 3;
    } else if (height >= 67) {
        box.step = 40;
        box.diameter = 66;
        box.mode = 4;
    }
    return box;
}

GaugeCell gaugeCellAt(int angle, int roundsUsed, int plannedTenths)
{
    // Each tenth covers 36 degrees, and both figures count from angle 0. With 3 used and 5
    // planned, 100 degrees is used (below 108), 160 is planned (below 180) and 200 is current. If
    // planned is not above used, no planned cell appears.
    if (angle < 36 * roundsUsed)
        return GaugeCell::used;
    if (angle < 36 * plannedTenths)
        return GaugeCell::planned;
    return GaugeCell::current;
}

void gaugeMarkerOrigin(const TurnGauge& gauge, int angle, int& x, int& y)
{
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    // Angle 0 points right, and angles grow clockwise because y grows downwards. The 9 and 8 are
    // half of the 18 by 16 marker: with a diameter of 66, angle 0 gives x centre + 24 and y centre
    // - 8.
    const int radius = gauge.diameter / 2;
    x = gauge.centerX + static_cast<int>(std::cos(angle * kDegree) * radius) - 9;
    y = gauge.centerY + static_cast<int>(std::sin(angle * kDegree) * radius) - 8;
}

// Ten tenths of 36 degrees fill the circle, so the count is kept within 0 and 10.
int turnTenthsUsed() { return std::clamp(turnRoundsUsed, 0, 10); }

int plannedTenthsOfSide() { return std::clamp(plannedCombatTime(currentSide, kOffMap, kOffMap), 0, 10); }

void drawTurnGauge(int mode, bool noPresent)
{
    // The step test is needed as well: the loops over the ring add it to the angle and would not
    // end with a step of 0.
    if (programState != kStatePlay || turnGauge.diameter <= 0 || turnGauge.step <= 0 || mode < 0 || mode > 5)
        return;
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    switch (mode) {
    case 0:
        // Mode 0 starts a sweep at angle 0; from then on drawGaugeDial puts the sweep marker back
        // when the dial is redrawn.
        turnGauge.sweepAngle = 0;
        turnGauge.sweeping = true;
        drawGaugeMarker(*dc, 0, gaugeCellLeft(GaugeCell::current));
        break;
    case 1:
        // Mode 1 paints over the marker's old place before moving on. With a step of 40, angle 320
        // becomes 360 and wraps to 0.
        drawGaugeMarker(*dc, turnGauge.sweepAngle, gaugeCellLeft(GaugeCell::planned));
        turnGauge.sweepAngle += turnGauge.step;
        if (turnGauge.sweepAngle >= 360)
            turnGauge.sweepAngle -= 360;
        drawGaugeMarker(*dc, turnGauge.sweepAngle, gaugeCellLeft(GaugeCell::current));
        break;
    // Mode 5 redraws only the ring of markers, coloured by the time used and planned, and leaves
    // the dial alone.
    case 5: {
        const int used = turnTenthsUsed();
        const int planned = plannedTenthsOfSide();
        for (int a = 0; a < 360; a += turnGauge.step)
            drawGaugeMarker(*dc, a, gaugeCellLeft(gaugeCellAt(a, used, planned)));
        break;
    }
    default:  // 2, 3 and 4
        // Modes 2 and 4 end a sweep before the dial is drawn; mode 3 keeps it going.
        if (mode != 3)
            turnGauge.sweeping = false;
        drawGaugeDial(*dc);
        break;
    }
    if (!noPresent)
        presentRect(turnGauge.centerX - (turnGauge.diameter + 18) / 2, turnGauge.centerY - (turnGauge.diameter + 16) / 2,
                    turnGauge.diameter + 18, turnGauge.diameter + 16, false);
}

void drawTurnGaugeAnywhere(int mode)
{
    // The framework's turn panel draws its own gauge when it is rebuilt; a sweep step has
    // nothing new for it, and the rules send one per battle and per planned formation.
    if (!classicScreen()) {
        // Every mode but the sweep step becomes one refresh of the turn panel.
        if (mode != 1)
            refreshTurnInfo();
        return;
    }
    drawTurnGauge(mode, false);
}

void drawClassicControlPanel()
{
    const ControlPanelGeometry g = controlPanelGeometry();
    if (layoutReady())
        refreshUnitPanelsForPanel();
    if (isUnitInTable(selectedUnit) && unitHasEquipment(selectedUnit))
        redrawAroundHex(selectedUnit->column, selectedUnit->row);
    // The first two rows belong to every state; what follows the play test is for a game in play
    // only.
    drawButtonRow(0);
    drawButtonRow(1);
    if (!isGameInPlay()) {
        if (programState == kStateDeploymentEditor)
            panel_hook::drawInteractionModeBox();
        return;
    }
    // Must come before the next two calls, as both read controlPanelRows.
    controlPanelRows = computeControlPanelRows(g.top, g.bottom, playerOptions.showPOOptions);
    drawOptionRows();
    drawGaugeBox(g);
    if (layoutReady())
        refreshTurnInfoQuiet();
}

void refreshControlPanel(bool)
{
    if (!classicScreen()) {
        // The framework's button bar shows the options: it is built anew.
        if (const std::shared_ptr<MapPanelButtons> bar = buttonsPanel(); bar != nullptr && bar->visible)
            bar->rebuildButtonPanel();
        repaintAllPanels();
        return;
    }
    if (!layoutReady())
        return;
    // Drawn singly because its picture follows an option, yet it is not in the rows redrawn below.
    drawButton(2);
    if (isGameInPlay()) {
        // The second condition stops at the last row on the panel. Row 7 exists only when 8 are
        // shown, so it has its own test.
        for (int r = 2; r <= 4 && r < controlPanelRows.shown; ++r)
            drawButtonRow(r);
        if (controlPanelRows.shown == 8)
            drawButtonRow(7);
    }
    const ControlPanelGeometry g = controlPanelGeometry();
    // One presentation of the whole panel area covers all the buttons drawn above.
    presentRect(g.left, g.top, kPanelWidth, g.bottom - g.top, false);
}

bool controlPanelClick(bool rightButton)
{
    // The map takes its own clicks first.
    if (clickMapAtCursor(rightButton) != 0) {
        if (cursorInMapArea()) {
            const MapHex hex = hexUnderCursor();
            // In the map area a right click always counts as taken, a left one only on a hex where
            // the side to move has units.
            return rightButton || countHexStackOfSide(hex.column, hex.row, currentSide) != 0;
        }
        // Overwrites the stored pointer, so later tests of cursorPos no longer see the place just
        // clicked.
        cursorPos = LayoutPoint{999, 999};
        return true;
    }
    const ControlPanelGeometry g = controlPanelGeometry();
    // Computed from the stored rows, so the clickable box matches the one last drawn.
    const GaugeBox box = computeGaugeBox(g, controlPanelRows);
    // Holding Shift passes false instead of true. The function does not return here, so the button
    // and box tests still follow.
    if (isGameInPlay() && box.shown && box.framed && cursorIn(g.left, box.top, g.left + kPanelWidth, g.bottom))
        planOrExecuteMoves(!keyHeld(platform::VK_SHIFT), -1);
    const int index = buttonUnderCursor();
    if (index >= 0) {
        if (shellPreferences.soundEffectsMode != kNoSoundAtAll)
            gameHost().playSound("click", 0.0f);
        // The button's action starts only after the mouse button has been let go.
        gameHost().waitMouseRelease();
        if (index == kRevealHqButton) {
            revealHeadquartersToggle();
        } else {
            runPanelButton(index, rightButton);
            // The number is stored only while it is not -1, that is, after a reveal. This breaks
            // the reveal button's alternation and otherwise changes nothing.
            if (lastPanelButton != -1)
                lastPanelButton = index;
        }
    }
    if (programState == kStateDeploymentEditor)
        panel_hook::clickInteractionModeButton(rightButton);
    if (layoutReady() && classicScreen() && cursorIn(unitBoxRect.rect.x, unitBoxRect.rect.y,
                                                     unitBoxRect.rect.x + unitBoxRect.rect.width - 1,
                                                     unitBoxRect.rect.y + unitBoxRect.rect.height - 1))
        unitBoxClick();
    // The click may have changed what lies under the pointer, so the status texts are renewed
    // before returning.
    refreshHoverStatus(nullptr, true);
    // Only a hit on a numbered button gives true; the gauge and the unit box are handled above
    // without affecting the result.
    return index >= 0;
}

bool mainAreaClick(int button)
{
    // A left click in the map area is not taken, so the press can drag the map.
    const bool inMap = cursorInMapArea();
    // The map test has to stay ahead of this call, which can overwrite cursorPos.
    const bool taken = controlPanelClick(button == 1);
    // A left click on an own stack in the map is acted on and still returns false; a right click
    // there returns true.
    return taken && !(inMap && button != 1);
}

void controlPanelHoverTexts(std::string& line1, std::string& line2, const platform::Cursor*& cursor)
{
    // Emptied first because several of the cases below may write nothing.
    line1.clear();
    line2.clear();
    const int index = buttonUnderCursor();
    if (index >= 0)
        panelButtonTexts(index, line1, line2);
    if (programState == kStateDeploymentEditor && inDeploymentModeArea()) {
        line1 = DEPLOY_MODE_HELP;
        // Keeps the index within the deployToolNames entries in use.
        const int mode = std::clamp(interactionMode, 0, kInteractionModes - 1);
        line2 = std::string(CURRENT_DEPLOY_MODE).append(" ").append(text(deployToolNames[mode])).append(".");
    }
    if (classicScreen()) {
        if (isGameInPlay() && cursorIn(hexBoxRect.x, hexBoxRect.y, hexBoxRect.x + hexBoxRect.width - 1,
                                       hexBoxRect.y + hexBoxRect.height - 1))
            turnBoxHoverTexts(line1, line2);
        // The stack test stands last in the condition because it may redraw the unit box, which
        // should happen only with the pointer inside. If it applies, its texts stay.
        if (layoutReady() && cursorIn(unitBoxRect.rect.x, unitBoxRect.rect.y,
                                      unitBoxRect.rect.x + unitBoxRect.rect.width - 1,
                                      unitBoxRect.rect.y + unitBoxRect.rect.height - 1) &&
            !stackHoverTexts(line1, line2))
            unitBoxHoverTexts(line1, line2);
    }
    std::string status;
    std::string detail;
    const platform::Cursor* shape = nullptr;
    // Asked last, so its texts replace those set above. The status goes to line2 and the detail to
    // line1.
    if (layoutReady() && classicScreen() && microviewHoverText(classicMicroview, cursorPos, status, detail, shape)) {
        line2 = status;
        line1 = detail;
        // Without a shape the caller's cursor stays as it was.
        if (shape != nullptr)
            cursor = shape;
    }
}
