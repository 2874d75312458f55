// Dialog stack: nested modal loops, replacing the top dialog inside a loop, quits during a loop,
// closing (pointer restore, follow-ups, the message posted), the routing of clicks, the wheel and
// the space bar, and actions that close their own dialog.
#include "support/modal_dialog_fixture.h"

#include "graphics/main_window_messages.h"
#include "graphics/screen_buffers.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"
#include "ui/input_component.h"
#include "ui/scrolling_rows.h"
#include "ui/scrolling_stack_panel.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Exercises the stack of open dialogs in two ways. showDialog waits in a loop of its own, so these
// tests queue script steps beforehand, which the loop runs one after another until the dialog
// closes; pushDialog returns at once, and the test then closes dialogs or sends messages itself.
// Mouse messages carry no position: the stack reads the pointer, so it has to be placed before a
// message is routed. Components are often held as raw pointers that the dialog's tree owns, and
// they are valid just until that tree is rebuilt or closed.
class DialogStackTest : public DialogWindowTest {
protected:
    // The base set-up runs first and the beep hook goes in last, so the counter is what the
    // dialogs call during the test.
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        dialogSounds().beep = [this] { ++beeps; };
    }

    // The pointer at a client point (the stack reads it from the layer's cursor).
    void pointAt(int x, int y) { platform::setCursorPos(platform::clientToScreen(window_, {x, y})); }

    // A message as the active window gets it.
    bool route(std::uint32_t message, std::uintptr_t wParam = 0)
    {
        // Asks for the active window at each call, because opening a dialog may change it. The
        // result tells whether the dialogs consumed the message; false lets it go on to the
        // window.
        return filterDialogMessage(platform::activeWindow(), message, wParam, 0);
    }

    int beeps = 0;
};

TEST_F(DialogStackTest, NestedModalLoopsUnwindInOrder)
{
    auto outer = boxDialog(24, 50, 50);
    auto inner = boxDialog(11, 50, 50);
    std::vector<std::string> events;
    // The first step does not finish until the inner dialog closes, so the second step is run by
    // the inner loop. Just then can the first step log its line, after which the outer loop runs
    // the third. That gives the order closing inner, inner returned, closing outer, outer
    // returned.
    script.add([&] {
        showDialog(inner);  // a loop inside the outer one
        events.push_back("inner returned");
    });
    script.add([&] {
        events.push_back("closing inner");
        closeDialog(inner);
    });
    script.add([&] {
        events.push_back("closing outer");
        closeDialog(outer);
    });
    showDialog(outer);
    events.push_back("outer returned");
    EXPECT_EQ(events, (std::vector<std::string>{"closing inner", "inner returned", "closing outer", "outer returned"}));
    EXPECT_EQ(dialogCount(), 0);
}

TEST_F(DialogStackTest, ReplacingTheTopDialogKeepsTheLoop)
{
    auto first = boxDialog(24, 50, 50);
    auto second = boxDialog(11, 50, 50);
    bool returnedEarly = false;
    // The replacement happens inside the loop that waits for the first dialog. The stack is looked
    // at directly afterwards: had it been empty, the loop would have taken the dialog as closed
    // and returned.
    script.add([&] {
        replaceTopDialog(second);
        returnedEarly = dialogStack().empty();
    });
    // Runs in the same loop, now waiting for the second dialog. An empty script at the end proves
    // that this step was reached before showDialog returned.
    script.add([&] {
        EXPECT_EQ(dialogStack().back(), second);
        closeDialog();
    });
    showDialog(first);
    EXPECT_FALSE(returnedEarly);
    EXPECT_TRUE(script.empty()) << "the loop ran until the replacement closed";
    EXPECT_EQ(pendingDialog, nullptr);
}

TEST_F(DialogStackTest, AQuitDuringAModalLoopIsPostedAgain)
{
    auto dialog = boxDialog(24, 50, 50);
    // The modal loop takes the quit off the queue and has to end for it. It posts the quit again
    // with the same exit code, 3, or the loop outside would go on waiting.
    script.add([] { platform::postQuitMessage(3); });
    showDialog(dialog);
    platform::Message m;
    // getMessage returns false for a quit message and for that reason is the check here.
    EXPECT_FALSE(platform::getMessage(m)) << "the outer loop sees the quit";
    EXPECT_EQ(m.wParam, 3U);
}

