// The calendar dialog.
#include "dialogs/information/calendar_dialog.h"

#include "dialogs/units/list_dialog_parts.h"
#include "fonts/font_table.h"
#include "model/calendar_dates.h"
#include "model/name_tables.h"
#include "model/scenario_state.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/input_prompts.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Shows the scenario calendar as a column of buttons that write to scenarioCalendar directly. A
// click runs its button's change function, which cycles a value or prompts for a number, then
// refills the column from the calendar and redraws the dialog. The frame is built once, and a
// refill replaces the buttons inside it. Captions and status texts are fixed when a button is
// made, so a change to the calendar shows after the next refill.
constexpr int kLastTurnLength = 10;

// The hours one turn takes, by turn length code; 0 for turns of a day or longer.
int turnHours(int turnLength)
{
    // The codes do not run in order of length: 9 and 10 are the shortest turns, and 0 and 1 come
    // after them.
    switch (turnLength) {
    case 9: return 1;
    case 10: return 3;
    case 0: return 6;
    case 1: return 12;
    default: return 0;
    }
}

std::string withNumber(const char* label, int value) { return std::string(label).append(std::to_string(value)); }

std::string startStatus()
{
    return std::string(CALENDAR_CURRENT_START_TIME_HELP).append(" ").append(currentDateText(scenarioCalendar, 0, true));
}

// A number prompt's answer, stored one less than shown.
void promptShownPlusOne(std::int32_t& field, const char* title, const char* prompt, int minimum, int maximum,
                        bool signedValue)
{
    // The limits apply to the shown number. A start day stored as 4 is offered as 5, and the
    // answer 8 is stored as 7.
    const int shown = field + 1;
    const int answer = signedValue ? promptForValue(title, prompt, shown, minimum, maximum)
                                   : promptForNumber(title, prompt, shown, minimum, maximum);
    field = answer - 1;
}

}  // namespace

void cycleTurnLength()
{
    ScenarioCalendar& c = scenarioCalendar;
    // A code outside the range on either side also goes to 0, so one click brings a bad value back
    // into range.
    c.turnLength = c.turnLength >= kLastTurnLength || c.turnLength < 0 ? 0 : c.turnLength + 1;
}

void advanceStartHour()
{
    ScenarioCalendar& c = scenarioCalendar;
    const int step = turnHours(c.turnLength);
    const int next = c.startHour + step;
    // Passing 23 starts again at 0 and does not carry the remainder: with six-hour turns 18 goes
    // to 0, and so does 20, not to 2. A step of 0, for turns of a day or longer, also sets 0.
    c.startHour = step == 0 || next > 23 || next < 0 ? 0 : next;
}

CalendarDialog::CalendarDialog()
    : BaseDialog({.pointerTargetId = 0})
{
    showCloseBox = false;
}

void CalendarDialog::buildPanels()
{
    // A later call keeps the existing tree, and with it the panel that calendarPanel points to.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, dialogName(dialogId()).data());
    root->addChildPanel(new TitleComponent(2, TitleFont, "Title", SET_CALENDAR_STRING));
    root->addChildPanel(new TopFixedDividerComponent());
    auto* outer = root->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 0, nullptr));
    calendarPanel = outer->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 2, nullptr));
    fillCalendarPanel();
    root->addChildPanel(new BottomFixedDividerComponent(1));
    addExitButton(*root, 5, 0, STANDARD_DONE_HELP);
}

void CalendarDialog::fillCalendarPanel()
{
    // There is no column to fill until buildPanels has made it.
    if (calendarPanel == nullptr)
        return;
    calendarPanel->children.clear();
    releaseInputFocus();
    const ScenarioCalendar& c = scenarioCalendar;
    // The change is a plain function pointer, so the lambdas passed below cannot capture and reach
    // the calendar through the global.
    auto add = [this](const std::string& caption, const std::string& status, void (*change)()) {
        auto* button = calendarPanel->addChildPanel(new WideTextButtonComponent(false, caption, false, "WideTextButton"));
        button->enabled = true;
        button->setToolTipText(CALENDAR_DONE_HELP);
        button->setToolTipStatus(status);
        button->clickAction = [this, change](int, bool*) {
            // The refill replaces this button; nothing of it is read after.
            CalendarDialog* dialog = this;
            // The change comes first because the refill reads the new values for its captions. It
            // is also a capture of this click action, which may be gone with the button once the
            // column is cleared; the local dialog pointer outlasts it.
            change();
            dialog->fillCalendarPanel();
            dialog->RefreshDialog(true);
            return true;
        };
    };
    // The clamp keeps a code outside the range from reading past the name table, and a missing
    // name becomes an empty caption.
    const char* lengthName = turnLengthNames[std::clamp(c.turnLength, 0, kLastTurnLength)].get();
    const std::string length = lengthName != nullptr ? lengthName : "";
    add(length, std::string(CALENDAR_CURRENT_TURN_LENGTH_HELP).append(" ").append(length), cycleTurnLength);
    add(startHourText(c), startStatus(), advanceStartHour);
    add(withNumber(START_DAY_BUTTON_STRING, c.startDay + 1), startStatus(), [] {
        promptShownPlusOne(scenarioCalendar.startDay, START_DAY_STRING, PLEASE_ENTER_A_NEW_START_DAY_STRING, 1, 31,
                           false);
    });
    add(withNumber(START_MONTH_BUTTON_STRING, c.startMonth + 1), startStatus(), [] {
        promptShownPlusOne(scenarioCalendar.startMonth, START_MONTH_STRING, PLEASE_ENTER_A_NEW_START_MONTH_STRING, 1,
                           12, false);
    });
    // The year takes the signed prompt because its lower limit is negative; the stored range is
    // -3001 to 3000.
    add(withNumber(START_YEAR_BUTTON_STRING, c.startYear + 1), startStatus(), [] {
        promptShownPlusOne(scenarioCalendar.startYear, START_YEAR_STRING, PLEASE_ENTER_A_NEW_START_YEAR_STRING, -3000,
                           3001, true);
    });
    // The date is worked out from the stored turn while the number shown is one more: a stored 9
    // reads as 10, followed by the date of turn 9 counted from 0.
    const std::string lastStatus = std::string(CALENDAR_CURRENT_SCENARIO_LENGTH_HELP)
                                       .append(" ")
                                       .append(std::to_string(c.finalTurn + 1))
                                       .append(" (")
                                       .append(currentDateText(c, c.finalTurn, true))
                                       .append(")");
    add(withNumber(LAST_TURN_BUTTON_STRING, c.finalTurn + 1), lastStatus, [] {
        promptShownPlusOne(scenarioCalendar.finalTurn, LAST_TURN_STRING, PLEASE_ENTER_A_NEW_LAST_TURN_STRING, 1, 2000,
                           false);
    });
}

void openCalendar() { pushDialog(std::make_shared<CalendarDialog>()); }
