// The advanced game options dialog.
#include "dialogs/options/game_option_dialog.h"

#include "base/text_conversion.h"
#include "fonts/font_table.h"
#include "model/advanced_rules.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/text_components.h"

#include <algorithm>
#include <memory>

namespace {

// The row texts are formatted into buffers of this many bytes, the terminator included.
constexpr std::size_t kRowTextBytes = 132;

}  // namespace

// Builds the dialog of the advanced rules as rows that work directly on the words of
// gameOptions.option, so a click takes effect at once and there is nothing to confirm. The dialog
// hands its editable flag to the stack panel, whose constructor fills itself; buildRows measures
// the labels and then has addOptionRow make a row for each rule. A click changes one word and
// refills the panel, since the shown states are fixed texts.
GameOptionStackPanel::GameOptionStackPanel(bool editable) : editable(editable) { fillPanel(); }

BaseStackPanel* GameOptionStackPanel::addOptionRow(BaseStackPanel& inner, std::int32_t* value,
                                                   const std::string& label, const std::string& help,
                                                   std::function<bool()> action)
{
    const std::string state = cutUtf8(*value != 0 ? ON_STRING : OFF_STRING, kRowTextBytes - 1);
    const std::string status = cutUtf8(std::string(label).append(" ").append(state), kRowTextBytes - 1);
    // The default action keeps the pointer, so the word must outlive the row. A stored 5 counts as
    // on and becomes 0; the next click makes it 1.
    if (!action)
        action = [this, value] {
            *value = *value == 0 ? 1 : 0;
            refill();
            return true;
        };
    auto* row =
        inner.addChildPanel(new StaticStackPanel(true, 0, -1, -1, kSizeStretch, kSizeStretch, 0, "StrItemPanel"));
    auto* text = row->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", label));
    // One width for every label, so that the states stand in one column.
    text->updateTextSize(-1, 0, std::max(labelWidth_, dialogTextExtent(DialogMediumFont, label).width), -1);
    text->setToolTipStatus(status);
    text->setToolTipText(help);
    if (editable) {
        auto* button = row->addChildPanel(new WideTextButtonComponent(false, state, false, "WideTextButton"));
        button->setToolTipStatus(status);
        button->setToolTipText(help);
        // The button takes over the action, and which mouse button was used makes no difference.
        button->clickAction = [action = std::move(action)](int, bool*) { return action(); };
    } else {
        auto* shown = row->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", state));
        shown->setToolTipStatus(status);
        shown->setToolTipText(help);
        shown->marginX = 4;
        shown->marginY = 4;
    }
    return row;
}

void GameOptionStackPanel::buildRows(BaseStackPanel& inner)
{
    auto* heading = inner.addChildPanel(new TextComponent(0, TextButtonFont, "Text", GAME_OPTIONS_STRING));
    heading->marginX = 4;
    heading->marginY = 4;
    // Measured anew at each rebuild, before the first row is made, because addOptionRow uses the
    // width for every row.
    labelWidth_ = 0;
    for (const AdvancedRule& r : advancedRules)
        labelWidth_ = std::max(labelWidth_, dialogTextExtent(DialogMediumFont, r.label.get()).width + 8);
    for (int rule = 0; rule < kAdvancedRuleCount; ++rule) {
        const AdvancedRule& r = advancedRules[rule];
        std::int32_t* value = &gameOptions.option[r.option];
        std::function<bool()> action;
        if (r.inverted) {
            // The row shows the rule, not the stored word; a click stores the shown state, which
            // turns the rule the other way.
            advancedRulesShown_ = *value == 0 ? 1 : 0;
            // The field must outlive this call because the click reads it later. It is a single
            // slot, so it can serve one inverted rule only.
            value = &advancedRulesShown_;
            // With 0 stored the row shows 1; a click stores that 1, and the refill then shows 0.
            action = [this, option = r.option] {
                gameOptions.option[option] = advancedRulesShown_;
                refill();
                return true;
            };
        }
        addOptionRow(inner, value, r.label.get(), r.help.get(), std::move(action));
    }
}

GameOptionDialog::GameOptionDialog(bool editableInPbem)
{
    applyEditorClassSettings(*this, "GameOptionDialog");
    restorePointerOnClose = false;
    // The argument counts only while a game with play mode 'y' is in play; otherwise the rows can
    // be changed.
    editable = isGameInPlay() && playMode == 'y' ? editableInPbem : true;
}

void GameOptionDialog::buildPanels()
{
    if (root != nullptr)
        return;
    content = new GameOptionStackPanel(editable);
    BaseStackPanel* buttons = buildEditorFrame(root, dialogName(dialogId()).data(), SET_ADVANCED_GAME_OPTIONS_TITLE,
                                               false, content, false);
    addEditorExitButton(*buttons);
}

void openGameOptions(DialogOpening how, int flag)
{
    // A flag other than 0 counts as true. The shared pointer lets the stack hold the dialog after
    // this function returns.
    auto dialog = std::make_shared<GameOptionDialog>(flag != 0);
    if (how == DialogOpening::Show)
        showDialog(dialog);
    else
        pushDialog(dialog);
}
