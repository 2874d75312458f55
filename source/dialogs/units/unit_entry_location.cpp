// The editors' change of a unit's entry hex.
#include "dialogs/units/unit_entry_location.h"

#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/unit_deployment.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/input_prompts.h"

// Lets an editor change a unit's entry hex, through two prompts or a location button in the unit's
// row. For a unit still to arrive only its target hex is written; another unit is tested against
// the new hex, picked up if it is on the map, and deployed there. The button sets its caption and
// tooltips again only when the change reports true.
bool changeUnitEntryLocation(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return false;
    const int status = unitStatus(unit);
    const bool arriving = status == kStatusArrivingOnTurn || status == kStatusArrivingByEvent;
    const int oldColumn = arriving ? unit->targetColumn : unit->column;
    const int oldRow = arriving ? unit->targetRow : unit->row;
    const int column = promptForNumber("Entry X Location", "Please select a new unit entry x location.", oldColumn, 0,
                                       mapMaxColumn);
    const int row = promptForNumber("Entry Y Location", "Please select a new unit entry y location.", oldRow, 0,
                                    mapMaxRow);
    // One differing coordinate is enough to go on; the same hex counts as no change, so the unit
    // is not lifted and put down again.
    if (column == oldColumn && row == oldRow)
        return false;
    if (arriving) {
        unit->targetColumn = column;
        unit->targetRow = row;
        return true;
    }
    // Tested before the unit leaves its hex, so a refused hex leaves it where it stood.
    if (!hexAcceptsUnit(column, row, unit, false)) {
        gameHost().showNotice("Deployment", INVALID_DEPLOYMENT_STRING, "Continue");
        return false;
    }
    // A unit that is not on the map has no hex to leave and goes straight to deployment.
    if (isUnitOnMap(unit))
        pickUpUnit(unit, false, false, true);
    return deployUnitHere(column, row, unit);
}

void makeUnitLocationButton(WideTextButtonComponent& button, CUnitType* unit)
{
    button.caption = formatUnitLocationText(unit);
    button.setToolTipText(CHANGE_UNIT_LOCATION_HELP);
    button.setToolTipStatus(getUnitFullName(unit));
    // The click action lives in the button itself, so this pointer lasts as long as the action can
    // be run from there.
    WideTextButtonComponent* self = &button;
    button.clickAction = [unit, self](int, bool*) {
        if (changeUnitEntryLocation(unit)) {
            self->caption = formatUnitLocationText(unit);
            self->setToolTipText(CHANGE_UNIT_LOCATION_HELP);
            self->setToolTipStatus(getUnitFullName(unit));
            refreshTopDialog();
        }
        return false;
    };
}
