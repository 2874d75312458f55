// The theater options dialog.
#include "dialogs/information/theater_options_dialog.h"

#include "base/text_conversion.h"
#include "fonts/font_table.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Lists the current side's theater options and lets the player switch each one on or off. The
// list's constructor gathers pointers into the shared theaterOptions table and then builds the
// rows, each with a wide button and the option's text. A left click flips the flag in the table
// itself and rebuilds the rows from it, so nothing has to be copied back when the dialog closes.
// The dialog's buildPanels makes the frame around the list once.
constexpr int kStatusChars = 131;

std::string optionText(const TheaterOption& option)
{
    // The text may fill its whole array with no terminating zero, so the length is bounded by the
    // array's size.
    return std::string(option.text, strnlen(option.text, sizeof option.text));
}

void addNoOptionsRow(BaseStackPanel& panel)
{
    BaseStackPanel* row = BaseScrollingStackPanel::addRowPanel(panel);
    auto* text = row->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", NO_STRATEGIC_OPTIONS_STRING));
    text->updateTextSize(-1, 1, -1, -1);
}

}  // namespace

StrategicOptionDialogNewStackPanel::StrategicOptionDialogNewStackPanel()
    : PlainRowsListPanel(0, -1, -1, 0, kTheaterOptionRows, true, "unitStack")
{
    // Keeps the table index at 0 or 1 whatever currentSide holds.
    const int side = std::clamp(currentSide, 0, 1);
    // The loop takes references, so the stored pointers lead into the table and a click changes
    // the real option. Empty slots are skipped, so a row number is not a slot number: with slots 0
    // and 2 filled, slot 2 is row 1.
    for (TheaterOption& option : theaterOptions[side])
        if (option.text[0] != '\0')
            options.push_back(&option);
    firstRow = clampFirstRow(0, cachedRowCount(), visibleRows);
    // Comes after the collection because the rows read options. It is called in this constructor,
    // where virtual calls already reach this class's overrides; in a base constructor they would
    // not.
    buildListBody(*this);
}

int StrategicOptionDialogNewStackPanel::rowCount() const
{
    // Counts up to the first option whose text is empty now. The constructor took only options
    // with text, so this differs from options.size() only if a text is cleared later: with five
    // collected and the third cleared, the count is 2.
    const auto end = std::find_if(options.begin(), options.end(),
                                  [](const TheaterOption* option) { return option->text[0] == '\0'; });
    return static_cast<int>(end - options.begin());
}

void StrategicOptionDialogNewStackPanel::buildAllRows(BaseStackPanel& panel)
{
    if (cachedRowCount() == 0) {
        addNoOptionsRow(panel);
        return;
    }
    PlainRowsListPanel::buildAllRows(panel);
}

void StrategicOptionDialogNewStackPanel::rebuildVisibleRows()
{
    PlainRowsListPanel::rebuildVisibleRows();
    // The notice row goes in after the base rebuild, into the panel that rebuild works on, and
    // only if that panel exists.
    if (dataPanel != nullptr && cachedRowCount() == 0)
        addNoOptionsRow(*dataPanel);
}

void StrategicOptionDialogNewStackPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    // The options are chosen in play only; the editors list nothing.
    if (!isGameInPlay() || row < 0 || row >= static_cast<int>(options.size()))
        return;
    TheaterOption* option = options[static_cast<std::size_t>(row)];
    const bool chosen = option->chosen != 0;
    // The wide button draws no state of its own: a chosen option shows a mark on it, or the
    // player could not see what is marked.
    auto* box = rowPanel.addChildPanel(new WideButtonComponent("WideButton", chosen ? "X" : ""));
    box->setPreferredSize(55, 20);
    box->buttonState = chosen ? 1 : 0;
    box->setToolTipText(chosen ? CLICK_HERE_TO_DESELECT_THE_OPTION : CLICK_HERE_TO_SELECT_THE_OPTION);
    box->setToolTipStatus(cutUtf8(optionText(*option), kStatusChars));
    box->clickAction = [this, option](int button, bool*) {
        if (button == 0) {
            // The rebuild replaces this row; nothing of it is read after.
            StrategicOptionDialogNewStackPanel* list = this;
            // Reads the flag at click time instead of the captured state of the row. Any nonzero
            // value counts as chosen and becomes 0.
            option->chosen = option->chosen != 0 ? 0 : 1;
            // Goes through the local pointer because the rebuild can destroy the button and, with
            // it, this lambda and its captures.
            list->rebuildVisibleRows();
            refreshTopDialog();
        }
        return true;
    };
    addTextCell(rowPanel, optionText(*option), DialogMediumFont, 0, 4);
}

StrategicOptionDialogNew::StrategicOptionDialogNew()
    : BaseDialog(DialogSettings{})
{
    showCloseBox = false;
}

void StrategicOptionDialogNew::buildPanels()
{
    // A second call keeps the existing tree, so list goes on pointing into it.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, dialogName(dialogId()).data());
    root->paddingLeft += 2;
    root->paddingTop += 2;
    root->paddingRight += 2;
    root->paddingBottom += 2;
    root->addChildPanel(new TitleComponent(2, TitleFont, "Title", S_OPTIONS_TITLE_STRING));
    root->addChildPanel(new TopFixedDividerComponent());
    list = addListNest(*root, 4)->addChildPanel(new StrategicOptionDialogNewStackPanel());
    BaseStackPanel* row = addButtonRow(*root);
    // The exit button belongs in the last child of the button row. If that child is not a stack
    // panel, the cast gives null and the button goes straight into the row.
    auto* left = dynamic_cast<BaseStackPanel*>(row->children.back().get());
    addExitButton(left != nullptr ? *left : *row, 5, 0, STANDARD_DONE_HELP);
    row->addChildPanel(new StaticStackPanel(false, 1, -1, -1, kSizeStretch, -1, 0, "rightButtonPanel"));
}

void openTheaterOptions()
{
    if (advancedRulesAreOff())
        return;
    pushDialog(std::make_shared<StrategicOptionDialogNew>());
}
