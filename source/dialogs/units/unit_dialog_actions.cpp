// The unit dialog's actions.
#include "dialogs/units/unit_dialog_actions.h"

#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/formation_dialog.h"
#include "dialogs/units/select_dialogs.h"
#include "dialogs/units/unit_dialog.h"
#include "dialogs/units/unit_equipment_list.h"
#include "dialogs/units/unit_value_editing.h"
#include "engine/formation_navigation.h"
#include "engine/turn_sequence.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_selection.h"
#include "model/attack_orders.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/name_tables.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/stack_repair.h"
#include "base/text_conversion.h"
#include "engine/unit_division.h"
#include "engine/unit_status_commands.h"
#include "model/unit_status_text.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/alert_dialog.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_prompts.h"

#include <functional>
#include <string>

namespace {

// Carries out what the buttons and captions of the unit dialog do to the dialog's unit. An action
// changes the unit record and then re-sets a caption or text in place, rebuilds the dialog's
// panels, or puts another dialog in its place. The steps to another unit select it first, because
// reopenUnitDialog builds the new dialog from the global selectedUnit and not from the old dialog.
// The editors' pickers share one helper, which takes the undo snapshot, asks, applies the answer
// and rebuilds the summary.
constexpr int kNameBytes = kUnitNameSize - 1;
constexpr int kColourStep = 128;
// Has to match the place of YES_STRING in the button list of toggleUnitDismount's alert; swapping
// the buttons there would turn the answer round.
constexpr int kYesAnswer = 1;

// Play skips units that are not on the map.
bool stepsOnMapOnly() { return programState == kStatePlay || programState == kStateMovePlanning; }

// A step needs a unit in the table that differs from the shown one and has equipment. Otherwise
// the stepping actions return without replacing the dialog, so with no other such unit the player
// stays where they are.
bool isOtherUnitWithItems(const CUnitType* unit, const CUnitType* from)
{
    return isUnitInTable(unit) && unit != from && unitHasEquipment(unit);
}

// The editors' pickers: the snapshot comes first and stays even when the player cancels; a choice
// is applied, then the summary shows it.
bool pickForSummary(UnitDialogNew& dialog, const std::function<int()>& pick, const std::function<void(int)>& apply)
{
    saveUndoSnapshot();
    const int answer = pick();
    // Besides the answers from 0 up, kSelectNone also reaches apply. Any other negative answer
    // leaves the unit as it was, though the summary is still rebuilt.
    if (answer >= 0 || answer == kSelectNone)
        apply(answer);
    dialog.buildUnitSummaryPanel();
    refreshTopDialog();
    return true;
}

// The previous or next unit of the force in order of battle; only the forward step has the map
// redrawn around the new unit, and only the backward one shows its orders.
bool stepToUnit(UnitDialogNew& dialog, bool forward)
{
    CUnitType* unit = stepUnitInFormationOrder(dialog.unit, forward, stepsOnMapOnly());
    if (!isOtherUnitWithItems(unit, dialog.unit))
        return true;
    selectUnit(unit, !forward, true);
    if (forward)
        postCommand(kRedrawSelectedUnitCommand);
    // Built from selectedUnit, so the selection above has to come first. The pointer goes to the
    // picture just used, so repeated clicks keep stepping the same way.
    reopenUnitDialog(forward ? kNextUnitPicture : kPreviousUnitPicture);
    return true;
}

}  // namespace


const char* emphasisText(int emphasis)
{
    return emphasis >= 0 && emphasis <= 2 ? emphasisNames[emphasis].get() : "";
}

// The remainder drops the old colour and keeps the symbol: icon 261 with colour 3 gives 261 % 128
// = 5, then 5 + 384 = 389.
int iconWithColour(int iconId, int colour) { return iconId % kColourStep + colour * kColourStep; }

// With a largest range of 12, an answer of 12 is stored as -1 and an answer of 8 as 8. An answer
// of -1 passes through and means no limit as well.
int rangeToStore(int answer, int largestRange) { return answer == largestRange ? -1 : answer; }

// Adding 0.5 before the cast, which cuts toward zero, rounds to the nearest whole number. With 6
// left of 10 the share is 0.6; a new allowance of 8 gives 4.8 + 0.5 = 5.3, so 5 are left.
int movementLeftAfterDismount(int movementLeft, int oldAllowance, int newAllowance)
{
    // Without an old allowance there is no share to keep; dividing by it would give no number.
    const float share = oldAllowance != 0 ? static_cast<float>(movementLeft) / static_cast<float>(oldAllowance) : 0.0F;
    return static_cast<int>(static_cast<float>(newAllowance) * share + 0.5F);
}

