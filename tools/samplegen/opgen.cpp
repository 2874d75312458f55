// opgen: writes the operational-scale sample scenario as a game exchange file (.gam), for samplegen
// to turn into a scenario file with the program's own reader and writer. The scenario-wide
// settings (calendar, weather, force and rule variables) come from the small sample given as the
// template; the map, the orders of battle, events, supply points and replacements are generated
// here, from a fixed seed, so that every build writes the same scenario.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/movement_costs.h"
#include "model/hex_geometry.h"
#include "model/terrain_tile.h"

namespace {

// Builds the whole scenario as text in memory and writes it to disk in one go at the end. main
// copies the template's lines up to its map, then buildTerrain fills the Map and the list of
// towns, and the write functions turn these into XML. buildTerrain has to run before writeForce,
// which picks objectives from the towns it lists. The positions of roads, towns, events and supply
// points are repeated as plain numbers in several functions, so moving one means moving its
// partners.
constexpr int kColumns = 150;
constexpr int kRows = 150;
// writeForce lays these out as ten ranks of fifteen. More formations would add ranks further back,
// towards the sea.
constexpr int kFormationsPerSide = 150;
// The front: force 1 holds the columns west of it, force 2 those from it on.
constexpr int kFrontColumn = 75;

// A small generator of its own, so that the scenario never depends on the game's random state.
class Draws {
public:
    // A linear congruential generator that relies on unsigned 64-bit wrap-around. The low bits of
    // such a generator repeat with short periods, so the upper 31 bits are used, which also fit a
    // non-negative int. The result lies in 0 to n - 1; n must be above zero because it is the
    // divisor.
    int below(int n)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
    }

private:
    // Another starting value changes which land hexes buildTerrain turns into cropland.
    std::uint64_t state_ = 20261214;
};

// One hex. The index into b is a feature number: area features store 1, line features a mask of
// hex sides. Byte 39 is the owner, and byte 44 holds a number given to towns. writeMap writes the
// 48 bytes in index order, so a byte's position carries its meaning into the file.
struct Cell {
    std::uint8_t b[48] = {};
};

class Map {
public:
    Map() : cells_(kColumns * kRows) {}
    // Cells lie column by column, so hex 1,0 is at index 150. The range is not checked here: link
    // asks inside first, and the other callers use fixed coordinates on the map.
    Cell& at(int c, int r) { return cells_[c * kRows + r]; }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < kColumns && r < kRows; }

    // A line feature (river, road, rail) from one hex to the adjacent next: each hex holds the
    // side that faces the other.
    void link(int feature, int c0, int r0, int c1, int r1)
    {
        if (!inside(c0, r0) || !inside(c1, r1) || !areHexesAdjacent(c0, r0, c1, r1))
            return;
        // OR keeps the sides set by earlier links, so a hex in the middle of a road holds both of
        // its directions and a crossing holds those of both roads.
        at(c0, r0).b[feature] |= static_cast<std::uint8_t>(hexSideToward(c0, r0, c1, r1));
        at(c1, r1).b[feature] |= static_cast<std::uint8_t>(hexSideToward(c1, r1, c0, r0));
    }
    void column(int feature, int c, int firstRow, int lastRow)
    {
        // lastRow is the last hex of the line, not one past it: rows 30 to 90 give 60 links over
        // 61 hexes. row treats lastColumn the same way.
        for (int r = firstRow; r < lastRow; ++r)
            link(feature, c, r, c, r + 1);
    }
    void row(int feature, int r, int firstColumn, int lastColumn)
    {
        for (int c = firstColumn; c < lastColumn; ++c)
            link(feature, c, r, c + 1, r);
    }

private:
    std::vector<Cell> cells_;
};

struct Place {
    int column;
    int row;
    std::string name;
};

