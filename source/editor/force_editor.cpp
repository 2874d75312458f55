// The force editor's box: layout, drawing, clicks, keys and leaving.
#include "editor/force_editor.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "base/game_host.h"
#include "base/text_helpers.h"
#include "dialogs/units/equipment_dialog.h"
#include "dialogs/units/unit_value_editing.h"
#include "editor/force_editor_pickers.h"
#include "editor/force_table_commands.h"
#include "engine/formation_clipboard.h"
#include "engine/formation_navigation.h"
#include "engine/undo_snapshot.h"
#include "engine/turn_state.h"
#include "engine/unit_table_edits.h"
#include "equipment/equipment_record.h"
#include "files/scenario_file.h"
#include "fonts/font_table.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/bitmap_sets.h"
#include "graphics/boxes.h"
#include "graphics/button_pictures.h"
#include "graphics/classic_boxes.h"
#include "graphics/equipment_lines.h"
#include "graphics/flag_icons.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_text.h"
#include "graphics/window_state.h"
#include "mapview/classic_info_box.h"
#include "mapview/hover_status.h"
#include "mapview/input_helpers.h"
#include "mapview/map_view_hooks.h"
#include "mapview/unit_counters.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/name_tables.h"
#include "model/name_table_lookup.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/strength_figures.h"
#include "model/unit_table.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/menu_model.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/window_menus.h"
#include "text/menu_commands.h"
#include "ui/alert_dialog.h"
#include "ui/input_prompts.h"

// Lays out, draws and runs the force editor's box: the edited unit on the left and the force,
// formation or weapons screen on the right. openOobEditorPanel places the box, and the rectangle
// functions derive positions from it and from oobScreen for drawing and hit tests alike.
// handleOobEditorClick offers a click to the unit panel and then to the screen shown; edits go
// through change(), moves mostly through navigate(), and refreshOobEditor shows the result.
// currentSide, selectedUnit and selectedFormation have to agree on the force, so switchForce moves
// them together.
int oobScreen = kOobForce;
// Shared by two screens with different meanings: an index into the unit table on the force screen,
// an equipment type on the weapons screen. It has to be reset when either screen is entered from
// another.
int oobListTop = 0;
// The formation slot shown in the first row of the formation screen.
int formationListTop = 0;
// The equipment slot shown in the first row of the unit panel. It goes back to 0 when another unit
// is picked, so that the new list starts at its top.
int equipmentListTop = 0;
// Where exitForceEditor goes, provided the order of battle is complete; the caller sets it before
// opening the editor.
int forceEditorReturnState = kStateMapEditor;

