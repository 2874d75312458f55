// The sample scenario's picture beside its file: "Verrin Crossing", a painted bird's-eye view of
// a market town where a road crosses a river by a stone bridge, among fields and woods.
#include <QLinearGradient>
#include <QPainter>
#include <QLineF>
#include <QPainterPath>

#include <cmath>
#include <vector>

#include "art_files.h"
#include "art_output.h"
#include "ui_skin.h"

namespace {

// Paints the picture from nothing but a seed and a few curves, and offers it as an ArtFile whose
// maker is verrinCrossing. That function lays down the ground pixel by pixel and then has one
// painter add fields, river, road, bridge, town and woods, each over the last. riverX and kRoadY
// tie the layers together: they place the bridge and keep crops, houses and trees off the water.
// Random choices are hashes of the seed, a stream number and an item index, so leaving one item
// out doesn't change the others.
constexpr int kWidth = 440, kHeight = 400;

// The river's centre across the picture, top to bottom.
double riverX(double y) { return 236 + 52 * std::sin(y / 95 + 0.4) + 14 * std::sin(y / 31); }
// At this height riverX gives about 268.6, which is the middle of the bridge and the point the
// streets are measured from.
constexpr double kRoadY = 214;  // where the road crosses

// The argument `a` works as a stream number: fields uses 10 to 16, town 32 to 35 and woods the
// forties, fifties and sixties. A number used for two purposes would make the two choices move
// together.
float random01(std::uint32_t seed, std::uint32_t a, std::uint32_t b = 0) { return unitFloat(hashMix(seed, a, b)); }

// Has to run first, since a new QImage holds undefined pixels and this writes every one of them.
void ground(QImage& image, std::uint32_t seed)
{
    const NoiseLayer broad(hashMix(seed, 1), 70, 70, 0, 0), fine(hashMix(seed, 2), 9, 9, 0, 0);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const float lift = 0.07f * broad.at(x, y) + 0.04f * fine.at(x, y);
            // The broad noise is read a second time at stretched coordinates, so the change of hue
            // doesn't simply follow the change of brightness.
            line[x] = toArgb(lighten(mix(rgb(0x7E9A55), rgb(0x6E8A48), 0.5f + 0.5f * broad.at(x * 0.7, y * 1.3)), lift));
        }
    }
}

// A patchwork of fields, each a slanted quadrilateral with furrows.
void fields(QPainter& p, std::uint32_t seed)
{
    static constexpr Rgb kCrops[] = {rgb(0xA8A25A), rgb(0xC2B36A), rgb(0x8FA050), rgb(0x9AAA5A)};
    for (int i = 0; i < 22; ++i) {
        const double cx = 20 + random01(seed, 10, i) * 400, cy = 20 + random01(seed, 11, i) * 360;
        // Only the field's centre is tested. On the road's own line, centres from about x 149 to
        // 389 are dropped; far from the road the gap is just 55 to either side of the river. A
        // wide field can still reach the bank, where the river is painted over it later.
        if (std::abs(cx - riverX(cy)) < 55 || (std::abs(cy - kRoadY) < 60 && std::abs(cx - riverX(cy)) < 120))
            continue;  // the river's banks and the town stay clear
        const double w = 34 + random01(seed, 12, i) * 40, h = 26 + random01(seed, 13, i) * 34, skew = random01(seed, 14, i) * 14 - 7;
        QPolygonF field;
        // The corners run top left, top right, bottom right, bottom left. The hedge below relies
        // on this when it takes corners 3 and 2 as the lower edge.
        field << QPointF(cx - w / 2 + skew, cy - h / 2) << QPointF(cx + w / 2 + skew, cy - h / 2 + 3) << QPointF(cx + w / 2 - skew, cy + h / 2)
              << QPointF(cx - w / 2 - skew, cy + h / 2 - 2);
        const Rgb crop = kCrops[hashMix(seed, 15, i) % 4];
        QPainterPath path;
        path.addPolygon(field);
        path.closeSubpath();
        p.fillPath(path, toColor(crop, 0.85f));
        p.save();
        p.setClipPath(path);
        p.setPen(QPen(toColor(lighten(crop, -0.18f), 0.6f), 1));
        const bool across = hashMix(seed, 16, i) % 2;
        // Furrows reach 60 pixels each way from the centre, more than the largest field needs (at
        // most 44 sideways and 30 up or down), and the clip trims them to its shape.
        for (double d = -60; d < 60; d += 4)
            across ? p.drawLine(QPointF(cx - 60, cy + d), QPointF(cx + 60, cy + d + skew)) : p.drawLine(QPointF(cx + d, cy - 60), QPointF(cx + d + skew, cy + 60));
        // This drops the clip before the hedge is drawn; its line straddles the field's edge and
        // would lose its outer half.
        p.restore();
        // A hedge along the lower edge.
        p.setPen(QPen(toColor(rgb(0x3E5A2A), 0.8f), 2));
        p.drawLine(field[3], field[2]);
    }
}

