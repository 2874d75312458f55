// The unit symbols: the recipe table and the drawing of icons and modifiers in a frame.
#include "unit_symbols.h"

#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

#include "art_canvas.h"

namespace {

using I = SymbolIcon;

// One row per symbol number. Names that two numbers share get two renderings (kDouble, or a
// second icon), so the type picker shows 128 different symbols.
constexpr UnitSymbolRecipe kRecipes[] = {
    {0, "Headquarters", I::Headquarters, 0, ""},
    {1, "Headquarters", I::Pennant, kDouble, ""},
    {2, "Kampfgruppe", I::Letters, 0, "KG"},
    {3, "Tank", I::Armour, 0, ""},
    {4, "Mechanized", I::Infantry, kOval, ""},
    {5, "Armored Cavalry", I::Recon, kOval, ""},
    {6, "Assault Gun", I::Armour, kDot, ""},
    {7, "Armored Artillery", I::Artillery, kOval, ""},
    {8, "Armored Antitank", I::Antitank, kOval, ""},
    {9, "Armored Recon", I::Recon, kWheels | kOval, ""},
    {10, "Infantry", I::Infantry, 0, ""},
    {11, "Infantry Hvy Wpns", I::Infantry, kHeavy, ""},
    {12, "Machine Gun", I::Letters, 0, "MG"},
    {13, "Cavalry", I::Recon, 0, ""},
    {14, "Antitank", I::Antitank, 0, ""},
    {15, "Antitank", I::Antitank, kDot | kDouble, ""},
    {16, "Artillery", I::Artillery, 0, ""},
    {17, "Horse Artillery", I::Artillery, kHorse, ""},
    {18, "Inf Artillery", I::Artillery, kSmallCross, ""},
    {19, "Rocket Artillery", I::Rockets, 0, ""},
    {20, "Anti Aircraft", I::AntiAir, 0, ""},
    {21, "Motor Infantry", I::Infantry, kWheels, ""},
    {22, "Motor Hvy Wpns", I::Infantry, kWheels | kHeavy, ""},
    {23, "Motor Cavalry", I::Recon, kWheels, ""},
    {24, "Motorcycle", I::Recon, kMotorcycle, ""},
    {25, "Motor Antitank", I::Antitank, kWheels, ""},
    {26, "Motor Antitank", I::Antitank, kWheels | kDot | kDouble, ""},
    {27, "Motor Artillery", I::Artillery, kWheels, ""},
    {28, "Motor Rocket", I::Rockets, kWheels, ""},
    {29, "Motor Anti Air", I::AntiAir, kWheels, ""},
    {30, "Mountain Infantry", I::Infantry, kPeak, ""},
    {31, "Mountain Hvy Wpns", I::Infantry, kPeak | kHeavy, ""},
    {32, "Mountain Cav", I::Recon, kPeak, ""},
    {33, "Mtn Cav Hvy Wpns", I::Recon, kPeak | kHeavy, ""},
    {34, "Parachute", I::None, kCanopy, ""},
    {35, "Parachute Antitank", I::Antitank, kCanopy, ""},
    {36, "Parachute Infantry", I::Infantry, kCanopy, ""},
    {37, "Parachute Hvy Wpns", I::Infantry, kCanopy | kHeavy, ""},
    {38, "Airborne Recon", I::Recon, kCanopy, ""},
    {39, "Airborne Artillery", I::Artillery, kCanopy, ""},
    {40, "Air", I::AirGeneric, 0, ""},
    {41, "Fighter", I::PropFighter, 0, ""},
    {42, "Fighter Bomber", I::FighterBomber, 0, ""},
    {43, "Light Bomber", I::LightBomber, 0, ""},
    {44, "Medium Bomber", I::MediumBomber, 0, ""},
    {45, "Heavy Bomber", I::HeavyBomber, 0, ""},
    {46, "Naval Fighter", I::NavalFighter, 0, ""},
    {47, "Naval Attack", I::NavalAttack, 0, ""},
    {48, "Naval Bomber", I::NavalBomber, 0, ""},
    {49, "Glider Tank", I::Armour, kWing, ""},
    {50, "Glider Infantry", I::Infantry, kWing, ""},
    {51, "Glider Hvy Wpns", I::Infantry, kWing | kHeavy, ""},
    {52, "Glider Artillery", I::Artillery, kWing, ""},
    {53, "Glider Recon", I::Recon, kWing, ""},
    {54, "Glider Antitank", I::Antitank, kWing, ""},
    {55, "Engineer", I::Engineer, 0, ""},
    {56, "Airborne Engineer", I::Engineer, kCanopy, ""},
    {57, "Armored Engineer", I::Engineer, kOval, ""},
    {58, "Amphibious Armor", I::Armour, kWave, ""},
    {59, "Special Forces", I::Letters, 0, "SF"},
    {60, "Marine Infantry", I::Infantry, kAnchor, ""},
    {61, "Chemical Artillery", I::Artillery, 0, "C"},
    {62, "Coastal Artillery", I::Artillery, kWave, ""},
    {63, "Coastal Artillery", I::Artillery, kAnchor | kDouble, ""},
    {64, "Amphibious", I::Infantry, kWave, ""},
    {65, "Naval Task Force", I::TaskForce, 0, ""},
    {66, "Fighter", I::PropFighterB, kDouble, ""},
    {67, "Fighter Bomber", I::FighterBomberB, kDouble, ""},
    {68, "Light Bomber", I::LightBomberB, kDouble, ""},
    {69, "Heavy Bomber", I::HeavyBomberB, kDouble, ""},
    {70, "Jet Fighter", I::JetFighter, 0, ""},
    {71, "Jet Bomber", I::JetBomber, 0, ""},
    {72, "Jet Heavy Bomber", I::JetHeavyBomber, 0, ""},
    {73, "Heavy Naval", I::Battleship, 0, ""},
    {74, "Medium Naval", I::Cruiser, 0, ""},
    {75, "Light Naval", I::Destroyer, 0, ""},
    {76, "Riverine", I::Riverine, 0, ""},
    {77, "Carrier Naval", I::Carrier, 0, ""},
    {78, "Armored Train", I::Armour, kRail, ""},
    {79, "Fixed Artillery", I::Artillery, kFixed, ""},
    {80, "Rail Artillery", I::Artillery, kRail, ""},
    {81, "Military Police", I::Letters, 0, "MP"},
    {82, "Transport", I::Wheel, 0, ""},
    {83, "Irregular", I::Infantry, kDashed, ""},
    {84, "Ferry Engineer", I::Engineer, kWave, ""},
    {85, "Amphib Transport", I::Wheel, kWave, ""},
    {86, "Bicycle", I::Infantry, kBicycle, ""},
    {87, "Ski", I::Infantry, kSki, ""},
    {88, "Combat Command A", I::Letters, 0, "CCA"},
    {89, "Combat Command B", I::Letters, 0, "CCB"},
    {90, "Combat Command C", I::Letters, 0, "CCC"},
    {91, "Combat Command R", I::Letters, 0, "CCR"},
    {92, "Task Force", I::Letters, 0, "TF"},
    {93, "Railroad Repair", I::Engineer, kRail, ""},
    {94, "Hvy Antitank", I::Antitank, kHeavy, ""},
    {95, "Border", I::Letters, 0, "BDR"},
    {96, "Battlegroup", I::Letters, 0, "BG"},
    {97, "Security", I::Letters, 0, "SEC"},
    {98, "Hvy Armor", I::Armour, kHeavy, ""},
    {99, "Reserve", I::Letters, 0, "RES"},
    {100, "Transport", I::WheelAxle, kDouble, ""},
    {101, "Garrison", I::Letters, 0, "GAR"},
    {102, "Motor Machinegun", I::Letters, kWheels, "MG"},
    {103, "Armored Hvy Arty", I::HeavyArtillery, kOval, ""},
    {104, "Motor Engineer", I::Engineer, kWheels, ""},
    {105, "Hvy Artillery", I::HeavyArtillery, 0, ""},
    {106, "Mortar", I::Mortar, 0, ""},
    {107, "Hvy Mortar", I::Mortar, kHeavy, ""},
    {108, "Attack Helicopter", I::AttackHelicopter, 0, ""},
    {109, "Recon Helicopter", I::ReconHelicopter, 0, ""},
    {110, "Trans Helicopter", I::TransportHelicopter, 0, ""},
    {111, "Guerrilla", I::Letters, kDashed, "G"},
    {112, "Airmobile", I::None, kRotor, ""},
    {113, "Airmobile Antitank", I::Antitank, kRotor, ""},
    {114, "Airmobile Infantry", I::Infantry, kRotor, ""},
    {115, "Airmobile Hvy Wpn", I::Infantry, kRotor | kHeavy, ""},
    {116, "Airmobile Cavalry", I::Recon, kRotor, ""},
    {117, "Airmobile Arty", I::Artillery, kRotor, ""},
    {118, "Airmobile Engineer", I::Engineer, kRotor, ""},
    {119, "Airmobile Anti Air", I::AntiAir, kRotor, ""},
    {120, "Parachute Anti Air", I::AntiAir, kCanopy, ""},
    {121, "Missile Artillery", I::Missile, 0, ""},
    {122, "Civilian", I::Letters, 0, "CIV"},
    {123, "Supply", I::Supply, 0, ""},
    {124, "(Embarked Heli)", I::EmbarkedHelicopter, 0, ""},
    {125, "(Embarked Naval)", I::EmbarkedShip, 0, ""},
    {126, "(Embarked Rail)", I::EmbarkedRail, 0, ""},
    {127, "(Embarked Air)", I::EmbarkedAir, 0, ""},
};

// The 3 x 5 letters the marks use; rows top to bottom, bit 2 the left pixel.
struct Glyph {
    // Lookup key, compared exactly by glyphOf, so a lower-case letter doesn't match its capital.
    char letter;
    // Each value uses the low three bits: 5 is binary 101, which sets the left and right pixels
    // and leaves the middle one empty. In 'A' the rows 2, 5, 7, 5, 5 give a single top pixel, two
    // legs, a crossbar and two legs again.
    unsigned char rows[5];
};
// Holds only some capitals, with no digits, no space and no 'N' or 'H', for example. A recipe
// whose mark needs another letter must have its glyph added here first, because drawPixelText
// throws on a letter it can't find.
constexpr Glyph kLetters[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'I', {7, 2, 2, 2, 7}},
    {'K', {5, 5, 6, 5, 5}}, {'M', {5, 7, 7, 5, 5}}, {'P', {6, 5, 6, 4, 4}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'V', {5, 5, 5, 5, 2}},
};

