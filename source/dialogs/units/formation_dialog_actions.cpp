// Edits of a formation from its dialog and list.
#include "dialogs/units/formation_dialog_actions.h"

#include "engine/undo_snapshot.h"
#include "engine/unit_selection.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "base/text_conversion.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/input_prompts.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Applies a player's edits to one formation record and builds the texts that report its activation
// turn and orders. The prompting edits share one path: a null formation returns at once, the
// prompt opens on the current value, and the answer goes back into the record. Renaming,
// proficiency and supply take their undo snapshot before the prompt, so the snapshot holds the old
// value. The activation and status texts go through formationActivationTurn, which turns the
// zero-based stored turn into the player's count and needs a non-null formation.
std::string figureTitle(const FormationRecord* formation, const char* what)
{
    return std::string(formationName(formation)).append(" - ").append(what);
}

}  // namespace

// A null formation gives an empty list. The dialog's rows are numbered by position in this result,
// so its order decides which unit a row shows.
std::vector<CUnitType*> formationListedUnits(const FormationRecord* formation)
{
    std::vector<CUnitType*> units;
    if (formation == nullptr)
        return units;
    for (const std::int32_t slot : formation->units) {
        // The range test comes before unitAt, so a negative slot or one at kNoUnit or above is
        // never looked up.
        if (slot < 0 || slot >= kNoUnit)
            continue;
        if (CUnitType* unit = unitAt(slot); isValidUnit(unit))
            units.push_back(unit);
    }
    return units;
}

void renameFormation(FormationRecord* formation)
{
    if (formation == nullptr)
        return;
    saveUndoSnapshot();
    std::string name(formationName(formation));
    promptForText(FORMATION_NAME_STRING, PLEASE_TYPE_A_NEW_FORMATION_NAME_STRING, name, kFormationNameBytes, true);
    // The record holds 16 bytes and a terminator; a name never ends inside a character, and
    // bytes that are no text leave the old name.
    if (!isValidUtf8(name))
        return;
    // Zeroing the whole field first leaves no bytes of a longer old name behind a shorter new one.
    std::memset(formation->name, 0, sizeof formation->name);
    copyUtf8Cut(formation->name, kFormationNameBytes + 1, name);
}

void promptFormationActivation(FormationRecord* formation)
{
    if (formation == nullptr)
        return;
    const int turn = promptForNumber(ACTIVATION_TURN_STRING, ACTIVATION_TURN_GETINT_PROMPT, formationActivationTurn(formation), 1,
                                     kMostActivationTurns);
    // The prompt counts from 1 and the record from 0: an answer of 5 is stored as 4 and shown as 5
    // again.
    formation->untilTurn = turn - 1;
}

void stepFormationSupportScope(FormationRecord* formation)
{
    if (formation == nullptr)
        return;
    const int scope = formation->supportScope;
    formation->supportScope = scope >= 0 && scope < 3 ? scope + 1 : 0;
}

void promptFormationProficiency(FormationRecord* formation)
{
    if (formation == nullptr)
        return;
    saveUndoSnapshot();
    formation->proficiency = promptForNumber(figureTitle(formation, OOB_FORMATION_PROFICIENCY_HELP),
                                             PLEASE_ENTER_A_NUMBER_USING_THE_KEYBOARD_STRING,
                                             formation->proficiency, 1, 100);
}

void promptFormationSupply(FormationRecord* formation)
{
    if (formation == nullptr)
        return;
    saveUndoSnapshot();
    const int supply = promptForNumber(figureTitle(formation, OOB_FORMATION_SUPPLY_HELP),
                                       PLEASE_ENTER_A_NUMBER_USING_THE_KEYBOARD_STRING,
                                       formationSupplyValue(formation), 0, 100);
    // The write goes through setFormationSupply rather than straight to a field, as proficiency
    // does, because the headquarters must get the figure too.
    setFormationSupply(formation, supply);
}

void runComputerForFormation(int formationIndex)
{
    // In any other program state the call does nothing and leaves computerMoving alone.
    if (programState != kStateMovePlanning)
        return;
    // The computer acts for the human side through the takeover, as "Execute Moves" does: the
    // run refuses a human side without it, and the phase end then knows the computer moved.
    // computerMoving keeps the hover help away while the units move.
    computerMoving = 1;
    planOrExecuteMoves(false, formationIndex);
    computerMoving = 0;
}

int formationActivationTurn(const FormationRecord* formation)
{
    const int stored = formation->untilTurn;
    return stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
}

std::string formationActivationText(const FormationRecord* formation)
{
    return std::string(ACTIVATE_BUTTON_STRING).append(" ").append(std::to_string(formationActivationTurn(formation)));
}

std::string formationActivationStatusText(const FormationRecord* formation)
{
    return std::string(CURRENT_ACTIVATION_STRING)
        .append(" ")
        .append(std::to_string(formationActivationTurn(formation)))
        .append(".");
}

std::string formationOrdersStatusText(const FormationRecord* formation)
{
    return std::string(CURRENT_ORDERS_STRING)
        .append(" ")
        .append(formationOrdersText(formation))
        .append(" (")
        .append(formationEmphasisText(formation))
        .append(").");
}

// Garrison is not in this set; isEditableFormationRow tests for it separately.
bool isHeldOrders(int orders)
{
    return orders == kOrdersStatic || orders == kOrdersWait || orders == kOrdersHold || orders == kOrdersDelay;
}
