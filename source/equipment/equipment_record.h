// The equipment type record, its 64 flag bits, and the global equipment and naval class tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A reference to a slot of the game text table, held as the slot's number so that the record keeps
// its stored 156-byte layout on every machine. Slot 0 holds the program's version string and never
// names equipment, so 0 doubles as "no text".
using TextSlotRef = std::uint32_t;
inline constexpr TextSlotRef kNoTextSlot = 0;

inline constexpr int kEquipmentNameSize = 36;  // 35 bytes of UTF-8 and the terminator

// One equipment type. The layout is the stored form of scenario and saved-game files: 156 bytes,
// 32-bit little-endian fields packed in this order with no gaps.
//
// | offset | field                  | meaning                                                    |
// |--------|------------------------|------------------------------------------------------------|
// |      0 | nameText               | text slot of the localized name (built-in types only)      |
// |      4 | groupText              | text slot of the "Country - Date" group text               |
// |      8 | EQUIP1                 | silhouette, 0..278 (ICON_STRING_n)                          |
// |     12 | EQUIP2                 | 3D image, 0..386 (IMAGE_STRING_n)                           |
// |     16 | flagWord1              | flag bits 0..31, bytes FLAG0..FLAG3 from the lowest up     |
// |     20 | flagWord2              | flag bits 32..63, bytes FLAG4..FLAG7                       |
// |     24 | AT                     | anti-armour strength                                       |
// |     28 | AP                     | anti-personnel strength, scaled (editor and XML) scale     |
// |     32 | AA                     | anti-air strength                                          |
// |     36 | DF                     | defense strength, scaled scale                             |
// |     40 | ARTY_RNG               | bombardment range, km                                      |
// |     44 | EARLY_RNG              | early range, scaled scale                                  |
// |     48 | SAM_RNG                | anti-air range, km                                         |
// |     52 | NUKE                   | nuclear strength                                           |
// |     56 | VOL                    | volume, cubic metres                                       |
// |     60 | WEIGHT                 | weight, kg; for naval types 1..999 names a naval class      |
// |     64 | SHELL_W                | shell weight, kg                                           |
// |     68 | ARMOR                  | armour thickness, cm                                       |
// |     72 | NAME                   | inline name, NUL-terminated UTF-8                          |
// |    108 | COUNTRY                | inline group text, NUL-terminated UTF-8                    |
// |    144 | baseDefense            | DF before the armour rule (derived)                        |
// |    148 | effectiveAntiPersonnel | AP on the rules' unscaled scale (derived)                  |
// |    152 | effectiveDefense       | DF on the rules' unscaled scale (derived)                  |
struct EquipmentRecord {
    TextSlotRef nameText;
    TextSlotRef groupText;
    std::int32_t EQUIP1;
    std::int32_t EQUIP2;
    std::uint32_t flagWord1;
    std::uint32_t flagWord2;
    std::int32_t AT;
    std::int32_t AP;
    std::int32_t AA;
    std::int32_t DF;
    std::int32_t ARTY_RNG;
    std::int32_t EARLY_RNG;
    std::int32_t SAM_RNG;
    std::int32_t NUKE;
    std::int32_t VOL;
    std::int32_t WEIGHT;
    std::int32_t SHELL_W;
    std::int32_t ARMOR;
    char NAME[kEquipmentNameSize];
    char COUNTRY[kEquipmentNameSize];
    std::int32_t baseDefense;
    std::int32_t effectiveAntiPersonnel;
    std::int32_t effectiveDefense;
};

static_assert(sizeof(EquipmentRecord) == 156);
static_assert(offsetof(EquipmentRecord, nameText) == 0);
static_assert(offsetof(EquipmentRecord, groupText) == 4);
static_assert(offsetof(EquipmentRecord, EQUIP1) == 8);
static_assert(offsetof(EquipmentRecord, EQUIP2) == 12);
static_assert(offsetof(EquipmentRecord, flagWord1) == 16);
static_assert(offsetof(EquipmentRecord, flagWord2) == 20);
static_assert(offsetof(EquipmentRecord, AT) == 24);
static_assert(offsetof(EquipmentRecord, AP) == 28);
static_assert(offsetof(EquipmentRecord, AA) == 32);
static_assert(offsetof(EquipmentRecord, DF) == 36);
static_assert(offsetof(EquipmentRecord, ARTY_RNG) == 40);
static_assert(offsetof(EquipmentRecord, EARLY_RNG) == 44);
static_assert(offsetof(EquipmentRecord, SAM_RNG) == 48);
static_assert(offsetof(EquipmentRecord, NUKE) == 52);
static_assert(offsetof(EquipmentRecord, VOL) == 56);
static_assert(offsetof(EquipmentRecord, WEIGHT) == 60);
static_assert(offsetof(EquipmentRecord, SHELL_W) == 64);
static_assert(offsetof(EquipmentRecord, ARMOR) == 68);
static_assert(offsetof(EquipmentRecord, NAME) == 72);
static_assert(offsetof(EquipmentRecord, COUNTRY) == 108);
static_assert(offsetof(EquipmentRecord, baseDefense) == 144);
static_assert(offsetof(EquipmentRecord, effectiveAntiPersonnel) == 148);
static_assert(offsetof(EquipmentRecord, effectiveDefense) == 152);

