// Shared pieces of the list dialogs.
#include "dialogs/units/list_dialog_parts.h"

#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/unit_list_columns.h"
#include "fonts/font_table.h"
#include "graphics/presentation.h"
#include "model/hex_texts.h"
#include "base/text_conversion.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/scrolling_stack_panel.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

// Puts together the panels, buttons and text cells of list dialogs, and the frame shared by the
// order-of-battle dialogs. The add functions put new children into the parent passed in and hand
// back a panel or component inside it, so the caller can set the rest, such as a click action.
// OrderOfBattleListDialog::buildPanels makes the root once and calls the derived class for title,
// list and buttons, in that order from top to bottom. It keeps the title and button rows as
// members, so an edit can empty one with clearRow and fill it again while the list stays as it is.
StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, int width, int height, int style,
                           const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, width, height, style, name));
}

}  // namespace

BaseStackPanel* addTitleRow(BaseStackPanel& root, const char* name)
{
    return addPanel(root, true, 1, kSizeStretch, -1, 0, name);
}

BaseStackPanel* addListNest(BaseStackPanel& root, int outerMarginY)
{
    auto* outer = addPanel(root, false, 1, -1, -1, 2, "outerPanel");
    outer->marginX = 4;
    outer->marginY = outerMarginY;
    auto* main = addPanel(*outer, true, 7, -1, -1, 0, "mainPanel");
    auto* unit = addPanel(*main, false, 0, -1, -1, 0, "unitPanel");
    unit->marginX = 4;
    unit->marginY = 4;
    return unit;
}

BaseStackPanel* addButtonRow(BaseStackPanel& root)
{
    root.addChildPanel(new BottomFixedDividerComponent(1));
    auto* row = addPanel(root, true, 1, kSizeStretch, -1, 0, "buttonPanel");
    row->marginX = 4;
    row->marginY = 4;
    // Goes in before anything the caller adds to the returned row, so the exit button and count
    // text follow it.
    addPanel(*row, false, 1, kSizeStretch, -1, 0, "leftButtonPanel");
    return row;
}

StandardLargeButtonComponent* addLargeButton(BaseStackPanel& row, int picture, int alignment)
{
    auto* button = row.addChildPanel(new StandardLargeButtonComponent(picture, false));
    button->alignment = alignment;
    button->marginX = 1;
    button->marginY = 0;
    return button;
}

StandardLargeButtonComponent* addExitButton(BaseStackPanel& row, int alignment, int letterKey, const char* help)
{
    auto* button = addLargeButton(row, 0, alignment);
    button->id = kExitButtonId;
    button->addHotKey(kEscapeKey);
    button->addHotKey(kEnterKey);
    if (letterKey != 0)
        button->addHotKey(letterKey);
    // Neither argument is read, so any button that triggers the click closes the dialog. The
    // lambda captures nothing and so holds no pointer into the dialog it closes.
    button->clickAction = [](int, bool*) {
        closeDialog(nullptr, 0, 0);
        return true;
    };
    button->setToolTipText(help);
    button->setToolTipStatus(EXIT_INFO);
    return button;
}

TextComponent* addCountText(BaseStackPanel& row, int count, const char* what)
{
    auto* outer = addPanel(row, false, 1, kSizeStretch, kSizeStretch, 0, "rightButtonPanel");
    auto* inner = addPanel(*outer, false, 8, -1, -1, 2, "rightButtonPanel");
    // A count of 12 with "Formations" reads "12 Formations"; the joined text is limited to
    // kStatusTextBytes.
    const std::string text = cutUtf8(std::to_string(count).append(" ").append(what), kStatusTextBytes);
    auto* component = inner->addChildPanel(new TextComponent(2, DialogMediumFont, "Text", text));
    component->updateTextSize(-1, 1, -1, -1);
    return component;
}

TextComponent* addTextCell(BaseStackPanel& row, const std::string& text, GameFont& font, int colourMode, int marginX)
{
    auto* cell = row.addChildPanel(new TextComponent(colourMode, font, "Text", text));
    cell->updateTextSize(-1, 7, -1, -1);
    cell->marginX = marginX;
    cell->marginY = 0;
    return cell;
}

