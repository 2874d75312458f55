// The air war table of the map's top-right column: air superiority, interdiction and the air
// losses of this turn for both sides, rebuilt after units change, opening the air unit report.
#pragma once

#include "panels/unit_change_listener.h"
#include "ui/base_dialog.h"

#include <string>

// The cells of the table, one function each (the figures themselves: combat/air_war_figures.h).
// "%d." of an air-superiority value in whole 200s, rounded up.
std::string airSuperiorityText(int airValue);
// "%d%%" of an interdiction level.
std::string interdictionText(int interdiction);
// Own losses as they are; "None" for 0.
std::string ownAirLossesText(int losses);
// The enemy's losses scaled by the fog factor and halved; "None" when that comes to 0.
std::string enemyAirLossesText(int losses, int fog);

class MapPanelWarfare : public BaseDialog {
public:
    static constexpr int kDialogId = 59;
    MapPanelWarfare();
    ~MapPanelWarfare() override;
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
    bool handleMessageHook(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // A panel shown again first takes the figures it missed while hidden.
    void RefreshDialog(bool unused = false) override;

    // Set by every unit change, cleared by the rebuild.
    bool rebuildPending = false;

private:
    void onUnitChanged();

    ScopedUnitChangeListener listener;
};
