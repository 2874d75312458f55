// Clicks and look-ups on the top dialog of the running program, through the window's own
// procedure: a click or wheel step at the middle of a component, a component found by a test,
// and a list's column title.
#pragma once

#include "platform/main_window.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace window_clicks {

inline void at(const BaseComponent& c, std::initializer_list<std::uint32_t> messages)
{
    const DialogStackPanel& root = *dialogStack().back()->root;
    const int x = root.originX + c.left() + c.effectiveWidth() / 2;
    const int y = root.originY + c.top() + c.effectiveHeight() / 2;
    platform::setCursorPos(platform::clientToScreen(mainWindow, {x, y}));
    for (std::uint32_t m : messages)
        platform::sendMessage(mainWindow, m, 0, platform::makeLParam(x, y));
}
inline void click(const BaseComponent& c)
{
    at(c, {platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP});
}

template <typename T>
T* find(const std::function<bool(const T&)>& match)
{
    const auto& root = dialogStack().back()->root;
    T* found = nullptr;
    root->findComponent(root, [&](const ComponentPtr& c) {
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && match(*t))
            found = t;
        return found != nullptr ? c : nullptr;
    });
    return found;
}
inline TextComponent* title(const std::string& text)
{
    return find<TextComponent>([&](const TextComponent& t) {
        return t.text == text && t.parent != nullptr && std::string(t.parent->name) == "TitlePanel";
    });
}

}  // namespace window_clicks
