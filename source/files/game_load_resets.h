// What the rules derive from the game in memory and must forget when another game is read: the
// remembered searches, the flags computed from the units, the undo snapshot. The game file reader
// sits below the rules, so each rules file that keeps such state adds its reset here from a
// static initializer; only a file linked into the program keeps state, and only it registers.
#pragma once

using GameLoadReset = void (*)();

// Adds a reset; true, so that a namespace-scope constant can call it.
bool addGameLoadReset(GameLoadReset reset);
// Runs every reset, in the order they were added, once the tables hold the new game.
void runGameLoadResets();