namespace {

// The unit panel's figure lines: nine pixels apart, or the font's height when it is taller, up
// to the room above the equipment list.
constexpr int kFiguresTop = 39;
// A font 8 pixels high still gives a pitch of 9, and one 14 high gives 11, so four lines never
// take more than 44 pixels.
int figurePitch() { return std::clamp(measureText("Ag", SmallFont).height, 9, 11); }

constexpr int kPanelWidth = (kOobBoxWidth - 24) / 2;
constexpr int kPitch = 37;
constexpr int kButton = 25;
constexpr int kField = 136;
constexpr int kFieldHeight = 17;
constexpr int kNameLength = 16;

// Meaningful only while boxOpen is set. The public rectangle functions test that flag and answer
// with an empty rectangle otherwise.
LayoutRect box{};
bool boxOpen = false;

int side() { return currentSide == 1 ? 1 : 0; }
int firstOfForce() { return side() * kUnitsPerForce; }

// An empty rectangle is never hit, so callers need not ask whether an item exists on the screen
// shown. The edges passed on are inclusive: x 100 and width 25 cover 100 to 124.
bool inside(const LayoutRect& r) { return r.width > 0 && cursorInRect(r.x, r.y, r.x + r.width - 1, r.y + r.height - 1); }

int unitPanelX() { return box.x + 12; }
int screenX() { return box.x + kOobBoxWidth / 2; }
// The frame starts 20 below the box's top and is kOobBoxHeight - 52 high; the button row starts 37
// above its lower edge.
int bottomRowY() { return box.y + 20 + (kOobBoxHeight - 52) - 37; }
// Centres seven buttons in the panel: they take 7 * 37 = 259 pixels, so the row starts 129 left of
// the panel's middle.
int unitButtonX() { return unitPanelX() + (kOobBoxWidth - 24) / 4 - 129; }
int listX() { return screenX() + 14; }

LayoutRect buttonAt(int x, int i) { return {x + kPitch * i, bottomRowY(), kButton, kButton}; }

// A selected formation that belongs to the other force, or lies outside the table, counts as none.
// Callers can therefore index the current force's formations with any other result.
int currentFormationIndex()
{
    const int index = formationIndex(selectedFormation);
    return formationForce(selectedFormation) == side() && index >= 0 && index < kFormationsPerForce ? index : kNoFormation;
}
FormationRecord* currentFormation()
{
    const int index = currentFormationIndex();
    return index == kNoFormation ? nullptr : &formationTable[side()][index];
}

void clickFeedback()
{
    gameHost().playSound("click", 0.0f);
    waitMouseRelease();
}

// The selected unit when it is one of the current force's records.
CUnitType* editedUnit()
{
    // A selection left on a unit of the other force gives null, so the panel can neither show nor
    // change it.
    return isUnitInTable(selectedUnit) && unitForce(selectedUnit) == side() ? selectedUnit : nullptr;
}

// A unit without a formation leaves selectedFormation as it was.
void selectWithFormation(CUnitType* unit)
{
    selectedUnit = unit;
    const int formation = formationOfUnit(unit);
    if (formation != kNoFormation)
        selectedFormation = &formationTable[unitForce(unit)][formation];
}

bool isHeadingType(int type)
{
    // The range is tested first because the list passes row numbers that may lie past the table's
    // last type.
    return type >= 0 && type < kEquipmentTypeCount && hasEquipmentFlag(equipmentTable[type], EquipmentFlag::Invalid);
}

std::string equipmentName(int type)
{
    const EquipmentRecord& r = equipmentTable[type];
    return std::string(boundedText(r.NAME, sizeof r.NAME));
}

// ---- drawing ----

platform::DrawContext* dc() { return currentDrawContext(); }

void drawFrame(int x)
{
    if (platform::DrawContext* d = dc())
        drawBox(*d, x, box.y + 20, kPanelWidth, kOobBoxHeight - 52, 2, true);
}

void drawButtonRow(int x, const int* pictures, int count)
{
    for (int i = 0; i < count; ++i)
        drawSmallButton(x + kPitch * i, bottomRowY(), pictures[i], 0, false, true);
}

// Used as a divisor for the movement figures, so a scenario value of 0 or less is raised to 1.
int roadCost() { return std::max(1, scenarioVariables.roadCost); }

void drawUnitRow(int row, CUnitType* unit, bool forceList)
{
    if (!isValidUnit(unit))
        return;
    const LayoutRect name = oobUnitRowNameRect(row);
    // Whole units get a plate and others a plain label. On the force screen this matches the
    // clicks: forceScreenClick passes over units that are not whole.
    const bool whole = isWholeUnit(unit);
    const std::string unitText(unitName(unit));
    if (whole)
        drawCaptionPlate(name.x, name.y, unitText, unit == selectedUnit ? 2 : 0);
    else
        drawLabel(unitText, name.x + 68, name.y + 2, SmallFont);
    // "Divided" takes the place of the formation in the force list and of the figures in the
    // formation list.
    const bool divided = unitStatus(unit) == kStatusDivided;
    if (forceList) {
        const int formation = formationOfUnit(unit);
        const int x = name.x + 136;
        if (divided)
            drawTextAt(0, "Divided", x + 4, name.y + 2, true, SmallFont);
        else if (formation == kNoFormation)
            drawTextAt(0, "[unassigned]", x + 4, name.y + 2, true, SmallFont);
        else if (whole)
            drawCaptionPlate(x, name.y, formationName(&formationTable[unitForce(unit)][formation]), 0);
        else
            drawLabel(formationName(&formationTable[unitForce(unit)][formation]), x + 68, name.y + 2, SmallFont);
        return;
    }
    char figures[64];
    if (divided)
        std::snprintf(figures, sizeof figures, "Divided");
    else
        std::snprintf(figures, sizeof figures, "%d-%d-%d", getUnitDisplayStrength(unit, 1), getUnitDisplayStrength(unit, 4),
                      unit->movementLeft / roadCost());
    drawTextAt(0, figures, name.x + 144, name.y + 2, true, SmallFont);
}

void drawUnitEquipmentList(CUnitType* unit)
{
    // Counts the slots up to the first with a maximum of 0, so a filled slot behind a gap does not
    // lengthen the list.
    int used = 0;
    while (used < kSlotsPerUnit - 1 && unit->slots[used].max != 0)
        ++used;
    // With 15 slots in use the top can go from 0 to 3; with 12 or fewer it stays at 0. This also
    // pulls back a top left over from a unit with a longer list.
    equipmentListTop = std::clamp(equipmentListTop, 0, std::max(0, used - 12));
    for (int row = 0; row < kOobEquipmentRows; ++row) {
        const int slot = equipmentListTop + row;
        if (slot >= kSlotsPerUnit)
            break;
        const EquipmentSlot& s = unit->slots[slot];
        // A slot without a valid type leaves its row blank; the rows below do not move up, so row
        // and slot keep their fixed distance.
        if (!equipmentIndexIsValid(s.type))
            continue;
        const LayoutRect r = oobEquipmentRowRect(row);
        // The last figure is the damaged share in percent: 3 damaged of 12 gives 25. A maximum of
        // 0 gives 0 instead of a division by zero.
        drawEquipmentLine(&equipmentTable[s.type], r.x, r.y, s.number, s.max, s.max > 0 ? 100 * s.damage / s.max : 0);
    }
}

void drawUnitDetails(CUnitType* unit)
{
    computeStrengthScale();
    drawFrame(unitPanelX());
    static constexpr int kUnitButtons[7] = {buttonPicture("previousUnit"), buttonPicture("nextUnit"), buttonPicture("up"),
                                            buttonPicture("down"), buttonPicture("unitData"), buttonPicture("copyUnit"),
                                            buttonPicture("deleteUnit")};
    drawButtonRow(unitButtonX(), kUnitButtons, 7);
    // The frame and the buttons are already drawn here, so the user can still step to a unit when
    // none is selected.
    if (unit == nullptr)
        return;
    // Drawing writes to the unit: both movement fields take the newly computed allowance, so the
    // figure below follows an equipment change at once. A unit without equipment keeps what it
    // had.
    if (unitHasEquipment(unit)) {
        const int allowance = computeUnitMovementAllowance(unit);
        unit->movementLeft = allowance;
        unit->fullMovement = allowance;
    }
    const LayoutRect name = oobUnitNameRect();
    drawCaptionPlate(name.x, name.y, unitName(unit), 0);
    const LayoutRect size = oobUpperRowRect(0);
    // The size picks one of the pictures 200 to 211: size 3 shows 203, and a size outside 0..11
    // shows the nearest end.
    drawSmallButton(size.x, size.y, 200 + std::clamp(unit->size, 0, 11), 0, false, true);
    const LayoutRect colours = oobUpperRowRect(1);
    if (platform::DrawContext* d = dc())
        fillRectColour(*d, colours.x, colours.y, kButton, kButton,
                       static_cast<platform::ColorRef>(unitColorSets[counterScheme(unit->iconId)].mainBackground), true);
    // The cells 2 and 3 show the unit's two counters; a click on them reaches chooseUnitIcon as 0
    // and 1.
    const LayoutRect primary = oobUpperRowRect(2);
    drawUnitCounter(unit, primary.x + 3, primary.y + 3, false, false, 0, false, false);
    const LayoutRect secondary = oobUpperRowRect(3);
    drawUnitCounter(unit, secondary.x + 3, secondary.y + 3, false, false, 0, true, false);
    char line[64];
    const int x = unitButtonX() + 70;
    int y = box.y + kFiguresTop;
    const int pitch = figurePitch();
    // Each call moves y down by one pitch, so the order of the calls is the order of the lines.
    auto figure = [&](const char* label, int value, const char* format) {
        std::snprintf(line, sizeof line, format, label, value);
        drawTextAt(0, line, x, y, true, SmallFont);
        y += pitch;
    };
    figure("Attack", getUnitDisplayStrength(unit, 13), "%s: %d");
    figure("Defend", getUnitDisplayStrength(unit, 4), "%s: %d");
    figure("Movement", unit->movementLeft / roadCost(), "%s: %d");
    static constexpr std::pair<int, const char*> kCapabilities[] = {
        {16, "Supply Level"}, {17, "Traffic Control"}, {9, "RR Repair"}, {8, "Engineering"}};
    // There is room for one capability. The first in the list above with a value over 0 wins, so a
    // unit with both RR Repair and Engineering shows RR Repair; Recon is shown when none has one,
    // even at 0.
    std::pair<int, const char*> capability{7, "Recon"};
    for (const auto& c : kCapabilities)
        if (getUnitDisplayStrength(unit, c.first) > 0) {
            capability = c;
            break;
        }
    figure(capability.second, getUnitDisplayStrength(unit, capability.first), "%s: %d%%");
    drawUnitEquipmentList(unit);
}

void drawOobWeaponsScreen(bool resetTop)
{
    drawFrame(screenX());
    drawLabel("Available Systems", screenX() + kPanelWidth / 2, box.y + 22, SmallFont);
    static constexpr int kButtons[6] = {buttonPicture("listUp"), buttonPicture("listDown"), buttonPicture("unitOrderOfBattle"),
                                        buttonPicture("formationOrderOfBattle"), buttonPicture("switchSides"),
                                        buttonPicture("done")};
    drawButtonRow(oobScreenButtonRect(0).x, kButtons, 6);
    if (resetTop)
        oobListTop = 0;
    // The category jump may go a little further down than the scroll buttons.
    oobListTop = std::clamp(oobListTop, 0, kEquipmentTableSize - kOobWeaponsRows);
    for (int row = 0; row < kOobWeaponsRows; ++row) {
        const int type = oobListTop + row;
        const LayoutRect r = oobWeaponsRowRect(row);
        // Headings are sorted out before the validity test; a type that is neither a heading nor
        // valid leaves its row empty.
        if (isHeadingType(type))
            drawLabel(equipmentName(type), screenX() + kPanelWidth / 2, r.y + 3, SmallFont);
        else if (equipmentIndexIsValid(type))
            drawEquipmentLine(&equipmentTable[type], r.x, r.y, kNameOnlyCount, 0, 0);
    }
}

void drawOobForceScreen(bool centre)
{
    drawFrame(screenX());
    const LayoutRect name = oobScreenNameRect();
    drawCaptionPlate(name.x, name.y, forceName(side()), 0);
    static constexpr int kButtons[7] = {0, buttonPicture("listUp"), buttonPicture("listDown"), buttonPicture("weaponsScreen"),
                                        buttonPicture("formationOrderOfBattle"), buttonPicture("switchSides"),
                                        buttonPicture("done")};
    // Starts at 1 because button 0 has no picture of its own; it is drawn below as an empty button
    // with the force's flag on it.
    for (int i = 1; i < 7; ++i) {
        const LayoutRect r = oobScreenButtonRect(i);
        drawSmallButton(r.x, r.y, kButtons[i], 0, false, true);
    }
    const LayoutRect flag = oobScreenButtonRect(0);
    drawSmallButton(flag.x, flag.y, 0, 0, false, true);  // the flag is the face
    drawFlagIcon(forceNames[side()].flag, flag.x, flag.y + 5, false);
    const int first = firstOfForce();
    if (centre && editedUnit() != nullptr)
        oobListTop = getUnitIndex(selectedUnit) - kOobForceRows / 2;
    // The top may come within half a screen of the force's end. The rows past the last record then
    // stay empty, since oobForceRowUnit returns null for them.
    oobListTop = std::clamp(oobListTop, first, first + kUnitsPerForce - kOobForceRows / 2);
    for (int row = 0; row < kOobForceRows; ++row)
        drawUnitRow(row, oobForceRowUnit(row), true);
}

void drawOobFormationScreen(bool resetTop)
{
    if (resetTop)
        formationListTop = 0;
    drawFrame(screenX());
    // Without a current formation the name plate is drawn empty and the support scope is left out,
    // but the buttons stay usable.
    FormationRecord* formation = currentFormation();
    const LayoutRect name = oobScreenNameRect();
    drawCaptionPlate(name.x, name.y, formation != nullptr ? formationName(formation) : "", 0);
    const LayoutRect scope = oobSupportScopeRect();
    if (formation != nullptr)
        drawCaptionPlate(scope.x, scope.y, nameOrEmpty(forceEditorSupportScopeNames, formation->supportScope), 0);
    static constexpr int kButtons[7] = {buttonPicture("previousFormation"), buttonPicture("nextFormation"),
                                        buttonPicture("unitOrderOfBattle"), buttonPicture("weaponsScreen"),
                                        buttonPicture("veteran"), buttonPicture("supplySources"), buttonPicture("done")};
    drawButtonRow(oobScreenButtonRect(0).x, kButtons, 7);
    const LayoutRect top = oobFormationScrollRect(0);
    const LayoutRect bottom = oobFormationScrollRect(1);
    drawSmallButton(top.x, top.y, buttonPicture("up"), 0, false, true);
    drawSmallButton(bottom.x, bottom.y, buttonPicture("down"), 0, false, true);
    for (int row = 0; row < kOobFormationRows; ++row)
        drawUnitRow(row, oobFormationRowUnit(row), false);
}

// ---- undo rules ----

void change() { saveUndoSnapshot(); }
// Ends the chance to undo, so an edit can be taken back only until the next step of this kind. An
// edit calls change() instead, before its first write, so that the snapshot holds the old values.
void navigate() { undoAvailable = 0; }

// ---- the unit panel ----

void askUnitData(CUnitType* unit)
{
    // Taken before the question, so the snapshot exists even when the answer is Cancel.
    change();
    const int answer = showAlertDialog("Unit Data", "Which item|do you wish|to modify?", 0,
                                       {"Readiness", "Supply Level", "Proficiency", "Range", "Cancel"});
    editUnitValue(unit, answer);
}

void askName(const char* title, const char* prompt, char* field, std::size_t size)
{
    std::string buffer(boundedText(field, size));
    promptForText(title, prompt, buffer, kNameLength);
    copyBoundedText(field, size, cutOnWholeCharacter(buffer, kNameLength));
}

// Returns true when the click was used, which keeps the screen on the right from seeing it. The
// seven buttons are tested first and work without a unit; everything below them needs one.
bool unitPanelClick(bool right)
{
    CUnitType* unit = editedUnit();
    static constexpr int kPictures[7] = {buttonPicture("previousUnit"), buttonPicture("nextUnit"), buttonPicture("up"),
                                         buttonPicture("down"), buttonPicture("unitData"), buttonPicture("copyUnit"),
                                         buttonPicture("deleteUnit")};
    for (int i = 0; i < 7; ++i) {
        const LayoutRect r = oobUnitButtonRect(i);
        if (!inside(r))
            continue;
        // The scroll buttons skip hitIconButton and the refresh: their own loop runs while the
        // mouse button is held, and redraws and presents at each step.
        if (i == 2 || i == 3) {
            navigate();
            scrollUnitEquipmentList(i == 2 ? -1 : 1, right);
            return true;
        }
        hitIconButton(r.x, r.y, kPictures[i], true);
        switch (i) {
        case 0: navigate(); stepUnit(-1); break;
        case 1: navigate(); stepUnit(1); break;
        case 4:
            if (unit != nullptr)
                askUnitData(unit);
            break;
        case 5:
        case 6:
            // The break leaves only the switch: a refused copy or delete keeps the earlier undo,
            // and the editor is still refreshed.
            if (unit == nullptr || !checkDividedUnits(true))
                break;
            change();
            if (i == 5)
                copyUnit();
            else
                deleteUnit(unit);
            break;
        default: break;
        }
        refreshOobEditor();
        return true;
    }
    if (unit == nullptr)
        return false;
    const bool whole = isWholeUnit(unit);
    // Size, colours, counters and equipment can be changed on whole units only. The name further
    // down has a wider condition.
    if (whole) {
        for (int item = 0; item < 4; ++item) {
            const LayoutRect r = oobUpperRowRect(item);
            if (!inside(r))
                continue;
            clickFeedback();
            change();
            switch (item) {
            case 0: chooseUnitSize(unit); break;
            case 1: setUnitColors(unit); break;
            default: chooseUnitIcon(unit, item - 2); break;
            }
            refreshOobEditor();
            return true;
        }
        for (int row = 0; row < kOobEquipmentRows; ++row) {
            // The slot is -1 for a row without valid equipment, so a click there is left for the
            // tests that follow.
            const int slot = oobEquipmentRowSlot(row);
            if (slot < 0 || !inside(oobEquipmentRowRect(row)))
                continue;
            const LayoutRect r = oobEquipmentRowRect(row);
            clickClassicButton(r.x, r.y, r.width, r.height, true);
            // The right button only shows the equipment's card and returns before change(), so the
            // undo stays as it was.
            if (right) {
                showEquipmentDialog(&equipmentTable[unit->slots[slot].type]);
                return true;
            }
            change();
            setEquipmentCount(unit, slot, false);
            rebuildUnitFormationIndex();
            refreshOobEditor();
            return true;
        }
    }
    if (inside(oobUnitNameRect()) && (whole || debugStatusMessages)) {
        clickFeedback();
        // The right button does nothing on the name but still counts as used, so the click goes no
        // further.
        if (right)
            return true;
        change();
        askName("Unit Name", "Please type a new unit name", unit->name, sizeof unit->name);
        refreshOobEditor();
        return true;
    }
    return false;
}

// ---- the formation screen ----

bool formationScreenClick(bool right)
{
    for (int which = 0; which < 2; ++which)
        if (inside(oobFormationScrollRect(which))) {
            navigate();
            scrollFormationUnitList(which == 0 ? -1 : 1, right);
            return true;
        }
    static constexpr int kPictures[7] = {buttonPicture("previousFormation"), buttonPicture("nextFormation"),
                                         buttonPicture("unitOrderOfBattle"), buttonPicture("weaponsScreen"),
                                         buttonPicture("veteran"), buttonPicture("supplySources"), buttonPicture("done")};
    for (int i = 0; i < 7; ++i) {
        const LayoutRect r = oobScreenButtonRect(i);
        if (!inside(r))
            continue;
        hitIconButton(r.x, r.y, kPictures[i], true);
        switch (i) {
        case 0: navigate(); stepFormation(-1); break;
        case 1: navigate(); stepFormation(1); break;
        case 2: navigate(); oobScreen = kOobForce; oobListTop = firstOfForce(); break;
        case 3: navigate(); oobScreen = kOobWeapons; oobListTop = 0; break;
        case 4:
        case 5:
            // Without a current formation both buttons change nothing and keep the undo. Button 4
            // asks for item 1, the proficiency, and button 5 for item 2, the supply.
            if (currentFormationIndex() != kNoFormation) {
                change();
                editFormationValue(currentFormationIndex(), i == 4 ? 1 : 2);
            }
            break;
        // Returns without a refresh, because exitForceEditor has closed the box.
        default: navigate(); exitForceEditor(); return true;
        }
        refreshOobEditor();
        return true;
    }
    FormationRecord* formation = currentFormation();
    if (formation != nullptr && inside(oobScreenNameRect())) {
        clickFeedback();
        if (right) {
            map_view_hook::openFormationDialog(formation);
            return true;
        }
        change();
        askName("Formation Name", "Please type a new formation name", formation->name, sizeof formation->name);
        refreshOobEditor();
        return true;
    }
    if (formation != nullptr && inside(oobSupportScopeRect())) {
        clickFeedback();
        navigate();
        // Each click goes one step through 0, 1, 2, 3 and back to 0; a stored value outside 0..2
        // also leads to 0.
        formation->supportScope = formation->supportScope >= 0 && formation->supportScope < 3 ? formation->supportScope + 1 : 0;
        refreshOobEditor();
        return true;
    }
    for (int row = 0; row < kOobFormationRows; ++row) {
        CUnitType* unit = oobFormationRowUnit(row);
        const LayoutRect name = oobUnitRowNameRect(row);
        // The row answers over its name and the figures beside it, 2 * 136 = 272 pixels, though
        // the name's rectangle covers only the first half.
        if (unit == nullptr || !cursorInRect(name.x, name.y, name.x + 2 * kField - 1, name.y + kFieldHeight - 1))
            continue;
        clickFeedback();
        if (right) {
            map_view_hook::openUnitDialog(unit);
            return true;
        }
        // selectedFormation needs no change here, since the rows show units of the formation
        // already current.
        selectedUnit = unit;
        equipmentListTop = 0;
        refreshOobEditor();
        return true;
    }
    return false;
}

// ---- the weapons screen ----

bool weaponsScreenClick(bool right)
{
    static constexpr int kPictures[6] = {buttonPicture("listUp"), buttonPicture("listDown"), buttonPicture("unitOrderOfBattle"),
                                         buttonPicture("formationOrderOfBattle"), buttonPicture("switchSides"),
                                         buttonPicture("done")};
    for (int i = 0; i < 6; ++i) {
        const LayoutRect r = oobScreenButtonRect(i);
        if (!inside(r))
            continue;
        // Scrolling returns before navigate(), so unlike the other buttons of this screen it keeps
        // the undo.
        if (i < 2) {
            scrollWeaponsList(i == 0 ? -1 : 1, right);
            return true;
        }
        hitIconButton(r.x, r.y, kPictures[i], true);
        navigate();
        switch (i) {
        case 2: oobScreen = kOobForce; oobListTop = firstOfForce(); break;
        case 3: oobScreen = kOobFormation; break;
        case 4: switchForce(); break;
        default: exitForceEditor(); return true;
        }
        refreshOobEditor();
        return true;
    }
    for (int row = 0; row < kOobWeaponsRows; ++row) {
        const int type = oobWeaponsRowType(row);
        const LayoutRect r = oobWeaponsRowRect(row);
        // Row numbers without a valid type are passed over here, which leaves clicks on headings
        // and blanks for the category jump below.
        if (type < 0 || !inside(r))
            continue;
        clickClassicButton(r.x, r.y, r.width, r.height, true);
        if (right) {
            // The designer's card: its "Edit Equipment" leads on to this type's editor.
            equipmentEditorLaunch = true;
            // The dialog call takes no arguments: the type clicked goes to it through these two
            // globals, which therefore have to be set first.
            equipmentEditIndex = type;
            showEquipmentDialogFromEditor();
            return true;
        }
        change();
        // The empty record past the last unit becomes a unit here.
        addEquipmentToSelectedUnit(type);
        refreshOobEditor();
        return true;
    }
    // Reached when no row took the click: on a heading or a blank, or to the right of the rows,
    // which are only 55 pixels wide. Tested before the rows, this larger rectangle would take
    // their clicks.
    if (inside(oobWeaponsListRect())) {
        clickFeedback();
        jumpToSystemCategory();
        refreshOobEditor();
        return true;
    }
    return false;
}

// ---- the force screen ----

void forceNameClick()
{
    change();
    ForceRecord& force = forceNames[side()];
    std::string buffer(forceName(side()));
    promptForText("Force Name", "Please type a new force name", buffer, kNameLength);
    buffer = cutOnWholeCharacter(buffer, kNameLength);
    copyBoundedText(force.name, kUnitNameSize, buffer);
    // The name is kept twice, in the force record and in the scenario's header, and both have to
    // change together.
    ScenarioHeader& header = scenarioFile.header;
    char* shortName = side() == 0 ? header.forceName1 : header.forceName2;
    // Both header fields are written with the size of forceName1, so the two have to stay equally
    // long.
    copyBoundedText(shortName, sizeof header.forceName1, buffer);
}

void unitNameColumnClick(CUnitType* unit, bool right)
{
    // The left button selects the unit and its formation, and starts its equipment list at the
    // top.
    if (!right) {
        change();
        selectWithFormation(unit);
        equipmentListTop = 0;
        return;
    }
    if (!checkDividedUnits(true))
        return;
    navigate();
    // The clipboard's state decides what the right button does: with nothing held the unit is cut,
    // and the next right click on a name puts the held unit in there.
    if (unitClipboardFull())
        insertUnitFromClipboard(unit);
    else
        cutUnit(unit);
}

void formationColumnClick(CUnitType* unit, bool right)
{
    // Asked before anything is selected or saved, so a refusal leaves selection and undo
    // untouched.
    if (!checkDividedUnits(true))
        return;
    const int formation = formationOfUnit(unit);
    if (!right) {
        // The left button works as a switch: a unit without a formation is given one after a
        // question, a unit in a formation is taken out of it.
        if (formation == kNoFormation) {
            change();
            assignUnitAsking(unit);
            return;
        }
        // Selected before the check below, which is given no formation of its own. The selection
        // stays even when the check fails and the unit keeps its place.
        selectedFormation = &formationTable[side()][formation];
        if (formationHasNoDividedUnit()) {
            change();
            unassignUnit(unit);
        }
        return;
    }
    // A paste onto a unit of no formation has nowhere to go: it is ignored.
    if (formation == kNoFormation)
        return;
    selectedFormation = &formationTable[side()][formation];
    navigate();
    // Without a paste target, or with an empty clipboard, the right button cuts; otherwise it
    // pastes. The cut needs a formation with an equipped unit and none divided.
    if (pasteTargetFormation() == kNoFormation || clipboardUnitCount() == 0) {
        if (formationHasEquippedUnit(side(), formation) && formationHasNoDividedUnit()) {
            cutCurrentFormation();
            // The cut may leave no paste target, so the menu item follows what the cut has
            // produced.
            enablePasteFormation(pasteTargetFormation() != kNoFormation);
        }
        return;
    }
    pasteFormation();
    enablePasteFormation(false);
}

bool forceScreenClick(bool right)
{
    static constexpr int kPictures[7] = {0, buttonPicture("listUp"), buttonPicture("listDown"),
                                         buttonPicture("weaponsScreen"), buttonPicture("formationOrderOfBattle"),
                                         buttonPicture("switchSides"), buttonPicture("done")};
    for (int i = 0; i < 7; ++i) {
        const LayoutRect r = oobScreenButtonRect(i);
        if (!inside(r))
            continue;
        // The list buttons run their own held-button loop and return before navigate() or a
        // refresh.
        if (i == 1 || i == 2) {
            scrollForceUnitList(i == 1 ? -1 : 1, right);
            return true;
        }
        hitIconButton(r.x, r.y, kPictures[i], true);
        switch (i) {
        case 0: change(); chooseForceFlag(side()); break;
        case 3: navigate(); oobScreen = kOobWeapons; oobListTop = 0; break;
        case 4: navigate(); oobScreen = kOobFormation; break;
        case 5: navigate(); switchForce(); break;
        default: navigate(); exitForceEditor(); return true;
        }
        refreshOobEditor();
        return true;
    }
    if (inside(oobScreenNameRect())) {
        clickFeedback();
        // Only the left button renames; the right one is used up here without an effect.
        if (!right)
            forceNameClick();
        refreshOobEditor();
        return true;
    }
    for (int row = 0; row < kOobForceRows; ++row) {
        CUnitType* unit = oobForceRowUnit(row);
        // Rows of units that are not whole do not react, in either column.
        if (unit == nullptr || !isWholeUnit(unit))
            continue;
        const bool nameColumn = inside(oobUnitRowNameRect(row));
        if (!nameColumn && !inside(oobUnitRowFormationRect(row)))
            continue;
        clickFeedback();
        if (nameColumn)
            unitNameColumnClick(unit, right);
        else
            formationColumnClick(unit, right);
        refreshOobEditor();
        return true;
    }
    return false;
}

// ---- held-button scrolling ----

bool buttonUpQueued()
{
    // The messages stay in the queue, so this can be asked at every step and gives the same answer
    // until they are taken out. Both buttons are looked for, since the right one scrolls by pages.
    platform::Message message;
    return platform::peekMessage(message, platform::WindowHandle::none, platform::WM_LBUTTONUP, platform::WM_LBUTTONUP,
                                 platform::PM_NOREMOVE) ||
           platform::peekMessage(message, platform::WindowHandle::none, platform::WM_RBUTTONUP, platform::WM_RBUTTONUP,
                                 platform::PM_NOREMOVE);
}

// Moves `top` by `step` until a button-up is waiting in the queue, redrawing after each change and
// sleeping between steps. `top` is a reference, so the caller's global is up to date when `redraw`
// reads it.
template <typename Redraw>
void scrollWhileHeld(int& top, int step, int low, int high, bool fast, Redraw redraw)
{
    // Bounded: a button-up that never comes (a lost capture) must not hang the editor.
    constexpr int kMostSteps = 100000;
    // With the capture set, a button released outside the window is still reported to it; without
    // it the loop would miss that release.
    platform::setCapture(mainWindow);
    // The first wait is 200 ms, long enough for a short click to move one step; nextScrollWait
    // shortens it as the button stays down.
    int wait = 200;
    for (int steps = 0; steps < kMostSteps && !buttonUpQueued(); ++steps) {
        // A short list may bring a high limit below the low one, and std::clamp requires them in
        // order. Raising it to `low` means such a list does not move.
        const int next = std::clamp(top + step, low, std::max(low, high));
        // At the end of the list nothing is redrawn, but the loop goes on waiting for the release.
        if (next != top) {
            top = next;
            redraw();
            presentScreen(true, false);
        }
        platform::sleepMs(static_cast<std::uint32_t>(wait));
        wait = nextScrollWait(wait, fast);
    }
    flushUserMessages();
    platform::releaseCapture();
}

// With no equipped unit it gives the index just before the force's first record, so adding 1 gives
// that first record.
int lastEquippedIndex(int force)
{
    for (int i = (force + 1) * kUnitsPerForce - 1; i >= force * kUnitsPerForce; --i)
        if (unitHasEquipment(unitAt(i)))
            return i;
    return force * kUnitsPerForce - 1;
}

}  // namespace

