// The notice that a scenario was made in an older file format and may look different, with the
// check box that switches the notice off for later starts.
#pragma once

#include "dialogs/information/text_lines_dialog.h"
#include "ui/base_dialog.h"

// The notice shares its place with the end-of-scenario dialog: both have this id.
inline constexpr int kVersionWarningId = 34;
inline constexpr int kVersionWarningRows = 8;

// Text row `row` (0 to 7) of the notice; empty outside.
std::string versionWarningLine(int row);

class VersionWarningStackPanel : public TextLinesListPanel {
public:
    VersionWarningStackPanel();
    const char* typeName() const override { return "VersionWarningStackPanel"; }
    int rowCount() const override { return kVersionWarningRows; }
    std::string lineText(int row) const override { return versionWarningLine(row); }
};

class VersionWarning : public BaseDialog {
public:
    VersionWarning();
    int dialogId() const override { return kVersionWarningId; }
    void buildPanels() override;
    // Empties the outer button panel and fills it: the check box row, then the exit button.
    void buildButtons();

    BaseStackPanel* titlePanel = nullptr;
    BaseStackPanel* outerButtonPanel = nullptr;
    VersionWarningStackPanel* list = nullptr;
};
