// The frame the option editors share.
#include "dialogs/options/option_editor_parts.h"

#include "base/game_host.h"
#include "fonts/font_table.h"
#include "options/color_text.h"
#include "platform/input_state.h"
#include "graphics/screen_buffers.h"
#include "platform/main_window.h"
#include "platform/menu_model.h"
#include "platform/window_menus.h"
#include "text/game_text.h"
#include "ui/base_dialog.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/alert_dialog.h"
#include "ui/input_component.h"
#include "ui/input_prompts.h"
#include "ui/text_components.h"

namespace {

// Supplies what the option editors have in common: the frame, sections, rows and buttons, the
// colour prompt and the pop-up menu. buildEditorFrame stacks title, divider, content, divider and
// button panel, and returns the last for the caller to fill. The content is an
// OptionEditorStackPanel: fillPanel empties its inner panel and lets the derived class fill it
// through buildRows, and refill repeats this after a change and refreshes the top dialog.
constexpr int kExitId = -27;
constexpr int kEscape = 27;
constexpr int kEnter = 13;

// Adds to the padding the panel already has instead of replacing it.
void addInnerMargins(BaseStackPanel& panel, int pixels)
{
    panel.paddingLeft += pixels;
    panel.paddingTop += pixels;
    panel.paddingRight += pixels;
    panel.paddingBottom += pixels;
}

}  // namespace

void applyEditorClassSettings(BaseDialog& dialog, std::string_view className)
{
    if (const DialogClassEntry* entry = dialogClass(className))
        applyClassSettings(dialog, *entry);
    // Set after the class settings so that they cannot bring the close box back; a class name
    // without an entry gets this setting alone.
    dialog.showCloseBox = false;
}

StandardLargeButtonComponent* addEditorExitButton(BaseStackPanel& buttonPanel)
{
    auto* button = addEditorPictureButton(buttonPanel, 0, STANDARD_DONE_HELP, EXIT_INFO, [] { closeDialog(nullptr, 0, 0); });
    button->id = kExitId;
    button->marginX = 1;
    button->marginY = 0;
    // Escape and Enter both press this button, so neither key discards the edits.
    button->addHotKey(kEscape);
    button->addHotKey(kEnter);
    return button;
}

StandardLargeButtonComponent* addEditorPictureButton(BaseStackPanel& buttonPanel, int picture, const std::string& help,
                                                     const std::string& status, std::function<void()> action)
{
    auto* button = buttonPanel.addChildPanel(new StandardLargeButtonComponent(picture, false));
    button->setPreferredSize(50, 50);
    button->setToolTipText(help);
    button->setToolTipStatus(status);
    button->clickAction = [action = std::move(action)](int, bool*) {
        action();
        return true;
    };
    return button;
}

// Only the inner panel is made here, not its rows: during this constructor a virtual call would
// not reach the derived buildRows. Each derived constructor therefore calls fillPanel itself.
OptionEditorStackPanel::OptionEditorStackPanel()
    : StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "outerPanel")
{
    inner = addChildPanel(new StaticStackPanel(false, 0, -1, -1, kSizeStretch, kSizeStretch, 0, "VStackPanel"));
}

void OptionEditorStackPanel::fillPanel()
{
    // Only the children go; the inner panel stays, so the pointer to it remains good over every
    // rebuild.
    inner->children.clear();
    // The focus is given up before the new rows are built, so that it does not stay with a control
    // just removed.
    releaseInputFocus();
    buildRows(*inner);
}

void OptionEditorStackPanel::refill()
{
    fillPanel();
    refreshTopDialog();
}

BaseStackPanel* addEditorSection(BaseStackPanel& parent, const char* name, const std::string& title)
{
    auto* section =
        parent.addChildPanel(new StaticStackPanel(false, 0, -1, -1, kSizeStretch, kSizeStretch, 2, name));
    addInnerMargins(*section, 4);
    auto* heading = section->addChildPanel(new TextComponent(2, TextButtonFont, "Text", title));
    heading->useAltColour = true;
    heading->updateTextSize(-1, 0, -1, -1);
    heading->marginX = 4;
    heading->marginY = 4;
    return section;
}

BaseStackPanel* addEditorRow(BaseStackPanel& section, const char* name, int style)
{
    auto* row = section.addChildPanel(new StaticStackPanel(true, 0, -1, -1, kSizeStretch, kSizeStretch, style, name));
    // Only a row with a style gets inner margins; style 0 adds no padding.
    if (style != 0)
        addInnerMargins(*row, 4);
    return row;
}

