// The formation objective tracks drawn on the map.
#include "mapview/objective_track_lines.h"

#include "model/program_state.h"
#include "model/play_state.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/clip_scope.h"
#include "mapview/map_overlays.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/draw_context.h"

namespace {

// Draws arrows between hexes for the side to move. drawFormationPaths chooses the formations,
// drawFormationPath walks neighbouring slots of the track that currentTrack finds, up to
// lastObjectiveSlot, and drawHexLink draws each arrow in a map pass of its own.
// drawFormationUnitLinks uses the same arrow from units to a hex. The paths depend on currentSide,
// selectedFormation and the track number in forceVariables, so these must be set before drawing.
constexpr int kEmptySlot = 999;

// Where links meet a hex: its centre as the objective marks are placed.
platform::Point linkPoint(int column, int row)
{
    const LayoutPoint at = hexToScreen(column, row);
    return {at.x + hexColumnSpacing() / 2 + 4, at.y + hexRowHeight() / 2};
}

// The force's current track of the formation; null for a track number out of range.
const Objective* currentTrack(int force, const FormationRecord* formation)
{
    if (formation == nullptr || force < 0 || force > 1)
        return nullptr;
    // The track number is kept per force, not per formation, so all formations of a force show the
    // same track at one time.
    const int track = forceVariables.currentTrack[force];
    if (track < 0 || track >= kObjectiveTracks)
        return nullptr;
    return formation->objectives[track];
}

}  // namespace

void drawHexLink(int fromColumn, int fromRow, int toColumn, int toRow, platform::ColorRef colour)
{
    // A track with nothing on the map counts to its last slot: its links between empty or off-map
    // entries are left out.
    if ((fromColumn == toColumn && fromRow == toRow) || fromColumn == kEmptySlot || toColumn == kEmptySlot ||
        !isOnMap(fromColumn, fromRow) || !isOnMap(toColumn, toRow))
        return;
    // The pass is opened only after the tests above, so a link that is left out starts no drawing.
    ClippedMapPass pass;
    platform::DrawContext* dc = pass.dc();
    if (dc == nullptr)
        return;
    // The brush fills the arrow head. The previous pen and brush are kept here and selected again
    // after drawing, so the context is handed back as it was.
    const platform::Pen pen = dc->selectPen(platform::solidPen(colour, 2));
    const platform::Brush brush = dc->selectBrush(platform::solidBrush(colour));
    dc->moveTo(linkPoint(fromColumn, fromRow));
    drawArrowTo(ArrowSpec{12, 0.7853981633974483, true}, *dc, linkPoint(toColumn, toRow));
    dc->selectPen(pen);
    dc->selectBrush(brush);
}

int lastObjectiveSlot(int force, const FormationRecord* formation)
{
    const Objective* track = currentTrack(force, formation);
    if (track != nullptr)
        for (int slot = kObjectivesPerTrack - 1; slot >= 0; --slot)
            if (isOnMap(track[slot].column, track[slot].row))
                return slot;
    // With no objective on the map, or no track, the answer is the last slot and not -1, so
    // callers can't take it as proof that an objective exists.
    return kObjectivesPerTrack - 1;
}

void drawFormationPath(const FormationRecord* formation, platform::ColorRef colour)
{
    const Objective* track = currentTrack(currentSide, formation);
    if (track == nullptr)
        return;
    const int last = lastObjectiveSlot(currentSide, formation);
    // Each link joins slot j to j + 1. With objectives in slots 0, 1 and 3 and slot 2 empty, last
    // is 3 and only 0 to 1 is drawn.
    for (int j = 0; j < last; ++j)
        drawHexLink(track[j].column, track[j].row, track[j + 1].column, track[j + 1].row, colour);
}

void drawFormationPaths()
{
    if (currentSide < 0 || currentSide > 1)
        return;
    const bool onMapOnly = programState == kStateMovePlanning;
    for (const FormationRecord& formation : formationTable[currentSide])
        if (&formation != selectedFormation && formationHasLiveUnits(&formation, onMapOnly) &&
            lastObjectiveSlot(currentSide, &formation) >= 1)
            drawFormationPath(&formation);
    if (formationHasLiveUnits(selectedFormation, onMapOnly))
        drawFormationPath(selectedFormation, kSelectedPathColour);
}

void drawFormationUnitLinks(const FormationRecord* formation, const CUnitType* unit, MapHex point)
{
    if (formation == nullptr || formationForce(formation) > 1)
        return;
    for (const std::int32_t index : formation->units) {
        const CUnitType* member = unitAt(index);
        // A unit from the table narrows the links to itself, so nothing is drawn when it isn't a
        // member of this formation.
        if (!isUnitInTable(member) || (isUnitInTable(unit) && member != unit))
            continue;
        if (isUnitOnMap(member) && unitHasEquipment(member))
            drawHexLink(member->column, member->row, point.column, point.row, kUnitLinkColour);
    }
}
