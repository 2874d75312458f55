// The force editor's table commands that ask the designer before they change anything.
#include "editor/force_table_commands.h"

#include <string>
#include <vector>

#include "engine/unit_table_edits.h"
#include "model/formation_table.h"
#include "ui/alert_dialog.h"

bool assignUnitAsking(CUnitType* unit)
{
    return assignUnit(unit, [](const FormationRecord& previous) {
        const std::vector<std::string> captions = {std::string(formationName(&previous)), "New formation"};
        return showAlertDialog("Add or Create?", "Add to the last|formation or|create a new one.", 0, captions) == 1;
    });
}
