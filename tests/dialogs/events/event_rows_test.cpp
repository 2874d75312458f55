// The event editor's rows: what each button shows for an event (as one table), the trigger and
// effect steps and popups, the value prompts' limits, and the hostile codes a file may carry.
#include "dialogs/events/event_rows.h"

#include "model/event_editing.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"
#include "platform/menu_model.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace zarvonne::test {
namespace {

// Resets the whole global table, since labels also read other events: a leftover definition would
// change the tooltip of an event that refers to it.
void clearEvents()
{
    for (EventRecord& e : eventTable)
        clearEventRecord(e);
}

// Unlike a shown event number, index counts from 0. The slot is cleared first, so a loop can reuse
// it without fields of the previous case showing through. Callers set contingency, column and row
// through the returned reference.
EventRecord& define(int index, int trigger, int effect, int value = 0, const char* news = "")
{
    EventRecord& e = eventTable[index];
    clearEventRecord(e);
    e.trigger = trigger;
    e.effect = effect;
    e.value = value;
    std::strncpy(e.news, news, sizeof e.news);
    return e;
}

// Clears the table on both sides of a test: before it, so that no earlier definitions are seen,
// and after it, so that none are left for other suites.
class EventRowsTest : public ::testing::Test {
protected:
    void SetUp() override { clearEvents(); }
    void TearDown() override { clearEvents(); }
};

// Shows what a freshly initialised event offers to the designer. An empty label stands for a
// button that has nothing to say for this trigger and effect, while a bracketed one invites a
// choice that has not been made.
TEST_F(EventRowsTest, NewEvent_TurnOneRangeOneCertainNoSiteNoValue)
{
    initEvent(eventTable[0]);
    const EventRowTexts t = eventRowTexts(eventTable[0]);
    EXPECT_EQ(t.number, "Event 1");
    EXPECT_EQ(t.trigger.label, "Turn");
    EXPECT_EQ(t.effect.label, "News only");
    EXPECT_EQ(t.turn.label, "Turn 1");
    EXPECT_EQ(t.range.label, "Turn range = 1");
    EXPECT_EQ(t.probability.label, "100% Probability");
    EXPECT_EQ(t.triggeringEvent.label, "[select event]");
    EXPECT_EQ(t.mapX.label, "");
    EXPECT_EQ(t.mapY.label, "");
    EXPECT_EQ(t.value.label, "");
    EXPECT_EQ(t.news, "[no news]");
}

// One row of the table is one event and one of its buttons. Label, tooltip and status are checked
// together, because which of them applies depends on the trigger and effect as a pair: a radius
// can belong to the trigger's site or to the effect's.
TEST_F(EventRowsTest, ButtonTexts_ByEvent)
{
    // The event that others refer to. A value or contingency of 0 points here, so the buttons that
    // name it show its news as their tooltip.
    define(0, 3, 11, 0, "The offensive opens");
    // button picks the text group to compare. Besides the names listed, "turn" is understood; a
    // name that is not recognised falls through to the value button.
    struct Case {
        const char* what;
        int trigger, effect, value, contingency, column, row;
        const char* button;  // "value", "x", "y", "chain"
        const char* label;
        const char* tooltip;
        const char* status;
    };
    // References are stored one below what is shown: value 40 reads "Cancel 41", and track value 2
    // reads "Value 3". A contingency of 10000 refers to no event, so its label is "[select event]"
    // although its status still counts to "Event 10001".
    const Case cases[] = {
        {"withdraw without a unit", 3, 12, kNoUnit, 10000, 0, 0, "value", "[select unit]",
         "Click here to set the affected unit.", "Currently to be withdrawn: [select unit]"},
        {"disband", 3, 64, -5, 10000, 0, 0, "value", "[select unit]", "Click here to set the affected unit.",
         "Currently to be disbanded: [select unit]"},
        {"monitored unit", 15, 11, kNoUnit, 10000, 0, 0, "value", "[select unit]",
         "Click here to set the unit to monitor.", "Currently to be monitored: [select unit]"},
        {"supply point removed", 3, 49, 0, 10000, 4, 7, "value", "Value 0",
         "A force 1 supply point will be placed or removed.", "Current supply point action: Remove Supply"},
        {"supply point placed", 3, 50, 30, 10000, 4, 7, "value", "Value 30",
         "A force 2 supply point will be placed or removed.", "Current supply point action: Place Supply"},
        {"supply point site", 3, 50, 30, 10000, 4, 7, "x", "Map x = 4", "Click here to set the map trigger site x.",
         "Current event map location is: 4,7."},
        {"track shown one up", 3, 63, 2, 10000, 0, 0, "value", "Value 3",
         "Force 2 objective track will be reset for all formations.", "Current track to be selected for force 2: 3."},
        {"activates a defined event", 3, 23, 0, 10000, 0, 0, "value", "Activate 1", "News: The offensive opens",
         "Current event to be activated: 1"},
        {"cancels an undefined event", 3, 24, 40, 10000, 0, 0, "value", "Cancel 41",
         "Click here to set the event to cancel.", "Current event to be cancelled: 41"},
        {"enables", 3, 25, 0, 10000, 0, 0, "value", "Enable 1", "News: The offensive opens",
         "Current event to be enabled: 1"},
        {"trigger site radius", 1, 11, 3, 10000, 2, 2, "value", "Radius 3",
         "Click here to set the event trigger radius.", "Current event trigger radius, in hexes: 3"},
        {"effect site radius", 3, 4, 2, 10000, 2, 2, "value", "Radius 2", "Click here to set the event effect radius.",
         "Current event effect radius, in hexes: 2"},
        {"supply increase at an occupied site keeps its own texts", 1, 19, 5, 10000, 2, 2, "value", "Radius 5",
         "Click here to set the supply increase amount.", "Force supply stockpile level will increase by 5"},
        {"nuclear attack at an attacked site shows the trigger radius", 12, 67, 1, 10000, 2, 2, "value", "Radius 1",
         "Click here to set the event trigger radius.", "Current event trigger radius, in hexes: 1"},
        {"nuclear attack", 3, 67, 20, 10000, 2, 2, "value", "Value 20",
         "Click here to set nuclear attack strength in kT.", "Current nuclear attack strength in kT: 20"},
        {"winning value", 4, 11, 300, 10000, 0, 0, "value", "Value 300", "Click here to set the event value.",
         "Current event value: 300"},
        {"shock", 3, 38, 150, 10000, 0, 0, "value", "Value 150", "Click here to set the force shock level.",
         "Current shock level: 150"},
        {"exclusion zone: the text alone", 3, 53, 0, 10000, 0, 0, "value", "", "", ""},
        {"storms have no value", 3, 5, 0, 10000, 0, 0, "value", "", "", ""},
        {"bias beyond its names hides", 3, 54, 7, 10000, 0, 0, "value", "", "", ""},
        {"formation without live units", 3, 51, 0, 10000, 3, 1, "value", "[select form'n]",
         "A formation's orders will be set.", "Formation orders to be changed: [select form'n]"},
        {"chained to a defined event", 6, 11, 0, 0, 0, 0, "chain", "Activated 1", "News: The offensive opens",
         "Current triggering event is: Event 1"},
        {"cancelled chain", 7, 11, 0, 0, 0, 0, "chain", "Cancelled 1", "News: The offensive opens",
         "Current triggering event is: Event 1"},
        {"chained to nothing", 6, 11, 0, 10000, 0, 0, "chain", "[select event]",
         "Click here to set another event as the trigger.", "Current triggering event is: Event 10001"},
        {"delay", 6, 11, 0, 0, 0, 0, "turn", "Delay 0", "Click here to set the event trigger delay.",
         "Current event trigger delay, in turns: 0"},
    };
    for (const Case& c : cases) {
        // Each case uses slot 5, well away from the referred event at index 0. define clears the
        // slot, and the three fields after it are set in every pass.
        EventRecord& e = define(5, c.trigger, c.effect, c.value);
        e.contingency = c.contingency;
        e.column = c.column;
        e.row = c.row;
        const EventRowTexts t = eventRowTexts(e);
        const std::string button = c.button;
        // The chain of conditions yields a reference into t, which lives until the end of the loop
        // body. "value" has no branch of its own and is the final alternative.
        const EventButtonTexts& b = button == "x"       ? t.mapX
                                    : button == "y"     ? t.mapY
                                    : button == "chain" ? t.triggeringEvent
                                    : button == "turn"  ? t.turn
                                                        : t.value;
        EXPECT_EQ(b.label, c.label) << c.what;
        EXPECT_EQ(b.tooltip, c.tooltip) << c.what;
        EXPECT_EQ(b.status, c.status) << c.what;
    }
}

// For effect 51 the map fields change their meaning: column holds the orders and row the emphasis,
// and the two map buttons show their names in place of coordinates.
TEST_F(EventRowsTest, FormationOrders_ShowOrdersAndEmphasisNames)
{
    EventRecord& e = define(5, 3, 51, 0);
    e.column = 0;
    e.row = 0;
    const EventRowTexts first = eventRowTexts(e);
    e.column = 3;
    e.row = 2;
    const EventRowTexts second = eventRowTexts(e);
    // The names themselves are not written out here. It is enough that they exist, differ between
    // two codes and reappear in the status texts, so a rewording does not break the test.
    EXPECT_FALSE(first.mapX.label.empty());
    EXPECT_FALSE(first.mapY.label.empty());
    EXPECT_NE(first.mapX.label, second.mapX.label);
    EXPECT_NE(first.mapY.label, second.mapY.label);
    EXPECT_EQ(second.mapX.status, "Current formation orders: " + second.mapX.label);
    EXPECT_EQ(second.mapY.status, "Current formation orders emphasis: " + second.mapY.label);
    // A click steps them, wrapping after 11 and 2; a hostile code starts again at 0.
    struct Step {
        int column, row, nextColumn, nextRow;
    };
    // Column and row are stepped together but wrap separately. From (0, 0) both go to 1; from (11,
    // 2) both wrap to 0; -4 and 9 lie outside their ranges and also give 0.
    for (const Step s : {Step{0, 0, 1, 1}, Step{11, 2, 0, 0}, Step{-4, 9, 0, 0}}) {
        e.column = s.column;
        e.row = s.row;
        editMapX(e);
        editMapY(e);
        EXPECT_EQ(e.column, s.nextColumn);
        EXPECT_EQ(e.row, s.nextRow);
    }
}

// The codes and numbers of a record are taken as they come from a file, so building its texts must
// cope with any int and with a news array that has no end mark.
TEST_F(EventRowsTest, HostileRecord_EmptyLabelsAndTerminatedNews)
{
    EventRecord& e = eventTable[9];
    e.trigger = 99;
    e.effect = -3;
    // Fills the array to its last byte, leaving no terminating zero. A reader that relied on one
    // would run past the array.
    std::memset(e.news, 'A', sizeof e.news);
    const EventRowTexts undefined = eventRowTexts(e);
    EXPECT_EQ(undefined.trigger.label, "");
    EXPECT_EQ(undefined.effect.label, "");
    // With trigger 99 and effect -3 the news is not shown at all; the text appears once both codes
    // are made valid below.
    EXPECT_EQ(undefined.news, "[undefined event]");
    e.trigger = 3;
    e.effect = 11;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
    // spelled as one negated literal.
    e.turn = -2'147'483'647 - 1;
    e.variable = 2'147'483'647;
    const EventRowTexts defined = eventRowTexts(e);
    EXPECT_EQ(defined.news, std::string(73, 'A'));
    // The range is shown one above the stored value. 2147483647 + 1 does not fit an int, so the
    // sum has to be made in a wider type.
    EXPECT_EQ(defined.range.label, "Turn range = 2147483648");
    // A news text cut inside a two-byte character keeps the whole character out.
    std::memset(e.news, 'B', sizeof e.news);
    // These two bytes are one UTF-8 character at positions 72 and 73. A plain cut after 73 bytes
    // would keep only its first half, so the text has to end after the 72 B's.
    e.news[72] = '\xC3';
    e.news[73] = '\xA9';
    EXPECT_EQ(eventRowTexts(e).news, std::string(72, 'B'));
}

// A click moves to the next code that fits the other half of the event, and to 0 when none is
// left. A trigger and an effect that both read the value field cannot be combined, so such codes
// are passed over.
TEST_F(EventRowsTest, Steps_SkipCodesThatDoNotGoTogether)
{
    struct Case {
        int trigger, effect;
        bool stepTrigger;
        int next;
    };
    // next is the code expected after one step. From trigger 3 with effect 12 the step passes over
    // 4 and 5 and stops at 6; from effect 11 under trigger 1 it passes over 12 and stops at 13.
    const Case cases[] = {
        {3, 12, true, 6},    // withdraw unit: the winning triggers read the value
        {11, 12, true, 0},   // attacks, variable and unit destroyed all read it: wraps to none
        {15, 11, true, 0},
        {1, 11, false, 13},  // an occupation trigger skips "Withdraw unit"
        {1, 53, false, 0},   // nothing after "Remove zone 2" goes with it
        {3, 73, false, 0},
        {-9, 11, true, 0},   // a hostile code starts from the top
        {3, 500, false, 0},
    };
    for (const Case& c : cases) {
        // The braces set the remaining fields to zero, so the result depends on the two codes
        // alone. The record is not part of the event table.
        EventRecord e{};
        e.trigger = c.trigger;
        e.effect = c.effect;
        EXPECT_EQ(c.stepTrigger ? nextValidTrigger(e) : nextValidEffect(e), c.next)
            << c.trigger << "/" << c.effect;
    }
}

// Walks the menu once, counting names since the last column break and collecting them for the
// order check. "No effect" and the separator after it stand apart from the sorted names, so the
// walk starts at item 2.
TEST_F(EventRowsTest, EffectPopup_NoEffectFirstThenByNameInColumnsOfTwentyInvalidGreyed)
{
    EventRecord e{};
    e.trigger = 1;
    e.effect = 11;
    // The second argument chooses the list: true gives the effects, false the triggers.
    const auto menu = eventCodeMenu(e, true);
    const auto& items = menu->items();
    ASSERT_FALSE(items.empty());
    // Ids are the code plus one, because a popup answers 0 when it is dismissed. "No effect" has
    // code 0 and so carries id 1.
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[0].text, "No effect");
    EXPECT_EQ(items[1].kind, platform::MenuItem::Kind::separator);
    std::vector<std::string> names;
    int breaks = 0;
    int sinceBreak = 0;
    for (std::size_t i = 2; i < items.size(); ++i) {
        const platform::MenuItem& item = items[i];
        // The break sits on a separator and not on a name, so this item is not counted. The count
        // restarts here, and the separator that follows is skipped further down.
        if (item.columnBreak) {
            ++breaks;
            EXPECT_EQ(sinceBreak, 20) << "a column holds twenty names";
            sinceBreak = 0;
            // The next item is read on the following line, so a break on the last item must stop
            // the test first.
            ASSERT_LT(i + 1, items.size());
            EXPECT_EQ(items[i + 1].kind, platform::MenuItem::Kind::separator) << "two separators open a column";
            continue;
        }
        if (item.kind != platform::MenuItem::Kind::command)
            continue;
        ++sinceBreak;
        names.push_back(item.text);
        // Undoes the shift of the ids, so that the list below can be written in effect codes.
        const int code = item.id - 1;
        // Under an occupation trigger only the effects that leave the value alone are offered.
        const bool offered = code == 5 || code == 6 || code == 7 || code == 8 || code == 9 || code == 10 ||
                             code == 11 || code == 13 || code == 14 || code == 47 || code == 48 || code == 52 ||
                             code == 53;
        // A code that does not fit stays in the menu but is greyed, so the names keep their places
        // whatever the trigger is.
        EXPECT_EQ(item.enabled, offered) << item.text;
    }
    EXPECT_EQ(names.size(), 73u);
    // 73 names in columns of twenty make three full columns and a last one of 13, hence three
    // breaks.
    EXPECT_EQ(breaks, 3);
    auto upper = [](std::string s) {
        // The character is taken as unsigned because toupper is undefined for negative values
        // other than EOF, which a plain char can hold.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
        return s;
    };
    // Both sides are raised to upper case, so the order does not depend on how a name is
    // capitalised.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                               [&](const std::string& a, const std::string& b) { return upper(a) < upper(b); }));
    // The trigger popup: sixteen names in one column.
    const auto triggers = eventCodeMenu(e, false);
    EXPECT_EQ(triggers->items()[0].text, "No trigger");
    EXPECT_EQ(std::count_if(triggers->items().begin(), triggers->items().end(),
                            [](const platform::MenuItem& i) { return i.columnBreak; }),
              0);
}

