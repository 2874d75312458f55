// The online account data editor: the password and the login name kept for the online service,
// changed one at a time through text prompts. The password is never shown in clear.
#pragma once

#include "dialogs/options/option_editor_parts.h"
#include "ui/base_dialog.h"

#include <string>

class PBEMDataStackPanel : public OptionEditorStackPanel {
public:
    PBEMDataStackPanel() { fillPanel(); }
    const char* typeName() const override { return "PBEMDataStack"; }

protected:
    void buildRows(BaseStackPanel& inner) override;
};

class PBEMDataEditor : public BaseDialog {
public:
    PBEMDataEditor();
    int dialogId() const override { return 46; }
    void buildPanels() override;

    PBEMDataStackPanel* content = nullptr;
};

// What the password button shows: a row of stars, or nothing when there is no password.
std::string maskedPasswordText(const std::string& password);
// The two row actions: ask and store (a cancelled prompt keeps the value).
void editOnlinePassword();
void editOnlineLoginName();
// Page 2 of the player options reaches the editor through its hook.
void registerOnlineDataEditor();
