// Scripted input for the program's modal dialogs: steps that run one per posted message while a
// nested loop waits, and the key presses and clicks a step gives the main window.
#pragma once

#include "graphics/screen_buffers.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "ui/base_component.h"
#include "ui/base_dialog.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace zarvonne::test {

// The private message that runs the next step; the window procedure passes it to take().
inline constexpr std::uint32_t kScriptStep = platform::WM_USER + 200;

class ScriptedSteps {
public:
    // Queued now, run in order once a loop dispatches messages (after the dialog opened, so the
    // input it posts is never flushed as input that came before the dialog).
    void add(std::function<void()> step)
    {
        steps_.push_back(std::move(step));
        platform::postMessage(mainWindow, kScriptStep);
    }
    bool take(std::uint32_t message)
    {
        if (message != kScriptStep || steps_.empty())
            return false;
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return true;
    }
    bool empty() const { return steps_.empty(); }

    // A key as the window gets it: down through the window procedure.
    static void pressKey(int virtualKey) { platform::postMessage(mainWindow, platform::WM_KEYDOWN, virtualKey); }

    // A left click on the middle of a component of the top dialog, routed as the window routes it.
    static void clickComponent(const BaseComponent& component)
    {
        const auto& stack = dialogStack();
        if (stack.empty() || stack.back()->root == nullptr)
            return;
        const DialogStackPanel& root = *stack.back()->root;
        const int x = root.originX + component.left() + component.effectiveWidth() / 2;
        const int y = root.originY + component.top() + component.effectiveHeight() / 2;
        platform::setCursorPos(platform::clientToScreen(mainWindow, {x, y}));
        // As the active window gets them (the dialogs answer only the active window).
        for (std::uint32_t m : {platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP})
            filterDialogMessage(platform::activeWindow(), m, 0, 0);
    }

    // The first component of the top dialog's tree that `match` accepts.
    static ComponentPtr findInTopDialog(const std::function<bool(const BaseComponent&)>& match)
    {
        const auto& stack = dialogStack();
        if (stack.empty() || stack.back()->root == nullptr)
            return nullptr;
        ComponentPtr root = stack.back()->root;
        return root->findComponent(root, [&](const ComponentPtr& c) { return match(*c) ? c : nullptr; });
    }

private:
    std::deque<std::function<void()>> steps_;
};

}  // namespace zarvonne::test
