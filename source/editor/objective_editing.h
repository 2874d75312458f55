// Editing the formations' objective tracks on the map: placing, removing, inserting and
// sequencing objectives, their values, and the redraw after the selected formation changed.
#pragma once

#include "model/formation_record.h"

// Commands of the objective menu.
enum ObjectiveMenuCommand : int {
    kObjectiveMenuNone = 0,
    kObjectiveMenuRemove = 1,
    kObjectiveMenuInsert = 2,
    kObjectiveMenuSequence = 3,
    kObjectiveMenuAbort = 4,
};

// The right click of "Place Objective": a hex not on the formation's current track is inserted
// (the first objective also sends the formation's undeployed units there); a hex on it opens the
// objective menu. Always true.
bool placeObjective(int column, int row, FormationRecord* formation);
// The popup menu of an existing objective at the mouse position: the command chosen, 0 when the
// menu was dismissed.
int showObjectiveMenu(int force, const FormationRecord* formation);
// The right click of "Objective Value": asks for the value (0-99) of the objective at the hex.
bool setObjectiveValue(int column, int row);
// Redraws what shows the selected formation after the selection moved to another formation.
void onSelectedFormationChanged(int oldForce, const FormationRecord* oldFormation,
                                const FormationRecord* newFormation);
