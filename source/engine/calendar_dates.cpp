// The date text of a turn of the calendar, in the short and the long form.
#include "engine/calendar_dates.h"

#include <cstdio>
#include <string_view>

#include "engine/calendar_figures.h"
#include "model/name_tables.h"
#include "model/text_helpers.h"
#include "text/game_text.h"

namespace {

// The calendar has no leap years.
constexpr int kHoursPerYear = 8760;
// Hours of each month, January first: 744 is 31 days, 720 is 30 and 672 is 28. They must add up to
// kHoursPerYear, or the month walk in dateOfTurn would drift.
constexpr int kMonthHours[12] = {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};
// Quarters of 90, 91, 92 and 92 days, which also add up to 8760 hours.
constexpr int kQuarterHours[4] = {2160, 2184, 2208, 2208};

// The year is held one below the printed one; yearText adds it back.
struct TurnDate {
    int year;
    int month;     // 0..11
    int dayIndex;  // 0-based
    int hour;      // of the day
    int period;    // six-hour period of the day, 0..3
};

// Wraps a month number in either direction: 14 gives 2 and -1 gives 11. The inner remainder can be
// negative, which the added 12 corrects.
int monthIndex(int month)
{
    return ((month % 12) + 12) % 12;
}

// Two counts run from the start of the year: six-hour periods, used only for the part of the day,
// and hours, from which year, month, day and hour are taken.
TurnDate dateOfTurn(const ScenarioCalendar& calendar, int turn)
{
    const int code = calendar.turnLength;
    const long long periods = code >= 0 && code <= 8 ? sixHourPeriodsPerTurn(code) : 1;
    const long long p = startPeriodOfYear(calendar) + static_cast<long long>(turn) * periods;
    long long hours = startHourOfYear(calendar);
    if (code == 6) {
        // Monthly turns are moved to day index 15 so that adding whole month lengths lands in each
        // next month. From January, 360 + 744 = 1104 hours is February, day index 15. A start on
        // January 31st without this shift would skip February.
        hours += (15LL - calendar.startDay) * 24;
        for (int i = 0; i < turn; ++i) {
            hours += kMonthHours[monthIndex(calendar.startMonth + i)];
        }
    } else if (code == 7) {
        hours += (15LL - calendar.startDay) * 24;
        for (int i = 0; i < turn; ++i) {
            hours += kQuarterHours[((calendar.startMonth + i) % 4 + 4) % 4];
        }
    } else {
        // A turn length outside 0..10 counts one hour a turn.
        hours += static_cast<long long>(turn) * (code >= 0 && code <= 10 ? hoursPerTurn(code) : 1);
    }
    TurnDate date{};
    date.period = static_cast<int>(((p % 4) + 4) % 4);
    // Division truncates toward zero, so a negative total leaves a negative remainder. At -24
    // hours, h becomes 8736 and the year drops by one, which gives December 31st.
    long long h = hours % kHoursPerYear;
    date.year = static_cast<int>(calendar.startYear + hours / kHoursPerYear);
    if (h < 0) {  // a start before the year began: count back into the year before
        h += kHoursPerYear;
        --date.year;
    }
    int month = 0;
    // Takes off whole months until the rest fits. 6000 hours lose the 5832 of January to August,
    // and the remaining 168 are September, day index 7. The bound of 11 keeps the index inside the
    // table.
    while (month < 11 && h >= kMonthHours[month]) {
        h -= kMonthHours[month];
        ++month;
    }
    date.month = month;
    date.dayIndex = static_cast<int>(h / 24);
    date.hour = static_cast<int>(h % 24);
    return date;
}

// A stored 1939 prints as 1940 and a stored 500 as 501AD; from 999 upward the era is left out.
std::string yearText(int y)
{
    char text[16];
    if (y < 1) {
        std::snprintf(text, sizeof text, "%d%s", -y, "BC");
    } else if (y < 999) {
        std::snprintf(text, sizeof text, "%d%s", y + 1, "AD");
    } else {
        std::snprintf(text, sizeof text, "%d", y + 1);
    }
    return text;
}

// An index outside the table or a missing text gives an empty string, so the formatting calls are
// not handed a null pointer.
const char* label(const TextRef* table, int size, int index)
{
    const char* text = index >= 0 && index < size ? table[index].get() : nullptr;
    return text != nullptr ? text : "";
}

std::string cut131(const char* text)
{
    return std::string(std::string_view(text).substr(0, kTextSize - 1));
}

}  // namespace

