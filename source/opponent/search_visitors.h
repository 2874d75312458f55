// Small judges of one hex that the ring searches of the computer player call: fords for the
// engineers, sea hexes off contested objectives for naval support, and air bases for rebasing.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"

// The best sea hex of one naval search; the caller resets score to 0 and ring to its radius.
struct NavalBestRecord {
    int column = 999;
    int row = 999;
    int score = 0;
    int ring = 0;
};

// The best air base of one rebasing search; lastScore keeps its value across hexes without room.
struct AirBaseRecord {
    int column = 999;
    int row = 999;
    int score = 0;
    int lastScore = 0;
};

// Each visitor is called as visitor(column, row, ring) by searchHexRings; true stops the walk.
// They keep only pointers to the caller's records, so the copies the walk makes share them.

// A destroyed bridge without an enemy unit on top.
struct PrimaryFordVisitor {
    Objective* result;
    bool operator()(int column, int row, int ring) const;
};
// A river or canal crossing (with allowGreatRivers also a super river or the Suez canal).
struct SecondaryFordVisitor {
    bool allowGreatRivers;
    Objective* result;
    bool operator()(int column, int row, int ring) const;
};
// Coastal waters next to a ground unit in contact; never stops the walk.
struct CoastalSupportVisitor {
    int r1;
    int r2;
    NavalBestRecord* best;
    bool operator()(int column, int row, int ring) const;
};
// Open sea within reach of the enemy; stops two rings past the best hex.
struct NavalSupportVisitor {
    int k;
    int r1;
    int r2;
    NavalBestRecord* best;
    bool operator()(int column, int row, int ring) const;
};
// As NavalSupportVisitor without the open-sea test, preferring hexes where the side's ships are
// already under way and shunning crowded ones.
struct NavalSupportDeepVisitor {
    int r1;
    int r2;
    NavalBestRecord* best;
    bool operator()(int column, int row, int ring) const;
};
// An air base with room, scored by the spotted enemy targets in reach.
struct AirBaseSlotVisitor {
    const CUnitType* unit;
    AirBaseRecord* record;
    int minimumRing;
    bool operator()(int column, int row, int ring) const;
};

PrimaryFordVisitor primaryFordVisitor(Objective& result);
SecondaryFordVisitor secondaryFordVisitor(bool allowGreatRivers, Objective& result);
CoastalSupportVisitor coastalSupportScore(int r1, int r2, NavalBestRecord& best);
NavalSupportVisitor navalSupportScore(int k, int r1, int r2, NavalBestRecord& best);
NavalSupportDeepVisitor navalSupportScoreDeep(int r1, int r2, NavalBestRecord& best);
AirBaseSlotVisitor airBaseSlotVisitor(const CUnitType* unit, AirBaseRecord& record, int minimumRing);

// The sea hexes the naval visitors accept: those connected by water to a start hex. Labelled
// again by each naval search before it walks.
void labelSeaRegionsFrom(int column, int row);
bool isLabelledSeaHex(int column, int row);
// A playable hex with deep water, or a playable port.
bool isSeaHex(int column, int row);
