// Overlays drawn over the finished map view: formation lines and range rings (crop circles),
// the ring around one hex of the combat dialogs, the line with an arrowhead, and the display
// option steps of the map-side panel buttons.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/pen_brush.h"

struct CUnitType;
namespace platform {
class DrawContext;
}

// The two modes live in mapView (map_geometry.h); "noupdate", "hexagonalCropCircles" and the ring
// colours are player options (app/player_options.h).
// Stores the formation-line mode and writes "OneFormationLine" and "AllFormationLines"; redraws
// nothing.
void setFormationLineMode(int mode);

// Whether the overlays may be drawn now: no modal panel, "noupdate" off, and in play the computer
// neither plays both sides, nor the side to move, nor is carrying out the human's planned moves.
bool overlaysAllowed();
// Each in its own map drawing pass, after every view pass and after a hex drawn on its own.
void drawFormationLines();
void drawCropCircles();
// The ring kinds a unit gets under a ring mode, in drawing order; none for a unit the viewing
// side may not see.
std::vector<int> rangeRingKindsOf(const CUnitType* unit, int mode);

enum RangeRingKind : int {
    kRingFire = 0,
    kRingAir = 1,
    kRingAirDefence = 2,
    kRingAirSpotting = 3,
    kRingNavalSpotting = 4,
};
// The rings of one kind around a unit's hex, clipped to the map buffer; another kind draws nothing.
void drawRangeRings(const CUnitType* unit, int kind);
// One ring of `radius` hexes with the pen: a hexagon through hex centres or an ellipse.
void drawRangeRing(const CUnitType* unit, int radius, const platform::Pen& pen);
// A white ellipse three hexes around a hex (the combat dialogs show the battle's hex with it).
void circleHexOnMap(int column, int row);
// The box of that ellipse in the map buffer (its pen reaches a pixel out of it).
platform::Rect hexCircleBox(int column, int row);

// A head `width` wide at its base and width / tan(angle) long.
struct ArrowSpec {
    int width = 12;
    double angle = 0.7853981633974483;
    bool filled = true;
};
// From the context's current position to `target`; the position ends at `target`. The callers
// never pass a line of length 0.
void drawArrowTo(const ArrowSpec& spec, platform::DrawContext& dc, platform::Point target);

// A floating marker option's step: 2 becomes 0, any other value 2.
constexpr int toggledFloatingOption(int value) { return value == 2 ? 0 : 2; }
// The panel buttons: each steps its option, redraws the map in a busy section and refreshes
// the menu check marks.
void toggleBattleTimeStamps();
void toggleBattleResultMarkers();
void togglePlannedBattleMarkers();
// The counter value set before `iconMode` (1 to 6, from 1 round to 6): 6 only when the sixth set
// is enabled, and user sets 2 to 4 that repeat set 1's values are passed over.
int previousCounterValueSet(int iconMode);
// In the 3d views the bases go on or off; in the 2d views the previous counter value set.
void stepCounterValueSet();