TextComponent* addEditorLabel(BaseStackPanel& row, const std::string& text)
{
    auto* label = row.addChildPanel(new TextComponent(0, DialogMediumFont, "Text", text));
    label->updateTextSize(-1, 7, -1, -1);
    return label;
}

WideTextButtonComponent* addEditorButton(BaseStackPanel& row, const std::string& caption, bool doubleWidth,
                                         const std::string& status, const std::string& help,
                                         std::function<void(int button)> action)
{
    auto* button = row.addChildPanel(new WideTextButtonComponent(false, caption, doubleWidth, "WideTextButton"));
    button->setLayout(-1, 7, -1, -1, doubleWidth ? 272 : 136, 22);
    button->setToolTipStatus(status);
    button->setToolTipText(help);
    // Without an action the button keeps its default click behaviour.
    if (action)
        button->clickAction = [action = std::move(action)](int which, bool*) {
            action(which);
            return true;
        };
    return button;
}

void editColorSetting(const std::string& title, const std::string& prompt, std::uint32_t& color)
{
    constexpr int kColorTextChars = 8;
    std::string text = formatRgbColorText(color);
    promptForText(title, prompt, text, kColorTextChars);
    // The colour is assigned only when the text is accepted; otherwise the player gets an alert
    // and the old value stays.
    if (const auto accepted = acceptColorEntry(text))
        color = *accepted;
    else
        showAlert(INVALID_ENTRY_STRING, HEXADECIMAL_FORMAT_REQUIRED_STRING, CONTINUE_STRING);
}

// Swaps the lowest and third bytes, keeps the second and drops the top one: 0x00112233 becomes
// 0x00332211. Applying it twice restores the lower three bytes.
std::uint32_t swatchColor(std::uint32_t color)
{
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

std::shared_ptr<platform::Menu> buildColumnMenu(int count, int perColumn, const std::function<const char*(int)>& name)
{
    auto menu = platform::Menu::create();
    for (int i = 0; i < count; ++i) {
        // Index 0 counts as well, so the first column opens with the same separators as the others
        // and the items line up. `perColumn` must not be 0.
        if (i % perColumn == 0) {
            menu->appendSeparator(platform::menuColumnBreak);
            menu->appendSeparator();
            menu->appendSeparator();
        }
        const char* text = name(i);
        // Ids start at 1 because 0 is what a dismissed menu returns. A null name becomes an empty
        // item, so the later ids do not shift.
        menu->appendItem(i + 1, text != nullptr ? text : "");
    }
    return menu;
}

int trackEditorMenu(const platform::Menu& menu, std::uint32_t flags)
{
    const ClientPoint at = mousePosition();
    const int command =
        platform::trackPopupMenu(menu, mainWindow, platform::clientToScreen(mainWindow, {at.x, at.y}), flags);
    // Waits for the mouse button to come up before the caller goes on with the chosen command.
    gameHost().waitMouseRelease();
    return command;
}

BaseStackPanel* buildEditorFrame(std::shared_ptr<DialogStackPanel>& root, const char* rootName,
                                 const std::string& title, bool subtitle, OptionEditorStackPanel* content,
                                 bool horizontalButtons)
{
    // The caller's root is created on first use; an existing one is kept and only emptied, so
    // other holders of it see the new frame.
    if (root == nullptr) {
        root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, rootName);
        root->paddingTop += 2;
        root->paddingBottom += 2;
    }
    root->children.clear();
    if (subtitle)
        root->addChildPanel(new SubtitleComponent(2, SubtitleFont, "Title", title));
    else
        root->addChildPanel(new TitleComponent(2, TitleFont, "Title", title));
    root->addChildPanel(new TopFixedDividerComponent());
    content->marginX = 4;
    content->marginY = 4;
    // The root takes ownership of the raw pointer here. Each content panel may be passed once
    // only, since a second shared pointer made from it would delete it twice.
    root->addChildPanel(std::shared_ptr<OptionEditorStackPanel>(content));
    root->addChildPanel(new BottomFixedDividerComponent(1));
    auto* buttons =
        root->addChildPanel(new StaticStackPanel(horizontalButtons, 1, -1, -1, kSizeStretch, -1, 0, "buttonPanel"));
    buttons->marginX = 4;
    buttons->marginY = 0;
    return buttons;
}