// Scans the table in order and answers a pointer into it, which stays valid for the whole run. The
// null result for an unknown letter has to be tested by the caller; drawPixelText turns it into an
// ArtError.
const Glyph* glyphOf(char c)
{
    for (const Glyph& g : kLetters)
        if (g.letter == c)
            return &g;
    return nullptr;
}

constexpr double kRight = kSymbolFrameWidth;    // the frame's outer edges in frame units
constexpr double kBottom = kSymbolFrameHeight;

// The painter together with the one colour and stroke rule of a symbol. Each shape helper sets the
// pen and brush it needs before drawing, so shapes don't depend on what was drawn before. Code
// that draws on `p` directly has to call pen() or fill() first, since the last helper's state is
// still in force. The painter is held by reference and must outlive this object.
struct Ink {
    QPainter& p;
    QColor colour;
    bool hairlines;  // every stroke one device pixel, for the Small counter
    // Prepares for outlines: a stroke in the ink colour and no brush, so closed shapes stay
    // hollow. A cosmetic pen ignores the painter's scale, which is why the requested width is
    // dropped for hairlines. Flat caps end a stroke exactly at its end points, and mitred joins
    // keep the corners of rectangles square.
    void pen(double width = 1.0) const
    {
        QPen pen(colour, hairlines ? 1.0 : width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setCosmetic(hairlines);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    }
    // Prepares for solid shapes. Without a pen the shape covers just its own geometry; a stroke
    // left over from pen() would widen it by half the stroke width on each side. Filled shapes
    // still scale with the painter when hairlines are on.
    void fill() const
    {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
    }
    void line(double x1, double y1, double x2, double y2, double width = 1.0) const
    {
        pen(width);
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    void rect(double x, double y, double w, double h) const
    {
        fill();
        p.drawRect(QRectF(x, y, w, h));
    }
    void dot(double x, double y, double r) const
    {
        fill();
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // The stroke straddles the radius: with r = 1.1 and a width of 0.9 the ring reaches out to
    // 1.55 and leaves a hole of radius 0.65. Much smaller radii would close the hole.
    void ring(double x, double y, double r) const
    {
        pen(0.9);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    void polygon(std::initializer_list<QPointF> points) const
    {
        fill();
        p.drawPolygon(QPolygonF(QList<QPointF>(points)));
    }
};

// An aircraft seen from above, nose to the left, centred at (cx, cy): fuselage length, wing
// span, wing sweep (how far the tips lie behind the root) and engines along each wing.
void aircraft(const Ink& ink, double cx, double cy, double length, double span, double sweep, int engines,
              bool tapered, bool outline = false)
{
    // Everything along the fuselage is derived from the length. For length 11 at cx = 9.5 the nose
    // is at 4 and the tail at 15, the wing root at 9.5 - 1.32 = 8.18, and the untapered chord is
    // 1.98.
    const double nose = cx - length / 2, tail = cx + length / 2;
    const double wingRoot = cx - length * 0.12, chord = length * (tapered ? 0.22 : 0.18);
    QPainterPath path;
    // The outline runs from the nose along the upper half to the tail and returns along the lower
    // half, each point mirrored about cy. A change to one half needs the same change in the other.
    // The fuselage is two units thick, and a tapered wing has half its root chord at the tip.
    path.moveTo(nose, cy);
    path.lineTo(nose + 1.5, cy - 1.0);
    path.lineTo(wingRoot, cy - 1.0);
    path.lineTo(wingRoot + sweep, cy - span / 2);
    path.lineTo(wingRoot + sweep + chord * (tapered ? 0.5 : 1.0), cy - span / 2);
    path.lineTo(wingRoot + chord, cy - 1.0);
    path.lineTo(tail - 2.2, cy - 1.0);
    path.lineTo(tail - 0.6, cy - span * 0.22);
    path.lineTo(tail, cy - span * 0.22);
    path.lineTo(tail, cy + span * 0.22);
    path.lineTo(tail - 0.6, cy + span * 0.22);
    path.lineTo(tail - 2.2, cy + 1.0);
    path.lineTo(wingRoot + chord, cy + 1.0);
    path.lineTo(wingRoot + sweep + chord * (tapered ? 0.5 : 1.0), cy + span / 2);
    path.lineTo(wingRoot + sweep, cy + span / 2);
    path.lineTo(wingRoot, cy + 1.0);
    path.lineTo(nose + 1.5, cy + 1.0);
    path.closeSubpath();
    if (outline) {
        ink.pen(0.9);
        ink.p.drawPath(path);
    } else {
        ink.fill();
        ink.p.drawPath(path);
    }
    // Engines split each half wing into equal parts and follow its swept leading edge. With two
    // engines and a span of 10 they sit 1.67 and 3.33 from the centre line; a sweep of 4 moves
    // them back by 1.33 and 2.67. Each pass draws a mirrored pair, so `engines` counts one wing
    // only. They are solid blocks even when the airframe is an outline.
    for (int e = 0; e < engines; ++e) {
        const double along = (e + 1.0) / (engines + 1.0) * span / 2;
        const double x = wingRoot - 0.6 + sweep * along / (span / 2);
        ink.rect(x - 0.6, cy - along - 0.5, 1.6, 1.0);
        ink.rect(x - 0.6, cy + along - 0.5, 1.6, 1.0);
    }
}

// A ship from the side, bow to the left, waterline at `water`.
void ship(const Ink& ink, double left, double right, double water, double freeboard, int turrets, bool flatDeck,
          bool outline = false)
{
    // All parts are gathered in one path so that they can be filled or outlined as a single
    // silhouette. y grows downwards, so the deck lies at water - freeboard, and heights above the
    // deck are subtracted from it.
    QPainterPath hull;
    hull.moveTo(left, water - freeboard);
    hull.lineTo(right, water - freeboard + 0.5);
    hull.lineTo(right - 1.0, water);
    hull.lineTo(left + 2.0, water);
    hull.closeSubpath();
    const double mid = (left + right) / 2, deck = water - freeboard;
    // A flat deck gets a slab slightly longer than the hull and a small block on top, right of the
    // middle; `turrets` is ignored in this case.
    if (flatDeck) {
        hull.addRect(QRectF(left - 0.5, deck - 1.0, right - left + 1.0, 1.0));
        hull.addRect(QRectF(mid + 2.0, deck - 3.0, 2.0, 2.0));
    } else {
        hull.addRect(QRectF(mid - 2.0, deck - 2.0, 4.0, 2.0));
        hull.addRect(QRectF(mid - 0.5, deck - 4.0, 1.5, 2.0));
        for (int t = 0; t < turrets; ++t) {
            // Even turrets are placed from the bow inwards, odd ones from the stern inwards. The
            // integer division t / 2 gives the step within each group. For a hull from 2 to 17
            // with four turrets the positions are 4.0, 14.0, 6.5 and 11.5.
            const double x = t % 2 == 0 ? left + 2.0 + t / 2 * 2.5 : right - 3.0 - t / 2 * 2.5;
            hull.addRect(QRectF(x, deck - 1.0, 1.8, 1.0));
        }
    }
    // Parts may overlap: on a hull from 2 to 17 the third turret covers 6.5 to 8.3 while the
    // superstructure starts at 7.5. Under Qt's default odd-even rule the shared area would become
    // a hole; the winding rule keeps it solid.
    hull.setFillRule(Qt::WindingFill);
    if (outline) {
        ink.pen(0.9);
        // simplified() merges the overlapping parts, so the stroke follows the outer silhouette
        // instead of also tracing the edges inside it.
        ink.p.drawPath(hull.simplified());
    } else {
        ink.fill();
        ink.p.drawPath(hull);
    }
}

// A helicopter from above: body, tail boom and rotor.
void helicopter(const Ink& ink, double cx, double cy, double body, int rotors, bool stubWings, bool bubble)
{
    ink.fill();
    if (bubble)
        ink.p.drawEllipse(QPointF(cx - 2.0, cy), 2.2, 1.8);
    else
        ink.p.drawRoundedRect(QRectF(cx - body / 2 - 1.0, cy - 1.2, body, 2.4), 1.2, 1.2);
    ink.line(cx, cy, cx + 6.5, cy, 1.0);
    ink.line(cx + 6.5, cy - 1.5, cx + 6.5, cy + 1.5, 1.0);
    if (stubWings)
        ink.rect(cx - 1.5, cy - 3.0, 1.5, 6.0);
    for (int r = 0; r < rotors; ++r) {
        // A single rotor sits over the body's centre at cx - 1. Otherwise the first is at cx - 4
        // and each further one 5.5 to the right, so two rotors are centred at cx - 4 and cx + 1.5.
        // Their arms span 7 units, so the two crosses overlap slightly.
        const double x = rotors == 1 ? cx - 1.0 : cx - 4.0 + r * 5.5;
        ink.line(x - 3.5, cy - 3.5, x + 3.5, cy + 3.5, 0.8);
        ink.line(x - 3.5, cy + 3.5, x + 3.5, cy - 3.5, 0.8);
    }
}

// Draws the border and, unless it is dashed, a translucent panel in the ink colour. It runs before
// the icon, so the icon and marks lie on top of the panel.
void frame(const Ink& ink, unsigned modifiers)
{
    // The dashes are filled unit squares, so they scale with the painter and are not affected by
    // hairlines. The extra test for the last index closes the corners: row 11 has remainder 2 and
    // would otherwise be skipped, while column 18 has remainder 0 and is drawn anyway. The early
    // return means that a dashed frame has neither the panel nor the second border of kHeavy.
    if (modifiers & kDashed) {
        ink.fill();
        // Two pixels drawn, one left, along each side.
        for (int x = 0; x < kSymbolFrameWidth; ++x)
            if (x % 3 != 2 || x == kSymbolFrameWidth - 1) {
                ink.p.drawRect(QRectF(x, 0, 1, 1));
                ink.p.drawRect(QRectF(x, kBottom - 1, 1, 1));
            }
        for (int y = 0; y < kSymbolFrameHeight; ++y)
            if (y % 3 != 2 || y == kSymbolFrameHeight - 1) {
                ink.p.drawRect(QRectF(0, y, 1, 1));
                ink.p.drawRect(QRectF(kRight - 1, y, 1, 1));
            }
        return;
    }
    ink.pen(1.0);
    // The stroke is centred on its path, so insetting the rectangle by half a unit makes a stroke
    // one unit wide fill exactly the outermost pixels, 0 to 1 on the left and 18 to 19 on the
    // right.
    ink.p.drawRect(QRectF(0.5, 0.5, kRight - 1, kBottom - 1));
    if (modifiers & kHeavy) {
        ink.p.drawRect(QRectF(1.5, 1.5, kRight - 3, kBottom - 3));
    }
    // A faint panel inside, so the symbol reads as a badge on the counter.
    ink.p.fillRect(QRectF(1, 1, kRight - 2, kBottom - 2), QColor(ink.colour.red(), ink.colour.green(), ink.colour.blue(), 40));
}

// The marks that claim the strip along the frame's lower edge. drawUnitSymbol uses this mask to
// shorten the icon's area and to move a letter mark to the top, so a new mark in bottomModifiers
// must be added here too, or the icon will run into it.
constexpr unsigned kBottomModifiers =
    kWheels | kCanopy | kPeak | kAnchor | kWave | kSki | kBicycle | kMotorcycle | kRail | kHorse | kDouble;

// The tests are independent, so several bits draw several marks, and most of them share the same
// middle stretch of the row. `inner` is the extra border thickness and must be the value used for
// the icon's area.
void bottomModifiers(const Ink& ink, unsigned m, double inner)
{
    // Gives 10.5 for a plain frame and 9.5 for a heavy one, which lifts the whole row clear of the
    // second border.
    const double y = kBottom - inner - 1.5;  // the lowest row's centre inside the frame
    if (m & kWheels) {
        ink.ring(6.5, y - 0.3, 1.1);
        ink.ring(12.5, y - 0.3, 1.1);
    }
    if (m & kCanopy) {
        ink.pen(1.0);
        // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 180 and sweeping 180 therefore draws the lower half of the ellipse, and the
        // line below closes it across its widest part.
        ink.p.drawArc(QRectF(5.5, y - 4.0, 8.0, 4.5), 180 * 16, 180 * 16);
        ink.line(5.5, y - 1.8, 13.5, y - 1.8, 0.8);
    }
    if (m & kPeak)
        ink.polygon({QPointF(6.5, y + 1.0), QPointF(9.5, y - 2.5), QPointF(12.5, y + 1.0)});
    if (m & kAnchor) {
        // The shank ends at y + 0.5, which is also the lowest point of the arc, so the two meet
        // there.
        ink.line(9.5, y - 3.0, 9.5, y + 0.5);
        ink.line(7.5, y - 2.0, 11.5, y - 2.0, 0.8);
        ink.pen(0.9);
        ink.p.drawArc(QRectF(7.0, y - 2.5, 5.0, 3.0), 180 * 16, 180 * 16);
    }
    if (m & kWave) {
        QPainterPath wave;
        wave.moveTo(4.0, y);
        // Four curves, each 3 units wide, run from x = 4 to x = 16, alternating upwards and
        // downwards. A quadratic curve reaches only half the height of its control point, so the
        // offset of 1.4 gives crests of 0.7.
        for (int i = 0; i < 4; ++i)
            wave.quadTo(4.0 + i * 3.0 + 1.5, y + (i % 2 ? 1.4 : -1.4), 4.0 + (i + 1) * 3.0, y);
        ink.pen(0.9);
        ink.p.drawPath(wave);
    }
    if (m & kSki) {
        ink.line(5.0, y + 0.5, 14.0, y + 0.5);
        ink.line(14.0, y + 0.5, 15.0, y - 1.0, 0.9);
    }
    if (m & kBicycle) {
        ink.ring(6.5, y - 0.5, 1.5);
        ink.ring(12.5, y - 0.5, 1.5);
        ink.line(6.5, y - 0.5, 12.5, y - 0.5, 0.8);
    }
    if (m & kMotorcycle) {
        ink.dot(6.5, y - 0.5, 1.4);
        ink.dot(12.5, y - 0.5, 1.4);
        ink.line(6.5, y - 1.5, 12.5, y - 1.5, 1.0);
    }
    if (m & kRail) {
        ink.line(3.0, y + 0.5, 16.0, y + 0.5);
        ink.dot(6.5, y - 1.0, 1.0);
        ink.dot(12.5, y - 1.0, 1.0);
    }
    if (m & kHorse) {
        ink.pen(1.0);
        ink.p.drawArc(QRectF(13.0, y - 3.0, 3.0, 3.5), 180 * 16, 180 * 16);
    }
    if (m & kDouble)
        ink.line(2.0, kBottom - inner - 0.5, kRight - 2.0, kBottom - inner - 0.5);
}

void topModifiers(const Ink& ink, unsigned m, double inner)
{
    // The centre of the first row inside the border: 1.5, or 2.5 in a heavy frame. The rotor and
    // wing marks hang from this row, in the space drawUnitSymbol takes from the top of the icon's
    // area.
    const double y = inner + 1.5;
    if (m & kRotor) {
        ink.line(3.0, y, 16.0, y);
        ink.dot(9.5, y + 1.0, 1.0);
    }
    if (m & kWing) {
        ink.line(5.0, y, 14.0, y);
        ink.line(3.5, y - 1.0, 5.0, y, 0.9);
        ink.line(14.0, y, 15.5, y - 1.0, 0.9);
    }
}

// Draws the main icon inside `a`, then the modifiers that belong to the icon rather than to a
// frame edge. `a` shrinks when edge marks are present, so vertical positions come from its edges
// or centre. Its left and right insets are equal, which keeps cx at 9.5; the fixed x values used
// by some icons rely on that.
void icon(const Ink& ink, const UnitSymbolRecipe& r, QRectF a)
{
    const double cx = a.center().x(), cy = a.center().y();
    // There is no default branch, which lets compilers that check enum switches report an icon
    // without a case. An unlisted value would draw nothing.
    switch (r.icon) {
    case I::None:
    // The letters are drawn by drawUnitSymbol after the edge marks, so there is nothing to do
    // here.
    case I::Letters:
        break;
    case I::Infantry:
        ink.line(a.left(), a.top(), a.right(), a.bottom());
        ink.line(a.left(), a.bottom(), a.right(), a.top());
        break;
    case I::Armour:
        ink.pen(1.0);
        ink.p.drawRoundedRect(QRectF(4.5, cy - 2.5, 10.0, 5.0), 2.5, 2.5);
        break;
    case I::Recon:
        ink.line(a.left(), a.bottom(), a.right(), a.top());
        break;
    case I::Artillery:
        ink.dot(cx, cy, 1.6);
        break;
    case I::HeavyArtillery:
        ink.dot(cx, cy, 2.5);
        break;
    case I::Rockets:
        for (double x : {cx - 2.5, cx + 2.5}) {
            // The shaft ends at 2.0 below the top while the head's base is at 2.5, so they overlap
            // and leave no gap.
            ink.line(x, a.bottom() - 0.5, x, a.top() + 2.0);
            ink.polygon({QPointF(x - 1.5, a.top() + 2.5), QPointF(x, a.top() + 0.2), QPointF(x + 1.5, a.top() + 2.5)});
        }
        break;
    case I::Mortar:
        ink.ring(cx, a.bottom() - 1.5, 1.2);
        // The shaft starts 2.7 above the bottom, the top of the ring: its centre is at 1.5 and its
        // radius is 1.2.
        ink.line(cx, a.bottom() - 2.7, cx, a.top() + 1.5);
        ink.polygon({QPointF(cx - 2.0, a.top() + 2.5), QPointF(cx, a.top()), QPointF(cx + 2.0, a.top() + 2.5)});
        break;
    case I::Antitank:
        ink.line(a.left(), a.bottom(), cx, a.top());
        ink.line(cx, a.top(), a.right(), a.bottom());
        break;
    case I::AntiAir:
        ink.pen(1.0);
        // Starting at 0 and sweeping 180 degrees draws the upper half of the ellipse. Its middle
        // is at cy - 1 + (height + 2) / 2, which equals a.bottom(), so the dome's feet stand on
        // the area's lower edge whatever its height. For a height of 9 it rises from 10.5 to 5.
        ink.p.drawArc(QRectF(a.left() + 1.0, cy - 1.0, a.width() - 2.0, a.height() + 2.0), 0, 180 * 16);
        break;
    case I::Engineer:
        ink.line(cx - 5.0, cy - 1.5, cx + 5.0, cy - 1.5);
        for (double x : {cx - 4.5, cx, cx + 4.5})
            ink.line(x, cy - 1.5, x, cy + 2.0);
        break;
    case I::Headquarters:
        ink.line(3.5, a.top() + 0.5, 3.5, a.bottom());
        // The flag starts at 4.0, the right-hand edge of a one-unit pole centred on 3.5.
        ink.rect(4.0, a.top() + 0.5, 6.0, 3.5);
        break;
    case I::Pennant:
        ink.line(3.5, a.top() + 0.5, 3.5, a.bottom());
        ink.polygon({QPointF(4.0, a.top() + 0.5), QPointF(11.0, a.top() + 2.2), QPointF(4.0, a.top() + 4.0)});
        break;
    case I::Supply:
        ink.rect(a.left() + 1.0, cy - 0.5, a.width() - 2.0, 2.0);
        break;
    case I::Wheel:
        ink.ring(cx, cy, 3.2);
        ink.line(cx - 3.2, cy, cx + 3.2, cy, 0.7);
        ink.line(cx, cy - 3.2, cx, cy + 3.2, 0.7);
        break;
    case I::WheelAxle:
        ink.ring(cx - 4.0, cy, 2.2);
        ink.ring(cx + 4.0, cy, 2.2);
        // The axle joins the facing edges of the wheels: 4.0 - 2.2 = 1.8 on either side of the
        // centre.
        ink.line(cx - 1.8, cy, cx + 1.8, cy);
        break;
    case I::Missile:
        // The missile's axis is cx + 0.5 rather than cx. With cx = 9.5 the two-unit body then
        // covers whole columns, 9 to 11; the nose and both fins are placed symmetrically about the
        // same axis.
        ink.rect(cx - 0.5, a.top() + 1.5, 2.0, a.height() - 2.0);
        ink.polygon({QPointF(cx - 0.5, a.top() + 1.6), QPointF(cx + 0.5, a.top()), QPointF(cx + 1.5, a.top() + 1.6)});
        ink.polygon({QPointF(cx - 2.0, a.bottom()), QPointF(cx - 0.5, a.bottom() - 2.5), QPointF(cx - 0.5, a.bottom())});
        ink.polygon({QPointF(cx + 3.0, a.bottom()), QPointF(cx + 1.5, a.bottom() - 2.5), QPointF(cx + 1.5, a.bottom())});
        break;
    case I::AirGeneric:
        aircraft(ink, cx, cy, 12.0, 9.0, 0.5, 0, false, true);
        break;
    case I::PropFighter:
        aircraft(ink, cx, cy, 11.0, 9.0, 0.5, 0, false);
        ink.line(cx - 6.0, cy - 1.5, cx - 6.0, cy + 1.5, 0.8);
        break;
    case I::PropFighterB:
        aircraft(ink, cx, cy, 11.0, 9.0, 1.5, 0, true);
        break;
    case I::FighterBomber:
        aircraft(ink, cx, cy, 12.0, 9.0, 0.5, 0, false);
        ink.dot(cx - 2.5, cy - 3.0, 0.8);
        ink.dot(cx - 2.5, cy + 3.0, 0.8);
        break;
    case I::FighterBomberB:
        aircraft(ink, cx, cy, 12.0, 9.0, 1.5, 0, true);
        ink.dot(cx + 1.5, cy, 1.0);
        break;
    case I::LightBomber:
        aircraft(ink, cx, cy, 13.0, 9.5, 0.5, 1, false);
        break;
    case I::LightBomberB:
        aircraft(ink, cx, cy, 13.0, 9.5, 1.5, 1, true);
        break;
    case I::MediumBomber:
        aircraft(ink, cx, cy, 15.0, 9.5, 0.5, 1, false);
        ink.dot(cx + 5.0, cy, 1.0);
        break;
    case I::HeavyBomber:
        aircraft(ink, cx, cy, 15.0, 10.0, 0.5, 2, false);
        break;
    case I::HeavyBomberB:
        aircraft(ink, cx, cy, 15.0, 10.0, 1.5, 2, true);
        break;
    case I::NavalFighter:
    case I::NavalAttack:
    case I::NavalBomber: {
        // These aircraft are raised by one unit and have shorter spans than the land-based ones,
        // which leaves room for the line along the bottom of the area.
        const double y = cy - 1.0;
        if (r.icon == I::NavalFighter)
            aircraft(ink, cx, y, 10.0, 7.0, 0.5, 0, false);
        else if (r.icon == I::NavalAttack)
            aircraft(ink, cx, y, 11.0, 7.0, 1.0, 0, true);
        else
            aircraft(ink, cx, y, 12.0, 7.5, 0.5, 1, false);
        ink.line(a.left() + 1.0, a.bottom() - 0.5, a.right() - 1.0, a.bottom() - 0.5);
        break;
    }
    case I::JetFighter:
        // Listed by hand rather than through aircraft(); the points mirror each other about cy and
        // have to be changed in pairs.
        ink.polygon({QPointF(cx - 6.5, cy), QPointF(cx + 2.0, cy - 4.0), QPointF(cx + 3.5, cy - 4.0),
                     QPointF(cx + 2.5, cy - 1.0), QPointF(cx + 6.0, cy - 1.0), QPointF(cx + 6.0, cy + 1.0),
                     QPointF(cx + 2.5, cy + 1.0), QPointF(cx + 3.5, cy + 4.0), QPointF(cx + 2.0, cy + 4.0)});
        break;
    case I::JetBomber:
        aircraft(ink, cx, cy, 14.0, 9.0, 3.5, 0, true);
        ink.line(cx - 2.0, cy - 2.5, cx - 2.0, cy + 2.5, 0.8);
        break;
    case I::JetHeavyBomber:
        aircraft(ink, cx, cy, 15.0, 10.0, 4.0, 2, true);
        break;
    case I::AttackHelicopter:
        helicopter(ink, cx - 1.0, cy, 6.0, 1, true, false);
        break;
    case I::ReconHelicopter:
        helicopter(ink, cx - 1.0, cy, 4.0, 1, false, true);
        break;
    case I::TransportHelicopter:
        helicopter(ink, cx - 1.0, cy, 9.0, 2, false, false);
        break;
    case I::Battleship:
        ship(ink, 2.0, 17.0, a.bottom(), 2.0, 4, false);
        break;
    case I::Cruiser:
        ship(ink, 3.0, 16.0, a.bottom(), 1.8, 2, false);
        break;
    case I::Destroyer:
        ship(ink, 4.5, 14.5, a.bottom(), 1.5, 1, false);
        break;
    case I::Riverine:
        ink.polygon({QPointF(5.0, cy), QPointF(14.0, cy), QPointF(12.5, cy + 2.0), QPointF(6.0, cy + 2.0)});
        ink.rect(9.0, cy - 2.0, 2.5, 2.0);
        ink.line(4.0, a.bottom() - 0.5, 15.0, a.bottom() - 0.5, 0.8);
        break;
    case I::Carrier:
        ship(ink, 2.0, 17.0, a.bottom(), 1.5, 0, true);
        break;
    case I::TaskForce:
        // The first ship's waterline is 3.5 higher, so the hulls stay apart although they share
        // the columns from 8.5 to 9.5.
        ship(ink, 2.0, 9.5, a.bottom() - 3.5, 1.2, 1, false);
        ship(ink, 8.5, 17.0, a.bottom(), 1.2, 1, false);
        break;
    case I::EmbarkedHelicopter:
        ink.line(2.0, a.top() + 0.5, 17.0, a.top() + 0.5, 1.0);
        ink.line(9.5, a.top() + 0.5, 9.5, a.top() + 2.5, 1.0);
        ink.pen(0.9);
        ink.p.drawRoundedRect(QRectF(5.5, a.top() + 3.0, 8.0, 4.0), 2.0, 2.0);
        break;
    case I::EmbarkedShip:
        ship(ink, 2.5, 16.5, a.bottom() - 0.5, 2.5, 2, false, true);
        break;
    case I::EmbarkedRail:
        ink.line(2.0, a.bottom() - 0.5, 17.0, a.bottom() - 0.5);
        for (double x : {5.0, 9.5, 14.0}) {
            ink.ring(x, a.bottom() - 3.0, 1.6);
            ink.dot(x, a.bottom() - 3.0, 0.5);
        }
        break;
    case I::EmbarkedAir:
        aircraft(ink, cx, cy, 13.0, 9.0, 1.0, 0, false, true);
        break;
    }
    // The same shape as the Armour icon, drawn over any other icon, such as the diagonal of Recon.
    // It follows cy, so it moves up with the icon when a bottom mark is present.
    if (r.modifiers & kOval) {
        ink.pen(1.0);
        ink.p.drawRoundedRect(QRectF(4.5, cy - 2.5, 10.0, 5.0), 2.5, 2.5);
    }
    // Inside the Armour oval the dot goes to the centre; for other icons it goes 5 to the right
    // and 1 down, away from the middle.
    if (r.modifiers & kDot)
        ink.dot(r.icon == I::Armour ? cx : cx + 5.0, r.icon == I::Armour ? cy : cy + 1.0, 1.1);
    if (r.modifiers & kSmallCross) {
        // Spans cx - 6 to cx - 3, which stays left of the artillery dot whose edge is at cx - 1.6.
        ink.line(cx - 6.0, cy - 2.0, cx - 3.0, cy + 1.0, 0.9);
        ink.line(cx - 6.0, cy + 1.0, cx - 3.0, cy - 2.0, 0.9);
    }
    if (r.modifiers & kFixed) {
        ink.pen(0.9);
        ink.p.drawRect(QRectF(cx - 3.5, cy - 3.0, 7.0, 6.0));
    }
}

}  // namespace

// The span refers to the static table, so it stays valid for the whole run and callers don't own
// anything.
std::span<const UnitSymbolRecipe> unitSymbolRecipes() { return kRecipes; }

// Matches the stored number instead of using it as an index, so the order of rows doesn't matter;
// if two rows had the same number, the first would win. A number such as -1 or 128 has no row and
// throws ArtError. The reference points into the static table.
const UnitSymbolRecipe& unitSymbolRecipe(int number)
{
    for (const UnitSymbolRecipe& r : kRecipes)
        if (r.number == number)
            return r;
    throw ArtError("unit symbol " + std::to_string(number) + ": no recipe");
}

// Each letter takes three columns and one gap, and the last gap isn't counted: "MG" is 7 wide and
// "CCA" is 11. Empty text is handled apart because the formula would give -1.
int pixelTextWidth(std::string_view text) { return text.empty() ? 0 : int(text.size()) * 4 - 1; }

// Fills one unit square per set bit, without touching the painter's pen or brush. An unknown
// letter throws only when it is reached, so the letters before it have already been drawn.
int drawPixelText(QPainter& p, double x, double y, std::string_view text, const QColor& ink)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = glyphOf(text[i]);
        if (g == nullptr)
            throw ArtError(std::string("no pixel letter for '") + text[i] + "'");
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (g->rows[row] & (4 >> column))
                    p.fillRect(QRectF(x + i * 4 + column, y + row, 1, 1), ink);
    }
    return pixelTextWidth(text);
}

// Fixes the icon's area from the modifiers first, then draws the frame, icon, edge marks and
// letters. The painter's transform is left alone, but its pen and brush are changed and not
// restored, so a caller that needs them must save them.
void drawUnitSymbol(QPainter& p, const UnitSymbolRecipe& recipe, const QColor& ink, bool hairlines)
{
    const Ink pen{p, ink, hairlines};
    const unsigned m = recipe.modifiers;
    const double inner = (m & kHeavy) ? 1.0 : 0.0;  // a bold frame takes a pixel each side
    frame(pen, m);
    // Plain frames give an area from 1.5 to 17.5 across and 1.5 to 10.5 down; heavy ones lose
    // another unit on each side, leaving 14 by 7.
    QRectF area(1.5 + inner, 1.5 + inner, kRight - 3.0 - 2 * inner, kBottom - 3.0 - 2 * inner);
    if (m & kBottomModifiers)
        area.setBottom(area.bottom() - 3.0);
    if (m & (kRotor | kWing))
        area.setTop(area.top() + 2.5);
    icon(pen, recipe, area);
    bottomModifiers(pen, m, inner);
    topModifiers(pen, m, inner);
    if (!recipe.letters.empty()) {
        // For "KG" alone the width is 7, so x = 6 and y = 3, where floor turns 3.5 into a whole
        // pixel row. With a bottom mark, as in "MG" on wheels, y becomes 2 instead. The "C" beside
        // an artillery dot starts at 19 - 2 - 3 = 14 and ends at 17, one unit short of the border.
        const int w = pixelTextWidth(recipe.letters);
        // Beside an icon the letters sit at the right; alone they are centred.
        const double x = recipe.icon == I::Letters ? std::floor((kRight - w) / 2.0) : kRight - 2.0 - inner - w;
        const double y = recipe.icon == I::Letters && !(m & kBottomModifiers) ? std::floor((kBottom - 5) / 2.0)
                                                                                 : 2.0 + inner;
        drawPixelText(p, x, y, recipe.letters, ink);
    }
}
