// The scenario properties dialog.
#include "dialogs/information/scenario_properties_dialog.h"

#include "dialogs/units/list_dialog_parts.h"
#include "files/scenario_completeness.h"
#include "fonts/font_table.h"
#include "model/interface_name_tables.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <memory>

// The verdict goes in first, so the result is never empty: a word of 0 gives that line alone. For
// 0x5, bits 0 and 2 are set, giving the verdict, cautionTexts[0] and cautionTexts[2].
std::vector<std::string> scenarioPropertyLines(std::uint32_t flagWord)
{
    std::vector<std::string> lines{scenarioValidityTextFor(flagWord)};
    for (unsigned bit = 0; bit < 32; ++bit) {
        if ((flagWord & (1u << bit)) == 0)
            continue;
        // The index runs up to 31, so the table needs an entry for every bit of the word.
        const char* caution = cautionTexts[bit].get();
        // A std::string must not be built from a null pointer; a set bit without a text adds an
        // empty line, keeping one line per set bit.
        lines.emplace_back(caution != nullptr ? caution : "");
    }
    return lines;
}

PropertiesDialog::PropertiesDialog()
    : BaseDialog({.pointerTargetId = 0})
{
    showCloseBox = false;
}

void PropertiesDialog::buildPanels()
{
    // A second call keeps the existing panels, and with them the lines taken from the flag word at
    // the first build.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, dialogName(dialogId()).data());
    root->addChildPanel(new TitleComponent(2, TitleFont, "Title", PROPERTIES_TITLE_STRING));
    root->addChildPanel(new TopFixedDividerComponent());
    auto* outer = root->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 0, nullptr));
    auto* box = outer->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 2, nullptr));
    // The returned vector lives until the loop ends, so each reference stays valid.
    for (const std::string& line : scenarioPropertyLines(currentScenarioFlagWord())) {
        auto* text = box->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", line));
        text->updateTextSize(-1, 1, -1, -1);
    }
    auto* divider = root->addChildPanel(new BottomFixedDividerComponent(1));
    divider->name = "fixedDivider";
    divider->marginX = 0;
    divider->marginY = 4;
    addExitButton(*root, 5, 0, STANDARD_DONE_HELP);
    root->setDefaultToolTips(PROPERTIES_STRING, STANDARD_DONE_HELP);
}

void openScenarioProperties() { pushDialog(std::make_shared<PropertiesDialog>()); }
