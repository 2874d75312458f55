// The scenario editor's services the menu commands call: the editor's entry, briefing texts, map
// boundaries and whole-map operations, the force editor's redraw and equipment buffer.
#pragma once

#include <functional>

// The force editor's bulk commands and the exchange files live in files of their own.
#include "editor/exchange_file_commands.h"
#include "editor/force_bulk_commands.h"

void enterScenarioEditor();
// 0 the scenario briefing, 1 force 1's victory briefing, 2 force 2's, 3 the draw briefing.
void editBriefingText(int which);
void openMapBoundaryDialog();
void randomizeMap();
void clearMap();
// The force editor's current screen, the selected unit's details, presented.
void redrawForceEditorScreen();
// Every present unit belongs to a formation and both forces have a formation with units. When
// only the formations are missing (a scenario not yet built), `offerToOpen` lets the designer
// open a scenario instead: true when one was loaded.
bool orderOfBattleIsComplete(bool offerToOpen);
// What offers the scenario (the leave prompt, then the scenario chooser): true when a scenario
// was loaded. The shell registers it at start-up; with none registered nothing is offered.
void setOrderOfBattleScenarioOffer(std::function<bool()> offer);
// The force editor's equipment buffer: G copies the selected unit's equipment, A pastes it.
void copyUnitEquipment();
void pasteUnitEquipment();
