// The backgrounds, plaques and logos of the windows and dialogs: brushed metal plates that tile
// both ways, paper, dark map panels and the brass title lettering, one recipe per picture.
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

#include "art_families.h"
#include "ui_skin.h"

namespace {

// A period that divides both sides of the 1920 x 1200 plaques, so the plaques tile both ways.
constexpr int kPlaqueTile = 240;

// Repeats one metal tile over the picture, 8 across and 5 down at 1920 x 1200. The three plaques
// below differ in base colour and in whatever seed their sheet supplies.
void plaque(ArtSheet& sheet, Rgb base)
{
    // Noise stays within about ±3 % so the gold and silver text keeps its contrast on it.
    fillTiled(sheet.image, sheet.image.rect(), metalTile(sheet.seed(), kPlaqueTile, base, 0.03f));
}
void outerPlaque(ArtSheet& sheet) { plaque(sheet, rgb(0x25292D)); }
void innerPlaque(ArtSheet& sheet) { plaque(sheet, rgb(0x32373D)); }
void groupPlaque(ArtSheet& sheet) { plaque(sheet, rgb(0x3B3731)); }

// Contour lines of a rolling height field, blended over the picture at `strength`; none inside
// `plain` (a region kept calm for text).
void contours(QImage& image, std::uint32_t seed, double cell, float levels, Rgb colour, float strength,
              const QRect& plain = {})
{
    // Height is three parts broad noise to one part detail at a third of the cell size, multiplied
    // by `levels`. A line falls wherever the result crosses a whole number, so more levels mean
    // denser lines.
    const NoiseLayer broad(hashMix(seed, 11), cell, cell, 0, 0);
    const NoiseLayer detail(hashMix(seed, 12), cell / 3, cell / 3, 0, 0);
    auto height = [&](double x, double y) { return (0.75f * broad.at(x, y) + 0.25f * detail.at(x, y)) * levels; };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Sampling one pixel outside the picture gives the first column a left neighbour. After
        // that the previous height is carried along, which saves a noise lookup per pixel.
        float left = height(-1, y);
        for (int x = 0; x < image.width(); ++x) {
            const float h = height(x, y);
            // The small constant prevents a division by zero where the height field is flat.
            const float gradient = std::max(std::fabs(h - left), std::fabs(height(x, y - 1) - h)) + 1e-4f;
            left = h;
            const float f = h - std::floor(h);
            // Dividing by the slope turns a height difference into pixels, so lines keep the same
            // width on steep and gentle ground. With f = 0.98 and a gradient of 0.04 the distance
            // is 0.5 and the line is drawn at 0.55 of its strength; beyond about 1.1 pixels
            // nothing is drawn.
            const float distance = std::min(f, 1 - f) / gradient;  // in pixels to the nearest line
            float a = strength * std::clamp(1.0f - distance * 0.9f, 0.0f, 1.0f);
            if (!plain.isEmpty()) {
                // The lines fade over 24 pixels inside the left and right edges: 12 pixels in,
                // half the strength is left. Only x is tested, so a plain region calms the full
                // height of the picture.
                const float inside = std::clamp(std::min(x - plain.left(), plain.right() - x) / 24.0f, 0.0f, 1.0f);
                a *= 1 - inside;
            }
            if (a <= 0)
                continue;
            // The pixels are stored premultiplied, so the colour is divided out before mixing, and
            // the old alpha is handed back with the result. The image must have 32-bit
            // premultiplied pixels for this to hold.
            const QColor was = QColor::fromRgba(qUnpremultiply(line[x]));
            line[x] = toArgb(mix({float(was.red()), float(was.green()), float(was.blue())}, colour, a), was.alphaF());
        }
    }
}

// A faint grid of flat-topped hexes `size` pixels across.
void hexGrid(QImage& image, double size, QColor colour, QRectF area)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, 1));
    p.setClipRect(area);
    // Size 28 gives a radius of 14, columns 21 apart and rows about 24.2 apart.
    const double r = size / 2, w = 1.5 * r, h = std::sqrt(3.0) * r;
    // Starting at -1 and running past the far side draws the hexes that are cut by the picture's
    // edges.
    for (int column = -1; column * w < image.width() + size; ++column)
        for (int row = -1; row * h < image.height() + size; ++row) {
            // Odd columns drop by half a row. In C++ -1 % 2 is -1, so the test is against 0;
            // comparing with 1 would misplace the first column.
            const QPointF c(column * w, row * h + (column % 2 != 0 ? h / 2 : 0));
            QPolygonF hex;
            for (int k = 0; k < 6; ++k)
                hex << c + QPointF(r * std::cos(k * M_PI / 3), r * std::sin(k * M_PI / 3));
            // Neighbours share edges and both draw them, so a translucent grid comes out stronger
            // than the alpha of its colour.
            p.drawPolygon(hex);
        }
}