// Checks the prompt's description without opening a dialog: its title, the limits in terms of what
// the user types, and whether the stored value is one less than the typed one.
TEST_F(EventRowsTest, NumberPrompts_TitlesAndLimits)
{
    struct Case {
        int trigger, effect;
        const char* title;
        int minimum, maximum;
        bool plusOne;
    };
    // With plusOne set, the limits are those of the shown number: an event is typed as 1 to 10000
    // and stored as 0 to 9999, a track as 1 to 5 and stored as 0 to 4.
    const Case cases[] = {
        {3, 1, "Value", 1, 9999, false},
        {3, 15, "Nuclear Attacks", 0, 99, false},
        {3, 17, "Replacement Multiplier", 0, 999, false},
        {3, 19, "Supply Level+", 1, 100, false},
        {3, 22, "Supply Level-", 1, 100, false},
        {3, 33, "Value", 0, 100000, false},
        {3, 62, "Value", 1, 5, true},   // the track: typed 1-5 although the prompt names 1-3
        {3, 67, "Value", 1, 10000000, false},
        {3, 73, "Value", 10, 1000, false},
        {4, 11, "Value", 0, 9999, false},
        {14, 11, "Value", 0, 999, false},
        {1, 11, "Radius", 0, 99, false},
        {3, 23, "Activate event", 1, 10000, true},
        {3, 24, "Cancel event", 1, 10000, true},
        {3, 25, "Enable event", 1, 10000, true},
    };
    for (const Case& c : cases) {
        EventRecord e{};
        e.trigger = c.trigger;
        e.effect = c.effect;
        const auto prompt = eventNumberPrompt(e);
        // The optional is dereferenced next, so an absent prompt ends the test here.
        ASSERT_TRUE(prompt.has_value()) << c.trigger << "/" << c.effect;
        EXPECT_EQ(prompt->title, c.title) << c.effect;
        EXPECT_EQ(prompt->minimum, c.minimum) << c.effect;
        EXPECT_EQ(prompt->maximum, c.maximum) << c.effect;
        EXPECT_EQ(prompt->plusOne, c.plusOne) << c.effect;
    }
    EventRecord storms{};
    storms.trigger = 3;
    storms.effect = 5;
    // Effect 5 has no value to ask for, so there is no prompt to describe. This matches the empty
    // value button it shows.
    EXPECT_FALSE(eventNumberPrompt(storms).has_value());
}

