// The pictures of the game's own things on buttons and in the unit views: aircraft, ships,
// trains, the screen's panels, briefings, tracks and markers. Outlines in a 50-unit box.
#include <cmath>
#include <string>

#include "icon_paths.h"
#include "ui_skin.h"

namespace {

// The middle of the 50-unit box, and the point that pictures filling the whole box are drawn
// round.
const QPointF kCentre(25, 25);

// Here x and y give the top left corner, whereas most helpers below take a centre. The result is a
// closed area and can go straight into + and - without a stroke.
QPainterPath rect(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(QRectF(x, y, w, h));
    return p;
}
QPainterPath rounded(double x, double y, double w, double h, double r)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}
QPainterPath disc(QPointF c, double r)
{
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}
// The radius runs to the middle of the line, so half the width lies outside it: radius 12 with
// width 2.6 covers 10.7 to 13.3.
QPainterPath ring(QPointF c, double r, double width) { return stroked(disc(c, r), width); }
// QTransform applies the last call first: a point is moved so that `about` becomes the origin,
// scaled, then moved back. About (25, 25) with k 0.55, the point (37, 15) lands on (31.6, 19.5).
// Strokes are already areas by this time, so their widths scale too.
QPainterPath scaled(const QPainterPath& path, QPointF about, double k)
{
    QTransform t;
    t.translate(about.x(), about.y());
    t.scale(k, k);
    t.translate(-about.x(), -about.y());
    return t.map(path);
}
QPainterPath moved(const QPainterPath& path, double dx, double dy) { return path.translated(dx, dy); }

// An aircraft from above, nose up, centred on `c`, `k` its scale (1: 30 units span).
QPainterPath aircraft(QPointF c, double k = 1)
{
    // Like the other figures with a `k`, the plane is drawn round the origin, scaled there and
    // only then moved. Scaling after the move would shift its centre as well.
    const QPainterPath plane = polygon({{0, -14}, {2, -11}, {2, -4}, {15, 2}, {15, 5}, {2, 2}, {1.6, 9}, {6, 12}, {6, 14},
                                        {-6, 14}, {-6, 12}, {-1.6, 9}, {-2, 2}, {-15, 5}, {-15, 2}, {-2, -4}, {-2, -11}});
    return scaled(plane, {0, 0}, k).translated(c);
}

// A ship from the side: hull, superstructure and funnel.
QPainterPath ship(QPointF c, double k = 1)
{
    // The parts rest on each other by shared edges: the two lower blocks end at y 2, the top of
    // the hull, and the funnel ends at -4, the top of the larger block.
    QPainterPath s = polygon({{-16, 2}, {16, 2}, {12, 9}, {-13, 9}});
    s += rect(-8, -4, 12, 6) + rect(-3, -10, 5, 6) + rect(6, -2, 5, 4);
    return scaled(s, {0, 0}, k).translated(c);
}

// A locomotive from the side on its wheels.
QPainterPath train(QPointF c, double k = 1)
{
    QPainterPath t = rect(-15, -3, 22, 10) + rect(4, -10, 11, 17) + rect(-12, -9, 4, 6) + polygon({{-17, 7}, {-15, 3}, {-15, 7}});
    // The wheels reach up to 10 - 3.2 = 6.8, just inside the body that ends at 7, so they join it
    // and do not hang below.
    for (double x : {-10.0, -2.0, 9.0})
        t += disc({x, 10}, 3.2);
    return scaled(t, {0, 0}, k).translated(c);
}

// A helicopter from the side: cabin, tail boom, rotor.
QPainterPath helicopter(QPointF c, double k = 1)
{
    QPainterPath h;
    h.addEllipse(QPointF(-4, 2), 9, 6.5);
    // The rotor mast and the skid struts begin inside the cabin's ellipse, which keeps the
    // separate pieces connected in the union.
    h += polygon({{3, 0}, {17, -1}, {17, 2}, {3, 4}}) + rect(15, -5, 2.5, 8) + rect(-15, -8, 26, 2.2) + rect(-5, -7, 2, 4);
    h += rect(-11, 9, 14, 1.8) + rect(-8, 7, 1.8, 3) + rect(-1, 7, 1.8, 3);
    return scaled(h, {0, 0}, k).translated(c);
}

