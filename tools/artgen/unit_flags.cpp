// Flags and roundels: every flag a stylised drawing of stripes, crosses, saltires, discs, stars
// and crescents (no coats of arms, no emblem of any armed group), and an air-force roundel made
// from each flag's colours.
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

#include "art_families.h"
#include "graphics/unit_art_layouts.h"

namespace {

// Picks how paintFlag spreads a row's colours over the field. The position of a colour in the row
// carries its meaning, so reordering a row's colours changes the drawing. Hoist and Canton give
// their last colour to the triangle or canton and share the height among the rest, which makes two
// colours their useful minimum.
enum class Pattern : unsigned char {
    Plain,       // the first colour
    Horizontal,  // stripes of the colours, top to bottom
    Vertical,    // stripes, hoist to fly
    NordicCross, // field, cross, an inner cross when a third colour is given
    CentreCross, // field and a square cross in the middle
    Saltire,     // field, saltire, an edge when a third colour is given
    Union,       // field, saltires and a bordered cross
    Hoist,       // horizontal stripes with a triangle at the hoist in the last colour
    HoistBand,   // a band at the hoist in the last colour, the field in the first
    Canton,      // horizontal stripes with a canton in the last colour
    Quarters,    // four quarters of the colours
    Diamond,     // field, a diamond, a disc in it
    Bordered,    // field and a border in the second colour
};

// The one shape drawn over the field. Most take their position and size from Place; Stars and
// TricolourCanton use fixed areas of the flag instead, and HoistDisc has a fixed radius. A new
// value needs a case in paintFlag, and drawRoundels must be told if it should turn into plain
// rings.
enum class Emblem : unsigned char {
    None, Star, BigStar, Star6, Disc, Ring, Crescent, Bar, Square, Stars, StarRing, Sunburst, OutlinedCross,
    HoistDisc, Triangle, Dots, TricolourCanton,
};

// Sets both the emblem's middle and its radius in paintFlag: 4 units at the centre, 2.6 in the
// canton or at the hoist. Roundels ignore it and centre the emblem.
enum class Place : unsigned char { Centre, Canton, Hoist };

// One row of the table. The number has to equal the row's index, since the drawing loops use one
// counter for both the recipe and the sheet cell.
struct FlagRecipe {
    int number;
    std::string_view name;
    Pattern pattern;
    // Because 0 is the end mark, pure black cannot be listed as a stripe; a near-black such as
    // kBlack stands in for it. A row may fill all six places and then has no end mark.
    std::array<std::uint32_t, 6> colours;  // 0 ends the list
    Emblem emblem = Emblem::None;
    // Left at 0 for rows without an emblem and for TricolourCanton, which brings its own three
    // colours.
    std::uint32_t emblemColour = 0;
    Place place = Place::Centre;
};

using P = Pattern;
using E = Emblem;
// kBlack must stay non-zero or it would end a colour list early. kWhite has the same value as the
// 0xF2F0EA written out in drawRoundels, where a white field is recognised by comparison, so the
// two have to change together.
constexpr std::uint32_t kRed = 0xC8282E, kWhite = 0xF2F0EA, kBlue = 0x1F3C8C, kGreen = 0x1E7A3C, kYellow = 0xF0C428,
                        kBlack = 0x1C1C1E, kSky = 0x6CA8E0, kOrange = 0xE8862A, kMaroon = 0x8A1E2E, kUnBlue = 0x5B92E5,
                        kGold = 0xE0B020, kNavy = 0x16285A;

const FlagRecipe kFlags[] = {
    {0, "Afghanistan", P::Vertical, {kBlack, kRed, kGreen}, E::Ring, kWhite},
    {1, "Albania (mod)", P::Plain, {0xD0202A}, E::BigStar, kBlack},
    {2, "Algeria", P::Vertical, {kGreen, kWhite}, E::Crescent, kRed},
    {3, "Argentina", P::Horizontal, {kSky, kWhite, kSky}, E::Disc, kGold},
    {4, "Australia", P::Plain, {kNavy}, E::Stars, kWhite},
    {5, "Austria Hungary", P::Horizontal, {kBlack, kYellow, kRed, kWhite}},
    {6, "Austria", P::Horizontal, {kRed, kWhite, kRed}},
    {7, "Azerbaijan", P::Horizontal, {0x2A9FD8, kRed, kGreen}, E::Crescent, kWhite},
    {8, "Bangla Desh", P::Plain, {0x126A4A}, E::HoistDisc, kRed},
    {9, "Belarus", P::Horizontal, {kRed, kRed, kGreen}, E::Bar, kWhite, Place::Hoist},
    {10, "Belgium", P::Vertical, {kBlack, kYellow, kRed}},
    {11, "Bolivia", P::Horizontal, {kRed, kYellow, kGreen}},
    {12, "Bosnia", P::Plain, {0x1A3A9A}, E::Triangle, kYellow},
    {13, "Bosnia (WW1)", P::Horizontal, {kRed, kYellow}},
    {14, "Brazil", P::Diamond, {0x1E9A48, kYellow, kNavy}},
    {15, "Bulgaria", P::Horizontal, {kWhite, 0x169A6A, kRed}, E::Star, kRed, Place::Canton},
    {16, "Bulgaria (mod)", P::Horizontal, {kWhite, 0x169A6A, kRed}},
    {17, "Bulgaria (WW1-WW2)", P::Horizontal, {kWhite, 0x169A6A, kRed}, E::Square, kGold, Place::Canton},
    {18, "Cambodia", P::Horizontal, {kBlue, kRed, kRed, kBlue}, E::Bar, kWhite},
    {19, "Canada", P::Vertical, {kRed, kWhite, kWhite, kRed}, E::Star, kRed},
    {20, "Canada (WW1-WW2)", P::Canton, {kRed, kBlue}, E::Square, kGold},
    {21, "Chile", P::Canton, {kWhite, kRed, kBlue}, E::Star, kWhite, Place::Canton},
    {22, "China", P::Plain, {0xDE2910}, E::BigStar, kYellow, Place::Canton},
    {23, "Taiwan", P::Canton, {kRed, kBlue}, E::Disc, kWhite, Place::Canton},
    {24, "Colombia", P::Horizontal, {kYellow, kYellow, kBlue, kRed}},
    {25, "Croatia (mod)", P::Horizontal, {kRed, kWhite, kBlue}},
    {26, "Croatia (WW1)", P::Horizontal, {kRed, kWhite, kBlue}, E::Ring, kRed},
    {27, "Croatia (WW2)", P::Horizontal, {kRed, kWhite, kBlue}, E::Disc, kWhite},
    {28, "Cuba", P::Hoist, {kBlue, kWhite, kBlue, kWhite, kBlue, kRed}, E::Star, kWhite, Place::Hoist},
    {29, "Cyprus", P::Plain, {kWhite}, E::Disc, 0xC87A30},
    {30, "Czechoslovakia", P::Hoist, {kWhite, 0xD0202A, 0x11457E}},
    {31, "Denmark", P::NordicCross, {0xC8102E, kWhite}},
    {32, "Ecuador", P::Horizontal, {kYellow, kYellow, kBlue, kRed}, E::Disc, 0x6A8A3A},
    {33, "Egypt", P::Horizontal, {kRed, kWhite, kBlack}, E::Disc, kGold},
    {34, "El Salvador", P::Horizontal, {0x0F47AF, kWhite, 0x0F47AF}, E::Disc, kGold},
    {35, "Estonia", P::Horizontal, {0x0072CE, kBlack, kWhite}},
    {36, "Finland", P::NordicCross, {kWhite, 0x003580}},
    {37, "France", P::Vertical, {0x0055A4, kWhite, 0xEF4135}},
    {38, "Germany (WW1)", P::Horizontal, {kBlack, kWhite, kRed}},
    {39, "Germany (WW2)", P::Horizontal, {kBlack, kWhite, kRed}, E::OutlinedCross, kBlack},
    {40, "East Germany", P::Horizontal, {kBlack, 0xDD0000, 0xFFCE00}, E::Ring, kBlack},
    {41, "Germany", P::Horizontal, {kBlack, 0xDD0000, 0xFFCE00}},
    {42, "Greece", P::Canton, {0x0D5EAF, kWhite, 0x0D5EAF, kWhite, 0x0D5EAF, 0x0D5EAF}, E::OutlinedCross, kWhite,
     Place::Canton},
    {43, "Grenada ('80s)", P::Saltire, {kGreen, kYellow, kRed}, E::Disc, kRed},
    {44, "Guatemala", P::Vertical, {0x4997D0, kWhite, 0x4997D0}, E::Disc, kGreen},
    {45, "Honduras", P::Horizontal, {0x0073CF, kWhite, 0x0073CF}, E::Dots, 0x0073CF},
    {46, "Hungary (Com)", P::Horizontal, {0xCD2A3E, kWhite, 0x436F4D}, E::Disc, kSky},
    {47, "Hungary (mod)", P::Horizontal, {0xCD2A3E, kWhite, 0x436F4D}},
    {48, "Hungary", P::Horizontal, {0xCD2A3E, kWhite, 0x436F4D}, E::Ring, kGold},
    {49, "India", P::Horizontal, {0xFF9933, kWhite, 0x138808}, E::Ring, kNavy},
    {50, "Iran", P::Horizontal, {0x239F40, kWhite, 0xDA0000}, E::Disc, 0xDA0000},
    {51, "Iraq", P::Horizontal, {kRed, kWhite, kBlack}, E::Dots, kGreen},
    {52, "Israel", P::Horizontal, {kWhite, 0x0038B8, kWhite, kWhite, 0x0038B8, kWhite}, E::Star6, 0x0038B8},
    {53, "Italy", P::Vertical, {0x009246, kWhite, 0xCE2B37}},
    {54, "Italy (WW1-WW2)", P::Vertical, {0x009246, kWhite, 0xCE2B37}, E::Square, kBlue},
    {55, "Japan", P::Plain, {kWhite}, E::Disc, 0xBC002D},
    {56, "Jordan", P::Hoist, {kBlack, kWhite, 0x007A3D, 0xCE1126}, E::Star, kWhite, Place::Hoist},
    {57, "North Korea", P::Horizontal, {0x024FA2, kRed, kRed, 0x024FA2}, E::HoistDisc, kWhite},
    {58, "South Korea", P::Plain, {kWhite}, E::Sunburst, 0xCD2E3A},
    {59, "Kuwait", P::Hoist, {0x007A3D, kWhite, 0xCE1126, kBlack}},
    {60, "Laos", P::Horizontal, {0xCE1126, 0x002868, 0x002868, 0xCE1126}, E::Disc, kWhite},
    {61, "Latvia", P::Horizontal, {0x9E3039, 0x9E3039, kWhite, 0x9E3039, 0x9E3039}},
    {62, "Lebanon", P::Horizontal, {kRed, kWhite, kWhite, kRed}, E::Triangle, kGreen},
    {63, "Libya", P::Horizontal, {kRed, kBlack, kBlack, kGreen}, E::Crescent, kWhite},
    {64, "Lithuania", P::Horizontal, {0xFDB913, 0x006A44, 0xC1272D}},
    {65, "Macedonia (mod)", P::Plain, {0xD20000}, E::Sunburst, 0xFFE600},
    {66, "Mexico", P::Vertical, {0x006847, kWhite, 0xCE1126}, E::Disc, 0x8A6A3A},
    {67, "Mongolia", P::Vertical, {0xC4272F, 0x015197, 0xC4272F}, E::Bar, kGold, Place::Hoist},
    {68, "Montenegro (WW1)", P::Bordered, {kRed, kGold}},
    {69, "Morocco", P::Plain, {0xC1272D}, E::Star, 0x006233},
    {70, "Netherlands", P::Horizontal, {0xAE1C28, kWhite, 0x21468B}},
    {71, "New Zealand", P::Plain, {kNavy}, E::Stars, kRed},
    {72, "Nicaragua", P::Horizontal, {0x0067C6, kWhite, 0x0067C6}, E::Triangle, 0x0067C6},
    {73, "Norway", P::NordicCross, {0xBA0C2F, kWhite, 0x00205B}},
    {74, "Pakistan", P::HoistBand, {0x01411C, kWhite}, E::Crescent, kWhite},
    {75, "Panama", P::Quarters, {kWhite, 0xD21034, 0x005293, kWhite}, E::Dots, 0x005293},
    {76, "Paraguay", P::Horizontal, {0xD52B1E, kWhite, 0x0038A8}, E::Ring, kGreen},
    {77, "Peru", P::Vertical, {0xD91023, kWhite, 0xD91023}},
    {78, "Philippines", P::Hoist, {0x0038A8, 0xCE1126, kWhite}, E::Disc, 0xFCD116, Place::Hoist},
    {79, "Poland", P::Horizontal, {kWhite, 0xDC143C}},
    {80, "Romania (Com)", P::Vertical, {0x002B7F, 0xFCD116, 0xCE1126}, E::Disc, kGreen},
    {81, "Romania", P::Vertical, {0x002B7F, 0xFCD116, 0xCE1126}},
    {82, "Romania (WW1)", P::Vertical, {0x002B7F, 0xFCD116, 0xCE1126}, E::Ring, kRed},
    {83, "Romania (WW2)", P::Vertical, {0x002B7F, 0xFCD116, 0xCE1126}, E::Bar, kBlue},
    {84, "Russia", P::Horizontal, {kWhite, 0x0039A6, 0xD52B1E}},
    {85, "Saudi Arabia", P::Plain, {0x006C35}, E::Bar, kWhite},
    {86, "Serbia (WW1)", P::Horizontal, {0xC6363C, 0x0C4076, kWhite}},
    {87, "Slovakia (WW2 & mod)", P::Horizontal, {kWhite, 0x0B4EA2, 0xEE1C25}, E::Square, 0xEE1C25, Place::Hoist},
    {88, "Slovenia", P::Horizontal, {kWhite, 0x005DA4, 0xED1C24}, E::Triangle, 0x005DA4, Place::Hoist},
    {89, "South Africa", P::Horizontal, {kOrange, kWhite, 0x002395}},
    {90, "South Africa (new)", P::Hoist, {0xDE3831, kGreen, 0x002395, kBlack}, E::Bar, kYellow},
    {91, "Spain (Franco's)", P::Horizontal, {0xAA151B, 0xF1BF00, 0xF1BF00, 0xAA151B}, E::Disc, kBlack},
    {92, "Spain", P::Horizontal, {0xAA151B, 0xF1BF00, 0xF1BF00, 0xAA151B}},
    {93, "Spain ('30s Rep.)", P::Horizontal, {0xDA121A, 0xF1BF00, 0x6A2C8A}},
    {94, "Sweden", P::NordicCross, {0x006AA7, 0xFECC00}},
    {95, "Switzerland", P::CentreCross, {0xDA291C, kWhite}},
    {96, "Syria", P::Horizontal, {0xCE1126, kWhite, kBlack}, E::Dots, 0x007A3D},
    {97, "Thailand", P::Horizontal, {0xA51931, kWhite, 0x2D2A4A, 0x2D2A4A, kWhite, 0xA51931}},
    {98, "Tunisia", P::Plain, {0xE70013}, E::Ring, kWhite},
    {99, "Turkey", P::Plain, {0xE30A17}, E::Crescent, kWhite},
    {100, "United Kingdom", P::Union, {0x012169, kWhite, 0xC8102E}},
    {101, "Ukraine", P::Horizontal, {0x0057B7, 0xFFD700}},
    {102, "UN", P::Plain, {kUnBlue}, E::Ring, kWhite},
    {103, "Uruguay", P::Canton, {kWhite, 0x0038A8, kWhite, 0x0038A8, kWhite, kWhite}, E::Disc, 0xFCD116,
     Place::Canton},
    {104, "United States", P::Canton, {0xB22234, kWhite, 0xB22234, kWhite, 0xB22234, 0x3C3B6E}, E::Dots, kWhite,
     Place::Canton},
    {105, "Soviet Union", P::Plain, {0xCC0000}, E::Star, kYellow, Place::Canton},
    {106, "Venezuela", P::Horizontal, {0xFFCC00, 0x00247D, 0xCF142B}, E::StarRing, kWhite},
    {107, "Vietnam (North & mod)", P::Plain, {0xDA251D}, E::BigStar, 0xFFFF00},
    {108, "South Vietnam", P::Horizontal, {kYellow, kYellow, kRed, kYellow, kRed, kYellow}},
    {109, "Yugoslavia", P::Horizontal, {kBlue, kWhite, kRed}, E::Star, kRed},
    {110, "Yugoslavia (mod)", P::Horizontal, {kBlue, kWhite, kRed}},
    {111, "Blue", P::Plain, {0x2E5AAC}, E::Star, kWhite},
    {112, "Green", P::Plain, {0x2E7A3A}, E::Bar, kWhite},
    {113, "Red", P::Plain, {0xB02A2A}, E::Ring, kWhite},
    {114, "NATO", P::Plain, {0x004990}, E::Sunburst, kWhite},
    {115, "European Union", P::Plain, {0x003399}, E::StarRing, 0xFFCC00},
    {116, "UN", P::Plain, {kUnBlue}, E::Ring, kWhite},
    {117, "Terrorist", P::Bordered, {0x141414, 0x8A8A88}},
    {118, "CSA - Battle Flag", P::Saltire, {0xC8102E, 0x1F3C8C, kWhite}, E::Dots, kWhite},
    {119, "USA - Civil War", P::Canton, {0xB22234, kWhite, 0xB22234, kWhite, 0xB22234, 0x3C3B6E}, E::StarRing, kWhite,
     Place::Canton},
    {120, "USA - Revolutionary War", P::Canton, {0xB22234, kWhite, 0xB22234, kWhite, 0x3C3B6E}, E::Ring, kWhite,
     Place::Canton},
    {121, "CSA - Stars & Bars", P::Canton, {0xC8102E, kWhite, 0xC8102E, 0x1F3C8C}, E::StarRing, kWhite, Place::Canton},
    {122, "Japan - Rising Sun", P::Bordered, {kWhite, 0xBC002D}, E::HoistDisc, 0xBC002D},
    {123, "Germany - Imperial War Ensign", P::Plain, {kWhite}, E::TricolourCanton, 0, Place::Canton},
    {124, "Flag7", P::Plain, {kOrange}, E::Star, kBlack},
    {125, "Flag8", P::Plain, {0x6A3A8A}, E::Bar, kWhite},
    {126, "Flag9", P::Plain, {0x1E7A7A}, E::Ring, kWhite},
    {127, "Flag10", P::Plain, {kYellow}, E::Star, 0x2A2A2A},
    {128, "Flag11", P::Plain, {0x6A6E70}, E::Bar, kYellow},
    {129, "Flag12", P::Plain, {0x7A4A2A}, E::Ring, kYellow},
};

QColor colourOf(std::uint32_t c) { return toColor(rgb(c)); }

// Counts the colours before the first 0. The size test comes first so that a full row of six, such
// as the United States, stops at the array's end instead of reading past it.
int colourCount(const FlagRecipe& f)
{
    int n = 0;
    while (n < int(f.colours.size()) && f.colours[n] != 0)
        ++n;
    return n;
}

// Walks round the centre in 2 * points equal steps, switching between the outer and inner radius.
// It starts at -90 degrees, and as y grows downwards that puts the first tip straight up. With
// five points each step is 36 degrees.
QPolygonF starPolygon(QPointF c, double outer, double inner, int points = 5)
{
    QPolygonF star;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points, r = i % 2 ? inner : outer;
        star << c + QPointF(std::cos(a) * r, std::sin(a) * r);
    }
    return star;
}

