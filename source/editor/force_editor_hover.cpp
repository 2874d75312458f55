// The force editor's two status texts for the mouse: the box, the unit panel and the current
// screen's buttons, fields and rows.
#include "editor/force_editor_hover.h"

#include <cstdio>
#include <string>

#include "base/text_helpers.h"
#include "editor/force_editor.h"
#include "engine/formation_clipboard.h"
#include "engine/unit_table_edits.h"
#include "equipment/equipment_record.h"
#include "graphics/game_cursors.h"
#include "graphics/window_state.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

// Turns the mouse position into the editor's two status texts and the cursor to show.
// forceEditorHoverTexts clears both strings, turns away positions outside the box, sets a general
// text, then asks the unit panel and, only if that half took nothing, the helper for the screen in
// oobScreen. The helpers test cursorPos against the layout rectangles from specific to general and
// stop at the first hit. A string a helper does not assign keeps what the caller put there, so the
// general text survives until something better replaces it.
bool over(const LayoutRect& r)
{
    return r.width > 0 && cursorPos.x >= r.x && cursorPos.x < r.x + r.width && cursorPos.y >= r.y &&
           cursorPos.y < r.y + r.height;
}

// Each half is (612 - 24) / 2 = 294 wide and 412 - 52 = 360 high. The left half starts 12 into the
// box and the right one 306 into it, so they meet at 306 without overlapping.
bool overPanel(int x)
{
    const LayoutRect box = oobEditorBox();
    return over({x, box.y + 20, (kOobBoxWidth - 24) / 2, kOobBoxHeight - 52});
}

