// Shared set-up of the tests that run the program's modal dialogs: the dialog fixture with a main
// window whose procedure runs the scripted steps and routes everything else to the dialog stack.
#pragma once

#include "support/dialog_fixture.h"
#include "support/scripted_steps.h"

#include "graphics/screen_buffers.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"

namespace zarvonne::test {

class ModalDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        platform::setTestClock(true);
        platform::clearMessageQueue();
        platform::resetInputState();
        platform::MainWindowOptions options;
        options.title = "modal dialog test";
        options.clientSize = {800, 600};
        options.proc = [this](platform::WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
            if (script.take(m) || filterDialogMessage(w, m, wp, lp))
                return std::intptr_t{0};
            return platform::defWindowProc(w, m, wp, lp);
        };
        window_ = platform::createMainWindow(options);
        mainWindow = window_;
        platform::showWindow(window_, platform::ShowMode::normal);
        platform::Message m;
        for (int i = 0; i < 20 && platform::activeWindow() != mainWindow; ++i)
            platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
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

    // Typed characters as the window gets them.
    static void type(const std::string& text)
    {
        for (unsigned char c : text)
            platform::postMessage(mainWindow, platform::WM_CHAR, c);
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

    ScriptedSteps script;
    platform::WindowHandle window_ = platform::WindowHandle::none;
};

}  // namespace zarvonne::test
