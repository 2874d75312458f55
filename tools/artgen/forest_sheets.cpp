// Forest sheets: a shaded forest floor that fills toward the mask's sides, and trees standing on
// it, each crown kept inside its own hex. Evergreen forest, broad-leaved forest, light woods and
// jungle.
#include <QPainter>

#include <cmath>

#include "art_families.h"
#include "terrain_common.h"
#include "terrain_style.h"

namespace {

struct ForestStyle {
    std::string_view name;
    Rgb floor;
    float floorAlpha;  // light woods show the meadow between the trees
    Rgb tree;
    double spacing;  // Huge pixels between trees
    double radius;   // crown radius, Huge pixels
    float keep;      // share of the places that get a tree
    bool conifer;
};

constexpr ForestStyle kStyles[] = {
    {"tiles_c_forest", rgb(0x29452B), 1.0f, rgb(0x2F5A35), 9.5, 5.0, 0.95f, true},
    {"tiles_d_forest", rgb(0x3C5E2E), 1.0f, rgb(0x4B7A3A), 10.5, 6.2, 0.95f, false},
    {"tiles_m_forest", rgb(0x5E7C42), 0.55f, rgb(0x56843F), 14.0, 5.6, 0.55f, false},
    {"tiles_t_forest", rgb(0x22502E), 1.0f, rgb(0x2E6A3A), 8.0, 6.4, 1.0f, false},
};

void drawForestCell(ArtSheet& sheet, const ForestStyle& style, int column, int row)
{
    const TerrainCell cell = terrainCell(sheet, column, row);
    CellCanvas canvas(sheet, column, row);
    const int detail = detailLevel(sheet.viewMode);
    auto cover = [&](double x, double y) { return areaCover(sheet.shape, cell, x, y, 0.6); };
    paintHex(canvas.image, sheet.shape, cell, [&](double x, double y, double mx, double my) {
        const float n = sheet.groundNoise(1, mx, my, 16) * 0.6f + sheet.groundNoise(2, mx, my, 4) * 0.4f;
        const float amount = detail == 0 ? 0.03f : 0.1f;
        return PixelColour{lighten(style.floor, n * amount), cover(x, y) * style.floorAlpha};
    });
    QPainter p(&canvas.image);
    p.setRenderHint(QPainter::Antialiasing);
    const double ss = spriteScale(sheet.viewMode);
    const bool slanted = isSlanted(sheet.viewMode);
    if (detail == 0) {
        // The tiny views: a few darker tufts on the green blob.
        for (const SpriteSpot& s : spriteSpots(sheet, cell, 34, 8, cover, 0.8f)) {
            p.setPen(Qt::NoPen);
            p.setBrush(toColor(lighten(style.tree, -0.35f)));
            p.drawEllipse(QPointF(s.x, s.y), 0.8, 0.8);
        }
    } else {
        const double radius = std::max(1.4, style.radius * ss);
        const double spacing = style.spacing * (detail == 1 ? 1.25 : 1.0);
        for (const SpriteSpot& s : spriteSpots(sheet, cell, spacing, style.radius * (slanted ? 0.6 : 1.0), cover, 0.7f)) {
            if (unitFloat(hashMix(s.hash, 9)) > style.keep)
                continue;
            const double r = radius * (0.85 + unitFloat(hashMix(s.hash, 10)) * 0.3);
            if (slanted && s.y - r * (style.conifer ? 3.0 : 2.5) < 0)
                continue;  // stays inside the box
            const Rgb colour = lighten(style.tree, (unitFloat(hashMix(s.hash, 11)) - 0.5f) * 0.2f);
            if (style.conifer)
                drawConifer(p, sheet.viewMode, QPointF(s.x, s.y), r, colour, s.hash);
            else
                drawCrown(p, sheet.viewMode, QPointF(s.x, s.y), r, colour, s.hash);
        }
    }
    p.end();
    // Upright things in the slanted views may stand out of the hex into the box; flat ones not.
    canvas.finish(!slanted);
}

}  // namespace

void drawForestSheet(ArtSheet& sheet) { drawSheetInStyle(sheet, kStyles, drawForestCell); }