void river(QPainter& p)
{
    QPolygonF left, right;
    for (int y = -10; y <= kHeight + 10; y += 4) {
        // Half the width swings between 13 and 21. At the bridge it is about 13, so the 64-pixel
        // deck reaches some 19 pixels past the water on each side.
        const double half = 17 + 4 * std::sin(y / 47.0);
        left << QPointF(riverX(y) - half, y);
        // The right bank is prepended so that it runs from bottom to top. Joined to the left one
        // it gives a single loop; in the same direction the outline would cross itself.
        right.prepend(QPointF(riverX(y) + half, y));
    }
    QPainterPath water;
    water.addPolygon(left + right);
    water.closeSubpath();
    p.fillPath(water, toColor(rgb(0x5A4A34)));  // the muddy bank shows round the water
    QPainterPath inner = water;
    QTransform shrink;
    p.save();
    QLinearGradient g(0, 0, kWidth, kHeight);
    g.setColorAt(0, toColor(rgb(0x5A94B4)));
    g.setColorAt(1, toColor(rgb(0x2D5C86)));
    QPainterPathStroker bank;
    bank.setWidth(5);
    // A stroke 5 wide covers 2.5 on each side of the outline, so taking it away leaves a strip of
    // mud 2.5 wide along both banks.
    p.fillPath(water - bank.createStroke(water), g);
    // Light on the water, drawn along the current.
    p.setClipPath(water);
    p.setPen(QPen(toColor(rgb(0xCFE3EA), 0.45f), 1.2));
    for (int y = 6; y < kHeight; y += 19)
        p.drawLine(QPointF(riverX(y) - 6, y), QPointF(riverX(y + 8) - 2, y + 8));
    p.restore();
}

void road(QPainter& p)
{
    QPainterPath way(QPointF(-5, kRoadY + 26));
    // The second control point has the same height as the end point, so the curve arrives level
    // and meets the straight stretch over the river without a kink.
    way.cubicTo(110, kRoadY + 20, 160, kRoadY, riverX(kRoadY) - 30, kRoadY);
    way.lineTo(riverX(kRoadY) + 30, kRoadY);
    way.cubicTo(330, kRoadY, 360, kRoadY - 40, kWidth + 5, kRoadY - 52);
    // The same path is stroked twice, 9 wide and then 6, which leaves a darker verge of 1.5 on
    // each side.
    p.strokePath(way, QPen(toColor(rgb(0x8A7048)), 9, Qt::SolidLine, Qt::FlatCap));
    p.strokePath(way, QPen(toColor(rgb(0xA88A5A)), 6, Qt::SolidLine, Qt::FlatCap));
    // A lane north along the river's west bank.
    QPainterPath lane(QPointF(riverX(kRoadY) - 45, kRoadY));
    lane.cubicTo(riverX(150) - 60, 150, riverX(60) - 70, 60, riverX(0) - 80, -5);
    p.strokePath(lane, QPen(toColor(rgb(0xA88A5A), 0.9f), 3.5, Qt::SolidLine, Qt::FlatCap));
}

