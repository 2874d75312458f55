// Tests of the menu model, the window's menu bar and scripted popup menus.
#include "platform/cursors.h"
#include "platform/menu_model.h"
#include "platform/messages.h"
#include "platform/window_menus.h"
#include "platform_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

// File (Open 100, separator, Exit 101); View (Zoom 200..202 radio, Grid 210 checked, Sub (300 greyed)).
std::shared_ptr<Menu> sampleBar()
{
    // The submenus are filled first and then hung on their parents. The popup entries File, View
    // and More carry no id, so tests reach only the items inside them by number.
    auto file = Menu::create();
    file->appendItem(100, "&Open...\tCtrl+O");
    file->appendSeparator();
    file->appendItem(101, "E&xit");
    auto sub = Menu::create();
    // The only item that starts greyed, which the tests that enable it depend on.
    sub->appendItem(300, "&Deep", menuGrayed);
    auto view = Menu::create();
    // The mark starts here, so a test can see it leave when another item of the group is chosen.
    view->appendItem(200, "Zoom &1", menuRadio | menuChecked);
    view->appendItem(201, "Zoom &2", menuRadio);
    view->appendItem(202, "Zoom &3", menuRadio);
    view->appendItem(210, "&Grid", menuChecked);
    view->appendSubmenu("&More", sub);
    auto bar = Menu::create();
    bar->appendSubmenu("&File", file);
    bar->appendSubmenu("&View", view);
    return bar;
}

TEST(MenuModelTest, ChangesByIdReachIntoSubmenus)
{
    const auto bar = sampleBar();
    // Item 101 sits inside File, so a call on the bar has to search below its own entries.
    EXPECT_TRUE(bar->checkItem(101, true));
    EXPECT_TRUE(bar->isChecked(101));
    EXPECT_FALSE(bar->isEnabled(300));
    EXPECT_TRUE(bar->enableItem(300, true));
    EXPECT_TRUE(bar->isEnabled(300));
    EXPECT_TRUE(bar->enableItem(100, false));
    EXPECT_FALSE(bar->isEnabled(100));
}

TEST(MenuModelTest, RadioCheckMovesWithinTheRange)
{
    const auto bar = sampleBar();
    // The arguments are the first and last id of the group and the one to mark: 202 gains the
    // mark, 200 and 201 lose it.
    EXPECT_TRUE(bar->checkRadioItem(200, 202, 202));
    EXPECT_FALSE(bar->isChecked(200));
    EXPECT_FALSE(bar->isChecked(201));
    EXPECT_TRUE(bar->isChecked(202));
    EXPECT_TRUE(bar->isChecked(210));  // outside the range: untouched
}

TEST(MenuModelTest, AbsentIdsAreIgnored)
{
    const auto bar = sampleBar();
    const std::uint64_t before = bar->revision();
    EXPECT_FALSE(bar->checkItem(999, true));
    EXPECT_FALSE(bar->enableItem(999, false));
    EXPECT_FALSE(bar->checkRadioItem(200, 202, 999));
    // Item 210 exists in the same menu, yet it lies outside 200 to 202, so the call must fail and
    // change nothing.
    EXPECT_FALSE(bar->checkRadioItem(200, 202, 210));  // id outside its own range
    // Refused calls do not count as changes.
    EXPECT_EQ(bar->revision(), before);
    EXPECT_EQ(bar->findItem(999), nullptr);
}

TEST(MenuModelTest, RevisionGrowsWithChangesInSubmenus)
{
    const auto bar = sampleBar();
    const std::uint64_t before = bar->revision();
    // Item 300 lies two levels down, under View and More, and the bar's own revision must still
    // grow.
    bar->enableItem(300, true);
    EXPECT_GT(bar->revision(), before);
}

TEST(MenuModelTest, MnemonicsAndLongTexts)
{
    EXPECT_EQ(menuTextWithoutMnemonic("&File"), "File");
    // A doubled ampersand stands for one literal character, while a single one only marks the next
    // letter and is dropped.
    EXPECT_EQ(menuTextWithoutMnemonic("Save && &Quit"), "Save & Quit");
    auto menu = Menu::create();
    // One byte short of the limit, so the two-byte character added next ends one byte past it.
    // Cutting at the limit would leave half a character, so the whole character goes and limit - 1
    // bytes remain.
    std::string longText(menuTextLimit - 1, 'a');
    longText += "\xC3\xA9";  // a two-byte character across the limit
    menu->appendItem(1, longText);
    EXPECT_EQ(menu->findItem(1)->text.size(), menuTextLimit - 1);
}

