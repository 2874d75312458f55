// Finding a map-side panel on the dialog stack.
#include "panels/panel_lookup.h"

std::shared_ptr<BaseDialog> findPanelById(int dialogId)
{
    for (const auto& dialog : dialogStack())
        if (dialog != nullptr && !dialog->modal && dialog->dialogId() == dialogId)
            return dialog;
    return nullptr;
}

bool panelShown(const BaseDialog* panel)
{
    return panel != nullptr && panel->visible;
}