// Rounded corners cut away with a soft edge, for the pictures with alpha.
void roundCorners(QImage& image, double radius)
{
    QImage mask(image.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the mask is used as a source.
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing, true);
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::black);
        m.drawRoundedRect(QRectF(image.rect()), radius, radius);
    }
    QPainter p(&image);
    // DestinationIn keeps the picture's own colours and scales their alpha by the mask, so the
    // image needs an alpha channel.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
}

void mainBackground(ArtSheet& sheet)
{
    // 1920 x 1080 does not share the plaques' period; a 120-pixel tile divides both sides.
    fillTiled(sheet.image, sheet.image.rect(), metalTile(sheet.seed(), 120, rgb(0x2B3035), 0.03f));
    contours(sheet.image, sheet.seed(), 420, 7, rgb(0x46505A), 0.45f);
    // Comes last so that the contours darken toward the edges along with the metal.
    vignette(sheet.image, 0.35f);
}

// A dark tactical map: slate green with contours and a faint hex grid.
void darkMap(QImage& image, std::uint32_t seed, const QRect& plain = {})
{
    fillTiled(image, image.rect(), metalTile(seed, 64, rgb(0x2A3330), 0.05f));
    contours(image, seed, 140, 5, rgb(0x4E5C52), 0.55f, plain);
    // The grid gets its own transparent layer so that it can be wiped inside `plain` without
    // touching the metal and contours already painted.
    QImage grid(image.size(), QImage::Format_ARGB32_Premultiplied);
    grid.fill(Qt::transparent);
    hexGrid(grid, 28, QColor(150, 170, 150, 40), image.rect());
    if (!plain.isEmpty()) {
        QPainter clear(&grid);
        // Clear mode zeroes the pixels whatever colour is given. The grid therefore stops sharply
        // at the region's border, whereas the contours fade.
        clear.setCompositionMode(QPainter::CompositionMode_Clear);
        clear.fillRect(plain, Qt::transparent);
    }
    // The temporary painter is gone at the end of this statement, so callers can open their own on
    // the same image.
    QPainter(&image).drawImage(0, 0, grid);
}

void combatMap(ArtSheet& sheet)
{
    darkMap(sheet.image, sheet.seed());
    drawBevel(sheet.image, sheet.image.rect(), 2, false);
}

void combatTarget(ArtSheet& sheet)
{
    darkMap(sheet.image, sheet.seed());
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c = QRectF(sheet.image.rect()).center();
    // Past 55 % of the width the gradient holds its last colour, so the corners keep a faint red.
    QRadialGradient glow(c, sheet.image.width() * 0.55);
    glow.setColorAt(0.0, QColor(200, 40, 30, 110));
    glow.setColorAt(1.0, QColor(120, 20, 20, 40));
    p.fillRect(sheet.image.rect(), glow);
    p.setPen(QPen(QColor(230, 90, 70, 110), 1));
    for (double r : {14.0, 30.0})
        p.drawEllipse(c, r, r);
    p.drawLine(QPointF(c.x() - 40, c.y()), QPointF(c.x() + 40, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 40), QPointF(c.x(), c.y() + 40));
    // An image can have one active painter at a time, so this one ends before the image is passed
    // on.
    p.end();
    drawBevel(sheet.image, sheet.image.rect(), 2, false);
}

void parchment(QImage& image, std::uint32_t seed, Rgb base)
{
    fillTiled(image, image.rect(), paperTile(seed, 64, base, 0.04f));
    // The pen's alpha falls from 40 on the outermost ring to 10 on the sixth.
    QPainter p(&image);
    // Browned edges and a thin ink border inside them.
    for (int i = 0; i < 6; ++i)
        p.fillRect(image.rect().adjusted(i, i, -i, -i), Qt::NoBrush), p.setPen(QColor(90, 60, 20, 40 - 6 * i)),
            p.drawRect(image.rect().adjusted(i, i, -i - 1, -i - 1));
    // drawRect reaches one pixel beyond the rectangle's width and height, so -4 on the far sides
    // matches 3 on the near ones.
    p.setPen(QColor(96, 70, 36, 150));
    p.drawRect(image.rect().adjusted(3, 3, -4, -4));
}

void combatStrip(ArtSheet& sheet) { parchment(sheet.image, sheet.seed(), rgb(0xD9CBA6)); }
// Dark: the description's letters are the yellow of "DocumentFont".
void descriptionPaper(ArtSheet& sheet) { parchment(sheet.image, sheet.seed(), rgb(0x3A3629)); }