class WindowMenuTest : public PlatformTest {
protected:
    // The window found is used without a check, so the handle must belong to a live window.
    QMenuBar* bar(WindowHandle w) { return internal::findWindow(w)->frame->menuBar(); }

    // Searches depth first: an action with a menu is entered and never returned itself, separators
    // are skipped, and other actions are compared by the id in their data. Item 300 is found by
    // way of View and More. The result is null when no action carries the id.
    static QAction* findAction(QWidget* in, int id)
    {
        for (QAction* a : in->actions()) {
            if (a->menu() != nullptr) {
                if (QAction* found = findAction(a->menu(), id))
                    return found;
            } else if (!a->isSeparator() && a->data().toInt() == id) {
                return a;
            }
        }
        return nullptr;
    }
};

TEST_F(WindowMenuTest, MenuBarMirrorsTheModelAndFollowsItsChanges)
{
    const WindowHandle w = makeWindow();
    const auto model = sampleBar();
    ASSERT_TRUE(setWindowMenu(w, model));
    ASSERT_EQ(bar(w)->actions().size(), 2);
    EXPECT_EQ(bar(w)->actions()[0]->text(), QStringLiteral("&File"));
    QAction* grid = findAction(bar(w), 210);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isChecked());
    QAction* deep = findAction(bar(w), 300);
    ASSERT_NE(deep, nullptr);
    EXPECT_FALSE(deep->isEnabled());

    // Changing the model comes first and drawMenuBar then brings the bar into line. The actions
    // are looked up again afterwards, so the test does not count on the earlier pointers surviving
    // the redraw.
    model->checkItem(210, false);
    model->enableItem(300, true);
    drawMenuBar(w);
    EXPECT_FALSE(findAction(bar(w), 210)->isChecked());
    EXPECT_TRUE(findAction(bar(w), 300)->isEnabled());
}

TEST_F(WindowMenuTest, ChoosingAnItemPostsItsCommand)
{
    const WindowHandle w = makeWindow();
    setWindowMenu(w, sampleBar());
    // Empties the queue of what creating the window and setting the menu posted, so that only the
    // command is left to compare.
    drain();
    findAction(bar(w), 101)->trigger();
    const std::vector<Message> got = drain();
    ASSERT_EQ(numbersOf(got), (std::vector<std::uint32_t>{WM_COMMAND}));
    EXPECT_EQ(loWord(got[0].wParam), 101);
    EXPECT_EQ(got[0].window, w);
}

TEST_F(WindowMenuTest, ToolkitCheckFlipIsUndoneWhenTheProgramKeepsTheMark)
{
    const WindowHandle w = makeWindow();
    const auto model = sampleBar();
    setWindowMenu(w, model);
    // Triggering a checkable action flips its mark in Qt, but the model still says checked. The
    // redraw must restore the mark although the model itself has not changed.
    findAction(bar(w), 210)->trigger();  // the toolkit unticks it on its own
    drawMenuBar(w);
    EXPECT_TRUE(findAction(bar(w), 210)->isChecked());
}

TEST_F(WindowMenuTest, PopupAnswersByScriptAndDismissedGivesZero)
{
    const WindowHandle w = makeWindow();
    auto popup = Menu::create();
    popup->appendItem(7, "Move &all");
    popup->appendItem(8, "Move &one");
    bool openDuring = false;
    WindowPoint shownAt;
    // The script plays the part of the player: it gets the menu and the point, and the id it
    // returns becomes the result of trackPopupMenu. It writes to locals through references, so it
    // must be replaced before they go out of scope.
    setPopupMenuScript([&](const Menu& menu, WindowPoint at) {
        // Read from inside the script, the one moment when the popup counts as open.
        openDuring = popupMenuOpen();
        shownAt = at;
        return menu.findItem(8) != nullptr ? 8 : 0;
    });
    EXPECT_EQ(trackPopupMenu(*popup, w, WindowPoint{11, 12}), 8);
    EXPECT_TRUE(openDuring);
    EXPECT_FALSE(popupMenuOpen());
    EXPECT_EQ(shownAt, (WindowPoint{11, 12}));
    EXPECT_TRUE(drain().empty());  // no WM_COMMAND from a popup

    setPopupMenuScript([](const Menu&, WindowPoint) { return 0; });
    EXPECT_EQ(trackPopupMenu(*popup, w, WindowPoint{}), 0);
    // The script outlasts a single call, so it is taken away here and the next call runs without
    // one.
    setPopupMenuScript(nullptr);
    // Without a display and without a script nobody can choose: dismissed.
    EXPECT_EQ(trackPopupMenu(*popup, w, WindowPoint{}), 0);
}

