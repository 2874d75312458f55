// The global equipment and naval class tables, the flag labels and the validity test.
#include "equipment/equipment_record.h"

#include <array>
#include <functional>

EquipmentRecord equipmentTable[kEquipmentTableSize] = {};

const NavalClassRecord builtInNavalClasses[kBuiltInNavalClassCount] = {
    {"Riverine", 0.248817f, 0.155961f, 210, 0.248817f, 4200},
    {"Light", 0.248817f, 0.155961f, 210, 0.248817f, 4200},
    {"Medium", 0.114241f, 0.248594f, 160, 0.114241f, 4200},
    {"Heavy", 0.082939f, 0.051987f, 75, 0.082939f, 4200},
    {"Carrier", 0.2251f, 0.203395f, 93, 0.2251f, 4200},
    {"Embarked", 20.0f, 0.0f, 18, 20.0f, 4200},
};

// Written out (not copied from builtInNavalClasses) so that the table is constant-initialized and
// holds the built-in classes before any other start-up code runs.
NavalClassRecord navalClassTable[kNavalClassTableSize] = {
    {"Riverine", 0.248817f, 0.155961f, 210, 0.248817f, 4200},
    {"Light", 0.248817f, 0.155961f, 210, 0.248817f, 4200},
    {"Medium", 0.114241f, 0.248594f, 160, 0.114241f, 4200},
    {"Heavy", 0.082939f, 0.051987f, 75, 0.082939f, 4200},
    {"Carrier", 0.2251f, 0.203395f, 93, 0.2251f, 4200},
    {"Embarked", 20.0f, 0.0f, 18, 20.0f, 4200},
};

namespace {

constexpr std::array<std::string_view, kEquipmentFlagCount> kFlagNames = {
    "Invalid", "Armored", "Active Defender", "Reconnaissance",
    "Static", "Engineer", "Horse Movement", "Fixed",
    "Transport", "Slow Movement", "Motorized Movement", "Helicopter Movement",
    "High Altitude AA", "Long Range", "Light Naval", "Medium Naval",
    "Heavy Naval", "Carrier Naval", "Low Altitude Aircraft", "High Altitude Aircraft",
    "Amphibious", "Naval Aircraft", "Riverine Movement", "High/Low Altitude AA",
    "All Weather", "Anti-Shipping", "Fast Horse Movement", "Major Fording Support",
    "Rail Movement", "Anti-Shipping Only", "Slow Motorized Movement", "Fast Motorized Movement",
    "Composite Armor", "Laminate Armor", "NBC Protection", "Nuclear Capability",
    "Kinetic Anti-Armor", "Precision Guided Weapon", "In Flight Refueling", "Lightweight",
    "Airborne Movement Allowed", "Optics1", "Optics2", "Optics3",
    "Optics4", "Support", "Command", "Smoke",
    "Reactive Armor", "Police", "Light Transport Helicopter", "Medium Transport Helicopter",
    "Heavy Transport Helicopter", "Agile", "Roadbound", "Extended Range Fire",
    "Standoff Weapons", "Shock Cavalry", "Rail Repair", "Infantry",
    "Poor Geometry", "Fair Geometry", "Dual Purpose Missile", "Torpedo Bomber",
};

}  // namespace

std::string_view equipmentFlagName(int bit) {
    if (bit < 0 || bit >= kEquipmentFlagCount) {
        return {};
    }
    return kFlagNames[static_cast<std::size_t>(bit)];
}

bool equipmentRecordIsValid(const EquipmentRecord& record) {
    // std::less gives a total order even for pointers into different arrays, so a record that
    // does not belong to the table is rejected without undefined comparisons.
    const std::less<const EquipmentRecord*> before;
    const EquipmentRecord* first = &equipmentTable[0];
    const EquipmentRecord* end = &equipmentTable[kEquipmentTypeCount];
    if (before(&record, first) || !before(&record, end)) {
        return false;
    }
    return !hasEquipmentFlag(record, EquipmentFlag::Invalid);
}

bool equipmentIndexIsValid(int index) {
    if (index < 0 || index >= kEquipmentTypeCount) {
        return false;
    }
    return equipmentRecordIsValid(equipmentTable[index]);
}
