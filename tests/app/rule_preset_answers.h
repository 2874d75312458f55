// The designer's rule presets in the running program: a rule's preset chosen by a click in the
// designer's dialog, and the presets dialogs a side start shows answered as the players answer
// them (the first player may override rules; what the second player is told is kept).
#pragma once

#include "window_dialog_clicks.h"

#include "dialogs/options/rule_presets_dialog.h"
#include "model/advanced_rules.h"
#include "ui/base_dialog.h"
#include "ui/button_components.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rule_presets {

inline constexpr int kVariableInitiative = 14;

template <typename T>
std::vector<T*> componentsOf(const BaseDialog& dialog)
{
    std::vector<T*> found;
    dialog.root->findComponent(dialog.root, [&](const ComponentPtr& c) -> ComponentPtr {
        if (auto* t = dynamic_cast<T*>(c.get()))
            found.push_back(t);
        return nullptr;
    });
    return found;
}

// In the designer's dialog (the top one): `rule`'s box of `choice` clicked. Three boxes a rule,
// sixteen rules.
inline void choose(const DesignerGameOptionPresetDialog& dialog, int rule, RulePreset choice)
{
    const std::vector<CheckBoxComponent*> boxes = componentsOf<CheckBoxComponent>(dialog);
    ASSERT_EQ(boxes.size(), 48u);
    window_clicks::click(*boxes[static_cast<std::size_t>(rule * 3 + choice)]);
}
inline bool chosen(const DesignerGameOptionPresetDialog& dialog, int rule, RulePreset choice)
{
    const std::vector<CheckBoxComponent*> boxes = componentsOf<CheckBoxComponent>(dialog);
    return boxes.size() == 48u && boxes[static_cast<std::size_t>(rule * 3 + choice)]->isChecked;
}

// What the side starts showed of the presets. The caller answers each dialog (Escape) after look.
struct SideStartPresets {
    std::vector<int> overriddenByFirstPlayer;  // the rules whose override box the first player clicks
    std::function<void(const DesignerGameOptionPresetDialog&)> beforeAnswer;  // e.g. the drawing checked
    std::vector<PresetDialogMode> modes;
    std::vector<std::string> secondPlayerLines;

    // True when `top` was a presets dialog.
    bool look(BaseDialog& top)
    {
        auto* presets = dynamic_cast<DesignerGameOptionPresetDialog*>(&top);
        if (presets == nullptr)
            return false;
        modes.push_back(presets->mode);
        if (beforeAnswer)
            beforeAnswer(*presets);
        if (presets->mode == PresetDialogMode::FirstPlayer) {
            for (CheckBoxComponent* box : componentsOf<CheckBoxComponent>(*presets))
                for (int rule : overriddenByFirstPlayer)
                    if (box->toolTipStatus == advancedRules[rule].checkBoxStatus.get())
                        window_clicks::click(*box);
        } else if (presets->mode == PresetDialogMode::SecondPlayer) {
            for (TextComponent* text : componentsOf<TextComponent>(*presets))
                secondPlayerLines.push_back(text->text);
        }
        return true;
    }
};

}  // namespace rule_presets