// ---- layout ----

LayoutRect oobEditorBox() { return boxOpen ? box : LayoutRect{}; }
void closeOobEditorBox()
{
    // From here on the rectangle functions return empty rectangles and redrawOobEditor does
    // nothing.
    boxOpen = false;
    setClassicInfoBoxRect({});
}

LayoutRect oobUnitButtonRect(int button)
{
    return boxOpen && button >= 0 && button < 7 ? buttonAt(unitButtonX(), button) : LayoutRect{};
}

int oobScreenButtonCount() { return oobScreen == kOobWeapons ? 6 : 7; }

LayoutRect oobScreenButtonRect(int button)
{
    if (!boxOpen || button < 0 || button >= oobScreenButtonCount())
        return {};
    switch (oobScreen) {
    // Six buttons take 6 * 37 = 222 pixels, so this row starts 111 left of the panel's middle; the
    // seven of the other screens start about 129 left of it.
    case kOobWeapons: return buttonAt(screenX() + (kOobBoxWidth - 24) / 4 - 111, button);
    case kOobForce: return buttonAt(screenX() + (kPanelWidth - 259) / 2, button);
    default: return buttonAt(screenX() + (kOobBoxWidth - 24) / 4 - 129, button);
    }
}

LayoutRect oobUnitNameRect()
{
    return boxOpen ? LayoutRect{unitPanelX() + (kPanelWidth - kField) / 2, box.y + 22, kField, kFieldHeight} : LayoutRect{};
}

