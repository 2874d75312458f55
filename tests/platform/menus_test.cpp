// Tests of the menu model, the window's menu bar and scripted popup menus.
#include "platform/menu_model.h"
#include "platform/messages.h"
#include "platform/window_menus.h"
#include "platform_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// File (Open 100, separator, Exit 101); View (Zoom 200..202 radio, Grid 210 checked, Sub (300 greyed)).
std::shared_ptr<Menu> sampleBar()
{
    auto file = Menu::create();
    file->appendItem(100, "&Open...\tCtrl+O");
    file->appendSeparator();
    file->appendItem(101, "E&xit");
    auto sub = Menu::create();
    sub->appendItem(300, "&Deep", menuGrayed);
    auto view = Menu::create();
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
    EXPECT_FALSE(bar->checkRadioItem(200, 202, 210));  // id outside its own range
    EXPECT_EQ(bar->revision(), before);
    EXPECT_EQ(bar->findItem(999), nullptr);
}

TEST(MenuModelTest, RevisionGrowsWithChangesInSubmenus)
{
    const auto bar = sampleBar();
    const std::uint64_t before = bar->revision();
    bar->enableItem(300, true);
    EXPECT_GT(bar->revision(), before);
}

TEST(MenuModelTest, MnemonicsAndLongTexts)
{
    EXPECT_EQ(menuTextWithoutMnemonic("&File"), "File");
    EXPECT_EQ(menuTextWithoutMnemonic("Save && &Quit"), "Save & Quit");
    auto menu = Menu::create();
    std::string longText(menuTextLimit - 1, 'a');
    longText += "\xC3\xA9";  // a two-byte character across the limit
    menu->appendItem(1, longText);
    EXPECT_EQ(menu->findItem(1)->text.size(), menuTextLimit - 1);
}

class WindowMenuTest : public PlatformTest {
protected:
    QMenuBar* bar(WindowHandle w) { return internal::findWindow(w)->frame->menuBar(); }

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
    setPopupMenuScript([&](const Menu& menu, WindowPoint at) {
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
    setPopupMenuScript(nullptr);
    // Without a display and without a script nobody can choose: dismissed.
    EXPECT_EQ(trackPopupMenu(*popup, w, WindowPoint{}), 0);
}

}  // namespace
}  // namespace platform::testing
