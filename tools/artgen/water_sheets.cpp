// Water sheets: shallow and deep water, lakes, and the coastal waters, reaching in from the
// mask's sides with a shore: a bank or beach, a line of foam and water that darkens away from it.
#include <QPainter>

#include <cmath>

#include "art_families.h"
#include "terrain_common.h"

namespace {

struct WaterStyle {
    std::string_view name;
    Rgb water;
    Rgb shoreWater;  // the water's colour where it meets the land
    Rgb bank;
    bool beach;  // coasts: sand and surf; rivers and lakes: a grassy bank
    float waves;
};

constexpr Rgb kFoam = rgb(0xCFE3EA);

constexpr WaterStyle kStyles[] = {
    {"tiles_s_water", rgb(0x4F8FB0), rgb(0x6FA8BE), rgb(0x6E7A4E), false, 0.5f},
    {"tiles_d_water", rgb(0x2D5C86), rgb(0x4F8FB0), rgb(0x6E7A4E), false, 1.0f},
    {"tiles_sl_water", rgb(0x4D88A8), rgb(0x6A9EB4), rgb(0x66784A), false, 0.3f},
    {"tiles_sc_water", rgb(0x4F8FB0), rgb(0x78B4C4), rgb(0xD8C48A), true, 0.6f},
    {"tiles_dc_water", rgb(0x2D5C86), rgb(0x5A9ABA), rgb(0xD8C48A), true, 1.0f},
};

void drawWaterCell(ArtSheet& sheet, const WaterStyle& style, int column, int row)
{
    const TerrainCell cell = terrainCell(sheet, column, row);
    CellCanvas canvas(sheet, column, row);
    const int detail = detailLevel(sheet.viewMode);
    const double shoreWidth = std::max(1.5, 22 * scaleX(sheet.shape));
    paintHex(canvas.image, sheet.shape, cell, [&](double x, double y, double mx, double my) {
        const float alpha = areaCover(sheet.shape, cell, x, y, 0.6);
        if (alpha <= 0)
            return PixelColour{style.water, 0.0f};
        // 0 at the water's edge rising to 1 well inside it.
        const float depth = cell.mask == 63 ? 1.0f
                                             : std::clamp(areaCover(sheet.shape, cell, x, y, 0.6, shoreWidth) * 2 - 1, 0.0f, 1.0f);
        Rgb colour = mix(style.shoreWater, style.water, std::sqrt(depth));
        const float n = sheet.groundNoise(1, mx, my, 30) * 0.6f + sheet.groundNoise(2, mx, my, 8) * 0.4f;
        colour = lighten(colour, n * (detail == 0 ? 0.02f : 0.05f));
        if (detail >= 1) {
            // Ripples: short bright crests drawn out east-west.
            const float crest = sheet.groundNoise(3, mx, my, 14, 3);
            if (crest > 0.62f - 0.1f * style.waves)
                colour = lighten(colour, 0.12f * style.waves + 0.04f);
        }
        const double edge = shoreWidth * 0.3;
        if (depth < 0.08f && cell.mask != 63) {
            colour = detail >= 1 ? mix(kFoam, colour, depth / 0.08f * 0.5f) : colour;
        }
        // The land side of the edge: a beach or a bank, inside the feature's cover.
        const float inner = areaCover(sheet.shape, cell, x, y, 0.6 - edge / (sheet.shape.boxWidth / 2.0), 1.0);
        if (cell.mask != 63 && inner < 0.5f) {
            const Rgb land = lighten(style.bank, sheet.groundNoise(4, mx, my, 4) * 0.06f);
            colour = mix(land, colour, inner * 2 * 0.3f);
        }
        return PixelColour{colour, alpha};
    });
    canvas.finish(true);
}

}  // namespace

void drawWaterSheet(ArtSheet& sheet) { drawSheetInStyle(sheet, kStyles, drawWaterCell); }
