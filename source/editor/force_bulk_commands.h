// The force editor's commands that change many units or formations at once: proficiency,
// readiness, supply and assigned equipment by force, formation or unit; renames; unit colours.
#pragma once

// Scope of a modify command: the current force, formation or unit.
enum class ModifyScope { Force = 0, Formation = 1, Unit = 2 };
// What a modify command changes.
enum class ModifiedQuantity { UnitEquipment, UnitProficiency, UnitReadiness, UnitSupply, FormationProficiency,
                              FormationSupply };
// The operations in their stored numbering: 0 subtract, 1 set, 2 add, 3 randomize.
enum class ModifyOperation { Subtract = 0, Set = 1, Add = 2, Randomize = 3 };

// The names of the operations in the current language ("Subtract", "Set", "Add", "Randomize").
const char* modifyOperationName(ModifyOperation operation);

// A value after an operation with the prompted amount: Set stores the amount as it is; Subtract,
// Add and Randomize (one draw of rnd(0, 2 amount)) are held within lowest..highest.
int modifiedValue(int value, ModifyOperation operation, int amount, int lowest, int highest);
// The proficiency rule of units and formations: modifiedValue within 1..100.
int changedProficiency(int proficiency, ModifyOperation operation, int amount);

// Each command below acts only in the force editor and asks first ("No" changes nothing and
// takes no undo snapshot); after the change the editor's screen and unit panel are redrawn.
// Play by e-mail is refused by the command routing, not here.
//
// The quantity of the units in the scope (force: all records of the force, empty ones too;
// formation: the current formation's units in play; unit: the selected unit), or of the
// formations (force: all formations of the force; formation: the current one).
void modifyUnits(ModifyScope scope, ModifiedQuantity quantity, ModifyOperation operation);
void randomizeUnitEquipment(ModifyScope scope);
// Force and formation: a text replaced in every unit's name. Unit: the selected unit renamed.
void renameUnits(ModifyScope scope);
// A text replaced in the names of all formations of the force, or the current formation renamed.
void renameFormation(bool currentOnly);
// Units of one colour given another; either picker cancelled changes nothing.
void recolorUnitIcons(ModifyScope scope);
