// The start dialog: logo, main background and the five buttons of the entry screen.
#include "dialogs/information/start_dialog.h"

#include "graphics/bitmap_sets.h"
#include "graphics/screen_layout.h"
#include "platform/messages.h"
#include "text/game_text.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Lays the entry screen out as a tree of stack panels sized from the play area, and hands a
// pressed button's command on by closing the dialog with it. The tree is built once per dialog: a
// spacer, the logo, a second spacer, then a row of three columns with the buttons in the middle
// one. The two bitmaps are members because the panels are given pointers to them, so they have to
// stay as long as the panels do.
constexpr int kMargin = 30;

// The button column, top to bottom: caption, command, and the gap below the button.
struct StartButton {
    // Points at the caption variable, not at its text, so the string is read when the button is
    // made and not when this table is set up.
    const char* const* caption;
    int command;
    int gapBelow;
};

constexpr StartButton kStartButtons[] = {
    {&INIT_BUTTON_CHOICE_0, command_id::goToGame, 15},
    {&INIT_BUTTON_CHOICE_1, command_id::openSavedGame, 15},
    {&INIT_BUTTON_CHOICE_4, command_id::enterScenarioEditor, 40},
    {&INIT_BUTTON_CHOICE_5, command_id::onlinePlay, 40},
    {&INIT_BUTTON_QUIT_TITLE, command_id::quitProgram, 0},
};

StaticStackPanel* addPanel(BaseStackPanel& parent, bool row, int alignment, int width, int height, int style,
                           const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(row, alignment, -1, -1, width, height, style, name));
}

void addStartButton(BaseStackPanel& column, const StartButton& button)
{
    auto* b = column.addChildPanel(new StartTextButtonComponent(*button.caption, "StartTextButton"));
    b->setLayout(-1, 1, -1, -1, b->preferredWidth, b->preferredHeight);
    b->setToolTipText(*button.caption);
    b->setToolTipStatus("");
    // The lambda keeps its own copy of the number, because the `button` reference ends with this
    // call while the click comes later.
    const int command = button.command;
    b->clickAction = [command](int, bool*) {
        closeDialog(nullptr, platform::WM_COMMAND, static_cast<std::uintptr_t>(command));
        return true;
    };
}

}  // namespace

StartDialog::StartDialog()
{
    // The class settings go first, so the close box line below has the last word whatever they
    // hold.
    if (const DialogClassEntry* entry = dialogClass("StartDialog"))
        applyClassSettings(*this, *entry);
    // Only its own buttons close it.
    showCloseBox = false;
}

void StartDialog::buildPanels()
{
    if (root != nullptr)
        return;
    // Sizes below zero would read as "from content" or "stretch": a tiny play area lays out empty.
    const int usableWidth = std::max(0, layoutArea.width - 2 * kMargin);
    // A play area 600 high leaves 540; one 40 high would give -20 and is raised to 0.
    const int usableHeight = std::max(0, layoutArea.height - 2 * kMargin);

    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "StartDialog");
    auto* main = root->addChildPanel(
        new StaticStackPanel(false, 0, kMargin, kMargin, usableWidth, usableHeight, 2, "mainPanel"));
    auto* inner = addPanel(*main, false, 0, kSizeStretch, kSizeStretch, 0, "innerPanel");
    inner->backgroundName = "ZRVN4_mainbackground";

    // A tenth of the height, multiplied before dividing to keep the integer arithmetic exact
    // enough: 540 gives 54, while 10 / 100 alone would be 0.
    const int spacer = 10 * usableHeight / 100;
    addPanel(*inner, false, 1, kSizeStretch, spacer, 0, "spacerPanel");
    loadSplashBackground(logo_, "ZRVN4_logo");
    // Without the logo (or at maximum contrast) there is nothing to scale: no title panel.
    if (logo_.hasImage() && logo_.height() > 0) {
        // Scales the logo to a third of the usable height and keeps its proportions: with 540
        // usable, a logo of 800 by 360 gets the scale 0.5 and a panel of 400 by 180.
        const float scale = static_cast<float>(usableHeight) * 0.33333334f / static_cast<float>(logo_.height());
        auto* title = addPanel(*inner, false, 1, static_cast<int>(static_cast<float>(logo_.width()) * scale),
                               static_cast<int>(static_cast<float>(logo_.height()) * scale), 0, "titlePanel");
        title->setBackground(&logo_, true);
    }
    addPanel(*inner, true, 5, kSizeStretch, spacer, 0, "spacerPanel");

    // The outer columns stretch and the middle one takes its content's width, which leaves the
    // right column free for the second logo.
    auto* buttonRow = addPanel(*inner, true, 5, kSizeStretch, kSizeStretch, 0, "outerButtonPanel");
    addPanel(*buttonRow, false, 7, kSizeStretch, kSizeStretch, 0, "outerButtonPanel");
    auto* middle = addPanel(*buttonRow, false, 7, kSizeFromContent, kSizeStretch, 0, "outerButtonPanel");
    auto* buttons = addPanel(*middle, false, 5, kSizeFromContent, kSizeFromContent, 0, "buttonPanel");
    for (const StartButton& button : kStartButtons) {
        addStartButton(*buttons, button);
        // The last button has a gap of 0 and so gets no spacer beneath it.
        if (button.gapBelow > 0)
            addPanel(*buttons, false, 1, kSizeFromContent, button.gapBelow, 0, "spacer");
    }
    auto* right = addPanel(*buttonRow, false, 7, kSizeStretch, kSizeStretch, 0, "outerButtonPanel");
    auto* publisher = addPanel(*right, false, 5, kSizeFromContent, kSizeFromContent, 0, "outerButtonPanel");
    loadSplashBackground(publisherLogo_, "TolmarLogo");
    // Unlike the main logo this one keeps its bitmap's own size; without an image the panel simply
    // stays empty.
    if (publisherLogo_.hasImage()) {
        publisher->setLayout(-1, 5, -1, -1, publisherLogo_.width(), publisherLogo_.height());
        publisher->setBackground(&publisherLogo_, true);
        publisher->paddingLeft = publisher->paddingTop = publisher->paddingRight = publisher->paddingBottom = 0;
    }
}

void closeStartDialogs()
{
    // Collected first: closing changes the stack.
    std::vector<std::shared_ptr<BaseDialog>> found;
    for (const std::shared_ptr<BaseDialog>& dialog : dialogStack())
        if (dynamic_cast<StartDialog*>(dialog.get()) != nullptr)
            found.push_back(dialog);
    // The shared pointers in `found` keep each dialog alive until its own close call has returned.
    for (const std::shared_ptr<BaseDialog>& dialog : found)
        closeDialog(dialog);
}

void pushStartDialogOnce()
{
    // Has to come before the push: the other way round, the new dialog would be found and closed
    // too.
    closeStartDialogs();
    pushDialog(std::make_shared<StartDialog>());
}
