// The unit record as game files store it, with the index and status conventions of the unit table.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "records are stored and read byte for byte in little-endian order");

constexpr int kUnitsPerForce = 10000;
constexpr int kUnitCount = 2 * kUnitsPerForce;  // both forces
constexpr int kNoUnit = 20000;                  // index of the null unit: no unit
constexpr int kOffMap = 999;                    // column or row of a unit that is not on the map
constexpr int kSlotsPerUnit = 24;
constexpr int kUnitNameSize = 17;               // 16 characters and the terminator

// One equipment entry of a unit.
struct EquipmentSlot {
    std::int32_t type;    // index into the equipment table
    std::int32_t number;  // items on hand
    std::int32_t max;     // authorized items
    std::int32_t damage;  // damaged items
};
static_assert(sizeof(EquipmentSlot) == 16);

// One unit, 500 bytes. Every field is a little-endian 32-bit integer after the name.
struct CUnitType {
    char name[kUnitNameSize];
    std::uint8_t padding[3];
    EquipmentSlot slots[kSlotsPerUnit];
    std::uint32_t characteristics;
    std::int32_t iconId;            // icon type + 128 * colour index
    std::int32_t secondaryIconId;   // -1 = none
    std::int32_t size;              // 0 Section .. 11 Supreme Command
    std::int32_t movementLeft;      // in road-cost units
    std::int32_t proficiency;
    std::int32_t readiness;
    std::int32_t supply;
    std::uint32_t cycleLink;        // low 31 bits a unit index, bit 31 set aside
    std::int32_t next;              // next unit of the same hex stack
    std::int32_t column;
    std::int32_t row;
    std::uint32_t status;           // low half current status, high half previous status
    std::int32_t entry;
    std::int32_t targetColumn;
    std::int32_t targetRow;
    std::int32_t emphasis;
    std::int32_t fullMovement;      // in road-cost units
    std::int32_t parent;
    std::int32_t liftUsed;
    std::int32_t transportPercent;
    std::int32_t replacementPriority;
    std::int32_t maxRange;          // -1 = no cap
    std::uint32_t characteristics2;
};

static_assert(sizeof(CUnitType) == 500);
static_assert(offsetof(CUnitType, slots) == 20);
static_assert(offsetof(CUnitType, characteristics) == 404);
static_assert(offsetof(CUnitType, iconId) == 408);
static_assert(offsetof(CUnitType, secondaryIconId) == 412);
static_assert(offsetof(CUnitType, size) == 416);
static_assert(offsetof(CUnitType, movementLeft) == 420);
static_assert(offsetof(CUnitType, proficiency) == 424);
static_assert(offsetof(CUnitType, readiness) == 428);
static_assert(offsetof(CUnitType, supply) == 432);
static_assert(offsetof(CUnitType, cycleLink) == 436);
static_assert(offsetof(CUnitType, next) == 440);
static_assert(offsetof(CUnitType, column) == 444);
static_assert(offsetof(CUnitType, row) == 448);
static_assert(offsetof(CUnitType, status) == 452);
static_assert(offsetof(CUnitType, entry) == 456);
static_assert(offsetof(CUnitType, targetColumn) == 460);
static_assert(offsetof(CUnitType, targetRow) == 464);
static_assert(offsetof(CUnitType, emphasis) == 468);
static_assert(offsetof(CUnitType, fullMovement) == 472);
static_assert(offsetof(CUnitType, parent) == 476);
static_assert(offsetof(CUnitType, liftUsed) == 480);
static_assert(offsetof(CUnitType, transportPercent) == 484);
static_assert(offsetof(CUnitType, replacementPriority) == 488);
static_assert(offsetof(CUnitType, maxRange) == 492);
static_assert(offsetof(CUnitType, characteristics2) == 496);

// Loss tolerance of a unit or formation, stepped Minimize, Limit, Ignore, Minimize; a value out
// of range (from a file) starts again at Minimize.
constexpr int nextEmphasis(int emphasis) { return emphasis >= 0 && emphasis < 2 ? emphasis + 1 : 0; }

// Characteristics bits.
constexpr std::uint32_t kCharVeteran = 0x1;
constexpr std::uint32_t kCharCommitted = 0x4;
constexpr std::uint32_t kCharInSupply = 0x8;
constexpr std::uint32_t kCharHeldOutOfPlay = 0x800;
constexpr std::uint32_t kCharWithdrawnKeepingEquipment = 0x80000;
constexpr std::uint32_t kCharRebuilt = 0x10000000;
// Reconstitution at the formation's fixed hex, its first objective (unless withdrawn below).
constexpr std::uint32_t kCharFixedReconstitution = 0x20000000;
// Also "not reconstituted": a withdrawn unit is never rebuilt.
constexpr std::uint32_t kCharWithdrawn = 0x80000000;
// The XML reader keeps only these bits of the characteristics word.
constexpr std::uint32_t kCharXmlMask = 0xA007E801;

// Characteristics 2: the air mission marks.
constexpr std::uint32_t kChar2Interdiction = 0x1000000;
constexpr std::uint32_t kChar2AirSuperiority = 0x2000000;
constexpr std::uint32_t kChar2CombatSupport = 0x4000000;
constexpr std::uint32_t kChar2SeaInterdiction = 0x8000000;
constexpr std::uint32_t kChar2AirMissions = 0xF000000;

// Cycle link bit: the player has set the unit aside.
constexpr std::uint32_t kCycleSetAside = 0x80000000;

// Unit status codes (low half of the status word).
enum UnitStatus : int {
    kStatusNotDeployed = 0,
    kStatusArrivingOnTurn = 1,
    kStatusArrivingByEvent = 2,
    kStatusDefending = 3,
    kStatusEntrenched = 4,
    kStatusFortified = 5,
    kStatusTacticalReserve = 6,
    kStatusLocalReserve = 7,
    kStatusMobile = 8,
    kStatusMoving = 9,
    kStatusAttack = 10,
    kStatusLimitedAttack = 11,
    kStatusRetreated = 12,
    kStatusRouted = 13,
    kStatusAdvanced = 14,
    kStatusWithdrawn = 15,
    kStatusExited = 16,
    kStatusEmbarked = 17,
    kStatusEliminated = 18,
    kStatusTacticalReserveCommitted = 19,
    kStatusLocalReserveCommitted = 20,
    kStatusOnTrain = 21,
    kStatusAirTransported = 22,
    kStatusAtSea = 23,
    kStatusDivided = 24,
    kStatusNuclearAttack = 25,
    kStatusHelicopterLifted = 26,
    kStatusBridgeAttack = 27,
    kStatusAirfieldAttack = 28,
    kStatusReorganizing = 29,
    kStatusPortAttack = 30,
};
constexpr int kLastUnitStatus = 30;

// Default icons of a new unit: infantry, colour 0 for force 1 and colour 5 for force 2.
constexpr std::int32_t kForceDefaultIcon[2] = {10, 10 + 128 * 5};
