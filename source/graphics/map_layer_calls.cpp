// Incomplete: the hex markers, place labels, overlays and battle-report lookups are drawn by
// their own files as they land; until then each layer here draws nothing.
#include "graphics/map_layer_calls.h"

void drawOwnerFlagLayer(int, int, int, int) {}
void drawPossessionBordersLayer(int, int, int, int) {}
void drawObjectiveMarkLayer(int, int, int, int) {}
void drawObjectiveSlotLabelLayer(int, int, int, int) {}
void drawSupplyStateLayer(int, int, int, int) {}
void drawSupplySourceLayer(int, int, int, int) {}
void drawWaterRegionLabelLayer(int, int, int, int) {}
void drawPlaceLabelLayer(int, int, int, int) {}
void drawFormationOverlaysLayer(int, int, int, int) {}
void drawViewOverlays() {}
bool battleReportedAt(int, int) { return false; }
