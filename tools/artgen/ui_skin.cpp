// The look shared by the interface pictures.
#include "ui_skin.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <mutex>

namespace {
// A square tile of `size` with each pixel lightened by lift(x, y) times `grain`.
template <typename Lift>
QImage liftedTile(int size, Rgb base, float grain, Lift lift)
{
    // Nothing here blends the borders, so a tile repeats without a seam only as far as `lift`
    // itself matches up across opposite edges.
    QImage tile(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = toArgb(lighten(base, grain * lift(x, y)));
    }
    return tile;
}
}  // namespace

QImage metalTile(std::uint32_t seed, int size, Rgb base, float grain)
{
    // Streaks a pixel high and tens long, brushed left to right, over a mottle of a quarter tile.
    const NoiseLayer streaks(hashMix(seed, 1), 48, 1, size, size, true);
    // Each layer hashes the seed with its own number, here 1 and 2 and in paperTile 3 to 5, so
    // layers of one tile don't follow the same pattern.
    const NoiseLayer mottle(hashMix(seed, 2), size / 4.0, size / 4.0, size, size, true);
    return liftedTile(size, base, grain, [&](int x, int y) {
        const float fine = unitFloat(hashMix(seed, std::uint32_t(x), std::uint32_t(y))) * 2 - 1;
        // The weights add up to 1, so while each layer stays within -1 … 1 the lift never exceeds
        // `grain`.
        return 0.55f * streaks.at(x, y) + 0.3f * mottle.at(x, y) + 0.15f * fine;
    });
}

QImage paperTile(std::uint32_t seed, int size, Rgb base, float grain)
{
    // Fibres run both ways, short; the blotches are a third of the tile.
    const NoiseLayer across(hashMix(seed, 3), 9, 2, size, size, true);
    const NoiseLayer down(hashMix(seed, 4), 2, 9, size, size, true);
    const NoiseLayer blotch(hashMix(seed, 5), size / 3.0, size / 3.0, size, size, true);
    return liftedTile(size, base, grain, [&](int x, int y) {
        return 0.3f * across.at(x, y) + 0.3f * down.at(x, y) + 0.4f * blotch.at(x, y);
    });
}

// `origin` is a point of the image, not of `area`: a tile's top left corner falls there, so areas
// filled with the same origin continue one texture. The function opens its own painter, so the
// caller must have none active on `image`.
void fillTiled(QImage& image, const QRect& area, const QImage& tile, QPoint origin)
{
    QPainter p(&image);
    // Source replaces the old pixels, alpha included, where the default mode would let them show
    // through a translucent tile.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setBrushOrigin(origin);
    p.fillRect(area, QBrush(tile));
}

void drawBevel(QImage& image, const QRect& area, int width, bool sunken, float strength)
{
    QPainter p(&image);
    const Rgb topLeft = sunken ? kBevelDark : kBevelLight;
    const Rgb bottomRight = sunken ? kBevelLight : kBevelDark;
    const int l = area.left(), t = area.top(), r = area.right(), b = area.bottom();
    // Stops early once the lines from opposite sides would meet, so a small area gets fewer lines
    // than `width`.
    for (int i = 0; i < width && l + i < r - i && t + i < b - i; ++i) {
        // The outermost line at full strength, fading inward.
        const float a = strength * (1.0f - float(i) / float(width)) * 0.95f;
        const QColor light = toColor(topLeft, a), dark = toColor(bottomRight, a);
        // The four strips of a ring share no pixel. The colours are translucent, so an overlap
        // would show as a stronger spot at the corner.
        p.fillRect(QRect(l + i, t + i, r - l - 2 * i, 1), light);
        p.fillRect(QRect(l + i, t + i + 1, 1, b - t - 2 * i - 1), light);
        p.fillRect(QRect(l + i + 1, b - i, r - l - 2 * i, 1), dark);
        p.fillRect(QRect(r - i, t + i, 1, b - t - 2 * i), dark);
    }
}