// Column 14 and row 7 give the caption "14,7". No click action is set here; the caller adds its
// own to the returned button.
WideTextButtonComponent* addHexButton(BaseStackPanel& row, int column, int hexRow, int colourMode)
{
    const std::string caption = std::to_string(column).append(",").append(std::to_string(hexRow));
    auto* button = row.addChildPanel(new WideTextButtonComponent(false, caption, false, "WideTextButton"));
    button->id = -1;
    button->alignment = 7;
    button->frameStyle = 0;
    button->enabled = true;
    button->captionColour = colourMode;
    button->textAlignX = 1;
    button->setToolTipText(SHOW_COMBAT_DIALOG_STRING);
    button->setToolTipStatus(cutUtf8(std::string(LOCATION_STRING).append(" ").append(locationText(column, hexRow)),
                                     kStatusTextBytes));
    return button;
}

std::shared_ptr<BaseStackPanel> makeRowsPanel()
{
    return std::make_shared<StaticStackPanel>(false, 7, -1, -1, -1, -1, 0, "VStackPanel");
}

// The rows container has to be in place before the visible rows are built into it.
// AllPlannedCombatsPanel calls this from its constructor, where virtual calls such as
// createDataPanel reach that class's overrides but not those of a class derived from it.
void buildListBody(BaseScrollingStackPanel& list)
{
    // The list's children share ownership of the container; dataPanel is a plain pointer to it.
    list.dataPanel = list.addChildPanel(list.createDataPanel()).get();
    list.buildScrollBar(false);
    list.rebuildVisibleRows();
}

int clampFirstRow(int row, int rowCount, int visibleRows)
{
    // With 20 rows and 17 visible the last first row is 3, so 9 becomes 3. With 5 rows the inner
    // max gives 0 instead of -12, because std::clamp needs an upper limit no lower than its lower
    // one.
    return std::clamp(row, 0, std::max(0, rowCount - visibleRows));
}

void presentReopenedList()
{
    refreshTopDialog();
    presentModalDialogs();
    copyScreenToWindow(true);
}

bool OrderOfBattleListDialog::clearRow(const std::shared_ptr<StaticStackPanel>& row)
{
    if (row == nullptr)
        return false;
    row->children.clear();
    // Lets go of the focus together with the children, so it does not stay with a component that
    // has just left the row.
    releaseInputFocus();
    return true;
}

WideTextButtonComponent* OrderOfBattleListDialog::addForceRenameButton(BaseStackPanel& panel)
{
    auto* rename = panel.addChildPanel(new WideTextButtonComponent(false, currentForceTitleName(), false, "WideTextButton"));
    rename->alignment = 1;
    rename->frameStyle = 0;
    // The caption is read once, when the button is made, so a new force name shows only after
    // buildTitle has built the row again.
    rename->clickAction = [this](int, bool*) {
        renameCurrentForce();
        buildTitle();
        refreshTopDialog();
        return true;
    };
    return rename;
}

// Calls pure virtual methods of the derived class, so it must not run from this class's
// constructor.
void OrderOfBattleListDialog::buildPanels()
{
    // A second call leaves the finished panels alone instead of building them twice.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, rootName());
    root->paddingTop += 2;
    root->paddingBottom += 2;
    // The member is set before buildTitle runs, since clearRow refuses a row that is still null.
    // The same holds for buttonPanel and buildButtons below.
    titlePanel = root->addChildPanel(std::make_shared<StaticStackPanel>(true, 1, -1, -1, kSizeStretch, -1, 0, "titlePanel"));
    buildTitle();
    addList(*addListNest(*root, 4));
    root->addChildPanel(new BottomFixedDividerComponent(1));
    // Unlike addButtonRow, this adds no "leftButtonPanel"; buildButtons starts with an empty row.
    buttonPanel = root->addChildPanel(std::make_shared<StaticStackPanel>(true, 1, -1, -1, kSizeStretch, -1, 0, "buttonPanel"));
    buttonPanel->marginX = 4;
    buttonPanel->marginY = 4;
    buildButtons();
}