TEST_F(WindowMenuTest, PopupShowsTheArrowWhileOpen_FlagAndCursorComeBackEvenAfterAnException)
{
    const WindowHandle w = makeWindow();
    auto popup = Menu::create();
    popup->appendItem(7, "Move &all");
    // Any shape but the arrow will do: the test needs a cursor that visibly changes and comes
    // back.
    const Cursor* gameCursor = systemCursor(SystemCursor::cross);
    // Both ways out of the popup must restore the same state, so the same checks follow a normal
    // return and an exception.
    for (const bool throws : {false, true}) {
        setCursor(gameCursor);
        const Cursor* during = nullptr;
        setPopupMenuScript([&](const Menu&, WindowPoint) {
            // Sampled while the popup is open, since the old cursor is back by the time the call
            // returns.
            during = currentCursor();
            if (throws)
                throw std::runtime_error("menu failed");
            return 7;
        });
        if (throws) {
            EXPECT_THROW(trackPopupMenu(*popup, w, WindowPoint{}), std::runtime_error);
        } else {
            EXPECT_EQ(trackPopupMenu(*popup, w, WindowPoint{}), 7);
        }
        EXPECT_EQ(during, systemCursor(SystemCursor::arrow)) << throws;
        EXPECT_EQ(currentCursor(), gameCursor) << throws;
        EXPECT_FALSE(popupMenuOpen()) << throws;
    }
    // The last script still refers to locals of the finished loop, so it is removed before
    // anything can call it; the cursor is shared state too and is reset next.
    setPopupMenuScript(nullptr);
    setCursor(nullptr);
}

TEST_F(WindowMenuTest, ColumnBreaksLayThePopupOutInColumnsSideBySide)
{
    // Columns of 4, 4 and 2 items, each opened by a column break and two separators.
    auto menu = Menu::create();
    for (int i = 0; i < 10; ++i) {
        // True for 0, 4 and 8, so the columns hold items 0 to 3, 4 to 7 and 8 to 9.
        if (i % 4 == 0) {
            // Only the first of the three separators carries the break; the other two add none.
            menu->appendSeparator(menuColumnBreak);
            menu->appendSeparator();
            menu->appendSeparator();
        }
        menu->appendItem(i + 1, "Item &" + std::to_string(i));
    }
    const std::vector<MenuItemRect> rects = popupMenuItemRects(*menu);
    // The menu has 19 entries, 10 items and 9 separators, and only the items get a rectangle.
    ASSERT_EQ(rects.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const MenuItemRect& r = rects[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.id, i + 1);
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        if (i % 4 != 0) {
            const MenuItemRect& above = rects[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(r.x, above.x) << "item " << i << " stays in its column";
            EXPECT_GE(r.y, above.y + above.height) << "item " << i << " lies below the one before";
        } else if (i > 0) {
            // Four places back is the first item of the previous column: item 8 is compared with
            // item 4.
            const MenuItemRect& left = rects[static_cast<std::size_t>(i - 4)];
            EXPECT_GE(r.x, left.x + left.width) << "column " << i / 4 << " lies right of the one before";
            // Every column opens with the same three separators, so the first items line up.
            EXPECT_EQ(r.y, rects[0].y) << "each column starts at the top";
        }
    }

    // Without a break the popup is one column.
    auto plain = Menu::create();
    plain->appendItem(1, "One");
    plain->appendSeparator();
    plain->appendItem(2, "Two");
    const std::vector<MenuItemRect> single = popupMenuItemRects(*plain);
    // The separator gets no rectangle here either, so index 1 is the item Two.
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[0].x, single[1].x);
    EXPECT_GT(single[1].y, single[0].y);
}

TEST_F(WindowMenuTest, PopupFlagIsClearedWhenTheScriptThrows)
{
    const WindowHandle w = makeWindow();
    auto popup = Menu::create();
    popup->appendItem(1, "One");
    // The return type is spelled out because a body that only throws would otherwise give void,
    // which does not fit a script that must answer with an id.
    setPopupMenuScript([](const Menu&, WindowPoint) -> int { throw std::runtime_error("gone"); });
    EXPECT_THROW(trackPopupMenu(*popup, w, WindowPoint{}), std::runtime_error);
    EXPECT_FALSE(popupMenuOpen());
    setPopupMenuScript(nullptr);
}

}  // namespace
}  // namespace platform::testing
