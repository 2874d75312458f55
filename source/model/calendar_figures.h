// Turn lengths of the calendar: hours and six-hour periods per turn, and night turns.
#pragma once

#include "model/scenario_records.h"

// Hours of one turn for turn-length codes 0..10: 6, 12, 24, 84, 168, 336, 720, 2160, 8760, 1, 3;
// 1 for any other code.
int hoursPerTurn(int turnLength);
// Six-hour periods of one turn for codes 0..8: 1, 2, 4, 14, 28, 56, 120, 360, 1460; 1 otherwise
// (the one- and three-hour turns have none, and callers count them as one).
int sixHourPeriodsPerTurn(int turnLength);
// Only six-hour and half-day turns fall at night: the six-hour period of the turn's start is
// midnight to 6 or 18 to midnight.
bool isNightTurn(const ScenarioCalendar& calendar, int turn);
// The scenario's calendar at its current turn.
bool isCurrentTurnNight();
