// The transport part of the unit dialog: which ways of boarding or leaving transport the unit is
// offered, their buttons and the dismount check box, and what each button does.
#pragma once

#include "model/unit_record.h"

#include <array>

class BaseStackPanel;
class UnitDialogNew;

// Codes of the transport choices; each is also its button's id.
enum TransportChoice : int {
    kChoiceDisembark = 1,
    kChoiceBoardTrain = 2,
    kChoiceBoardAircraft = 3,
    kChoiceBoardHelicopters = 4,
    kChoiceBoardShips = 5,
};

// Fills `codes` with the choices offered, in button order; answers how many (0 to 4). An
// embarked unit is offered only to leave its transport when it may.
int collectTransportChoices(const CUnitType* unit, std::array<int, 4>& codes);
// The caption and the help text of a choice; "" outside 1..5.
const char* transportChoiceCaption(int code);
const char* transportChoiceHelp(int code);
// Runs the choice on the unit; false for a code outside 1..5.
bool runTransportChoice(CUnitType* unit, int code);

// The transport buttons (when any) and the dismount check box (when the unit can dismount).
void buildUnitTransportPanel(UnitDialogNew& dialog, BaseStackPanel& panel);
