// Equipment as small block models: a recipe table maps each equipment or 3d picture name to a
// class, the class builds boxes (hull, turret, gun, wheels, people …) with proportions varied by
// the name, and two renderers draw them: a side view for the equipment icons and a lit view
// from above at six facings for the 3d figures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ModelClass : unsigned char {
    Crate, CommandGroup, LightTank, Tank, HeavyTank, AssaultGun, TankDestroyer, SpGun, TrackedApc, WheeledApc, Ifv,
    ArmouredCar, ScoutCar, Truck, Halftrack, Jeep, TowedGun, Howitzer, AaGun, Spaag, RocketLauncher,
    MissileLauncher, SamSite, EngineerVehicle, Infantry, Cavalry, Motorcycle, MachineGunTeam, Mortar,
    Locomotive, ArmouredTrain, RailwayGun, Aircraft, Biplane, Jet, Bomber, Helicopter, Ship, Boat, Carrier,
    Rifle, AssaultRifle, MachineGun, SubmachineGun, HorseTeam, SupportTroops, ManPortableSam, Atgm, Recoilless,
};

enum class PartRole : unsigned char { Body, Dark, Gun, Canvas, Skin, Cloth, Wood };

// A box: x along the model's length (front +x), y across (left +y), z up; units of about a
// metre.
struct ModelPart {
    float x0, x1, y0, y1, z0, z1;
    PartRole role;
};

struct EquipmentModel {
    ModelClass modelClass;
    std::vector<ModelPart> parts;
};

// The class of a name by the recipe table; a name no row matches stops the build.
ModelClass modelClassOf(std::string_view name);
std::string_view modelClassName(ModelClass c);
// The blocks of a class, proportions varied by `variation` (a hash of the name).
EquipmentModel buildModel(ModelClass c, std::uint32_t variation);