void combatColumn(ArtSheet& sheet)
{
    fillTiled(sheet.image, sheet.image.rect(), metalTile(sheet.seed(), 64, rgb(0x2C3136), 0.04f));
    QPainter p(&sheet.image);
    p.setPen(QColor(150, 160, 170, 34));
    const int w = sheet.image.width(), h = sheet.image.height();
    // Multiplying before dividing keeps the integer steps: a width of 100 gives lines at 33 and
    // 66. They stop 3 pixels short of the edge, clear of the 2-pixel bevel.
    for (int i = 1; i < 3; ++i)
        p.drawLine(w * i / 3, 3, w * i / 3, h - 4);
    for (int i = 1; i < 9; ++i)
        p.drawLine(3, h * i / 9, w - 4, h * i / 9);
    p.end();
    drawBevel(sheet.image, sheet.image.rect(), 2, false);
}

void mapTable(ArtSheet& sheet)
{
    // Low contrast: this sits behind the scenario's description.
    fillTiled(sheet.image, sheet.image.rect(), paperTile(sheet.seed(), 80, rgb(0x56604E), 0.03f));
    contours(sheet.image, sheet.seed(), 160, 5, rgb(0x6C7660), 0.5f);
    hexGrid(sheet.image, 36, QColor(30, 36, 28, 40), sheet.image.rect());
    vignette(sheet.image, 0.45f);
}

void aboutMap(ArtSheet& sheet)
{
    const int w = sheet.image.width();
    // The middle third stays free of contours and grid. The rounding at the end of the function
    // also trims the vignette and bevel.
    darkMap(sheet.image, sheet.seed(), QRect(w / 3, 0, w / 3, sheet.image.height()));
    vignette(sheet.image, 0.5f);
    drawBevel(sheet.image, sheet.image.rect(), 2, false);
    roundCorners(sheet.image, 6);
}

// Layered hills under a dusk sky and a river winding toward the horizon.
void landscape(QImage& image, std::uint32_t seed)
{
    const int w = image.width(), h = image.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The sky's gradient ends at 62 % of the height, the same level as the river's horizon further
    // down; change the two together.
    QLinearGradient sky(0, 0, 0, h * 0.62);
    sky.setColorAt(0.0, QColor(0x22, 0x28, 0x33));
    sky.setColorAt(0.7, QColor(0x5A, 0x55, 0x52));
    sky.setColorAt(1.0, QColor(0xB0, 0x86, 0x50));
    p.fillRect(image.rect(), sky);
    const Rgb tones[] = {rgb(0x4A4E4C), rgb(0x3A4038), rgb(0x2C322C), rgb(0x1E2320)};
    // Layers run from far to near, each covering the foot of the one behind. The noise cell
    // narrows from 90 to 54 pixels and the base line drops from 50 % to 80 % of the height.
    for (int layer = 0; layer < 4; ++layer) {
        const NoiseLayer ridge(hashMix(seed, 40 + layer), 90 - layer * 12, 90, 0, 0);
        const double base = h * (0.5 + layer * 0.1);
        QPainterPath hills(QPointF(0, h));
        // The profile is sampled every 4 pixels, with relief shrinking from 20 % of the height at
        // the back to 11 % in front.
        for (int x = 0; x <= w; x += 4)
            hills.lineTo(x, base - (ridge.at(x, 0) * 0.5 + 0.5) * h * (0.2 - layer * 0.03));
        hills.lineTo(w, h);
        hills.closeSubpath();
        p.fillPath(hills, toColor(tones[layer]));
    }
    // The river: wide at the foot, narrowing to the horizon, catching the sky's light.
    QPainterPath river;
    const double horizon = h * 0.62;
    QPolygonF leftBank, rightBank;
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;  // 0 at the foot, 1 at the horizon
        const double y = h - t * (h - horizon);
        // The bends lose up to 60 % of their swing toward the horizon, which helps the sense of
        // distance.
        const double centre = w * (0.42 + 0.14 * std::sin(t * 5.0 + 0.6) * (1 - t * 0.6));
        // The half width is 39.5 pixels at the foot, 11 halfway and 1.5 at the horizon, so the
        // river never closes up.
        const double half = 38 * (1 - t) * (1 - t) + 1.5;
        leftBank << QPointF(centre - half, y);
        // Prepending reverses the right bank, so the joined outline goes up one side and down the
        // other; appending would make it cross itself.
        rightBank.prepend(QPointF(centre + half, y));
    }
    river.addPolygon(leftBank + rightBank);
    QLinearGradient water(0, h, 0, horizon);
    water.setColorAt(0.0, QColor(0x3A, 0x4E, 0x5C));
    water.setColorAt(1.0, QColor(0xC8, 0xA0, 0x68));
    p.fillPath(river, water);
}