QPainterPath shield(QPointF c, double k = 1)
{
    // The left side repeats the right with x negated and the control points in reverse order. A
    // change to one curve needs the same change in its mirror, or the shield turns lopsided.
    QPainterPath s(QPointF(0, -13));
    s.cubicTo(5, -10, 9, -10, 12, -10);
    s.cubicTo(12, 2, 8, 9, 0, 14);
    s.cubicTo(-8, 9, -12, 2, -12, -10);
    s.cubicTo(-9, -10, -5, -10, 0, -13);
    s.closeSubpath();
    return scaled(s, {0, 0}, k).translated(c);
}

QPainterPath crossedSwords(QPointF c, double k = 1)
{
    QPainterPath s;
    // `side` mirrors x, so one description serves both swords. For 1 the blade runs from the upper
    // left tip to (9, 9), the guard crosses it at (8, 8), and the grip continues to (13, 13).
    for (int side : {-1, 1}) {
        s += stroked(line({side * -12.0, -12}, {side * 9.0, 9}), 3.2, Qt::FlatCap);
        s += stroked(line({side * 5.0, 11}, {side * 11.0, 5}), 3, Qt::FlatCap);  // guard
        s += stroked(line({side * 9.0, 9}, {side * 13.0, 13}), 3.6, Qt::RoundCap);  // grip
    }
    return scaled(s, {0, 0}, k).translated(c);
}

// Speed: an arrow to the right with trailing lines.
QPainterPath movement(QPointF c, double k = 1)
{
    // The arrowhead's base lies at 8 - 0.6 * 8 = 3.2 and the shaft runs on to 4, so the two
    // overlap and no gap opens at any scale.
    QPainterPath m = triangle({8, 0}, 0, 8) + stroked(line({-6, 0}, {4, 0}), 5, Qt::FlatCap);
    m += stroked(lines({line({-15, -6}, {-8, -6}), line({-17, 0}, {-10, 0}), line({-15, 6}, {-8, 6})}), 2.2, Qt::FlatCap);
    return scaled(m, {0, 0}, k).translated(c);
}

QPainterPath star(QPointF c, double r, int points = 5)
{
    QPolygonF poly;
    for (int i = 0; i < 2 * points; ++i) {
        // Corners alternate between the full radius and 0.45 of it, beginning straight up and
        // turning by 180 / points degrees. With r 14 and five points the step is 36 degrees and
        // the inner corners lie 6.3 from the centre.
        const double a = -M_PI / 2 + i * M_PI / points, rr = i % 2 ? r * 0.45 : r;
        poly << c + QPointF(rr * std::cos(a), rr * std::sin(a));
    }
    QPainterPath p;
    p.addPolygon(poly);
    p.closeSubpath();
    return p;
}

// Angles are in degrees on the screen, where y grows downwards: -90 points up and 20 slightly
// below the right. The hands follow r, but line widths stay fixed, so a small clock keeps readable
// lines, unlike the figures scaled by `k`.
QPainterPath clock(QPointF c, double r, double minuteAngle = -90, double hourAngle = 20)
{
    auto hand = [&](double deg, double len) {
        const double a = deg * M_PI / 180;
        return line(c, c + QPointF(len * std::cos(a), len * std::sin(a)));
    };
    return ring(c, r, 2.6) + stroked(lines({hand(minuteAngle, r * 0.75), hand(hourAngle, r * 0.5)}), 2.4, Qt::RoundCap);
}

