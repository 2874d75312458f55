// The turn and side sequence: ending a phase, handing over within the turn, advancing the turn,
// starting and resuming play, the opening screen of a phase, and the end of the game.
#pragma once

#include <string>

#include "engine/turn_state.h"

// Asks whether the player ends the phase; true at once outside play or after the game ended.
bool confirmEndTurn();
// Ends the current phase: true when the same force moves again (time remains), false when the
// other force, the next turn, a play-by-e-mail stop or the end of the game followed.
bool switchSides(bool fromComputer);
// The end-turn command: the confirmation, the phase end, then the computer's moves.
void runEndTurnCommand();

void switchToOtherSide(TurnState& state);
void advanceTurn(TurnState& state);
void startScenarioPlay();
void resumeScenario();
void resumePbemHandOver();
void showNewSideDisplay();
void saveTurnMapImages(bool initial);
// The name the map pictures of the side to move start with, before their three-digit number:
// the scenario title without its version, the force's short name and `kind` ('m' the whole
// map, 'u' the mini-map), made safe as one file name.
std::string mapPictureBaseName(char kind);
void endPhaseInterdiction();
bool confirmEndScenario();

// Turn-start operations.
void chooseFirstSide(TurnState& state);
void checkGameEndAtTurnStart();
bool isFinalTurnReached();
int initiativeScore(int force);
void setInitialFacings();
void markMotorizedTransportUnits();
bool forceHasNewArrivals(int force);

// Clears undo, sets the game over, clears the play-by-e-mail flag and posts the game-over message.
void endGame();
// "Turn 3" for the 0-based turn 2.
std::string formatTurnLabel(int turn);
// The force owns the side to move, or both forces are the computer's.
bool isComputerSide(int side);
// The force's first formation with live units yields a live unit.
bool forceHasLiveUnit(int force);
// "SetState:<state> <force>|<turn>|<date>" under "State    :", only under the New Turn Order Rules.
void logTurnState(const char* stateName);
