// The counter values editor.
#include "dialogs/options/counter_values_editor.h"

#include "model/name_tables.h"
#include "options/counter_values.h"
#include "options/player_options.h"
#include "platform/menu_model.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"

#include <iterator>

namespace {

// Edits the eight value slots of the unit counters, two to a row, along with the row switches, the
// time stamp and the defaults. buildRows creates the controls from the present settings. Their
// actions change the settings first and then call refill, so the controls are made anew and not
// updated one by one. A slot's click goes through clickCounterSlot, which steps the value or asks
// the menu.
constexpr int kMenuItems = 44;
constexpr int kMenuColumn = 11;

// Indexed by slot, left before right in each row, so entry 5 belongs to the right button of the
// third row. The entries are addresses of text variables, read when the rows are built.
const char* const* const kSlotStatus[8] = {
    &COUNTER_VALUES_FIRST_ROW_LEFT_BUTTON_STRING,  &COUNTER_VALUES_FIRST_ROW_RIGHT_BUTTON_STRING,
    &COUNTER_VALUES_SECOND_ROW_LEFT_BUTTON_STRING, &COUNTER_VALUES_SECOND_ROW_RIGHT_BUTTON_STRING,
    &COUNTER_VALUES_THIRD_ROW_LEFT_BUTTON_STRING,  &COUNTER_VALUES_THIRD_ROW_RIGHT_BUTTON_STRING,
    &COUNTER_VALUES_FOURTH_ROW_LEFT_BUTTON_STRING, &COUNTER_VALUES_FOURTH_ROW_RIGHT_BUTTON_STRING,
};

struct RowBox {
    const char* name;
    const char* const* status;
    const char* const* help;
};
// The first row has no check box, so the entry for a row is at row - 2.
const RowBox kRowBoxes[3] = {
    {"Second Row Enabled Checkbox", &SECOND_ROW_ENABLED_CHECKBOX_STRING, &SECOND_ROW_ENABLED_CHECKBOX_HELP},
    {"Third Row Enabled Checkbox", &THIRD_ROW_ENABLED_CHECKBOX_STRING, &THIRD_ROW_ENABLED_CHECKBOX_HELP},
    {"Fourth Row Enabled Checkbox", &FOURTH_ROW_ENABLED_CHECKBOX_STRING, &FOURTH_ROW_ENABLED_CHECKBOX_HELP},
};

// Returns the box so that the caller can attach its own click action.
CheckBoxComponent* addRowBox(BaseStackPanel& row, bool checked, const char* name, const std::string& status,
                             const std::string& help)
{
    auto* box = row.addChildPanel(new CheckBoxComponent(7, checked, name));
    box->setPreferredSize(14, 13);
    box->offsetY = 4;
    box->setToolTipStatus(status);
    box->setToolTipText(help);
    return box;
}

}  // namespace

std::shared_ptr<platform::Menu> buildCounterValueMenu()
{
    // Item i takes its text from counterValueNames[i], so that table must hold at least kMenuItems
    // names.
    return buildColumnMenu(kMenuItems, kMenuColumn, [](int i) { return counterValueNames[i].get(); });
}

int showCounterValueMenu()
{
    // The temporary shared pointer lives to the end of this statement, so the menu exists for as
    // long as it is tracked.
    const int command = trackEditorMenu(*buildCounterValueMenu());
    // Command 1 becomes item 0 and command 44 item 43. A dismissed menu, or any id outside that
    // range, gives -1.
    return command >= 1 && command <= kMenuItems ? command - 1 : -1;
}

void clickCounterSlot(int slot, int button)
{
    if (slot < 0 || slot >= 8)
        return;
    // A reference into the settings, so both assignments below take effect there directly.
    int& code = shellFileOptions.userIcons[slot];
    if (button != 0) {
        const int item = showCounterValueMenu();
        // The item is a position in the menu, not a value code, so it is translated before it is
        // stored. On -1 the old code stays.
        if (item >= 0)
            code = counterValueCodeForMenuItem(item);
        return;
    }
    code = nextCounterValueCode(code);
}

