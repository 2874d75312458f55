// Changing a formation's orders from its dialog: the next orders of the orders button and whether
// the activation may be edited.
#pragma once

struct FormationRecord;

// Advances the current orders: in play along Defend, Attack, Secure, Screen, Independent, Advance
// and back (other orders stay); in the editors to the next code, after Garrison back to Defend.
// The old orders move to the high half, except that Manual staying Manual changes nothing.
void nextFormationOrders(FormationRecord* formation);
// Only the editors change the activation, and only of a formation that stays where it is put.
bool formationActivationEditable(const FormationRecord* formation);