void titlePicture(ArtSheet& sheet)
{
    landscape(sheet.image, sheet.seed());
    vignette(sheet.image, 0.55f);
    // The letters go on after the vignette so that they keep their full brightness.
    QPainter p(&sheet.image);
    const double w = sheet.image.width(), h = sheet.image.height();
    drawBrassLettering(p, letteringPath("Zarvonne IV", h * 0.27, true, QPointF(w / 2, h * 0.3)), 3);
    p.end();
    drawBevel(sheet.image, sheet.image.rect(), 3, false, 0.8f);
    roundCorners(sheet.image, 10);
}

void logo(ArtSheet& sheet)
{
    QPainter p(&sheet.image);
    const double h = sheet.image.height();
    drawHexEmblem(p, QPointF(h * 0.37, h * 0.5), h * 0.33);
    drawBrassLettering(p, letteringPath("Zarvonne", h * 0.21, true, QPointF(h * 1.39, h * 0.4)), 3);
    // Kept in a variable because the rules below take their position from its bounds.
    const QPainterPath four = letteringPath("IV", h * 0.26, true, QPointF(h * 1.39, h * 0.7));
    drawBrassLettering(p, four, 3);
    // Brass rules either side of the numeral.
    const QRectF box = four.boundingRect();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(toColor(kBrass), 3));
    // The outer ends lie 0.44 of the height either side of the numeral's centre at 1.39, and the
    // inner ends stay 16 pixels clear of its box.
    p.drawLine(QPointF(h * 0.95, box.center().y()), QPointF(box.left() - 16, box.center().y()));
    p.drawLine(QPointF(box.right() + 16, box.center().y()), QPointF(h * 1.83, box.center().y()));
}

void monogram(ArtSheet& sheet)
{
    // An abstract mark of our own: two interlocking brass rings on a dark plate.
    fillTiled(sheet.image, sheet.image.rect(), metalTile(sheet.seed(), 50, kGunmetal, 0.05f));
    drawBevel(sheet.image, sheet.image.rect(), 2, false);
    roundCorners(sheet.image, 8);
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double h = sheet.image.height(), w = sheet.image.width();
    for (int i = 0; i < 2; ++i) {
        // The centres are 0.36 of the height apart and the radii 0.26, so the rings overlap.
        const QPointF c(w / 2 + (i == 0 ? -h * 0.18 : h * 0.18), h / 2);
        p.setPen(QPen(QColor(0, 0, 0, 150), h * 0.1));
        // The dark, wider ring set slightly down and right acts as a drop shadow and has to
        // precede the brass one.
        p.drawEllipse(c + QPointF(1.5, 2), h * 0.26, h * 0.26);
        QLinearGradient g(c - QPointF(h * 0.3, h * 0.3), c + QPointF(h * 0.3, h * 0.3));
        g.setColorAt(0.0, toColor(rgb(0xF6DC98)));
        g.setColorAt(1.0, toColor(rgb(0x8A6428)));
        p.setPen(QPen(QBrush(g), h * 0.08));
        p.drawEllipse(c, h * 0.26, h * 0.26);
    }
}

void windowIcon(ArtSheet& sheet)
{
    fillTiled(sheet.image, sheet.image.rect(), metalTile(sheet.seed(), 64, rgb(0x2C3136), 0.05f));
    drawBevel(sheet.image, sheet.image.rect(), 6, false);
    {
        // Scoped so that the painter is gone before roundCorners opens its own on the same image.
        QPainter p(&sheet.image);
        drawBrassRim(p, QRectF(sheet.image.rect()).adjusted(8, 8, -8, -8), 4, 18);
    }
    roundCorners(sheet.image, 28);
    QPainter p(&sheet.image);
    // These positions are fixed pixels centred on x = 128, so the layout presumes an icon 256
    // pixels wide.
    drawHexEmblem(p, QPointF(128, 112), 86);
    drawBrassLettering(p, letteringPath("IV", 40, true, QPointF(128, 220)), 2);
}

// Pairs picture names with the functions that paint them; the two often differ, as with
// combatBackground2 and combatTarget. A new picture needs a function taking an ArtSheet& and a row
// here.
constexpr UiRecipe kRecipes[] = {
    {"outerPlaque", outerPlaque},
    {"innerPlaque", innerPlaque},
    {"groupPlaque", groupPlaque},
    {"ZRVN4_mainbackground", mainBackground},
    {"descriptionBackground", descriptionPaper},
    {"combatBackground1", combatMap},
    {"combatBackground2", combatTarget},
    {"combatBackground3", combatStrip},
    {"combatBackground4", combatColumn},
    {"kdts_bitmap", mapTable},
    {"kdtitle", titlePicture},
    {"kdzrv_about", aboutMap},
    {"ZRVN4_logo", logo},
    {"TolmarLogo", monogram},
    {"ZRVN2_ICON", windowIcon},
};

}  // namespace

// The one function visible outside this file; the choice by name is left to drawByRecipe.
void drawBackground(ArtSheet& sheet) { drawByRecipe(sheet, kRecipes); }
