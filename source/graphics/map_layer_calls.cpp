// The hex marks, labels and overlays of the hex driver and the unit layer, each reached here.
#include "graphics/map_layer_calls.h"

#include "app/turn_reports.h"
#include "engine/engine_state.h"
#include "graphics/map_geometry.h"
#include "graphics/map_markers.h"
#include "graphics/map_options.h"
#include "graphics/place_labels.h"
#include "model/stand_in_calls.h"

void drawOwnerFlagLayer(int column, int row, int x, int y) { drawPossessionFlag(column, row, x, y); }
void drawPossessionBordersLayer(int column, int row, int x, int y) { drawPossessionBorders(column, row, x, y); }
void drawObjectiveMarkLayer(int column, int row, int x, int y) { drawObjectiveMark(column, row, x, y); }
void drawObjectiveSlotLabelLayer(int column, int row, int x, int y) { drawObjectiveSlotLabel(x, y, column, row); }
void drawSupplyStateLayer(int column, int row, int x, int y)
{
    drawSupplySourceMark(column, row, x, y, currentSide);
}
void drawWaterRegionLabelLayer(int column, int row, int x, int y) { drawWaterRegionDebugLabel(column, row, x, y); }
void drawPlaceLabelLayer(int column, int row, int x, int y)
{
    drawPlaceLabel(column, row, x, y, mapViewMode(), mapOptions.placeNames);
}
void drawFormationOverlaysLayer(int, int, int, int) {}

// Incomplete: the range rings and formation lines are drawn by the overlays once they land.
void drawViewOverlays()
{
    if (mapView.rangeRingMode != 0)
        noteStandInCall("drawCropCircles");
    if (mapView.formationLineMode != 0)
        noteStandInCall("drawFormationLines");
}

bool battleReportedAt(int column, int row) { return findTurnReportAt(column, row) != nullptr; }