TEST_F(DialogStackTest, OpeningADialogLosesNoPostedRequest)
{
    bool flushed = false;
    dialogSounds().flushUserInput = [&] { flushed = true; };
    // The request, a timer and a quit are all pending before the dialog opens. Opening flushes the
    // user's input through the hook above, and that must not take posted requests along.
    platform::postMessage(window_, kMsgGameEnded);
    platform::setTimer(window_, 7, 50);
    platform::postQuitMessage(0);
    pushDialog(boxDialog(24, 50, 50), [] {});
    EXPECT_TRUE(flushed);
    platform::Message m;
    EXPECT_TRUE(platform::peekMessage(m, window_, kMsgGameEnded, kMsgGameEnded, platform::PM_REMOVE));
    // The timer belongs to the window and would otherwise go on posting to it.
    platform::killTimer(window_, 7);
}

// A modal box with nothing in it would take every key and click and show no way out: it is
// refused and logged, and showDialog does not wait for it. A panel may start empty.
TEST_F(DialogStackTest, AModalDialogWithoutComponents_IsRefusedAndLogged)
{
    // `shown` is both the expected result of pushDialog and the opposite of the expected log
    // entry.
    struct Case {
        const char* what;
        bool modal;
        std::function<void(TestDialog&)> build;
        bool shown;
    };
    const auto nested = [](TestDialog& d) {
        d.root = makeRoot();
        d.root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "inner"));
    };
    // A component that is not visible does not count, since the user could neither see nor click
    // it.
    const auto hiddenOnly = [](TestDialog& d) {
        d.root = makeRoot();
        addBox(*d.root, 20, 20)->visible = false;
    };
    // A panel with a background picture counts as content although it has no children.
    const auto pictureOnly = [](TestDialog& d) {
        d.root = makeRoot();
        d.root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, 40, 40, 0, "logo"))->backgroundName = "logo";
    };
    const auto oneBox = [](TestDialog& d) {
        d.root = makeRoot();
        addBox(*d.root, 20, 20);
    };
    const Case cases[] = {
        {"bare root", true, [](TestDialog& d) { d.root = makeRoot(); }, false},
        {"panels only", true, nested, false},
        {"hidden component only", true, hiddenOnly, false},
        {"a picture panel", true, pictureOnly, true},
        {"one component", true, oneBox, true},
        {"an empty panel dialog", false, nested, true},
    };
    for (const Case& c : cases) {
        DialogSettings settings;
        settings.modal = c.modal;
        auto dialog = std::make_shared<TestDialog>(24, settings);
        dialog->build = c.build;
        // Empties the log before each case, so that an entry from the case before cannot be found
        // again.
        headlessHost().clear();
        EXPECT_EQ(pushDialog(dialog, [] {}), c.shown) << c.what;
        EXPECT_EQ(dialogCount(), c.shown ? 1 : 0) << c.what;
        const bool logged = std::any_of(headlessHost().log.begin(), headlessHost().log.end(), [](const auto& e) {
            return e.line.find("modal dialog without components") != std::string::npos;
        });
        EXPECT_EQ(logged, !c.shown) << c.what;
        // Leaves an empty stack, which the count of the next case relies on.
        closeAllDialogs();
    }
    // Under an open modal dialog a refused one returns at once instead of waiting for the lower.
    pushDialog(boxDialog(11, 50, 50), [] {});
    auto empty = std::make_shared<TestDialog>(24);
    empty->build = [](TestDialog& d) { d.root = makeRoot(); };
    bool waited = false;
    // This step should not run. If showDialog did wait, its loop would take it, record the fact
    // and close everything, so the test fails instead of hanging.
    script.add([&] {
        waited = true;
        closeAllDialogs();
    });
    showDialog(empty);
    EXPECT_FALSE(waited);
    // The one left is the dialog opened before; the refused one was not added to the stack.
    EXPECT_EQ(dialogCount(), 1);
    // Removes the unused step from the script, where it would otherwise remain pending.
    script.take(kScriptStep);  // the step the loop would have run
}

