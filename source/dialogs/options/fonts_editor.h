// The font editors: the list of every configured font, each a button that opens the editor of
// that one font's settings. Closing the list writes the fonts file (openFontsEditor).
#pragma once

#include "dialogs/options/option_editor_parts.h"
#include "ui/base_dialog.h"

#include <memory>
#include <span>
#include <string>

namespace platform {
class Menu;
}

struct GameFont;

// One button of the list: the font, its display name, the status text and the tooltip.
struct FontListEntry {
    GameFont* font;
    const char* const* displayName;
    const char* const* status;
    const char* const* help;
};
// The 39 fonts in the list's own order, read down three columns of 13.
std::span<const FontListEntry> fontListEntries();
inline constexpr int kFontListRows = 13;

class FontsStackPanel : public OptionEditorStackPanel {
public:
    FontsStackPanel() { fillPanel(); }
    const char* typeName() const override { return "FontsStack"; }

protected:
    void buildRows(BaseStackPanel& inner) override;
};

class FontsEditor : public BaseDialog {
public:
    FontsEditor();
    int dialogId() const override { return 29; }
    void buildPanels() override;

    FontsStackPanel* content = nullptr;
};

// The content of the font editor: a heading and two columns of eleven rows, rebuilt from the
// font's settings after every action. The font is the live one; nothing is copied.
class FontStackPanel : public OptionEditorStackPanel {
public:
    explicit FontStackPanel(GameFont& font) : font_(font) { fillPanel(); }
    const char* typeName() const override { return "FontStack"; }

protected:
    void buildRows(BaseStackPanel& inner) override;

private:
    GameFont& font_;
};

class FontEditor : public BaseDialog {
public:
    explicit FontEditor(GameFont& font);
    int dialogId() const override { return 30; }
    void buildPanels() override;

    GameFont& font;
    FontStackPanel* content = nullptr;
};

// The editor of one font, pushed over the list without waiting.
void openFontEditor(GameFont& font);

// The typeface menu: the 78 face names in four columns (20, 20, 20, 18), each opened by a column
// break and two separators; name i has the id i + 1 so that a dismissed menu (0) is told apart.
std::shared_ptr<platform::Menu> buildTypefaceMenu();
// Shows the menu at the pointer: the chosen name, or `current` when the menu was dismissed.
std::string showTypefaceMenu(const std::string& current);
