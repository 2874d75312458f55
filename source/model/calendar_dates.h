// The calendar: the date and time a turn stands for, and its texts in the user's date style.
#pragma once

#include <cstdint>
#include <string>

#include "model/calendar_figures.h"
#include "model/scenario_records.h"

// Hours from the first of January to the scenario's start.
std::int64_t startHourOfYear(const ScenarioCalendar& calendar);
// Six-hour periods from the first of January to the scenario's start.
std::int64_t startPeriodOfYear(const ScenarioCalendar& calendar);

// The date of a turn, split into its parts.
struct TurnDate {
    int year = 0;        // as stored (shown plus one)
    int month = 0;       // 0..11
    int day = 0;         // 0-based day of the month
    int hour = 0;        // 0..23
    int period = 0;      // six-hour period of the day 0..3
};
TurnDate turnDate(const ScenarioCalendar& calendar, int turn);
// The year as shown: "43BC", "2AD" .. "999AD", then the plain number.
std::string yearText(int year);

// The short (false) or long (true) date text of a turn in the DATEFORMAT style; "" for a style
// other than "MDY", "DMY" and "dMY". At most 131 characters.
std::string currentDateText(const ScenarioCalendar& calendar, int turn, bool longForm);
// Style 0 the long date, 1 the time of day alone, 2 the date alone; "" for any other style.
std::string formatDateText(const ScenarioCalendar& calendar, int turn, int style);
// "Start hour: " and the label of the start hour in the turn length's style.
std::string startHourText(const ScenarioCalendar& calendar);
// The scenario calendar at its current turn, long form.
std::string currentDateText();