LayoutRect oobScreenNameRect()
{
    if (!boxOpen || oobScreen == kOobWeapons)
        return {};
    const int x = screenX() + (kPanelWidth - kField) / 2;
    // The formation screen shares the line with its support scope field.
    return {oobScreen == kOobFormation ? x - kField / 2 : x, box.y + 22, kField, kFieldHeight};
}

LayoutRect oobSupportScopeRect()
{
    if (!boxOpen || oobScreen != kOobFormation)
        return {};
    LayoutRect r = oobScreenNameRect();
    // The name was moved left by half a field, 68 pixels, so the two fields side by side are
    // centred together.
    r.x += kField;
    return r;
}

LayoutRect oobUpperRowRect(int item)
{
    // Offsets from the unit button row. The space between the second item, ending at 62, and the
    // third at 201 holds the figure lines, which start at 70.
    static constexpr int kOffsets[4] = {0, 37, 201, 232};
    static constexpr int kSizes[4] = {25, 25, 31, 31};
    if (!boxOpen || item < 0 || item > 3)
        return {};
    return {unitButtonX() + kOffsets[item], box.y + 46, kSizes[item], kSizes[item]};
}

LayoutRect oobEquipmentRowRect(int row)
{
    if (!boxOpen || row < 0 || row >= kOobEquipmentRows)
        return {};
    // Beside the weapons screen the list lines up with its rows, unless the four figure lines
    // above it need more room in the font shown.
    const int top = oobScreen == kOobWeapons ? std::max(75, kFiguresTop + 4 * figurePitch()) : 84;
    // Beside the weapons screen a pitch of 9 gives 39 + 36 = 75 and one of 11 gives 83, so the
    // list starts below the last figure line.
    return {box.x + 26, box.y + top + 20 * row, 55, 20};
}

