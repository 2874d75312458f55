// Default values of the per-force settings and of the scenario's rule variables and switches.
#pragma once

// Each sets exactly the values it lists and nothing else; a file that lacks a setting behaves
// as if it held the default.
void resetForceSettings();
void resetForceCombatFactors();
void resetForceHandicaps();
void resetEventSettings();
void resetScenarioVariables();
void resetGameOptions();
