// Turn lengths of the calendar: hours and six-hour periods per turn, and night turns.
#include "model/calendar_figures.h"

#include "model/scenario_state.h"

// Looks turn-length codes up in fixed tables, giving 1 for codes outside them, and finds night by
// stepping six-hour periods on from the start hour.
int hoursPerTurn(int turnLength)
{
    static constexpr int kHours[11] = {6, 12, 24, 84, 168, 336, 720, 2160, 8760, 1, 3};
    return turnLength >= 0 && turnLength <= 10 ? kHours[turnLength] : 1;
}

int sixHourPeriodsPerTurn(int turnLength)
{
    static constexpr int kPeriods[9] = {1, 2, 4, 14, 28, 56, 120, 360, 1460};
    return turnLength >= 0 && turnLength <= 8 ? kPeriods[turnLength] : 1;
}

bool isNightTurn(const ScenarioCalendar& calendar, int turn)
{
    const int start = calendar.startHour / 6;
    if (calendar.turnLength == 0) {
        // Adding 4 brings a negative remainder back into 0..3. Start hour 6 at turn 2 gives (1 +
        // 2) % 4 = 3, which is night.
        const auto period = ((start + static_cast<long long>(turn)) % 4 + 4) % 4;
        return period == 0 || period == 3;
    }
    if (calendar.turnLength == 1) {
        // Half-day turns step two periods: from start hour 6 they alternate between 1 and 3, and 3
        // is night.
        const auto period = ((start + 2LL * turn) % 4 + 4) % 4;
        return period == 2 || period == 3;
    }
    return false;
}

bool isCurrentTurnNight()
{
    return isNightTurn(scenarioCalendar, scenarioCalendar.currentTurn);
}
