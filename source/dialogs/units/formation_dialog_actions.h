// What the formation dialog (and the formation list) change in a formation: its name, activation
// turn, support scope, proficiency and supply, and the computer player's move of one formation.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"

#include <string>
#include <vector>

inline constexpr int kMostActivationTurns = 1999;  // the prompt's text says 999; scenarios use more
inline constexpr int kFormationNameBytes = 16;

// The units the formation's list shows, in slot order: valid units (eliminated and divided ones
// included); empty slots and slots naming no unit of the table are skipped.
std::vector<CUnitType*> formationListedUnits(const FormationRecord* formation);

// Asks for a new name (whole characters, at most 16 bytes) after an undo snapshot.
void renameFormation(FormationRecord* formation);
// Asks for the activation turn (1..1999) and stores it zero-based.
void promptFormationActivation(FormationRecord* formation);
// 0, 1, 2, 3, 0 ...; a value from a file outside that range starts again at 0.
void stepFormationSupportScope(FormationRecord* formation);
// "<name> - proficiency" 1..100 and "<name> - supply" 0..100 (the supply reaches the formation's
// headquarters too), each after an undo snapshot.
void promptFormationProficiency(FormationRecord* formation);
void promptFormationSupply(FormationRecord* formation);
// Move planning only: the computer player moves this formation (index in its force, 2000 none)
// for the human side; the phase end then knows the computer moved.
void runComputerForFormation(int formationIndex);

// The activation turn as the player counts it (stored one less); a stored value at the top of the
// range stays there rather than overflow.
int formationActivationTurn(const FormationRecord* formation);
// "Activate <turn>".
std::string formationActivationText(const FormationRecord* formation);
// "Current formation activation turn: <turn>."
std::string formationActivationStatusText(const FormationRecord* formation);
// "Current formation orders (emphasis): <orders> (<emphasis>)."
std::string formationOrdersStatusText(const FormationRecord* formation);
// Static, Wait, Hold and Delay: the orders that wait for an activation turn.
bool isHeldOrders(int orders);
