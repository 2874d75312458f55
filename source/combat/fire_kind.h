// The kinds of fire that wear units down, and the flags that fire and battles set on units.
#pragma once

#include <cstdint>
#include <string_view>

// What a shot is: the same numbers serve the attrition, the morale check and the single shots.
enum FireKind : int {
    kFireAntiArmour = 0,
    kFireAntiPersonnel = 1,
    kFireAntiAirHigh = 2,
    kFireAntiAirLow = 3,
    kFireBombardment = 6,   // nuclear strikes arrive at the single shots as this kind
    kFireAirCombat = 14,    // air-to-air, and bombardment of aircraft standing on land
    kFireNuclear = 20,
};

// "anti-armor", "anti-personnel", "anti-air high", "anti-air low", "bombardment", "nuke", or
// "other" for any other value.
std::string_view fireKindLabel(int kind);

// Characteristics bits that combat sets and reads.
constexpr std::uint32_t kCharProficiencyVaried = 0x1;        // varied once in battle
constexpr std::uint32_t kCharLostEmbarkMovement = 0x4;       // left a train under fire
constexpr std::uint32_t kCharFiredInOpening = 0x400;
constexpr std::uint32_t kCharEngaged = 0x200000;             // also exempts from marking again
constexpr std::uint32_t kCharDemoralized = 0x400000;         // also halves combat support reaction
constexpr std::uint32_t kCharEngagedShown = 0x800000;
constexpr std::uint32_t kCharBreaksUp = 0x8000000;           // breaks up instead of routing twice
constexpr std::uint32_t kCharAntiArmourCounted = 0x40000000;

// The six attack-direction bits, one per hexside, in the order around the hex; the opposite of
// the bit at index i is the bit at index (i + 3) % 6.
constexpr std::uint32_t kAttackDirectionBits[6] = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200};
constexpr std::uint32_t kAllAttackDirections = 0x3F0;
