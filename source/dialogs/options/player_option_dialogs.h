// The two pages of player options: each row shows an option and its value on a button that
// toggles it, steps it through its names or asks for a number; page 2 also opens the other
// option editors. Every click writes the option at once; the options file is written at quit.
#pragma once

#include "dialogs/options/option_editor_parts.h"
#include "model/name_tables.h"
#include "ui/base_dialog.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

enum class OptionRowKind { Toggle, Number, Seed, Cycle, AirStaff, Separator, Spacer };

// One row of a page, as data: its kind, texts, the option it reads and writes, and for a number
// its limits or for a cycle its names.
struct PlayerOptionRow {
    OptionRowKind kind;
    std::string label;
    std::string help;
    std::function<int()> get;
    std::function<void(int)> set;
    int minimum = 0;
    int maximum = 0;
    std::span<const TextRef> names;
};

// The rows of page 1 or 2, section 0 (the options) or 1 (the opponent, or page 2's launch rows,
// which are not in this table).
std::vector<PlayerOptionRow> playerOptionRows(int page, int section);

// What a value button shows: "On"/"Off", the number, or the cycle's name (the number itself when
// the value has no name).
std::string optionValueText(const PlayerOptionRow& row);
// The row's action without its redraw (prompts run inside it).
void runOptionRow(const PlayerOptionRow& row);
// The next value of a cycle of `count` names: a value outside the cycle comes back to 0.
int nextCycleValue(int value, int count);

class PlayerOptionStackPanel : public OptionEditorStackPanel {
public:
    explicit PlayerOptionStackPanel(int page);
    const char* typeName() const override { return "PlayerOptionStack"; }

    int page;

protected:
    void buildRows(BaseStackPanel& inner) override;
};

// One row: the label and the value button; without an action the button toggles the option.
BaseStackPanel* addOptionRow(OptionEditorStackPanel& page, BaseStackPanel& section, bool isNumber,
                             const PlayerOptionRow& row, std::function<void()> action);

class PlayerOptionDialog : public BaseDialog {
public:
    explicit PlayerOptionDialog(bool restoreCursor = false);
    int dialogId() const override { return 51; }
    void buildPanels() override;

    PlayerOptionStackPanel* content = nullptr;
};

class PlayerOptionDialog2 : public BaseDialog {
public:
    explicit PlayerOptionDialog2(bool restoreCursor = false);
    int dialogId() const override { return 52; }
    void buildPanels() override;

    PlayerOptionStackPanel* content = nullptr;
};

// The options menu command: page 1 pushed, not waited for; `wait` shows it and returns when the
// pages are closed.
void openPlayerOptions(bool wait);
// The fonts editor launch row: the list of fonts, then the fonts file written.
void openFontsEditor();

// The editors above this layer that page 2 launches, registered at start-up.
struct OptionEditorHooks {
    std::function<void()> openOnlineDataEditor;
};
OptionEditorHooks& optionEditorHooks();
