// The advanced game options: the sixteen advanced rules, one row each with its state "On" or
// "Off"; a click switches the rule at once. In a game played by e-mail the game menu shows them
// read-only, so neither player changes the rules of a game under way.
#pragma once

#include "dialogs/options/option_editor_parts.h"
#include "panels/panel_hooks.h"
#include "ui/base_dialog.h"

#include <cstdint>
#include <functional>
#include <string>

class GameOptionStackPanel : public OptionEditorStackPanel {
public:
    explicit GameOptionStackPanel(bool editable);
    const char* typeName() const override { return "GameOptionStack"; }

    // One row: the label, and the state of `value` as a button (editable) or as plain text, both
    // with the status "label On|Off" and the help. Without `action` a click switches `value`
    // between 0 and 1 (any value but 0 counts as on).
    BaseStackPanel* addOptionRow(BaseStackPanel& inner, std::int32_t* value, const std::string& label,
                                 const std::string& help, std::function<bool()> action);

    const bool editable;

protected:
    void buildRows(BaseStackPanel& inner) override;

private:
    // The "Advanced Rules" row shows the inverse of its stored word.
    std::int32_t advancedRulesShown_ = 0;
    // The widest label of the rows being built.
    int labelWidth_ = 0;
};

class GameOptionDialog : public BaseDialog {
public:
    // `editableInPbem`: whether the rows may change while a game by e-mail is in play.
    explicit GameOptionDialog(bool editableInPbem);
    int dialogId() const override { return 31; }
    void buildPanels() override;

    bool editable = true;
    GameOptionStackPanel* content = nullptr;
};

// The opener of the dialog by its class: shown and waited for, or pushed; `flag` as the
// constructor's editableInPbem.
void openGameOptions(DialogOpening how, int flag);
