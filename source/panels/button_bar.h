// The map-side button bar: a column of group tabs beside a grid of four by four buttons that step
// the selection, open the unit and list dialogs, change the map display, open the briefings, run
// move planning, undo and end the turn. The grid is never changed in place: whatever it shows is
// built anew from the game state.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "panels/button_bar_tables.h"
#include "panels/unit_change_listener.h"
#include "ui/base_dialog.h"
#include "ui/button_components.h"
#include "ui/stack_panels.h"

// The bar's root. The bar takes its paddings down to nothing, so the root keeps the usual 15-pixel
// ring along its edges (where the bar is grabbed to drag it) by a fixed rule of its own.
class MapPanelButtonsStackPanel : public DialogStackPanel2 {
public:
    explicit MapPanelButtonsStackPanel(const char* name);
    // The panel rectangle less 15 pixels on every side, both ends included (client coordinates);
    // the ring test of the base is the rest of the rectangle, so it follows.
    bool containsPoint(int sx, int sy) const override;
};

class MapPanelButtons : public BaseDialog {
public:
    static constexpr int kDialogId = 9;

    MapPanelButtons();
    ~MapPanelButtons() override;
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;

    // Throws the tab column and the grid away and builds them from the current state; draws
    // nothing (the caller refreshes).
    void rebuildButtonPanel();
    // The common path of the buttons that change state: the action, then (with `rebuild`) a new
    // grid drawn with the hover following it, then the map redrawn.
    void runButtonAction(bool rebuild, const std::function<void()>& action);

private:
    ScopedUnitChangeListener unitChangeListener_;
};

// The end-turn button of the latest grid; null after a unit change and once the bar is gone, until
// the next rebuild. The grid owns it.
extern StandardLargeButtonComponent* endTurnButton;
// Image, tooltip and status of endTurnButton from the game state; nothing while it is null.
void updateEndTurnButton();

// The bar among the map-side panels, while it is open.
std::shared_ptr<MapPanelButtons> buttonsPanel();
// Creates the bar hidden and puts it on the dialog stack, unless it is open already.
void openButtonsPanel();
// Closes the bar when it is open.
void closeButtonsPanel();

// ---- Building blocks of the groups ----

// Status and hover texts keep at most this many bytes.
inline constexpr std::size_t kBarTextBytes = 131;
// "prefix word." (a state text) and "label : name." (an identity text), cut to kBarTextBytes.
std::string barStateText(std::string_view prefix, std::string_view word);
std::string barIdentityText(std::string_view label, std::string_view name);

// A 50-pixel image button appended to a grid column with its texts; the caller sets its action.
StandardLargeButtonComponent* addBarButton(StaticStackPanel& column, int imageIndex, std::string_view tooltip,
                                           std::string_view status);
// A click action that runs `action` (given the mouse button) through the bar's runButtonAction
// with a rebuild.
ButtonAction rebuildingAction(MapPanelButtons& bar, std::function<void(int button)> action);
// A click action that posts a menu command to the main window and does nothing else.
ButtonAction postingAction(int command);
// A click action that runs `action` and nothing else (no rebuild, no redraw).
ButtonAction plainAction(std::function<void(int button)> action);

// One image and state word of an option a button shows.
struct BarOptionState {
    int value;
    int imageIndex;
    TextRef word;
};
// The state of `value` among `states`; null for a value no entry lists (the button is not built).
const BarOptionState* findBarOptionState(std::span<const BarOptionState> states, int value);
