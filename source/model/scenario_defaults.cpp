// Default values of the per-force settings and of the scenario's rule variables and switches.
#include "model/scenario_defaults.h"

#include <cstring>

#include "model/scenario_state.h"
#include "model/theater_options.h"

// Writes the default settings straight into the shared globals forceVariables, scenarioVariables
// and gameOptions. The functions don't call one another, and each overwrites just its own fields,
// so a caller picks the groups it needs. Some fields belong to two groups: the three scenario
// values set here recur in resetScenarioVariables, so a changed default must be changed in both.
void resetForceSettings()
{
    ForceVariables& v = forceVariables;
    for (int f = 0; f < 2; ++f) {
        v.forcePestilence[f] = 0;
        v.forceCommunication[f] = 100;
        v.forceLossIntolerance[f] = 100;
        v.ZOCCost[f] = 100;
    }
    scenarioVariables.riversAlongEdges = 0;
    scenarioVariables.attritionDivider = 10;
    scenarioVariables.maxRoundsPerBattle = 99;
}

void resetForceCombatFactors()
{
    ForceVariables& v = forceVariables;
    for (int f = 0; f < 2; ++f) {
        v.forceNBCReadiness[f] = 50;
        v.forcePGWMultiplier[f] = 20;
        v.forceElectronicSupport[f] = 33;
        v.forceAirRefuel[f] = 0;
        v.forceNightProficiency[f] = 33;
    }
}

void resetForceHandicaps()
{
    ForceVariables& v = forceVariables;
    for (int f = 0; f < 2; ++f) {
        v.globalHandicap[f] = 100;
        v.globalRailRepair[f] = 1;
        v.globalRailDestruction[f] = 100;
        // The value of the reconstitution point is kept.
        v.reconstitutionPoint[f][0] = 999;
        v.reconstitutionPoint[f][1] = 999;
    }
}

void resetEventSettings()
{
    // resetScenarioVariables clears this too.
    scenarioVariables.eventEngineVariable = 0;
    for (int f = 0; f < 2; ++f) {
        forceVariables.externalPOBias[f] = 2;
        forceVariables.currentTrack[f] = 0;
    }
    clearTheaterOptions();
}

// Assigns every field of ScenarioVariables one by one, with no zero fill first, so a new field
// needs its own line here.
void resetScenarioVariables()
{
    ScenarioVariables& v = scenarioVariables;
    v.scenarioIsOver = 0;
    v.ceaseFire = 0;
    v.eventEngineVariable = 0;
    v.riversAlongEdges = 0;
    v.attritionDivider = 10;
    v.maxRoundsPerBattle = 99;
    v.AAALethalityRate = 100;
    v.engineeringRate = 100;
    v.hexConversionRate = 100;
    v.entrenchmentRate = 100;
    // At 100 or less applyCombatDensityRate returns its value unchanged.
    v.combatDensityRate = 100;
    v.supplyMovementRate = 100;
    v.supplyReadinessRate = 100;
    v.runtime52 = 900;
    v.minimumReadiness = 33;
    v.readinessLossDivisor = 400;
    v.roadCost = 1;
    // navalAttritionScale turns this into 1000 / 10 = 100.
    v.navalAttritionDivider = 10;
    v.newMudRulesScalar = 100;
}

void resetGameOptions()
{
    for (int row = 0; row < 20; ++row) {
        // Row 12 is inverted, so its 0 turns Advanced Rules on; the mirror advancedRulesOff is not
        // written here.
        const bool off = row == 9 || row == 12 || row >= 15;
        gameOptions.option[row] = off ? 0 : 1;
    }
}
