// The objective track commands and the two scenario choices asked in an alert.
#include "app/scenario_choices.h"

#include "app/dialog_prompts.h"
#include "mapview/menu_checks.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_gestures.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "files/scenario_file.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "base/text_conversion.h"
#include "text/game_text.h"

#include <algorithm>
#include <array>

namespace {

// Counted in bytes, since it is compared with std::string::size(); the "*" of firstForceCaption
// has to fit inside it too.
constexpr std::size_t kCaptionLength = 16;

// Guards currentSide before it indexes the per-force tables, and also filters the button answer in
// chooseIconTint.
bool validForce(int force) { return force == 0 || force == 1; }

// The busy scope lasts to the end of the function, so it spans both redraws; the microviews are
// drawn only once the screen layout is ready.
void busyRedrawWithMicroview()
{
    BusyCursorScope busy;
    gameHost().showBusyNotice();
    redrawMap(kRedrawAll);
    if (screenLayout.screenLayoutReady != 0)
        redrawMicroviews();
}

// The answer counts buttons from 1 in the order given, so callers subtract 1 to get an index.
int askAlert(std::string_view title, std::string_view text, std::initializer_list<std::string_view> buttons)
{
    return DialogPrompts(mainWindow).askChoice(title, text, buttons);
}

}  // namespace

void selectObjectiveTrack(int track)
{
    if (!validForce(currentSide) || track < 0 || track >= kObjectiveTracks)
        return;
    std::int32_t& current = forceVariables.currentTrack[currentSide];
    // Choosing the track already in use ends here, which spares a full map redraw.
    if (current == track)
        return;
    // Stored through the reference before the menu checks and the redraw, so both run with the new
    // track in place.
    current = track;
    updateMenuChecks(true);
    busyRedrawWithMicroview();
}

void copyObjectiveTrack(int target)
{
    // Target 0 is refused because track 0 is the source of the copy.
    if (!validForce(currentSide) || target < 1 || target >= kObjectiveTracks)
        return;
    // Each formation's whole objective list on the target track is overwritten; nothing is merged
    // and no question is asked.
    for (FormationRecord& formation : formationTable[currentSide])
        std::copy(std::begin(formation.objectives[0]), std::end(formation.objectives[0]),
                  std::begin(formation.objectives[target]));
    // A copy into a track that is not in use changes nothing on display, so the redraw is skipped.
    if (forceVariables.currentTrack[currentSide] == target) {
        BusyCursorScope busy;
        gameHost().showBusyNotice();
        redrawMap(kRedrawAll);
    }
}

void clearObjectiveValues()
{
    if (!gameHost().askYesNo(CLEAR_OBJECTIVES_TITLE, CLEAR_OBJECTIVES_PROMPT))
        return;
    // Only the values of the first track: the hexes stay, so the paths still show.
    for (auto& force : formationTable)
        for (FormationRecord& formation : force)
            for (Objective& objective : formation.objectives[0])
                objective.value = 0;
    // The map bounds come from a file: never past the grid.
    const int lastColumn = std::min<int>(mapMaxColumn, kMapSize - 1);
    // The bounds are inclusive: a stored maximum at or above kMapSize ends at kMapSize - 1, and a
    // negative one clears no hex.
    const int lastRow = std::min<int>(mapMaxRow, kMapSize - 1);
    for (int column = 0; column <= lastColumn; ++column)
        for (int row = 0; row <= lastRow; ++row)
            terrainGrid[hexIndex(column, row)].objectiveValue = 0;
}

std::string firstForceCaption(std::string_view name, bool movesFirst)
{
    // The name ends at its first NUL, or at its full size when it has none.
    std::string caption = cutUtf8(name.substr(0, std::min(name.size(), name.find('\0'))), kCaptionLength);
    if (!movesFirst)
        return caption;
    // A 15-byte name takes the mark and reaches 16; a plain 16-letter name loses its last letter
    // below and stays at 16.
    if (caption.size() < kCaptionLength)
        return caption + "*";
    // The last character gives way to the mark.
    return cutUtf8(caption, kCaptionLength - 1) + "*";
}

void chooseFirstForce()
{
    // A reference into the scenario header, so the assignment at the end changes the loaded
    // scenario directly.
    int& first = scenarioFile.header.firstPlayer;
    const std::string one = firstForceCaption(forceName(0), first == 0);
    const std::string two = firstForceCaption(forceName(1), first == 1);
    const int pressed = askAlert(FIRST_PLAYER_TITLE, FIRST_PLAYER_QUERY, {one, two});
    // Closing the alert without a button keeps the choice (a force -1 would not load again).
    if (pressed == 1 || pressed == 2)
        first = pressed - 1;
}

void chooseIconTint()
{
    const std::string one(forceName(0));
    const std::string two(forceName(1));
    // The buttons give force 0, force 1 and 2 for Cancel; validForce turns away Cancel as well as
    // the -1 of an answer of 0.
    const int force = askAlert(ICON_TINTS_TITLE, ICON_TINTS_PROMPT, {one, two, CANCEL_STRING}) - 1;
    if (!validForce(force))
        return;
    std::array<std::string, 4> tints{GRAY_STRING, OLIVE_STRING, TAN_STRING, YELLOW_STRING};
    std::int32_t& tint = forceVariables.iconTints[force];
    // A stored tint outside 0 to 3 marks no button instead of indexing past the array.
    if (tint >= 0 && tint < static_cast<int>(tints.size()))
        tints[static_cast<std::size_t>(tint)].append(" *");
    const int pressed = askAlert(force == 0 ? one : two, FORCE_ICON_TINT_PROMPT, {tints[0], tints[1], tints[2], tints[3]});
    // Button 3, for example, stores tint 2; other answers leave the tint as it was.
    if (pressed >= 1 && pressed <= 4)
        tint = pressed - 1;
}