void bridge(QPainter& p)
{
    const double x = riverX(kRoadY);
    const QRectF deck(x - 32, kRoadY - 7, 64, 14);
    p.fillRect(deck.translated(3, 4), QColor(0, 0, 0, 90));  // its shadow on the water
    p.fillRect(deck, toColor(rgb(0x9A8E7C)));
    p.fillRect(QRectF(deck.left(), deck.top(), deck.width(), 2.5), toColor(rgb(0xC2B8A6)));
    p.fillRect(QRectF(deck.left(), deck.bottom() - 2.5, deck.width(), 2.5), toColor(rgb(0x6A6052)));
    // 14 less 4 at top and bottom leaves a roadway 6 high, matching the road's lighter stroke
    // where they meet.
    p.fillRect(deck.adjusted(0, 4, 0, -4), toColor(rgb(0xA89A80)));
    for (int k = -1; k <= 1; ++k)  // the piers' cutwaters upstream
        p.fillRect(QRectF(x + k * 16 - 2.5, deck.top() - 5, 5, 5), toColor(rgb(0x80766A)));
}

// Houses in rows along the streets near the bridge, each a roof of two halves lit from the
// north-west, set square to its street.
void town(QPainter& p, std::uint32_t seed)
{
    const double bx = riverX(kRoadY);
    std::vector<QLineF> streets;
    // Each bank adds four streets, mirrored by `side`, with its stretch of the main road last.
    // That puts the main road at indexes 3 and 7, which the drawing loop below skips by i % 4;
    // houses are still set along it.
    for (double side : {-1.0, 1.0}) {
        const double x0 = bx + side * 58;
        streets.push_back({QPointF(x0, kRoadY - 66), QPointF(x0 + side * 6, kRoadY + 58)});
        streets.push_back({QPointF(x0 + side * 40, kRoadY - 44), QPointF(x0 + side * 44, kRoadY + 46)});
        streets.push_back({QPointF(x0 - side * 8, kRoadY + 36), QPointF(x0 + side * 70, kRoadY + 40)});
        streets.push_back({QPointF(bx + side * 36, kRoadY - 3), QPointF(bx + side * 128, kRoadY - 3 + (side > 0 ? -16 : 6))});
    }
    p.setPen(QPen(toColor(rgb(0xB8B0A0)), 4, Qt::SolidLine, Qt::FlatCap));
    for (std::size_t i = 0; i + 1 < streets.size(); ++i)
        if (i % 4 != 3)  // the main road is drawn already
            p.drawLine(streets[i]);
    int n = 0;
    for (const QLineF& street : streets) {
        const QPointF along = street.unitVector().p2() - street.unitVector().p1();
        const QPointF across(-along.y(), along.x());
        const double angle = std::atan2(along.y(), along.x()) * 180 / M_PI;
        // A street 124 long gets 11 places on each side, at 6, 16.5 and so on up to 111.
        for (double d = 6; d < street.length() - 4; d += 10.5) {
            for (double side : {-1.0, 1.0}) {
                // Counted before any place is skipped, so a yard doesn't alter the houses after
                // it. The count runs on from street to street, so lengthening one street
                // reshuffles all later ones.
                ++n;
                if (random01(seed, 35, n) < 0.22)
                    continue;  // a yard
                // Centres lie 7.5 from the street's middle and houses are at most 8 deep, so walls
                // stay at least 3.5 away, clear of the street's half width of 2.
                const QPointF at = street.p1() + along * d + across * side * 7.5;
                if (std::abs(at.x() - riverX(at.y())) < 28 || std::abs(at.y() - kRoadY) < 6)
                    continue;
                const double w = 8 + random01(seed, 32, n) * 3, h = 6 + random01(seed, 33, n) * 2;
                const Rgb roof = hashMix(seed, 34, n) % 3 == 0 ? rgb(0x8A8A88) : rgb(0xA85A48);
                p.save();
                p.translate(at);
                p.rotate(angle);
                // Centred on the origin, so the house turns about its own middle and y = 0 is the
                // ridge between the two roof halves.
                const QRectF house(-w / 2, -h / 2, w, h);
                p.fillRect(house.translated(1.5, 1.5), QColor(0, 0, 0, 80));
                p.fillRect(QRectF(house.left(), house.top(), w, h / 2), toColor(lighten(roof, 0.12f)));
                p.fillRect(QRectF(house.left(), 0, w, h / 2), toColor(lighten(roof, -0.14f)));
                p.restore();
            }
        }
    }
    // The church: a long roof and a square tower.
    const QRectF nave(bx - 112, kRoadY - 34, 22, 10), tower(bx - 94, kRoadY - 36, 8, 14);
    // Comes after the houses and so covers any that stand here. The tower starts 4 pixels before
    // the nave ends, which closes the joint.
    p.fillRect(nave.translated(2, 2), QColor(0, 0, 0, 90));
    p.fillRect(nave, toColor(rgb(0x8A8A88)));
    p.fillRect(QRectF(nave.left(), nave.top(), nave.width(), 5), toColor(rgb(0xA0A09E)));
    p.fillRect(tower.translated(2, 2), QColor(0, 0, 0, 90));
    p.fillRect(tower, toColor(rgb(0x9A8E7C)));
}

