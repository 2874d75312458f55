// The formation record as game files store it: 6,140 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// Fixes the byte layout of a formation and the limits and codes its users share. Records are kept
// in tables of 2,000 per force, and the "none" values 2000 and 99 are one past the last valid
// index. The assertions stop the build if a change to a field moves the stored layout.
constexpr int kFormationsPerForce = 2000;
constexpr int kNoFormation = 2000;
constexpr int kUnitsPerFormation = 32;
constexpr int kObjectiveTracks = 5;
constexpr int kObjectivesPerTrack = 99;
constexpr int kNoObjective = 99;

// Column and row must stay first and adjacent: objectiveIndexAt compares them as one 8-byte word,
// and trackHoldsPoint relies on three words per point.
struct Objective {
    std::int32_t column;  // 999 = empty
    std::int32_t row;
    std::int32_t value;
};
static_assert(sizeof(Objective) == 12);

// Formation orders codes.
enum FormationOrders : int {
    kOrdersDefend = 0,
    kOrdersAttack = 1,
    kOrdersSecure = 2,
    kOrdersScreen = 3,
    kOrdersStatic = 4,
    kOrdersWait = 5,
    kOrdersHold = 6,
    kOrdersDelay = 7,
    kOrdersIndependent = 8,
    kOrdersManual = 9,
    kOrdersAdvance = 10,
    kOrdersGarrison = 11,
    kOrdersRetreat = 12,
    kOrdersNone = 13,
};

struct FormationRecord {
    char name[17];
    std::uint8_t padding[3];
    // Slot 0 has a special role: sorting orders records by it, and findFreeFormation takes a
    // record as free when it holds no valid unit.
    std::int32_t units[kUnitsPerFormation];  // unit indexes; 20,000 = empty slot
    std::int32_t proficiency;
    std::int32_t supply;
    std::int32_t supportScope;               // 0 internal, 1 army, 2 force, 3 free
    std::int32_t state;                      // 1 ready, 2 reorganizing, 3 in reserve until untilTurn
    // Going from Attack (1) to Defend (0) stores 0x00010000.
    std::uint32_t orders;                    // low half current orders, high half previous
    std::int32_t emphasis;
    std::int32_t untilTurn;
    Objective objectives[kObjectiveTracks][kObjectivesPerTrack];
    std::int32_t reserved[6];
};
static_assert(sizeof(FormationRecord) == 6140);
static_assert(offsetof(FormationRecord, units) == 20);
static_assert(offsetof(FormationRecord, proficiency) == 148);
static_assert(offsetof(FormationRecord, supportScope) == 156);
static_assert(offsetof(FormationRecord, state) == 160);
static_assert(offsetof(FormationRecord, orders) == 164);
static_assert(offsetof(FormationRecord, emphasis) == 168);
static_assert(offsetof(FormationRecord, untilTurn) == 172);
static_assert(offsetof(FormationRecord, objectives) == 176);
// One track takes 99 * 12 = 1,188 bytes.
static_assert(offsetof(FormationRecord, objectives[1][0]) == 176 + 1188);
static_assert(offsetof(FormationRecord, reserved) == 6116);
