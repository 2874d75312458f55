// The game state of a new, empty scenario: what every load starts from.
//
// Incomplete: only the reset of the tables and of the game-state file object; the scenario
// editor's "new scenario" command, which also sets up its screens, belongs to the editor's issue
// and is to call this.
#pragma once

// Empty 700 x 700 map, blank units and formations, cleared events, places and supply points,
// default rule variables and switches, no reports or playback, the header of a new scenario
// (ScenarioFile::resetHeader) and a game block with fresh random fillers.
void newScenario();

// Only the units and formations of a new scenario (and the formation index they make).
void resetUnitAndFormationTables();