const char* const kTownNames[] = {
    "Harrowgate", "Ostmere",   "Kell",      "Brannock",  "Vasca",     "Dunmarrow", "Tessel",    "Orvik",
    "Lindhall",   "Caddow",    "Pellis",    "Rookby",    "Sarnet",    "Tolliver",  "Umber Ford", "Wexley",
    "Yarrow",     "Zelden",    "Ambry",     "Corvale",   "Fennick",   "Gaunt",     "Halloway",  "Istrey",
};

// Patches of every open terrain kind, laid in a chequer of 10 x 10 blocks with ragged edges.
const int kPatchFeatures[] = {
    kFeatureCropland, kFeatureForest,    kFeatureHills,          kFeatureLightWoods, kFeatureMarsh,
    kFeatureBocage,   kFeatureRocky,     kFeatureEvergreenForest, kFeatureSand,       kFeatureArid,
    kFeatureBadlands, kFeatureWadi,      kFeatureJungle,         kFeatureDunes,      kFeatureMountains,
    kFeatureCropland, kFeatureFloodedMarsh, kFeatureForest,      kFeatureHills,      kFeatureAlpine,
};

// Lays the base terrain first and the features over it. The order matters: the lake clears bytes,
// so it comes before rivers, roads and towns. The order in which towns join places sets their IDs
// in writeMap and settles ties in townFor.
void buildTerrain(Map& map, std::vector<Place>& places, Draws& draws)
{
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            Cell& cell = map.at(c, r);
            // Set ahead of the water tests, so that sea hexes get an owner too.
            cell.b[39] = c >= kFrontColumn ? 1 : 0;  // owner
            // Deep water covers columns 0 to 3 and 146 to 149; writeForce puts its destroyers in
            // columns 1 and 148.
            if (c < 4 || c >= kColumns - 4) {
                cell.b[kFeatureDeepWater] = 1;
                continue;
            }
            // With shallows in columns 4 and 145, land runs from column 5 to column 144.
            if (c == 4 || c == kColumns - 5) {
                cell.b[kFeatureShallowWater] = 1;
                continue;
            }
            // One block east moves 7 places through the list and one block south moves 3, so
            // neighbouring blocks take different entries. Hex 23,41 gives (2 * 7 + 4 * 3) % 20 =
            // 6, which is rocky ground.
            const int patch = ((c / 10) * 7 + (r / 10) * 3) % static_cast<int>(std::size(kPatchFeatures));
            int feature = kPatchFeatures[patch];
            // Mountains and alpine stay in small cores, so that the fronts remain passable.
            if ((feature == kFeatureAlpine || feature == kFeatureMountains) && (c % 10 < 3 || r % 10 < 3))
                feature = kFeatureHills;
            // About one land hex in six becomes cropland, which roughens the block edges. Each
            // land hex takes one draw, column by column, so changing the loop order or adding a
            // draw changes the terrain of the hexes after it.
            if (draws.below(6) == 0)
                feature = kFeatureCropland;
            cell.b[feature] = 1;
        }
    }
    // Escarpments along two ridges, a lake, and urban ruins.
    for (int r = 20; r < 60; ++r) {
        // Unlike link, this marks one hex only: the side of column 35 that faces east, and below
        // it the side of column 115 that faces west.
        map.at(35, r).b[kFeatureEscarpment] = static_cast<std::uint8_t>(hexSideToward(35, r, 36, r));
        map.at(115, r).b[kFeatureMajorEscarpment] = static_cast<std::uint8_t>(hexSideToward(115, r, 114, r));
    }
    for (int c = 60; c < 66; ++c)
        for (int r = 130; r < 135; ++r) {
            Cell& cell = map.at(c, r);
            // Clears bytes 1 to 34, which removes the patch terrain but keeps the owner in byte
            // 39. The improved road in column 60 is laid later through the lake's western edge;
            // clearing after that could erase it.
            std::fill(std::begin(cell.b) + 1, std::begin(cell.b) + 35, std::uint8_t{0});
            cell.b[kFeatureShallowWater] = 1;
        }
    map.at(100, 100).b[kFeatureUrbanRuin] = 1;
    map.at(40, 100).b[kFeatureDenseUrbanRuin] = 1;
    map.at(90, 40).b[kFeatureFortified] = 1;
    // A town is added on this hex further down, so it ends up both fortified and urban.
    map.at(60, 40).b[kFeatureFortified] = 1;

    // Rivers: one along the front, a great river in the east, a canal in the west.
    map.column(kFeatureRiver, kFrontColumn - 1, 5, kRows - 6);
    map.column(kFeatureSuperRiver, 120, 10, kRows - 11);
    map.column(kFeatureCanal, 25, 30, 90);
    map.column(kFeatureSuezCanal, 50, 130, 145);
    // Roads north to south and west to east, an improved road and two rail lines.
    for (int c : {15, 45, 95, 135})
        map.column(kFeatureRoad, c, 2, kRows - 3);
    // These roads run from column 5 to column 144, the hexes where writeEventsAndSupply places the
    // supply points on the same three rows.
    for (int r : {20, 75, 125})
        map.row(kFeatureRoad, r, 5, kColumns - 6);
    map.column(kFeatureImprovedRoad, 60, 2, kRows - 3);
    map.column(kFeatureRail, 30, 2, kRows - 3);
    map.column(kFeatureRail, 105, 2, kRows - 3);
    // Joins the two north-south rail lines, ending exactly on their columns 30 and 105.
    map.row(kFeatureRail, 50, 30, 105);
    map.at(62, 10).b[kFeatureBrokenRail] = 1;

    // Towns where the roads cross, worth holding.
    int name = 0;
    // The columns and rows repeat those of the roads above, which puts the twelve towns on the
    // crossings.
    for (int c : {15, 45, 95, 135}) {
        for (int r : {20, 75, 125}) {
            Cell& cell = map.at(c, r);
            // The middle row gets the larger towns, with 100 in byte 44 against 50. Two of them,
            // at 45,75 and 95,75, are the targets of the occupation events.
            cell.b[r == 75 ? kFeatureDenseUrban : kFeatureUrban] = 1;
            cell.b[44] = r == 75 ? 100 : 50;
            // Names are handed out in order, down each column in turn: 15,20 is Harrowgate and
            // 45,75 is Vasca. The remainder makes the list start over if there are ever more towns
            // than names.
            places.push_back({c, r, kTownNames[name++ % std::size(kTownNames)]});
        }
    }
    for (int r : {40, 100}) {
        map.at(60, r).b[kFeatureUrban] = 1;
        map.at(60, r).b[44] = 30;
        places.push_back({60, r, kTownNames[name++ % std::size(kTownNames)]});
    }
}