// A modal dialog shows its title and a way out; one that lacks either is logged and still shown
// (it may hold the question the game waits for, and its keys still answer it).
TEST_F(DialogStackTest, AModalDialogWithoutATitleOrAWayOut_IsLoggedAndShown)
{
    // Values are single bits, so a case joins the parts of its dialog with `|` and the builder
    // tests each one on its own.
    enum Part { title = 1, blankTitle = 2, hiddenTitle = 4, button = 8, buttonWithoutAction = 16, disabledButton = 32 };
    struct Case {
        const char* what;
        int parts;
        bool closeBox;
        bool titleLogged;
        bool wayOutLogged;
    };
    // A title counts when it is visible and not blank. A way out is the close box, or a button
    // that is enabled and has an action. The two faults are independent, so a dialog with neither
    // is logged twice.
    const Case cases[] = {
        {"a title and a button", title | button, false, false, false},
        {"a title and the close box", title, true, false, false},
        {"a title only", title, false, false, true},
        {"a button only", button, false, true, false},
        {"a blank title", blankTitle | button, false, true, false},
        {"a hidden title", hiddenTitle | button, false, true, false},
        {"a picture button that does nothing", title | buttonWithoutAction, false, false, true},
        {"a disabled button", title | disabledButton, false, false, true},
        {"neither", 0, false, true, true},
    };
    for (const Case& c : cases) {
        auto dialog = std::make_shared<TestDialog>(24);
        dialog->showCloseBox = c.closeBox;
        // The parts are copied into the function because the dialog holds it; it does not depend
        // on the loop's case.
        dialog->build = [this, parts = c.parts](TestDialog& d) {
            d.root = makeRoot();
            addBox(*d.root, 20, 20);
            // One title component serves all three kinds: the blank bit swaps the text for two
            // spaces, the hidden bit clears its visibility.
            if ((parts & (title | blankTitle | hiddenTitle)) != 0)
                d.root->addChildPanel(new TitleComponent(2, font, "Title", (parts & blankTitle) != 0 ? "  " : "Orders"))
                    ->visible = (parts & hiddenTitle) == 0;
            if ((parts & (button | buttonWithoutAction | disabledButton)) != 0) {
                auto* b = d.root->addChildPanel(new StandardButtonComponent(3));
                if ((parts & buttonWithoutAction) == 0)
                    b->clickAction = [](int, bool*) { return true; };
                b->enabled = (parts & disabledButton) == 0;
            }
        };
        headlessHost().clear();
        EXPECT_TRUE(pushDialog(dialog, [] {})) << c.what;
        EXPECT_EQ(dialogCount(), 1) << c.what;
        // The shape is the same judgement in a form the caller can read, so it has to agree with
        // the log lines checked below.
        const DialogShape shape = dialogShape(*dialog);
        EXPECT_TRUE(shape.components) << c.what;
        EXPECT_EQ(shape.title, !c.titleLogged) << c.what;
        EXPECT_EQ(shape.wayOut, !c.wayOutLogged) << c.what;
        const auto logged = [](const char* words) {
            return std::any_of(headlessHost().log.begin(), headlessHost().log.end(),
                               [words](const auto& e) { return e.line.find(words) != std::string::npos; });
        };
        EXPECT_EQ(logged("a modal dialog without a title"), c.titleLogged) << c.what;
        EXPECT_EQ(logged("a modal dialog without a close box or a button"), c.wayOutLogged) << c.what;
        closeAllDialogs();
    }
    // A panel beside the map answers nothing and needs neither.
    headlessHost().clear();
    // The panel has neither title nor button, yet the log stays completely empty, because these
    // checks apply to modal dialogs.
    showPanelDialog(boxDialog(24, 20, 20, panelSettings(1)));
    EXPECT_TRUE(headlessHost().log.empty());
}

TEST_F(DialogStackTest, ClosingALowerDialogRestoresItsOwnPointer)
{
    pointAt(100, 100);
    auto lower = boxDialog(24, 50, 50);
    pushDialog(lower, [] {});
    // Read after opening, so the comparison uses the pointer as it stood with the lower dialog
    // open.
    const platform::WindowPoint lowerAt = platform::cursorPos();
    // Three different places are used, so the final position shows whose record was taken: (300,
    // 300) would be the upper dialog's, (500, 400) would mean that nothing was restored.
    pointAt(300, 300);
    DialogSettings keepPointer;
    // The upper dialog must not restore the pointer. If closing the lower one read the flag of the
    // top dialog instead of its own, the pointer would stay where it is.
    keepPointer.restorePointerOnClose = false;
    auto upper = boxDialog(11, 50, 50, keepPointer);
    pushDialog(upper, [] {});
    pointAt(500, 400);
    closeDialog(lower);
    EXPECT_EQ(platform::cursorPos(), lowerAt) << "the closed dialog's flag and position";
    EXPECT_EQ(dialogStack().size(), 1U);
    EXPECT_EQ(dialogStack().back(), upper);
}

