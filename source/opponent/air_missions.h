// The computer player's air staff: missions of the side's air units and attack helicopters, and
// the strike searches against enemy bases, ships and bridges.
#pragma once

#include <optional>

#include "model/unit_record.h"

// Plans the missions of every air unit and attack helicopter of the side to move (the computer's
// own sides, and a human side's when the air staff assistant is on).
void planPoAirMissions();

// Gives an air mission (3 Interdiction, 4 Air Superiority, 5 Combat Support, 8 Rest, 23 Sea
// Interdiction) to a unit shown on the map, with its mission bit.
void setAirMission(CUnitType* unit, int status);
// Interdiction or sea interdiction by a draw against `threshold` (1..100).
void assignGroundAttackMission(CUnitType* unit, bool enemyShips, int threshold);
// Strike searches over the unit's fire range; `checkSupport` adds the search's support test.
// Each gives the unit an order on the best hex found; the naval and bridge searches say whether
// they gave one.
void strikeEnemyBases(CUnitType* unit, bool checkSupport);
bool strikeEnemyNaval(CUnitType* unit, bool checkSupport);
bool strikeEnemyBridges(CUnitType* unit, bool checkSupport);
// True when a bridge at the hex is the only crossing near it.
bool isOnlyBridgeNearby(int column, int row);

// The three kinds of strike search.
enum class StrikeSearch { Bases, Naval, Bridges };

// The hex a search chose; column and row 999 when none.
struct StrikeTarget {
    int column = kOffMap;
    int row = kOffMap;
    int score = 0;
};

// The score of one hex for a search, or nothing when the hex is no candidate (outside the map or
// the unit's fire range, protected by an event, or failing the search's own tests).
std::optional<int> strikeCandidateScore(StrikeSearch search, const CUnitType* unit, int column, int row,
                                        bool checkSupport);
// The best candidate within the unit's fire range: columns ascending, rows ascending, a tie won
// by the later hex on a draw rnd(1, 10) < 6.
StrikeTarget findStrikeTarget(StrikeSearch search, const CUnitType* unit, bool checkSupport);

// The hexes protected by scenario events (the attack trigger grid of the side to move), marked
// for the strike searches of one planning call; cleared again by clearStrikeProtection.
void markStrikeProtection(int force);
void clearStrikeProtection();
