// The range-outline colours editor: the seven colours of the range outlines on the map, typed
// as hexadecimal texts, and the choice between hexagonal and round outlines.
#pragma once

#include "dialogs/options/option_editor_parts.h"
#include "ui/base_dialog.h"

class DBRColorsStackPanel : public OptionEditorStackPanel {
public:
    DBRColorsStackPanel() { fillPanel(); }
    const char* typeName() const override { return "DBRColorsStack"; }

protected:
    void buildRows(BaseStackPanel& inner) override;
};

class DBRColorsEditor : public BaseDialog {
public:
    DBRColorsEditor();
    int dialogId() const override { return 19; }
    void buildPanels() override;

    DBRColorsStackPanel* content = nullptr;
};

// The colour action of row 0-6: asks for the text and stores an accepted colour; anything else
// gets the "Invalid Entry" alert and changes nothing.
void editRangeColor(int row);
