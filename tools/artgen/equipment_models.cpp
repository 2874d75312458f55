// The recipe table from names to classes, and the block models of each class.
#include "equipment_models.h"

#include <algorithm>

#include "art_canvas.h"

namespace {

using C = ModelClass;

struct NameRule {
    std::string_view keyword;  // found anywhere in the name, case as written
    ModelClass modelClass;
};

// First matching row wins, so specific words come before general ones.
constexpr NameRule kRules[] = {
    // Placeholders: a crated load.
    {"Silhouette", C::Crate}, {"Spare Equipment", C::Crate}, {"Not Used", C::Crate}, {"3D Image", C::Crate},
    {"Default Image", C::Crate},
    {"Support & Command", C::CommandGroup}, {"Support Troops", C::SupportTroops},
    // Small arms and teams.
    {"Assault Rifle", C::AssaultRifle}, {"Submachine", C::SubmachineGun}, {"Jeep Recoilless", C::Jeep},
    {"Recoilless", C::Recoilless}, {"Rifle", C::Rifle}, {"Man-Portable", C::ManPortableSam},
    {"Quad AAMG", C::Spaag}, {"Machine Gun", C::MachineGun}, {"SP Mortar", C::SpGun}, {"Mortar", C::Mortar},
    {"Infantry", C::Infantry}, {"Engineers", C::Infantry}, {"Cavalry", C::Cavalry}, {"Motorcycle", C::Motorcycle},
    {"Horse Team", C::HorseTeam},
    // Aircraft, helicopters, ships and trains.
    {"Helicopter", C::Helicopter}, {"Cobra", C::Helicopter}, {"Hind", C::Helicopter}, {"Kiowa", C::Helicopter},
    {"Gunship", C::Bomber}, {"Biplane", C::Biplane}, {"Bomber", C::Bomber}, {"Lancer", C::Bomber},
    {"Stratofortress", C::Bomber}, {"Bear", C::Bomber}, {"Spirit", C::Bomber}, {"Nighthawk", C::Jet},
    {"Jet", C::Jet}, {"F-1", C::Jet}, {"F-2", C::Jet}, {"Rafale", C::Jet}, {"Harrier", C::Jet},
    {"Vautour", C::Jet}, {"Thunderbolt", C::Jet}, {"Aircraft Carrier", C::Carrier}, {"Aircraft", C::Aircraft},
    {"A-9 Cruiser", C::Tank}, {"A-1", C::Tank},  // cruiser tanks, not ships
    {"Ship", C::Ship}, {"Destroyer", C::Ship}, {"Cruiser", C::Ship}, {"Battleship", C::Ship}, {"Frigate", C::Ship},
    {"River Boat", C::Boat}, {"ferry", C::Boat}, {"Railway Gun", C::RailwayGun}, {"Armored Train", C::ArmouredTrain},
    {"Locomotive", C::Locomotive},
    // Missiles and rockets.
    {"SAM Site", C::SamSite}, {"SA-2", C::SamSite}, {"SPSAM", C::MissileLauncher}, {"SAM", C::MissileLauncher},
    {"ATGM", C::Atgm}, {"Swatter", C::Atgm}, {"ITOW", C::MissileLauncher}, {"Missile", C::MissileLauncher},
    {"Rocket", C::RocketLauncher}, {"MRL", C::RocketLauncher}, {"Jagdpanzer Rakete", C::MissileLauncher},
    // Anti-aircraft.
    {"SPAAG", C::Spaag}, {"SPAAMG", C::Spaag}, {"Crusader SPAAG", C::Spaag}, {"AA Gun", C::AaGun},
    // Self-propelled and anti-tank guns.
    {"Halftrack SPAT", C::Halftrack}, {"Truck SPAT", C::Truck}, {"SPAT", C::TankDestroyer},
    {"SP Gun", C::SpGun}, {"SP Mortar", C::SpGun}, {"2S7", C::SpGun}, {"PzH", C::SpGun}, {"Koksan", C::SpGun},
    {"Wheeled 105mm", C::ArmouredCar}, {"Wespe", C::SpGun}, {"Geschützwagen", C::SpGun}, {"auf 38H", C::SpGun},
    {"Sturmgeschütz", C::AssaultGun}, {"Sturmmörser", C::AssaultGun}, {"Brummbär", C::AssaultGun},
    {"Zrínyi", C::AssaultGun}, {"ISU", C::AssaultGun}, {"SU-", C::AssaultGun}, {"S-103", C::AssaultGun},
    {"Hetzer", C::TankDestroyer}, {"Jagd", C::TankDestroyer}, {"Marder", C::TankDestroyer},
    {"Elefant", C::TankDestroyer}, {"Nashorn", C::TankDestroyer}, {"M10", C::TankDestroyer},
    {"Hellcat", C::TankDestroyer}, {"ASU", C::TankDestroyer}, {"ZIS-30", C::TankDestroyer},
    {"IT-1", C::TankDestroyer}, {"Ontos", C::TankDestroyer}, {"Type 60", C::TankDestroyer},
    {"TACAM", C::TankDestroyer}, {"Ikv", C::TankDestroyer}, {"Kürassier", C::LightTank},
    {"AT Gun", C::TowedGun}, {"Howitzer", C::Howitzer}, {"Gun", C::TowedGun},
    // Engineers.
    {"AVRE", C::EngineerVehicle}, {"Engineer", C::EngineerVehicle}, {"Bridge", C::EngineerVehicle},
    // Carriers, cars and trucks.
    {"Halftrack", C::Halftrack}, {"SdKfz 251", C::Halftrack}, {"SdKfz 135", C::Halftrack},
    {"Truck", C::Truck}, {"Armored Truck", C::Truck}, {"Jeep", C::Jeep}, {"Tracteur", C::TrackedApc},
    {"Light Carrier", C::TrackedApc}, {"Tracked Carrier", C::TrackedApc}, {"Bv 20", C::TrackedApc},
    {"IFV", C::Ifv}, {"BMP", C::Ifv}, {"BMD", C::Ifv}, {"BRM", C::Ifv}, {"Warrior", C::Ifv}, {"CV 90", C::Ifv},
    {"ASCOD", C::Ifv}, {"Marder", C::Ifv}, {"AMX-10", C::Ifv}, {"AMX VCI", C::TrackedApc}, {"M-60PB", C::WheeledApc},
    {"Wheeled APC", C::WheeledApc}, {"Wheeled Armored", C::WheeledApc}, {"Urutu", C::WheeledApc},
    {"Ratel", C::WheeledApc}, {"WZ 551", C::WheeledApc}, {"LAV", C::WheeledApc}, {"Pandur", C::WheeledApc},
    {"Walid", C::WheeledApc}, {"BTR", C::WheeledApc}, {"OT-810", C::Halftrack}, {"MTLB", C::TrackedApc},
    {"Type 531", C::TrackedApc}, {"FV438", C::MissileLauncher}, {"LVT", C::TrackedApc}, {"APC", C::TrackedApc},
    {"Spartan", C::TrackedApc}, {"Wiesel", C::TrackedApc}, {"Tracked Scout", C::LightTank},
    {"Scout Car", C::ScoutCar}, {"Scout", C::ScoutCar}, {"Recon", C::ScoutCar}, {"Luchs", C::ArmouredCar},
    {"Armored Car", C::ArmouredCar}, {"Armoured Car", C::ArmouredCar}, {"BA-10", C::ArmouredCar},
    {"Fire Support", C::ArmouredCar}, {"SdKfz 22", C::ScoutCar}, {"SdKfz 23", C::ArmouredCar},
    {"SdKfz 234", C::ArmouredCar}, {"Panhard", C::ArmouredCar}, {"AMR", C::LightTank}, {"AMC", C::LightTank},
    {"EBR", C::ArmouredCar}, {"ERC", C::ArmouredCar}, {"AML", C::ArmouredCar}, {"BRDM", C::ScoutCar},
    {"Autoblindata", C::ArmouredCar}, {"Csaba", C::ArmouredCar}, {"Daimler", C::ScoutCar}, {"Morris", C::ArmouredCar},
    {"Saladin", C::ArmouredCar}, {"Rooikat", C::ArmouredCar}, {"Centauro", C::ArmouredCar}, {"VBC", C::ArmouredCar},
    {"Fox", C::ArmouredCar}, {"Saber", C::ArmouredCar}, {"VEC", C::ArmouredCar}, {"Type 87", C::ArmouredCar},
    // Tanks by weight.
    {"Tiger", C::HeavyTank}, {"IS-", C::HeavyTank}, {"KV", C::HeavyTank}, {"T-10", C::HeavyTank},
    {"T-35", C::HeavyTank}, {"Char 2C", C::HeavyTank}, {"Char B1", C::HeavyTank}, {"M103", C::HeavyTank},
    {"Elefant", C::HeavyTank}, {"Churchill", C::HeavyTank}, {"ARL", C::HeavyTank}, {"Maus", C::HeavyTank},
    {"PzKpfw IV", C::Tank}, {"PzKpfw III", C::Tank}, {"PzKpfw II", C::LightTank}, {"PzKpfw I", C::LightTank},
    {"Light", C::LightTank}, {"Tankette", C::LightTank}, {"TK", C::LightTank},
    {"T-37", C::LightTank}, {"T-2", C::LightTank}, {"T-40", C::LightTank}, {"T-60", C::LightTank},
    {"FT-17", C::LightTank}, {"Renault", C::LightTank}, {"Hotchkiss", C::LightTank}, {"FCM", C::LightTank},
    {"Tetrarch", C::LightTank}, {"Locust", C::LightTank}, {"Stuart", C::LightTank}, {"M2A4", C::LightTank},
    {"Toldi", C::LightTank}, {"L6", C::LightTank}, {"M11", C::LightTank}, {"Type 95", C::LightTank},
    {"Ka-Mi", C::LightTank}, {"Chaffee", C::LightTank}, {"Walker", C::LightTank}, {"Scorpion", C::LightTank},
    {"Scimitar", C::LightTank}, {"Sheridan", C::LightTank}, {"AMX-13", C::LightTank}, {"T8", C::LightTank},
    {"Vickers", C::LightTank}, {"Mk-VI", C::LightTank}, {"Matilda I", C::LightTank}, {"Nimród", C::Spaag},
    {"Bernardini", C::Tank}, {"Tank", C::Tank}, {"PzKpfw", C::Tank}, {"Panther", C::Tank}, {"T-", C::Tank},
    {"M4", C::Tank}, {"M3", C::Tank}, {"M2", C::Tank}, {"M1", C::Tank}, {"M2", C::Tank}, {"M6", C::Tank},
    {"Patton", C::Tank}, {"Pershing", C::Tank}, {"Leopard", C::Tank}, {"Chieftain", C::Tank},
    {"Centurian", C::Tank}, {"Centurion", C::Tank}, {"Challenger", C::Tank}, {"Leclerc", C::Tank},
    {"Ariete", C::Tank}, {"Abrams", C::Tank}, {"AMX", C::Tank}, {"Somua", C::Tank}, {"Char", C::Tank},
    {"Schneider", C::AssaultGun}, {"St. Chamond", C::AssaultGun}, {"Mk", C::Tank}, {"A-9", C::Tank},
    {"A-1", C::Tank}, {"Cruiser", C::Tank}, {"Crusader", C::Tank}, {"Valentine", C::Tank}, {"Matilda", C::Tank},
    {"Turán", C::Tank}, {"Tipo", C::Tank}, {"M13", C::Tank}, {"Type", C::Tank}, {"TAM", C::Tank},
    {"Pz 61", C::Tank}, {"NATO MBT", C::Tank}, {"BT-", C::LightTank}, {"StPzw", C::HeavyTank},
    {"Various", C::ArmouredCar},
};

// Indexed by the enumerator's value in modelClassName, so the names must stand in the order of
// ModelClass; a class inserted there needs its name at the same place here.
std::string_view kClassNames[] = {
    "crate", "command group", "light tank", "tank", "heavy tank", "assault gun", "tank destroyer", "SP gun",
    "tracked APC", "wheeled APC", "IFV", "armoured car", "scout car", "truck", "halftrack", "jeep", "towed gun",
    "howitzer", "AA gun", "SPAAG", "rocket launcher", "missile launcher", "SAM site", "engineer vehicle",
    "infantry", "cavalry", "motorcycle", "machine-gun team", "mortar", "locomotive", "armoured train",
    "railway gun", "aircraft", "biplane", "jet", "bomber", "helicopter", "ship", "boat", "carrier", "rifle",
    "assault rifle", "machine gun", "submachine gun", "horse team", "support troops", "man-portable SAM", "ATGM",
    "recoilless rifle",
};

// A value between lo and hi, from bits of the variation.
float vary(std::uint32_t v, int slot, float lo, float hi)
{
    // The slot separates the draws of one model: the same v and slot give the same value again,
    // and adding or dropping a draw leaves the other slots unchanged. A fraction of 0.5 between
    // 5.2 and 6.6 gives 5.9.
    return lo + (hi - lo) * unitFloat(hashMix(v, std::uint32_t(slot) + 77u));
}

using R = PartRole;

// Collects a model's blocks in the order they are pushed. x runs forward, y across and z up from
// the ground at 0. Order matters beyond the helpers: some recipes in buildModel reach back to the
// last parts pushed and move or remove them.
struct Builder {
    std::vector<ModelPart> parts;
    void box(float x0, float x1, float halfWidth, float z0, float z1, R role, float yCentre = 0)
    {
        // The width is given as a half width about yCentre: half width 0.45 at centre 1.05 spans y
        // from 0.6 to 1.5.
        parts.push_back({x0, x1, yCentre - halfWidth, yCentre + halfWidth, z0, z1, role});
    }
    // Two track runs along the hull.
    // Two track runs along the hull, with road wheels showing on their outer faces.
    void tracks(float length, float halfWidth, float height)
    {
        // Each run is set in by its own half width, so its outer face lies exactly at halfWidth,
        // where the road wheels are attached.
        box(-length / 2, length / 2, 0.45f, 0.0f, height, R::Dark, halfWidth - 0.45f);
        box(-length / 2, length / 2, 0.45f, 0.0f, height, R::Dark, -(halfWidth - 0.45f));
        // At least three wheels, otherwise one for every full 1.1 of length: a length of 6.0 gives
        // five. Their size is capped at length / (wheels + 1), here 1.0, which is less than their
        // spacing of 1.2, so neighbours do not touch.
        const int wheels = std::max(3, int(length / 1.1f));
        const float wheel = std::min(height * 0.6f, length / (wheels + 1.0f));
        for (int w = 0; w < wheels; ++w) {
            const float x = -length / 2 + length * (w + 0.5f) / wheels;
            // The wheels are slabs 0.04 thick laid on the outside of the track faces; placed
            // within the track boxes they would be hidden. The sides are written out separately to
            // keep y0 below y1 on both.
            for (float side : {1.0f, -1.0f})
                parts.push_back({x - wheel / 2, x + wheel / 2, side > 0 ? halfWidth : -halfWidth - 0.04f,
                                 side > 0 ? halfWidth + 0.04f : -halfWidth, height * 0.15f, height * 0.15f + wheel,
                                 R::Gun});
        }
    }
    void wheels(float length, float halfWidth, int axles, float radius = 0.5f)
    {
        for (int a = 0; a < axles; ++a) {
            // The first and last axles sit 0.7 in from the ends: length 6.0 with three axles gives
            // x = -2.3, 0 and 2.3. A single axle takes the fraction 0.5, which avoids dividing by
            // zero and puts it at x = 0 whatever the length.
            const float x = -length / 2 + 0.7f + (length - 1.4f) * (axles == 1 ? 0.5f : float(a) / (axles - 1));
            // Each axle pushes exactly two boxes, so after the call the last two parts are the
            // wheels of the last axle. The half-track recipe depends on this.
            box(x - radius, x + radius, 0.25f, 0.0f, 2 * radius, R::Dark, halfWidth - 0.25f);
            box(x - radius, x + radius, 0.25f, 0.0f, 2 * radius, R::Dark, -(halfWidth - 0.25f));
        }
    }
    // A gun pointing forward from (x, z).
    void gun(float x, float z, float length, float thickness = 0.18f, float yCentre = 0)
    {
        // The thickness counts to each side of the axis, so 0.1 makes a barrel 0.2 across. x is
        // the breech end and x + length the muzzle.
        box(x, x + length, thickness, z - thickness, z + thickness, R::Gun, yCentre);
    }
    // A standing figure at (x, y).
    void person(float x, float y, float height = 1.75f)
    {
        // Legs, torso and head are stacked at fixed shares of the height: at 1.75 the legs end at
        // 0.84 and the torso at about 1.49. The feet stand at z = 0, so a crewman in a vehicle is
        // given a height that lifts his upper body out of the hull.
        box(x - 0.15f, x + 0.15f, 0.2f, 0.0f, height * 0.48f, R::Cloth, y);
        box(x - 0.2f, x + 0.2f, 0.26f, height * 0.48f, height * 0.85f, R::Body, y);
        box(x - 0.12f, x + 0.12f, 0.12f, height * 0.85f, height, R::Skin, y);
    }
    void horse(float x, float y)
    {
        box(x - 1.0f, x + 0.9f, 0.3f, 0.8f, 1.5f, R::Wood, y);
        box(x + 0.7f, x + 1.3f, 0.18f, 1.3f, 2.0f, R::Wood, y);
        // One block serves for each pair of legs, front and hind. It reaches 0.85, just into the
        // body that starts at 0.8, so no gap shows.
        for (float lx : {x - 0.8f, x + 0.6f})
            box(lx - 0.1f, lx + 0.1f, 0.25f, 0.0f, 0.85f, R::Dark, y);
    }
};

// Shared by the three tank weights and the engineer vehicle. The weight scales the hull's length,
// width and height, so a light tank at 0.75 is 3.9 to 4.95 long and a heavy one at 1.2 is 6.24 to
// 7.92.
void tank(Builder& b, std::uint32_t v, float weight)
{
    const float length = vary(v, 1, 5.2f, 6.6f) * weight, half = vary(v, 2, 1.3f, 1.7f) * weight;
    const float hull = vary(v, 3, 1.1f, 1.4f) * weight;
    b.tracks(length, half, hull * 0.75f);
    b.box(-length / 2 + 0.2f, length / 2 - 0.1f, half - 0.5f, 0.5f, hull, R::Body);
    // The full-width deck starts at 0.7 of the hull height while the tracks end at 0.75, so it
    // caps them without a gap; the narrower box before it fills the space between the runs.
    b.box(-length / 2 + 0.4f, length / 2 - 0.6f, half, hull * 0.7f, hull, R::Body);
    // The turret's length is a share of the hull length, which already includes the weight, so it
    // is not multiplied by the weight again.
    const float turret = vary(v, 4, 0.28f, 0.42f) * length, tx = vary(v, 5, -0.6f, 0.4f);
    b.box(tx - turret / 2, tx + turret / 2, half * vary(v, 6, 0.55f, 0.75f), hull, hull + vary(v, 7, 0.6f, 0.9f) * weight,
          R::Body);
    // The gun must stay the last part pushed, because the engineer vehicle removes it with
    // pop_back. It starts at the turret's front face and is 0.35 to 0.75 of the hull length: 2.1
    // to 4.5 on a hull of 6.0.
    b.gun(tx + turret / 2, hull + 0.45f * weight, vary(v, 8, 0.35f, 0.75f) * length, 0.12f * weight + 0.06f);
}

}  // namespace

