// The font list editor: every configured font as a button that opens the editor of that font.
// Closing the list writes the fonts file (openFontsEditor).
#pragma once

#include "dialogs/options/option_editor_parts.h"
#include "ui/base_dialog.h"

#include <span>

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

// The editor of one font, pushed over the list.
void openFontEditor(GameFont& font);