// A supply crate with its cross bracing.
QPainterPath crate(QPointF c, double k = 1)
{
    // Frame and bracing are stroked before scaling, so at k 0.5 the frame's line is 1.5 wide
    // instead of 3.
    QPainterPath box = rect(-11, -9, 22, 18);
    return scaled(stroked(box, 3, Qt::FlatCap) + stroked(lines({line({-11, -9}, {11, 9}), line({-11, 9}, {11, -9})}), 2.2, Qt::FlatCap),
                  {0, 0}, k)
        .translated(c);
}

// A sheet of paper with text lines and a folded corner.
QPainterPath document(double x, double y, double w, double h)
{
    // The sheet is solid and its text lines are holes. They start 9 below the top, clear of the
    // 6-unit corner, and repeat every 5 while more than 3 units remain. With y 10 and h 30 they
    // fall at 19, 24, 29 and 34. The sheet must be wider than 8 for the lines to have any length.
    QPainterPath sheet = polygon({{x, y}, {x + w - 6, y}, {x + w, y + 6}, {x + w, y + h}, {x, y + h}});
    QPainterPath linesInside;
    for (double ly = y + 9; ly < y + h - 3; ly += 5)
        linesInside += stroked(line({x + 4, ly}, {x + w - 4, ly}), 1.8, Qt::FlatCap);
    return sheet - linesInside;
}

// The screen: a frame with `part` of it lit.
QPainterPath screenWith(const QPainterPath& part)
{
    // The frame's inner edge lies at 11.25 and 38.75 across and at 13.25 and 36.75 down. Parts
    // kept within 12 to 38 and 14 to 36 leave a thin gap and do not fuse with the frame.
    return stroked(rect(10, 12, 30, 26), 2.5, Qt::FlatCap) + part;
}

QPainterPath flag(QPointF foot, double k = 1)
{
    // The origin is the lower left corner of the pole, so a larger `k` grows the flag up and to
    // the right while its foot stays put. With the foot at (16, 38) and k 1.2 the pole's top is at
    // 38 - 24 = 14.
    QPainterPath f = rect(0, -20, 2.4, 20);
    QPainterPath cloth(QPointF(2.4, -20));
    cloth.cubicTo(8, -23, 11, -16, 17, -18);
    cloth.lineTo(17, -9);
    cloth.cubicTo(11, -7, 8, -14, 2.4, -11);
    cloth.closeSubpath();
    return scaled(f + cloth, {0, 0}, k).translated(foot);
}

QPainterPath anchor(QPointF c, double k = 1)
{
    QPainterPath a = ring({0, -10}, 3, 2.2) + stroked(line({0, -7}, {0, 11}), 2.8, Qt::FlatCap) +
                     stroked(line({-7, -3}, {7, -3}), 2.4, Qt::FlatCap);
    QPainterPath arc;
    // From 180 a positive sweep of 180 passes through the bottom to the right, giving the lower
    // half of the ellipse. Its lowest point is y 12, and the stroke of 2.6 reaches up to 10.7, so
    // it meets the shaft that ends at 11.
    arc.arcMoveTo(QRectF(-11, -2, 22, 14), 180);
    arc.arcTo(QRectF(-11, -2, 22, 14), 180, 180);
    return scaled(a + stroked(arc, 2.6, Qt::FlatCap), {0, 0}, k).translated(c);
}

// The centre lines of the frame measure 20 by 16 at k 1 and the stroke adds 1.3 on each side. Line
// widths shrink with `k` as well: at 0.4 the frame's line is about 1 unit wide.
QPainterPath counter(QPointF c, double k = 1)
{
    // A unit counter: a square with the crossed lines of infantry.
    return scaled(stroked(rect(-10, -8, 20, 16), 2.6, Qt::FlatCap) +
                      stroked(lines({line({-10, -8}, {10, 8}), line({10, -8}, {-10, 8})}), 1.8, Qt::FlatCap),
                  {0, 0}, k)
        .translated(c);
}

