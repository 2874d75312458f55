// Status, entry, location and rebuild operations of one unit.
#include "engine/unit_status_commands.h"

#include <algorithm>
#include <cstdio>

#include "engine/disembarking.h"
#include "engine/reconstitution.h"
#include "engine/unit_selection.h"
#include "model/engineering.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_deployment.h"
#include "engine/unit_division.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

constexpr const char* kStatusTitle = "Unit Status";
constexpr const char* kStatusText = "Please select|a new unit|status.";
// Icon ids are compared modulo 128, so 79 and 207 (207 - 128 = 79) both count as this icon.
constexpr int kIconFixedArtillery = 79;

// Decides only whether the ground dialog offers its dig-in button. Transport and recon helicopters
// can reach that dialog, because chooseUnitStatus sends only air units and attack helicopters to
// the mission dialog, so they have to be ruled out here.
bool mayDigInFromDialog(const CUnitType* unit)
{
    return unit->movementLeft > 0 && !isAttackHelicopterUnit(unit) && !isTransportHelicopterUnit(unit) &&
           !isReconHelicopterUnit(unit) && !isSeagoingNavalUnit(unit);
}

// One row of the ground status table: the buttons shown and the status each button gives
// (0 = Cancel, -1 = dig in).
struct GroundChoice {
    // The two arrays run in parallel: results[i] belongs to buttons[i]. Answers count from 1, so
    // the lookup uses answer - 1.
    const char* buttons[4];
    int results[4];
};

// The row is picked so that the unit's present status is not among the buttons; status 7 can
// therefore share the row of 3 and 4, which offers 6 and 8. Codes outside 3..9 give nullptr, and
// the caller then asks nothing. The rows are static, so the returned pointer stays valid.
const GroundChoice* groundChoiceFor(int status)
{
    static const GroundChoice reserveOrMobile = {{"Tactical Reserve", "Mobile", "Cancel", "Dig In"}, {6, 8, 0, -1}};
    static const GroundChoice fortified = {{"Tactical Reserve", "Local Reserve", "Mobile", "Cancel"}, {6, 7, 8, 0}};
    static const GroundChoice tactical = {{"Local Reserve", "Mobile", "Cancel", "Dig In"}, {7, 8, 0, -1}};
    static const GroundChoice moving = {{"Tactical Reserve", "Local Reserve", "Cancel", "Dig In"}, {6, 7, 0, -1}};
    switch (status) {
    case 3: case 4: return &reserveOrMobile;
    case 5: return &fortified;
    case 6: return &tactical;
    case 7: return &reserveOrMobile;
    case 8: case 9: return &moving;
    default: return nullptr;
    }
}

// Turns the answer into a status through the row for the current one. For a unit in status 6 the
// second button is Mobile: answer 2 reads results[1] = 8, and the unit goes to status 8.
void chooseGroundStatus(CUnitType* unit)
{
    const GroundChoice* choice = groundChoiceFor(unitStatus(unit));
    if (choice == nullptr)
        return;
    // The dig-in button is left out, not shown empty, for a unit that cannot dig in.
    const bool lastIsDigIn = choice->results[3] == -1;
    // The row for status 5 ends in Cancel instead of dig in, so all four of its buttons are shown
    // whether or not the unit could dig in.
    const bool offersAll = !lastIsDigIn || mayDigInFromDialog(unit);
    const auto& b = choice->buttons;
    const int answer = offersAll ? playerPrompts().askChoice(kStatusTitle, kStatusText, {b[0], b[1], b[2], b[3]})
                                 : playerPrompts().askChoice(kStatusTitle, kStatusText, {b[0], b[1], b[2]});
    // An answer outside 1..4 would index past the results, so it counts as no choice.
    if (answer < 1 || answer > 4)
        return;
    const int result = choice->results[answer - 1];
    if (result == -1) {
        // With three buttons shown, an answer of 4 would still land on the -1 entry; this test
        // keeps it from digging the unit in.
        if (offersAll)
            digInUnit(unit);
        return;
    }
    if (result != 0 && result != unitStatus(unit))
        replaceUnitStatus(unit, result);
}

