// The pictures of the button faces and the unit views, by key, as outlines in a 50-unit box:
// one key, one picture at every size.
#include <cmath>
#include <string>

#include "art_canvas.h"
#include "icon_paths.h"
#include "ui_skin.h"

namespace {

// A chevron pointing up, its point at height y.
QPainterPath chevron(double y)
{
    // The three points stay an open path with no area, so a caller has to stroke it before joining
    // it to anything with +.
    QPainterPath path(QPointF(14, y + 8));
    path.lineTo(25, y);
    path.lineTo(36, y + 8);
    return path;
}

// Both magnifying glasses share this drawing and differ only in the upright bar that turns the
// minus into a plus. The 3.5 stroke on radius 10 covers 8.25 to 11.75 from the centre. The handle
// starts about 10.6 out, inside that band, so glass and handle join without a gap.
QPainterPath magnifier(bool plus)
{
    QPainterPath path;
    path.addEllipse(QPointF(22, 22), 10, 10);
    QPainterPath glyph = stroked(path, 3.5) + stroked(line({29.5, 29.5}, {38, 38}), 6);
    glyph += stroked(line({17, 22}, {27, 22}), 3, Qt::FlatCap);
    if (plus)
        glyph += stroked(line({22, 17}, {22, 27}), 3, Qt::FlatCap);
    return glyph;
}

}  // namespace

