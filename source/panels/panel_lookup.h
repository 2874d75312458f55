// Finding a map-side panel on the dialog stack: by class for the panels of this folder, by dialog
// id for the panels whose classes live elsewhere.
#pragma once

#include "ui/base_dialog.h"
#include "ui/dialog_stack.h"

#include <memory>

// The first dialog on the stack of class T, or null.
template <typename T>
std::shared_ptr<T> findPanelOnStack()
{
    for (const auto& dialog : dialogStack())
        if (auto panel = std::dynamic_pointer_cast<T>(dialog))
            return panel;
    return nullptr;
}

// The first non-modal dialog on the stack with the id, or null.
std::shared_ptr<BaseDialog> findPanelById(int dialogId);

// The panel exists and is shown.
bool panelShown(const BaseDialog* panel);
