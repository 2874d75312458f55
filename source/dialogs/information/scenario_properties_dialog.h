// The designer's "Scenario Properties": the verdict on the scenario in memory and one line for
// every part that still needs attention, each naming the editor command that deals with it.
#pragma once

#include "ui/base_dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class PropertiesDialog : public BaseDialog {
public:
    PropertiesDialog();
    int dialogId() const override { return 54; }
    void buildPanels() override;
};

// The verdict, then the caution text of every set bit from bit 0 up.
std::vector<std::string> scenarioPropertyLines(std::uint32_t flagWord);

// The editor's command: pushed, not waited for.
void openScenarioProperties();