// An order-of-battle tree: one box over a branching of smaller ones.
QPainterPath tree(int leaves)
{
    QPainterPath t = rect(20, 10, 10, 7) + stroked(line({25, 17}, {25, 23}), 2, Qt::FlatCap);
    const double span = 30.0, left = 25 - span / 2;
    t += stroked(line({left + 3, 23}, {left + span - 3, 23}), 2, Qt::FlatCap);
    for (int i = 0; i < leaves; ++i) {
        // The outer boxes are centred at 13 and 37 and the others share the 24 units between:
        // three leaves give 13, 25, 37 and four give 13, 21, 29, 37. Boxes are 7 wide, so five
        // would overlap. The max keeps a single leaf from dividing by zero and leaves it at 13.
        const double x = left + 3 + i * (span - 6) / std::max(1, leaves - 1);
        t += stroked(line({x, 23}, {x, 28}), 2, Qt::FlatCap) + rect(x - 3.5, 28, 7, 6);
    }
    return t;
}

// Takes other short text too, such as "Ab", "4-6" and "!"; `at` is where the lettering is placed.
QPainterPath digitText(std::string_view text, double size, QPointF at) { return letteringPath(text, size, true, at); }

QPainterPath track(bool all)
{
    // A dotted route with an arrowhead; all tracks: two routes.
    QPainterPath dots;
    // Adds one route to `dots`. Five dots climb 2.2 for every 5 to the right, a slope of about 24
    // degrees, which is the angle given to the arrowhead. For y0 25 they run from (11, 31) to (31,
    // 22.2), with the head at (37, 20.5).
    auto route = [&](double y0) {
        for (int i = 0; i < 5; ++i)
            dots += disc({11 + i * 5.0, y0 + 6 - i * 2.2}, 1.7);
        dots += triangle({37, y0 - 4.5}, -24, 5);
    };
    route(all ? 18 : 25);
    if (all)
        route(34);
    return dots;
}

// The rounded bar gives the cloud its flat base: it ends at 7 below `c`, level with the bottom of
// the left ellipse. Simplifying leaves a path without crossing edges, ready to be united with
// other shapes.
QPainterPath cloud(QPointF c)
{
    QPainterPath p;
    p.addEllipse(c + QPointF(-5, 1), 7, 6);
    p.addEllipse(c + QPointF(3, -2), 7, 7);
    p.addRoundedRect(QRectF(c.x() - 12, c.y() - 1, 22, 8), 4, 4);
    return p.simplified();
}

}  // namespace