// A mission is held in two places, a status code and a bit in characteristics2, and each mission
// case must write both. The status codes are shared with ground units, so a status alone does not
// tell which mission is meant.
void chooseAirMission(CUnitType* unit)
{
    unit->characteristics2 &= ~kChar2AirMissions;
    const bool groundAttack = isAirGroundAttackUnit(unit);
    const bool attackHelicopter = isAttackHelicopterUnit(unit);
    const bool navalStrike = isNavalStrikeAirUnit(unit, 999, 999);
    // The kinds overlap on purpose of the menu: an attack helicopter qualifies for Interdiction,
    // Combat Support and Sea Interdiction at once, while Air Superiority needs an air unit that
    // can fight other aircraft.
    const bool interdiction = groundAttack || attackHelicopter;
    const bool superiority = isAirUnit(unit) && isAirToAirCapable(unit);
    const bool support = groundAttack || navalStrike || attackHelicopter;
    const bool seaInterdiction = navalStrike || attackHelicopter;
    // An unavailable mission shows as an empty button, so the numbering stays the same.
    const int answer = playerPrompts().askChoice(
        kStatusTitle, kStatusText,
        {interdiction ? "Interdiction" : "", superiority ? "Air Superiority" : "", support ? "Combat Support" : "",
         seaInterdiction ? "Sea Interdiction" : "", "Rest", "Cancel"});
    switch (answer) {
    case 1:
        // An empty button keeps its number, so the answer alone does not prove that the mission
        // was on offer; the other mission cases test again for the same reason.
        if (!interdiction)
            return;
        replaceUnitStatus(unit, kStatusDefending);
        unit->characteristics2 |= kChar2Interdiction;
        break;
    case 2:
        if (!superiority)
            return;
        replaceUnitStatus(unit, kStatusEntrenched);
        unit->characteristics2 |= kChar2AirSuperiority;
        break;
    case 3:
        if (!support)
            return;
        replaceUnitStatus(unit, kStatusFortified);
        unit->characteristics2 |= kChar2CombatSupport;
        break;
    case 4:
        if (!seaInterdiction)
            return;
        // This case sets the status directly and so announces the change itself. The at-sea code
        // is the one changeUnitStatusCommand must send back to this dialog for aircraft.
        setUnitStatus(unit, kStatusAtSea);
        notifyUnitChanged(getUnitIndex(unit));
        unit->characteristics2 |= kChar2SeaInterdiction;
        break;
    case 5:
        // Rest is the Mobile status with no mission bit set.
        replaceUnitStatus(unit, kStatusMobile);
        break;
    default:
        break;
    }
}

void logNews(const std::string& text)
{
    if (messageLogOn)
        addNewsMessage(text);
}

void showDebugStatus(const std::string& text)
{
    if (debugStatusMessages)
        gameHost().showStatusLine(1, text);
}

}  // namespace

// Chooses the action from where the unit is and what it is doing. Attack orders are called off
// without a question, an embarked unit disembarks, and the other handled cases open a dialog. A
// unit off the map is changed only in the deployment editor.
bool changeUnitStatusCommand(CUnitType* unit)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return false;
    // The dialogs return nothing, so the result comes from comparing these values afterwards. A
    // cancelled dialog, or the same entry number chosen again under the same status, gives false.
    const int statusBefore = unitStatus(unit);
    const int entryBefore = unit->entry;
    if (isUnitOnMap(unit)) {
        switch (statusBefore) {
        case kStatusAttack: case kStatusLimitedAttack: case kStatusNuclearAttack:
        case kStatusBridgeAttack: case kStatusAirfieldAttack: case kStatusPortAttack:
            replaceUnitStatus(unit, kStatusMobile);
            unit->targetColumn = kOffMap;  // the target row stays
            break;
        case kStatusEmbarked:
            disembarkUnit(unit, true);
            break;
        case kStatusAtSea:
            // For aircraft at sea means a sea interdiction mission, so they get the status dialog.
            // A helicopter that chooseUnitStatus sends to the ground dialog sees no question,
            // since the at-sea code lies outside 3..9 and has no row there.
            if (isAirUnit(unit) || isHelicopterUnit(unit))
                chooseUnitStatus(unit);
            else if (programState == kStateDeploymentEditor)
                chooseUnitEntry(unit);
            break;
        // These are exactly the codes groundChoiceFor has a row for; a new ground status needs an
        // entry in both places.
        case 3: case 4: case 5: case 6: case 7: case 8: case 9:
            chooseUnitStatus(unit);
            break;
        default:
            break;
        }
    } else if (programState == kStateDeploymentEditor) {
        chooseUnitEntry(unit);
    }
    return unitStatus(unit) != statusBefore || unit->entry != entryBefore;
}