// The flag's field and emblem in a 25 x 15 design, on a painter scaled to the size wanted.
void paintFlag(QPainter& p, const FlagRecipe& f)
{
    // All coordinates below are in these design units, pen widths included; the caller's painter
    // scale turns them into pixels.
    constexpr double W = 25, H = 15;
    const int n = colourCount(f);
    // A pattern that asks for more colours than the row has gets the last one again: Quarters with
    // two colours would paint the second in three quarters. With no colours the index would be -1,
    // so c must not be called when n is 0.
    const auto c = [&](int i) { return colourOf(f.colours[std::min(i, n - 1)]); };
    p.setPen(Qt::NoPen);
    // 10.5 by 8 units, which puts a canton emblem's middle at (5.25, 4).
    QRectF canton(0, 0, W * 0.42, H * 8 / 15.0);
    // A row without colours is sent to Plain, which then paints nothing. drawRoundels relies on
    // this to get an emblem with no field behind it.
    switch (n == 0 ? P::Plain : f.pattern) {
    case P::Plain:
        if (n > 0)
            p.fillRect(QRectF(0, 0, W, H), c(0));
        break;
    case P::Horizontal:
        // H is a double, so the divisions keep their fractions. Each stripe runs 0.01 units past
        // its end, so rounding cannot open a gap before the next one, which is painted over the
        // excess.
        for (int i = 0; i < n; ++i)
            p.fillRect(QRectF(0, H * i / n, W, H / n + 0.01), c(i));
        break;
    case P::Vertical:
        for (int i = 0; i < n; ++i)
            p.fillRect(QRectF(W * i / n, 0, W / n + 0.01, H), c(i));
        break;
    case P::NordicCross:
        p.fillRect(QRectF(0, 0, W, H), c(0));
        // The upright spans 7 to 11, so its middle at 9 lies left of the flag's middle at 12.5,
        // towards the hoist.
        p.fillRect(QRectF(7, 0, 4, H), c(1));
        p.fillRect(QRectF(0, 5.5, W, 4), c(1));
        if (n > 2) {
            // The inner cross is inset one unit on both sides of each arm, leaving a one-unit edge
            // of the second colour. It has to come after both outer bars, or the second bar would
            // cut through it.
            p.fillRect(QRectF(8, 0, 2, H), c(2));
            p.fillRect(QRectF(0, 6.5, W, 2), c(2));
        }
        break;
    case P::CentreCross:
        p.fillRect(QRectF(0, 0, W, H), c(0));
        // Both bars are 9 long and 4 wide and centred on (12.5, 7.5), which makes the arms equal.
        p.fillRect(QRectF(10.5, 3, 4, 9), c(1));
        p.fillRect(QRectF(8, 5.5, 9, 4), c(1));
        break;
    case P::Saltire:
    case P::Union: {
        p.fillRect(QRectF(0, 0, W, H), c(0));
        // The diagonals are pen strokes, not filled shapes. The pen is switched off again
        // afterwards so that later shapes do not gain an outline.
        const auto saltire = [&](const QColor& col, double width) {
            p.setPen(QPen(col, width));
            p.drawLine(QPointF(0, 0), QPointF(W, H));
            p.drawLine(QPointF(0, H), QPointF(W, 0));
            p.setPen(Qt::NoPen);
        };
        // The wider edge goes down first and the saltire covers its middle: widths 5 and 3 leave
        // one unit of the third colour showing on each side.
        if (f.pattern == P::Saltire) {
            if (n > 2)
                saltire(c(2), 5.0);
            saltire(c(1), 3.0);
        } else {
            // Painted from back to front: the upright cross must cover the place where the
            // diagonals meet. Its bars are 5 wide in the second colour, then 3 wide in the third,
            // so a one-unit border remains, while the diagonals keep 1.25 units on each side.
            saltire(c(1), 4.0);
            saltire(c(2), 1.5);
            p.fillRect(QRectF(10, 0, 5, H), c(1));
            p.fillRect(QRectF(0, 5, W, 5), c(1));
            p.fillRect(QRectF(11, 0, 3, H), c(2));
            p.fillRect(QRectF(0, 6, W, 3), c(2));
        }
        break;
    }
    case P::Hoist:
        // The last colour is held back for the triangle, so the height is shared by n - 1 stripes.
        // Czechoslovakia's three colours give two stripes of 7.5 units and a triangle reaching
        // 10.5 units in from the hoist.
        for (int i = 0; i < n - 1; ++i)
            p.fillRect(QRectF(0, H * i / (n - 1), W, H / (n - 1) + 0.01), c(i));
        p.setBrush(c(n - 1));
        p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(W * 0.42, H / 2), QPointF(0, H)}));
        break;
    case P::HoistBand:
        p.fillRect(QRectF(0, 0, W, H), c(0));
        p.fillRect(QRectF(0, 0, 6, H), c(1));
        break;
    case P::Canton:
        // As with Hoist, the last colour is not a stripe. Taiwan's two colours therefore give one
        // stripe over the whole field plus the canton, and the United States' six give five
        // stripes of 3 units. The canton is painted last, over the stripes.
        for (int i = 0; i < n - 1; ++i)
            p.fillRect(QRectF(0, H * i / (n - 1), W, H / (n - 1) + 0.01), c(i));
        p.fillRect(canton, c(n - 1));
        break;
    case P::Quarters:
        // The colours go top left, top right, bottom left, bottom right.
        p.fillRect(QRectF(0, 0, W / 2, H / 2), c(0));
        p.fillRect(QRectF(W / 2, 0, W / 2, H / 2), c(1));
        p.fillRect(QRectF(0, H / 2, W / 2, H / 2), c(2));
        p.fillRect(QRectF(W / 2, H / 2, W / 2, H / 2), c(3));
        break;
    case P::Diamond:
        p.fillRect(QRectF(0, 0, W, H), c(0));
        p.setBrush(c(1));
        p.drawPolygon(QPolygonF({QPointF(2, H / 2), QPointF(W / 2, 1.5), QPointF(W - 2, H / 2), QPointF(W / 2, H - 1.5)}));
        p.setBrush(c(2));
        p.drawEllipse(QPointF(W / 2, H / 2), 3.6, 3.6);
        break;
    case P::Bordered:
        // The border colour fills everything first and the field is laid over it two units in,
        // leaving 21 by 11 units of the first colour.
        p.fillRect(QRectF(0, 0, W, H), c(1));
        p.fillRect(QRectF(2, 2, W - 4, H - 4), c(0));
        break;
    }
    if (f.emblem == E::None)
        return;
    const QColor e = colourOf(f.emblemColour);
    // The defaults serve Place::Centre; the other two places replace both the position and the
    // radius.
    QPointF at(W / 2, H / 2);
    double r = 4.0;
    if (f.place == Place::Canton) {
        at = canton.center();
        r = 2.6;
    } else if (f.place == Place::Hoist) {
        at = QPointF(4.5, H / 2);
        r = 2.6;
    }
    // The field patterns leave their own brush behind, so pen and brush are set afresh here.
    // Emblems may leave a changed pen at the end, so a caller that goes on using the painter has
    // to save and restore its state.
    p.setPen(Qt::NoPen);
    p.setBrush(e);
    switch (f.emblem) {
    case E::None:
        break;
    case E::Star:
        p.drawPolygon(starPolygon(at, r, r * 0.42));
        break;
    case E::BigStar:
        p.drawPolygon(starPolygon(at, r * 1.4, r * 0.58));
        break;
    case E::Star6:
        // Two outlined triangles, one pointing up and one down, laid over each other. The factors
        // 0.87 and 0.5 are about the sine and cosine of 60 degrees, which makes them equilateral.
        // Without the empty brush they would hide the field inside.
        p.setPen(QPen(e, 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({at + QPointF(0, -r), at + QPointF(r * 0.87, r * 0.5), at + QPointF(-r * 0.87, r * 0.5)}));
        p.drawPolygon(QPolygonF({at + QPointF(0, r), at + QPointF(r * 0.87, -r * 0.5), at + QPointF(-r * 0.87, -r * 0.5)}));
        break;
    case E::Disc:
        p.drawEllipse(at, r, r);
        break;
    case E::HoistDisc:
        // Shifted two units from the chosen place towards the hoist with a radius that does not
        // follow r, so at Place::Centre the disc's middle is at x = 10.5.
        p.drawEllipse(at - QPointF(2.0, 0), 4.2, 4.2);
        break;
    case E::Ring:
        // The stroke straddles the circle: with r = 4 the radius is 3.6 and the 1.4 pen covers
        // from 2.9 to 4.3.
        p.setPen(QPen(e, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, r * 0.9, r * 0.9);
        break;
    case E::Crescent: {
        QPainterPath moon;
        moon.addEllipse(at, r, r);
        QPainterPath bite;
        // The bite is smaller than the moon and moved right. Its left edge falls at -0.4r against
        // the moon's -r, so the crescent is 0.6r thick there, and its right edge at 1.3r lies
        // beyond the moon, which opens the horns to the right. The star then sits in that opening.
        bite.addEllipse(at + QPointF(r * 0.45, 0), r * 0.85, r * 0.85);
        p.drawPath(moon.subtracted(bite));
        p.drawPolygon(starPolygon(at + QPointF(r * 0.9, 0), r * 0.5, r * 0.2));
        break;
    }
    case E::Bar:
        p.drawRect(QRectF(at.x() - r * 1.4, at.y() - r * 0.3, r * 2.8, r * 0.6));
        break;
    case E::Square:
        p.drawRect(QRectF(at.x() - r * 0.7, at.y() - r * 0.8, r * 1.4, r * 1.6));
        break;
    case E::Stars:
        p.drawPolygon(starPolygon(QPointF(W * 0.7, H * 0.3), 1.8, 0.8));
        p.drawPolygon(starPolygon(QPointF(W * 0.82, H * 0.55), 1.8, 0.8));
        p.drawPolygon(starPolygon(QPointF(W * 0.68, H * 0.78), 1.8, 0.8));
        p.drawPolygon(starPolygon(QPointF(W * 0.25, H * 0.72), 2.4, 1.0));
        p.setBrush(colourOf(0xC8102E));
        // The corner is painted here because the recipe's field is a single colour. Each red bar
        // is 0.8 wide and starts 0.4 inside a white bar of 1.6, so 0.4 of white shows on both
        // sides; both white bars come first so that neither cuts a red one.
        p.fillRect(QRectF(0, 0, W * 0.45, H * 0.5), colourOf(kNavy));
        p.fillRect(QRectF(W * 0.2, 0, 1.6, H * 0.5), colourOf(kWhite));
        p.fillRect(QRectF(0, H * 0.2, W * 0.45, 1.6), colourOf(kWhite));
        p.fillRect(QRectF(W * 0.2 + 0.4, 0, 0.8, H * 0.5), colourOf(0xC8102E));
        p.fillRect(QRectF(0, H * 0.2 + 0.4, W * 0.45, 0.8), colourOf(0xC8102E));
        break;
    case E::StarRing:
        // Small discs stand in for stars, 45 degrees apart on a slightly flattened ring. Even at
        // the canton radius of 2.6, neighbouring middles are about 1.8 units or more apart, so
        // discs 1.6 wide do not touch.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawEllipse(at + QPointF(std::cos(a) * r, std::sin(a) * r * 0.9), 0.8, 0.8);
        }
        break;
    case E::Sunburst:
        p.setPen(QPen(e, 1.0));
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(at - QPointF(std::cos(a) * r * 1.5, std::sin(a) * r * 1.5),
                       at + QPointF(std::cos(a) * r * 1.5, std::sin(a) * r * 1.5));
        }
        p.setPen(Qt::NoPen);
        p.drawEllipse(at, r * 0.6, r * 0.6);
        break;
    case E::OutlinedCross:
        // At the centre the cross is filled with the emblem colour and edged in white; elsewhere
        // only its outline is drawn, in the emblem colour, and the field shows through. Roundels
        // force the centre, so Greece's canton outline becomes a solid white cross there.
        p.setPen(QPen(f.place == Place::Centre ? colourOf(kWhite) : e, 0.8));
        p.setBrush(f.place == Place::Centre ? e : Qt::NoBrush);
        p.drawRect(QRectF(at.x() - r * 0.25, at.y() - r * 0.8, r * 0.5, r * 1.6));
        p.drawRect(QRectF(at.x() - r * 0.8, at.y() - r * 0.25, r * 1.6, r * 0.5));
        break;
    case E::Triangle:
        p.drawPolygon(QPolygonF({at + QPointF(-r, -r * 0.8), at + QPointF(r, -r * 0.8), at + QPointF(r * 0.2, r)}));
        break;
    case E::TricolourCanton:
        // Three bands fill the canton, each 8/3 units high. Neither the emblem colour nor the
        // place is used.
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(0, canton.height() * i / 3, canton.width(), canton.height() / 3 + 0.01),
                       colourOf(std::array<std::uint32_t, 3>{kBlack, kWhite, kRed}[size_t(i)]));
        break;
    case E::Dots:
        // Five dots in a zigzag, 0.6 units above or below the line in turn. In a canton they are
        // only 1.3 apart sideways, less than their 1.4 width, and the 1.2 step up or down brings
        // the distance to about 1.77 and keeps them separate.
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(at + QPointF((i - 2) * r * 0.5, (i % 2 ? -0.6 : 0.6)), 0.7, 0.7);
        break;
    }
}

