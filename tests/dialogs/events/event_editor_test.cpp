// The event editor as the designer meets it: opened by its class, its count line and three rows,
// the current row's style, clicks on the trigger and effect, insert, copy, cut and insert-before
// with their undo, the search box, the full list refused, and Done arming the events.
#include "dialogs/events/event_editor.h"

#include "dialogs/dialog_entry_points.h"
#include "engine/undo_snapshot.h"
#include "model/event_editing.h"
#include "model/scenario_state.h"
#include "platform/virtual_keys.h"
#include "platform/window_menus.h"
#include "support/modal_dialog_fixture.h"
#include "ui/alert_dialog.h"
#include "ui/input_component.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zarvonne::test {
namespace {

// Opens the real editor over a small script in the global event table: events 1, 2 and 5 are
// defined, 3 and 4 are a gap. The gap and the link from event 2 to event 1 are what the insert,
// cut and count checks build on, so a change in SetUp shifts their expected numbers.
class EventEditorTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        clear();
        define(1, 3, 11, "Opening moves");
        // Links between events are stored zero-based: contingency 0 means that event 2 waits on
        // event 1.
        define(2, 6, 23, "Reserves stir").contingency = 0;
        define(5, 3, 12, "The guards leave");
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null dialog; TearDown still runs.
        ASSERT_TRUE(openDialogByClass("EventsDialogNew", DialogOpening::Push, 1));
        // The dialog belongs to the dialog stack. This pointer is a plain view of it and is dead
        // once the dialog closes, as in the Done test.
        dialog = dynamic_cast<EventsDialogNew*>(dialogStack().back().get());
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override
    {
        closeAllDialogs();
        // The popup script is global. Left in place, it would answer popups opened by later tests.
        platform::setPopupMenuScript(nullptr);
        clear();
        ModalDialogTest::TearDown();
    }
    static void clear()
    {
        for (EventRecord& e : eventTable)
            clearEventRecord(e);
        currentEventRow = 0;
        // The row order is global too, and the search test leaves it sorted by effect.
        orderEventsByNumber();
        // An empty clipboard: a cut of an empty slot.
        cutEvent(kEventCount - 1);
    }
    // Takes the event's number as shown, counted from 1, and writes to index number - 1. The
    // record is not cleared first; the returned reference lets a caller set further fields such as
    // contingency.
    static EventRecord& define(int number, int trigger, int effect, const char* news)
    {
        EventRecord& e = eventTable[number - 1];
        e.trigger = trigger;
        e.effect = effect;
        // strncpy fills the rest of the array with zeros, so no tail of a longer earlier text
        // remains.
        std::strncpy(e.news, news, sizeof e.news);
        return e;
    }
    // The small picture button of the row that shows event `number`.
    static StandardButtonComponent* rowTool(int number, int imageIndex)
    {
        // Finds the row through its "Event N" text, then the picture button with the same
        // grandparent component. The result is nullptr when the event is not among the shown rows
        // or its row lacks that button.
        for (TextComponent* t : allInTopDialog<TextComponent>()) {
            if (t->text != "Event " + std::to_string(number))
                continue;
            auto* row = t->parent->parent;
            for (StandardButtonComponent* b : allInTopDialog<StandardButtonComponent>())
                if (b->imageIndex == imageIndex && b->parent->parent == row)
                    return b;
        }
        return nullptr;
    }
    static std::vector<std::string> shownRows()
    {
        std::vector<std::string> rows;
        // rfind with position 0 tests the beginning of the text only. The count line "Events
        // defined: ..." fails it, since its sixth character is an s and not a blank.
        for (TextComponent* t : allInTopDialog<TextComponent>())
            if (t->text.rfind("Event ", 0) == 0 && t->text.find(':') == std::string::npos)
                rows.push_back(t->text);
        return rows;
    }
    EventsDialogNew* dialog = nullptr;
};

TEST_F(EventEditorTest, Opens_CountLineThreeRowsCurrentRowStyled)
{
    EXPECT_EQ(dialog->dialogId(), 26);
    EXPECT_EQ(dialog->countLine->text, "Events defined: 3, Last defined: Event 5.");
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"Event 1", "Event 2", "Event 3"}));
    // The list reaches a hundred rows past the last defined event: 5 + 100.
    EXPECT_EQ(dialog->list->rowCount(), 105);
    const WideTextButtonComponent* first = buttonCaptioned("Turn 1");
    ASSERT_NE(first, nullptr);
    // Frame style 1 marks the current row. "Turn 1" belongs to event 1, which is current on
    // opening, and "Delay 0" to event 2.
    EXPECT_EQ(first->frameStyle, 1);
    const WideTextButtonComponent* second = buttonCaptioned("Delay 0");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->frameStyle, 0);
    // No event was copied yet: no insert-before button.
    EXPECT_EQ(rowTool(1, 1112), nullptr);
    EXPECT_NE(rowTool(1, 108), nullptr);
}

