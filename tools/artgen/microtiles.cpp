// Mini-map tiles: 2 x 2 pieces by mask in a 16 x 16 picture, each a dithered colour; the misc
// sheet holds land, lines, vegetation, special hexes, units and weather.
#include "art_families.h"

namespace {

void fillPiece(ArtSheet& sheet, int column, int row, Rgb a, Rgb b)
{
    const QRect box = sheet.cell(column, row);
    // A checkerboard dither of two tones.
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            sheet.image.setPixel(box.x() + x, box.y() + y, toArgb((x + y) % 2 ? b : a));
}

struct Dither {
    std::string_view name;
    Rgb a;
    Rgb b;
};

constexpr Dither kTiles[] = {
    {"microtiles_arid", rgb(0xB59E6A), rgb(0xA8915E)},   {"microtiles_sandy", rgb(0xD8C48A), rgb(0xCDB87C)},
    {"microtiles_hills", rgb(0x8A9A5A), rgb(0x76864A)},  {"microtiles_mountain", rgb(0x8A8070), rgb(0x6E665A)},
    {"microtiles_marsh", rgb(0x6E8060), rgb(0x5C7E8A)},  {"microtiles_water", rgb(0x4F8FB0), rgb(0x4886A6)},
    {"microtiles_deep_water", rgb(0x2D5C86), rgb(0x28547C)}, {"microtiles_l_urban", rgb(0xA85A48), rgb(0xB8B0A0)},
    {"microtiles_h_urban", rgb(0x8A8A88), rgb(0xA85A48)},
};

}  // namespace

void drawMicrotiles(ArtSheet& sheet)
{
    const std::string_view name = sheet.layout.baseName;
    for (const Dither& d : kTiles) {
        if (d.name != name)
            continue;
        for (int column = 0; column < 8; ++column)
            for (int row = 0; row < 8; ++row)
                fillPiece(sheet, column, row, d.a, d.b);
        return;
    }
    if (name != "microtiles_misc")
        throw ArtError(sheet.fileName + ": not a mini-map tile");
    // Cells (column, row) of 2 x 2 pieces; (x, y) pixel positions / 2.
    struct Piece {
        int column, row;
        Rgb a, b;
    };
    const Piece pieces[] = {
        {0, 0, rgb(0x7E9A55), rgb(0x6E8A48)},  // land
        {0, 1, rgb(0x4A86AE), rgb(0x4A86AE)},  // river
        {0, 2, rgb(0xA88A5A), rgb(0xA88A5A)},  // road
        {0, 3, rgb(0x5A5A5E), rgb(0x5A5A5E)},  // improved road
        {0, 4, rgb(0x34343A), rgb(0x5A4632)},  // rail
        {0, 5, rgb(0x3E6A30), rgb(0x4B7A3A)},  // vegetation
        {0, 6, rgb(0xC8A030), rgb(0x8A8070)},  // port, airfield, peak, contaminated
        {0, 7, rgb(0x2E3338), rgb(0x3A3F44)},  // not playable, off the map
        {1, 0, rgb(0x3A6FD0), rgb(0x3A6FD0)},  // first force's unit
        {1, 4, rgb(0xC83A32), rgb(0xC83A32)},  // second force's unit
        {2, 0, rgb(0xC8D0DA), rgb(0x9AA6B0)},  // light precipitation
        {2, 1, rgb(0x9AA6B0), rgb(0x6E7A86)},  // heavy precipitation
    };
    for (const Piece& piece : pieces)
        fillPiece(sheet, piece.column, piece.row, piece.a, piece.b);
}
