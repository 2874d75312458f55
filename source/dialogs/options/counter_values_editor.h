// The counter values editor: which figures the unit counters show, row by row, the unit time
// stamp, and the two sets of defaults.
#pragma once

#include "dialogs/options/option_editor_parts.h"
#include "ui/base_dialog.h"

#include <memory>

namespace platform {
class Menu;
}

class CounterValuesStackPanel : public OptionEditorStackPanel {
public:
    CounterValuesStackPanel() { fillPanel(); }
    const char* typeName() const override { return "CounterValuesStack"; }

protected:
    void buildRows(BaseStackPanel& inner) override;
};

class CounterValuesEditor : public BaseDialog {
public:
    CounterValuesEditor();
    int dialogId() const override { return 17; }
    void buildPanels() override;

    CounterValuesStackPanel* content = nullptr;
};

// The category menu: 44 items in four columns of eleven, each column opened by a column break
// and two separators; item i has the id i + 1 so that a dismissed menu (0) is told apart.
std::shared_ptr<platform::Menu> buildCounterValueMenu();
// Shows the menu at the pointer: the item chosen (0-43), or -1 when the menu was dismissed.
int showCounterValueMenu();
// A click on slot 0-7 (row-major, left first): the left button steps the cycle, the right one
// asks the menu; a dismissed menu changes nothing.
void clickCounterSlot(int slot, int button);
