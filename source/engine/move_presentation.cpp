// The presentation of one step: the counter sliding into the entered hex and the movement sound.
#include "engine/move_presentation.h"

#include <string>

#include "engine/move_placement.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/random_numbers.h"
#include "model/shell_settings.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

namespace {

// Shows one movement step and names its sound. animateUnitStep either places the unit at once or
// holds a fixed number of frames first, and in both cases placeUnitInHex makes the actual move.
// movementSoundName works separately and remembers its last answer between calls, for all units
// together.
constexpr int kAnimationFrames = 5;

std::string& lastSoundName()
{
    static std::string name = "troops_truck";
    return name;
}

}  // namespace

int animateUnitStep(CUnitType* unit, int fromColumn, int fromRow, int toColumn, int toRow, int moveMode, bool animate,
                    bool placementFlag)
{
    if (!animate) {
        placeUnitInHex(unit, toColumn, toRow, placementFlag, false);
        return 0;
    }
    GameHost& host = gameHost();
    const bool highlight = moveDisplayOptions.formationHighlight;
    moveDisplayOptions.formationHighlight = false;
    host.redrawHex(fromColumn, fromRow);
    host.redrawHex(toColumn, toRow);
    // The host draws the sliding counter; each frame is shown and held for the option's time.
    for (int frame = 0; frame < kAnimationFrames; ++frame) {
        host.presentScreen();
        host.sleepMs(moveDisplayOptions.animationMovementTimer);
    }
    placeUnitInHex(unit, toColumn, toRow, placementFlag, false);
    host.redrawHex(toColumn, toRow);
    // Entering a hex can mark neighbouring units in contact, and the neighbours are redrawn after
    // placement except in modes 2 and 4. The callback answers false so that the walk goes on to
    // the next neighbour.
    if (moveMode != 2 && moveMode != 4) {
        anyNeighbour(toColumn, toRow, [&](int c, int r) {
            host.redrawHex(c, r);
            return false;
        });
    }
    // The option was switched off for the redraws above, so the saved value has to be put back
    // before returning.
    moveDisplayOptions.formationHighlight = highlight;
    return highlight ? 1 : 0;
}

std::string movementSoundName(const CUnitType* unit, int movementClass)
{
    std::string& last = lastSoundName();
    switch (movementClass) {
    case 2:
        last = rndAlt(0, 1) == 0 ? "foot1" : "foot2";
        break;
    case 3:
        last = "troops_truck";
        break;
    case 4:
        last = rndAlt(0, 1) == 0 ? "truck1" : "truck2";
        break;
    case 7:
    case 10:
    case 14:
        last = "navalmv5";
        break;
    case 8:
    case 9:
    case 12:
        // The strength call records whether the unit's aircraft are jets.
        getUnitStrength(unit, 0, 0, 0, 100);
        last = lastAirUnitIsJet ? "jet_med" : "airplane med";
        break;
    case 11:
        last = "railmv1";
        break;
    case 13:
        last = "Helicopter";
        break;
    default:
        // Classes such as 1, 5 or 16 leave the remembered name alone, so they repeat whatever the
        // previous call chose, even for another unit.
        if (movementClass > 16)
            last = "troops_truck";
        break;
    }
    return last;
}
