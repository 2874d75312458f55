// Reading the list dialogs' tests need: a title cell of a list's header row, a title clicked as
// the header runs it, and a text of the top dialog found by a part of it.
#pragma once

#include "support/scripted_steps.h"
#include "ui/scrolling_stack_panel.h"
#include "ui/text_components.h"

#include <string>
#include <string_view>

namespace zarvonne::test {

inline TextComponent* listTitleCell(const BaseScrollingStackPanel& list, int column)
{
    auto* header = dynamic_cast<BaseStackPanel*>(list.dataPanel->children.front().get());
    auto* cell = dynamic_cast<BaseStackPanel*>(header->children[static_cast<std::size_t>(column)].get());
    return dynamic_cast<TextComponent*>(cell->children.front().get());
}

inline void clickListTitle(const BaseScrollingStackPanel& list, int column)
{
    bool sound = true;
    listTitleCell(list, column)->onClick(0, 0, 0, &sound);
}

inline std::string topDialogTextWith(std::string_view part)
{
    const ComponentPtr found = ScriptedSteps::findInTopDialog([part](const BaseComponent& c) {
        auto* text = dynamic_cast<const TextComponent*>(&c);
        return text != nullptr && text->text.find(part) != std::string::npos;
    });
    return found != nullptr ? static_cast<const TextComponent&>(*found).text : std::string();
}

}  // namespace zarvonne::test
