// The dialog framework's lists: the open dialogs, bottom first, and the components it remembers.
#pragma once

#include <memory>
#include <vector>

class Dialog;
class Component;

// The open dialogs, bottom first; the tooltips stay away while the topmost one is modal.
std::vector<std::shared_ptr<Dialog>>& dialogStack();
// Every component the framework lays out.
std::vector<std::shared_ptr<Component>>& frameworkComponents();

// The components and dialogs the framework remembers between events.
struct RememberedComponents {
    std::weak_ptr<Component> hovered;
    std::weak_ptr<Component> focused;
    std::weak_ptr<Dialog> closing;
};
RememberedComponents& rememberedComponents();
