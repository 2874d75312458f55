// The unit panels beside the map that show one unit: the unit view of the top-right corner, the
// unit and turn information of the bottom-right corner and the older unit panel of the top left,
// and their opening and closing by the panel set.
#pragma once

#include "panels/old_unit_view_panel.h"
#include "panels/unit_info_panel.h"
#include "panels/unit_view_panel.h"

// Each opens its panel hidden into its slot unless the slot holds one, and closes it.
void openUnitViewPanel();
void closeUnitViewPanel();
void openUnitInfoPanel();
void closeUnitInfoPanel();
void openOldUnitViewPanel();
void closeOldUnitViewPanel();