// One battalion of the formation pattern. A null equipment2 means a single equipment line.
// writeForce loops over exactly ten of these, so the table size and that loop must change
// together.
struct UnitKind {
    const char* icon;
    const char* name;
    const char* equipment1;
    int number1;
    const char* equipment2;
    int number2;
};

// A formation: its headquarters, then line, armour, guns, engineers and scouts.
const UnitKind kFormationUnits[10] = {
    {"Headquarters", "HQ", "Rifle Squad", 6, "Truck", 8},
    {"Infantry", "1 Rifles", "Rifle Squad", 27, "81mm Mortar", 4},
    {"Infantry", "2 Rifles", "Rifle Squad", 27, "81mm Mortar", 4},
    {"Infantry", "3 Rifles", "Heavy Rifle Squad", 24, "AT Rifle", 6},
    {"Motor Infantry", "Motor Inf", "Mounted Rifle Squad (Late)", 24, "Truck", 12},
    {"Tank", "Tanks", "M2A1 Medium Tank", 30, nullptr, 0},
    {"Tank", "Lt Tanks", "Light Tank", 30, nullptr, 0},
    {"Artillery", "Guns", "105mm Howitzer", 12, "Truck", 12},
    {"Engineer", "Sappers", "Engineer Squad", 9, "Truck", 3},
    {"Armored Recon", "Scouts", "Light Scout Car", 12, nullptr, 0},
};