// The start day and month count from 0. Month 8, day 5, hour 12 gives 12 + 120 + 5832 = 5964.
int startHourOfYear(const ScenarioCalendar& calendar)
{
    int hours = calendar.startHour + 24 * calendar.startDay;
    for (int m = 0; m < calendar.startMonth && m < 12; ++m) {
        hours += kMonthHours[m];
    }
    return hours;
}

int startPeriodOfYear(const ScenarioCalendar& calendar)
{
    // A started period counts from its beginning: hour 13 falls in period 2. The month lengths all
    // divide evenly by 6, so the months lose nothing.
    int periods = calendar.startHour / 6 + 4 * calendar.startDay;
    for (int m = 0; m < calendar.startMonth && m < 12; ++m) {
        periods += kMonthHours[m] / 6;
    }
    return periods;
}

std::string currentDateText(const ScenarioCalendar& calendar, int turn, bool longForm)
{
    const std::string_view format = DATEFORMAT;
    // The comparison is case-sensitive. "DMY" and "dMY" give the same short form and differ in the
    // long one, where "DMY" writes the day as an ordinal and "dMY" as a plain number.
    const bool dayFirst = format == "DMY" || format == "dMY";
    if (!dayFirst && format != "MDY") {
        return {};
    }
    const TurnDate date = dateOfTurn(calendar, turn);
    const int code = calendar.turnLength;
    const int d = date.dayIndex + 1;
    const int m = date.month + 1;
    const std::string x = yearText(date.year);
    // Three months share a season label: January to March take index 0, October to December index
    // 3.
    const char* season = label(seasonNames, 4, date.month / 3);
    char text[512];
    if (!longForm) {
        const char* s = DATESEPARATOR;
        const int first = dayFirst ? d : m;
        const int second = dayFirst ? m : d;
        const char* time = "";
        if (code == 0) {
            time = label(halfDayAmPmNames, 4, date.period);
        } else if (code == 1) {
            time = label(quarterDayAmPmNames, 4, date.period);
        } else if (code == 9) {
            time = label(hourShortNames, 24, date.hour);
        } else if (code == 10) {
            // Hour 14 takes label 4, the block from 12 to 14.
            time = label(threeHourShortNames, 8, date.hour / 3);
        }
        if (code == 0 || code == 1 || code == 9 || code == 10) {
            std::snprintf(text, sizeof text, "%s %d%s%d%s%s", time, first, s, second, s, x.c_str());
        } else if (code == 6) {
            std::snprintf(text, sizeof text, "%d%s%s", m, s, x.c_str());
        } else if (code == 7) {
            std::snprintf(text, sizeof text, "%s, %s", season, x.c_str());
        } else if (code == 8) {
            std::snprintf(text, sizeof text, "%s", x.c_str());
        } else {
            std::snprintf(text, sizeof text, "%d%s%d%s%s", first, s, second, s, x.c_str());
        }
        return cut131(text);
    }
    char ordinal[kTextSize];
    ordinalText(ordinal, sizeof ordinal, d);
    const char* n = label(monthNames, 12, date.month);
    const char* time = "";
    // Here code 0 has its own day-part names, while code 1 uses the same table as the short form.
    if (code == 0) {
        time = label(dayPartNames, 4, date.period);
    } else if (code == 1) {
        time = label(quarterDayAmPmNames, 4, date.period);
    } else if (code == 9) {
        time = label(hourClockNames, 24, date.hour);
    } else if (code == 10) {
        time = label(threeHourClockNames, 8, date.hour / 3);
    }
    if (code == 0 || code == 1 || code == 9 || code == 10) {
        if (format == "DMY") {
            std::snprintf(text, sizeof text, "%s. %s %s %s", time, ordinal, n, x.c_str());
        } else if (format == "dMY") {
            std::snprintf(text, sizeof text, "%s. %d %s %s", time, d, n, x.c_str());
        } else {
            std::snprintf(text, sizeof text, "%s, %s %s, %s", time, n, ordinal, x.c_str());
        }
    } else if (code == 6) {
        std::snprintf(text, sizeof text, "%s, %s", n, x.c_str());
    } else if (code == 7) {
        std::snprintf(text, sizeof text, "%s, %s", season, x.c_str());
    } else if (code == 8) {
        // The remaining turn lengths show a full date without a time. Other formats returned
        // early, so the last branch is always "MDY".
        std::snprintf(text, sizeof text, "%s", x.c_str());
    } else if (format == "DMY") {
        std::snprintf(text, sizeof text, "%s %s %s", ordinal, n, x.c_str());
    } else if (format == "dMY") {
        std::snprintf(text, sizeof text, "%d %s %s", d, n, x.c_str());
    } else {
        std::snprintf(text, sizeof text, "%s %s, %s", n, ordinal, x.c_str());
    }
    return cut131(text);
}
