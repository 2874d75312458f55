// The unit symbols of the counters: a recipe per symbol number (icon, modifiers, letter mark),
// drawn inside a rectangle frame in frame coordinates (the Large counter's pixels, the frame's
// top-left corner at 0, 0), so one recipe serves the three counter sizes.
#pragma once

#include <QPainter>

#include <span>
#include <string_view>

// The frame of the Large counter, in its cell.
inline constexpr int kSymbolFrameX = 6;
inline constexpr int kSymbolFrameY = 10;
inline constexpr int kSymbolFrameWidth = 19;
inline constexpr int kSymbolFrameHeight = 12;

enum class SymbolIcon : unsigned char {
    None, Infantry, Armour, Recon, Artillery, HeavyArtillery, Rockets, Mortar, Antitank, AntiAir, Engineer,
    Headquarters, Pennant, Supply, Wheel, WheelAxle, Missile, Letters,
    PropFighter, PropFighterB, FighterBomber, FighterBomberB, LightBomber, LightBomberB, MediumBomber,
    HeavyBomber, HeavyBomberB, NavalFighter, NavalAttack, NavalBomber, JetFighter, JetBomber, JetHeavyBomber,
    AttackHelicopter, ReconHelicopter, TransportHelicopter,
    Battleship, Cruiser, Destroyer, Riverine, Carrier, TaskForce,
    EmbarkedHelicopter, EmbarkedShip, EmbarkedRail, EmbarkedAir, AirGeneric,
};

// Modifiers, combined as bits.
enum SymbolModifier : unsigned {
    kOval = 1u << 0,        // armour
    kWheels = 1u << 1,      // motorized
    kCanopy = 1u << 2,      // airborne
    kWing = 1u << 3,        // glider
    kPeak = 1u << 4,        // mountain
    kRotor = 1u << 5,       // airmobile
    kAnchor = 1u << 6,      // marine
    kWave = 1u << 7,        // amphibious
    kSki = 1u << 8,
    kBicycle = 1u << 9,
    kMotorcycle = 1u << 10,
    kRail = 1u << 11,
    kHorse = 1u << 12,
    kHeavy = 1u << 13,      // heavy weapons: a bold frame
    kDashed = 1u << 14,     // irregulars: a dashed frame
    kDot = 1u << 15,        // a gun: a small dot beside the icon
    kSmallCross = 1u << 16, // infantry guns: a small X beside the dot
    kFixed = 1u << 17,      // fixed guns: a box round the dot
    kDouble = 1u << 18,     // a second rendering of a shared name: a double base line
    kNoFrame = 1u << 19,    // carried units: the outline alone
};

struct UnitSymbolRecipe {
    int number;
    std::string_view name;
    SymbolIcon icon;
    unsigned modifiers;
    std::string_view letters;  // a short mark in the pixel font ("MG", "CCA" …)
};

// One row per symbol number 0 … 127; checked when the counters are drawn.
std::span<const UnitSymbolRecipe> unitSymbolRecipes();
// The recipe of a symbol; a number without a row stops the build.
const UnitSymbolRecipe& unitSymbolRecipe(int number);
// Draws the symbol with `p` set to frame coordinates (1 unit = 1 Large pixel); `ink` is the
// colour of every stroke and fill. With hairlines every stroke is one device pixel wide, for
// counters smaller than the Large one.
void drawUnitSymbol(QPainter& p, const UnitSymbolRecipe& recipe, const QColor& ink, bool hairlines = false);
// Letters of the 3 x 5 pixel font, as unit squares at (x, y) in the painter's coordinates;
// answers the width drawn.
int drawPixelText(QPainter& p, double x, double y, std::string_view text, const QColor& ink);
int pixelTextWidth(std::string_view text);
