// Small things that stand on the map.
#include "terrain_style.h"

#include <QPainterPath>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

// Paints small map objects straight onto the caller's painter, one object per call, working from
// the back forward because later shapes cover earlier ones: usually shadow, then body, then
// outline or highlight. View modes 2 and 3 count as slanted, and the peak, crown, conifer and
// house functions branch on that test to choose between an upright and an overhead shape. Screen y
// grows downward, so negative offsets rise. Pen and brush are set before drawing and left changed
// afterwards, so a caller can't rely on its own settings surviving a call. Variation comes from
// the hash passed in, which makes a repeated call draw the same shape.
bool isSlanted(int viewMode) { return viewMode == 2 || viewMode == 3; }

namespace {
// Near-black shared by the cast shadows; the opacity is chosen at each use, from 0.22 for peaks to
// 0.4 for trees.
constexpr Rgb kShadow = rgb(0x1E1A14);
}

void drawStone(QPainter& p, QPointF at, double radius, Rgb colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(toColor(kShadow, 0.35f));
    p.drawEllipse(at + QPointF(radius * 0.45, radius * 0.35), radius, radius * 0.75);
    // The highlight sits up and to the left. The lower right rim is about 1.49 radii from it, past
    // the gradient's end at 1.3, so it keeps the darkest tone.
    QRadialGradient g(at - QPointF(radius * 0.4, radius * 0.45), radius * 1.3);
    g.setColorAt(0, toColor(lighten(colour, 0.3f)));
    g.setColorAt(1, toColor(lighten(colour, -0.35f)));
    p.setBrush(g);
    p.drawEllipse(at, radius, radius * 0.78);
}

void drawPeak(QPainter& p, int viewMode, QPointF at, double size, Rgb lit, Rgb shade, const Rgb* snow)
{
    // A jagged ridge rising to one summit: a lit west face and a shaded east face either side of
    // the ridge line that runs from the summit down toward the viewer.
    const double height = size * (isSlanted(viewMode) ? 1.3 : 0.9);
    // With size 10 in a slanted view the height is 13, which puts the summit at (-0.8, -13) from
    // the foot.
    const QPointF apex = at + QPointF(-size * 0.08, -height);
    const QPointF left = at + QPointF(-size, 0), right = at + QPointF(size * 0.95, 0);
    const QPointF front = at + QPointF(size * 0.12, size * 0.18);
    const QPointF leftShoulder = at + QPointF(-size * 0.55, -height * 0.45);
    const QPointF rightShoulder = at + QPointF(size * 0.45, -height * 0.55);
    p.setPen(Qt::NoPen);
    QPolygonF shadow;
    // The first corner lies under the shaded face drawn later, so what stays visible is the strip
    // beyond the east foot.
    shadow << apex + QPointF(size * 0.8, height * 0.85) << right + QPointF(size * 0.25, size * 0.1) << front;
    p.setBrush(toColor(kShadow, 0.22f));
    p.drawPolygon(shadow);
    QPolygonF litFace, shadeFace;
    // Both faces use the edge from apex to front, so moving either point moves them together and
    // leaves no gap.
    litFace << apex << leftShoulder << left << front;
    shadeFace << apex << front << right << rightShoulder;
    QLinearGradient litGradient(apex, left);
    litGradient.setColorAt(0, toColor(lighten(lit, 0.12f)));
    litGradient.setColorAt(1, toColor(lighten(lit, -0.12f)));
    p.setBrush(litGradient);
    p.drawPolygon(litFace);
    QLinearGradient shadeGradient(apex, right);
    shadeGradient.setColorAt(0, toColor(lighten(shade, -0.1f)));
    shadeGradient.setColorAt(1, toColor(lighten(shade, 0.12f)));
    p.setBrush(shadeGradient);
    p.drawPolygon(shadeFace);
    if (snow != nullptr) {
        const double t = 0.42;
        QPolygonF capLit, capShade;
        // The cap reaches 42 % down the ridge but 67 % and 63 % of the way to the shoulders. Keep
        // t below 0.625, or t * 1.6 passes 1 and the snow overshoots the left shoulder.
        const QPointF ridge = apex + (front - apex) * t;
        capLit << apex << apex + (leftShoulder - apex) * (t * 1.6) << ridge + QPointF(-size * 0.12, -size * 0.04) << ridge;
        capShade << apex << ridge << ridge + QPointF(size * 0.1, -size * 0.08) << apex + (rightShoulder - apex) * (t * 1.5);
        p.setBrush(toColor(*snow));
        p.drawPolygon(capLit);
        // The shaded half of the cap has a fixed blue-grey, so the caller's snow colour affects
        // the lit half alone.
        p.setBrush(toColor(rgb(0xB4C0D2)));
        p.drawPolygon(capShade);
    }
    p.setPen(QPen(toColor(lighten(shade, -0.35f), 0.5f), std::max(0.5, size * 0.045)));
    p.drawLine(apex, front);
}

