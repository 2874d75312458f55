// The frame the option editors share.
#include "dialogs/options/option_editor_parts.h"

#include "fonts/font_table.h"
#include "text/game_text.h"
#include "ui/base_dialog.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/text_components.h"

namespace {

constexpr int kExitId = -27;
constexpr int kEscape = 27;
constexpr int kEnter = 13;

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
    dialog.showCloseBox = false;
}

StandardLargeButtonComponent* addEditorExitButton(BaseStackPanel& buttonPanel)
{
    auto* button = buttonPanel.addChildPanel(new StandardLargeButtonComponent(0, false));
    button->setPreferredSize(50, 50);
    button->id = kExitId;
    button->marginX = 1;
    button->marginY = 0;
    button->addHotKey(kEscape);
    button->addHotKey(kEnter);
    button->setToolTipText(STANDARD_DONE_HELP);
    button->setToolTipStatus(EXIT_INFO);
    button->clickAction = [](int, bool*) {
        closeDialog(nullptr, 0, 0);
        return true;
    };
    return button;
}

OptionEditorStackPanel::OptionEditorStackPanel()
    : StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "outerPanel")
{
    inner = addChildPanel(new StaticStackPanel(false, 0, -1, -1, kSizeStretch, kSizeStretch, 0, "VStackPanel"));
}

void OptionEditorStackPanel::fillPanel()
{
    inner->children.clear();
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
    if (action)
        button->clickAction = [action = std::move(action)](int which, bool*) {
            action(which);
            return true;
        };
    return button;
}

BaseStackPanel* buildEditorFrame(std::shared_ptr<DialogStackPanel>& root, const char* rootName,
                                 const std::string& title, bool subtitle, OptionEditorStackPanel* content,
                                 bool horizontalButtons)
{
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
    root->addChildPanel(std::shared_ptr<OptionEditorStackPanel>(content));
    root->addChildPanel(new BottomFixedDividerComponent(1));
    auto* buttons =
        root->addChildPanel(new StaticStackPanel(horizontalButtons, 1, -1, -1, kSizeStretch, -1, 0, "buttonPanel"));
    buttons->marginX = 4;
    buttons->marginY = 0;
    return buttons;
}
