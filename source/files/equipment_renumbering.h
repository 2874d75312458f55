// The renumbering of equipment types in files below version 102, whose catalogue was ordered
// differently: unit slots and replacement pools move to the types of the current catalogue.
//
// Our catalogue never had those older orderings, so each table holds only the rows that are
// known: the fixed points and the shifted ranges every older file agrees on. An old type outside
// them has no counterpart here and its slot and pool entry are dropped (the slot becomes empty:
// type 0, no items), except in the fix-up table of the 1,049-type catalogue, where such a row
// keeps its type. Each dropped type is logged once, so a player who opens such a file learns
// which equipment was lost.
#pragma once

#include <span>

#include "files/new_scenario.h"
#include "model/scenario_records.h"

// One table each: old type to new type; an index outside the table gives its above-range value.
int equipmentMap691To1049(int type);
int equipmentFix1049(int type);
int equipmentMap1049To2018(int type);
int equipmentMap1219To2018(int type);
int equipmentMap2018ToCurrent(int type);

// Versions 57 to 63 lacked type 172: slots of types 172..434 gain one and the given pool
// entries of each force 172..433 move up by one.
void shiftEquipmentTypes(std::span<ReplacementNode> force1, std::span<ReplacementNode> force2);
// The fix-up of the 1,049-type catalogue on every unit slot and on the pools in memory.
void remapPre57Equipment();

// The whole renumbering of a file of `version` (below 102; later versions are left alone), with
// `zrvpNumbering` for the magics of the 1,049-type branch. `stored1` and `stored2` are the pool
// entries the file held for versions below 100 (placed here); versions 100 and 101 have placed
// theirs already. Units past `used` are blank and left alone.
void renumberOldEquipment(int version, bool zrvpNumbering, std::span<ReplacementNode> stored1,
                          std::span<ReplacementNode> stored2, const UsedRecords& used = kAllRecords);
