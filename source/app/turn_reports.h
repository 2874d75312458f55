// Filling the battle and news reports of the player turns.
#pragma once

#include <string>

// A line of the turn report of a kind (6 engagement, 7 overrun) for the force at a hex.
void addTurnReportLine(int kind, int force, int column, int row, const std::string& text);
// The current report's loss figure: count items of the type lost by the force, of a loss kind.
void addCombatNews(int force, int type, int count, int lossKind);
// Opens a battle report of the current player turn for the side.
void openTurnReport(const std::string& head, int side, int round, int column, int row);
