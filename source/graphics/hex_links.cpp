// The link line between two hexes and the formation move hint.
#include "graphics/hex_links.h"

#include "engine/engine_state.h"
#include "engine/play_state.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/map_geometry.h"
#include "graphics/map_overlays.h"
#include "graphics/objective_track_lines.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "model/hex_texts.h"
#include "model/scenario_state.h"
#include "model/unit_texts.h"
#include "panels/status_line.h"
#include "platform/draw_context.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Draws an arrow between two hexes and, for the selected formation, the links and path to an
// objective with a matching status text. Both drawing routines work inside a MapDrawPass and clear
// the draw clip when done. Objectives come from the current side's current track, where a column
// of kNoCursorHex marks an unused slot.
constexpr int kArrowLength = 12;
constexpr double kArrowHalfAngle = 0.7853981633974483;  // pi / 4
// The hint's first line is cut to the 132 characters it always had room for.
constexpr std::size_t kHintRoom = 131;

// Halves are whole-number divisions: a hex at (100, 60) with spacing 40 and row height 36 gives
// (124, 78).
platform::Point hexCentrePoint(int column, int row)
{
    const LayoutPoint p = hexToScreen(column, row);
    return {p.x + hexColumnSpacing() / 2 + 4, p.y + hexRowHeight() / 2};
}

// The formation must not be null. A track number out of range is clamped to the first or last
// track, while a slot out of range gives null.
const Objective* slotObjective(const FormationRecord* formation, int slot)
{
    const int track = std::clamp(forceVariables.currentTrack[currentSide == 1 ? 1 : 0], 0, kObjectiveTracks - 1);
    if (slot < 0 || slot >= kObjectivesPerTrack)
        return nullptr;
    return &formation->objectives[track][slot];
}

}  // namespace

void drawHexLink(int fromColumn, int fromRow, int toColumn, int toRow, platform::ColorRef colour)
{
    if ((fromColumn == toColumn && fromRow == toRow) || fromColumn == kNoCursorHex || toColumn == kNoCursorHex)
        return;
    // Opened before the context and nesting are checked, and it lasts until the function returns,
    // early return included.
    MapDrawPass pass;
    platform::DrawContext* dc = currentDrawContext();
    if (mapDrawNesting == 0 || dc == nullptr)
        return;
    clipDrawToMapBuffer();
    // The old pen and brush are put back below, so later drawing on this context keeps its own.
    const platform::Pen savedPen = dc->selectPen(platform::solidPen(colour, 2));
    const platform::Brush savedBrush = dc->selectBrush(platform::solidBrush(colour));
    dc->moveTo(hexCentrePoint(fromColumn, fromRow));
    drawArrowTo(ArrowSpec{kArrowLength, kArrowHalfAngle, true}, *dc, hexCentrePoint(toColumn, toRow));
    dc->selectPen(savedPen);
    dc->selectBrush(savedBrush);
    clearDrawClip();
}

int lastObjectiveSlotOfSelectedFormation()
{
    if (selectedFormation == nullptr)
        return kNoObjective;
    int last = kNoObjective;
    // The whole track is scanned because slots may have gaps: with only 0 and 3 used the answer is
    // 3.
    for (int slot = 0; slot < kObjectivesPerTrack; ++slot) {
        const Objective* o = slotObjective(selectedFormation, slot);
        if (o != nullptr && o->column != kNoCursorHex)
            last = slot;
    }
    return last;
}

std::string showFormationMoveHint(int slot)
{
    if (selectedFormation == nullptr)
        return {};
    // A negative slot is not replaced and ends in the empty result below.
    if (slot >= kNoObjective)
        slot = lastObjectiveSlotOfSelectedFormation();
    const Objective* target = slotObjective(selectedFormation, slot);
    if (target == nullptr || target->column == kNoCursorHex)
        return {};
    {
        // The inner block ends the pass before the status lines are set.
        MapDrawPass pass;
        drawFormationUnitLinks(selectedFormation, nullptr, MapHex{target->column, target->row});
        drawFormationPath(selectedFormation);
        clearDrawClip();
    }
    char text[kHintRoom + 1];
    // The length is bounded by the array, so a name filling it without a terminator is still read
    // correctly.
    const std::string name(selectedFormation->name, strnlen(selectedFormation->name, sizeof selectedFormation->name));
    // Longer text is cut to fit, and the returned string is the cut one.
    std::snprintf(text, sizeof text, " Move %s to %s.", name.c_str(), locationText(target->column, target->row).c_str());
    if (screenLayout.screenLayoutReady != 0)
        setStatusLines(text, formationStatusText(selectedFormation));
    return text;
}
