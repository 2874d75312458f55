// Small hex-stack queries of the movement code: other units in a hex, overrun-checked units,
// contact marks, ground strength of a hex and enemy zones of control.
#pragma once

#include <cstdint>

#include "model/unit_record.h"

constexpr std::uint32_t kCharAttackedFromAll = 0x3F0;
constexpr std::uint32_t kCharOverrunChecked = 0x1000;
constexpr std::uint32_t kCharEngaged = 0x200000;
constexpr std::uint32_t kCharInContact = 0x800000;

// The hex's first unit has equipment and belongs to force 1 (filter 0), force 2 (filter 1) or
// either (filter 3; filter 2 matches nothing), and its stack holds a unit with equipment other
// than `unit`.
bool hexHasOtherUnitOf(int column, int row, int forceFilter, const CUnitType* unit);
// The first of the hex's units (at most 9 walked) without the overrun-checked flag; the null unit
// when there is none.
CUnitType* firstStackUnitWithoutBit1000(int column, int row);
// Every unit (up to 9) of each neighbouring stack of the force outside the exclusion zones is
// marked in contact.
void markAdjacentEnemyContact(int column, int row, int force);
// The defending strength of a kind summed over the hex's ground units (up to 9); with `mark`
// every counted unit is marked attacked from all sides.
int hexGroundStrength(int column, int row, int kind, bool mark);
// A neighbour headed by the force, spotted with one of the mask bits (byte 40), holds a ground unit.
bool hexInEnemyZoc(int column, int row, int force, std::uint8_t markMask);