void promptUnitRange(CUnitType* unit)
{
    // Measured once and used both as the prompt's upper bound and as the value turned into -1. If
    // the two differed, choosing the top of the range would be stored as a fixed limit.
    const int largest = unitMaxFireRange(unit);
    const int answer = promptForNumber(CURRENT_RANGE_TITLE, unitRangeText(unit), unit->maxRange, -1, largest);
    unit->maxRange = rangeToStore(answer, largest);
}

// Reads selectedUnit at the moment of the call, so a caller that wants another unit shown must
// select it before. The old dialog loses its place on the stack here; callers do nothing more with
// their reference to it afterwards.
void reopenUnitDialog(int pointerTarget)
{
    replaceTopDialog(std::make_shared<UnitDialogNew>(selectedUnit, true, pointerTarget));
}

bool renameUnit(UnitDialogNew& dialog)
{
    saveUndoSnapshot();
    // The prompt works on this copy; the record is touched only by setUnitName, after the cut and
    // the checks below.
    std::string name = unitNameText(dialog.unit);
    promptForText(UNIT_NAME_STRING, PLEASE_TYPE_A_NEW_UNIT_NAME_STRING, name, kNameBytes, false);
    // The field takes whole characters only; a name that is not text is never stored.
    name = cutUtf8(name, kNameBytes);
    if (isUnitInTable(dialog.unit) && isValidUtf8(name))
        setUnitName(dialog.unit, name);
    dialog.rebuildPanels();
    refreshTopDialog();
    return true;
}

bool chooseUnitSize(UnitDialogNew& dialog)
{
    return pickForSummary(dialog, selectUnitSize, [&dialog](int size) { dialog.unit->size = size; });
}

bool chooseUnitColours(UnitDialogNew& dialog)
{
    return pickForSummary(dialog, selectUnitColors,
                          [&dialog](int colour) { dialog.unit->iconId = iconWithColour(dialog.unit->iconId, colour); });
}

bool choosePrimarySymbol(UnitDialogNew& dialog)
{
    // The picker's items carry the unit's colour part already.
    return pickForSummary(
        dialog, [&dialog] { return selectUnitSymbol(dialog.unit->iconId, false); },
        [&dialog](int icon) { dialog.unit->iconId = icon; });
}

// The picker is given the primary icon here too, and its last argument tells which symbol is being
// chosen. kSelectNone is turned into -1, the stored value for having no secondary symbol.
bool chooseSecondarySymbol(UnitDialogNew& dialog)
{
    return pickForSummary(
        dialog, [&dialog] { return selectUnitSymbol(dialog.unit->iconId, true); },
        [&dialog](int icon) { dialog.unit->secondaryIconId = icon == kSelectNone ? -1 : icon; });
}

bool switchUnitDialogSides(UnitDialogNew& dialog)
{
    // Closing paints nothing back: the other side's dialog takes the place at once.
    dialog.deleteBitmaps();
    // The sides are switched before the reopening, which reads the selected unit.
    switchSides(false);
    reopenUnitDialog(kSwitchSidesPicture);
    return false;
}

bool toggleUnitVeteran(UnitDialogNew& dialog)
{
    // The new state passed is the opposite of the present flag. A unit without equipment is left
    // alone, and only its texts are set again.
    if (unitHasEquipment(dialog.unit))
        setUnitVeteran(dialog.unit, (dialog.unit->characteristics & kCharVeteran) == 0);
    dialog.updateUnitInfoTexts();
    refreshTopDialog();
    return true;
}

bool editUnitData(UnitDialogNew& dialog)
{
    // The answer goes to editUnitValue as it is, so the order of these labels decides which value
    // is edited; a label added or moved here needs the same change there.
    const int item = showAlertDialog(UNIT_DATA_TITLE, WHICH_ITEM_PROMPT, 0,
                                     {READINESS_STRING, SUPPLY_STRING, PROFICIENCY_STRING, RANGE_STRING,
                                      CANCEL_STRING});
    editUnitValue(dialog.unit, item);
    dialog.updateUnitInfoTexts();
    refreshTopDialog();
    return true;
}

bool setUnitRange(UnitDialogNew& dialog, WideButtonComponent& button)
{
    promptUnitRange(dialog.unit);
    // Read back from the unit, not from the answer, so the caption follows what was stored: with a
    // largest range of 12, an answer of 8 shows "8(12)" and an answer of 12 shows "12".
    const std::string range = unitRangeText(dialog.unit);
    button.caption = range;
    button.setToolTipText("Click here to set unit range.");
    button.setToolTipStatus(std::string(NEW_RANGE_STRING).append(" ").append(range));
    refreshTopDialog();
    return false;
}

