// The scenario editor's services the menu commands call: the editor's entry, briefing texts, map
// boundaries and whole-map operations, the force editor's modify and rename services, icon
// recolouring, and the exchange files.
#pragma once

// Scope of a modify command: the current force, formation or unit.
enum class ModifyScope { Force = 0, Formation = 1, Unit = 2 };
// What a modify command changes.
enum class ModifiedQuantity { UnitEquipment, UnitProficiency, UnitReadiness, UnitSupply, FormationProficiency,
                              FormationSupply };
// The operations in their stored numbering: 0 subtract, 1 set, 2 add, 3 randomize.
enum class ModifyOperation { Subtract = 0, Set = 1, Add = 2, Randomize = 3 };

// The names of the operations ("Subtract", "Set", "Add", "Randomize").
const char* modifyOperationName(ModifyOperation operation);

void enterScenarioEditor();
// 0 the scenario briefing, 1 force 1's victory briefing, 2 force 2's, 3 the draw briefing.
void editBriefingText(int which);
void openMapBoundaryDialog();
void randomizeMap();
void clearMap();
void modifyUnits(ModifyScope scope, ModifiedQuantity quantity, ModifyOperation operation);
void randomizeUnitEquipment(ModifyScope scope);
// Unit renames: the force's or formation's units, or the current unit alone.
void renameUnits(ModifyScope scope);
// Formation renames: from the force menu, or the current formation.
void renameFormation(bool currentOnly);
void recolorUnitIcons(ModifyScope scope);
// The force editor's current screen, the selected unit's details, presented.
void redrawForceEditorScreen();
// Every force's units are placed in formations and deployed; with `offerToOpen` the player may
// open a scenario in place of the alert.
bool orderOfBattleIsComplete(bool offerToOpen);
// The force editor's equipment buffer: G copies the selected unit's equipment, A pastes it.
void copyUnitEquipment();
void pasteUnitEquipment();

// The exchange files: the XML map (".mml"), the XML game (".gam"), the equipment (".eqp").
enum class ExchangeFile { MapXml, GameXml, EquipmentXml };
void saveExchangeFile(ExchangeFile file);
void openExchangeFile(ExchangeFile file);