LayoutRect oobUnitRowNameRect(int row)
{
    const int rows = oobScreen == kOobFormation ? kOobFormationRows : kOobForceRows;
    if (!boxOpen || oobScreen == kOobWeapons || row < 0 || row >= rows)
        return {};
    return {listX(), box.y + 44 + 17 * row, kField, kFieldHeight};
}

LayoutRect oobUnitRowFormationRect(int row)
{
    if (oobScreen != kOobForce)
        return {};
    LayoutRect r = oobUnitRowNameRect(row);
    // An empty rectangle is not moved, so it stays entirely zero.
    if (r.width > 0)
        r.x += kField;
    return r;
}

LayoutRect oobWeaponsRowRect(int row)
{
    if (!boxOpen || oobScreen != kOobWeapons || row < 0 || row >= kOobWeaponsRows)
        return {};
    return {listX(), box.y + 35 + 20 * row, 55, 20};
}

LayoutRect oobWeaponsListRect()
{
    if (!boxOpen || oobScreen != kOobWeapons)
        return {};
    return {listX(), box.y + 35, kPanelWidth - 28, 20 * kOobWeaponsRows};
}

LayoutRect oobFormationScrollRect(int which)
{
    if (!boxOpen || oobScreen != kOobFormation || which < 0 || which > 1)
        return {};
    return {listX() + 240, box.y + 44 + (which == 0 ? 0 : 267), kButton, kButton};
}