// The prompts themselves, answered by typing into the real prompt dialog.
class EventRowPromptsTest : public ModalDialogTest {
protected:
    // The base fixture is set up first and torn down last, so the table is cleared while the
    // dialog environment still stands.
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        clearEvents();
    }
    void TearDown() override
    {
        clearEvents();
        ModalDialogTest::TearDown();
    }
    // Queues the answer to the next prompt, so it must be called before the edit that opens it.
    // The text is captured by copy because the step runs later, inside the prompt's modal loop.
    void answer(const std::string& text)
    {
        script.add([text] {
            // A prompt may open with the present value in its field. Twelve backspaces remove it,
            // so the typed text does not end up appended to it.
            type(std::string(12, '\b') + text);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
    }
};

// Each case runs the real edit function against a typed answer and reads back one field. It covers
// both the limit and the shift between the shown and the stored number.
TEST_F(EventRowPromptsTest, Values_StoredWithinTheirLimits)
{
    define(0, 3, 11, 0, "target");
    struct Case {
        const char* what;
        int trigger, effect, value;
        // The function under test, given as a pointer, so that prompts for different buttons can
        // share one table.
        void (*edit)(EventRecord&);
        const char* typed;
        // A pointer to member names the field to read back, since each edit function writes a
        // different one.
        int EventRecord::*field;
        int stored;
    };
    // The limit is applied before the shift: a typed 9 is first brought down to 5 and then stored
    // as 4. A turn typed as 7 is stored as 6, but the same 7 under trigger 6 is a delay and is
    // stored unchanged.
    const Case cases[] = {
        {"supply point strength up to 250", 3, 49, 10, promptEventValue, "300", &EventRecord::value, 250},
        {"track typed 5 is stored 4", 3, 62, 0, promptEventValue, "5", &EventRecord::value, 4},
        {"track above 5 is 5", 3, 63, 0, promptEventValue, "9", &EventRecord::value, 4},
        {"activated event stored one below", 3, 23, 0, promptEventValue, "12", &EventRecord::value, 11},
        {"probability at most 100", 3, 11, 0, editProbability, "250", &EventRecord::chance, 100},
        {"turn stored one below", 3, 11, 0, editTriggerTurn, "7", &EventRecord::turn, 6},
        {"delay as typed", 6, 11, 0, editTriggerTurn, "7", &EventRecord::turn, 7},
        {"turn range stored one below", 3, 11, 0, editTurnRange, "4", &EventRecord::variable, 3},
        {"triggering event defined", 6, 11, 0, editTriggeringEvent, "1", &EventRecord::contingency, 0},
        {"triggering event undefined keeps the old", 6, 11, 0, editTriggeringEvent, "30", &EventRecord::contingency,
         0},
    };
    for (const Case& c : cases) {
        EventRecord& e = define(5, c.trigger, c.effect, c.value);
        // The starting link is 0, which is event 1. When 30 is typed, no event is defined there
        // and this 0 has to remain.
        e.contingency = 0;
        answer(c.typed);
        c.edit(e);
        EXPECT_EQ(e.*c.field, c.stored) << c.what;
        // A dialog still open would take the next case's keystrokes, so each case must end with an
        // empty stack.
        EXPECT_EQ(dialogCount(), 0) << c.what;
    }
}

// Typing is limited to 56 characters, but that limit applies to what is entered and not to what
// the record already holds.
TEST_F(EventRowPromptsTest, News_CutTo56_LongNewsKeptOnEscape_UndefinedEventIgnored)
{
    EventRecord& e = define(5, 3, 11, 0, "old");
    script.add([] {
        type(std::string(80, 'n'));
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    editEventNews(e);
    EXPECT_EQ(std::string(e.news), std::string(56, 'n'));
    // A news of 100 bytes from a file survives a prompt left with Escape.
    std::memset(e.news, 0, sizeof e.news);
    // The array was zeroed just before, so these 100 bytes are terminated and can be read back as
    // a string. They are well over the prompt's 56, so a prompt that wrote its own text back on
    // Escape would shorten them.
    std::memset(e.news, 'L', 100);
    script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
    editEventNews(e);
    EXPECT_EQ(std::string(e.news), std::string(100, 'L'));
    EventRecord& undefined = eventTable[8];
    // No step is queued for this call, because an undefined event must return without opening a
    // prompt.
    editEventNews(undefined);
    EXPECT_EQ(undefined.news[0], '\0');
    EXPECT_EQ(dialogCount(), 0);
}

}  // namespace
}  // namespace zarvonne::test
