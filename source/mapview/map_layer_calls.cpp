// The marks, labels and overlays of a hex, each drawn by its own file.
#include "mapview/map_layer_calls.h"

#include "model/turn_report_fields.h"
#include "model/program_state.h"
#include "graphics/map_geometry.h"
#include "mapview/map_markers.h"
#include "mapview/map_options.h"
#include "mapview/map_overlays.h"
#include "mapview/place_labels.h"
#include "mapview/view_hex_listing.h"

void drawOwnerFlagLayer(int column, int row, int x, int y) { drawOwnerFlag(column, row, x, y); }
void drawPossessionBordersLayer(int column, int row, int x, int y) { drawPossessionBorders(column, row, x, y); }
void drawObjectiveMarkLayer(int column, int row, int x, int y) { drawObjectiveMark(column, row, x, y); }
void drawObjectiveSlotLabelLayer(int column, int row, int x, int y) { drawObjectiveSlotLabel(x, y, column, row); }
void drawSupplyStateLayer(int column, int row, int x, int y) { drawSupplySourceMark(column, row, x, y, currentSide); }
void drawSupplySourceLayer(int column, int row, int x, int y)
{
    drawSupplyPointMarks(column, row, x, y, currentSide);
}
void drawWaterRegionLabelLayer(int column, int row, int x, int y) { drawWaterRegionDebugLabel(column, row, x, y); }
void drawPlaceLabelLayer(int column, int row, int x, int y)
{
    drawPlaceLabel(column, row, x, y, mapViewMode(), mapOptions.placeNames);
}

// A hex drawn on its own has painted over whatever overlay crossed it; the overlays are drawn
// again over it. Inside a view pass both modes are 0 and the pass draws them once at its end.
void drawFormationOverlaysLayer(int, int, int, int)
{
    if (mapView.formationLineMode == 0 && mapView.rangeRingMode == 0)
        return;
    drawCropCircles();
    drawFormationLines();
}

void listPossessionBorderHexesLayer(ViewHexListing& listing, int column)
{
    listPossessionBorderHexesInColumn(listing, column);
}
void listSupplyPointHexesLayer(ViewHexListing& listing) { listSupplyPointHexes(listing); }
void listObjectiveSlotHexesLayer(ViewHexListing& listing) { listObjectiveSlotHexes(listing); }
void listPlaceLabelHexesLayer(ViewHexListing& listing)
{
    listPlaceLabelHexes(listing, mapViewMode(), mapOptions.placeNames);
}
// The overlays cross hexes anywhere; a pass that draws them with its hexes lists every position.
void listFormationOverlayHexesLayer(ViewHexListing& listing)
{
    if (mapView.formationLineMode != 0 || mapView.rangeRingMode != 0)
        listing.markAll();
}

void drawViewOverlays()
{
    drawCropCircles();
    drawFormationLines();
}

bool battleReportedAt(int column, int row) { return findTurnReportAt(column, row) != nullptr; }