std::string formationName(int force, int index)
{
    return std::to_string(index + 1) + (force == 0 ? " Harrow Bde" : " Vask Bde");
}

// The same number goes into NUMBER and MAX, so units start at full strength. Names are written as
// they are, without XML escaping, so they must not contain quotes, ampersands or angle brackets.
void writeEquipment(std::ostream& out, int slot, const char* name, int number)
{
    out << "\t\t\t\t\t<EQUIPMENT ID=\"" << slot << "\" NAME=\"" << name << "\" NUMBER=\"" << number << "\" MAX=\""
        << number << "\" DAMAGE=\"0\" />\n";
}

// writeForce fills this by position, so the order of the first six fields matters. A line that
// gives no column keeps -1 and becomes a reinforcement, for which entryTurn counts instead of the
// position.
struct UnitLine {
    int id;
    std::string name;
    std::string icon;
    int colour;
    int column = -1;  // -1: a reinforcement
    int row = -1;
    int entryTurn = 0;
    // Has to be set before writeUnit, which writes it without a null test; only equipment2 may
    // stay null.
    const char* equipment1 = nullptr;
    int number1 = 0;
    const char* equipment2 = nullptr;
    int number2 = 0;
};

void writeUnit(std::ostream& out, const UnitLine& u, int proficiency)
{
    out << "\t\t\t\t<UNIT ID=\"" << u.id << "\" NAME=\"" << u.name << "\" ICON=\"" << u.icon << "\"";
    // Names that several icons share carry the icon's number as well.
    if (u.icon == "Headquarters")
        out << " ICONID=\"0\"";
    else if (u.icon == "Fighter")
        out << " ICONID=\"41\"";
    out << " COLOR=\"" << u.colour << "\" SIZE=\"Battalion\" EXPERIENCE=\"untried\" PROFICIENCY=\"" << proficiency
        << "\" READINESS=\"100\" SUPPLY=\"100\"";
    // A placed unit gets coordinates and status 3; a reinforcement gets status 1 and its turn of
    // entry instead.
    if (u.column >= 0)
        out << " X=\"" << u.column << "\" Y=\"" << u.row << "\" EMPHASIS=\"Limit Losses\" STATUS=\"3\"";
    else
        out << " EMPHASIS=\"Limit Losses\" STATUS=\"1\" ENTRY=\"" << u.entryTurn << "\"";
    out << " REPLACEMENTPRIORITY=\"0\">\n";
    writeEquipment(out, 1, u.equipment1, u.number1);
    if (u.equipment2 != nullptr)
        writeEquipment(out, 2, u.equipment2, u.number2);
    out << "\t\t\t\t</UNIT>\n";
}

// The goals go into track 1 in the order given, with IDs starting at 1 for each formation; tracks
// 2 to 5 are written empty.
void writeObjectives(std::ostream& out, const std::vector<Place>& goals)
{
    out << "\t\t\t\t<OBJECTIVES TRACK=\"1\">\n";
    int id = 1;
    for (const Place& p : goals)
        out << "\t\t\t\t\t<OBJECTIVE ID=\"" << id++ << "\" DESCRIPTION=\"" << p.column << "," << p.row << " ("
            << p.name << ")\" X=\"" << p.column << "\" Y=\"" << p.row << "\" />\n";
    out << "\t\t\t\t</OBJECTIVES>\n";
    for (int track = 2; track <= 5; ++track)
        out << "\t\t\t\t<OBJECTIVES TRACK=\"" << track << "\" />\n";
}

