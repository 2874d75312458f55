// Overlays over the map view: formation lines, range rings, the combat hex ring, arrows, and the
// panel buttons' display option steps.
#include "mapview/map_overlays.h"

#include <cmath>

#include "options/options_file.h"
#include "options/player_options.h"
#include "model/program_state.h"
#include "engine/move_rules.h"
#include "model/play_state.h"
#include "engine/stack_spotting.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/clip_scope.h"
#include "mapview/hover_status.h"
#include "mapview/menu_checks.h"
#include "graphics/map_geometry.h"
#include "mapview/map_options.h"
#include "mapview/map_redraws.h"
#include "mapview/objective_track_lines.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/attack_order_queries.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "mapview/map_view_hooks.h"
#include "platform/draw_context.h"

namespace {

// The ring colours of the options, in the order the options file keeps them.
enum RingColour : int {
    kColourCurrentUnit = 0,
    kColourArtillery = 1,
    kColourInactiveArtillery = 2,
    kColourAir = 3,
    kColourAntiAircraft = 4,
    kColourNavalSpotting = 5,
};

platform::ColorRef ringColour(int which) { return shellFileOptions.circleColors[which] & 0xFFFFFFu; }

// Pen, brush and background kept while a ring or arrow is drawn.
class PenScope {
public:
    PenScope(platform::DrawContext& dc, const platform::Pen& pen)
        : dc_(dc),
          pen_(dc.selectPen(pen)),
          brush_(dc.selectBrush(platform::nullBrush())),
          mode_(dc.setBackgroundMode(platform::BackgroundMode::Opaque)),
          background_(dc.setBackgroundColor(platform::invertColor(pen.color)))
    {
    }
    ~PenScope()
    {
        dc_.selectPen(pen_);
        dc_.selectBrush(brush_);
        dc_.setBackgroundMode(mode_);
        dc_.setBackgroundColor(background_);
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    platform::DrawContext& dc_;
    platform::Pen pen_;
    platform::Brush brush_;
    platform::BackgroundMode mode_;
    platform::ColorRef background_;
};

// The centre of a hex's box as the rings meet it.
platform::Point ringCorner(int column, int row)
{
    const LayoutPoint at = hexToScreen(column, row);
    const int spacing = hexColumnSpacing();
    return {at.x + spacing / 2 + spacing / 20 + spacing / 40, at.y + hexRowHeight() / 2};
}

// The first objective of the formation's current track: where its units are heading.
MapHex formationPoint(const FormationRecord* formation, int force)
{
    const int track = forceVariables.currentTrack[force == 1 ? 1 : 0];
    if (formation == nullptr || track < 0 || track >= kObjectiveTracks)
        return {kNoCursorHex, 0};
    const Objective& first = formation->objectives[track][0];
    return {first.column, first.row};
}

// An inactive gun: off the map, in reserve or attacking, or out of movement.
bool isIdleArtillery(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return !isActiveOnMap(unit) || status == kStatusTacticalReserve || status == kStatusLocalReserve ||
           status == kStatusAttack || status == kStatusLimitedAttack || unit->movementLeft <= 0;
}

}  // namespace

void setFormationLineMode(int mode)
{
    mapView.formationLineMode = mode;
    // The options file is saved from its own copy of the mode at the end; keep the two equal.
    shellFileOptions.formationLineMode = mode;
    writeOptionString("OneFormationLine", mode == 1 ? "Y" : "N");
    writeOptionString("AllFormationLines", mode == 2 ? "Y" : "N");
}

bool overlaysAllowed()
{
    if (modalPanelOpen() || playerOptions.noUpdate)
        return false;
    // In play nothing is drawn over the map while the computer moves the side to move.
    return !isComputerSide(currentSide, true);
}

void drawFormationLines()
{
    const int mode = mapView.formationLineMode;
    if (mode == 0 || !overlaysAllowed() || currentSide < 0 || currentSide > 1 || selectedFormation == nullptr)
        return;
    MapDrawPass pass;
    if (mode == 1) {
        const FormationRecord* formation = getUnitFormation(selectedUnit);
        if (formation == nullptr)
            return;
        drawFormationUnitLinks(formation, nullUnit, formationPoint(formation, currentSide));
        drawFormationPath(formation);
    } else if (mode == 2) {
        drawFormationPaths();
    }
}

std::vector<int> rangeRingKindsOf(const CUnitType* unit, int mode)
{
    std::vector<int> kinds;
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return kinds;
    const bool seen = makeHexRef(unit->column, unit->row).isOpenToForce(currentSide) || computerSides == 3 ||
                      unitForce(unit) == currentSide;
    if (!seen)
        return kinds;
    if (hexHasPatrollingAirUnit(unit->column, unit->row))
        kinds.push_back(kRingAirSpotting);
    if (hexHasNavalOrEmbarkedUnit(unit->column, unit->row))
        kinds.push_back(kRingNavalSpotting);
    if (isAirUnit(unit))
        kinds.push_back(kRingAir);
    else if (unitFireRange(unit) > 0)
        kinds.push_back(kRingFire);
    // Every unit of a force has some light air defence; only mode 1 shows a reach of one hex.
    if (unitAirDefenceRange(unit) > (mode == 1 ? 0 : 1))
        kinds.push_back(kRingAirDefence);
    return kinds;
}

void drawCropCircles()
{
    const int mode = mapView.rangeRingMode;
    if (mode == 0 || !overlaysAllowed())
        return;
    MapDrawPass pass;
    auto ringsOf = [mode](const CUnitType* unit) {
        for (const int kind : rangeRingKindsOf(unit, mode))
            drawRangeRings(unit, kind);
    };
    if (mode == 1) {
        ringsOf(selectedUnit);
        return;
    }
    if (currentSide < 0 || currentSide > 1)
        return;
    for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce; ++i)
        ringsOf(unitAt(i));
}