CUnitType* oobForceRowUnit(int row)
{
    if (row < 0 || row >= kOobForceRows)
        return nullptr;
    const int index = oobListTop + row;
    // Keeps the rows near the end of the list from showing records of the other force, which share
    // the same table.
    if (index < firstOfForce() || index >= firstOfForce() + kUnitsPerForce)
        return nullptr;
    CUnitType* unit = unitAt(index);
    return isValidUnit(unit) ? unit : nullptr;
}

CUnitType* oobFormationRowUnit(int row)
{
    const FormationRecord* formation = currentFormation();
    const int slot = formationListTop + row;
    if (formation == nullptr || row < 0 || row >= kOobFormationRows || slot < 0 || slot >= kUnitsPerFormation)
        return nullptr;
    CUnitType* unit = unitAt(formation->units[slot]);
    // A formation slot that names a unit of the other force is treated as empty.
    return isValidUnit(unit) && unitForce(unit) == side() ? unit : nullptr;
}

int oobWeaponsRowType(int row)
{
    if (row < 0 || row >= kOobWeaponsRows)
        return -1;
    const int type = oobListTop + row;
    return equipmentIndexIsValid(type) ? type : -1;
}

int oobEquipmentRowSlot(int row)
{
    const CUnitType* unit = editedUnit();
    const int slot = equipmentListTop + row;
    if (unit == nullptr || row < 0 || row >= kOobEquipmentRows || slot < 0 || slot >= kSlotsPerUnit)
        return -1;
    return equipmentIndexIsValid(unit->slots[slot].type) ? slot : -1;
}

