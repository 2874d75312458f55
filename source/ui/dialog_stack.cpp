// The dialog framework's lists, made on first use so any global may reach them.
#include "ui/dialog_stack.h"

std::vector<std::shared_ptr<Dialog>>& dialogStack()
{
    static std::vector<std::shared_ptr<Dialog>> stack;
    return stack;
}

std::vector<std::shared_ptr<Component>>& frameworkComponents()
{
    static std::vector<std::shared_ptr<Component>> components;
    return components;
}

RememberedComponents& rememberedComponents()
{
    static RememberedComponents remembered;
    return remembered;
}