void drawRangeRings(const CUnitType* unit, int kind)
{
    if (!isUnitInTable(unit))
        return;
    ClippedMapPass pass;
    if (pass.dc() == nullptr)
        return;
    const bool current = unit == selectedUnit && mapView.rangeRingMode != 1;
    const int maxRange = unitMaxFireRange(unit);
    switch (kind) {
    case kRingFire:
    case kRingAir: {
        const int radius = unitFireRange(unit);
        int colour = kColourCurrentUnit;
        if (!current && kind == kRingAir)
            colour = kColourAir;
        else if (!current)
            colour = isIdleArtillery(unit) ? kColourInactiveArtillery : kColourArtillery;
        drawRangeRing(unit, radius, platform::solidPen(ringColour(colour)));
        // The gun's own reach beyond the range it is held to.
        if (radius < maxRange)
            drawRangeRing(unit, maxRange, {platform::PenStyle::Dot, 1, ringColour(colour)});
        break;
    }
    case kRingAirDefence:
        drawRangeRing(unit, unitAirDefenceRange(unit),
                      platform::solidPen(ringColour(current ? kColourCurrentUnit : kColourAntiAircraft)));
        break;
    case kRingAirSpotting:
    case kRingNavalSpotting:
        drawRangeRing(unit, stackSpottingRange(unit->column, unit->row, unit),
                      {platform::PenStyle::Dash, 1, ringColour(current ? kColourCurrentUnit : kColourNavalSpotting)});
        break;
    default:
        break;
    }
}

void drawRangeRing(const CUnitType* unit, int radius, const platform::Pen& pen)
{
    if (!isUnitInTable(unit))
        return;
    MapDrawPass pass;
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    PenScope scope(*dc, pen);
    const int column = unit->column;
    const int row = unit->row;
    if (playerOptions.hexagonalCropCircles) {
        // The corners: `radius` steps from the hex in each of the six directions, in ring order.
        CubeHex centre = toCube(column, row);
        dc->beginPath();
        for (int k = 0; k <= 6; ++k) {
            const CubeHex& step = kRingSteps[k % 6];
            const CubeHex corner{centre.x + radius * step.x, centre.z + radius * step.z};
            const platform::Point p = ringCorner(cubeColumn(corner), cubeRow(corner));
            if (k == 0)
                dc->moveTo(p);
            else
                dc->lineTo(p);
        }
        dc->endPath();
        dc->strokePath();
        return;
    }
    const LayoutPoint at = hexToScreen(column, row);
    const int c = hexColumnSpacing();
    const int h = hexRowHeight();
    dc->ellipse(platform::Rect{at.x - radius * c + 4, at.y - radius * h, at.x + radius * c + 4 + 2 * (c / 2),
                               at.y + radius * h + 2 * (h / 2)});
}

