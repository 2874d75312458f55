// Scenario events executed at the start of a turn: the trigger tests, the effects, the events
// that wait on other events, and the withdrawal of units by event.
#pragma once

#include "model/scenario_records.h"

// The turn-start processing: tests every armed event, executes the triggered ones in passes until
// no new event fires, then ends the game or applies the weather fronts the events asked for.
void runScenarioEvents();
// Executes (or, by chance, cancels) one event; true when it scheduled a dependent event. An event
// number outside the table, or an event already running in the current chain of "Activate event"
// effects, does nothing and answers false.
bool executeEvent(int event);
// The trigger holds now. A Turn trigger marks the event handled for this turn as it is tested.
bool isEventTriggered(int event);
// A valid event (trigger 1..15, effect 1..73) in state 2, 3 or 4.
bool isEventArmed(int event);

// Takes the unit and every unit divided from it out of the game (status 15); disbanding returns
// their equipment to the force's replacement pool. An index outside the table does nothing.
void withdrawUnit(int unit, bool disband);
// Orders and emphasis of a formation that still has units, with its units' garrison marks.
void setFormationOrders(int force, int formation, int orders, int emphasis);

// Whether the current turn's processing asked for the end of the game, a storm or a front; kept
// for the turn's log and for tests.
struct EventResults {
    bool storms = false;
    bool coolFront = false;
    bool warmFront = false;
    bool endVictory[2] = {false, false};
    bool endNormal = false;
};
const EventResults& lastEventResults();
