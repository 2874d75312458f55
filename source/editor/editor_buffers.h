// What the scenario editor holds while the user edits: the scenario text. The equipment editor's
// working copy and paste buffer live with that editor (dialogs/units/equipment_editor_dialog.h).
#pragma once

#include <string>

std::string& editedScenarioText();