void drawReeds(QPainter& p, QPointF at, double scale, std::uint32_t hash)
{
    // Gives 3 to 5 blades. The index stays below 5, so i and i + 9 never feed the same number to
    // the lean and the height.
    const int blades = 3 + int(hash % 3);
    for (int i = 0; i < blades; ++i) {
        const double lean = (unitFloat(hashMix(hash, i)) - 0.5) * 2.4 * scale;
        const double h = (3.5 + unitFloat(hashMix(hash, i + 9)) * 2.5) * scale;
        // Dividing by 2.0 keeps the fraction: three blades root at -1.05, -0.35 and 0.35 times
        // scale.
        const QPointF root = at + QPointF((i - blades / 2.0) * 0.7 * scale, 0);
        p.setPen(QPen(toColor(rgb(0x4A5A2E), 0.9f), std::max(0.5, 0.7 * scale)));
        p.drawLine(root, root + QPointF(lean, -h));
        p.setPen(QPen(toColor(rgb(0xA8A860), 0.8f), std::max(0.4, 0.5 * scale)));
        p.drawLine(root + QPointF(lean * 0.6, -h * 0.6), root + QPointF(lean, -h));
    }
}

void drawCrown(QPainter& p, int viewMode, QPointF at, double radius, Rgb colour, std::uint32_t hash)
{
    const bool slanted = isSlanted(viewMode);
    p.setPen(Qt::NoPen);
    p.setBrush(toColor(kShadow, 0.4f));
    if (slanted) {
        p.drawEllipse(at + QPointF(radius * 0.6, 0), radius * 1.1, radius * 0.45);
        p.setPen(QPen(toColor(rgb(0x4A3A28)), std::max(0.6, radius * 0.25)));
        p.drawLine(at, at - QPointF(0, radius * 0.9));
        // Without this reset the crown would be outlined in the trunk's brown.
        p.setPen(Qt::NoPen);
    } else {
        p.drawEllipse(at + QPointF(radius * 0.45, radius * 0.4), radius, radius);
    }
    // In slanted views the crown floats 1.5 radii above the foot. A small single round ends 0.5
    // radii up and so hides the top of the trunk, which reaches 0.9.
    const QPointF centre = slanted ? at - QPointF(0, radius * 1.5) : at;
    QRadialGradient g(centre - QPointF(radius * 0.45, radius * 0.5), radius * 1.5);
    g.setColorAt(0, toColor(lighten(colour, 0.28f)));
    g.setColorAt(0.55, toColor(colour));
    g.setColorAt(1, toColor(lighten(colour, -0.45f)));
    p.setBrush(g);
    // Below 3 pixels the lumps would not read, so one round is drawn. The larger crown reuses one
    // gradient set about the common centre, which shades its four rounds as a single ball.
    if (radius >= 3) {
        // A lumpy crown: a few overlapping rounds.
        for (int i = 0; i < 4; ++i) {
            const double a = unitFloat(hashMix(hash, 40 + i)) * 6.283;
            const QPointF c = centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.35;
            p.drawEllipse(c, radius * 0.72, radius * 0.72);
        }
    } else {
        p.drawEllipse(centre, radius, radius);
    }
}