void drawBrassRim(QPainter& p, const QRectF& area, double width, double radius)
{
    QLinearGradient g(area.topLeft(), area.bottomRight());
    g.setColorAt(0.0, toColor(rgb(0xF0D48C)));
    g.setColorAt(0.45, toColor(kBrass));
    g.setColorAt(1.0, toColor(rgb(0x7A5A28)));
    QPen pen(QBrush(g), width);
    // Qt's default join would cut the corners of the square rim off.
    pen.setJoinStyle(Qt::MiterJoin);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A stroke is centred on its path, so moving the path in by half the width keeps the whole rim
    // within `area`.
    const QRectF inside = area.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    if (radius > 0)
        p.drawRoundedRect(inside, radius, radius);
    else
        p.drawRect(inside);
    p.restore();
}

QPainterPath letteringPath(std::string_view text, double pixelSize, bool bold, QPointF centre)
{
    // Outlines are made one at a time: the font engine is shared by the drawing threads.
    static std::mutex lock;
    std::lock_guard guard(lock);
    QFont font("DejaVu Sans");
    // Pixel sizes are whole numbers, so 12.4 gives the same lettering as 12.
    font.setPixelSize(int(std::lround(pixelSize)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUtf8(text.data(), qsizetype(text.size())));
    const QRectF box = path.boundingRect();
    // Centres the drawn outline, not the baseline: a box from (0, -20) to (80, 0) has its middle
    // at (40, -10), so for a centre of (100, 50) the path moves by (60, 60). Descenders therefore
    // shift a text upwards.
    return path.translated(centre - box.center());
}

void drawBrassLettering(QPainter& p, const QPainterPath& path, double shadow)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(path.translated(shadow, shadow), QColor(0, 0, 0, 170));
    const QRectF box = path.boundingRect();
    // The gradient spans the whole path, so all letters share one horizon: the sharp drop between
    // 0.46 and 0.54 reads as a reflection in metal.
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0.0, toColor(rgb(0xFBE7A8)));
    g.setColorAt(0.46, toColor(rgb(0xD8B060)));
    g.setColorAt(0.54, toColor(rgb(0x9C7430)));
    g.setColorAt(1.0, toColor(rgb(0xE2BE72)));
    p.fillPath(path, QBrush(g));
    // The outline grows with the lettering, 2 wide at a height of 180, but never gets thinner than
    // 0.8.
    p.setPen(QPen(toColor(rgb(0x3A2A10), 0.85f), std::max(0.8, box.height() / 90)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

namespace {
QPolygonF hexagon(QPointF c, double r)
{
    QPolygonF poly;
    for (int k = 0; k < 6; ++k) {
        // Starting at 30 degrees puts corners at the top and bottom and flat sides left and right:
        // a radius of 100 gives a shape 200 high and about 173 wide.
        const double a = (30 + 60 * k) * M_PI / 180;
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return poly;
}
}  // namespace

void drawHexEmblem(QPainter& p, QPointF c, double r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPolygon(hexagon(c + QPointF(r * 0.04, r * 0.05), r));
    QLinearGradient brass(c - QPointF(r, r), c + QPointF(r, r));
    brass.setColorAt(0.0, toColor(rgb(0xF6DC98)));
    brass.setColorAt(0.5, toColor(kBrass));
    brass.setColorAt(1.0, toColor(rgb(0x6E5020)));
    p.setBrush(brass);
    p.drawPolygon(hexagon(c, r));
    QLinearGradient well(c - QPointF(0, r), c + QPointF(0, r));
    well.setColorAt(0.0, toColor(rgb(0x1C2024)));
    well.setColorAt(1.0, toColor(rgb(0x3A4048)));
    p.setBrush(well);
    // Painted over the full brass hexagon, so what stays visible of that is a rim, 0.18 of `r`
    // deep at the corners.
    p.drawPolygon(hexagon(c, r * 0.82));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(toColor(kBrass, 0.8f), std::max(1.0, r * 0.035)));
    p.drawPolygon(hexagon(c, r * 0.7));
    // A compass star of four long and four short points, each point lit on one half.
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 8; ++k) {
        // The first point aims up and the rest follow clockwise, as y grows downwards; even ones
        // are the long points.
        const double a = k * M_PI / 4 - M_PI / 2;
        const double len = (k % 2 == 0 ? 0.62 : 0.36) * r, half = 0.11 * r;
        const QPointF tip(c.x() + len * std::cos(a), c.y() + len * std::sin(a));
        // `left` is the anticlockwise side, so the light half turns with the point: west on the
        // upper one, east on the lower one.
        const QPointF left(c.x() + half * std::cos(a - M_PI / 2), c.y() + half * std::sin(a - M_PI / 2));
        const QPointF right(c.x() + half * std::cos(a + M_PI / 2), c.y() + half * std::sin(a + M_PI / 2));
        p.setBrush(toColor(rgb(0xF2D690)));
        p.drawPolygon(QPolygonF({c, left, tip}));
        p.setBrush(toColor(rgb(0x8A6428)));
        p.drawPolygon(QPolygonF({c, tip, right}));
    }
    // Drawn last to cover the place where the points meet.
    p.setBrush(toColor(rgb(0x2A2E33)));
    p.drawEllipse(c, r * 0.07, r * 0.07);
    p.restore();
}

void drawPlate(QImage& image, const QRect& area, PlateState state, QPoint origin)
{
    const float shade = state == PlateState::Hover ? 0.08f : plateSunken(state) ? -0.10f : 0.0f;
    // Built once and shared by all plates. Painting on the copy below detaches it, so the shared
    // tile keeps its plain shade.
    static const QImage tile = metalTile(nameSeed("button plate"), 10, rgb(0x3C4249), 0.035f);
    QImage shaded = tile;
    if (shade != 0.0f) {
        QPainter p(&shaded);
        // The shade goes on the tile before filling, since fillTiled overwrites the area. Hover
        // adds white at alpha 20, a sunken state black at 25.
        p.fillRect(shaded.rect(), shade > 0 ? QColor(255, 255, 255, int(shade * 255)) : QColor(0, 0, 0, int(-shade * 255)));
    }
    fillTiled(image, area, shaded, origin);
    // Leaves the outermost pixel line free for the dark outline.
    const QRect inside = area.adjusted(1, 1, -1, -1);
    drawBevel(image, inside, 2, plateSunken(state));
    QPainter p(&image);
    if (plateLit(state)) {
        p.setPen(toColor(kBrass));
        // A one-pixel pen covers one pixel more than the rectangle's size each way, hence the -1.
        // The brass replaces the outer bevel line and leaves the inner one visible.
        p.drawRect(inside.adjusted(0, 0, -1, -1));
    }
    p.setPen(toColor(rgb(0x0C0E10)));
    p.drawRect(area.adjusted(0, 0, -1, -1));
}

void drawByRecipe(ArtSheet& sheet, std::span<const UiRecipe> recipes)
{
    // The first entry with exactly this name wins; a sheet without one ends in an error instead of
    // staying blank.
    for (const UiRecipe& r : recipes)
        if (r.name == sheet.layout.baseName) {
            r.draw(sheet);
            return;
        }
    throw ArtError(sheet.fileName + ": no recipe to draw this picture");
}

void vignette(QImage& image, float depth)
{
    QPainter p(&image);
    // For 800 x 600 the diagonal is 1000 and the radius 550: darkening starts about 302 from the
    // centre, and the corners, at 500, reach roughly 80 % of `depth`.
    QRadialGradient g(image.rect().center(), std::hypot(image.width(), image.height()) * 0.55);
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, int(depth * 255)));
    // SourceAtop keeps the image's own alpha, so clear pixels stay clear.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(image.rect(), g);
}
