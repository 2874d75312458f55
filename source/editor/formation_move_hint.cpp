// The formation move hint in the status line, with its links on the map.
#include "editor/formation_move_hint.h"

#include "model/program_state.h"
#include "model/play_state.h"
#include "mapview/objective_track_lines.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "model/hex_texts.h"
#include "model/scenario_state.h"
#include "model/unit_texts.h"
#include "panels/status_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The hint's first line is cut to the 132 characters it always had room for.
constexpr std::size_t kHintRoom = 131;

// Points into the formation's own record, in the track its side is using now. The track is clamped
// to the table, but a slot out of range gives null instead of a neighbouring slot.
const Objective* slotObjective(const FormationRecord* formation, int slot)
{
    const int track = std::clamp(forceVariables.currentTrack[currentSide == 1 ? 1 : 0], 0, kObjectiveTracks - 1);
    if (slot < 0 || slot >= kObjectivesPerTrack)
        return nullptr;
    return &formation->objectives[track][slot];
}

}  // namespace

std::string showFormationMoveHint(int slot)
{
    if (selectedFormation == nullptr)
        return {};
    // The slot found here still passes the range check in slotObjective, so a negative one ends in
    // an empty text.
    if (slot >= kNoObjective)
        slot = lastObjectiveSlot(currentSide, selectedFormation);
    const Objective* target = slotObjective(selectedFormation, slot);
    if (target == nullptr || target->column == kNoCursorHex)
        return {};
    {
        // The braces end the pass's lifetime before the status lines are set.
        MapDrawPass pass;
        drawFormationUnitLinks(selectedFormation, nullptr, MapHex{target->column, target->row});
        drawFormationPath(selectedFormation);
        clearDrawClip();
    }
    char text[kHintRoom + 1];
    // The name may fill its array without a terminator, so its length is bounded by the array.
    const std::string name(selectedFormation->name, strnlen(selectedFormation->name, sizeof selectedFormation->name));
    std::snprintf(text, sizeof text, " Move %s to %s.", name.c_str(), locationText(target->column, target->row).c_str());
    if (screenLayout.screenLayoutReady != 0)
        setStatusLines(text, formationStatusText(selectedFormation));
    // The text is returned even when the layout is not ready and no status line was set.
    return text;
}
