// The computer player's driver: one call plays the side to move, move after move, and hands each
// move's orders to the turn engine.
#pragma once

// Plays the side to move when the computer owns it (or takes over a human side once); formation
// -1 plans every formation, an index plans only that one (no whole-side steps). `firstMove` is
// true when the caller starts the side's turn. False when it refused to run or the scenario ended.
bool runComputerPlayer(bool firstMove, int formation);

// A run is in progress; with `withTakeover` also a takeover of a human side.
bool isComputerPlaying(bool withTakeover);

// The "Execute Moves" and "Move One Formation" commands: the computer moves the human side to
// move once (all formations, or the one given), without handing the phase over. Nothing happens
// outside play, after the game, during a run, or for a side the computer plays anyway.
void executeMovesCommand();
void moveOneFormationCommand(int formation);

// Plans the air missions of the side to move (the turn sequence calls it after a human phase).
void planPoAirMissions();

// Hands the rules the computer player's entry points (engine/opponent_hooks.h): its runs at the
// hand-over, its air missions and its veto on hex entry. The program does this at start-up, and
// every test that lets the computer move.
void registerComputerPlayer();