// The nearest town on the given side of the front to the row.
Place townFor(const std::vector<Place>& places, int force, int row)
{
    // The list must not be empty. This first town would also be the answer if the chosen side had
    // none.
    Place best = places.front();
    int bestDistance = 1 << 30;
    for (const Place& p : places) {
        if ((p.column >= kFrontColumn ? 1 : 0) != force)
            continue;
        // Only the row counts; the column just decides the side. For force 0 and row 31, the town
        // at 60,40 (distance 81) beats the one at 15,20 (distance 121).
        const int d = (p.row - row) * (p.row - row);
        // With a strict comparison the earlier town wins a tie, so column 15 is chosen over column
        // 45 on the same row.
        if (d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

// force is 0 or 1 here and becomes ID 1 or 2 in the file.
void writeForce(std::ostream& out, int force, const std::vector<Place>& places)
{
    const char* forceName = force == 0 ? "Harrow Army" : "Vask Host";
    const int proficiency = force == 0 ? 70 : 65;
    const int colour = force == 0 ? 0 : 5;
    out << "\t\t<FORCE ID=\"" << force + 1 << "\" NAME=\"" << forceName << "\" proficiency=\"" << proficiency
        << "\" supply=\"100\" flag=\"0\">\n";
    // Runs on through the whole force, aircraft and ships included, and starts again at 1 for the
    // other force.
    int unitId = 1;
    // Force 1 defends its towns and advances in the south; force 2 attacks across the river.
    for (int f = 0; f < kFormationsPerSide; ++f) {
        // Formation index 37 gives block 7 and depth 2, so its base row is 4 + 63 + 0 = 67 and its
        // base column 57 for force 1 or 90 for force 2.
        const int block = f % 15;  // fifteen formations down the front, ten deep
        const int depth = f / 15;
        // Blocks start nine rows apart and a formation fills four, which leaves gaps; odd ranks
        // shift by four rows to stand behind them. The lowest unit row is 137, still on the map.
        const int baseRow = 4 + block * 9 + (depth % 2) * 4;
        // Ranks go back from the front in steps of six columns. The rearmost units reach column 13
        // in the west and 134 in the east, both on land.
        const int baseColumn = force == 0 ? kFrontColumn - 6 - depth * 6 : kFrontColumn + 3 + depth * 6;
        // True for the last three formations, indexes 147 to 149, which enter on turns 2, 3 and 4.
        const bool reinforcement = depth == 9 && block >= 12;
        const char* orders = "Defend";
        if (force == 1)
            orders = f % 10 == 9 ? "Independent" : "Attack";
        else if (block >= 12)
            orders = "Advance";
        out << "\t\t\t<FORMATION ID=\"" << f + 1 << "\" NAME=\"" << formationName(force, f)
            << "\" PROFICIENCY=\"100\" SUPPLY=\"100\" SUPPORTSCOPE=\"Army Support\" ORDERS=\"" << orders
            << "\" EMPHASIS=\"Limit Losses\">\n";
        const Place own = townFor(places, force, baseRow);
        const Place enemy = townFor(places, 1 - force, baseRow);
        // The defending blocks of force 1 get only their own town; the others get their own first
        // and then the enemy's.
        writeObjectives(out, force == 0 && block < 12 ? std::vector<Place>{own} : std::vector<Place>{own, enemy});
        for (int k = 0; k < 10; ++k) {
            const UnitKind& kind = kFormationUnits[k];
            UnitLine u{unitId++, std::to_string(f + 1) + " " + kind.name, kind.icon, colour};
            u.equipment1 = kind.equipment1;
            u.number1 = kind.number1;
            u.equipment2 = kind.equipment2;
            u.number2 = kind.number2;
            if (reinforcement) {
                u.entryTurn = 2 + block - 12;
            } else {
                // Units stand three to a row, spreading away from the front: k = 5 is two columns
                // back and one row down.
                u.column = baseColumn + (k % 3) * (force == 0 ? -1 : 1);
                u.row = baseRow + k / 3;
            }
            writeUnit(out, u, proficiency);
        }
        // Every fifth formation has air support; every tenth a destroyer on its coast.
        if (f % 5 == 0) {
            // Aircraft start at column 10 or 139, four rows apart from row 5 to row 121. Since 145
            // is the highest index that gets them, the late formations have none and this fixed
            // position always applies.
            UnitLine air{unitId++, std::to_string(f + 1) + " Fighters", "Fighter", colour,
                         force == 0 ? 10 : kColumns - 11, 5 + (f / 5) * 4 % (kRows - 10)};
            air.equipment1 = "Biplane Fighter";
            air.number1 = 24;
            writeUnit(out, air, proficiency);
        }
        if (f % 10 == 0) {
            // Rows go from 10 to 136 in steps of nine, in the deep water that buildTerrain lays
            // along both edges.
            UnitLine ship{unitId++, std::to_string(f + 1) + " Destroyer", "Light Naval", colour,
                          force == 0 ? 1 : kColumns - 2, 10 + f / 10 * 9};
            ship.equipment1 = "Destroyer";
            ship.number1 = 1;
            writeUnit(out, ship, proficiency);
        }
        out << "\t\t\t</FORMATION>\n";
    }
    out << "\t\t\t<FORMATION_UNASSIGNED />\n\t\t</FORCE>\n";
}

void writeMap(std::ostream& out, Map& map, const std::vector<Place>& places)
{
    out << "\t<MAP version=\"100\" offsetx=\"0\" offsety=\"0\" minx=\"0\" miny=\"0\" maxx=\"" << kColumns - 1
        << "\" maxy=\"" << kRows - 1 << "\">\n";
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            out << "\t\t<CELL loc=\"" << c << "," << r << "\" b=\"";
            // Without the cast, the stream would print each byte as a character. A slash precedes
            // every number, the first one too.
            for (std::uint8_t byte : map.at(c, r).b)
                out << '/' << static_cast<int>(byte);
            out << "\" />\n";
        }
    int id = 1;
    for (const Place& p : places)
        out << "\t\t<PLACE ID=\"" << id++ << "\" loc=\"" << p.column << "," << p.row << "\" name=\"" << p.name
            << "\" />\n";
    out << "\t</MAP>\n";
}

// The occupation events name the towns at 45,75 and 95,75 by coordinates, so they must follow if
// buildTerrain moves those towns.
void writeEventsAndSupply(std::ostream& out)
{
    out << "\t<EVENTS>\n"
           "\t\t<EVENT ID=\"1\" TRIGGER=\"Turn\" EFFECT=\"News only\" NEWS=\"The Vask Host crosses the Harrow.\" />\n"
           "\t\t<EVENT ID=\"2\" TRIGGER=\"2 occupies\" EFFECT=\"Victory 2+\" X=\"45\" Y=\"75\" VALUE=\"200\" "
           "NEWS=\"The Host holds the Harrow crossroads!\" />\n"
           "\t\t<EVENT ID=\"3\" TRIGGER=\"1 occupies\" EFFECT=\"Victory 1+\" X=\"95\" Y=\"75\" VALUE=\"200\" "
           "NEWS=\"The Harrow Army is over the river!\" />\n"
           "\t\t<EVENT ID=\"4\" TRIGGER=\"Turn\" EFFECT=\"Storms\" TURN=\"4\" NEWS=\"Autumn storms break.\" />\n"
           "\t\t<EVENT ID=\"5\" TRIGGER=\"Turn\" EFFECT=\"News only\" TURN=\"6\" NEWS=\"Both armies bring up "
           "reserves.\" />\n"
           "\t</EVENTS>\n"
           "\t<SUPPLIES>\n"
           "\t\t<FORCE ID=\"1\">\n";
    // The same rows as the west-east roads. Columns 5 and 144 are the first and last land columns,
    // where those roads end.
    const int supplyRows[] = {20, 75, 125};
    for (int i = 0; i < 3; ++i)
        out << "\t\t\t<NODE ID=\"" << i + 1 << "\" node=\"" << i << "\" x=\"5\" y=\"" << supplyRows[i]
            << "\" supply=\"100\" />\n";
    out << "\t\t</FORCE>\n\t\t<FORCE ID=\"2\">\n";
    for (int i = 0; i < 3; ++i)
        out << "\t\t\t<NODE ID=\"" << i + 1 << "\" node=\"" << i << "\" x=\"" << kColumns - 6 << "\" y=\""
            << supplyRows[i] << "\" supply=\"100\" />\n";
    out << "\t\t</FORCE>\n"
           "\t</SUPPLIES>\n"
           "\t<REPLACEMENTS>\n"
           "\t\t<FORCE ID=\"1\">\n"
           "\t\t\t<NODE ID=\"17\" available=\"200\" rate=\"50\" start=\"0\" end=\"11\" inventory=\"0\" />\n"
           "\t\t</FORCE>\n"
           "\t\t<FORCE ID=\"2\">\n"
           "\t\t\t<NODE ID=\"17\" available=\"250\" rate=\"60\" start=\"0\" end=\"11\" inventory=\"0\" />\n"
           "\t\t</FORCE>\n"
           "\t</REPLACEMENTS>\n";
}

// Replaces the text between the quotes of one attribute. A line without that attribute comes back
// unchanged; where it is present, its closing quote must be on the same line.
std::string replaceAttribute(std::string line, const std::string& name, const std::string& value)
{
    // The leading space keeps the search from matching the tail of a longer attribute name.
    const std::string key = " " + name + "=\"";
    const auto at = line.find(key);
    if (at == std::string::npos)
        return line;
    const auto start = at + key.size();
    const auto end = line.find('"', start);
    return line.substr(0, start) + value + line.substr(end);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: opgen <template.gam> <scenario.gam>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "opgen: %s cannot be read\n", argv[1]);
        return 1;
    }
    // The settings up to the map come from the template; its header names this scenario.
    std::ostringstream out;
    std::string line;
    bool description = false;
    // Copying stops at the map line, which is dropped with the rest of the template because the
    // code below writes its own.
    while (std::getline(in, line)) {
        if (line.find("<MAP ") != std::string::npos)
            break;
        // The replacements work within a single line, so the attributes must share the line with
        // the tag.
        if (line.find("<HEADER ") != std::string::npos) {
            line = replaceAttribute(line, "name", "Harrow Front");
            line = replaceAttribute(line, "forceName1", "Harrow Army");
            line = replaceAttribute(line, "forceName2", "Vask Host");
        }
        if (line.find("<description>") != std::string::npos) {
            out << "\t\t<description>Autumn on the Harrow. Two armies of 1,500 units each face each other along "
                   "the river across a country of every kind, with roads, rail, canals and a great river in the "
                   "east.|An operational scenario: 150 brigades a side with their headquarters, armour, guns, "
                   "engineers, aircraft and ships. Force 1 moves first. The game ends after twelve turns."
                   "</description>\n";
            // Stays set while the old description runs over several lines, so that these are
            // skipped up to and including the one with the closing tag.
            description = line.find("</description>") == std::string::npos;
            continue;
        }
        if (description) {
            description = line.find("</description>") == std::string::npos;
            continue;
        }
        out << line << '\n';
    }
    // Leaving the loop at the map line keeps the stream good; running out of lines sets its fail
    // state. The target file has not been opened yet, so an older one stays as it was.
    if (!in) {
        std::fprintf(stderr, "opgen: %s has no map\n", argv[1]);
        return 1;
    }
    Draws draws;
    Map map;
    std::vector<Place> places;
    buildTerrain(map, places, draws);
    writeMap(out, map, places);
    out << "\t<OOB>\n";
    writeForce(out, 0, places);
    writeForce(out, 1, places);
    out << "\t</OOB>\n";
    writeEventsAndSupply(out);
    // Closes the root element, whose opening tag comes from the copied template lines.
    out << "</GAME>\n";

    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    if (!file) {
        std::fprintf(stderr, "opgen: %s was not written\n", argv[2]);
        return 1;
    }
    return 0;
}