CUnitType* oobEditedUnit() { return editedUnit(); }
FormationRecord* oobCurrentFormation() { return currentFormation(); }

// ---- the box ----

void openOobEditorPanel()
{
    int x = 0;
    int y = 0;
    int width = kOobBoxWidth;
    int height = kOobBoxHeight;
    // Has to come before `box` is filled, which takes its position and size from these variables
    // after the call.
    openPopupBox("FORCE EDITOR", x, y, width, height);
    box = {x, y, width, height};
    // Must be set before the redraw below, which does nothing while the box counts as closed.
    boxOpen = true;
    setClassicInfoBoxRect(box);
    equipmentListTop = 0;
    redrawOobEditor();
}

void redrawOobEditor()
{
    if (!boxOpen)
        return;
    switch (oobScreen) {
    case kOobWeapons: drawOobWeaponsScreen(false); break;
    case kOobFormation: drawOobFormationScreen(false); break;
    default:
        // An unknown screen number is corrected in the variable itself, so the rectangle functions
        // and the click handler agree with what is drawn.
        oobScreen = kOobForce;
        drawOobForceScreen(false);
        break;
    }
    drawUnitDetails(editedUnit());
}

void refreshOobEditor()
{
    // Commands from elsewhere call this too; outside the force editor it draws nothing.
    if (programState != kStateForceEditor)
        return;
    redrawOobEditor();
    presentScreen(true, false);
    updateHoverStatus(0, true);
}

bool handleOobEditorClick(bool rightButton)
{
    if (!boxOpen)
        return false;
    // `taken` also covers a change of screen: a handler may set oobScreen, and without it the same
    // click would be offered to the new screen as well.
    bool taken = unitPanelClick(rightButton);
    if (!taken && oobScreen == kOobFormation)
        taken = formationScreenClick(rightButton);
    if (!taken && oobScreen == kOobWeapons)
        taken = weaponsScreenClick(rightButton);
    if (!taken && oobScreen == kOobForce)
        taken = forceScreenClick(rightButton);
    // Done after every click while the box is open, also after one that nothing used.
    refreshMovementAllowances();
    return taken;
}

// ---- selection and values ----

void stepUnit(int delta)
{
    const int first = firstOfForce();
    // Without a unit of this force selected, the step is counted from the force's first record.
    const int from = isUnitInTable(selectedUnit) && unitForce(selectedUnit) == side() ? getUnitIndex(selectedUnit) : first;
    const int to = std::clamp(from + delta, first, first + kUnitsPerForce - 1);
    CUnitType* next = unitAt(to);
    // One step past the last valid unit is allowed, which selects the empty record where
    // addEquipmentToSelectedUnit can start a unit. A second step finds both records invalid and
    // stays.
    if (!isValidUnit(next) && !isValidUnit(unitAt(from)))
        return;
    selectWithFormation(next);
    equipmentListTop = 0;
}