TEST_F(EventEditorTest, TriggerAndEffect_LeftStepsRightChoosesFromThePopup)
{
    // selectEvent takes a zero-based index, so 4 is event 5. That event is not among the three
    // rows shown on opening, so the rows are refreshed before its buttons are looked up.
    dialog->list->selectEvent(4);
    dialog->refreshRows();
    ASSERT_NE(buttonCaptioned("Withdraw unit"), nullptr);
    leftClick(*buttonCaptioned("Withdraw unit"));
    EXPECT_EQ(eventTable[4].effect, 13) << "the next effect after Withdraw unit";
    // The right button opens the popup, which answers "Supply Point 1" (code 49, id 50).
    platform::setPopupMenuScript([](const platform::Menu& menu, platform::WindowPoint) {
        EXPECT_EQ(menu.items()[0].text, "No effect");
        return 50;
    });
    rightClick(*buttonCaptioned("Use chemicals 1"));
    EXPECT_EQ(eventTable[4].effect, 49);
    // A dismissed popup changes nothing.
    platform::setPopupMenuScript([](const platform::Menu&, platform::WindowPoint) { return 0; });
    rightClick(*buttonCaptioned("Supply Point 1"));
    EXPECT_EQ(eventTable[4].effect, 49);
    EXPECT_NE(buttonCaptioned("Value 0"), nullptr) << "the row shows the new effect's value";
}

TEST_F(EventEditorTest, InsertNew_BeforeTheCurrentEventAndUndoable)
{
    dialog->list->selectEvent(1);  // event 2: event 1 before it is defined
    // This is the editor's own insert button: nothing has been copied, so the rows have no button
    // with this picture yet.
    leftClick(*picture(1112));
    EXPECT_EQ(eventTable[1].effect, 11);
    EXPECT_EQ(eventTable[1].news[0], '\0');
    EXPECT_STREQ(eventTable[2].news, "Reserves stir");
    // Event 2 has moved to index 2, but the event it waits on lies before the inserted place, so
    // its link stays 0.
    EXPECT_EQ(eventTable[2].contingency, 0);
    EXPECT_EQ(dialog->list->currentEventIndex(), 1);
    // One more event is defined, 3 + 1, and the last one has moved from number 5 to 6.
    EXPECT_EQ(dialog->countLine->text, "Events defined: 4, Last defined: Event 6.");
    undoLastAction(false);
    EXPECT_STREQ(eventTable[1].news, "Reserves stir");
}

TEST_F(EventEditorTest, CopyCutInsertBefore_EachUndoneByOneUndo)
{
    leftClick(*rowTool(1, 108));
    ASSERT_NE(rowTool(1, 1112), nullptr) << "copying shows the insert-before buttons";
    leftClick(*rowTool(2, 1112));
    EXPECT_STREQ(eventTable[1].news, "Opening moves");
    EXPECT_STREQ(eventTable[2].news, "Reserves stir");
    EXPECT_EQ(eventTable[2].contingency, 0) << "still waits on event 1";
    undoLastAction(false);
    EXPECT_STREQ(eventTable[1].news, "Reserves stir");

    // The undo was called directly and not through a click, so the rows are refreshed before their
    // buttons are searched again.
    dialog->refreshRows();
    leftClick(*rowTool(2, 109));
    // The cut closes the gap: the undefined event 3 moves up into index 1, which is why its
    // trigger reads 0, and event 5 moves from index 4 to 3.
    EXPECT_EQ(eventTable[1].trigger, 0);
    EXPECT_STREQ(eventTable[3].news, "The guards leave");
    undoLastAction(false);
    EXPECT_STREQ(eventTable[1].news, "Reserves stir");
    EXPECT_STREQ(eventTable[4].news, "The guards leave");
}

TEST_F(EventEditorTest, Search_TypedTextJumpsToTheFirstMatch)
{
    leftClick(*dialog->searchInput);
    // Typed as the window routes its characters to the dialogs.
    for (char c : std::string("GUARDS"))
        filterDialogMessage(mainWindow, platform::WM_CHAR, static_cast<unsigned char>(c), 0);
    EXPECT_EQ(dialog->searchText, "GUARDS");
    // The match ignores case: "GUARDS" finds "The guards leave" at index 4. The first shown row is
    // the one before it, event 4.
    EXPECT_EQ(dialog->list->currentEventIndex(), 4);
    EXPECT_EQ(shownRows().front(), "Event 4");
    // Sorting by effect with the search: the match first.
    leftClick(*picture(1501));
    EXPECT_EQ(eventAtRow(0), 4);
    // Event 1 does not match the search, so it comes after the match although its effect 11 is
    // lower than 12.
    EXPECT_EQ(eventAtRow(1), 0);
}

TEST_F(EventEditorTest, InsertNew_FullListRefusedWithAnAlert)
{
    // With the last slot taken, opening a place before the current event would push this one off
    // the end.
    define(kEventCount, 3, 11, "The last word");
    std::string alertText;
    // The step has to be queued before the click, because the alert is modal and the click does
    // not return until it is closed. If some other dialog were on top, alertText would stay empty
    // and the comparison below would fail.
    script.add([&alertText] {
        if (auto* alert = dynamic_cast<AlertDialog*>(dialogStack().back().get()))
            alertText = alert->text;
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    leftClick(*picture(1112));
    EXPECT_EQ(alertText, "The event list is full.");
    EXPECT_STREQ(eventTable[0].news, "Opening moves");
    EXPECT_STREQ(eventTable[kEventCount - 1].news, "The last word");
}

TEST_F(EventEditorTest, Done_ArmsEveryDefinedEventAndCloses)
{
    define(3, 3, 25, "Enable");
    eventTable[6].effect = 25;  // not defined: left alone
    leftClick(*picture(0));
    EXPECT_EQ(dialogCount(), 0);
    // Event 1 becomes enabled at once, while event 3 is only scheduled, because its effect 25 is
    // the one that enables another event.
    EXPECT_EQ(eventTable[0].state, kEventEnabled);
    EXPECT_EQ(eventTable[2].state, kEventScheduled);
    EXPECT_EQ(eventTable[6].state, 0);
}

}  // namespace
}  // namespace zarvonne::test
