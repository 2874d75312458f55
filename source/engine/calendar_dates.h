// The date text of a turn of the calendar, in the short and the long form.
//
// Incomplete: the turn engine's issue adds the other styles (`formatDateText`) and start hours.
#pragma once

#include <string>

#include "model/scenario_records.h"

// Hours and six-hour periods from the start of the year to the calendar's first turn.
int startHourOfYear(const ScenarioCalendar& calendar);
int startPeriodOfYear(const ScenarioCalendar& calendar);

// The date of 0-based `turn`: the short form ("6/9/1940", "PM 6/9/1940") or the long form
// ("Morning, September 6th, 1940"), in the order of the DATEFORMAT text ("MDY", "DMY", "dMY";
// any other gives an empty text). At most 131 characters.
std::string currentDateText(const ScenarioCalendar& calendar, int turn, bool longForm);