void chooseUnitStatus(CUnitType* unit)
{
    if (!isActiveOnMap(unit))
        return;
    if (isAirUnit(unit) || isAttackHelicopterUnit(unit))
        chooseAirMission(unit);
    else
        chooseGroundStatus(unit);
}

void chooseUnitEntry(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    const int answer = playerPrompts().askChoice(kStatusTitle, kStatusText, {"Turn Entry", "Event Entry", "Cancel"});
    if (answer == 1) {
        replaceUnitStatus(unit, kStatusArrivingOnTurn);
        // The entry is stored one lower than the number shown: turns 1..1999 are kept as 0..1998,
        // and events 1..10000 as 0..9999. The + 1 and - 1 must stay paired, or the value would
        // drift each time the dialog is confirmed.
        unit->entry = playerPrompts().askNumber("Entry Turn", "Please select a new unit entry turn.",
                                                unit->entry + 1, 1, 1999) - 1;
    } else if (answer == 2) {
        replaceUnitStatus(unit, kStatusArrivingByEvent);
        unit->entry = playerPrompts().askNumber("Entry Event", "Please select a new unit entry event.",
                                                unit->entry + 1, 1, 10000) - 1;
    }
}

bool chooseUnitLocation(CUnitType* unit)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return false;
    const int status = unitStatus(unit);
    // An arriving unit keeps its future hex in the target fields, so those are what the player
    // edits; otherwise the unit's own position is used.
    const bool arriving = status == kStatusArrivingOnTurn || status == kStatusArrivingByEvent;
    const int column = arriving ? unit->targetColumn : unit->column;
    const int row = arriving ? unit->targetRow : unit->row;
    const int newColumn = playerPrompts().askNumber("Entry X Location", "Please select a new unit entry x location.",
                                                    column, 0, mapMaxColumn);
    const int newRow = playerPrompts().askNumber("Entry Y Location", "Please select a new unit entry y location.",
                                                 row, 0, mapMaxRow);
    if (newColumn == column && newRow == row)
        return false;
    if (arriving) {
        unit->targetColumn = newColumn;
        unit->targetRow = newRow;
        return true;
    }
    // The hex is tested before the unit is picked up, so a refusal leaves it where it stands.
    if (!hexAcceptsUnit(newColumn, newRow, unit, false)) {
        gameHost().showNotice("Deployment", "The unit can|not deploy in|this location.", "Continue");
        return false;
    }
    // The selection is put back afterwards, whatever picking up and deploying do to it.
    CUnitType* selectedBefore = selectedUnit;
    pickUpUnit(unit, true, false, true);
    if (deployUnitHere(newColumn, newRow, unit))
        unit->targetColumn = kOffMap;
    selectedUnit = selectedBefore;
    return true;
}

void scheduleReinforcement(CUnitType* unit, int delay)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return;
    // A destroyed unit still stands where it fell: it leaves that hex and its stack, or it would
    // stay on the map as a unit that is not there and never arrive (only units off the map do).
    const int targetColumn = unit->targetColumn;
    // The target is saved before the lift and written back after it, so an arrival hex chosen
    // earlier, such as the one reconstructUnit stores, survives.
    const int targetRow = unit->targetRow;
    liftUnitFromHex(unit, false, false);
    unit->row = kOffMap;
    unit->targetColumn = targetColumn;
    unit->targetRow = targetRow;
    replaceUnitStatus(unit, kStatusArrivingOnTurn);
    // On current turn 4 with a delay of 3 the entry is 7, which the Entry Turn dialog shows as 8.
    unit->entry = scenarioCalendar.currentTurn + delay;
    logNews(getUnitFullName(unit) + " has been scheduled for reinforcement.");
}