void circleHexOnMap(int column, int row)
{
    ClippedMapPass pass;
    platform::DrawContext* dc = pass.dc();
    if (dc == nullptr)
        return;
    PenScope scope(*dc, platform::solidPen(platform::rgb(255, 255, 255), 2));
    dc->ellipse(hexCircleBox(column, row));
}

platform::Rect hexCircleBox(int column, int row)
{
    const LayoutPoint at = hexToScreen(column, row);
    const int c = hexColumnSpacing();
    const int h = hexRowHeight();
    return platform::Rect{at.x - 3 * c + 4, at.y - 3 * h, at.x + 3 * c + 2 * (c / 2) + 4, at.y + 3 * h + 2 * (h / 2)};
}

void drawArrowTo(const ArrowSpec& spec, platform::DrawContext& dc, platform::Point target)
{
    const platform::Point from = dc.currentPosition();
    const double vx = target.x - from.x;
    const double vy = target.y - from.y;
    const double length = std::hypot(vx, vy);
    if (length == 0) {
        dc.moveTo(target);
        return;
    }
    // The head's base lies width / tan(angle) back from the tip, width wide across the line.
    const double back = spec.width / (std::tan(spec.angle) * length);
    const double across = spec.width / (2 * length);
    const double bx = target.x - back * vx;
    const double by = target.y - back * vy;
    const platform::Point base{static_cast<int>(bx), static_cast<int>(by)};
    const platform::Point side1{static_cast<int>(bx - across * vy), static_cast<int>(by + across * vx)};
    const platform::Point side2{static_cast<int>(bx + across * vy), static_cast<int>(by - across * vx)};
    dc.moveTo(from);
    if (spec.filled) {
        dc.lineTo(target);
        const platform::Point head[3] = {target, side1, side2};
        dc.polygon(head);
    } else {
        dc.lineTo(base);
        dc.lineTo(side1);
        dc.lineTo(target);
        dc.lineTo(side2);
        dc.lineTo(base);
    }
    dc.moveTo(target);
}

namespace {

// A panel button's step: the option changed, the map redrawn in a busy section, the menus' check
// marks brought up to date.
template <typename Change>
void stepDisplayOption(Change change)
{
    BusyCursorScope busy;
    change();
    redrawMap();
    updateMenuChecks(false);
}

}  // namespace

void toggleBattleTimeStamps()
{
    stepDisplayOption([] { mapOptions.battleTimeStamps = toggledFloatingOption(mapOptions.battleTimeStamps); });
}

void toggleBattleResultMarkers()
{
    stepDisplayOption([] { mapOptions.battleResults = toggledFloatingOption(mapOptions.battleResults); });
}

void togglePlannedBattleMarkers()
{
    stepDisplayOption([] { mapOptions.plannedBattles = toggledFloatingOption(mapOptions.plannedBattles); });
}

int previousCounterValueSet(int iconMode)
{
    const int* sets = shellFileOptions.userIcons;  // sets 1 to 4, two values each
    auto sameAsFirst = [sets](int set) {
        return sets[2 * (set - 1)] == sets[0] && sets[2 * (set - 1) + 1] == sets[1];
    };
    int mode = iconMode - 1;
    if (mode < 1)
        mode = 6;
    if (mode == 6 && !shellFileOptions.userIcon5)
        mode = 5;
    // User sets that show the same values as the first are passed over.
    if (mode == 4 && sameAsFirst(4))
        mode = 3;
    if (mode == 3 && sameAsFirst(3))
        mode = 2;
    if (mode == 2 && sameAsFirst(2))
        mode = 1;
    return mode;
}

void stepCounterValueSet()
{
    BusyCursorScope busy;
    if (isView3d(mapViewMode())) {
        mapOptions.bases3d = mapOptions.bases3d == 1 ? 2 : 1;
    } else {
        mapOptions.unitIconKind = previousCounterValueSet(mapOptions.unitIconKind);
    }
    if (screenLayout.screenLayoutReady != 0)
        map_view_hook::refreshSelectedUnitPanels();
    redrawMap(kRedrawUnitHexes);
    updateMenuChecks(false);
}
