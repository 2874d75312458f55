// The calendar: the date and time a turn stands for, and its texts in the user's date style.
#include "model/calendar_dates.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "model/name_tables.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "text/game_text.h"

namespace {

// No leap years: February always has 28 days.
constexpr int kHoursPerYear = 8760;
// Each entry is the month's days times 24, so 31 days are 744 hours. The twelve must add up to
// kHoursPerYear, because turnDate splits off years with that constant and months with this table.
constexpr int kMonthHours[12] = {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};
// Each entry is the sum of three months above: 744 + 672 + 744 = 2160 for the first. A change to a
// month's length has to be made here too.
constexpr int kQuarterHours[4] = {2160, 2184, 2208, 2208};
// Leaves room in a 32-bit int for the year plus one and for the negated year.
constexpr std::int64_t kFarthestYear = 2000000000;

enum class DateStyle { MonthFirst, DayFirstOrdinal, DayFirstPlain, None };

DateStyle dateStyle()
{
    // The comparison is case-sensitive, and the case of the D matters: "DMY" writes the day as an
    // ordinal, "dMY" as a plain number. Any other value gives None, for which longDate and the
    // short date return an empty text.
    const std::string_view format = DATEFORMAT;
    if (format == "MDY")
        return DateStyle::MonthFirst;
    if (format == "DMY")
        return DateStyle::DayFirstOrdinal;
    if (format == "dMY")
        return DateStyle::DayFirstPlain;
    return DateStyle::None;
}

const char* text(const TextRef& ref)
{
    // The result goes to a %s in format, which must not be given a null pointer.
    const char* t = ref.get();
    return t != nullptr ? t : "";
}

// Every date text is held to 131 characters.
template <typename... Args>
std::string format(const char* pattern, Args... args)
{
    char buffer[kTextSize];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

std::int64_t mod64(std::int64_t value, std::int64_t by)
{
    // In C++ the remainder takes the sign of the dividend: -1 % 4 is -1, which becomes 3 here.
    // Results used as table indexes therefore stay in range for negative hours too.
    const std::int64_t r = value % by;
    return r < 0 ? r + by : r;
}

// Codes outside the table count one period (and one hour) per turn.
int periodsForDates(int code)
{
    return code >= 0 && code <= 8 ? sixHourPeriodsPerTurn(code) : 1;
}

std::string ordinal(int n)
{
    char buffer[32];
    ordinalText(buffer, sizeof buffer, n);
    return buffer;
}

// The time label of the long form: half-day for code 1, six-hour name for 0, three-hour clock
// for 10, hour clock for 9; null for the other codes.
const char* longTimeLabel(int code, const TurnDate& date)
{
    // turnDate keeps period within 0-3 and hour within 0-23, so hour / 3 is at most 7 and these
    // lookups need no checks of their own.
    switch (code) {
    case 0: return text(dayPartNames[date.period]);
    case 1: return text(quarterDayAmPmNames[date.period]);
    case 9: return text(hourClockNames[date.hour]);
    case 10: return text(threeHourClockNames[date.hour / 3]);
    default: return nullptr;
    }
}

std::string longDate(const ScenarioCalendar& calendar, int turn, bool withTimeLabel)
{
    const DateStyle style = dateStyle();
    if (style == DateStyle::None)
        return {};
    const TurnDate date = turnDate(calendar, turn);
    const int code = calendar.turnLength;
    const std::string year = yearText(date.year);
    // date.day counts from 0, so one is added wherever a day is shown.
    const std::string ord = ordinal(date.day + 1);
    const char* month = text(monthNames[date.month]);
    if (code == 6)
        return format("%s, %s", month, year.c_str());
    // Integer division groups the months by three: months 0-2 give season 0 and months 9-11 give
    // season 3.
    if (code == 7)
        return format("%s, %s", text(seasonNames[date.month / 3]), year.c_str());
    if (code == 8)
        return year;
    const char* label = longTimeLabel(code, date);
    if (label != nullptr && withTimeLabel) {
        switch (style) {
        case DateStyle::DayFirstOrdinal: return format("%s. %s %s %s", label, ord.c_str(), month, year.c_str());
        case DateStyle::DayFirstPlain: return format("%s. %d %s %s", label, date.day + 1, month, year.c_str());
        default: return format("%s, %s %s, %s", label, month, ord.c_str(), year.c_str());
        }
    }
    switch (style) {
    case DateStyle::DayFirstOrdinal: return format("%s %s %s", ord.c_str(), month, year.c_str());
    case DateStyle::DayFirstPlain: return format("%d %s %s", date.day + 1, month, year.c_str());
    default: return format("%s %s, %s", month, ord.c_str(), year.c_str());
    }
}

}  // namespace

std::int64_t startHourOfYear(const ScenarioCalendar& calendar)
{
    // Counts from the first hour of the year, with day and month starting at 0. Month 2, day 4,
    // hour 6 gives 744 + 672 + 96 + 6 = 1518. The test for m < 12 in the loop keeps a damaged
    // start month inside the table.
    std::int64_t hours = calendar.startHour + 24LL * calendar.startDay;
    for (int m = 0; m < calendar.startMonth && m < 12; ++m)
        hours += kMonthHours[m];
    return hours;
}

std::int64_t startPeriodOfYear(const ScenarioCalendar& calendar)
{
    // A period is six hours, so hour 13 falls in period 2. Month lengths are whole days and divide
    // by 6 without a remainder.
    std::int64_t periods = calendar.startHour / 6 + 4LL * calendar.startDay;
    for (int m = 0; m < calendar.startMonth && m < 12; ++m)
        periods += kMonthHours[m] / 6;
    return periods;
}

namespace {

// Hours of `turns` turns of a cycle of lengths (months or quarters) beginning at `first`: whole
// cycles at once, then the rest of one, so any turn number costs the same.
template <std::size_t N>
std::int64_t cycleHours(const int (&lengths)[N], std::int64_t first, std::int64_t turns)
{
    // Turns at or below 0 add nothing, so the date stays at the cycle's start.
    if (turns <= 0)
        return 0;
    std::int64_t cycle = 0;
    for (const int hours : lengths)
        cycle += hours;
    // The division comes first and drops the partial cycle. Fourteen monthly turns from month 1
    // give one cycle of 8760, and the loop adds the two left over, 672 + 744, for 10176 in all.
    std::int64_t hours = turns / static_cast<std::int64_t>(N) * cycle;
    const std::int64_t start = mod64(first, N);
    for (std::int64_t t = 0; t < turns % static_cast<std::int64_t>(N); ++t)
        hours += lengths[(start + t) % static_cast<std::int64_t>(N)];
    return hours;
}

}  // namespace

TurnDate turnDate(const ScenarioCalendar& calendar, int turn)
{
    const int code = calendar.turnLength;
    TurnDate date;
    // The time of day is counted in periods apart from the hours below, and only its place within
    // the day, 0 to 3, is kept.
    date.period = static_cast<int>(mod64(startPeriodOfYear(calendar) + static_cast<std::int64_t>(turn) * periodsForDates(code), 4));

    // Months and quarters are counted from the middle of the start month, so that every turn
    // lands on the same day of the month whatever the month's length.
    std::int64_t hours = startHourOfYear(calendar);
    if (code == 6) {
        // The added days cancel startDay and put the date on day 15 counted from 0, shown as the
        // 16th. One turn on from January adds 744 hours and lands on 16 February.
        hours += (15LL - calendar.startDay) * 24 + cycleHours(kMonthHours, calendar.startMonth, turn);
    } else if (code == 7) {
        hours += (15LL - calendar.startDay) * 24 + cycleHours(kQuarterHours, calendar.startMonth, turn);
    } else {
        const int perTurn = code >= 0 && code <= 10 ? hoursPerTurn(code) : 1;
        hours += static_cast<std::int64_t>(turn) * perTurn;
    }
    // Taking the remainder off first makes the division round down for negative hours as well: -1
    // gives year -1, and h becomes 8759, the last hour of that year.
    const std::int64_t years = (hours - mod64(hours, kHoursPerYear)) / kHoursPerYear;
    std::int64_t h = mod64(hours, kHoursPerYear);
    // Only a damaged calendar gets near: the year text adds one and negates.
    date.year = static_cast<int>(std::clamp<std::int64_t>(calendar.startYear + years, -kFarthestYear, kFarthestYear));
    int month = 0;
    // Takes off whole months until the rest fits. 1518 hours lose 744 and 672, leaving 102 in
    // month 2, which is day 4, hour 6. The stop at month 11 keeps the index inside the table.
    while (month < 11 && h >= kMonthHours[month])
        h -= kMonthHours[month++];
    date.month = month;
    date.day = static_cast<int>(h / 24);
    date.hour = static_cast<int>(h % 24);
    return date;
}

std::string yearText(int year)
{
    // The stored year is shown plus one, so no year is ever shown as 1AD.
    if (year < 1)
        return format("%d%s", -year, "BC");
    // The suffix ends with the shown year 999: a stored 998 gives "999AD", a stored 999 just
    // "1000".
    if (year < 999)
        return format("%d%s", year + 1, "AD");
    return format("%d", year + 1);
}

std::string currentDateText(const ScenarioCalendar& calendar, int turn, bool longForm)
{
    if (longForm)
        return longDate(calendar, turn, true);
    const DateStyle style = dateStyle();
    if (style == DateStyle::None)
        return {};
    const TurnDate date = turnDate(calendar, turn);
    const int code = calendar.turnLength;
    const int d = date.day + 1;
    const int m = date.month + 1;
    const char* s = DATESEPARATOR;
    const std::string year = yearText(date.year);
    const bool dayFirst = style != DateStyle::MonthFirst;
    // Both day-first styles look the same here, since the short form uses numbers and no ordinals.
    const int first = dayFirst ? d : m;
    const int second = dayFirst ? m : d;

    const char* label = nullptr;
    switch (code) {
    case 0: label = text(halfDayAmPmNames[date.period]); break;
    case 1: label = text(quarterDayAmPmNames[date.period]); break;
    case 9: label = text(hourShortNames[date.hour]); break;
    case 10: label = text(threeHourShortNames[date.hour / 3]); break;
    default: break;
    }
    // Only turn codes 0, 1, 9 and 10 set a label; the rest go on to the forms without a time.
    if (label != nullptr)
        return format("%s %d%s%d%s%s", label, first, s, second, s, year.c_str());
    if (code >= 2 && code <= 5)
        return format("%d%s%d%s%s", first, s, second, s, year.c_str());
    // The day is left out for monthly turns, as it is only the mid-month value turnDate counts
    // from.
    if (code == 6)
        return format("%d%s%s", m, s, year.c_str());
    if (code == 7)
        return format("%s, %s", text(seasonNames[date.month / 3]), year.c_str());
    if (code == 8)
        return year;
    return format("%d%s%d%s%s", first, s, second, s, year.c_str());
}

std::string formatDateText(const ScenarioCalendar& calendar, int turn, int style)
{
    const int code = calendar.turnLength;
    // Styles 1 and 2 split the long text into time and date. For codes 0, 9 and 10, style 1 gives
    // the time with its punctuation and style 2 the date without it. Code 1 keeps its label in
    // style 2, and style 1 is then empty.
    switch (style) {
    case 0: return longDate(calendar, turn, true);
    case 1: {
        const TurnDate date = turnDate(calendar, turn);
        if (code == 0)
            return format("%s,", text(dayPartNames[date.period]));
        if (code == 10)
            return format("%s.", text(threeHourClockNames[date.hour / 3]));
        if (code == 9)
            return format("%s.", text(hourClockNames[date.hour]));
        return {};
    }
    case 2: return longDate(calendar, turn, code == 1);
    default: return {};
    }
}

std::string startHourText(const ScenarioCalendar& calendar)
{
    // Wrapping first keeps the lookups below in range for a damaged start hour: 25 becomes 1 and
    // -1 becomes 23.
    const int hour = static_cast<int>(mod64(calendar.startHour, 24));
    const char* label = nullptr;
    switch (calendar.turnLength) {
    case 9: label = text(hourShortNames[hour]); break;
    case 10: label = text(threeHourShortNames[hour / 3]); break;
    case 0: label = text(halfDayAmPmNames[hour / 6]); break;
    case 1: label = text(quarterDayAmPmNames[hour / 6]); break;
    default: label = AM_STRING; break;
    }
    return format("%s%s", START_HOUR_BUTTON_STRING, label);
}

std::string currentDateText()
{
    // The last argument selects the long form, which includes the time label where the turn length
    // has one.
    return currentDateText(scenarioCalendar, scenarioCalendar.currentTurn, true);
}
