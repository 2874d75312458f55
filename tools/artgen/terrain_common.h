// What the terrain sheets share: which hex a cell shows (a mask or a full variant), where that
// hex lies on the repeating 4 x 4 block for seamless noise, per-pixel painting inside the hex,
// and the irregular cover of an area feature reaching toward its mask's sides.
#pragma once

#include <QPointF>
#include <QRect>

#include <algorithm>
#include <vector>

#include "art_canvas.h"

struct TerrainCell {
    QRect box;
    int mask;     // 1 … 64; 63 for a full variant
    int variant;  // 0 … 15, or -1 for a mask cell
    QPointF mapOrigin;  // the box's place in the repeating block, for noise that joins up
    std::uint32_t seed;  // differs per cell
};

// Every cell of a 10 x 8 terrain sheet in turn: masks 1 … 64, then the 16 variants.
template <typename Visit>
void forEachTerrainCell(ArtSheet& sheet, Visit visit);

TerrainCell terrainCell(const ArtSheet& sheet, int column, int row);

// How much of a pixel (box coordinates of its centre) an area feature covers, 0 … 1: the wedges
// toward the mask's sides right to the hex's edge, an irregular patch in the middle, soft inside
// the hex. A lone hex (mask 64) is the patch alone; a full hex covers everything.
// `softness` is the width of the soft inner edge in pixels.
float areaCover(const HexShape& shape, const TerrainCell& cell, double x, double y, double patch = 0.55,
                double softness = 1.0);

// Paints every pixel the hex owns in a cell-sized image: colour(x, y, mapX, mapY) returns the
// colour and alpha.
struct PixelColour {
    Rgb colour;
    float alpha;
};
template <typename Colour>
void paintHex(QImage& image, const HexShape& shape, const TerrainCell& cell, Colour colour)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!hexOwnsPixel(shape, x, y))
                continue;
            const PixelColour c = colour(x + 0.5, y + 0.5, cell.mapOrigin.x() + x + 0.5, cell.mapOrigin.y() + y + 0.5);
            if (c.alpha > 0.0f)
                line[x] = toArgb(c.colour, std::min(1.0f, c.alpha));
        }
    }
}

// Two scales of value noise for painted fills, in -1 … 1, repeating with the variant block.
float paintNoise(const ArtSheet& sheet, std::uint32_t seed, double mapX, double mapY, double largeCell,
                 double smallCell);

// A point inside the hex at least `margin` pixels from every side (box coordinates).
bool insideHexBy(const HexShape& shape, double x, double y, double margin);

template <typename Visit>
void forEachTerrainCell(ArtSheet& sheet, Visit visit)
{
    for (int column = 0; column < 10; ++column)
        for (int row = 0; row < 8; ++row)
            visit(terrainCell(sheet, column, row));
}

// Places for trees, houses and rocks: a jittered grid every `hugeSpacing` pixels of 2d Huge,
// kept where `cover(x, y)` is at least `minCover` and a footprint of `hugeRadius` stays inside
// the hex; north to south, so later ones overlap earlier ones as they should.
struct SpriteSpot {
    double x;
    double y;
    std::uint32_t hash;
};
template <typename Cover>
std::vector<SpriteSpot> spriteSpots(const ArtSheet& sheet, const TerrainCell& cell, double hugeSpacing,
                                    double hugeRadius, Cover cover, float minCover = 0.5f)
{
    std::vector<SpriteSpot> spots;
    const double sx = scaleX(sheet.shape), sy = scaleY(sheet.shape);
    const double dx = hugeSpacing * sx, dy = hugeSpacing * sy * 0.87;
    const double margin = hugeRadius * std::min(sx, sy * 1.2);
    const int rows = int(sheet.shape.rowHeight / dy) + 2, columns = int(sheet.shape.boxWidth / dx) + 2;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const std::uint32_t h = hashMix(cell.seed, 0xA11u + std::uint32_t(i), std::uint32_t(j));
            const double x = (i + (j % 2) * 0.5 + (unitFloat(h) - 0.5) * 0.8) * dx;
            const double y = (j + (unitFloat(hashMix(h, 1)) - 0.5) * 0.8) * dy;
            if (!insideHexBy(sheet.shape, x, y, margin) || cover(x, y) < minCover)
                continue;
            spots.push_back({x, y, h});
        }
    std::stable_sort(spots.begin(), spots.end(), [](const SpriteSpot& a, const SpriteSpot& b) { return a.y < b.y; });
    return spots;
}

// Draws every cell of a 10 x 8 terrain sheet with the style named as the sheet, found in
// `styles` by its `name`; a sheet without a style stops the build.
template <typename Style, size_t N, typename DrawCell>
void drawSheetInStyle(ArtSheet& sheet, const Style (&styles)[N], DrawCell drawCell)
{
    for (const Style& style : styles) {
        if (style.name != sheet.layout.baseName)
            continue;
        for (int column = 0; column < 10; ++column)
            for (int row = 0; row < 8; ++row)
                drawCell(sheet, style, column, row);
        return;
    }
    throw ArtError(sheet.fileName + ": no drawing style for this sheet");
}
