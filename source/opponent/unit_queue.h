// The queue in which the computer player moves a formation's units, and the choice of the
// formation that a unit of an Independent formation supports.
#pragma once

#include <cstdint>

#include "model/unit_record.h"

constexpr int kPoUnitQueueSize = 32;

// The units of the formation being moved, in the order they move.
struct PoUnitQueue {
    CUnitType* units[kPoUnitQueueSize] = {};
    int count = 0;
};
extern PoUnitQueue poUnitQueue;

// Fills poUnitQueue with formation's valid units on the map with equipment and sorts them.
void buildPoUnitQueue(int formation);
// The queue order: negative when a moves before b, positive when b first, 0 when equal.
std::int32_t comparePoQueueUnits(const CUnitType* a, const CUnitType* b);
// Moves the queued units of the formation being moved, in up to three passes.
void runUnitQueuePasses();
// The formation whose objectives the selected unit of an Independent formation follows (the
// formation being moved itself when there is none to support).
std::int32_t chooseSupportedFormation();
// How far formation's objective line runs from candidate's (lower is closer).
std::int32_t pathSimilarity(int formation, int candidate);
// Drops the distances pathSimilarity keeps (at the start of every computer run: the map's extra
// distances are taken as fixed within one).
void forgetPathSimilarities();
// True when formation's support and defensive units number at least three times the others.
bool isSupportHeavyFormation(int formation);
