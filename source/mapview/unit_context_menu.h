// The selected unit's context menu: air missions, postures, transport, engineering, orders
// emphasis, dividing, disbanding and the reports, for the unit or the group stacked with it.
#pragma once

#include <memory>

#include "model/unit_record.h"
#include "platform/menu_model.h"

// Command numbers of the menu (0 and 42 do nothing).
enum UnitMenuCommand : int {
    kUnitCmdRepairRail = 1,
    kUnitCmdDestroyBridges = 2,
    kUnitCmdRepairBridges = 3,
    kUnitCmdBoardTrain = 4,
    kUnitCmdBoardAircraft = 5,
    kUnitCmdBoardHelicopters = 6,
    kUnitCmdBoardShip = 7,
    kUnitCmdDisembark = 8,
    kUnitCmdMinimizeLosses = 9,
    kUnitCmdLimitLosses = 10,
    kUnitCmdIgnoreLosses = 11,
    kUnitCmdUnitReport = 12,
    kUnitCmdFormationReport = 13,
    kUnitCmdRecombine = 14,
    kUnitCmdDivide = 15,
    kUnitCmdInterdiction = 16,
    kUnitCmdAirSuperiority = 17,
    kUnitCmdCombatSupport = 18,
    kUnitCmdSeaInterdiction = 19,
    kUnitCmdRest = 20,
    kUnitCmdDigIn = 21,
    kUnitCmdTacticalReserve = 22,
    kUnitCmdLocalReserve = 23,
    kUnitCmdMobile = 24,
    kUnitCmdGroupComposition = 25,
    kUnitCmdDefend = 26,
    kUnitCmdEntrench = 27,
    kUnitCmdFortify = 28,
    kUnitCmdGroupDigIn = 29,
    kUnitCmdGroupBoardTrain = 30,
    kUnitCmdGroupBoardAircraft = 31,
    kUnitCmdGroupBoardHelicopters = 32,
    kUnitCmdGroupBoardShip = 33,
    kUnitCmdGroupDisembark = 34,
    kUnitCmdGroupTacticalReserve = 35,
    kUnitCmdGroupLocalReserve = 36,
    kUnitCmdGroupMobile = 37,
    kUnitCmdGroupMinimizeLosses = 38,
    kUnitCmdGroupLimitLosses = 39,
    kUnitCmdGroupIgnoreLosses = 40,
    kUnitCmdDisband = 41,
    kUnitCmdAbort = 42,
};

// Builds, shows and carries out the menu for the selected unit (nothing under simple rules).
void showUnitContextMenu();
// The menu as it would be shown for the unit now; null under simple rules or for no unit.
std::shared_ptr<platform::Menu> buildUnitContextMenu(CUnitType* unit);
// Carries out one command for the unit.
void runUnitMenuCommand(CUnitType* unit, int command);
// "Divide Unit" and "Recombine Unit" where the unit allows them (play, deployment, replay and
// planning only).
void appendDivideRecombineItems(const CUnitType* unit, platform::Menu& menu);