// EQUIP1 and EQUIP2 index the silhouette and image name lists; files may hold any value, so
// every use tests the range first.
inline constexpr int kEquipmentSilhouetteCount = 279;  // ICON_STRING_0..278
inline constexpr int kEquipmentImageCount = 387;       // IMAGE_STRING_0..386
constexpr bool equipmentSilhouetteInRange(std::int32_t value) { return value >= 0 && value < kEquipmentSilhouetteCount; }
constexpr bool equipmentImageInRange(std::int32_t value) { return value >= 0 && value < kEquipmentImageCount; }

// The 64 characteristics, by bit number (the equipment editor's numbering). Bit n lies in flag
// byte FLAG(n / 8) with the value 1 << (n % 8); bits 0..31 are flagWord1, 32..63 flagWord2.
enum class EquipmentFlag : std::uint8_t {
    Invalid = 0,                    // FLAG0 1: category header, not a usable type
    Armored = 1,                    // FLAG0 2
    ActiveDefender = 2,             // FLAG0 4
    Reconnaissance = 3,             // FLAG0 8
    Static = 4,                     // FLAG0 16
    Engineer = 5,                   // FLAG0 32
    HorseMovement = 6,              // FLAG0 64
    Fixed = 7,                      // FLAG0 128
    Transport = 8,                  // FLAG1 1
    SlowMovement = 9,               // FLAG1 2
    MotorizedMovement = 10,         // FLAG1 4
    HelicopterMovement = 11,        // FLAG1 8
    HighAltitudeAA = 12,            // FLAG1 16
    LongRange = 13,                 // FLAG1 32
    LightNaval = 14,                // FLAG1 64
    MediumNaval = 15,               // FLAG1 128
    HeavyNaval = 16,                // FLAG2 1
    CarrierNaval = 17,              // FLAG2 2
    LowAltitudeAircraft = 18,       // FLAG2 4
    HighAltitudeAircraft = 19,      // FLAG2 8
    Amphibious = 20,                // FLAG2 16
    NavalAircraft = 21,             // FLAG2 32
    RiverineMovement = 22,          // FLAG2 64
    HighLowAltitudeAA = 23,         // FLAG2 128
    AllWeather = 24,                // FLAG3 1
    AntiShipping = 25,              // FLAG3 2
    FastHorseMovement = 26,         // FLAG3 4
    MajorFordingSupport = 27,       // FLAG3 8
    RailMovement = 28,              // FLAG3 16
    AntiShippingOnly = 29,          // FLAG3 32
    SlowMotorizedMovement = 30,     // FLAG3 64
    FastMotorizedMovement = 31,     // FLAG3 128
    CompositeArmor = 32,            // FLAG4 1
    LaminateArmor = 33,             // FLAG4 2
    NBCProtection = 34,             // FLAG4 4
    NuclearCapability = 35,         // FLAG4 8
    KineticAntiArmor = 36,          // FLAG4 16
    PrecisionGuidedWeapon = 37,     // FLAG4 32
    InFlightRefueling = 38,         // FLAG4 64
    Lightweight = 39,               // FLAG4 128
    AirborneMovementAllowed = 40,   // FLAG5 1
    Optics1 = 41,                   // FLAG5 2
    Optics2 = 42,                   // FLAG5 4
    Optics3 = 43,                   // FLAG5 8
    Optics4 = 44,                   // FLAG5 16
    Support = 45,                   // FLAG5 32
    Command = 46,                   // FLAG5 64
    Smoke = 47,                     // FLAG5 128
    ReactiveArmor = 48,             // FLAG6 1
    Police = 49,                    // FLAG6 2
    LightTransportHelicopter = 50,  // FLAG6 4
    MediumTransportHelicopter = 51, // FLAG6 8
    HeavyTransportHelicopter = 52,  // FLAG6 16
    Agile = 53,                     // FLAG6 32
    Roadbound = 54,                 // FLAG6 64
    ExtendedRangeFire = 55,         // FLAG6 128
    StandoffWeapons = 56,           // FLAG7 1
    ShockCavalry = 57,              // FLAG7 2
    RailRepair = 58,                // FLAG7 4
    Infantry = 59,                  // FLAG7 8
    PoorGeometry = 60,              // FLAG7 16
    FairGeometry = 61,              // FLAG7 32
    DualPurposeMissile = 62,        // FLAG7 64
    TorpedoBomber = 63,             // FLAG7 128
};

