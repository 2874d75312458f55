// The dialog framework's lists: the open dialogs, bottom first, and the components it remembers
// between events. Every remembered component is a weak reference, so closing a dialog never
// leaves one dangling.
#pragma once

#include <memory>
#include <vector>

class BaseDialog;
class BaseComponent;

// The open dialogs, bottom first; the tooltips stay away while the topmost one is modal.
std::vector<std::shared_ptr<BaseDialog>>& dialogStack();
// Every component the framework lays out.
std::vector<std::shared_ptr<BaseComponent>>& frameworkComponents();

// The components and dialogs the framework remembers between events.
struct RememberedComponents {
    std::weak_ptr<BaseComponent> hovered;    // under the mouse
    std::weak_ptr<BaseComponent> pressed;    // the press began on it
    std::weak_ptr<BaseComponent> clicked;    // the last one hit that has a click function
    std::weak_ptr<BaseComponent> activeButton;  // its hot key was pressed last
    std::weak_ptr<BaseComponent> focused;    // the input field with the caret
    std::weak_ptr<BaseComponent> panelUnderPointer;  // root panel of the dialog under the mouse
    std::weak_ptr<BaseDialog> closing;
};
RememberedComponents& rememberedComponents();