// The result is cut to kTextSize - 1 characters by snprintf. The arguments must match the pattern
// by hand, and strings go in as c_str() of temporaries, which live until the calling expression
// ends.
template <typename... Args>
std::string format(const char* pattern, Args... args)
{
    char text[kTextSize];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// Whole steps at road cost, rounded down: 25 left at a road cost of 10 shows 2. A road cost of
// zero or less counts as 1, which keeps the division defined.
int movement(const CUnitType* unit) { return unit->movementLeft / (scenarioVariables.roadCost > 0 ? scenarioVariables.roadCost : 1); }

// The name is read no further than its field's size, and the copy gives callers a terminated
// string for format.
std::string equipmentText(int type)
{
    const EquipmentRecord& r = equipmentTable[type];
    return std::string(boundedText(r.NAME, sizeof r.NAME));
}

constexpr const char* kDividedRefusal = "Not allowed due to divided unit in oob.";
constexpr const char* kExit = "Click here to exit the force editor.";
constexpr const char* kSwitch = "Click here to switch forces.";

// True stops the search; false sends the caller on to the right half. The buttons and the upper
// row have help even when no unit is being edited.
bool unitPanelHelp(std::string& first, std::string& second)
{
    CUnitType* unit = oobEditedUnit();
    static const char* const kButtons[7] = {
        "Click here to go to previous unit.", "Click here to go to next unit.",
        "Click here to scroll to previous equipment.", "Click here to scroll to next equipment.",
        "Click here to set unit proficiency, readiness, or supply.", "Click here to copy the current unit.",
        "Click here to delete the current unit."};
    for (int i = 0; i < 7; ++i) {
        if (!over(oobUnitButtonRect(i)))
            continue;
        // Only copying and deleting depend on the divided unit check; the other five buttons keep
        // their help whatever it says.
        first = (i == 5 || i == 6) && !checkDividedUnits(false) ? kDividedRefusal : kButtons[i];
        // Without a unit the second text stays the general one set by the caller.
        if (i == 4 && unit != nullptr)
            second = format("%s - %s:%d%%, %s:%d%%, %s:%d%%", std::string(unitName(unit)).c_str(), "proficiency",
                            unit->proficiency, "readiness", unit->readiness, "supply", unit->supply);
        return true;
    }
    static const char* const kUpper[4] = {"Click here to set the unit size.", "Click here to set the unit icon colors.",
                                           "Click here to set the unit icon.", "Click here to set the unit icon."};
    for (int i = 0; i < 4; ++i)
        if (over(oobUpperRowRect(i))) {
            first = kUpper[i];
            return true;
        }
    for (int row = 0; row < kOobEquipmentRows; ++row) {
        const int slot = oobEquipmentRowSlot(row);
        // A row without a slot gives -1 and has to be skipped before the slots are indexed.
        if (slot < 0 || !over(oobEquipmentRowRect(row)))
            continue;
        const EquipmentSlot& s = unit->slots[slot];
        first = "Left click to change assigned number, right click for information.";
        // With number 3 and max 5 the text ends in "3 assigned, 5 authorized."
        second = format("%s: %d %s, %d %s.", equipmentText(s.type).c_str(), s.number, "assigned", s.max, "authorized");
        return true;
    }
    if (unit != nullptr && over(oobUnitNameRect())) {
        first = "Left click to change name.";
        second = getUnitFullName(unit);
        return true;
    }
    // Tested after the buttons, rows and name, because the whole half would otherwise hide their
    // texts. The first text stays empty here.
    if (overPanel(oobEditorBox().x + 12)) {
        second = "This is the unit control panel.";
        return true;
    }
    return false;
}

void forceScreenHelp(std::string& first, std::string& second)
{
    // A side other than 1 counts as force 0, so the index stays within the two forces.
    const int force = currentSide == 1 ? 1 : 0;
    static const char* const kButtons[7] = {
        "Click here to change the force flag.",
        "Left click to scroll to previous unit. Right click for previous page.",
        "Left click to scroll to next unit. Right click for next page.",
        "Click here to display weapons.",
        "Click here to display current formation.",
        kSwitch,
        kExit};
    for (int i = 0; i < 7; ++i) {
        if (!over(oobScreenButtonRect(i)))
            continue;
        first = kButtons[i];
        // Only the flag button adds the force's figures; the others leave the general second text.
        if (i == 0)
            second = format("%s - %s:%d, %s:%d.", std::string(forceName(force)).c_str(), "Proficiency",
                            forceNames[force].proficiency, "Supply Level", forceNames[force].supply);
        return;
    }
    if (over(oobScreenNameRect())) {
        first = "Left click to change name.";
        // Forces are counted from 0 but shown from 1, so force 1 reads "Force #2".
        second = format("%s%d - %s.", "Force #", force + 1, std::string(forceName(force)).c_str());
        return;
    }
    // Asked once before the loop; the answer serves both the name and the formation column.
    const bool divided = !checkDividedUnits(false);
    for (int row = 0; row < kOobForceRows; ++row) {
        CUnitType* unit = oobForceRowUnit(row);
        if (unit == nullptr)
            continue;
        if (over(oobUnitRowNameRect(row))) {
            // A divided unit rules out both cutting and pasting, so it is tested before the
            // clipboard decides which of the two a right click offers.
            if (divided)
                first = "Left click to select unit.";
            else if (unitClipboardFull())
                first = "Left click to select unit, right click to paste.";
            else
                first = "Left click to select unit, right click to cut.";
            // While the clipboard is full the second text names the unit waiting there, not the
            // one under the mouse. Otherwise strengths 2 and 3 are added into the middle figure:
            // 5, 3, 2 and 7 show as 5-5-7.
            if (unitClipboardFull())
                second = std::string(unitName(&unitClipboard()));
            else
                second = format("%s, %s %d, %d-%d-%d.", std::string(unitName(unit)).c_str(), "Movement:", movement(unit),
                                getUnitDisplayStrength(unit, 1),
                                getUnitDisplayStrength(unit, 2) + getUnitDisplayStrength(unit, 3),
                                getUnitDisplayStrength(unit, 4));
            return;
        }
        if (!over(oobUnitRowFormationRect(row)))
            continue;
        const int formation = formationOfUnit(unit);
        // The order matters: units without a formation must be sorted out before the last branch
        // uses the formation as a table index.
        if (divided)
            first = kDividedRefusal;
        else if (formation == kNoFormation)
            first = "Left click to assign unit.";
        else if (pasteTargetFormation() != kNoFormation && clipboardUnitCount() > 0)
            first = "Left click to unassign unit, right click to paste formation.";
        else {
            // formationHasNoDividedUnit takes no argument, so the row's formation is made the
            // selected one for the call. The old selection must be put back on every path, or
            // moving the mouse would change the formation being edited.
            FormationRecord* saved = selectedFormation;
            selectedFormation = &formationTable[force][formation];
            first = formationHasNoDividedUnit() ? "Left click to unassign unit, right click to cut formation."
                                                : "Left click to unassign unit. (Formation may not be cut)";
            selectedFormation = saved;
        }
        second = getUnitFullName(unit);
        return;
    }
    if (overPanel(oobEditorBox().x + kOobBoxWidth / 2))
        second = "This is the force control panel.";
}

void weaponsScreenHelp(std::string& first, std::string& second)
{
    static const char* const kButtons[6] = {
        "Left click to scroll to previous weapon. Right click for previous page.",
        "Left click to scroll to next weapon. Right click for next page.",
        "Click here to display current force.",
        "Click here to display current formation.",
        kSwitch,
        kExit};
    // This screen has six buttons, one fewer than the others, as it has none of its own besides
    // scrolling, switching screens or forces, and leaving.
    for (int i = 0; i < 6; ++i)
        if (over(oobScreenButtonRect(i))) {
            first = kButtons[i];
            return;
        }
    for (int row = 0; row < kOobWeaponsRows; ++row) {
        const int type = oobWeaponsRowType(row);
        // Rows without an equipment type give -1 and are dropped before the table is indexed.
        if (type < 0 || !over(oobWeaponsRowRect(row)))
            continue;
        first = "Left click to assign, right click for information.";
        second = format("%s, %s.", equipmentText(type).c_str(),
                        std::string(boundedText(equipmentTable[type].COUNTRY, sizeof equipmentTable[type].COUNTRY)).c_str());
        return;
    }
    // Unlike the other two screens, the bare panel here also gets a first text.
    if (overPanel(oobEditorBox().x + kOobBoxWidth / 2)) {
        first = "Click to select a system category.";
        second = "This is the weapon control panel.";
    }
}

void formationScreenHelp(std::string& first, std::string& second)
{
    const FormationRecord* formation = oobCurrentFormation();
    // Without a current formation the name is empty and the percentages below show 0, so the
    // buttons can still be described.
    const std::string name(formation != nullptr ? formationName(formation) : "");
    for (int i = 0; i < 7; ++i) {
        if (!over(oobScreenButtonRect(i)))
            continue;
        // There is no button for switching forces here; 4 and 5 share one pattern and differ in
        // the word and the figure, for example "supply : 60%".
        switch (i) {
        case 0: first = "Click here to go to previous formation."; break;
        case 1: first = "Click here to go to next formation."; break;
        case 2: first = "Click here to display current force."; break;
        case 3: first = "Click here to display weapons."; break;
        case 4:
        case 5:
            first = format(" %s %s : %d%%. %s", name.c_str(), i == 4 ? "proficiency" : "supply",
                           formation == nullptr ? 0 : i == 4 ? formationProficiency(formation) : formationSupplyValue(formation),
                           "Click to change.");
            break;
        default: first = kExit; break;
        }
        return;
    }
    if (over(oobScreenNameRect())) {
        first = "Left click to change name.";
        return;
    }
    if (over(oobSupportScopeRect())) {
        first = "Left click to change formation support scope.";
        return;
    }
    if (over(oobFormationScrollRect(0))) {
        first = "Click here to scroll formation unit list down.";
        return;
    }
    if (over(oobFormationScrollRect(1))) {
        first = "Click here to scroll formation unit list up.";
        return;
    }
    for (int row = 0; row < kOobFormationRows; ++row) {
        CUnitType* unit = oobFormationRowUnit(row);
        LayoutRect r = oobUnitRowNameRect(row);
        // The row answers over twice the width of its name column. An empty rectangle stays empty
        // when doubled, so over still refuses it.
        r.width *= 2;
        if (unit == nullptr || !over(r))
            continue;
        first = "Left click to select unit, right click for info.";
        // Only strengths 1 and 4 are shown, a shorter form than in the force list.
        second = format("%s: %d-%d, %s %d.", std::string(unitName(unit)).c_str(), getUnitDisplayStrength(unit, 1),
                        getUnitDisplayStrength(unit, 4), "Movement:", movement(unit));
        return;
    }
    if (overPanel(oobEditorBox().x + kOobBoxWidth / 2))
        second = "This is the formation control panel.";
}

}  // namespace

// Outside the box the result is null with only the first text set; inside it is the arrow.
const platform::Cursor* forceEditorHoverTexts(std::string& first, std::string& second)
{
    // The helpers leave strings untouched where they have nothing to say, so texts from an earlier
    // call must go first.
    first.clear();
    second.clear();
    if (!over(oobEditorBox())) {
        first = "This area of the screen is not currently active.";
        return nullptr;
    }
    second = "This is the Force Editor panel.";
    // The unit panel is asked first whichever screen is open, since it stands beside all three.
    if (!unitPanelHelp(first, second)) {
        switch (oobScreen) {
        case kOobWeapons: weaponsScreenHelp(first, second); break;
        case kOobFormation: formationScreenHelp(first, second); break;
        default: forceScreenHelp(first, second); break;
        }
    }
    // Texts such as the full unit name do not pass through format, so the length limit is applied
    // here to both strings.
    if (first.size() > kTextSize - 1)
        first.resize(kTextSize - 1);
    if (second.size() > kTextSize - 1)
        second.resize(kTextSize - 1);
    return gameCursor(CursorId::arrow);
}
