// Operations of other parts of the turn engine and the map that movement calls, held here until
// their own code lands. Each is marked with the branch that owns it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/disengagement.h"
#include "engine/frictional_air.h"
#include "engine/unit_interdiction.h"
#include "model/hex_stack_queries.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"

// stand-in until the map effects are built
// An effect such as "explosion1" shown at a hex.
void showHexEffect(const char* name, int column, int row);

// stand-in until the turn reports are built
// A line of the turn report of a kind (6 engagement, 7 overrun) for the force.
void addTurnReportLine(int kind, int force, int column, int row, const std::string& text);
// A line of the situation report.
void addSituationReportLine(const std::string& text);
// The map display options movement reads.
struct MoveDisplayOptions {
    bool movementPaths = true;
    bool unitVisibility = true;
    bool formationHighlight = false;
    bool progressMessages = false;
    int animationMovementTimer = 10;
};
extern MoveDisplayOptions moveDisplayOptions;
// The game changed since it was last saved.
extern bool gameChangedMark;
