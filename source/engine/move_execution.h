// Carrying out the move of the selected unit, or of the group stacked with it, along its route.
#pragma once

#include <array>

#include "engine/hex_entry.h"
#include "engine/path_step_list.h"
#include "model/unit_record.h"

// Move kinds of moveSelectedUnitTo.
enum MoveKind : int {
    kMoveSingle = 0,
    kMoveGroup = 1,    // the whole stack moves as a group
    kMoveForced = 2,   // the route is taken as it stands
    kMoveNothing = 4,
};

constexpr int kMoveGroupSize = 9;
// Up to nine units moving together; empty places hold the null unit.
using MoveGroup = std::array<CUnitType*, kMoveGroupSize>;

// Moves the selected unit (or its group) along the route in the step list to the hex. The
// answer is the last hex entry's: true only when a seaborne landing became an overrun attempt
// (the route then stays in the step list). `computerInterrupt` lets the computer player's veto
// refuse entries.
bool moveSelectedUnitTo(int toColumn, int toRow, bool selectAfter, int moveKind, bool computerInterrupt = false);

// The group of the start hex: its top unit, and with kMoveGroup the units below it that may move
// with it.
void gatherMoveGroup(int column, int row, int moveKind, MoveGroup& group);
// False when the unit may not move: it cannot move at all, or it would have to leave its fixed
// weapons behind and the player said no.
bool confirmAbandonFixedWeapons(CUnitType* unit);

// Land groups move in a staggered column: the first unit leads, each next one a step behind.
// `route` holds `length` entries, the start included. A unit that did not reach the previous
// step of the route goes no farther.
bool moveGroupAlongPath(MoveProgress& progress, int toColumn, int toRow, MoveGroup& group, bool& stopped,
                        const PathStep* route, int length, bool computerInterrupt = false);
// Naval groups move together, one step at a time while every ship stands on the previous step.
bool moveNavalGroupAlongPath(MoveProgress& progress, int toColumn, int toRow, MoveGroup& group, bool& stopped,
                             const PathStep* route, int length, bool computerInterrupt = false);
