// Tests of the calendar: the dates of turns, their texts in each date style, and night turns.
#include "model/calendar_dates.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "model/calendar_figures.h"
#include "text/game_text.h"

namespace {

// 6 a.m. on the 6th of September; the stored year 1939 is shown as 1940.
ScenarioCalendar september(int turnLength)
{
    // Day, month and year are stored one below what is shown: day 5 is the 6th, month 8 is
    // September. The last two values are the current and the final turn.
    return ScenarioCalendar{turnLength, 6, 5, 8, 1939, 0, 20};
}

// Sets the date style for one scope. The destructor runs even when a failed assertion leaves the
// test early, so later tests still see "MDY". It writes that fixed value rather than the one it
// found, so guards must not be nested.
class DateStyleGuard {
public:
    explicit DateStyleGuard(const char* format) { setGameText("DATEFORMAT", format); }
    ~DateStyleGuard() { setGameText("DATEFORMAT", "MDY"); }
};

TEST(Calendar, ShortAndLongDatesOfEveryTurnLength)
{
    struct Case {
        int code;
        int turn;
        const char* shortMdy;
        const char* longMdy;
    };
    // Each row counts from 6 a.m. on the 6th. Code 0 steps six hours, so turn 3 is 6 + 18 = 24,
    // midnight of the 7th. In its short form AM covers morning and afternoon, and pre-dawn is PM.
    // Code 2 steps a day: 6 + 25 passes September's 30 days and gives October 1st. Code 3 needs
    // two turns for a week, and code 10 steps three hours, so six turns from 6 a.m. also end at
    // midnight.
    const Case cases[] = {
        {0, 0, "AM 9/6/1940", "Morning, September 6th, 1940"},
        {0, 1, "AM 9/6/1940", "Afternoon, September 6th, 1940"},
        {0, 3, "PM 9/7/1940", "Pre-dawn, September 7th, 1940"},
        {1, 0, "AM 9/6/1940", "AM, September 6th, 1940"},
        {1, 1, "PM 9/6/1940", "PM, September 6th, 1940"},
        {2, 0, "9/6/1940", "September 6th, 1940"},
        {2, 25, "10/1/1940", "October 1st, 1940"},
        {3, 2, "9/13/1940", "September 13th, 1940"},
        {4, 1, "9/13/1940", "September 13th, 1940"},
        {5, 1, "9/20/1940", "September 20th, 1940"},
        {6, 0, "9/1940", "September, 1940"},
        {6, 1, "10/1940", "October, 1940"},
        {7, 1, "Autumn, 1940", "Autumn, 1940"},
        {8, 1, "1941", "1941"},
        {9, 0, "6A 9/6/1940", "6:00AM, September 6th, 1940"},
        {9, 7, "1P 9/6/1940", "1:00PM, September 6th, 1940"},
        {10, 0, "6A 9/6/1940", "6:00AM, September 6th, 1940"},
        {10, 6, "12A 9/7/1940", "12:00AM, September 7th, 1940"},
    };
    for (const Case& c : cases) {
        const ScenarioCalendar calendar = september(c.code);
        EXPECT_EQ(currentDateText(calendar, c.turn, false), c.shortMdy) << c.code << " turn " << c.turn;
        EXPECT_EQ(currentDateText(calendar, c.turn, true), c.longMdy) << c.code << " turn " << c.turn;
    }
}

TEST(Calendar, DayFirstStylesDifferOnlyInTheLongForm)
{
    const ScenarioCalendar day = september(2);
    // Six-hour turns put the time of day before the date; in these styles a full stop follows it,
    // where "MDY" has a comma.
    const ScenarioCalendar sixHours = september(0);
    {
        DateStyleGuard style("DMY");
        EXPECT_EQ(currentDateText(day, 0, false), "6/9/1940");
        EXPECT_EQ(currentDateText(day, 0, true), "6th September 1940");
        EXPECT_EQ(currentDateText(sixHours, 0, true), "Morning. 6th September 1940");
    }
    {
        // The style is matched by case: "DMY" gives the ordinal "6th" in the long form, "dMY" the
        // bare number. Their short forms are the same.
        DateStyleGuard style("dMY");
        EXPECT_EQ(currentDateText(day, 0, false), "6/9/1940");
        EXPECT_EQ(currentDateText(day, 0, true), "6 September 1940");
        EXPECT_EQ(currentDateText(sixHours, 0, true), "Morning. 6 September 1940");
    }
    {
        DateStyleGuard style("YMD");  // not a recognised style: no fallback
        EXPECT_EQ(currentDateText(day, 0, false), "");
        EXPECT_EQ(currentDateText(day, 0, true), "");
        EXPECT_EQ(formatDateText(day, 0, 0), "");
    }
}

TEST(Calendar, MonthTurnsLandOnTheMiddleOfEachMonth)
{
    ScenarioCalendar calendar{6, 0, 3, 0, 1939, 0, 20};  // the 4th of January
    for (int turn = 1; turn <= 12; ++turn) {
        // Day 15 counts from zero, so it is the 16th, whatever the month's length and although the
        // calendar starts on the 4th. Turn 12 wraps to month 0.
        const TurnDate date = turnDate(calendar, turn);
        EXPECT_EQ(date.day, 15) << turn;
        EXPECT_EQ(date.month, turn % 12) << turn;
    }
    EXPECT_EQ(turnDate(calendar, 0).day, 15);  // the formula counts from the middle at turn 0 too
    // Twelve months after the stored year 1939 is the stored 1940, which a text would show as
    // 1941.
    EXPECT_EQ(turnDate(calendar, 12).year, 1940);
}

TEST(Calendar, YearsAroundTheStartOfTheEra)
{
    // Stored years of zero and below show their magnitude with BC and nothing added. Positive ones
    // show one more than stored, with AD only while the shown year is below 1000: 998 gives
    // "999AD", 999 gives "1000".
    EXPECT_EQ(yearText(0), "0BC");
    EXPECT_EQ(yearText(-43), "43BC");
    EXPECT_EQ(yearText(1), "2AD");
    EXPECT_EQ(yearText(998), "999AD");
    EXPECT_EQ(yearText(999), "1000");
    EXPECT_EQ(yearText(1939), "1940");
    // February has 28 days in every year.
    const ScenarioCalendar leap{2, 0, 27, 1, 1999, 0, 20};
    // The start is the 28th of February 2000, a leap year in the real calendar. One daily turn
    // later must still be the 1st of March, not the 29th.
    EXPECT_EQ(currentDateText(leap, 1, false), "3/1/2000");
}

TEST(Calendar, DateStylesAndTimeOfDay)
{
    // The last argument picks the part of the text: 0 the whole, 1 the time of day alone, 2 the
    // date. Another value, such as 3, gives an empty text.
    const ScenarioCalendar sixHours = september(0);
    EXPECT_EQ(formatDateText(sixHours, 0, 0), "Morning, September 6th, 1940");
    EXPECT_EQ(formatDateText(sixHours, 0, 1), "Morning,");
    EXPECT_EQ(formatDateText(sixHours, 0, 2), "September 6th, 1940");
    // With half-day turns AM or PM belongs to the date part, so part 1 is empty.
    EXPECT_EQ(formatDateText(september(1), 0, 2), "AM, September 6th, 1940");
    EXPECT_EQ(formatDateText(september(1), 0, 1), "");
    // An hour standing alone ends in a full stop, while "Morning," keeps the comma that joins it
    // to a date.
    EXPECT_EQ(formatDateText(september(9), 0, 1), "6:00AM.");
    EXPECT_EQ(formatDateText(september(10), 0, 1), "6:00AM.");
    EXPECT_EQ(formatDateText(september(9), 0, 2), "September 6th, 1940");
    EXPECT_EQ(formatDateText(september(6), 0, 2), "September, 1940");
    EXPECT_EQ(formatDateText(sixHours, 0, 3), "");
}

TEST(Calendar, StartHourLabels)
{
    ScenarioCalendar calendar = september(9);
    calendar.startHour = 13;
    EXPECT_EQ(startHourText(calendar), "Start hour: 1P");
    // Three-hour turns round the start hour down to a multiple of three: 13 becomes 12.
    calendar.turnLength = 10;
    EXPECT_EQ(startHourText(calendar), "Start hour: 12P");
    // Hour 13 falls in the afternoon quarter of the day, which six-hour turns label AM; half-day
    // turns label the same hour PM.
    calendar.turnLength = 0;
    EXPECT_EQ(startHourText(calendar), "Start hour: AM");
    calendar.turnLength = 1;
    EXPECT_EQ(startHourText(calendar), "Start hour: PM");
    // Weekly turns have no time of day, so the label is AM even with a start hour of 13.
    calendar.turnLength = 4;
    EXPECT_EQ(startHourText(calendar), "Start hour: AM");
}

TEST(Calendar, NightTurns)
{
    ScenarioCalendar halfDays{1, 0, 0, 0, 1939, 0, 20};
    for (int turn = 0; turn < 6; ++turn)
        EXPECT_EQ(isNightTurn(halfDays, turn), turn % 2 == 1) << turn;
    ScenarioCalendar sixHours{0, 0, 0, 0, 1939, 0, 20};
    // From midnight the turns begin at 0, 6, 12 and 18 hours. The first and last of these are
    // night, and the pattern repeats every four turns.
    const bool expected[8] = {true, false, false, true, true, false, false, true};
    for (int turn = 0; turn < 8; ++turn)
        EXPECT_EQ(isNightTurn(sixHours, turn), expected[turn]) << turn;
    EXPECT_FALSE(isNightTurn(ScenarioCalendar{2, 0, 0, 0, 1939, 0, 20}, 1));
}

TEST(Calendar, DamagedCalendarsStayInRange)
{
    // Turn length, hour, day and month are all outside their ranges, and the loop also begins at a
    // negative turn. Only the ranges of the result are checked, not a particular date.
    const ScenarioCalendar damaged{42, -7, -3, 55, 1939, 0, 20};
    for (int turn = -3; turn < 40; turn += 7) {
        const TurnDate date = turnDate(damaged, turn);
        EXPECT_GE(date.month, 0);
        EXPECT_LE(date.month, 11);
        EXPECT_GE(date.hour, 0);
        EXPECT_LE(date.hour, 23);
        EXPECT_LE(currentDateText(damaged, turn, true).size(), 131u);
    }
}

// Monthly and quarterly turns: the date of a turn counted one turn at a time from the middle of
// the start month, as a check on the closed form the calendar uses.
TEST(Calendar, MonthAndQuarterTurns_MatchACountTurnByTurn)
{
    // Days times 24 for each month: 31 days are 744 hours, and February's 28 are 672. The quarters
    // below are 90, 91, 92 and 92 days, so both tables add up to 8760.
    const int monthHours[12] = {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};
    const int quarterHours[4] = {2160, 2184, 2208, 2208};
    for (const int code : {6, 7}) {
        for (int startMonth = 0; startMonth < 12; ++startMonth) {
            const ScenarioCalendar calendar{code, 0, 2, startMonth, 1939, 0, 20};
            // The start day is index 2, so adding 13 days moves the count to index 15, the middle
            // from which these turn lengths are reckoned.
            std::int64_t hours = startHourOfYear(calendar) + (15 - 2) * 24;
            for (int turn = 0; turn <= 30; ++turn) {
                const TurnDate date = turnDate(calendar, turn);
                // 8760 is 365 days of 24 hours; no year is longer, which keeps this division exact
                // over any number of years.
                const std::int64_t expectedYear = 1939 + hours / 8760;
                std::int64_t h = hours % 8760;
                int month = 0;
                // Whole months are taken off until the rest fits in one. The bound of 11 keeps the
                // index inside the table; December takes what is left.
                while (month < 11 && h >= monthHours[month])
                    h -= monthHours[month++];
                EXPECT_EQ(date.year, expectedYear) << code << " " << startMonth << " " << turn;
                EXPECT_EQ(date.month, month) << code << " " << startMonth << " " << turn;
                EXPECT_EQ(date.day, h / 24) << code << " " << startMonth << " " << turn;
                const int m = (startMonth + turn) % 12;
                // The step is added after the checks, so the count always belongs to the turn
                // being compared. From start month 8, turn 0 adds 720 hours for code 6 and
                // quarterHours[0], 2160, for code 7.
                hours += code == 6 ? monthHours[m] : quarterHours[m % 4];
            }
        }
    }
    // A hundred years of months is a hundred years later.
    EXPECT_EQ(turnDate(ScenarioCalendar{6, 0, 2, 4, 1939, 0, 20}, 1200).year, 2039);
    // 400 quarters are 100 years of 8760 hours, and 1939 + 100 = 2039.
    EXPECT_EQ(turnDate(ScenarioCalendar{7, 0, 2, 4, 1939, 0, 20}, 400).year, 2039);
}

// Every stored value at the ends of int32, in every field and for every turn length: a date in
// range and a text within its size (the sanitizer build aborts on any overflow).
TEST(Calendar, ExtremeStoredValues_GiveADateWithoutOverflow)
{
    const std::int32_t extremes[] = {INT_MIN, -1, 0, INT_MAX};
    // Codes 0 to 10 are the turn lengths tested above; -1 and 11 lie just outside them.
    for (int code = -1; code <= 11; ++code) {
        // Field 0 is the turn length, which the outer loop already varies, so the index starts at
        // 1.
        for (int field = 1; field < 7; ++field) {
            for (const std::int32_t value : extremes) {
                for (const int turn : {INT_MIN, 0, INT_MAX}) {
                    // Built afresh for each combination, so that only one field holds an extreme
                    // value at a time.
                    ScenarioCalendar calendar{code, 6, 5, 8, 1939, 0, 20};
                    std::int32_t* fields[] = {&calendar.turnLength, &calendar.startHour, &calendar.startDay,
                                              &calendar.startMonth, &calendar.startYear, &calendar.currentTurn,
                                              &calendar.finalTurn};
                    *fields[field] = value;
                    const TurnDate date = turnDate(calendar, turn);
                    ASSERT_TRUE(date.month >= 0 && date.month <= 11 && date.hour >= 0 && date.hour <= 23 &&
                                date.day >= 0 && date.day <= 30 && date.period >= 0 && date.period <= 3)
                        << code << " " << field << " " << value << " " << turn;
                    EXPECT_LE(currentDateText(calendar, turn, true).size(), 131u);
                    EXPECT_LE(currentDateText(calendar, turn, false).size(), 131u);
                    EXPECT_LE(formatDateText(calendar, turn, 1).size(), 131u);
                    // The results of these two calls are not compared; they run so that their
                    // arithmetic meets the extreme values too.
                    isNightTurn(calendar, turn);
                    startHourText(calendar);
                }
            }
        }
    }
}

}  // namespace