TEST_F(DialogStackTest, CloseRunsTheCompletionOncePostsItsMessageAndCountsTheEmptyStack)
{
    int completions = 0;
    pushDialog(boxDialog(24, 50, 50), [&] { ++completions; });
    // A null dialog means the top one. The message and its value are posted to the main window
    // after the close, so a caller can have work done once the dialog is gone.
    closeDialog(nullptr, kMsgGameEnded, 7);
    EXPECT_EQ(completions, 1);
    platform::Message m;
    ASSERT_TRUE(platform::peekMessage(m, window_, kMsgGameEnded, kMsgGameEnded, platform::PM_REMOVE));
    EXPECT_EQ(m.wParam, 7U);
    closeDialog();  // an empty stack closes nothing and still posts the wake-up
    EXPECT_TRUE(platform::peekMessage(m, window_, kMsgWake, kMsgWake, platform::PM_REMOVE));
}

// Adds helpers that build a dialog around one button and play a click as the window would receive
// it.
class RoutingTest : public DialogStackTest {
protected:
    // A dialog with one button of `action` at the root's first place; returns the button.
    StandardButtonComponent* buttonDialog(const std::shared_ptr<TestDialog>& dialog, ButtonAction action)
    {
        StandardButtonComponent* button = nullptr;
        // Captures the button variable and the action by reference and moves the action out, so
        // this function can do its work once and must not be run after the helper returns.
        dialog->build = [&](TestDialog& d) {
            d.root = makeRoot();
            button = d.root->addChildPanel(new StandardButtonComponent(1));
            button->setPreferredSize(40, 40);
            button->clickAction = std::move(action);
        };
        dialog->buildPanels();  // now, while the locals live
        return button;
    }
    // The move comes first because it tells the stack which component is under the pointer; the
    // press and the release then act on that component.
    void click(int x, int y)
    {
        pointAt(x, y);
        route(platform::WM_MOUSEMOVE);
        route(platform::WM_LBUTTONDOWN);
        route(platform::WM_LBUTTONUP);
    }
    // Component positions are relative to the root, so the root's origin is added once whatever
    // the nesting. The effective size is used, as layout may differ from the preferred size.
    static platform::WindowPoint centreOf(const BaseComponent& c, const DialogStackPanel& root)
    {
        return {root.originX + c.x + c.effectiveWidth() / 2, root.originY + c.y + c.effectiveHeight() / 2};
    }
};

TEST_F(RoutingTest, AModalDialogSwallowsClicksOutsideItAPanelLetsThemThrough)
{
    auto panel = boxDialog(9, 50, 50, panelSettings(2));
    showPanelDialog(panel);
    // Far from both dialogs, which are 50 pixels square, so the answer depends on the kind of
    // dialog and not on a hit.
    pointAt(700, 500);
    EXPECT_FALSE(route(platform::WM_LBUTTONDOWN)) << "outside a panel the click goes on";
    // The panel stays open below; the modal dialog on top is enough to change the answer for the
    // same point.
    auto modal = boxDialog(24, 50, 50);
    pushDialog(modal, [] {});
    EXPECT_TRUE(route(platform::WM_LBUTTONDOWN)) << "a modal dialog takes it";
    EXPECT_TRUE(route(platform::WM_MOUSEMOVE));
}

TEST_F(RoutingTest, AnActionThatClosesItsOwnDialogIsSafe)
{
    auto dialog = std::make_shared<TestDialog>(24);
    int clicks = 0;
    StandardButtonComponent* button = buttonDialog(dialog, [&](int, bool*) {
        ++clicks;
        closeDialog();  // the dialog and its button die here
        return true;
    });
    pushDialog(dialog, [] {});
    // Worked out before the test gives up its pointer, since the root is reached through the
    // dialog.
    const platform::WindowPoint at = centreOf(*button, *dialog->root);
    // With this reference gone, closing inside the action releases the last owner while the click
    // is still being handled. The stack has to keep what it needs until the action has returned.
    dialog.reset();  // the stack is the only owner
    click(at.x, at.y);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dialogCount(), 0);
}

