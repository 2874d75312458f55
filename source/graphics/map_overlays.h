// Overlays drawn over the finished map view: formation lines and range rings (crop circles),
// the ring around one hex of the combat dialogs, the line with an arrowhead, and the display
// option steps of the map-side panel buttons.
#pragma once

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/pen_brush.h"

struct CUnitType;
namespace platform {
class DrawContext;
}

// The options the overlays read; filled from the options ini at start-up.
struct OverlayOptions {
    bool noUpdate = false;           // "noupdate": no overlay is drawn
    bool hexagonalRings = true;      // "hexagonalCropCircles"
    // The ini writes them as 0xRRGGBB.
    platform::ColorRef currentUnit = platform::colorFromRrggbb(0xFFFFFF);
    platform::ColorRef artillery = platform::colorFromRrggbb(0xFF0000);
    platform::ColorRef inactiveArtillery = platform::colorFromRrggbb(0x000001);
    platform::ColorRef air = platform::colorFromRrggbb(0xFFFF00);
    platform::ColorRef antiAircraft = platform::colorFromRrggbb(0x00FFFF);
    platform::ColorRef navalSpotting = platform::colorFromRrggbb(0x00FF00);
    platform::ColorRef maxRange = platform::colorFromRrggbb(0xFFFFFE);
};
extern OverlayOptions overlayOptions;

// The two modes live in mapView (map_geometry.h).
// Stores the formation-line mode and writes "OneFormationLine" and "AllFormationLines"; redraws nothing.
void setFormationLineMode(int mode);

// Whether the overlays may be drawn now: no modal panel, "noupdate" off, and in play the computer
// neither plays both sides, nor the side to move, nor is carrying out the human's planned moves.
bool overlaysAllowed();
// Each in its own map drawing pass, after every view pass.
void drawFormationLines();
void drawCropCircles();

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
void stepCounterValueSet();
