// The 3D picture chooser.
#include "dialogs/units/d3_image_select_dialog.h"

#include "fonts/font_table.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/game_components.h"
#include "ui/input_prompts.h"
#include "ui/text_components.h"

#include <algorithm>
#include <memory>
#include <string>

// Lets the user pick a 3D picture by number and shows the picture for it. The choice lives in the
// shared current3dImageNumber, which step and enterNumber change directly, so there is nothing to
// confirm or undo on closing. Both then build the whole tree anew through rebuild and ask for a
// redraw. The new D3ImageSelectStackPanel reads the number while it is being built.
int current3dImageNumber = 0;

namespace {

constexpr int kDecrementPicture = 1;
constexpr int kIncrementPicture = 2;

}  // namespace

// Just the sign of delta counts: step(5) moves up by one, and step(0) leaves the number alone but
// still rebuilds.
void D3ImageSelectDialog::step(int delta)
{
    // A number from a file may stand above the last picture: up does nothing there, down steps.
    if (delta < 0 && current3dImageNumber > 0)
        --current3dImageNumber;
    else if (delta > 0 && current3dImageNumber < kLast3dImage)
        ++current3dImageNumber;
    // The rebuild has to come before the redraw, because the picture and the number's caption are
    // fixed when their components are made.
    rebuild();
    refreshTopDialog();
}

void D3ImageSelectDialog::enterNumber()
{
    const int typed = promptForNumber(THREE_D_IMAGE_BUTTON_STRING, D3_IMAGE_PROMPT_STRING, current3dImageNumber, 0,
                                      kLast3dImage);
    // The prompt keeps its limits; held here too, as the number indexes the pictures.
    current3dImageNumber = std::clamp(typed, 0, kLast3dImage);
    rebuild();
    refreshTopDialog();
}

void D3ImageSelectStackPanel::buildRows(BaseStackPanel& panel)
{
    // The picture places itself on the dialog; a number without a picture shows none and no name.
    panel.addChildPanel(new D3IconComponent(current3dImageNumber));
}

D3ImageSelectDialog::D3ImageSelectDialog() { applyEditorClassSettings(*this, "D3ImageSelectDialog"); }

void D3ImageSelectDialog::buildPanels()
{
    // Builds the tree on the first call; later changes of the number call rebuild directly.
    if (root == nullptr)
        rebuild();
}

void D3ImageSelectDialog::rebuild()
{
    BaseStackPanel* row = buildEditorFrame(root, dialogName(dialogId()).data(), D3_ICON_STRING, true,
                                           new D3ImageSelectStackPanel(), true);
    auto* first = row->addChildPanel(new StaticStackPanel(true, 1, -1, -1, kSizeStretch, -1, 0, "buttonPanel"));
    addEditorPictureButton(*first, kDecrementPicture, D3_IMAGE_DECREMENT_PROMPT_HELP,
                           D3_IMAGE_DECREMENT_BUTTON_INFO_STRING, [this] { step(-1); });
    auto* second = row->addChildPanel(new StaticStackPanel(true, 1, -1, -1, kSizeStretch, -1, 0, "buttonPanel"));
    addEditorExitButton(*second);
    addEditorPictureButton(*second, kIncrementPicture, D3_IMAGE_INCREMENT_PROMPT_HELP,
                           D3_IMAGE_INCREMENT_BUTTON_INFO_STRING, [this] { step(1); });
    auto* label = second->addChildPanel(new TextComponent(0, TextButtonFont, "Text", D3_IMAGE_STRING));
    label->updateTextSize(-1, 7, -1, -1);
    // The caption is a copy of the number as text, so it stays as it is until the next rebuild.
    auto* number = second->addChildPanel(
        new WideTextButtonComponent(false, std::to_string(current3dImageNumber), false, "WideTextButton"));
    number->alignment = 7;
    number->setToolTipText(D3_IMAGE_ENTRY_PROMPT_HELP);
    number->setToolTipStatus(D3_IMAGE_ENTRY_BUTTON_INFO_STRING);
    number->clickAction = [this](int, bool*) {
        enterNumber();
        return true;
    };
}
