// What the buttons and captions of the unit dialog do to the unit: the editors' changes, the
// range, deployment, emphasis and dismount of every state, and the steps to other units and
// dialogs, each of which puts a new dialog in place of this one.
#pragma once

#include "model/unit_record.h"

class UnitDialogNew;
class WideButtonComponent;
class WideTextButtonComponent;
class CheckBoxComponent;

// The pictures the pointer is put back on when the dialog comes back for another unit; no
// button shows the transport target, so the pointer stays where it was.
inline constexpr int kPreviousUnitPicture = 901;
inline constexpr int kNextUnitPicture = 900;
inline constexpr int kNextInHexPicture = 905;
inline constexpr int kFormationPicture = 805;
inline constexpr int kForcePicture = 411;
inline constexpr int kDividePicture = 108;
inline constexpr int kSwitchSidesPicture = 102;
inline constexpr int kVeteranPicture = 105;
inline constexpr int kUnitDataPicture = 107;
inline constexpr int kTransportPointerTarget = 2112;
// The menu command that redraws the map around the selected unit.
inline constexpr int kRedrawSelectedUnitCommand = 40269;

inline constexpr std::uint32_t kCanDismount = 0x1;  // second characteristics
inline constexpr std::uint32_t kDismounted = 0x2;

// The emphasis name; "" outside 0..2.
const char* emphasisText(int emphasis);
// The icon value with another colour scheme: the symbol part (sign kept) plus colour x 128.
int iconWithColour(int iconId, int colour);
// The limit stored for a range answer: the largest range itself means no limit (-1).
int rangeToStore(int answer, int largestRange);
// Movement left after a dismount: the share of the old allowance kept, applied to the new one
// and rounded; an old allowance of 0 leaves no share.
int movementLeftAfterDismount(int movementLeft, int oldAllowance, int newAllowance);

// The range prompt: the answer (-1 .. largest range) stored as the unit's limit.
void promptUnitRange(CUnitType* unit);
// Puts a new unit dialog for the selected unit in place of the top dialog.
void reopenUnitDialog(int pointerTarget);

// The editors' changes; each takes an undo snapshot before it asks.
bool renameUnit(UnitDialogNew& dialog);
bool chooseUnitSize(UnitDialogNew& dialog);
bool chooseUnitColours(UnitDialogNew& dialog);
bool choosePrimarySymbol(UnitDialogNew& dialog);
bool chooseSecondarySymbol(UnitDialogNew& dialog);
bool switchUnitDialogSides(UnitDialogNew& dialog);
bool toggleUnitVeteran(UnitDialogNew& dialog);
bool editUnitData(UnitDialogNew& dialog);

// The changes of every state; the clicked caption is renamed in place.
bool setUnitRange(UnitDialogNew& dialog, WideButtonComponent& button);
bool changeUnitDeployment(UnitDialogNew& dialog, WideTextButtonComponent& button);
bool stepUnitEmphasis(UnitDialogNew& dialog, WideTextButtonComponent& button);
bool toggleUnitDismount(UnitDialogNew& dialog);

// The steps to other units and dialogs.
bool showPreviousUnit(UnitDialogNew& dialog);
bool showNextUnit(UnitDialogNew& dialog);
bool showNextUnitInHex(UnitDialogNew& dialog);
bool showFormationDialog();
bool showForceList();
bool divideOrRecombineUnit(UnitDialogNew& dialog);
