// The frame the option editors share: a title, dividers, one content panel rebuilt from the
// current settings after every action, and the single exit button. The editors keep no copy of
// what they edit; every action writes the setting at once.
#pragma once

#include "ui/stack_panels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Menu;
}

class BaseDialog;
class DialogStackPanel;
class StandardLargeButtonComponent;
class TextComponent;
class WideTextButtonComponent;
struct GameFont;

// The settings of the class's catalogue entry, without the close square.
void applyEditorClassSettings(BaseDialog& dialog, std::string_view className);

// The exit button: picture 0, Escape and Enter, closes the top dialog.
StandardLargeButtonComponent* addEditorExitButton(BaseStackPanel& buttonPanel);
// A 50 by 50 picture button with its help and status line, whose click runs `action`.
StandardLargeButtonComponent* addEditorPictureButton(BaseStackPanel& buttonPanel, int picture, const std::string& help,
                                                     const std::string& status, std::function<void()> action);

// The content panel of an option editor: an "outerPanel" holding the inner column that
// fillPanel rebuilds.
class OptionEditorStackPanel : public StaticStackPanel {
public:
    OptionEditorStackPanel();
    // Removes the rows, drops the keyboard focus and builds them again from the settings.
    void fillPanel();
    // fillPanel and a redraw of the top dialog, as every action ends.
    void refill();

    BaseStackPanel* inner = nullptr;

protected:
    virtual void buildRows(BaseStackPanel& inner) = 0;
};

// A section of background style 2 with its emphasised title.
BaseStackPanel* addEditorSection(BaseStackPanel& parent, const char* name, const std::string& title);
// A row of a section: a horizontal panel of background style `style` stretched both ways.
BaseStackPanel* addEditorRow(BaseStackPanel& section, const char* name, int style);
// A label in the dialog text font.
TextComponent* addEditorLabel(BaseStackPanel& row, const std::string& text);
// A 136 (or 272) by 22 text button with its status line, help and action.
WideTextButtonComponent* addEditorButton(BaseStackPanel& row, const std::string& caption, bool doubleWidth,
                                         const std::string& status, const std::string& help,
                                         std::function<void(int button)> action);

// The colour action of a colour row: the held colour offered as "0xRRGGBB" in a prompt of eight
// characters; an accepted text is stored, anything else gets the "Invalid Entry" alert and
// changes nothing.
void editColorSetting(const std::string& title, const std::string& prompt, std::uint32_t& color);
// The held colour (red in the low byte) as a swatch takes it, 0xRRGGBB.
std::uint32_t swatchColor(std::uint32_t color);

// A popup of `count` items in columns of `perColumn`, each column opened by a column break and
// two separators; item i has the id i + 1 (so that a dismissed menu, 0, is told apart) and the
// text name(i), empty when there is none.
std::shared_ptr<platform::Menu> buildColumnMenu(int count, int perColumn, const std::function<const char*(int)>& name);
// A popup menu shown at the pointer (flags as trackPopupMenu takes them); waits for the mouse
// button to be let go. The chosen item's id, or 0 when the menu was dismissed.
int trackEditorMenu(const platform::Menu& menu, std::uint32_t flags = 0);

// The root with its title, dividers, the content panel and the "buttonPanel", which is returned.
// A `subtitle` title is the smaller heading of the editors launched from the player options.
BaseStackPanel* buildEditorFrame(std::shared_ptr<DialogStackPanel>& root, const char* rootName,
                                 const std::string& title, bool subtitle, OptionEditorStackPanel* content,
                                 bool horizontalButtons);