// Scans the rules from the top and takes the first keyword contained in the name. "PzKpfw III"
// also contains "PzKpfw II", so the longer keyword has to stand earlier or the tank would come out
// as a light one. A new row can therefore change names that matched a later row before.
ModelClass modelClassOf(std::string_view name)
{
    for (const NameRule& rule : kRules)
        if (name.find(rule.keyword) != std::string_view::npos)
            return rule.modelClass;
    // There is no default class: an empty name, or one without a keyword, ends in this error, so a
    // new kind of name needs a row in the table.
    throw ArtError("no drawing recipe for the name \"" + std::string(name) + "\"");
}

// The index is not checked, so c must be an enumerator with an entry in the table. The view points
// at a string literal and stays valid for the whole run.
std::string_view modelClassName(ModelClass c) { return kClassNames[size_t(c)]; }

// Builds the blocks of a class with its front towards positive x; v is the variation from which
// the dimensions and some options are drawn, so the same class and v give the same model.
// Footprints need not be centred, since drawFigure shifts them about their middle and sideView
// places the picture by its bounds.
EquipmentModel buildModel(ModelClass c, std::uint32_t v)
{
    Builder b;
    // There is no default case, so a class without a recipe here would return a model with no
    // parts.
    switch (c) {
    case C::Crate:
        // A small tracked carrier with a crated load.
        b.tracks(4.0f, 1.2f, 0.7f);
        // The carrier shows only on the 3d figures: drawEquipmentSheet replaces these parts with a
        // crate alone.
        b.box(-2.0f, 2.0f, 0.9f, 0.4f, 1.0f, R::Body);
        b.box(-1.6f, 1.0f, 0.8f, 1.0f, 2.0f, R::Wood);
        // The band stands 0.02 out from the crate's sides (0.82 against 0.80), or it would be
        // buried in the wood. Its ends lie inside the crate, so it shows on the two long sides
        // only.
        b.box(-1.5f, 0.9f, 0.82f, 1.45f, 1.55f, R::Dark);
        break;
    case C::CommandGroup:
        b.box(-1.6f, 0.6f, 1.1f, 0.0f, 1.6f, R::Canvas);
        b.box(-1.4f, 0.4f, 0.5f, 1.6f, 2.2f, R::Canvas);
        b.box(1.4f, 1.5f, 0.05f, 0.0f, 3.2f, R::Wood);
        // The cloth begins at x = 1.5, the pole's front face, and ends 0.1 below the pole's top.
        b.box(1.5f, 2.3f, 0.04f, 2.6f, 3.1f, R::Cloth);
        b.person(1.0f, 1.2f);
        b.person(2.2f, -0.8f);
        b.person(-0.2f, -1.6f);
        break;
    case C::LightTank: tank(b, v, 0.75f); break;
    case C::Tank: tank(b, v, 1.0f); break;
    case C::HeavyTank: tank(b, v, 1.2f); break;
    case C::AssaultGun:
    case C::TankDestroyer:
    case C::SpGun: {
        // These three share a hull with a fixed superstructure in place of a turret; the class
        // decides where it stands, how high it is and how long the gun is.
        const float length = vary(v, 1, 5.5f, 7.0f), half = vary(v, 2, 1.3f, 1.6f), hull = vary(v, 3, 1.0f, 1.3f);
        b.tracks(length, half, hull * 0.75f);
        b.box(-length / 2, length / 2, half - 0.3f, 0.5f, hull, R::Body);
        const bool rear = c == C::SpGun;
        // On a hull of 6.0 the SP gun's superstructure runs from -3.0 to 0.6, at the rear, and
        // that of the other two from -1.2 to 2.1, towards the front.
        const float x0 = rear ? -length / 2 : -length * 0.2f, x1 = rear ? length * 0.1f : length * 0.35f;
        const float top = hull + (c == C::TankDestroyer ? 0.7f : 1.0f);
        b.box(x0, x1, half - 0.35f, hull, top, R::Body);
        // The barrel starts at the superstructure's front face, 0.35 below its roof. The
        // destroyer's is 1.4 times as long, 1.68 to 4.48 instead of 1.2 to 3.2.
        b.gun(x1, top - 0.35f, vary(v, 4, 1.2f, 3.2f) * (c == C::TankDestroyer ? 1.4f : 1.0f),
              c == C::SpGun ? 0.22f : 0.15f);
        break;
    }
    case C::TrackedApc:
    case C::Ifv: {
        const float length = vary(v, 1, 5.0f, 6.5f), half = vary(v, 2, 1.3f, 1.5f), hull = vary(v, 3, 1.7f, 2.1f);
        b.tracks(length, half, 0.9f);
        b.box(-length / 2, length / 2 - 0.2f, half - 0.25f, 0.5f, hull, R::Body);
        // The nose is 0.5 lower than the hull and overlaps it: at length 6.0 the hull ends at 2.8
        // and the nose runs from 1.8 to 3.2, which gives a stepped front.
        b.box(length / 2 - 1.2f, length / 2 + 0.2f, half - 0.25f, 0.5f, hull - 0.5f, R::Body);
        // Only the IFV has a turret and gun, which is all that sets its recipe apart from the
        // tracked APC's.
        if (c == C::Ifv) {
            b.box(-0.6f, 0.6f, 0.6f, hull, hull + 0.55f, R::Body);
            b.gun(0.6f, hull + 0.3f, vary(v, 4, 1.0f, 2.0f), 0.08f);
        }
        break;
    }
    case C::WheeledApc:
    case C::ArmouredCar:
    case C::ScoutCar: {
        const float length = vary(v, 1, 4.5f, 6.5f), half = vary(v, 2, 1.1f, 1.4f);
        // The hull height and the number of axles are what tell these apart: 2.0 on four axles for
        // the APC, 1.8 on two for the armoured car, which also gets a turret, and 1.5 on two for
        // the scout car.
        const float hull = c == C::WheeledApc ? 2.0f : c == C::ArmouredCar ? 1.8f : 1.5f;
        b.wheels(length, half, c == C::WheeledApc ? 4 : 2, 0.5f);
        b.box(-length / 2, length / 2 - 0.3f, half - 0.4f, 0.5f, hull, R::Body);
        b.box(length / 2 - 1.0f, length / 2, half - 0.5f, 0.6f, hull - 0.5f, R::Body);
        if (c == C::ArmouredCar) {
            b.box(-0.8f, 0.6f, 0.65f, hull, hull + 0.6f, R::Body);
            b.gun(0.6f, hull + 0.3f, vary(v, 4, 0.8f, 2.6f), 0.1f);
        }
        break;
    }
    case C::Truck:
    case C::RocketLauncher:
    case C::Spaag: {
        // The lowest bit of the variation decides: an odd v puts the anti-aircraft vehicle on
        // tracks, an even one on three axles. The truck and rocket launcher stay on wheels.
        const bool tracked = c == C::Spaag && (v & 1);
        const float length = vary(v, 1, 5.5f, 7.0f), half = 1.1f;
        if (tracked)
            b.tracks(length, half + 0.2f, 0.8f);
        else
            b.wheels(length, half, 3, 0.5f);
        b.box(-length / 2, length / 2, half - 0.3f, 0.7f, 1.1f, R::Dark);
        // The cab takes the front 1.7 of the length and the truck and rocket beds end 1.8 behind
        // the front, so 0.1 stays open between them: at length 6.0 the cab starts at 1.3 and the
        // bed ends at 1.2.
        b.box(length / 2 - 1.7f, length / 2, half - 0.1f, 1.0f, 2.4f, R::Body);
        if (c == C::Truck) {
            b.box(-length / 2, length / 2 - 1.8f, half, 1.1f, vary(v, 5, 2.4f, 2.9f), R::Canvas);
        } else if (c == C::RocketLauncher) {
            b.box(-length / 2, length / 2 - 1.8f, half, 1.1f, 1.5f, R::Body);
            b.parts.push_back({-length / 2 + 0.3f, length / 2 - 2.0f, -0.9f, 0.9f, 1.6f, 2.6f, R::Gun});
        } else {
            b.box(-1.8f, 0.2f, 0.9f, 1.1f, 2.1f, R::Body);
            // Blocks cannot be tilted, so the raised twin barrels are two thin upright slabs, 0.4
            // to either side of the middle.
            b.box(-0.2f, 1.2f, 0.08f, 2.0f, 2.9f, R::Gun, 0.4f);
            b.box(-0.2f, 1.2f, 0.08f, 2.0f, 2.9f, R::Gun, -0.4f);
        }
        break;
    }
    case C::Halftrack: {
        const float length = vary(v, 1, 5.5f, 6.5f), half = 1.1f;
        // The track runs stop at x = 0.4, which leaves the front of the hull to the wheels.
        b.box(-length / 2, 0.4f, 0.45f, 0.0f, 0.8f, R::Dark, half - 0.45f);
        b.box(-length / 2, 0.4f, 0.45f, 0.0f, 0.8f, R::Dark, -(half - 0.45f));
        b.wheels(1.2f, half, 1, 0.45f);
        // A single axle is created at x = 0, so both its wheels are moved forward here, to 2.3 at
        // length 6.0. These two lines must directly follow the wheels call; a part pushed in
        // between would be shifted in place of a wheel.
        b.parts.back().x0 += length / 2 - 0.7f, b.parts.back().x1 += length / 2 - 0.7f;
        b.parts[b.parts.size() - 2].x0 += length / 2 - 0.7f, b.parts[b.parts.size() - 2].x1 += length / 2 - 0.7f;
        b.box(-length / 2, length / 2, half - 0.15f, 0.5f, 1.8f, R::Body);
        b.box(length / 2 - 1.5f, length / 2 + 0.2f, half - 0.35f, 0.7f, 1.5f, R::Body);
        // The figure stands on the ground inside the hull; at height 2.3 only what lies above the
        // hull's top at 1.8 shows, the shoulders and head.
        b.person(-0.6f, 0.4f, 2.3f);
        break;
    }
    case C::Jeep:
        b.wheels(3.4f, 0.8f, 2, 0.4f);
        b.box(-1.7f, 1.7f, 0.7f, 0.4f, 1.0f, R::Body);
        b.box(0.3f, 0.4f, 0.7f, 1.0f, 1.5f, R::Dark);
        b.person(-0.5f, 0.3f, 1.7f);
        // An odd variation adds the mounted gun, an even one leaves the jeep unarmed.
        if (v & 1)
            b.gun(-0.5f, 1.6f, 1.8f, 0.08f);
        break;
    case C::TowedGun:
    case C::Howitzer:
    case C::AaGun:
    case C::Recoilless: {
        // One size factor covers the whole gun: the howitzer is 1.4 times the towed gun and the
        // recoilless 0.6 times, so its trail is 1.44 long instead of 2.4.
        const float big = c == C::Howitzer ? 1.4f : c == C::Recoilless ? 0.6f : 1.0f;
        b.box(-2.4f * big, 0.0f, 0.12f, 0.0f, 0.35f, R::Dark, 0.3f);
        b.box(-2.4f * big, 0.0f, 0.12f, 0.0f, 0.35f, R::Dark, -0.3f);
        // With one axle the length argument has no effect on the place: the wheels sit at x = 0,
        // under the shield.
        b.wheels(0.9f, 0.9f * big + 0.2f, 1, 0.5f * big);
        b.box(-0.3f, 0.3f, 0.8f * big, 0.5f * big, 1.2f * big, R::Body);
        if (c == C::AaGun) {
            // A raised barrel built as a staircase, since blocks cannot be tilted: eight steps,
            // each 0.25 up and 0.15 forward, climb from z = 1.2 to 3.2 at about 59 degrees.
            for (float z = 0; z < 2.0f; z += 0.25f)
                b.box(0.2f + z * 0.6f, 0.5f + z * 0.6f, 0.1f, 1.2f + z, 1.45f + z, R::Gun);
        } else {
            b.gun(0.0f, 0.9f * big, vary(v, 4, 2.0f, 3.2f) * big, 0.12f * big + 0.04f);
        }
        break;
    }
    case C::MissileLauncher:
    case C::SamSite:
    case C::Atgm:
    case C::ManPortableSam: {
        // Only the support differs at first: a tracked hull, a flat platform for the site, or two
        // crewmen, the second one lower at 1.2.
        if (c == C::MissileLauncher) {
            const float length = vary(v, 1, 5.5f, 7.0f), half = 1.4f;
            b.tracks(length, half, 0.9f);
            b.box(-length / 2, length / 2, half - 0.3f, 0.5f, 1.8f, R::Body);
        } else if (c == C::SamSite) {
            b.box(-1.5f, 1.5f, 1.5f, 0.0f, 0.4f, R::Dark);
        } else {
            b.person(-0.6f, 0.4f);
            b.person(0.4f, -0.5f, 1.2f);
        }
        // The missiles start at the top of their support: the hull roof at 1.8, the platform at
        // 0.4, or 0.9 beside the crew.
        const float base = c == C::MissileLauncher ? 1.8f : c == C::SamSite ? 0.4f : 0.9f;
        const float size = c == C::SamSite ? 1.0f : c == C::MissileLauncher ? 0.7f : 0.3f;
        // Vehicles and sites carry two missiles side by side, the teams one. Each is a row of
        // short blocks, every one 0.36 further forward and 0.14 higher than the last, so it rises
        // at about 21 degrees; the size factor shortens and thins it.
        for (int m = 0; m < (c == C::Atgm || c == C::ManPortableSam ? 1 : 2); ++m)
            for (float s = 0; s < 4.0f * size; s += 0.4f)
                b.box(-1.2f * size + s * 0.9f, -0.8f * size + s * 0.9f, 0.16f * size + 0.05f, base + s * 0.35f,
                      base + s * 0.35f + 0.35f * size + 0.1f, R::Canvas, (m - 0.5f) * 0.9f * size);
        break;
    }
    case C::EngineerVehicle:
        tank(b, v, 1.0f);
        b.parts.pop_back();  // no long gun
        // The front plate has a fixed place, x = 3.2 to 3.5, while the tracks end between 2.6 and
        // 3.3 depending on the variation, so it always stands at or ahead of them.
        b.box(3.2f, 3.5f, 1.7f, 0.0f, 1.0f, R::Dark);
        b.box(0.0f, 3.0f, 0.12f, 1.9f, 2.1f, R::Gun);
        break;
    case C::Infantry:
    case C::SupportTroops:
        b.person(-1.2f, 0.8f);
        b.person(0.4f, -0.4f);
        b.person(1.6f, 1.0f);
        // The first three figures are common; infantry gets a fourth man and support troops a
        // wooden box instead.
        if (c == C::Infantry)
            b.person(-0.4f, -1.6f);
        else
            b.box(-2.0f, -1.2f, 0.5f, 0.0f, 0.7f, R::Wood, -1.2f);
        break;
    case C::Cavalry:
        b.horse(-0.8f, 0.7f);
        b.person(-0.8f, 0.7f, 2.4f);
        b.parts.back().z0 += 0.9f;
        b.horse(1.0f, -0.8f);
        break;
    case C::HorseTeam:
        b.horse(1.6f, 0.5f);
        b.horse(1.6f, -0.5f);
        b.wheels(1.0f, 1.0f, 1, 0.6f);
        // The cart ends at x = 0.6, exactly where the bodies of the two horses begin, so the team
        // reads as one piece.
        b.box(-1.5f, 0.6f, 0.8f, 0.7f, 1.3f, R::Wood);
        break;
    case C::Motorcycle:
        // Two machines side by side, each with its own rider.
        for (float y : {0.8f, -0.8f}) {
            b.box(-1.0f, -0.4f, 0.1f, 0.0f, 0.6f, R::Dark, y);
            b.box(0.4f, 1.0f, 0.1f, 0.0f, 0.6f, R::Dark, y);
            b.box(-0.6f, 0.6f, 0.15f, 0.4f, 0.8f, R::Body, y);
            b.person(-0.1f, y, 1.5f);
            b.parts.back().z0 += 0.3f;
        }
        break;
    case C::Rifle:
    case C::AssaultRifle:
    case C::SubmachineGun:
    case C::MachineGun: {
        // The weapon alone, drawn large: stock, receiver, barrel, magazine, bipod.
        const float barrel = c == C::SubmachineGun ? 2.0f : c == C::MachineGun ? 5.5f : 4.5f;
        // The grip and magazine reach below z = 0, which does no harm because sideView sets the
        // icon down by its bounds. The 3d figures do not use this recipe: figureClass turns these
        // weapons into infantry or a machine-gun team.
        b.box(-4.0f, -1.5f, 0.2f, 0.2f, 1.0f, R::Wood);
        b.box(-4.0f, -3.4f, 0.2f, -0.2f, 0.2f, R::Wood);
        b.box(-1.5f, 1.5f, 0.25f, 0.6f, 1.4f, R::Body);
        b.box(1.5f, 1.5f + barrel, 0.1f, 1.0f, 1.25f, R::Gun);
        b.box(1.2f, 1.6f, 0.1f, 1.4f, 1.8f, R::Gun);
        // Every weapon here except the plain rifle has a magazine, which is what marks the rifle
        // in a side view.
        if (c != C::Rifle)
            b.box(-0.6f, 0.2f, 0.15f, -0.8f, 0.6f, R::Dark);
        if (c == C::MachineGun) {
            // The bipod's legs stand 0.6 apart along the barrel as well as to either side, so both
            // remain visible from the side.
            b.box(3.0f, 3.2f, 0.1f, -0.6f, 1.0f, R::Dark, 0.3f);
            b.box(3.6f, 3.8f, 0.1f, -0.6f, 1.0f, R::Dark, -0.3f);
        }
        b.box(-1.0f, -0.6f, 0.1f, 0.0f, 0.6f, R::Body);
        break;
    }
    case C::MachineGunTeam:
    case C::Mortar:
        b.person(-0.8f, 0.5f, 1.2f);
        b.person(0.6f, -0.7f);
        if (c == C::Mortar) {
            b.box(0.6f, 1.0f, 0.3f, 0.0f, 0.15f, R::Dark, 0.5f);
            b.parts.push_back({0.3f, 0.7f, 0.4f, 0.6f, 0.1f, 1.3f, R::Gun});
        } else {
            // The gun lies at y = 0.5, in line with the lower crewman behind it; the mortar's tube
            // is centred on the same line.
            b.box(-0.7f, 0.8f, 0.06f, 0.45f, 0.6f, R::Gun, 0.5f);
            b.box(-0.1f, 0.1f, 0.25f, 0.0f, 0.45f, R::Dark, 0.5f);
        }
        break;
    case C::Locomotive:
    case C::ArmouredTrain:
    case C::RailwayGun: {
        const float length = c == C::RailwayGun ? 9.0f : 8.0f;
        b.wheels(length, 0.9f, 4, 0.55f);
        // The frame overlaps the wheel tops (0.9 against 1.1) and ends at 1.3, the height on which
        // each of the three superstructures starts.
        b.box(-length / 2, length / 2, 0.9f, 0.9f, 1.3f, R::Dark);
        if (c == C::Locomotive) {
            b.box(-length / 2 + 2.0f, length / 2, 0.8f, 1.3f, 2.7f, R::Dark);
            // The cab reaches 0.2 over the rear end of the boiler, so no gap opens between them.
            b.box(-length / 2, -length / 2 + 2.2f, 1.0f, 1.3f, 3.2f, R::Body);
            b.box(length / 2 - 1.2f, length / 2 - 0.6f, 0.25f, 2.7f, 3.4f, R::Dark);
        } else if (c == C::ArmouredTrain) {
            b.box(-length / 2, length / 2, 1.2f, 1.3f, 2.8f, R::Body);
            b.box(-0.8f, 0.8f, 0.8f, 2.8f, 3.4f, R::Body);
            b.gun(0.8f, 3.1f, 2.2f, 0.15f);
        } else {
            b.box(-length / 2, length / 2 - 2.0f, 1.2f, 1.3f, 2.4f, R::Body);
            b.parts.push_back({-2.0f, 6.0f, -0.25f, 0.25f, 2.4f, 3.0f, R::Gun});
            // The barrel is two stacked steps, the upper one 0.6 higher and reaching 6.5, which is
            // 2.0 beyond the front of the frame at 4.5.
            b.parts.push_back({3.0f, 6.5f, -0.2f, 0.2f, 3.0f, 3.6f, R::Gun});
        }
        break;
    }
    case C::Aircraft:
    case C::Biplane:
    case C::Jet:
    case C::Bomber: {
        // Everything but the stand is raised by this, so the aircraft appears in the air while the
        // stand keeps the model's lowest point on the ground.
        const float lift = 1.8f;
        const float length = c == C::Bomber ? vary(v, 1, 9.0f, 11.0f) : vary(v, 1, 7.0f, 8.5f);
        // The span is the full width and is halved where it becomes a box: 12.0 gives a bomber
        // wings out to 6.0 on each side, with engines at half that distance.
        const float span = c == C::Bomber ? 12.0f : c == C::Jet ? 6.0f : 8.0f;
        b.box(-length / 2, length / 2, 0.5f, lift, lift + 1.0f, R::Body);
        b.box(length / 2 - 0.6f, length / 2 + 0.3f, 0.35f, lift + 0.2f, lift + 0.8f, R::Body);
        const float wx = c == C::Jet ? -1.6f : 0.2f;
        b.box(wx - 1.0f, wx + 1.0f, span / 2, lift + 0.3f, lift + 0.5f, R::Body);
        if (c == C::Biplane)
            b.box(wx - 0.8f, wx + 1.0f, span / 2, lift + 1.6f, lift + 1.8f, R::Body);
        if (c == C::Bomber)
            for (float y : {-3.0f, 3.0f})
                b.box(wx + 0.4f, wx + 1.8f, 0.4f, lift + 0.1f, lift + 0.7f, R::Dark, y);
        b.box(-length / 2, -length / 2 + 1.1f, 1.8f, lift + 0.7f, lift + 0.85f, R::Body);
        b.box(-length / 2, -length / 2 + 1.2f, 0.1f, lift + 0.85f, lift + 2.0f, R::Body);
        b.box(-0.2f, 0.2f, 0.05f, 0.0f, lift, R::Dark);  // the stand
        break;
    }
    case C::Helicopter: {
        const float length = vary(v, 1, 5.0f, 8.0f), lift = 1.2f;
        // The length is split into 0.35 ahead of x = 0 for the cabin and 0.65 behind it for the
        // tail boom; the two meet at x = -1.0.
        b.box(-1.0f, length * 0.35f, 0.7f, lift, lift + 1.4f, R::Body);
        b.box(-length * 0.65f, -1.0f, 0.2f, lift + 0.8f, lift + 1.2f, R::Body);
        b.box(-length * 0.65f, -length * 0.55f, 0.08f, lift + 1.0f, lift + 1.9f, R::Body);
        b.box(-0.1f, 0.1f, 0.1f, lift + 1.4f, lift + 1.8f, R::Dark);
        // The rotor is two thin crossed bars, both as long as the helicopter: this one runs along
        // x, the next across it.
        b.box(-length * 0.5f, length * 0.5f, 0.12f, lift + 1.8f, lift + 1.9f, R::Dark);
        b.box(-0.12f, 0.12f, length * 0.5f, lift + 1.8f, lift + 1.9f, R::Dark);
        b.box(-0.2f, 0.2f, 0.05f, 0.0f, lift, R::Dark);
        break;
    }
    case C::Ship:
    case C::Boat:
    case C::Carrier: {
        const float length = c == C::Boat ? 7.0f : 12.0f, half = c == C::Boat ? 1.2f : 1.8f;
        b.box(-length / 2, length / 2 - 1.5f, half, 0.0f, 1.4f, R::Body);
        b.box(length / 2 - 1.5f, length / 2, half * 0.5f, 0.3f, 1.4f, R::Body);
        if (c == C::Carrier) {
            b.box(-length / 2 - 0.5f, length / 2, half + 0.5f, 1.4f, 1.7f, R::Dark);
            // The island's centre is at -half and the deck reaches half + 0.5, so its outer side
            // is flush with the deck's edge at 2.3.
            b.box(0.0f, 2.0f, 0.5f, 1.7f, 3.2f, R::Body, -half);
        } else {
            b.box(-1.5f, 1.5f, half * 0.6f, 1.4f, 2.6f, R::Body);
            b.box(-0.4f, 0.4f, 0.3f, 2.6f, 4.0f, R::Dark);
            if (c == C::Ship) {
                for (float x : {3.0f, -3.5f}) {
                    b.box(x - 0.7f, x + 0.7f, 0.6f, 1.4f, 2.0f, R::Body);
                    // gun extends forward only, so the aft barrel starts 2.5 behind its turret's
                    // centre: from -6.0 it ends at -4.2, the turret's rear face, and appears to
                    // point astern. The forward one runs from 3.7 to 5.5.
                    b.gun(x + (x > 0 ? 0.7f : -2.5f), 1.7f, 1.8f, 0.1f);
                }
            }
        }
        break;
    }
    }
    return {c, std::move(b.parts)};
}