void woods(QPainter& p, std::uint32_t seed)
{
    const QPointF clumps[] = {{60, 70}, {95, 330}, {380, 320}, {360, 90}, {30, 250}, {410, 200}};
    for (int c = 0; c < 6; ++c)
        for (int i = 0; i < 26; ++i) {
            // The square root spreads trees evenly over the disc: a draw of 0.25 gives radius 17,
            // and the inner half of the radius holds a quarter of the area. Without it they would
            // crowd the middle.
            const double a = random01(seed, 40 + c, i) * 2 * M_PI, r = std::sqrt(random01(seed, 50 + c, i)) * 34;
            const QPointF t = clumps[c] + QPointF(r * std::cos(a), r * std::sin(a) * 0.8);
            if (std::abs(t.x() - riverX(t.y())) < 28)
                continue;
            const double size = 4.5 + random01(seed, 60 + c, i) * 3;
            const bool conifer = c % 2 == 0;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 70));
            p.drawEllipse(t + QPointF(2.5, 2.5), size, size);
            const Rgb crown = conifer ? rgb(0x2F5A35) : rgb(0x4B7A3A);
            // The bright centre sits up and to the left, and the far rim lies about 1.5 sizes from
            // it, past the gradient's 1.3, so that side gets the full dark tone.
            QRadialGradient g(t - QPointF(size * 0.35, size * 0.35), size * 1.3);
            g.setColorAt(0, toColor(lighten(crown, 0.25f)));
            g.setColorAt(1, toColor(lighten(crown, -0.2f)));
            p.setBrush(g);
            p.drawEllipse(t, size, size);
        }
}

QByteArray verrinCrossing()
{
    const std::uint32_t seed = nameSeed("Verrin Crossing");
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    ground(image, seed);
    {
        // The inner scope ends the painter before vignette and drawBevel work on the image
        // directly.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        fields(p, seed);
        river(p);
        road(p);
        bridge(p);
        town(p, seed);
        woods(p, seed);
        drawBrassLettering(p, letteringPath("Verrin Crossing", 26, true, QPointF(kWidth / 2.0, kHeight - 26)), 2);
    }
    // The bevel follows the vignette, so the frame isn't darkened with the corners.
    vignette(image, 0.4f);
    drawBevel(image, image.rect(), 3, false, 0.8f);
    return encodePicture(image, ArtFormat::Png);
}

}  // namespace

std::vector<ArtFile> scenarioPictureFiles()
{
    return {{"Verrin Crossing.png", "Verrin Crossing", "scenario_pictures", "png", ArtRoot::scenarios, {kWidth, kHeight},
             double(kWidth) * kHeight * 4, verrinCrossing}};
}
