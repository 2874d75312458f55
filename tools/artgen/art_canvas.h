// Drawing helpers shared by the art families: colours, our own integer hash noise, the hex of a
// view as a painter path, and the sheet being drawn with its bounds-checked cells.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRect>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/hex_shape.h"
#include "graphics/sheet_layouts.h"

// A stop of the build with a message that names the file or table at fault.
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Colours (0 … 255 per channel, kept as floats while mixing) ----
struct Rgb {
    float r;
    float g;
    float b;
};
constexpr Rgb rgb(std::uint32_t hex)
{
    return {float((hex >> 16) & 0xFF), float((hex >> 8) & 0xFF), float(hex & 0xFF)};
}
Rgb mix(Rgb a, Rgb b, float t);
// Lightness scaled by (1 + amount): positive lightens toward white, negative darkens.
Rgb lighten(Rgb c, float amount);
// Packed ARGB with the channels clamped; pure white is moved off by one, as only a BMP's
// transparent colour may be pure white.
QRgb toArgb(Rgb c, float alpha = 1.0f);
QColor toColor(Rgb c, float alpha = 1.0f);

// ---- Noise: integer hashes, never the library's random numbers ----
std::uint32_t hashMix(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0, std::uint32_t d = 0);
std::uint32_t nameSeed(std::string_view name);
// 0 … 1 from a hash.
inline float unitFloat(std::uint32_t h) { return float(h >> 8) * (1.0f / 16777216.0f); }

// Smooth value noise in -1 … 1 over lattice cells of about `cell` pixels. With a period the
// lattice is wrapped so the noise repeats exactly every period pixels (rounded to whole cells).
float valueNoise(std::uint32_t seed, double x, double y, double cell, double periodX = 0, double periodY = 0);

// The same noise with its lattice worked out once, for fills that ask it at every pixel.
class NoiseLayer {
public:
    NoiseLayer(std::uint32_t seed, double cell, double periodX = 0, double periodY = 0) : NoiseLayer(seed, cell, cell, periodX, periodY) {}
    // `tabled`: the lattice of a repeating layer is worked out once, for layers asked many times.
    NoiseLayer(std::uint32_t seed, double cellX, double cellY, double periodX, double periodY, bool tabled = false);
    float at(double x, double y) const;

private:
    std::uint32_t seed_;
    double inverseX_;
    double inverseY_;
    int wrapX_;
    int wrapY_;
    std::vector<float> table_;  // the lattice of a repeating layer, wrapX_ by wrapY_
};

// ---- The views ----
// How much a view shows: 3 Huge, 2 Large and 3d Large, 1 Small and 3d Small, 0 the tiny views.
int detailLevel(int viewMode);
// The map repeat of the 4 x 4 block of full-hex variants, in pixels.
double variantPeriodX(const HexShape& shape);
double variantPeriodY(const HexShape& shape);
// Stripes that repeat with the variant block: the phase (in whole waves) of a wave running
// `hugeWaveX` Huge pixels per wave across and `hugeWaveY` down (0: none that way), rounded to a
// whole number of waves over the block.
double stripePhase(const HexShape& shape, double mapX, double mapY, double hugeWaveX, double hugeWaveY);
// The hex's outline as a path in box pixels (offset by `at`).
QPainterPath hexPath(const HexShape& shape, QPointF at = {});

// ---- A picture being drawn ----
struct ArtSheet {
    const SheetLayout& layout;
    int viewMode;
    SheetGeometry geometry;
    HexShape shape;
    std::string fileName;
    QImage image;  // ARGB32 premultiplied, transparent to start
    bool paletted = false;  // a BMP written with a colour table when it has 256 colours or fewer

    ArtSheet(const SheetLayout& layout, int viewMode);
    // The pixel rectangle of cell (column, row); a cell outside the grid stops the build.
    QRect cell(int column, int row) const;
    std::uint32_t seed() const { return seed_; }
    // Noise over the 4 x 4 variant block in pixels of 2d Huge (squashed as the view squashes the
    // ground), seeded by the file name and `salt`; layers are made once per sheet.
    float groundNoise(std::uint32_t salt, double mapX, double mapY, double hugeCell) const
    {
        return groundNoise(salt, mapX, mapY, hugeCell, hugeCell);
    }
    // Stretched: lattice cells `hugeCellX` wide and `hugeCellY` high.
    float groundNoise(std::uint32_t salt, double mapX, double mapY, double hugeCellX, double hugeCellY) const;

private:
    std::uint32_t seed_;
    double scaleX_;
    double scaleY_;
    struct KeptLayer {
        std::uint32_t salt;
        double hugeCellX;
        double hugeCellY;
        NoiseLayer layer;
    };
    mutable std::vector<KeptLayer> layers_;
};

// One cell drawn on a picture of its own, so nothing spills into the neighbouring cells. Draw in
// cell coordinates; finish() cuts it to the hex when asked and lays it over the sheet's cell.
struct CellCanvas {
    ArtSheet& sheet;
    QRect box;
    QImage image;
    CellCanvas(ArtSheet& sheet, int column, int row);
    void finish(bool cutToHex = true);
};

// Clears every pixel outside the hex of the cell at `box` (hard edges by the pixel ownership
// rule, so neighbouring hexes meet without a gap or an overlap).
void clipToHex(QImage& image, const QRect& box, const HexShape& shape);

// ---- Line features ----
// The centre line of a feature reaching the sides of `mask` (bits 0x01 N … 0x20 NW), in box
// pixels offset by `at`: one side a spoke from the centre, two sides one smooth curve through
// the centre, more sides spokes meeting there. Each end runs `overrun` pixels past its side's
// midpoint, straight on, so that cutting the cell at the hex's edge leaves the line's full width
// at the midpoint. Empty for no side.
QPainterPath edgePath(const HexShape& shape, int mask, QPointF at, double overrun);
// Pixel scales of a view against 2d Huge: across, down, and for upright sprites.
double scaleX(const HexShape& shape);
double scaleY(const HexShape& shape);
double spriteScale(int viewMode);