// All refusals come before the first change, so a false result leaves the unit's record and the
// pools as this function found them. Success fills the slots and stores the return hex as the
// target, but the status stays eliminated; scheduleReinforcement is what gives a unit its arrival
// status and turn.
bool reconstructUnit(CUnitType* unit, int turnsAway, bool outnumbering)
{
    if (!isUnitInTable(unit) || unitStatus(unit) != kStatusEliminated || isCoastalArtilleryUnit(unit) ||
        isSpecialForcesUnit(unit) || (unit->characteristics & kCharWithdrawn) != 0)
        return false;
    if ((unit->iconId % 128) == kIconFixedArtillery || (unit->secondaryIconId >= 0 && unit->secondaryIconId % 128 == kIconFixedArtillery))
        return false;
    showDebugStatus("Starting reconstruction check: " + std::string(unitName(unit)) + ".");
    const int force = unitForce(unit);
    const int leadType = unit->slots[0].type;
    if (leadType < 0 || leadType >= kEquipmentTypeCount)
        return false;
    // Two thirds of the lead slot, rounded down but at least 1, must be in the pool: a maximum of
    // 10 needs 6, a maximum of 1 needs 1. The other slots do not count and may come back short or
    // empty.
    const int required = std::clamp(unit->slots[0].max * 2 / 3, 1, 999);
    if (replacementPools[force][leadType].available < required)
        return false;
    int column = kOffMap;
    int row = kOffMap;
    findReconstitutionHex(unit, column, row, turnsAway, outnumbering);
    if (!isOnMap(column, row))
        return false;
    // Slots draw in order from the live pool, so slots of one type share it: with 15 available and
    // two slots of 10, the first gets 10 and the second 5.
    for (EquipmentSlot& slot : unit->slots) {
        if (slot.type < 0 || slot.type >= kEquipmentTypeCount) {
            slot.number = 0;
            continue;
        }
        ReplacementNode& pool = replacementPools[force][slot.type];
        // A negative pool gives 0 and is left unchanged.
        slot.number = std::max(0, std::min(pool.available, slot.max));
        pool.available -= slot.number;
    }
    unit->characteristics |= kCharRebuilt;
    unit->targetColumn = column;
    unit->targetRow = row;
    // Whole-number average of force and unit: 70 and 45 give 57.
    unit->proficiency = std::clamp((forceNames[force].proficiency + unit->proficiency) / 2, 1, 100);
    // Tested after the slots are filled, because an eliminated unit may have had no equipment
    // before.
    if (unitHasEquipment(unit))
        unit->characteristics &= ~kCharVeteran;
    char line[96];
    std::snprintf(line, sizeof line, " -> %d,%d.", column, row);
    const std::string text = getUnitFullName(unit) + line;
    logNews(text);
    showDebugStatus(text);
    return true;
}

void setUnitVeteran(CUnitType* unit, bool veteran)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return;
    if (veteran)
        unit->characteristics |= kCharVeteran;
    else
        unit->characteristics &= ~kCharVeteran;
}

void lowerUnitSupply(CUnitType* unit, int amount)
{
    if (!isUnitInTable(unit))
        return;
    // Supply 20 lowered by 35 would be -15 and is held at 1.
    unit->supply = std::clamp(unit->supply - amount, 1, 100);
}

// The table test comes first, so movementLeft is read only from a real record. This is stricter
// than the dialog's own test: it rules out every helicopter and any unit that is not a ground
// unit.
bool canDigIn(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit) && unit->movementLeft > 0 &&
           !isTransportLocked(unit) && isUnitShownOnMap(unit, true) && !isHelicopterUnit(unit) && isGroundUnit(unit);
}

bool canDivideOrRecombine(const CUnitType* unit)
{
    return canRecombineUnit(unit) || canDivideUnit(unit);
}
