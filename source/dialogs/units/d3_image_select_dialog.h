// The 3D picture chooser of the equipment editor: one of the 387 pictures by number, stepped or
// typed, shown with its name.
#pragma once

#include "dialogs/options/option_editor_parts.h"
#include "ui/base_dialog.h"

inline constexpr int kD3ImageSelectDialogId = 18;
inline constexpr int kLast3dImage = 386;

// The number the chooser shows and changes; the equipment editor sets it before and reads it after.
extern int current3dImageNumber;

// The picture of the current number (none for a number outside 0..386, as a file may hold).
class D3ImageSelectStackPanel : public OptionEditorStackPanel {
public:
    D3ImageSelectStackPanel() { fillPanel(); }
    const char* typeName() const override { return "D3ImageSelectStack"; }

protected:
    void buildRows(BaseStackPanel& inner) override;
};

class D3ImageSelectDialog : public BaseDialog {
public:
    D3ImageSelectDialog();
    int dialogId() const override { return kD3ImageSelectDialogId; }
    void buildPanels() override;
    // The whole tree again from the current number, after every step.
    void rebuild();
    // Down (-1) or up (+1) by one, stopping at 0 and 386; the number typed in 0..386. Each ends
    // with the tree rebuilt and drawn again.
    void step(int delta);
    void enterNumber();
};
