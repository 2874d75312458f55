// The dialog nest and the row pieces the reinforcement and replacement lists share.
#include "dialogs/information/change_list.h"

#include "dialogs/units/all_units_dialog.h"
#include "fonts/font_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/unit_helpers.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

ChangeListDialog::ChangeListDialog(const DialogSettings& settings, const Texts& texts) : BaseDialog(settings), texts(texts)
{
    showCloseBox = false;
}

void ChangeListDialog::buildPanels()
{
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, texts.rootName);
    root->paddingTop += 2;
    root->paddingBottom += 2;
    addForceTitleBlock(*addTitleRow(*root), texts.title, true);
    addList(*addListNest(*root, 4));
    BaseStackPanel* buttons = addButtonRow(*root);
    addExitButton(*buttons, 1, 0, texts.exitHelp);
    addMoreButtons(*buttons);
    auto* right = buttons->addChildPanel(
        new StaticStackPanel(false, 1, -1, -1, kSizeStretch, -1, 0, "rightButtonPanel"));
    if (texts.innerRightPanel)
        right->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 0, "rightButtonPanel"));
}

std::string healthText(const CUnitType* unit)
{
    return std::string(UNIT_DISPLAY_HEALTH_HELP_2)
        .append(" ")
        .append(std::to_string(getUnitAverageCondition(unit)))
        .append("%");
}

TextComponent* addUnitTextCell(BaseStackPanel& row, const CUnitType* unit, const std::string& text, int marginX,
                               int alignment)
{
    const bool selected = isSameUnit(unit, selectedUnit);
    auto* cell = row.addChildPanel(new TextComponent(selected ? 2 : 0, TextButtonFont, "Text", text));
    cell->updateTextSize(-1, alignment, -1, -1);
    cell->useAltColour = selected;
    cell->marginX = marginX;
    cell->marginY = 0;
    return cell;
}

void addUnitStatusGroup(BaseStackPanel& group, const CUnitType* unit, int pictureAlignment, bool withCondition,
                        const std::string& typeText, bool typeHighlighted)
{
    if (withCondition) {
        // Cells 3 to 7 of the small unit view sheet are the five condition levels.
        auto* condition = group.addChildPanel(new SmallUnitViewNewComponent(pictureAlignment, getUnitConditionLevel(unit) + 3));
        condition->setToolTipText(healthText(unit));
        group.setToolTipText(healthText(unit));
    }
    auto* symbol = group.addChildPanel(new TinyUnitSymbolComponent(unit));
    symbol->setToolTipText(getIconTypeName(unit->iconId & 0x7F));
    symbol->marginX = 4;
    symbol->marginY = 0;
    TextComponent* type = addUnitTextCell(group, unit, typeText, 4);
    if (typeHighlighted)
        type->useAltColour = true;
}
