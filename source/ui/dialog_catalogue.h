// Every dialog and map-side panel of the program: its id (which names its root panel and picks
// its remembered rectangle), and the construction settings its class passes.
#pragma once

#include "ui/base_dialog.h"

#include <span>
#include <string_view>

// The root panel name of a dialog id; "" outside 0 to 74.
std::string_view dialogName(int id);
extern const std::array<std::string_view, kDialogIdCount> dialogNameTable;

// Settings a class takes from whoever creates it rather than from the table.
enum CallerSetting : unsigned {
    kCallerNone = 0,
    kCallerRestorePointer = 1U << 0,
    kCallerPointerTarget = 1U << 1,
    kCallerAnchorHex = 1U << 2,
};

struct DialogClassEntry {
    std::string_view className;
    int id;
    DialogSettings settings;
    bool keepsCloseBox;  // only the picture choosers keep the close square
    unsigned fromCaller;  // CallerSetting bits
};

std::span<const DialogClassEntry> dialogClasses();
// The entry of a class; null for an unknown name.
const DialogClassEntry* dialogClass(std::string_view className);
// The id of a class; -1 for an unknown name.
int dialogIdOfClass(std::string_view className);

// A dialog made from a class entry: the entry's settings (the caller's where the entry says so)
// and the close square only where the class keeps it.
void applyClassSettings(BaseDialog& dialog, const DialogClassEntry& entry);
