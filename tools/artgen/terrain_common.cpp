// What the terrain sheets share.
#include "terrain_common.h"

#include <algorithm>
#include <cmath>

#include "graphics/tile_cells.h"

TerrainCell terrainCell(const ArtSheet& sheet, int column, int row)
{
    TerrainCell cell{sheet.cell(column, row), 63, -1, {}, hashMix(sheet.seed(), std::uint32_t(column), std::uint32_t(row))};
    int blockColumn = 0, blockRow = 0;
    // Columns 0 to 7 hold the masks, whose noise all starts at block place (0, 0); columns 8 and 9
    // hold the variants, spread over the 4 x 4 block. Column 9, row 3 is variant 11 and lies at
    // block column 3, block row 2.
    if (column >= 8) {
        cell.variant = (column - 8) * 8 + row;
        blockColumn = cell.variant % 4;
        blockRow = cell.variant / 4;
    } else {
        cell.mask = column * 8 + row + 1;
    }
    const auto origin = hexBoxOrigin(sheet.shape, blockColumn, blockRow);
    cell.mapOrigin = QPointF(origin[0], origin[1]);
    return cell;
}

float areaCover(const HexShape& shape, const TerrainCell& cell, double x, double y, double patch, double softness)
{
    if (cell.mask == 63)
        return 1.0f;
    const auto reach = hexSideReach(shape, x, y);
    const double t = *std::max_element(reach.begin(), reach.end());
    const double radius = std::min(double(shape.boxWidth), shape.rowHeight * 1.15) / 2.0;
    const HexPoint c = hexCentre(shape);
    // The middle patch: a wobbly ring, its wobble a function of the direction from the centre.
    const double dx = (x - c.x) / shape.boxWidth, dy = (y - c.y) / shape.rowHeight;
    const double len = std::max(1e-9, std::sqrt(dx * dx + dy * dy));
    const double wobble = valueNoise(cell.seed, dx / len * 1.3 + 10, dy / len * 1.3 + 10, 1.0) * 0.13 +
                          valueNoise(cell.seed + 7, x, y, std::max(2.0, radius / 3)) * 0.04;
    double field = (patch + wobble - t) * radius;
    const int mask = cell.mask == 64 ? 0 : cell.mask;
    for (int k = 0; k < 6; ++k) {
        if (!(mask & (1 << k)))
            continue;
        // The lobe toward side k, wide inside and exactly the wedge at the hex's edge.
        const double n = valueNoise(cell.seed + 31 * (k + 1), x, y, std::max(2.0, radius / 2.5));
        // At the edge t = 1 makes spread 1, whatever the noise. Halfway in, t = 0.5 with n = 0
        // gives 0.6, so the lobe is positive wherever reach[k] exceeds 0.3.
        const double spread = 1.0 - (1.0 - t) * (0.8 + 0.25 * n);
        const double lobe = (reach[k] - spread * t) * radius * 2.5;
        // A smooth union, so lobes and the patch merge without creases.
        const double k2 = radius * 0.12;
        // Where both are equal the result is k2 / 2 higher than either; far apart it approaches
        // the larger.
        field = 0.5 * (field + lobe + std::sqrt((field - lobe) * (field - lobe) + k2 * k2));
    }
    return float(std::clamp(field / softness + 0.5, 0.0, 1.0));
}

float paintNoise(const ArtSheet& sheet, std::uint32_t seed, double mapX, double mapY, double largeCell,
                 double smallCell)
{
    const double px = variantPeriodX(sheet.shape), py = variantPeriodY(sheet.shape);
    // The weights add up to 1, so the sum stays within the range of one noise call; the altered
    // seed keeps the small scale from echoing the large.
    return valueNoise(seed, mapX, mapY, largeCell, px, py) * 0.6f +
           valueNoise(seed ^ 0x5bd1e995u, mapX, mapY, smallCell, px, py) * 0.4f;
}

bool insideHexBy(const HexShape& shape, double x, double y, double margin)
{
    for (int k = 0; k < 6; ++k) {
        const auto& a = shape.corners[k];
        const auto& b = shape.corners[(k + 1) % 6];
        const double ex = b[0] - a[0], ey = b[1] - a[1];
        const double len = std::hypot(ex, ey);
        // The cross product over the edge length is the signed distance from this side, positive
        // toward the inside, so a point outside fails any margin of 0 or more.
        const double inside = (ex * (y - a[1]) - ey * (x - a[0])) / len;
        if (inside < margin)
            return false;
    }
    return true;
}

