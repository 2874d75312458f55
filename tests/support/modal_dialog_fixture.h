// Shared set-up of the tests that run the program's dialogs over a main window: the dialog
// fixture with a window whose procedure runs the scripted steps, shown or not.
#pragma once

#include "support/dialog_fixture.h"
#include "support/scripted_steps.h"

#include "graphics/main_window_messages.h"
#include "graphics/screen_buffers.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "support/active_window.h"
#include "ui/button_components.h"
#include "ui/text_components.h"
#include "ui/tooltip_services.h"

#include <string>
#include <vector>

namespace zarvonne::test {

// The dialog fixture with a main window (not shown) whose procedure runs the scripted steps and
// routes everything else to the dialog stack.
class DialogWindowTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        platform::setTestClock(true);
        platform::clearMessageQueue();
        platform::resetInputState();
        platform::MainWindowOptions options;
        options.title = "dialog test";
        options.clientSize = {800, 600};
        options.proc = [this](platform::WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
            // The tooltips' wake-up is one shot, as in the program's window: left running, it
            // would be due for ever under the test clock and no modal loop would ever go idle.
            if (m == platform::WM_TIMER && wp == kTimerSoftTimerWake) {
                platform::killTimer(w, kTimerSoftTimerWake);
                pollTooltipTimers();
                return std::intptr_t{0};
            }
            if (script.take(m) || filterDialogMessage(w, m, wp, lp))
                return std::intptr_t{0};
            return platform::defWindowProc(w, m, wp, lp);
        };
        window_ = platform::createMainWindow(options);
        mainWindow = window_;
    }

    void TearDown() override
    {
        closeAllDialogs();
        mainWindow = platform::WindowHandle::none;
        platform::destroyWindow(window_);
        platform::clearMessageQueue();
        platform::setTestClock(false);
        DialogTest::TearDown();
    }

    ScriptedSteps script;
    platform::WindowHandle window_ = platform::WindowHandle::none;
};

// The same window shown and active, as the program's modal dialogs run over it.
class ModalDialogTest : public DialogWindowTest {
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        activateMainWindow();
    }

    // Typed characters as the window gets them.
    static void type(const std::string& text)
    {
        for (unsigned char c : text)
            platform::postMessage(mainWindow, platform::WM_CHAR, c);
    }

    // The pointer on the middle of a component of the top dialog, then the given messages.
    static void route(const BaseComponent& component, std::initializer_list<std::uint32_t> messages)
    {
        const DialogStackPanel& root = *dialogStack().back()->root;
        const int x = root.originX + component.left() + component.effectiveWidth() / 2;
        const int y = root.originY + component.top() + component.effectiveHeight() / 2;
        platform::setCursorPos(platform::clientToScreen(mainWindow, {x, y}));
        for (std::uint32_t m : messages)
            filterDialogMessage(platform::activeWindow(), m, 0, 0);
    }
    static void leftClick(const BaseComponent& c)
    {
        route(c, {platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP});
    }
    static void rightClick(const BaseComponent& c)
    {
        route(c, {platform::WM_MOUSEMOVE, platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP});
    }
    static WideTextButtonComponent* buttonCaptioned(const std::string& caption)
    {
        for (WideTextButtonComponent* b : allInTopDialog<WideTextButtonComponent>())
            if (b->caption == caption)
                return b;
        return nullptr;
    }
    static StandardLargeButtonComponent* picture(int imageIndex)
    {
        for (StandardLargeButtonComponent* b : allInTopDialog<StandardLargeButtonComponent>())
            if (b->imageIndex == imageIndex)
                return b;
        return nullptr;
    }
    // The text of every text component of the top dialog, in tree order.
    static std::vector<std::string> texts()
    {
        std::vector<std::string> found;
        for (TextComponent* t : allInTopDialog<TextComponent>())
            found.push_back(t->text);
        return found;
    }
    // Every component of the top dialog whose class is T, in tree order.
    template <typename T>
    static std::vector<T*> allInTopDialog()
    {
        std::vector<T*> found;
        ScriptedSteps::findInTopDialog([&](const BaseComponent& c) {
            if (auto* t = dynamic_cast<T*>(const_cast<BaseComponent*>(&c)))
                found.push_back(t);
            return false;
        });
        return found;
    }
};

}  // namespace zarvonne::test