// A list of button rows whose click rebuilds every row, as a check box list redraws its choices.
class RebuildingRows : public BaseScrollingStackPanel {
public:
    RebuildingRows() : BaseScrollingStackPanel(0, -1, -1, 0, 3, true, "list") {}
    int rowCount() const override { return 3; }
    // No row is selected, so clicks are the one thing that changes the list.
    int selectedRow() const override { return -1; }
    void setSelectedRow(int) override {}
    std::shared_ptr<BaseStackPanel> createDataPanel() override
    {
        return std::make_shared<StaticStackPanel>(false, 7, -1, -1, -1, -1, 0, "VStackPanel");
    }
    void buildRowCells(BaseStackPanel& row, int index) override
    {
        auto* button = row.addChildPanel(new StandardButtonComponent(1));
        button->setPreferredSize(40, 30);
        // The index is stored before the rebuild, and nothing captured is read after it, because
        // the function belongs to the button that the rebuild removes.
        button->clickAction = [this, index](int, bool*) {
            clicks.push_back(index);
            rebuildVisibleRows();  // this button dies here
            return true;
        };
    }
    // Looks the button up anew on each call. A pointer kept from before a click would be stale,
    // since each click replaces all the rows.
    BaseComponent& rowButton(int index) const
    {
        auto* row = dynamic_cast<BaseStackPanel*>(dataPanel->children.at(static_cast<std::size_t>(index)).get());
        return *row->children.at(0);
    }
    std::vector<int> clicks;
};

TEST_F(RoutingTest, AfterARebuildUnderAStillPointer_TheNextClickReachesTheNewComponent)
{
    auto dialog = std::make_shared<TestDialog>(24);
    RebuildingRows* list = nullptr;
    dialog->build = [&](TestDialog& d) {
        d.root = makeRoot();
        list = d.root->addChildPanel(new RebuildingRows());
        // The data panel has to be in the tree and assigned before the rows are built, as the rows
        // become its children.
        list->dataPanel = list->addChildPanel(list->createDataPanel()).get();
        list->rebuildVisibleRows();
    };
    pushDialog(dialog, [] {});
    ASSERT_NE(list, nullptr);
    // One point serves for the whole test: the rebuilt rows have the same sizes, so the new button
    // of row 1 stands where the old one stood.
    const auto at = centreOf(list->rowButton(1), *dialog->root);
    click(at.x, at.y);
    ASSERT_EQ(list->clicks, (std::vector<int>{1}));
    // The pointer stays: no move comes before the next press.
    route(platform::WM_LBUTTONDOWN);
    // The press and release follow a rebuild with no move in between, so the stack must find the
    // new component by itself and not rely on the one it last saw under the pointer, which no
    // longer exists.
    route(platform::WM_LBUTTONUP);
    EXPECT_EQ(list->clicks, (std::vector<int>{1, 1}));
    // A press and release that do not meet on one button end in a beep, so silence shows that both
    // found the same new button.
    EXPECT_EQ(beeps, 0);
    // The same with a move to the same place in between.
    click(at.x, at.y);
    EXPECT_EQ(list->clicks, (std::vector<int>{1, 1, 1}));
    closeAllDialogs();
}

TEST_F(RoutingTest, AReleaseOverAnotherButtonRunsNoAction)
{
    auto dialog = std::make_shared<TestDialog>(24);
    int ran = 0;
    StandardButtonComponent* a = nullptr;
    StandardButtonComponent* b = nullptr;
    dialog->build = [&](TestDialog& d) {
        d.root = makeRoot(true);
        // Loops over the addresses of the two pointers, so that one body builds both buttons and
        // fills both variables. They share a counter: an action run by either would show.
        for (auto** slot : {&a, &b}) {
            *slot = d.root->addChildPanel(new StandardButtonComponent(1));
            (*slot)->setPreferredSize(40, 40);
            (*slot)->clickAction = [&](int, bool*) { return ++ran > 0; };
        }
    };
    pushDialog(dialog, [] {});
    const auto pa = centreOf(*a, *dialog->root);
    const auto pb = centreOf(*b, *dialog->root);
    // Pressed on the first button, dragged to the second and released there. The release counts
    // just for the button that took the press, so neither action runs and the user hears one beep.
    pointAt(pa.x, pa.y);
    route(platform::WM_MOUSEMOVE);
    route(platform::WM_LBUTTONDOWN);
    pointAt(pb.x, pb.y);
    route(platform::WM_MOUSEMOVE);
    route(platform::WM_LBUTTONUP);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(beeps, 1);
}