void stepFormation(int delta)
{
    const int from = currentFormationIndex() == kNoFormation ? 0 : currentFormationIndex();
    const int to = std::clamp(from + delta, 0, kFormationsPerForce - 1);
    // A formation without an equipped unit stops the step; it is not skipped, so formations behind
    // such a gap are not reached this way.
    if (formationHasEquippedUnit(side(), to))
        selectedFormation = &formationTable[side()][to];
}

void editFormationValue(int formation, int item)
{
    FormationRecord* record = formationAt(side(), formation);
    if (record == nullptr || (item != 1 && item != 2))
        return;
    // Supply is asked within 0..100, proficiency within 1..100, and the latter's present value is
    // brought into that range before it is offered.
    const bool supply = item == 2;
    char title[96];
    std::snprintf(title, sizeof title, "%s - %s", std::string(formationName(record)).c_str(), supply ? "supply" : "proficiency");
    constexpr const char* kPrompt = "Please enter a number using the keyboard.";
    if (supply)
        setFormationSupply(record, promptForNumber(title, kPrompt, formationSupplyValue(record), 0, 100));
    else
        record->proficiency = promptForNumber(title, kPrompt, std::clamp(record->proficiency, 1, 100), 1, 100);
}

void switchForce()
{
    // The cut units left the table with the cut: dropping the clipboard drops them.
    if (pasteTargetFormation() != kNoFormation) {
        // Looked up while currentSide still names the force that was cut from, and before the
        // clipboard that knows the target is dropped. Emptying the slots keeps the formation from
        // naming units no longer in the table.
        if (FormationRecord* cut = formationAt(side(), pasteTargetFormation()))
            std::fill(std::begin(cut->units), std::end(cut->units), kNoUnit);
        dropFormationClipboard();
    }
    if (unitClipboardFull())
        clearUnitClipboard();
    currentSide = side() == 0 ? 1 : 0;
    // Both selections move to the new force together; left on the old one, they would count as no
    // unit and no formation for this side.
    selectedUnit = unitAt(firstOfForce());
    selectedFormation = &formationTable[side()][0];
    // Only the force screen's list depends on the side. The weapons list is the same for both and
    // keeps its place.
    oobListTop = oobScreen == kOobForce ? firstOfForce() : oobListTop;
    enablePasteFormation(false);
    rebuildUnitFormationIndex();
}

void exitForceEditor()
{
    load3dBaseBitmaps();
    // An incomplete order of battle leads back to the map editor, wherever the force editor was
    // entered from.
    const int returnTo = orderOfBattleIsComplete() ? forceEditorReturnState : kStateMapEditor;
    sortFormationsByFirstUnit();
    int command = 0;
    switch (returnTo) {
    case kStatePlay: command = command_id::goToGame; break;
    case kStateMapEditor: command = command_id::goToEditor; break;
    case kStateDeploymentEditor: command = command_id::deploymentEditor; break;
    default: break;
    }
    // Posted, not run at once: the change of screen comes after this function has closed the box
    // and the click has been finished. A return state not listed above posts nothing.
    if (command != 0)
        platform::postMessage(mainWindow, platform::WM_COMMAND, static_cast<std::uintptr_t>(command));
    refreshMovementAllowances();
    closeOobEditorBox();
    platform::invalidateWindow(mainWindow);
}

void enablePasteFormation(bool on)
{
    // Without a menu on the window there is nothing to enable, and the call passes quietly.
    if (std::shared_ptr<platform::Menu> menu = platform::windowMenu(mainWindow))
        menu->enableItem(command_id::pasteFormation, on);
}


// ---- scrolling ----

int nextScrollWait(int wait, bool fast)
{
    // From 200 the wait falls by 5 a step and reaches 100 after 20 steps. A fast list then goes on
    // by 10 a step down to 10, nine steps more; the others stay at 100.
    if (wait > 100)
        return std::max(100, wait - 5);
    if (fast && wait > 10)
        return std::max(10, wait - 10);
    return wait;
}

void scrollFormationUnitList(int direction, bool page)
{
    const int force = side();
    const int formation = currentFormationIndex();
    const int live = formation == kNoFormation ? 0 : formationUnitCount(force, formation);
    // With 20 units the top can reach 20 - 16 = 4; with 16 or fewer the limit is 0 or below and
    // the list does not move. The right button asks for 16 rows at once, cut to the same limit.
    scrollWhileHeld(formationListTop, direction * (page ? 16 : 1), 0, std::min(live - 16, 16), false, [] {
        drawOobFormationScreen(false);
    });
}

void scrollUnitEquipmentList(int direction, bool page)
{
    // The limit of 12 does not depend on the unit; the clamp made while drawing brings the top
    // back to what its list allows.
    scrollWhileHeld(equipmentListTop, direction * (page ? 13 : 1), 0, 12, false, [] { drawUnitDetails(editedUnit()); });
}

void scrollForceUnitList(int direction, bool page)
{
    const int first = firstOfForce();
    // The furthest top puts the last equipped unit in the bottom row. A force with fewer units
    // than rows would give a top before its first record, so the limit is raised to that record.
    const int high = std::max(first, std::min(first + kUnitsPerForce + 1 - kOobForceRows,
                                              lastEquippedIndex(side()) + 1 - kOobForceRows));
    scrollWhileHeld(oobListTop, direction * (page ? kOobForceRows : 1), first, high, true,
                    [] { drawOobForceScreen(false); });
}

void scrollWeaponsList(int direction, bool page)
{
    scrollWhileHeld(oobListTop, direction * (page ? kOobWeaponsRows : 1), 0, 4993 - kOobWeaponsRows, false,
                    [] { drawOobWeaponsScreen(false); });
}

std::string cutOnWholeCharacter(std::string text, std::size_t most)
{
    if (text.size() <= most)
        return text;
    // `end` is the first byte to go. With `most` 16 and a two-byte character at 15 and 16, the
    // byte at 16 is a continuation, so the cut moves back to 15 and drops the character whole.
    std::size_t end = most;
    // A continuation byte at the cut belongs to a character the cut would split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}
