// A dialog: one component tree under a root panel, modal or not, drawn into a picture of its own.
// Incomplete: building, showing, refreshing and closing arrive with the dialog stack; the
// component layer uses only what is here (the root, the modal flag, the redraw flag and the key
// hook).
#pragma once

#include <memory>

class DialogStackPanel;

class BaseDialog {
public:
    virtual ~BaseDialog() = default;
    // The dialog's own key hook, asked before its buttons' hot keys; true takes the key.
    virtual bool handleKey(int /*key*/) { return false; }

    std::shared_ptr<DialogStackPanel> root;
    bool modal = false;
    bool needsRedraw = false;  // flagged when a button's look changed
};
