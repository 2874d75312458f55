// The dialog framework's lists, made on first use so any global may reach them.
#include "ui/dialog_stack.h"

#include "ui/base_component.h"
#include "ui/base_dialog.h"

std::vector<std::shared_ptr<BaseDialog>>& dialogStack()
{
    static std::vector<std::shared_ptr<BaseDialog>> stack;
    return stack;
}

std::vector<std::shared_ptr<BaseComponent>>& frameworkComponents()
{
    static std::vector<std::shared_ptr<BaseComponent>> components;
    return components;
}

RememberedComponents& rememberedComponents()
{
    static RememberedComponents remembered;
    return remembered;
}