inline constexpr int kEquipmentFlagCount = 64;

// The bit as a mask over both flag words taken as one 64-bit value (flagWord2 high).
constexpr std::uint64_t equipmentFlagMask(EquipmentFlag flag) {
    return std::uint64_t{1} << static_cast<unsigned>(flag);
}

constexpr std::uint64_t equipmentFlags(const EquipmentRecord& record) {
    return (std::uint64_t{record.flagWord2} << 32) | record.flagWord1;
}

constexpr bool hasEquipmentFlag(const EquipmentRecord& record, EquipmentFlag flag) {
    return (equipmentFlags(record) & equipmentFlagMask(flag)) != 0;
}

constexpr void setEquipmentFlag(EquipmentRecord& record, EquipmentFlag flag, bool on) {
    std::uint64_t flags = equipmentFlags(record);
    flags = on ? (flags | equipmentFlagMask(flag)) : (flags & ~equipmentFlagMask(flag));
    record.flagWord1 = static_cast<std::uint32_t>(flags);
    record.flagWord2 = static_cast<std::uint32_t>(flags >> 32);
}

// Flag byte FLAG0..FLAG7 (`byteIndex` 0..7), as the units database XML numbers them; 0 outside.
constexpr std::uint8_t equipmentFlagByte(const EquipmentRecord& record, int byteIndex) {
    if (byteIndex < 0 || byteIndex >= 8) {
        return 0;
    }
    return static_cast<std::uint8_t>(equipmentFlags(record) >> (8 * byteIndex));
}

// The label under which the editor shows bit `bit` (0..63), such as "High/Low Altitude AA";
// empty outside that range.
std::string_view equipmentFlagName(int bit);

// Table sizes. The working table's records 0..4999 are equipment types; record 5000 is reset,
// stored and counted by the checksum with the rest but is never a type.
inline constexpr int kEquipmentTableSize = 5001;
inline constexpr int kEquipmentTypeCount = 5000;
inline constexpr int kDefaultEquipmentTableSize = 2100;

// The working table of the loaded scenario.
extern EquipmentRecord equipmentTable[kEquipmentTableSize];
// The built-in catalogue, constant and complete before main (generated from data/equipment).
extern const EquipmentRecord defaultEquipmentTable[kDefaultEquipmentTableSize];

// True when `record` is one of records 0..4999 of equipmentTable and is not Invalid (a category
// header). A record anywhere else (record 5000, a copy, the catalogue) is never a usable type.
bool equipmentRecordIsValid(const EquipmentRecord& record);
// The same test by index: false for any index outside 0..4999.
bool equipmentIndexIsValid(int index);

// One naval class: a name and five values that the naval rules read by class (56 bytes, the
// stored form of scenario files).
struct NavalClassRecord {
    char name[kEquipmentNameSize];
    float durability;
    float armor;
    std::int32_t agility;
    float accuracy;
    std::int32_t speed;
};

static_assert(sizeof(NavalClassRecord) == 56);
static_assert(offsetof(NavalClassRecord, durability) == 36);
static_assert(offsetof(NavalClassRecord, armor) == 40);
static_assert(offsetof(NavalClassRecord, agility) == 44);
static_assert(offsetof(NavalClassRecord, accuracy) == 48);
static_assert(offsetof(NavalClassRecord, speed) == 52);

inline constexpr int kNavalClassTableSize = 1000;
inline constexpr int kBuiltInNavalClassCount = 6;  // Riverine, Light, Medium, Heavy, Carrier, Embarked

// The naval classes; records 0..5 hold the built-in classes from program start.
extern NavalClassRecord navalClassTable[kNavalClassTableSize];
// The built-in classes as they stand at program start and after a naval reset.
extern const NavalClassRecord builtInNavalClasses[kBuiltInNavalClassCount];
