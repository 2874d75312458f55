// The marks, labels and overlays of a hex that the hex driver and the unit layer draw, each
// reached through one function here: the markers, place labels and overlays are drawn by their
// own files, the battle reports are looked up in the turn reports.
#pragma once

class ViewHexListing;

// Owner's flag centred in the box (possession option 1) and the border segments (option 2).
void drawOwnerFlagLayer(int column, int row, int x, int y);
void drawPossessionBordersLayer(int column, int row, int x, int y);
void drawObjectiveMarkLayer(int column, int row, int x, int y);
void drawObjectiveSlotLabelLayer(int column, int row, int x, int y);
void drawSupplyStateLayer(int column, int row, int x, int y);
// The supply points of the forces on the hex.
void drawSupplySourceLayer(int column, int row, int x, int y);
void drawWaterRegionLabelLayer(int column, int row, int x, int y);
void drawPlaceLabelLayer(int column, int row, int x, int y);
// The formation lines and range rings that pass through a hex, after it is painted.
void drawFormationOverlaysLayer(int column, int row, int x, int y);
// The hexes each of these layers may draw at in a pass, as its own file lists them.
void listPossessionBorderHexesLayer(ViewHexListing& listing, int column);
void listSupplyPointHexesLayer(ViewHexListing& listing);
void listObjectiveSlotHexesLayer(ViewHexListing& listing);
void listPlaceLabelHexesLayer(ViewHexListing& listing);
void listFormationOverlayHexesLayer(ViewHexListing& listing);
// The overlays of a whole view pass: crop circles, then formation lines.
void drawViewOverlays();
// A battle report of the current player turn lies at the hex.
bool battleReportedAt(int column, int row);