// The picture of a key, in a 50-unit box.
QPainterPath iconPath(std::string_view key)
{
    // Names are tested from top to bottom and the first match returns. On painter paths + is the
    // union of filled areas and - cuts one area out of another, so lines are stroked before they
    // are combined.
    const QPointF c(25, 25);
    // The two strokes of the tick are separate, so no join style applies where they meet at (21,
    // 33); the default round caps fill that corner.
    if (key == "done")
        return stroked(lines({line({14, 26}, {21, 33}), line({21, 33}, {36, 16})}), 5);
    if (key == "left")
        return triangle(c, 180);
    if (key == "right")
        return triangle(c, 0);
    if (key == "up")
        return triangle(c, -90);
    if (key == "down")
        return triangle(c, 90);
    // At size 9 a triangle reaches 9 units ahead of its centre and 5.4 behind. The upper tip at y
    // 29 therefore passes the lower base at 25.6, and the two merge into one double arrow.
    if (key == "nextUnit")
        return triangle({25, 20}, 90, 9) + triangle({25, 31}, 90, 9);
    if (key == "previousUnit")
        return triangle({25, 19}, -90, 9) + triangle({25, 30}, -90, 9);
    if (key == "undo") {
        // Qt counts arc angles counterclockwise from the right, so 160 is the upper left and the
        // sweep of -250 runs clockwise to the bottom. Moving to the start first matters because
        // arcTo draws a line from the current point. The arrowhead sits on that start, near (14.7,
        // 22.2).
        QPainterPath arc;
        arc.arcMoveTo(QRectF(14, 15, 22, 22), 160);
        arc.arcTo(QRectF(14, 15, 22, 22), 160, -250);
        return stroked(arc, 4, Qt::FlatCap) + triangle({15, 22}, 110, 6);
    }
    if (key == "drawPoint") {
        QPainterPath dot;
        dot.addEllipse(c, 4.5, 4.5);
        return dot;
    }
    if (key == "drawBlob") {
        QPainterPath blob;
        blob.addEllipse(QPointF(22, 24), 9, 7);
        blob.addEllipse(QPointF(29, 27), 7, 6);
        blob.addEllipse(QPointF(25, 19), 6, 5);
        return blob.simplified();
    }
    if (key == "drawLine")
        return stroked(line({14, 35}, {36, 15}), 4.5);
    if (key == "drawFill") {
        QPainterPath fill = hexOutline(c, 12);
        return fill;
    }
    if (key == "erase")
        return polygon({{13, 30}, {26, 15}, {37, 24}, {27, 36}, {19, 36}}) - polygon({{20, 34}, {23, 30}, {31, 30}, {28, 34}});
    if (key == "copy") {
        QPainterPath back, front;
        back.addRect(QRectF(13, 12, 17, 21));
        front.addRect(QRectF(20, 18, 17, 21));
        // The back sheet is only an outline, while the front one is solid and lies 7 units right
        // and 6 down from it.
        return (stroked(back, 3) - front) + front;
    }
    if (key == "cut") {
        // Each blade starts 3 across and 4 up from its ring's centre, exactly on the circle of
        // radius 5, so moving a ring means moving its blade too.
        QPainterPath rings;
        rings.addEllipse(QPointF(17, 33), 5, 5);
        rings.addEllipse(QPointF(33, 33), 5, 5);
        return stroked(rings, 3) + stroked(line({20, 29}, {33, 11}), 3.5) + stroked(line({30, 29}, {17, 11}), 3.5);
    }
    if (key.substr(0, 4) == "size") {
        // The rest of the key must begin with a number, since std::stoi throws when it finds none.
        // The square grows 2.4 units a step round the fixed centre: size5 gives a side of 17, from
        // 16.5 to 33.5.
        const int k = std::stoi(std::string(key.substr(4)));
        const double side = 5 + k * 2.4;
        QPainterPath box;
        box.addRect(QRectF(25 - side / 2, 25 - side / 2, side, side));
        return box;
    }
    if (key == "openFolder")
        return polygon({{11, 16}, {20, 16}, {23, 19}, {34, 19}, {34, 23}, {17, 23}, {12, 35}, {11, 35}}) +
               polygon({{18, 25}, {40, 25}, {34, 36}, {13, 36}});
    if (key == "zoomYIn")
        return triangle({25, 14}, -90, 7) + triangle({25, 36}, 90, 7) + stroked(line({25, 14}, {25, 36}), 3.5, Qt::FlatCap) +
               stroked(line({15, 25}, {35, 25}), 2.5, Qt::FlatCap);
    // The arrows point inwards and their tips meet on the bar: 19 + 6 and 31 - 6 are both 25. Each
    // shaft runs slightly past the base of its triangle so that no seam shows.
    if (key == "zoomYOut")
        return triangle({25, 19}, 90, 6) + triangle({25, 31}, -90, 6) + stroked(line({25, 10}, {25, 16}), 3.5, Qt::FlatCap) +
               stroked(line({25, 34}, {25, 40}), 3.5, Qt::FlatCap) + stroked(line({15, 25}, {35, 25}), 2.5, Qt::FlatCap);
    if (key == "resolveAttacks")  // crossed swords: the turn ends in battle
        return stroked(line({14, 14}, {34, 34}), 3.5) + stroked(line({36, 14}, {16, 34}), 3.5) +
               stroked(line({27, 36}, {37, 26}), 3, Qt::FlatCap) + stroked(line({13, 26}, {23, 36}), 3, Qt::FlatCap) +
               stroked(line({34, 34}, {39, 39}), 4.5) + stroked(line({16, 34}, {11, 39}), 4.5);
    if (key == "endTurn") {
        QPainterPath glass = polygon({{16, 12}, {34, 12}, {26, 25}, {34, 38}, {16, 38}, {24, 25}});
        return stroked(glass, 2.5) + polygon({{19, 36}, {31, 36}, {25, 29}}) + stroked(line({14, 12}, {36, 12}), 3) +
               stroked(line({14, 38}, {36, 38}), 3);
    }
    if (key == "help")
        return letteringPath("?", 30, true, c);
    if (key == "gridOn" || key == "gridOff")
        return stroked(hexOutline({19, 20}, 7) + hexOutline({30, 26}, 7) + hexOutline({19, 32}, 7), 2.2);
    if (key == "cancel" || key == "cancelSave" || key == "cancelReport")
        return stroked(lines({line({15, 15}, {35, 35}), line({35, 15}, {15, 35})}), 5);
    if (key == "save") {
        // The tray is left open at the top. Its floor, 3.5 wide round y 37, begins at 35.25, and
        // the arrow's tip ends just above it at 27 + 8 = 35.
        QPainterPath tray(QPointF(13, 28));
        tray.lineTo(13, 37);
        tray.lineTo(37, 37);
        tray.lineTo(37, 28);
        return stroked(tray, 3.5) + triangle({25, 27}, 90, 8) + stroked(line({25, 11}, {25, 24}), 4.5, Qt::FlatCap);
    }
    if (key == "unitsVisible" || key == "unitsInvisible") {
        QPainterPath counter;
        counter.addRect(QRectF(14, 16, 22, 18));
        return stroked(counter, 3) + stroked(lines({line({14, 16}, {36, 34}), line({36, 16}, {14, 34})}), 2);
    }
    if (key == "largerView")
        return magnifier(true);
    if (key == "smallerView")
        return magnifier(false);
    if (key == "options") {
        QPainterPath gear;
        // Eight teeth stand 45 degrees apart, with d pointing outwards and n across the tooth. For
        // k = 2 the corners are about (21.5, 34), (22.5, 40), (27.5, 40) and (28.5, 34). The roots
        // at 9 lie inside the disc of radius 11, which ties the teeth together.
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            const QPointF d(std::cos(a), std::sin(a)), n(-d.y(), d.x());
            gear += polygon({c + d * 9 + n * 3.5, c + d * 15 + n * 2.5, c + d * 15 - n * 2.5, c + d * 9 - n * 3.5});
        }
        QPainterPath ring, hole;
        ring.addEllipse(c, 11, 11);
        hole.addEllipse(c, 4.5, 4.5);
        // The hole is cut last, because a union made after it could fill it again.
        return (gear + ring) - hole;
    }
    if (key == "switchSides")
        return triangle({31, 17}, 0, 7) + stroked(line({12, 17}, {27, 17}), 3.5, Qt::FlatCap) + triangle({19, 33}, 180, 7) +
               stroked(line({23, 33}, {38, 33}), 3.5, Qt::FlatCap);
    if (key == "veteran")
        return stroked(lines({chevron(15), chevron(23), chevron(31)}), 3.5, Qt::FlatCap);
    if (key == "unitData" || key == "paste") {
        QPainterPath board;
        board.addRect(QRectF(14, 13, 22, 26));
        // Both keys share the board and its clip; only what is laid on the board depends on the
        // key.
        QPainterPath glyph = stroked(board, 3) + polygon({{20, 10}, {30, 10}, {30, 16}, {20, 16}});
        if (key == "paste")
            return glyph + triangle({25, 30}, 90, 6) + stroked(line({25, 19}, {25, 27}), 3.5, Qt::FlatCap);
        return glyph + stroked(lines({line({19, 22}, {31, 22}), line({19, 27}, {31, 27}), line({19, 32}, {27, 32})}), 2,
                               Qt::FlatCap);
    }
    if (key == "formationInfo" || key == "unitInfo") {
        // Despite its name this holds a circle for the formation and a rectangle for the unit,
        // both round the same centred letter.
        QPainterPath ring;
        if (key == "formationInfo")
            ring.addEllipse(c, 13, 13);
        else
            ring.addRect(QRectF(12, 14, 26, 22));
        return stroked(ring, 3) + letteringPath("i", 20, true, c);
    }
    if (key == "nextFormation")
        return triangle({25, 22}, 90, 9) + stroked(line({15, 35}, {35, 35}), 3.5, Qt::FlatCap);
    if (key == "previousFormation")
        return triangle({25, 28}, -90, 9) + stroked(line({15, 15}, {35, 15}), 3.5, Qt::FlatCap);
    if (key == "backToReport") {
        QPainterPath hook(QPointF(18, 20));
        hook.lineTo(30, 20);
        hook.cubicTo(38, 20, 38, 34, 30, 34);
        hook.lineTo(22, 34);
        return stroked(hook, 4, Qt::FlatCap) + triangle({15, 20}, 180, 7);
    }
    if (key == "weatherOn" || key == "weatherOff") {
        QPainterPath sun, cloud;
        sun.addEllipse(QPointF(20, 19), 7, 7);
        cloud.addEllipse(QPointF(24, 30), 7, 6);
        cloud.addEllipse(QPointF(31, 27), 7, 7);
        cloud.addRoundedRect(QRectF(17, 29, 22, 8), 4, 4);
        // The stroke of 4 lies half outside the cloud's edge, so subtracting it together with the
        // cloud clears 2 units of the sun's ring. The cloud goes back in afterwards, or it would
        // be cut away as well.
        cloud = cloud.simplified();
        // A gap between the sun's ring and the cloud in front of it.
        return (stroked(sun, 2.5) - (cloud + stroked(cloud, 4))) + cloud;
    }
    if (key == "legend") {
        QPainterPath marks;
        // The squares are centred at y 17, 26 and 35, the heights of the three lines beside them,
        // so the step of 9 and those lines have to change together.
        for (int i = 0; i < 3; ++i)
            marks.addRect(QRectF(12, 14 + i * 9, 6, 6));
        return marks + stroked(lines({line({22, 17}, {38, 17}), line({22, 26}, {38, 26}), line({22, 35}, {34, 35})}), 2.5,
                               Qt::FlatCap);
    }
    if (key == "drawRiver" || key == "drawMajorRiver") {
        QPainterPath river(QPointF(12, 34));
        river.cubicTo(20, 22, 26, 40, 38, 16);
        return stroked(river, key == "drawRiver" ? 3 : 6.5);
    }
    // The scenario document's own picture, drawn dimmed and struck through as an "off" face.
    if (key == "noDocument")
        return iconPath("briefScenario");
    // The game's pictures are asked last, so a key handled above hides one of the same name there.
    if (std::optional<QPainterPath> game = gamePicture(key))
        return *game;
    // Reached only when neither set of pictures knows the key; the message carries the key so that
    // the misspelt or undrawn one can be found.
    throw ArtError("button picture \"" + std::string(key) + "\": no recipe to draw it");
}
