// The event editor's effect popup on a real display: a right click on a row's effect opens the
// menu centred on the pointer, its names standing in columns of twenty (the first also holding
// "no effect"), and the name chosen becomes the event's effect. Only a real display shows a
// popup: without one the menu's own layout is checked. Run under Xvfb, with a picture of the popup.
#include "real_startup_fixture.h"

#include "popup_columns.h"
#include "window_dialog_clicks.h"

#include "dialogs/events/event_editor.h"
#include "dialogs/events/event_rows.h"
#include "model/event_rules.h"
#include "model/scenario_state.h"
#include "platform/window_menus.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"

#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class EventPopupOnDisplayTest : public RealStartupTest {
protected:
    void TearDown() override
    {
        platform::setPopupShownHook(nullptr);
        RealStartupTest::TearDown();
    }
};

TEST_F(EventPopupOnDisplayTest, EffectMenuStandsInColumnsCentredOnThePointer)
{
    ASSERT_NO_FATAL_FAILURE(startEditingSample());
    EventRecord& event = eventTable[0];
    clearEventRecord(event);
    event.trigger = 3;  // on a turn
    event.effect = 11;

    // Every effect name once: "no effect" and the first twenty sorted names, then twenty a column.
    const auto menu = eventCodeMenu(event, true);
    int commands = 0;
    for (const platform::MenuItem& item : menu->items())
        commands += item.kind == platform::MenuItem::Kind::command ? 1 : 0;
    std::vector<int> columns{1 + std::min(kEventMenuColumnItems, commands - 1)};
    for (int left = commands - columns.front(); left > 0; left -= kEventMenuColumnItems)
        columns.push_back(std::min(kEventMenuColumnItems, left));
    ASSERT_GE(columns.size(), 3u) << "enough effects for several columns";
    EXPECT_EQ(popupColumnCounts(platform::popupMenuItemRects(*menu)), columns);
    if (platform::isHeadless())
        GTEST_SKIP() << "the real popup needs a display";

    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::events));
    handlePending();
    auto dialog = std::dynamic_pointer_cast<EventsDialogNew>(topDialog());
    ASSERT_NE(dialog, nullptr);
    // Row 0's buttons in tree order: trigger, effect, ...
    std::vector<WideTextButtonComponent*> buttons;
    dialog->root->findComponent(dialog->root, [&](const ComponentPtr& c) -> ComponentPtr {
        if (auto* b = dynamic_cast<WideTextButtonComponent*>(c.get()))
            buttons.push_back(b);
        return nullptr;
    });
    ASSERT_GE(buttons.size(), 2u);
    const WideTextButtonComponent& effectButton = *buttons[1];
    const platform::Rect r = screenRectOf(*dialog, effectButton);
    const platform::WindowPoint pointer = platform::clientToScreen(mainWindow, {r.left + r.width() / 2, r.top + r.height() / 2});

    // The lowest valid name of the last column is chosen, as a click on it would.
    int chosenCode = -1;
    std::vector<int> shownColumns;
    platform::WindowPoint origin{};
    int width = 0;
    int height = 0;
    int colours = 0;
    platform::setPopupShownHook([&](const platform::PopupShown& shown) {
        origin = shown.origin;
        width = shown.picture.width();
        height = shown.picture.height();
        colours = coloursIn(shown.picture, shown.picture.bounds());
        shownColumns = popupColumnCounts(shown.items);
        if (const char* folder = std::getenv("ZARVONNE_SCREENSHOT_DIR"); folder != nullptr && *folder != '\0')
            platform::savePng(shown.picture, (std::filesystem::path(folder) / "event-effect-menu.png").string());
        const platform::MenuItemRect* last = nullptr;
        for (const platform::MenuItemRect& item : shown.items)
            if (isEffectValidForTrigger(event, item.id - 1) &&
                (last == nullptr || item.x > last->x || (item.x == last->x && item.y > last->y)))
                last = &item;
        chosenCode = last != nullptr ? last->id - 1 : -1;
        return last != nullptr ? last->id : 0;
    });
    window_clicks::at(effectButton, {platform::WM_MOUSEMOVE, platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP});
    handlePending();
    platform::setPopupShownHook(nullptr);

    EXPECT_EQ(shownColumns, columns) << "the columns on the screen";
    ASSERT_GT(width, 0);
    EXPECT_GT(width, height) << "columns side by side make the popup wide";
    EXPECT_GT(colours, 2) << "the popup is painted";
    // Centred on the pointer, unless the screen's edge pushed it aside.
    const platform::SystemMetrics screen = platform::systemMetrics();
    const int half = width / 2;
    if (pointer.x - half >= 0 && pointer.x + half <= screen.screenWidth) {
        EXPECT_NEAR(origin.x + half, pointer.x, 2) << "centred on the pointer";
    }
    EXPECT_GE(origin.x, 0);
    ASSERT_GE(chosenCode, 0);
    EXPECT_EQ(eventTable[0].effect, chosenCode) << "the chosen effect is stored";
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
}

}  // namespace

#endif
