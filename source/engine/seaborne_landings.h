// Units arriving by sea or being overrun: the landing of a seaborne unit on the hex it enters,
// the naval air that follows its carriers, and whether the defenders of an overrun hex hold.
#pragma once

#include "model/unit_record.h"

// True when the landing turned into an overrun attempt (a held enemy beach).
bool seaborneLanding(CUnitType* unit, int column, int row, bool landing);
// Moves up to `count` naval-air units of the hex left along with their carriers.
void carryNavalAir(int fromColumn, int fromRow, int toColumn, int toRow, int count);
// The defenders of an overrun hex hold, fall back or break (attack `a`, defence `b` scale their
// quality); true when the hex holds no unit with equipment afterwards.
bool overrunDefendersBreak(int column, int row, int moveMode, int a, int b, bool outsideBattle);
// The overrun of a map click; true when the unit now stands in the hex.
bool tryOverrunForward(CUnitType* unit, int column, int row);
