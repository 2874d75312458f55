// The calendar dialog: the turn length cycle, the start hour steps by turn length, and the
// number prompts storing one less than entered, through clicks and typed answers in the
// offscreen window.
#include "dialogs/information/calendar_dialog.h"

#include "model/calendar_dates.h"
#include "model/scenario_state.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "ui/button_components.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

enum CalendarButton { kLength, kHour, kDay, kMonth, kYear, kLastTurn };

class CalendarDialogTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        saved_ = scenarioCalendar;
        scenarioCalendar = ScenarioCalendar{4, 6, 5, 8, 1938, 0, 11};
    }
    void TearDown() override
    {
        scenarioCalendar = saved_;
        ModalDialogTest::TearDown();
    }
    static WideTextButtonComponent* button(CalendarButton which)
    {
        const std::vector<WideTextButtonComponent*> all = allInTopDialog<WideTextButtonComponent>();
        return all.size() == 6 ? all[static_cast<std::size_t>(which)] : nullptr;
    }
    // Opens the dialog, runs the steps over it, closes it with Escape.
    void withDialog(const std::vector<std::function<void()>>& steps)
    {
        for (const auto& step : steps)
            script.add(step);
        script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
        openCalendar();
        runModalLoop();
        EXPECT_EQ(dialogCount(), 0);
    }
    // Opens the dialog, clicks the button, types `typed` and Enter into its prompt, runs `after`
    // over the refilled dialog and closes it. Each step queues the next, so that the typing
    // reaches the prompt and not the dialog under it.
    void answerPrompt(CalendarButton which, const std::string& typed, std::function<void()> after = {})
    {
        script.add([this, which, typed, after] {
            script.add([this, typed, after] {
                type(typed);
                ScriptedSteps::pressKey(platform::VK_RETURN);
                script.add([after] {
                    if (after)
                        after();
                    ScriptedSteps::pressKey(platform::VK_ESCAPE);
                });
            });
            ASSERT_NE(button(which), nullptr);
            ScriptedSteps::clickComponent(*button(which));
        });
        openCalendar();
        runModalLoop();
        EXPECT_EQ(dialogCount(), 0);
    }

private:
    ScenarioCalendar saved_{};
};

TEST_F(CalendarDialogTest, TurnLengthCyclesFromAYearToAnHourToThreeHoursToSix)
{
    scenarioCalendar.turnLength = 8;
    std::vector<int> seen;
    withDialog({[&] {
        for (int i = 0; i < 3; ++i) {
            ScriptedSteps::clickComponent(*button(kLength));
            seen.push_back(scenarioCalendar.turnLength);
        }
        EXPECT_EQ(button(kLength)->toolTipStatus, "Current scenario turn length: " + button(kLength)->caption);
        EXPECT_EQ(button(kLength)->toolTipText, "Click here to exit set calendar.");
    }});
    EXPECT_EQ(seen, (std::vector<int>{9, 10, 0}));
}

TEST_F(CalendarDialogTest, StartHourStepsByTheTurnLength_LongerTurnsStartAtMidnight)
{
    struct Case {
        int turnLength;
        int from;
        std::vector<int> hours;
    };
    const Case cases[] = {
        {10, 0, {3, 6, 9, 12, 15, 18, 21, 0}},
        {9, 22, {23, 0}},
        {0, 18, {0}},
        {1, 12, {0}},
        {2, 14, {0}},
        {8, 5, {0}},
    };
    for (const Case& c : cases) {
        scenarioCalendar.turnLength = c.turnLength;
        scenarioCalendar.startHour = c.from;
        std::vector<int> hours;
        withDialog({[&] {
            for (std::size_t i = 0; i < c.hours.size(); ++i) {
                ScriptedSteps::clickComponent(*button(kHour));
                hours.push_back(scenarioCalendar.startHour);
            }
        }});
        EXPECT_EQ(hours, c.hours) << c.turnLength;
    }
}

TEST_F(CalendarDialogTest, EnteredNumbersAreHeldToTheirLimitsAndStoredOneLess)
{
    answerPrompt(kDay, "40", [] { EXPECT_EQ(button(kDay)->caption, "Start day: 31"); });
    EXPECT_EQ(scenarioCalendar.startDay, 30);
    answerPrompt(kMonth, "12");
    EXPECT_EQ(scenarioCalendar.startMonth, 11);
    answerPrompt(kYear, "-3000", [] { EXPECT_EQ(button(kYear)->caption, "Start year: -3000"); });
    EXPECT_EQ(scenarioCalendar.startYear, -3001);
    std::string lastTurnStatus;
    answerPrompt(kLastTurn, "1", [&] { lastTurnStatus = button(kLastTurn)->toolTipStatus; });
    EXPECT_EQ(scenarioCalendar.finalTurn, 0);
    EXPECT_EQ(lastTurnStatus, "Current scenario last turn: 1 (" + currentDateText(scenarioCalendar, 0, true) + ")");
    scenarioCalendar.finalTurn = 11;
    answerPrompt(kLastTurn, "0");
    EXPECT_EQ(scenarioCalendar.finalTurn, 0);
}

}  // namespace
}  // namespace zarvonne::test
