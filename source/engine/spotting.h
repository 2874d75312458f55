// Spotting, the fog of war: what each force knows of each hex (nothing, that units are there, or
// the units themselves), the whole-map passes and the spotting from one hex.
#pragma once

#include <cstdint>
#include <vector>

#include "model/hex_spotting.h"
#include "model/unit_record.h"

// Spot kinds of spotFromHex.
enum SpotKind : int {
    kSpotGround = 0,          // reconnaissance roll failed
    kSpotGroundRecon = 1,     // roll passed; air and helicopter stacks; move spotting
    kSpotDenseUrban = 2,      // own dense urban hexes
    kSpotNaval = 3,
    kSpotRiverine = 4,
    kSpotSeaInterdiction = 5,
    kSpotOwnUrban = 6,        // own urban hexes; the hexes of a naval interdiction
    kSpotPartialOnly = 7,     // theater reconnaissance, electronic support, landings, territory
};

// One byte per force: it has an air unit or helicopter with night-capable equipment.
extern std::uint8_t forceHasNightAir[2];
void updateNightAirFlags();

// The whole-map pass of a force; with own territory the force's hexes are marked too.
void spotSide(int force, bool ownTerritory);
void spotFromHex(int column, int row, int force, const CUnitType* unit, int kind);
void navalSpotting(int column, int row, int force, const CUnitType* unit);
void seaInterdictionSpotting(int column, int row, int force);

// Looking down from high ground or over an escarpment into the adjacent hex.
bool hasSpottingAdvantage(int fromColumn, int fromRow, int toColumn, int toRow);
// The same advantage, as direct fire asks for it.
bool hasHeightAdvantage(int fromColumn, int fromRow, int toColumn, int toRow);

// The stack holds guerrillas of the force and nothing else.
bool isGuerrillaOnlyStack(int force, int column, int row);
int stackReconStrength(int column, int row, int force);
int helicopterReconStrength(int force, int column, int row);
int listReconStrength(const std::vector<const CUnitType*>& units, int force, int column, int row);
// The force's recon helicopters in play and its valid attack helicopters, in shuffled order.
std::vector<const CUnitType*> collectReconHelicopters(int force);
// Whether a moving unit spots the hex it enters.
bool rollsMoveSpotting(const CUnitType* unit);
