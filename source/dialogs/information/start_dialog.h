// The start dialog of the entry screen: the program's logo over the main background and a column
// of five large buttons, each of which closes the dialog and hands its command to the shell.
#pragma once

#include "graphics/uber_bitmap.h"
#include "ui/base_dialog.h"

inline constexpr int kStartDialogId = 64;

class StartDialog : public BaseDialog {
public:
    StartDialog();

    int dialogId() const override { return kStartDialogId; }
    void buildPanels() override;

private:
    // Read when the tree is built, since the logo's size sets the title panel's.
    UberBitmap logo_;
    UberBitmap publisherLogo_;
};

// The start dialog on the stack, replacing one already there (the entry screen shows one only).
void pushStartDialogOnce();
// Takes every start dialog off the stack: it belongs to the entry screen alone, and a menu
// command may leave that screen without using its buttons.
void closeStartDialogs();
