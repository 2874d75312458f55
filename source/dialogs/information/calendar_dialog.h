// The designer's "Set Calendar": turn length, start hour, day, month and year, and the last
// turn, each a button that cycles the value or asks for a number and writes the calendar at once.
// Day, month, year and last turn are stored one less than the number shown.
#pragma once

#include "ui/base_dialog.h"

class BaseStackPanel;

class CalendarDialog : public BaseDialog {
public:
    CalendarDialog();
    int dialogId() const override { return 11; }
    void buildPanels() override;
    // The six buttons anew from the calendar.
    void fillCalendarPanel();

    BaseStackPanel* calendarPanel = nullptr;
};

// The next turn length code, 10 wrapping to 0.
void cycleTurnLength();
// The start hour one turn on for the hourly, three-hour, six-hour and half-day turns (wrapping
// past 23); 0 for the longer turns.
void advanceStartHour();

// The editor's command: pushed, not waited for.
void openCalendar();