// Searches by number and throws when no row matches, so the result is usable without a check. The
// reference points into the constant table and stays valid for the whole run.
const FlagRecipe& flagRecipe(int number)
{
    for (const FlagRecipe& f : kFlags)
        if (f.number == number)
            return f;
    throw ArtError("flag " + std::to_string(number) + ": no recipe");
}

// A darker line round the flag's edge, so light flags stand apart from light panels.
void darkenEdge(QImage& image, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (x == r.left() || y == r.top() || x == r.right() || y == r.bottom()) {
                // The image holds premultiplied colours, so they are converted back before
                // darkening and again before storing.
                const QColor c = QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
                image.setPixel(x, y, qPremultiply(toArgb(lighten(Rgb{float(c.red()), float(c.green()), float(c.blue())}, -0.4f))));
            }
}

void drawFlags(ArtSheet& sheet)
{
    const ArtSize cell = sheet.geometry.cell;
    // The flag on its pitch: 25 x 15 on 30 x 20, 12 x 7 on 15 x 10, 50 x 30 on 60 x 40.
    const QSize flag = cell.width == 15 ? QSize(12, 7) : QSize(cell.width * 5 / 6, cell.height * 3 / 4);
    // Flags run down each column before moving to the next one: the column is n divided by the row
    // count, the row is the remainder.
    for (int n = 0; n < kFlagSheetColumns * kFlagSheetRows; ++n) {
        const QRect box = sheet.cell(n / kFlagSheetRows, n % kFlagSheetRows);
        // The grid may have more cells than there are recipes. Those cells are left as they were,
        // and flagRecipe would throw for their numbers.
        if (n >= int(std::size(kFlags)))
            continue;
        // Each flag is painted in an image of its own, so strokes that overshoot, such as a
        // saltire's ends, are cut at the flag's edge and do not spill into the gap between flags.
        QImage picture(flag, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents until it is filled.
        picture.fill(0);
        {
            // The inner block ends this painter before the loops below change the image's pixels
            // directly.
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            // The two scales can differ a little: a 12 x 7 flag uses 0.48 across and about 0.467
            // down.
            p.scale(flag.width() / 25.0, flag.height() / 15.0);
            paintFlag(p, flagRecipe(n));
        }
        // Opaque everywhere: the antialiased field has no gaps, but make sure.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qPremultiply(qUnpremultiply(picture.pixel(x, y)) | 0xFF000000u));
        // Runs after the alpha pass so that the darkening starts from opaque colours.
        darkenEdge(picture, picture.rect());
        QPainter p(&sheet.image);
        p.drawImage(box.topLeft(), picture);
    }
}

// The roundel: rings of the flag's colours, or its emblem on its field in a light ring.
void drawRoundels(ArtSheet& sheet)
{
    const int size = sheet.geometry.cell.width;
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing);
    // Roundels run along each row, unlike the flags, which run down the columns.
    for (int n = 0; n < int(std::size(kFlags)); ++n) {
        const FlagRecipe& f = flagRecipe(n);
        const QRect box = sheet.cell(n % kRoundelSheetColumns, n / kRoundelSheetColumns);
        // Converting to QRectF first keeps the half pixel: a 25-pixel cell starting at 0 has its
        // middle at 12.5, where QRect::center would give 12.
        const QPointF c = QRectF(box).center();
        // Inside the cell's circle with the outline's width to spare.
        const double r = size / 2.0 - size / 25.0 - 0.5;
        p.save();
        // For a 25-pixel cell the pen is 1 pixel wide and r is 11, so the outline ends at 11.5, a
        // pixel short of the cell's edge at 12.5.
        p.setPen(QPen(toColor(rgb(0x1E1C1A)), size / 25.0));
        const int count = colourCount(f);
        // Distinct colours in order of first appearance, since repeats only widen stripes.
        // Thailand's six entries come down to three: red, white and dark blue.
        std::vector<std::uint32_t> rings;
        for (int i = 0; i < count; ++i)
            if (std::find(rings.begin(), rings.end(), f.colours[i]) == rings.end())
                rings.push_back(f.colours[i]);
        // This row's field is plain white; the colours that matter are in its canton.
        if (f.emblem == E::TricolourCanton)
            rings = {kBlack, kWhite, kRed};
        // These emblems are not drawn in the roundel. A bar or dots only lend their colour, and
        // only when the field has a single one.
        if (f.emblem == E::None || f.emblem == E::Bar || f.emblem == E::Dots || f.emblem == E::TricolourCanton) {
            // Rings outward from the last stripe to the first; a single colour gets a light centre.
            if (rings.size() == 1)
                rings.insert(rings.begin(), f.emblem == E::None ? 0xF2F0EA : f.emblemColour);
            // The first colour fills the full circle and each later one covers the middle of it.
            // France gives blue at r, white at 2/3 r and red at 1/3 r. A colour inserted at the
            // front thus becomes the outer ring: Saudi Arabia is green inside white. The cast
            // avoids integer division.
            for (size_t i = 0; i < rings.size(); ++i) {
                const double rr = r * (1.0 - double(i) / rings.size());
                p.setBrush(colourOf(rings[i]));
                p.drawEllipse(c, rr, rr);
                // Only the outermost circle keeps the dark outline.
                p.setPen(Qt::NoPen);
            }
        } else {
            // The emblem on the field colour inside a light ring.
            p.setBrush(colourOf(0xF2F0EA));
            p.drawEllipse(c, r, r);
            p.setPen(Qt::NoPen);
            // An emblem in the first stripe's colour would vanish on it, so the second colour is
            // used if there is one: East Germany's black ring goes on red.
            const std::uint32_t field = f.colours[0] == f.emblemColour && count > 1 ? f.colours[1] : f.colours[0];
            // A white field would merge with the light ring round it, so it is swapped for a blue.
            // Canada goes through both steps: red matches its star, the next colour is white, and
            // the field ends up blue.
            p.setBrush(colourOf(field == 0xF2F0EA ? 0x2A4A8A : field));
            p.drawEllipse(c, r * 0.78, r * 0.78);
            // Read from the last call back, these steps move the design's middle (12.5, 7.5) to
            // the origin, enlarge it, and place it on the roundel's middle. In a 25-pixel cell one
            // unit becomes 1.2 pixels, so an emblem of radius 4 reaches 4.8.
            p.translate(c);
            p.scale(size / 25.0 * 1.2, size / 25.0 * 1.2);
            p.translate(-12.5, -7.5);
            p.setClipRect(QRectF(12.5 - 7.0, 7.5 - 7.0, 14.0, 14.0));
            p.setPen(Qt::NoPen);
            p.setBrush(colourOf(f.emblemColour));
            // Only the emblem: draw it over a transparent field.
            QPainterPath clip;
            // Keeps the emblem off the light ring: 7 units are 8.4 pixels in a 25-pixel cell, just
            // inside the field's 8.58.
            clip.addEllipse(QPointF(12.5, 7.5), 7.0, 7.0);
            p.setClipPath(clip);
            // The colour list starts with 0, so paintFlag counts no colours and leaves out the
            // field. The row's own place is dropped in favour of the centre.
            FlagRecipe emblemOnly{f.number, f.name, P::Plain, {0}, f.emblem, f.emblemColour, Place::Centre};
            // HoistDisc sits two units to the left of its place and would be off centre here.
            if (emblemOnly.emblem == E::HoistDisc)
                emblemOnly.emblem = E::Disc;
            paintFlag(p, emblemOnly);
        }
        // Undoes the shift, scale and clip; the painter is shared, so the next roundel would
        // otherwise be drawn in this one's coordinates.
        p.restore();
    }
}

}  // namespace

// The flag names the review sheets print under each flag.
std::string_view flagRecipeName(int number) { return flagRecipe(number).name; }

// Checks the whole table before painting, so a bad edit to it stops with an error and leaves the
// sheet untouched. The layout's base name then decides which of the two drawings is made.
void drawFlagSheet(ArtSheet& sheet)
{
    if (std::size(kFlags) != 130)
        throw ArtError("flag recipes: " + std::to_string(std::size(kFlags)) + " rows for 130 flags");
    // Catches rows that are swapped or misnumbered, which the count alone would let through and
    // which would put flags in the wrong cells.
    for (int n = 0; n < int(std::size(kFlags)); ++n)
        if (kFlags[n].number != n)
            throw ArtError("flag recipes: row " + std::to_string(n) + " is for flag " + std::to_string(kFlags[n].number));
    const std::string_view name = sheet.layout.baseName;
    // Only the ending is compared, so whatever comes before it in the name makes no difference;
    // any other name gets the flags.
    if (name.ends_with("FlagRoundels"))
        drawRoundels(sheet);
    else
        drawFlags(sheet);
}