// Pairs such as Hidden and Shown often share one outline, so the state does not show in the path
// returned here. In the expressions below + and - work from left to right: a - cuts everything
// joined so far, and what is added after it stays whole.
std::optional<QPainterPath> gamePicture(std::string_view key)
{
    const QPointF c = kCentre;
    // Unit views.
    if (key == "attack")
        return crossedSwords(c);
    // The middle-sized shield is cut out and a smaller one put back, leaving a rim, an empty band
    // and a solid core. All three scale about the same centre, so they stay concentric.
    if (key == "defence")
        return shield(c) - moved(scaled(shield(c), c, 0.55), 0, 0) + scaled(shield(c), c, 0.35);
    if (key == "movement")
        return movement(c);
    if (key == "rail")
        return train(c, 0.95);
    if (key == "air")
        return aircraft(c, 1.05);
    if (key == "sea")
        return ship(c, 1.05);
    if (key == "disembark")
        return ship({25, 20}, 0.85) + triangle({25, 37}, 90, 5) + stroked(line({25, 28}, {25, 34}), 3, Qt::FlatCap);
    if (key == "helicopter")
        return helicopter(c, 1.05);
    if (key == "proficiency")
        return star(c, 14);
    if (key == "readiness")
        return clock(c, 12);
    if (key == "supply")
        return crate(c);
    // Layouts of the screen.
    if (key == "classicLayout")
        return screenWith(rect(12, 30, 26, 6) + rect(12, 14, 5, 15));
    if (key == "frameworkLayout")
        return screenWith(rect(30, 14, 8, 22) + rect(12, 14, 16, 4));
    if (key == "buttonPanelHidden" || key == "buttonPanelShown") {
        // The four buttons start at 13 and step by 6.5, so the last one ends at 37.5, still inside
        // the frame.
        QPainterPath row;
        for (int i = 0; i < 4; ++i)
            row += rect(13 + i * 6.5, 30, 5, 5);
        return screenWith(row);
    }
    // At scale 0.25 the plane spans 7.5 units and is cut from a strip 9 wide, which leaves 0.75 on
    // either side.
    if (key == "airPanelHidden" || key == "airPanelShown")
        return screenWith(rect(29, 14, 9, 22) - aircraft({33.5, 24}, 0.25));
    if (key == "infoLineHidden" || key == "infoLineShown")
        return screenWith(rect(12, 14, 26, 4));
    // Read as three layers: a solid panel, a window cut into it, and a small block laid inside the
    // window.
    if (key == "unitViewHidden" || key == "unitViewShown")
        return screenWith(rect(12, 24, 11, 12) - rect(14, 27, 7, 6) + rect(15.5, 28.5, 4, 3));
    if (key == "miniMapHidden" || key == "miniMapShown")
        return screenWith(rect(27, 14, 11, 9) - rect(29, 16, 7, 5) + disc({32, 19}, 1.5));
    // Orders of battle and reports.
    if (key == "formationOrderOfBattle")
        return tree(3);
    // The solid top box becomes an outline. It has to be cut before its stroke is added, or the
    // cut would take the inner half of the line.
    if (key == "unitOrderOfBattle")
        return tree(4) - rect(20, 10, 10, 7) + stroked(rect(20, 10, 10, 7), 2, Qt::FlatCap);
    // The wide rectangle clears y 26 to 36, which removes the tree's leaf boxes. The thin bar
    // comes after it because it lies within the cleared band.
    if (key == "airOrderOfBattle")
        return tree(3) + aircraft({25, 40}, 0.3) - rect(0, 26, 50, 10) + rect(10, 28, 30, 1);
    // The swords are cut out at 0.45 and put back at 0.35, so a narrow empty edge keeps them apart
    // from the solid sheet.
    if (key == "combatResults")
        return document(14, 10, 22, 30) - crossedSwords({25, 27}, 0.45) + crossedSwords({25, 27}, 0.35);
    if (key == "plannedCombats")
        return crossedSwords({22, 23}, 0.8) + clock({34, 34}, 6.5);
    if (key == "roundChart") {
        QPainterPath bars;
        for (int i = 0; i < 5; ++i) {
            // The remainder gives a fixed uneven pattern, the same on each run: heights 6, 13.3,
            // 20.6, 9.9 and 17.2. They stay below 24, and each bar stands on y 38, where the
            // stroke of the base line begins.
            const double h = 6 + std::fmod(i * 7.3, 18);
            bars += rect(12 + i * 5.5, 38 - h, 4, h);
        }
        return bars + stroked(line({10, 39}, {40, 39}), 2, Qt::FlatCap);
    }
    if (key == "attackerLosses" || key == "defenderLosses") {
        // Only this mark tells the two sides' losses apart: an arrow for the attacker, a small
        // shield for the defender.
        const QPainterPath arrowPart = key == "attackerLosses" ? triangle({36, 17}, 0, 6) + stroked(line({26, 17}, {32, 17}), 3, Qt::FlatCap)
                                                               : shield({34, 16}, 0.45);
        return counter({22, 30}, 0.9) + arrowPart + stroked(line({14, 42}, {30, 42}), 3, Qt::FlatCap);
    }
    if (key == "recentReinforcements")
        return counter({22, 28}, 0.9) + star({36, 17}, 7) ;
    // Place names, flags and borders, supply.
    if (key == "placeNamesVisible" || key == "placeNamesFloating" || key == "placeNamesInvisible")
        return digitText("Ab", 20, {25, 27});
    // The hexagon's border is the difference of two solid ones, 2.5 wide at the corners and about
    // 2.2 along the sides.
    if (key == "nextUnitInHex")
        return hexOutline({22, 27}, 13) - hexOutline({22, 27}, 10.5) + counter({22, 27}, 0.45) + triangle({38, 27}, 0, 6);
    if (key == "showFlags")
        return flag({16, 38}, 1.2);
    if (key == "showBorders")
        return stroked(lines({line({10, 34}, {18, 28}), line({18, 28}, {26, 31}), line({26, 31}, {33, 22}), line({33, 22}, {40, 18})}), 3.2,
                       Qt::FlatCap) +
               stroked(lines({line({12, 38}, {20, 32}), line({20, 32}, {28, 35})}), 1.5, Qt::FlatCap);
    if (key == "flagsBordersOff")
        return flag({16, 38}, 1.0);
    if (key == "supplySources" || key == "supplyOff")
        return crate({25, 22}, 0.8) + stroked(line({13, 38}, {37, 38}), 3, Qt::FlatCap);
    if (key == "supplyTrace") {
        QPainterPath dash;
        for (int i = 0; i < 4; ++i)
            dash += rect(20 + i * 5, 33 - i * 4, 3, 3);
        return crate({15, 17}, 0.5) + dash + counter({36, 36}, 0.45);
    }
    // Briefings.
    if (key == "briefScenario")
        return document(14, 10, 22, 30);
    // A window is cleared in the sheet first; without it the map's frame and arrow would vanish
    // into the solid paper.
    if (key == "briefSituation")
        return document(12, 10, 20, 28) - rect(18, 20, 18, 24) + stroked(rect(19, 21, 16, 17), 2.2, Qt::FlatCap) + triangle({27, 30}, -45, 4);
    // The cloud overlaps the sun's ring and merges with it here, since no gap is cut between them.
    if (key == "briefWeather")
        return ring({19, 18}, 6, 2.4) + cloud({27, 30}) + stroked(lines({line({19, 41}, {17, 45}), line({26, 41}, {24, 45}), line({33, 41}, {31, 45})}), 1.8, Qt::FlatCap);
    if (key == "briefAir")
        return aircraft({25, 23}, 0.9) + stroked(line({12, 42}, {38, 42}), 2, Qt::FlatCap);
    // The picture block of 8 by 7 sits in a hole of 10 by 9, one unit clear all round, beside
    // three text lines cut 4 units apart.
    if (key == "briefNews")
        return rect(11, 13, 28, 24) - rect(14, 16, 22, 6) + rect(14, 16, 22, 6) - rect(14, 25, 10, 9) - rect(27, 25, 9, 2) -
               rect(27, 29, 9, 2) - rect(27, 33, 9, 2) + rect(15, 26, 8, 7);
    if (key == "briefReinforcements")
        return counter({20, 30}, 0.8) + clock({34, 18}, 7);
    if (key == "briefInventory")
        return document(14, 10, 22, 30) - rect(17, 17, 4, 4) - rect(17, 24, 4, 4) - rect(17, 31, 4, 4);
    // The hexagon is opened in the sheet before its outline is drawn, so the outline's inner half
    // lies on empty ground and shows.
    if (key == "theatreBriefing" || key == "theatreBriefingGreyed")
        return document(12, 11, 26, 28) - hexOutline({25, 27}, 7) + stroked(hexOutline({25, 27}, 7), 1.8);
    // Who plays.
    if (key == "computerForce1" || key == "computerForce2") {
        const QPainterPath monitor = stroked(rounded(12, 12, 22, 16, 2), 2.5, Qt::FlatCap) + rect(20, 28, 6, 4) + rect(16, 32, 14, 2.5);
        // (23, 20) is the middle of the monitor's screen, 12 + 11 across and 12 + 8 down; the
        // digit has to move with it.
        return monitor + digitText(key == "computerForce1" ? "1" : "2", 12, {23, 20}) ;
    }
    if (key == "computerBoth")
        return stroked(rounded(8, 12, 16, 12, 2), 2.2, Qt::FlatCap) + rect(13, 24, 6, 4) + stroked(rounded(26, 20, 16, 12, 2), 2.2, Qt::FlatCap) +
               rect(31, 32, 6, 4);
    if (key == "hotSeat") {
        const QPainterPath chair = rect(16, 11, 4, 26) + rect(16, 25, 18, 4) + rect(30, 29, 4, 8);
        return chair + stroked(lines({line({31, 18}, {37, 18}), line({34, 15}, {34, 21})}), 2, Qt::FlatCap);
    }
    if (key == "email") {
        const QPainterPath envelope = stroked(rect(10, 15, 30, 20), 2.6, Qt::FlatCap);
        // The flap's two lines start at the envelope's upper corners and meet at (25, 27), so they
        // depend on the rectangle above.
        return envelope + stroked(lines({line({10, 15}, {25, 27}), line({25, 27}, {40, 15})}), 2.4, Qt::FlatCap);
    }
    // Counters and their pictures.
    if (key == "iconsMovement")
        return counter({25, 22}, 1.0) + stroked(line({15, 38}, {35, 38}), 3, Qt::FlatCap) + triangle({37, 38}, 0, 4);
    if (key == "iconsStrengths")
        return counter({25, 20}, 1.0) + digitText("4-6", 11, {25, 38});
    // The three sort pictures repeat the same down arrow on the right and differ only in the sign
    // on the left; a change to the arrow belongs in all three.
    if (key == "sortByNumber")
        return digitText("12", 12, {17, 17}) + digitText("3", 12, {17, 34}) + triangle({34, 31}, 90, 6) +
               stroked(line({34, 14}, {34, 26}), 3, Qt::FlatCap);
    if (key == "sortByTrigger")
        return digitText("!", 20, {17, 25}) + triangle({34, 31}, 90, 6) + stroked(line({34, 14}, {34, 26}), 3, Qt::FlatCap);
    if (key == "sortByEffect")
        return star({17, 25}, 8) + triangle({34, 31}, 90, 6) + stroked(line({34, 14}, {34, 26}), 3, Qt::FlatCap);
    if (key == "basesOn" || key == "basesOff")
        return polygon({{10, 30}, {25, 22}, {40, 30}, {25, 38}}) - polygon({{14, 30}, {25, 24.5}, {36, 30}, {25, 35.5}}) +
               counter({25, 21}, 0.6);
    if (key == "revealHeadquarters")
        return flag({19, 30}, 0.8) + stroked(rect(12, 30, 26, 8), 2.2, Qt::FlatCap) + ring({35, 16}, 5, 2) ;
    // Fixed and floating map symbols.
    if (key == "airfieldsFixed" || key == "airfieldsFloating")
        return aircraft({25, 21}, 0.7) + (key == "airfieldsFixed" ? stroked(line({12, 39}, {38, 39}), 3, Qt::FlatCap) : QPainterPath());
    // The fixed symbol stands on a ground line and the floating one has none. The empty path in
    // the other branch adds nothing to the union and gives both branches the same type.
    if (key == "objectivesFixed" || key == "objectivesFloating")
        return star({25, 22}, 11) + (key == "objectivesFixed" ? stroked(line({12, 39}, {38, 39}), 3, Qt::FlatCap) : QPainterPath());
    if (key == "portsFixed" || key == "portsFloating")
        return anchor({25, 22}, 0.9) + (key == "portsFixed" ? stroked(line({12, 39}, {38, 39}), 3, Qt::FlatCap) : QPainterPath());
    // Movement tracks, planning, the computer's moves, battle markers.
    if (key == "formationTracksShown" || key == "formationTracksHidden")
        return track(false) + counter({14, 16}, 0.4);
    if (key == "allTracksShown" || key == "allTracksHidden")
        return track(true);
    if (key == "planningOn" || key == "planningOff")
        return document(12, 12, 20, 26) + stroked(line({28, 38}, {39, 17}), 3.2, Qt::FlatCap) + polygon({{26.5, 41}, {27, 36}, {30, 38}});
    if (key == "computerMovesActive" || key == "computerMovesInactive")
        return stroked(rounded(10, 12, 22, 16, 2), 2.5, Qt::FlatCap) + rect(18, 28, 6, 4) + movement({34, 36}, 0.5);
    // The mark in the middle of the monitor at (21, 20) is the only difference: an arrowhead for
    // the next formation, a dot otherwise.
    if (key == "computerMovesFormation" || key == "computerMovesFormationNext")
        return stroked(rounded(10, 12, 22, 16, 2), 2.5, Qt::FlatCap) + rect(18, 28, 6, 4) + counter({35, 35}, 0.45) +
               (key == "computerMovesFormationNext" ? triangle({21, 20}, 0, 5) : disc({21, 20}, 3));
    if (key == "battleMarkersSome" || key == "battleMarkersNone")
        return hexOutline({25, 26}, 14) - hexOutline({25, 26}, 11.5) + crossedSwords({25, 26}, 0.55);
    // Groups and stacks.
    if (key == "groupComposition")
        return counter({18, 18}, 0.6) + counter({32, 18}, 0.6) + counter({25, 33}, 0.6);
    // The front counter is a full frame, while the two behind it show only their top and right
    // edges. Each lies 3 units further right and 3 higher than the one before, as the right edges
    // at 32, 35 and 38 show.
    if (key == "unitStack")
        return stroked(rect(14, 18, 18, 14), 2.2, Qt::FlatCap) + stroked(line({17, 15}, {35, 15}), 2.2, Qt::FlatCap) +
               stroked(line({35, 15}, {35, 29}), 2.2, Qt::FlatCap) + stroked(line({20, 12}, {38, 12}), 2, Qt::FlatCap) +
               stroked(line({38, 12}, {38, 26}), 2, Qt::FlatCap);
    // The editor's lists and palette.
    if (key == "listUp")
        return triangle({25, 20}, -90, 9) + stroked(line({14, 36}, {36, 36}), 2.5, Qt::FlatCap) + stroked(line({14, 31}, {36, 31}), 2.5, Qt::FlatCap);
    // This is the picture for listUp turned over about y 25: each height y becomes 50 - y, so 20,
    // 36 and 31 turn into 30, 14 and 19.
    if (key == "listDown")
        return triangle({25, 30}, 90, 9) + stroked(line({14, 14}, {36, 14}), 2.5, Qt::FlatCap) + stroked(line({14, 19}, {36, 19}), 2.5, Qt::FlatCap);
    if (key == "copyUnit")
        return counter({20, 21}, 0.7) + counter({30, 31}, 0.7);
    if (key == "deleteUnit")
        return counter({25, 25}, 1.0) + stroked(lines({line({12, 38}, {38, 12})}), 3, Qt::FlatCap);
    if (key == "weaponsScreen") {
        // A gun barrel on its carriage wheel.
        return stroked(line({12, 32}, {38, 18}), 4, Qt::FlatCap) + ring({20, 33}, 6, 2.5) + rect(17, 30, 6, 6);
    }
    if (key == "paletteBack" || key == "paletteForward") {
        // The two directions mirror each other about x 25: the hexagon's 30 becomes 20, and the
        // arrow's 13 becomes 37.
        const bool back = key == "paletteBack";
        return hexOutline({back ? 30.0 : 20.0, 25}, 10) - hexOutline({back ? 30.0 : 20.0, 25}, 7.5) +
               triangle({back ? 13.0 : 37.0, 25}, back ? 180 : 0, 6);
    }
    // An unknown key gives no value instead of an empty path, so the caller can tell it from a
    // picture and choose its own response; iconPath throws.
    return std::nullopt;
}
