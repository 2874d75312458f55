// The designer's rule presets: the designer marks each advanced rule ON, OFF or DO NOT CARE; at
// the start of a game the first player sees the presets and may override any of them, and the
// other player is told which were overridden.
#pragma once

#include "dialogs/options/option_editor_parts.h"
#include "panels/panel_hooks.h"
#include "ui/base_dialog.h"

enum class PresetDialogMode { Designer, FirstPlayer, SecondPlayer };

class DesignerGameOptionPresetStackPanel : public OptionEditorStackPanel {
public:
    explicit DesignerGameOptionPresetStackPanel(PresetDialogMode mode);
    const char* typeName() const override { return "DesignerGameOptionPresetStack"; }

    const PresetDialogMode mode;

protected:
    void buildRows(BaseStackPanel& inner) override;

private:
    void buildDesignerGrid(BaseStackPanel& inner);
    void buildFirstPlayerList(BaseStackPanel& inner);
    void buildSecondPlayerList(BaseStackPanel& inner);
};

class DesignerGameOptionPresetDialog : public BaseDialog {
public:
    explicit DesignerGameOptionPresetDialog(PresetDialogMode mode);
    int dialogId() const override { return 22; }
    void buildPanels() override;

    const PresetDialogMode mode;
    DesignerGameOptionPresetStackPanel* content = nullptr;
};

// The second player's line of an overridden rule: its label (rule 3 named "Environment"), the
// preset and what it was overridden to; empty for a rule that is not listed there.
std::string presetOverrideLine(int rule);

// The opener by class: the designer's command replaces the top dialog (flag 1, refused in a game
// by e-mail); a side start shows the first player's (flag 1) or the other player's (flag 2) and
// waits for it.
void openRulePresets(DialogOpening how, int flag);
