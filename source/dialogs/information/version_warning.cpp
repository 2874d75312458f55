// The older-format notice: title, eight text rows, the "show again" check box and the exit button.
#include "dialogs/information/version_warning.h"

#include "base/text_helpers.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/units/list_dialog_parts.h"
#include "files/scenario_file.h"
#include "fonts/font_table.h"
#include "options/player_options.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <memory>

namespace {

// Builds the notice in two stages. buildPanels lays out the frame once, fills the title and the
// list, and ends with buildButtons, which can later run again alone. A click on the check box
// flips shellFileOptions.showVersionWarning and rebuilds just the button area from it. The list
// gets its rows by number through lineText, which hands the request to versionWarningLine.
StaticStackPanel* addPanel(BaseStackPanel& parent, bool row, int alignment, int width, int height, int style,
                           const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(row, alignment, -1, -1, width, height, style, name));
}

}  // namespace

std::string versionWarningLine(int row)
{
    // The table holds the addresses of the text variables, not the texts, so each call reads what
    // the variables point to at that moment.
    const char* const* const kLines[kVersionWarningRows] = {
        &VERSION_WARNING_1, &VERSION_WARNING_2, &VERSION_WARNING_3, &VERSION_WARNING_4,
        &VERSION_WARNING_5, &VERSION_WARNING_6, &VERSION_WARNING_7, &VERSION_WARNING_8,
    };
    if (row < 0 || row >= kVersionWarningRows)
        return {};
    return *kLines[row];
}

VersionWarningStackPanel::VersionWarningStackPanel() : TextLinesListPanel("VersionWarningStackPanel", DocumentFont)
{
    // As many visible rows as rowCount reports, so the whole text shows without scrolling.
    visibleRows = kVersionWarningRows;
}

VersionWarning::VersionWarning() : BaseDialog({.restorePointerOnClose = true, .pointerTargetId = 0})
{
    showCloseBox = false;
}

void VersionWarning::buildPanels()
{
    // Without this check a second call would build another tree and move titlePanel, list and
    // outerButtonPanel over to it.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, dialogName(dialogId()).data());
    root->paddingTop += 2;
    root->paddingBottom += 2;
    titlePanel = addPanel(*root, false, 1, -1, -1, 0, "titlePanel");
    root->addChildPanel(new TopFixedDividerComponent());
    auto* outer = addPanel(*root, true, 1, -1, kSizeStretch, 2, "outerPanel");
    outer->marginX = 4;
    outer->marginY = 4;
    auto* main = addPanel(*outer, true, 1, -1, kSizeStretch, 0, "mainPanel");
    auto* unit = addPanel(*main, false, 1, -1, kSizeStretch, 2, "unitPanel");
    auto made = std::make_shared<VersionWarningStackPanel>();
    // A bare pointer for later access; the shared pointer handed to the unit panel keeps the list
    // alive.
    list = made.get();
    unit->addChildPanel(made);
    buildListBody(*list);
    // titlePanel was the first child of root, so what is added to it here still appears above the
    // divider and the list.
    titlePanel->addChildPanel(new TitleComponent(2, TitleFont, "Title", VERSION_WARNING_TITLE));
    // The name sits in a fixed-size header field, so the field's size goes along to bound the
    // read.
    titlePanel->addChildPanel(new SubtitleComponent(
        2, SubtitleFont, "Title", std::string(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name))));
    root->addChildPanel(new BottomFixedDividerComponent(1));
    outerButtonPanel = addPanel(*root, false, 1, -1, -1, 0, "buttonPanel");
    outerButtonPanel->marginX = 4;
    outerButtonPanel->marginY = 0;
    // Must follow the creation of outerButtonPanel, which buildButtons uses without a null check.
    buildButtons();
}

void VersionWarning::buildButtons()
{
    // A rebuild starts from an empty panel; otherwise each click on the check box would add
    // another set of controls below the old one.
    outerButtonPanel->children.clear();
    // The input focus may rest on one of the controls just removed, so it is given up before new
    // ones are made.
    releaseInputFocus();
    auto* checkRow = addPanel(*outerButtonPanel, true, 1, -1, -1, 0, "buttonPanel");
    auto* label = checkRow->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", VERSION_WARNING_CHECKBOX));
    label->updateTextSize(-1, 7, -1, -1);
    addPanel(*checkRow, true, 7, 4, -1, 0, "buttonPanelSpacer");
    // The box takes its state from the option when it is made, which is why a click has to rebuild
    // it to show the change.
    auto* box = checkRow->addChildPanel(new CheckBoxComponent(7, shellFileOptions.showVersionWarning, "CheckBoxComponent"));
    box->setLayout(-1, 7, -1, -1, 14, 13);
    box->clickAction = [this](int, bool*) {
        shellFileOptions.showVersionWarning = !shellFileOptions.showVersionWarning;
        // This removes the very box whose click is running, so no captured value is used after the
        // call.
        buildButtons();
        refreshTopDialog();
        return true;
    };
    auto* exitRow = addPanel(*outerButtonPanel, false, 1, -1, -1, 0, "buttonPanel");
    auto* exit = addExitButton(*exitRow, 7, 0, EXIT_SCENARIOS_HELP);
    exit->setToolTipStatus(EXIT_SCENARIOS_INFO);
}