void drawConifer(QPainter& p, int viewMode, QPointF at, double radius, Rgb colour, std::uint32_t hash)
{
    p.setPen(Qt::NoPen);
    // The upright form is two triangles meeting on the line from tip to foot; it ignores the hash
    // and returns early.
    if (isSlanted(viewMode)) {
        const double h = radius * 3.0;
        p.setBrush(toColor(kShadow, 0.4f));
        p.drawEllipse(at + QPointF(radius * 0.8, 0), radius * 1.1, radius * 0.4);
        QPolygonF litSide, shadeSide;
        litSide << at + QPointF(0, -h) << at + QPointF(-radius, 0) << at;
        shadeSide << at + QPointF(0, -h) << at << at + QPointF(radius, 0);
        p.setBrush(toColor(lighten(colour, 0.15f)));
        p.drawPolygon(litSide);
        p.setBrush(toColor(lighten(colour, -0.3f)));
        p.drawPolygon(shadeSide);
        return;
    }
    p.setBrush(toColor(kShadow, 0.4f));
    p.drawEllipse(at + QPointF(radius * 0.5, radius * 0.45), radius * 0.9, radius * 0.9);
    // A star of branches seen from above.
    const int points = 7 + int(hash % 3);
    QPolygonF star;
    for (int i = 0; i < 2 * points; ++i) {
        // Even steps are branch tips and odd ones notches: 7 points give 14 corners about 25.7
        // degrees apart. The hash term is the same for all corners, so it turns the whole star.
        const double a = i * 3.14159265 / points + unitFloat(hash) * 0.5;
        const double r = (i % 2 ? 0.55 : 1.0) * radius;
        star << at + QPointF(std::cos(a) * r, std::sin(a) * r);
    }
    QRadialGradient g(at - QPointF(radius * 0.3, radius * 0.35), radius * 1.3);
    g.setColorAt(0, toColor(lighten(colour, 0.3f)));
    g.setColorAt(1, toColor(lighten(colour, -0.4f)));
    p.setBrush(g);
    p.drawPolygon(star);
}

void drawHouse(QPainter& p, int viewMode, QPointF at, double width, double depth, Rgb roof, bool alongX,
               bool ruined, std::uint32_t hash)
{
    const bool slanted = isSlanted(viewMode);
    const double w = alongX ? width : depth, d = alongX ? depth : width;
    const double dd = slanted ? d * 0.5 : d;
    const double wall = slanted ? std::max(1.0, width * 0.45) : 0;
    // The roof is lifted by the wall height so that the footprint stays centred on `at`. A slanted
    // 10 x 8 house along x has dd 4 and wall 4.5: the roof spans y -6.5 to -2.5 and the wall
    // continues to 2.
    const QRectF top(at.x() - w / 2, at.y() - dd / 2 - wall, w, dd);
    p.setPen(Qt::NoPen);
    // Shadow to the south-east.
    p.setBrush(toColor(kShadow, 0.38f));
    const double off = slanted ? 0 : std::max(0.8, width * 0.22);
    p.drawRect(QRectF(top.x() + off, top.y() + off + wall, w + (slanted ? w * 0.3 : 0), dd));
    if (slanted) {
        p.setBrush(toColor(rgb(0xCFC2A6)));
        p.drawRect(QRectF(top.x(), top.bottom(), w, wall));
        if (w > 4) {
            p.setBrush(toColor(rgb(0x4A4036)));
            // For w = 10 the windows start at 2, 5 and 8; the limit one pixel before the right
            // edge stops a fourth.
            for (double x = top.x() + w * 0.2; x < top.right() - 1; x += std::max(2.0, w * 0.3))
                p.drawRect(QRectF(x, top.bottom() + wall * 0.3, std::max(0.6, w * 0.1), wall * 0.35));
        }
    }
    if (ruined) {
        p.setBrush(toColor(rgb(0x3A3430)));
        p.drawRect(top);
        QPolygonF part;
        // The surviving roof has a slanted break. If unitFloat gives 0.5, it keeps 50 % of the top
        // edge and 30 % of the bottom one.
        const double cut = 0.3 + unitFloat(hash) * 0.4;
        part << top.topLeft() << QPointF(top.left() + w * cut, top.top()) << QPointF(top.left() + w * (cut - 0.2), top.bottom())
             << top.bottomLeft();
        p.setBrush(toColor(lighten(roof, -0.25f)));
        p.drawPolygon(part);
        return;
    }
    // Two roof slopes: the north or west one lit.
    QRectF litHalf = top, shadeHalf = top;
    // The ridge runs along x here, so the slopes split top and bottom; otherwise they split left
    // and right.
    if (alongX) {
        litHalf.setHeight(dd / 2);
        shadeHalf.setTop(top.top() + dd / 2);
    } else {
        litHalf.setWidth(w / 2);
        shadeHalf.setLeft(top.left() + w / 2);
    }
    p.setBrush(toColor(lighten(roof, 0.12f)));
    p.drawRect(litHalf);
    p.setBrush(toColor(lighten(roof, -0.22f)));
    p.drawRect(shadeHalf);
    if (width >= 4) {
        p.setPen(QPen(toColor(lighten(roof, -0.45f), 0.7f), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(top);
    }
}
