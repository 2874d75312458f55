// The range-outline colours editor.
#include "dialogs/options/dbr_colors_editor.h"

#include "options/color_text.h"
#include "options/player_options.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/text_components.h"

#include <iterator>

namespace {

// Edits the colours of the range outlines and the switch for their shape. One index ties
// everything together: a position in kRows gives the texts and swatch name for the colour at the
// same position in shellFileOptions.circleColors. buildRows makes a label, a button with the
// colour's text and a swatch for each entry. A click runs editRangeColor for that index and then
// refill, so text and swatch are made again from the stored colour.
struct ColorRow {
    const char* const* label;
    const char* const* prompt;
    const char* swatchName;
};

// In the order of shellFileOptions.circleColors.
const ColorRow kRows[] = {
    {&CURRENT_UNIT_COLOR_STRING, &CURRENT_UNIT_COLOR_PROMPT_STRING, "Current Unit Swatch"},
    {&ARTILLERY_COLOR_STRING, &ARTILLERY_COLOR_PROMPT_STRING, "Artillery Swatch"},
    {&INACTIVE_ARTILLERY_COLOR_STRING, &INACTIVE_ARTILLERY_COLOR_PROMPT_STRING, "Inactive Artillery Swatch"},
    {&AIR_COLOR_STRING, &AIR_COLOR_PROMPT_STRING, "Air Swatch"},
    {&AA_COLOR_STRING, &AA_COLOR_PROMPT_STRING, "AA Swatch"},
    {&NAVAL_SPOTTING_COLOR_STRING, &NAVAL_SPOTTING_COLOR_PROMPT_STRING, "Naval Spotting Swatch"},
    {&MAX_RANGE_COLOR_STRING, &MAX_RANGE_COLOR_PROMPT_STRING, "Max Range Swatch"},
};
// Stops the build if a colour is added without a row or the other way round. It compares only the
// counts, so the order must be kept right by hand.
static_assert(std::size(kRows) == std::size(ShellFileOptions{}.circleColors));

}  // namespace

void editRangeColor(int row)
{
    // Checked first because the row indexes both the table and the stored colours.
    if (row < 0 || row >= static_cast<int>(std::size(kRows)))
        return;
    editColorSetting(*kRows[row].label, *kRows[row].prompt, shellFileOptions.circleColors[row]);
}

void DBRColorsStackPanel::buildRows(BaseStackPanel& panel)
{
    BaseStackPanel* section = addEditorSection(panel, "VStackPanel", DBR_COLORS_EDITOR_LAUNCH_STRING);
    section->setToolTipStatus(DBR_EDITOR_INFO_STRING);
    section->setToolTipText(DBR_EDITOR_PROMPT_HELP);
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
        BaseStackPanel* row = addEditorRow(*section, "VStackPanel", 2);
        addEditorLabel(*row, *kRows[i].label);
        // A copy taken while the rows are built, used for both the button's text and the swatch.
        // It does not follow later changes, hence the refill after an edit.
        const std::uint32_t color = shellFileOptions.circleColors[i];
        addEditorButton(*row, formatRgbColorText(color), false, "", "", [this, i](int) {
            editRangeColor(i);
            // Runs whether or not a new colour was accepted; after a refused entry the rows simply
            // show the same values again.
            refill();
        });
        auto* swatch = row->addChildPanel(new ColorSwatchComponent(swatchColor(color), kRows[i].swatchName));
        swatch->setPreferredSize(31, 31);
    }
    BaseStackPanel* row = addEditorRow(*section, "VStackPanel", 2);
    addEditorLabel(*row, HEXAGONAL_CROPCIRCLES_STRING);
    // This setting lives in playerOptions, unlike the colours, which are in shellFileOptions.
    auto* box = row->addChildPanel(
        new CheckBoxComponent(8, playerOptions.hexagonalCropCircles, "Hexagonal Crop Circles Checkbox"));
    box->setPreferredSize(14, 13);
    box->setToolTipStatus(HEXAGONAL_CROPCIRCLES_CHECKBOX_INFO);
    box->setToolTipText(HEXAGONAL_CROPCIRCLES_CHECKBOX_HELP);
    box->clickAction = [this](int, bool*) {
        // Flips the stored setting itself, and the refill then makes a new box that shows it.
        playerOptions.hexagonalCropCircles = !playerOptions.hexagonalCropCircles;
        refill();
        return true;
    };
}

DBRColorsEditor::DBRColorsEditor()
{
    applyEditorClassSettings(*this, "DBRColorsEditor");
}

void DBRColorsEditor::buildPanels()
{
    // Keeps the first tree, so content stays a pointer to the panel on show.
    if (root != nullptr)
        return;
    content = new DBRColorsStackPanel();
    BaseStackPanel* buttons =
        buildEditorFrame(root, dialogName(dialogId()).data(), DBR_COLORS_EDITOR_STRING, true, content, false);
    // Has to come after buildEditorFrame, since root is still null until that call sets it.
    root->setDefaultToolTips(DBR_EDITOR_PROMPT_HELP, DBR_EDITOR_INFO_STRING);
    addEditorExitButton(*buttons);
}