bool changeUnitDeployment(UnitDialogNew& dialog, WideTextButtonComponent& button)
{
    // The status command is tried only for a unit shown on the map. When either test fails, the
    // caption and the texts stay as they were.
    if (!isUnitShownOnMap(dialog.unit, true) || !changeUnitStatusCommand(dialog.unit))
        return false;
    // -1 marks the cached row count as unknown, so the list counts its rows anew.
    if (dialog.equipmentList != nullptr)
        dialog.equipmentList->rowCountCache = -1;
    const std::string status = getUnitStatusText(dialog.unit);
    button.caption = status;
    button.setToolTipStatus(std::string(CURRENT_DEPLOYMENT_STRING).append(" ").append(status));
    dialog.updateUnitInfoTexts();
    refreshTopDialog();
    return false;
}

bool stepUnitEmphasis(UnitDialogNew& dialog, WideTextButtonComponent& button)
{
    // Stored first, because the caption and the status line are both made from the new value.
    dialog.unit->emphasis = nextEmphasis(dialog.unit->emphasis);
    const std::string name = emphasisText(dialog.unit->emphasis);
    button.setToolTipStatus(std::string(CURRENT_EMPHASIS_STRING).append(" ").append(name));
    button.caption = name;
    refreshTopDialog();
    return false;
}

// Mounting again only clears the flag, with no question and no change of movement. A unit in
// supply dismounts unasked, while one that is cut off needs a yes first. After a no the flag stays
// clear and the panels are merely rebuilt.
bool toggleUnitDismount(UnitDialogNew& dialog)
{
    CUnitType* unit = dialog.unit;
    bool dismounts = false;
    if ((unit->characteristics2 & kDismounted) != 0) {
        unit->characteristics2 &= ~kDismounted;  // what went to the pools stays there
    } else if ((unit->characteristics & kCharInSupply) != 0 ||
               showAlertDialog(UNSUPPLIED_DISMOUNT_STRING, UNSUPPLIED_DISMOUNT_WARNING_STRING, 0,
                               {YES_STRING, NO_STRING}) == kYesAnswer) {
        unit->characteristics2 |= kDismounted;
        dismounts = true;
    }
    if (dismounts) {
        // Both values are read while the unit is still mounted; the steps below overwrite them,
        // and the share of movement to keep is worked out from them.
        const int movementLeft = unit->movementLeft;
        const int oldAllowance = unit->fullMovement;
        // The dismount itself happens in here: the strength panels get a new equipment list, whose
        // constructor sends the transport to the pools. Computing the allowance any earlier would
        // still count that transport.
        dialog.buildUnitStrengthPanels();
        const int allowance = computeUnitMovementAllowance(unit);
        unit->fullMovement = allowance;
        unit->movementLeft = movementLeftAfterDismount(movementLeft, oldAllowance, allowance);
    }
    // Rebuilt before the refresh, so the dialog shows the unit as it now is.
    dialog.rebuildPanels();
    refreshTopDialog();
    return true;
}

bool showPreviousUnit(UnitDialogNew& dialog) { return stepToUnit(dialog, false); }

bool showNextUnit(UnitDialogNew& dialog) { return stepToUnit(dialog, true); }

bool showNextUnitInHex(UnitDialogNew& dialog)
{
    CUnitType* next = nextUnitInStack(dialog.unit);
    if (!isOtherUnitWithItems(next, dialog.unit))
        return true;
    // The stack in the hex is turned as well as the selection changed, and the redraw is posted
    // after both.
    rotateHexStack(next->column, next->row, false);
    selectUnit(next, false, true);
    postCommand(kRedrawSelectedUnitCommand);
    reopenUnitDialog(kNextInHexPicture);
    return true;
}

// Opens on the globally selected formation, so it takes nothing from the dialog's unit.
bool showFormationDialog()
{
    replaceTopDialog(std::make_shared<FormationDialogNew>(selectedFormation, true, kNoPointerTarget));
    return true;
}

bool showForceList()
{
    replaceTopDialog(std::make_shared<CAllUnitsDialogNew>(selectedUnit, nullptr, true, kNoPointerTarget));
    return false;
}

bool divideOrRecombineUnit(UnitDialogNew& dialog)
{
    // Recombining is tried first, so a unit that could do both is recombined. When neither is
    // possible the result stays the dialog's own unit and the dialog is simply reopened for it.
    CUnitType* result = dialog.unit;
    if (canRecombineUnit(dialog.unit))
        result = recombineUnit(dialog.unit, false);
    else if (canDivideUnit(dialog.unit))
        result = divideUnit(dialog.unit, false, true);
    selectUnit(result, false, true);
    reopenUnitDialog(kNoPointerTarget);
    return true;
}