void CounterValuesStackPanel::buildRows(BaseStackPanel& panel)
{
    ShellFileOptions& s = shellFileOptions;
    BaseStackPanel* section = addEditorSection(panel, "VStackPanel", COUNTER_VALUES_EDITOR_LAUNCH_STRING);
    for (int row = 1; row <= 4; ++row) {
        BaseStackPanel* line = addEditorRow(*section, "VStackPanel", 2);
        // A row that is switched off shows blank buttons, but its codes stay stored and its
        // buttons still take clicks.
        const bool shown = counterRowSwitchedOn(row);
        for (int side = 0; side < 2; ++side) {
            // Row 3, right side: (3 - 1) * 2 + 1 = slot 5. The click action copies the number
            // because it runs long after the loop has ended.
            const int slot = (row - 1) * 2 + side;
            addEditorButton(*line, shown ? counterValueShortName(s.userIcons[slot]) : std::string(), false,
                            *kSlotStatus[slot], COUNTER_STRENGTH_VALUES_BUTTONS_HELP, [this, slot](int button) {
                                clickCounterSlot(slot, button);
                                refill();
                            });
        }
        // The first row ends here without a check box, so this editor offers no way to switch it
        // off.
        if (row == 1)
            continue;
        const RowBox& box = kRowBoxes[row - 2];
        addRowBox(*line, shown, box.name, *box.status, *box.help)->clickAction = [this, row](int, bool*) {
            toggleCounterRow(row);
            refill();
            return true;
        };
    }
    BaseStackPanel* movement = addEditorRow(*section, "VStackPanel", 2);
    // Passed without an action, so this button changes no setting.
    addEditorButton(*movement, REMAINING_MOVEMENT_ALLOWANCE_STRING, true,
                    COUNTER_VALUES_MOVEMENT_REMAINING_BUTTON_STRING, COUNTER_VALUES_MOVEMENT_REMAINING_BUTTON_HELP,
                    nullptr);
    BaseStackPanel* stamp = addEditorRow(*section, "VStackPanel", 2);
    // Shared by the button and the check box of this row, so a click on either does the same. It
    // flips the stored setting and does not ask the box for its state.
    const auto toggleStamp = [this] {
        shellFileOptions.userIcon5 = !shellFileOptions.userIcon5;
        refill();
    };
    addEditorButton(*stamp, s.userIcon5 ? std::string(TIMESTAMP_STRING2) : std::string(), true,
                    COUNTER_VALUES_UNIT_TIMESTAMP_BUTTON_STRING, COUNTER_VALUES_UNIT_TIMESTAMP_BUTTON_HELP,
                    [toggleStamp](int) { toggleStamp(); });
    addRowBox(*stamp, s.userIcon5, "Time Stamp Enabled Checkbox", TIMESTAMP_ENABLED_CHECKBOX_STRING,
              TIMESTAMP_CHECKBOX_HELP)
        ->clickAction = [toggleStamp](int, bool*) {
        toggleStamp();
        return true;
    };
    BaseStackPanel* defaults = addEditorRow(*section, "VStackPanel", 2);
    addEditorButton(*defaults, RESTORE_BASIC_DEFAULTS_STRING, false, RESTORE_BASIC_DEFAULTS_BUTTON_STRING,
                    RESTORE_BASIC_DEFAULTS_BUTTON_HELP, [this](int) {
                        // The flag picks the set: true applies the basic defaults, false the
                        // advanced ones.
                        applyCounterValueDefaults(true);
                        refill();
                    });
    addEditorButton(*defaults, RESTORE_ADVANCED_DEFAULTS_STRING, false, RESTORE_ADVANCED_DEFAULTS_BUTTON_STRING,
                    RESTORE_ADVANCED_DEFAULTS_BUTTON_HELP, [this](int) {
                        applyCounterValueDefaults(false);
                        refill();
                    });
}

CounterValuesEditor::CounterValuesEditor() { applyEditorClassSettings(*this, "CounterValuesEditor"); }

void CounterValuesEditor::buildPanels()
{
    if (root != nullptr)
        return;
    // The panel fills itself in its own constructor, so no separate fill call is needed here.
    content = new CounterValuesStackPanel();
    BaseStackPanel* buttons =
        buildEditorFrame(root, dialogName(dialogId()).data(), COUNTER_VALUES_EDITOR_STRING, true, content, false);
    addEditorExitButton(*buttons);
}
