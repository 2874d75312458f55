// The event editor in the program started for editing: its command opens it over the map editor,
// every text shows its letters inside the window, the current row's buttons are drawn apart from
// the others, a click on another row's trigger edits that event and makes its row current, and
// Escape closes it with the events armed. Run again under Xvfb, with a picture of each step.
#include "real_startup_fixture.h"

#include "window_dialog_clicks.h"

#include "dialogs/events/event_editor.h"
#include "model/scenario_state.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"

#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class EventEditorOnDisplayTest : public RealStartupTest {
protected:
    // The row buttons of the dialog in tree order: three rows of nine.
    static std::vector<WideTextButtonComponent*> rowButtons(const BaseDialog& dialog)
    {
        std::vector<WideTextButtonComponent*> found;
        dialog.root->findComponent(dialog.root, [&](const ComponentPtr& c) -> ComponentPtr {
            if (auto* b = dynamic_cast<WideTextButtonComponent*>(c.get()))
                found.push_back(b);
            return nullptr;
        });
        return found;
    }
};

TEST_F(EventEditorOnDisplayTest, OpensOverTheMapEditorRowsDrawnCurrentRowApart)
{
    ASSERT_NO_FATAL_FAILURE(startEditingSample());
    // Two plain turn events at the top of the list, so the rows compare like with like.
    for (int i = 0; i < 2; ++i) {
        EventRecord& e = eventTable[i];
        clearEventRecord(e);
        e.trigger = 3;
        e.effect = 11;
    }
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::events));
    handlePending();
    auto dialog = std::dynamic_pointer_cast<EventsDialogNew>(topDialog());
    ASSERT_NE(dialog, nullptr);
    // Rows with long news are wider than the 800-pixel offscreen window: expectDrawn checks the
    // place only where the dialog fits (the display run's 1280 pixels).
    const platform::Surface first = expectDrawn(*dialog, "event-editor");

    // Row 0 is current: its trigger button is drawn in the current row's style, row 1's is not,
    // though both say "Turn".
    std::vector<WideTextButtonComponent*> buttons = rowButtons(*dialog);
    ASSERT_GE(buttons.size(), 18u);
    WideTextButtonComponent* currentTrigger = buttons[0];
    WideTextButtonComponent* nextTrigger = buttons[9];
    ASSERT_EQ(currentTrigger->caption, nextTrigger->caption);
    const platform::Rect a = screenRectOf(*dialog, *currentTrigger);
    const platform::Rect b = screenRectOf(*dialog, *nextTrigger);
    const platform::Rect bAtA = platform::Rect::fromSize(a.left, b.top, a.width(), a.height());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += first.colorAt(a.left + x, a.top + y) != first.colorAt(bAtA.left + x, bAtA.top + y) ? 1 : 0;
    EXPECT_GT(differing, a.width()) << "the current row's button looks like any other";

    // A left click on row 1's trigger steps it and makes row 1 current.
    window_clicks::at(*nextTrigger, {platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP});
    handlePending();
    EXPECT_EQ(eventTable[1].trigger, 4);
    EXPECT_EQ(currentEventRow, 1);
    expectDrawn(*dialog, "event-editor-second-row");

    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_NE(topDialog(), dialog);
    EXPECT_EQ(eventTable[0].state, kEventEnabled);
}

}  // namespace

#endif