TEST_F(RoutingTest, TheCloseSquareClosesTheTopDialog)
{
    auto chooser = boxDialog(27, 200, 100);
    pushDialog(chooser, [] {});
    // The square's position is already in client coordinates, so no root origin is added; 12
    // pixels in from its corner lies inside it.
    click(chooser->closeBoxX + 12, chooser->closeBoxY + 12);
    EXPECT_EQ(dialogCount(), 0);
}

TEST_F(RoutingTest, TheWheelScrollsTheListUnderThePointer)
{
    // A panel that can also scroll. It records the sum of the requested rows in place of moving
    // anything.
    struct Rows : StaticStackPanel, ScrollableRows {
        using StaticStackPanel::StaticStackPanel;
        int position = 0;
        void scrollRows(int rows) override { position += rows; }
    };
    auto dialog = std::make_shared<TestDialog>(7);
    Rows* rows = nullptr;
    BaseComponent* row = nullptr;
    dialog->build = [&](TestDialog& d) {
        d.root = makeRoot();
        rows = d.root->addChildPanel(new Rows(false, 0, -1, -1, -1, -1, 0, "list"));
        row = addBox(*rows, 100, 20, "row");
    };
    pushDialog(dialog, [] {});
    // The pointer is over the row, a child of the list, so the stack has to go up from the
    // component it hit to the first one that can scroll.
    const auto at = centreOf(*row, *dialog->root);
    pointAt(at.x, at.y);
    route(platform::WM_MOUSEMOVE);
    // The wheel arrives as the map's zoom messages, and an open dialog takes them for scrolling.
    // Zooming out moves one row forward and zooming in one back: 2 - 1 = 1.
    EXPECT_TRUE(route(kMsgZoomOut));
    EXPECT_TRUE(route(kMsgZoomOut));
    EXPECT_TRUE(route(kMsgZoomIn));
    EXPECT_EQ(rows->position, 1);
}

TEST_F(RoutingTest, TheSpaceBarHidesModalDialogsUnlessOneHoldsAnInput)
{
    auto panel = boxDialog(9, 50, 50, panelSettings(2));
    showPanelDialog(panel);
    auto modal = boxDialog(24, 50, 50);
    pushDialog(modal, [] {});
    // Holding the key hides the modal dialog so that the map behind can be seen, and releasing it
    // brings the dialog back. The panel is not modal and stays.
    route(platform::WM_KEYDOWN, platform::VK_SPACE);
    EXPECT_FALSE(modal->visible);
    EXPECT_TRUE(panel->visible);
    route(platform::WM_KEYUP, platform::VK_SPACE);
    EXPECT_TRUE(modal->visible);

    // One input on the stack turns the hiding off for all modal dialogs, including the one below
    // that has no input; otherwise a space could not be typed.
    auto prompt = std::make_shared<TestDialog>(53);
    prompt->build = [this](TestDialog& d) {
        d.root = makeRoot();
        d.root->addChildPanel(new InputComponent("", 10, true, 0, font, "in"));
    };
    pushDialog(prompt, [] {});
    EXPECT_TRUE(route(platform::WM_KEYDOWN, platform::VK_SPACE)) << "the space goes to the input";
    EXPECT_TRUE(modal->visible);
    EXPECT_TRUE(prompt->visible);
}

TEST_F(RoutingTest, HotKeysOfDialogsBelowAModalDialogAreIgnored)
{
    auto lower = std::make_shared<TestDialog>(24);
    int ran = 0;
    StandardButtonComponent* button = buttonDialog(lower, [&](int, bool*) { return ++ran > 0; });
    pushDialog(lower, [] {});
    // Added after the dialog is open, so hot keys are looked up when the key arrives and not
    // collected at opening.
    button->addHotKey('K');
    EXPECT_TRUE(route(platform::WM_KEYDOWN, 'K'));
    EXPECT_EQ(ran, 1);
    // The new dialog has no hot key of its own. The search still stops at it, so the count stays
    // at 1 and the key does not fall through to the button below.
    pushDialog(boxDialog(11, 50, 50), [] {});
    route(platform::WM_KEYDOWN, 'K');
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace zarvonne::test
