// Ground sheets: desert, sand, dunes, badlands, hills and their overlay, mountains, alpine,
// marsh, rocks, snow, mud, ice and cropland. Each cell is painted per pixel (two scales of noise
// and the feature's own pattern), then small details are drawn on top.
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

#include "art_families.h"
#include "terrain_common.h"
#include "terrain_style.h"

namespace {

constexpr Rgb kMeadow = rgb(0x7E9A55);
constexpr Rgb kPatches = rgb(0x6E8A48);

// What one cell's painter works with: the sheet, the cell's place and mask, its canvas and the
// view's scales. One is built per cell, a style paints into canvas.image, and drawTerrainSheet
// then finishes the canvas. It keeps a reference to the sheet, which must outlive it.
struct Ctx {
    ArtSheet& sheet;
    TerrainCell cell;
    CellCanvas canvas;
    // 0 in the tiny views; the painters add features at 1 and more at 2.
    int detail;
    // Sheet pixels per Huge pixel across, as sy is down: dividing by them turns a map position
    // into Huge pixels, as hillHeight and nearestField do.
    double sx;
    double sy;
    double ss;  // upright sprite scale

    Ctx(ArtSheet& s, int column, int row)
        : sheet(s),
          cell(terrainCell(s, column, row)),
          canvas(s, column, row),
          detail(detailLevel(s.viewMode)),
          sx(scaleX(s.shape)),
          sy(scaleY(s.shape)),
          ss(spriteScale(s.viewMode))
    {
    }
    float cover(double x, double y, double patch = 0.55) const { return areaCover(sheet.shape, cell, x, y, patch); }
    // A wide, smooth version of the cover for relief that rises where the feature is.
    float smoothCover(double x, double y) const
    {
        // The soft edge is 18% of the box width but at least 2 pixels, so relief fades in over a
        // broad band instead of ending in a cliff.
        return areaCover(sheet.shape, cell, x, y, 0.5, std::max(2.0, sheet.shape.boxWidth * 0.18));
    }
    float noise(std::uint32_t salt, double mx, double my, double hugeCell) const
    {
        return sheet.groundNoise(salt, mx, my, hugeCell);
    }

    // Noise amplitude: the tiny views stay clean.
    float amp(float full) const { return detail == 0 ? full * 0.35f : full; }
    // Writes pixels outright instead of blending, so it has to run before any sprites are drawn;
    // pixels whose alpha is 0 are left as they were.
    template <typename Colour>
    void paint(Colour colour)
    {
        paintHex(canvas.image, sheet.shape, cell, colour);
    }
};

// A height field over the cell and a pixel round it, for light from the north-west.
struct HeightField {
    int width;
    std::vector<float> values;
    // Valid from -1 to one past the last pixel, and callers must stay in that range. For a cell 10
    // pixels wide and high, width is 12, at(-1, -1) is index 0 and at(10, 10) is index 11 * 12 +
    // 11 = 143, the last.
    float at(int x, int y) const { return values[size_t(y + 1) * width + (x + 1)]; }
    // -1 shaded … 1 lit, from the slope toward the light.
    float shade(double px, double py, float strength, double scale) const
    {
        // Painters pass pixel centres, so cutting off the fraction gives the pixel itself; the
        // diagonal neighbours of a corner pixel fall in the border.
        const int x = int(px), y = int(py);
        // The difference over two pixels grows as the view shrinks: scaled back to Huge pixels.
        return std::clamp((at(x - 1, y - 1) - at(x + 1, y + 1)) * strength * float(scale), -1.0f, 1.0f);
    }
};

// height(x, y, mapX, mapY) at every pixel centre of the cell and one pixel beyond.
template <typename Height>
HeightField heightField(const Ctx& c, Height height)
{
    const int w = c.canvas.image.width() + 2, h = c.canvas.image.height() + 2;
    HeightField field{w, std::vector<float>(size_t(w) * h)};
    for (int y = -1; y < h - 1; ++y)
        for (int x = -1; x < w - 1; ++x)
            field.values[size_t(y + 1) * w + (x + 1)] =
                height(x + 0.5, y + 0.5, c.cell.mapOrigin.x() + x + 0.5, c.cell.mapOrigin.y() + y + 0.5);
    return field;
}

void paintArid(Ctx& c)
{
    const Rgb base = rgb(0xB59E6A);
    c.paint([&](double x, double y, double mx, double my) {
        const float n = c.noise(1, mx, my, 34) * 0.6f + c.noise(2, mx, my, 6) * 0.4f;
        const float tint = c.noise(3, mx, my, 50);
        Rgb col = mix(base, rgb(0xA89060), std::clamp(tint, 0.0f, 1.0f) * 0.6f);
        // Grit is a threshold on very fine noise: values above 0.55 darken the pixel, which leaves
        // scattered specks.
        const float grit = c.noise(4, mx, my, 1.6f);
        col = lighten(col, n * c.amp(0.07f) + (grit > 0.55f ? -0.08f : 0.0f));
        return PixelColour{col, c.cover(x, y)};
    });
    if (c.detail < 2)
        return;
    QPainter p(&c.canvas.image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const SpriteSpot& s : spriteSpots(c.sheet, c.cell, 13, 3, [&](double x, double y) { return c.cover(x, y); })) {
        // One number decides the spot: 45% become bushes, 30% stones, and the rest stay empty. A
        // bush's radius comes from a separate salt, while a stone's size reuses this number, from
        // 1.45 to 1.75 before scaling.
        const float pick = unitFloat(hashMix(s.hash, 5));
        if (pick < 0.45f) {  // a scrub bush with its shadow
            const double r = (1.6 + unitFloat(hashMix(s.hash, 6)) * 1.4) * c.ss;
            p.setPen(Qt::NoPen);
            p.setBrush(toColor(rgb(0x4A3A24), 0.35f));
            p.drawEllipse(QPointF(s.x + r * 0.5, s.y + r * 0.4), r, r * 0.7);
            p.setBrush(toColor(mix(rgb(0x6E7040), rgb(0x86824A), pick * 2)));
            p.drawEllipse(QPointF(s.x, s.y), r, r * 0.85);
        } else if (pick < 0.75f) {  // a stone
            drawStone(p, QPointF(s.x, s.y), (1.0 + pick) * c.ss, rgb(0x9A8A6A));
        }
    }
}

void paintSandy(Ctx& c)
{
    const Rgb base = rgb(0xD8C48A);
    c.paint([&](double x, double y, double mx, double my) {
        const float n = c.noise(1, mx, my, 40) * 0.6f + c.noise(2, mx, my, 7) * 0.4f;
        const double warp = c.noise(3, mx, my, 30) * 6;
        // The phase counts whole cycles, so 6.2832 turns it into radians. A warp noise of 1 gives
        // 6 * 0.14, bending the ripple by 0.84 of a cycle.
        const double ripple = std::sin((stripePhase(c.sheet.shape, mx, my, 20, 7.4) + warp * 0.14) * 6.2832);
        Rgb col = lighten(base, n * c.amp(0.06f) + float(ripple) * c.amp(c.detail >= 2 ? 0.035f : 0.0f));
        return PixelColour{col, c.cover(x, y)};
    });
}

// Dunes: crests running across the wind, a lit windward slope and a shaded slip face.
void paintDunes(Ctx& c)
{
    const Rgb base = rgb(0xD2B574), ridge = rgb(0xB39550);
    const double wave = 24;  // Huge pixels between crests
    c.paint([&](double x, double y, double mx, double my) {
        const double warp = c.noise(1, mx, my, 46) * 11 + c.noise(2, mx, my, 17) * 3;
        // Dividing by the wavelength turns the warp from Huge pixels into cycles: 12 pixels shift
        // a crest by half a wave.
        double phase = stripePhase(c.sheet.shape, mx, my, wave / 0.45, wave) + warp / wave;
        // Subtracting the floor wraps negative phases as well: -0.25 becomes 0.75.
        phase -= std::floor(phase);  // 0 at a crest, rising to 1 toward the next
        Rgb col;
        if (phase < 0.28)
            col = mix(ridge, lighten(ridge, 0.12f), float(phase / 0.28));  // slip face, shaded
        else
            col = mix(lighten(base, 0.06f), base, float((phase - 0.28) / 0.72));
        // Overrides the start of the slip face, in a strip 0.04 * 24, or about one Huge pixel,
        // wide.
        if (phase < 0.04 && c.detail > 0)
            col = lighten(base, 0.14f);  // the sunlit crest line
        col = lighten(col, c.noise(3, mx, my, 5) * c.amp(0.04f));
        return PixelColour{col, c.cover(x, y)};
    });
}

void paintBadlands(Ctx& c)
{
    const Rgb base = rgb(0xA07050), gully = rgb(0x7A5238);
    const HeightField heights = heightField(c, [&](double, double, double mx, double my) {
        return c.noise(1, mx, my, 28) * 0.7f + c.noise(2, mx, my, 11) * 0.3f;
    });
    c.paint([&](double x, double y, double mx, double my) {
        // The absolute value is 0 along the lines where the noise changes sign, so a small
        // threshold picks out thin, winding gullies.
        const float g = std::abs(c.noise(4, mx, my, 22) + c.noise(5, mx, my, 9) * 0.35f);
        const float shade = heights.shade(x, y, 1.6f, c.sx);
        Rgb col = lighten(base, shade * c.amp(0.16f) + c.noise(3, mx, my, 4) * c.amp(0.05f));
        const float gullyWidth = c.detail >= 2 ? 0.09f : 0.14f;
        // Pure gully colour on the line, but only 60% ground at the rim of the band, so the gully
        // keeps a visible edge.
        if (g < gullyWidth)
            col = mix(gully, col, g / gullyWidth * 0.6f);
        return PixelColour{col, c.cover(x, y)};
    });
}

// Rounded hills: mounds on a jittered lattice that repeats with the variant block.
float hillHeight(const Ctx& c, double mx, double my)
{
    // Work in Huge pixels, so the mound sizes below hold at every view scale.
    const double hx = mx / c.sx, hy = my / c.sy;
    const double px = variantPeriodX(c.sheet.shape) / c.sx, py = variantPeriodY(c.sheet.shape) / c.sy;
    // A whole number of mounds has to fit the period, or the pattern would break at the block's
    // seam. A period of 430 gives 10 columns, each stretched to 43.
    const int nx = std::max(1, int(std::lround(px / 42))), ny = std::max(1, int(std::lround(py / 38)));
    const double cx = px / nx, cy = py / ny;
    const int ix = int(std::floor(hx / cx)), iy = int(std::floor(hy / cy));
    float height = 0;
    // Mounds reach at most 36, and their centres keep 0.2 of a cell from its sides, so one two
    // cells away is at least 1.2 cells off. With cells of at least 30, these nine suffice; larger
    // radii or smaller cells would cut mounds off.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // The hash uses the wrapped index, -1 becoming nx - 1, while the position below uses
            // the unwrapped one: a mound across the seam is the same mound in its shifted place.
            const int gx = ix + dx, gy = iy + dy;
            // One quick hash per mound, its three numbers from its bits.
            std::uint32_t h = (c.sheet.seed() ^ 0x4177u) + std::uint32_t(((gx % nx) + nx) % nx) * 0x9E3779B1u +
                              std::uint32_t(((gy % ny) + ny) % ny) * 0x85EBCA77u;
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 12;
            h *= 0x297A2D39u;
            h ^= h >> 15;
            // Bits 0 to 9, 10 to 19 and 20 to 29 give x, y and the radius: the centre lies 20% to
            // 80% across its cell, and the radius is 24 to 36.
            const double fx = (gx + 0.2 + (h & 0x3FF) / 1023.0 * 0.6) * cx;
            const double fy = (gy + 0.2 + ((h >> 10) & 0x3FF) / 1023.0 * 0.6) * cy;
            const double r = 24 + ((h >> 20) & 0x3FF) / 1023.0 * 12;
            const double d2 = ((hx - fx) * (hx - fx) + (hy - fy) * (hy - fy)) / (r * r);
            // The squared falloff is 1 at the centre and meets 0 with no slope at the rim, so no
            // crease shows there. Overlapping mounds add up and can exceed 1.
            if (d2 < 1)
                height += float((1 - d2) * (1 - d2));
        }
    return height + c.noise(12, mx, my, 14) * 0.06f;
}

HeightField hillField(const Ctx& c)
{
    // Fades the mounds with the cover, so the shading flattens toward the feature's limit rather
    // than tracing a step there.
    return heightField(c, [&](double x, double y, double mx, double my) {
        return hillHeight(c, mx, my) * c.smoothCover(x, y);
    });
}

void paintHills(Ctx& c)
{
    const HeightField heights = hillField(c);
    c.paint([&](double x, double y, double mx, double my) {
        const float shade = heights.shade(x, y, 5.0f, c.sx);
        const float patch = c.noise(3, mx, my, 36);
        Rgb col = mix(kMeadow, kPatches, std::clamp(patch * 2, 0.0f, 1.0f));
        col = shade >= 0 ? mix(col, rgb(0xB8C07A), shade * 0.45f) : mix(col, rgb(0x3E5228), -shade * 0.55f);
        col = lighten(col, c.noise(4, mx, my, 5) * c.amp(0.05f));
        // Higher ground a touch drier.
        col = mix(col, rgb(0x96A060), std::clamp(hillHeight(c, mx, my), 0.0f, 1.0f) * 0.3f);
        return PixelColour{col, c.cover(x, y)};
    });
}

// Relief shading and contour lines alone, to lay over forests so the hills show through.
void paintHillsOverlay(Ctx& c)
{
    const HeightField heights = hillField(c);
    c.paint([&](double x, double y, double, double) {
        const float shade = heights.shade(x, y, 5.0f, c.sx);
        const float height = heights.at(int(x), int(y));
        float contour = 0;
        if (c.detail >= 1) {
            // Three contours for each unit of height, at 1/3, 2/3 and 1; the fraction tells how
            // far the ground rises above the last one.
            const float level = height * 3.0f;
            const float frac = level - std::floor(level);
            // Dividing by sx widens the band in the smaller views, where the height changes more
            // per pixel.
            const float width = 0.05f / float(c.sx);
            contour = frac < width ? 1.0f - frac / width : 0.0f;
        }
        const float cover = c.cover(x, y);
        // The height test is needed because flat ground at 0 has a fraction of 0 and would be
        // painted as one solid contour.
        if (contour > 0.1f && height > 0.15f)
            return PixelColour{rgb(0x5A4A30), 0.45f * contour * cover};
        // Level ground has shade 0 and so alpha 0, which paint leaves untouched. The caps of 0.22
        // here and 0.6 below keep what lies beneath visible.
        if (shade >= 0)
            return PixelColour{rgb(0xF4EED8), std::min(0.22f, shade * 0.35f) * cover};
        return PixelColour{rgb(0x2A2418), std::min(0.6f, -shade * 0.75f) * cover};
    });
}

float mountainHeight(const Ctx& c, double mx, double my)
{
    // Ridged noise: sharp crests where the noise crosses zero.
    const float a = 1.0f - std::abs(c.noise(21, mx, my, 38));
    const float b = 1.0f - std::abs(c.noise(22, mx, my, 15));
    // Squaring narrows the broad crests; the weights add up to 1, the height reached where both
    // noises cross zero.
    return a * a * 0.75f + b * 0.25f;
}

void paintMountains(Ctx& c, bool alpine)
{
    const Rgb rock = alpine ? rgb(0x8C8E92) : rgb(0x8A8070);
    const Rgb lit = alpine ? rgb(0xC4C6CA) : rgb(0xB0A890);
    const Rgb shade = alpine ? rgb(0x4E525A) : rgb(0x5E564A);
    const Rgb snow = rgb(0xF0F2F6), snowShade = rgb(0xA8B6CC);
    // The relief keeps 55% of its height where the cover is 0, so the feature's rim still looks
    // like rock.
    const HeightField heights = heightField(c, [&](double x, double y, double mx, double my) {
        return mountainHeight(c, mx, my) * (0.55f + 0.45f * c.smoothCover(x, y));
    });
    c.paint([&](double x, double y, double mx, double my) {
        const float s = heights.shade(x, y, 6.0f, c.sx);
        Rgb col = s >= 0 ? mix(rock, lit, s) : mix(rock, shade, -s);
        col = lighten(col, c.noise(5, mx, my, 4) * c.amp(0.06f));
        const float height = heights.at(int(x), int(y));
        if (alpine) {
            // Snow everywhere but on steep slopes turned from the light and on the bare crests.
            const float crest = 1.0f - std::abs(c.noise(23, mx, my, 26) + c.noise(24, mx, my, 9) * 0.3f);
            // Rock starts to show at a shade of -0.35 and is fully bare near -0.68; a crest does
            // so from 0.9 to about 0.97. The two can add up to 2, hence the clamp in the mix
            // below.
            const float bare = std::clamp((-s - 0.35f) * 3.0f, 0.0f, 1.0f) + std::clamp((crest - 0.9f) * 14, 0.0f, 1.0f);
            const Rgb snowColour = s >= 0 ? lighten(snow, s * 0.02f) : mix(snow, snowShade, std::min(1.0f, -s * 1.2f));
            // Bareness is tied to height: at height 0 the rock gets at most 60% and snow the rest,
            // and pure rock needs height 1.
            col = mix(snowColour, col, std::clamp(bare, 0.0f, 1.0f) * (0.6f + 0.4f * height));
        } else if (c.detail >= 2) {
            // Scraps of high pasture on the low, gentle ground.
            const float pasture = std::clamp((0.45f - height) * 4 + c.noise(7, mx, my, 9) * 0.5f, 0.0f, 1.0f);
            // Without noise, pasture starts below a height of 0.45 and is full at 0.2, and even
            // then it tints the rock by only 45%.
            col = mix(col, kPatches, pasture * 0.45f);
        }
        return PixelColour{col, c.cover(x, y)};
    });
    if (c.detail == 0)
        return;
    QPainter p(&c.canvas.image);
    p.setRenderHint(QPainter::Antialiasing);
    const Rgb peakLit = lighten(lit, 0.12f), peakShade = lighten(shade, -0.12f);
    // The smaller patch of 0.4 and the minimum cover of 0.9 hold the peaks to ground well inside
    // the feature, away from its soft edge.
    for (const SpriteSpot& s : spriteSpots(c.sheet, c.cell, 36, 19, [&](double x, double y) { return c.cover(x, y, 0.4); }, 0.9f)) {
        const double size = (18 + unitFloat(hashMix(s.hash, 3)) * 8) * c.ss;
        // y grows downward, so this drops spots too near the top: a peak of size 20 needs its spot
        // at least 26 pixels down.
        if (isSlanted(c.sheet.viewMode) && s.y < size * 1.3)
            continue;  // the peak stays inside the box
        drawPeak(p, c.sheet.viewMode, QPointF(s.x, s.y), size, peakLit, peakShade, alpine ? &snow : nullptr);
    }
}

void paintMarsh(Ctx& c, bool flooded)
{
    const Rgb base = rgb(0x6E8060), pool = rgb(0x5C7E8A);
    // The pool level in the noise: lowering it from 0.3 to -0.1 turns more of the ground to water.
    const float threshold = flooded ? -0.1f : 0.3f;
    c.paint([&](double x, double y, double mx, double my) {
        const float w = c.noise(1, mx, my, 20) * 0.7f + c.noise(2, mx, my, 8) * 0.3f;
        Rgb col;
        if (w > threshold) {
            // 0.25 above the threshold is already full depth, so the pale shallows form a rim
            // round the pool.
            const float depth = std::clamp((w - threshold) * 4, 0.0f, 1.0f);
            col = mix(lighten(pool, 0.12f), pool, depth);
            col = lighten(col, c.noise(3, mx, my, 3) * c.amp(0.04f));
        } else {
            col = lighten(base, c.noise(4, mx, my, 24) * c.amp(0.06f) + c.noise(5, mx, my, 3) * c.amp(0.05f));
            // The bank replaces the noisy ground colour in the last 0.05 below the threshold, a
            // thin line round each pool.
            if (w > threshold - 0.05f)
                col = lighten(base, -0.15f);  // wet, dark bank
        }
        return PixelColour{col, c.cover(x, y)};
    });
    if (c.detail < 1)
        return;
    QPainter p(&c.canvas.image);
    p.setRenderHint(QPainter::Antialiasing);
    // Spots are tested only against the cover, so reeds stand in pools as well as on the ground
    // between; the flooded marsh spaces them wider.
    for (const SpriteSpot& s : spriteSpots(c.sheet, c.cell, flooded ? 14 : 10, 4, [&](double x, double y) { return c.cover(x, y); }))
        drawReeds(p, QPointF(s.x, s.y), c.ss, s.hash);
}

void paintRocky(Ctx& c)
{
    c.paint([&](double x, double y, double mx, double my) {
        const float n = c.noise(1, mx, my, 18);
        const Rgb col = lighten(rgb(0x9A9080), c.noise(2, mx, my, 3) * 0.08f);
        // At most 55% opaque, 25% at a noise of 0 and clear below about -0.83, so the base shows
        // between the stones.
        return PixelColour{col, c.cover(x, y) * std::clamp(0.25f + n * 0.3f, 0.0f, 0.55f)};
    });
    QPainter p(&c.canvas.image);
    p.setRenderHint(QPainter::Antialiasing);
    // The tiny views keep their stones but spread the grid from 11 to 40 Huge pixels; about one
    // spot in five stays empty.
    for (const SpriteSpot& s : spriteSpots(c.sheet, c.cell, c.detail == 0 ? 40 : 11, 4, [&](double x, double y) { return c.cover(x, y); }))
        if (unitFloat(hashMix(s.hash, 2)) < 0.8f)
            drawStone(p, QPointF(s.x, s.y), (1.6 + unitFloat(hashMix(s.hash, 3)) * 2.4) * c.ss, rgb(0x948C80));
}

void paintSnow(Ctx& c)
{
    const Rgb snow = rgb(0xE8ECF0);
    // The drifts ignore the cover, so their shading runs on unchanged to the soft edge.
    const HeightField heights = heightField(c, [&](double, double, double mx, double my) { return c.noise(1, mx, my, 30); });
    c.paint([&](double x, double y, double mx, double my) {
        const float s = heights.shade(x, y, 1.2f, c.sx);
        Rgb col = s >= 0 ? lighten(snow, s * 0.3f) : mix(snow, rgb(0xB8C6D8), -s * 0.7f);
        col = lighten(col, c.noise(2, mx, my, 3) * c.amp(0.025f));
        return PixelColour{col, c.cover(x, y, 0.6) * 0.94f};
    });
}

void paintMud(Ctx& c)
{
    const Rgb mud = rgb(0x6A5238);
    c.paint([&](double x, double y, double mx, double my) {
        const float puddle = c.noise(1, mx, my, 16) + c.noise(2, mx, my, 6) * 0.3f;
        Rgb col = lighten(mud, c.noise(3, mx, my, 20) * c.amp(0.07f) + c.noise(4, mx, my, 3) * c.amp(0.06f));
        // Puddles come before the ruts, so a rut crossing one darkens it too.
        if (puddle > 0.5f)
            col = mix(rgb(0x4E5458), rgb(0x7A8890), std::clamp((puddle - 0.5f) * 2, 0.0f, 1.0f) * 0.5f);
        // Cart ruts.
        const double rut = std::sin((stripePhase(c.sheet.shape, mx, my, 16, -36) + c.noise(5, mx, my, 40) * 0.6) * 6.2832);
        // A sine exceeds 0.93 for about 12% of its cycle, which makes thin ruts with wide ground
        // between.
        if (c.detail >= 2 && rut > 0.93)
            col = lighten(col, -0.18f);
        return PixelColour{col, c.cover(x, y, 0.6) * 0.88f};
    });
}

void paintIce(Ctx& c)
{
    const Rgb ice = rgb(0xC8DCE8);
    c.paint([&](double x, double y, double mx, double my) {
        const float crack = std::abs(c.noise(1, mx, my, 26) + c.noise(2, mx, my, 9) * 0.3f);
        Rgb col = lighten(ice, c.noise(3, mx, my, 14) * c.amp(0.06f));
        float alpha = 0.6f;
        // Cracks follow the sign changes of the noise, paler and more opaque than the ice: 0.8
        // against 0.6.
        if (c.detail >= 1 && crack < 0.035f) {
            col = lighten(ice, 0.35f);
            alpha = 0.8f;
        }
        return PixelColour{col, c.cover(x, y) * alpha};
    });
}

// Fields as a repeating Voronoi pattern: every pixel belongs to the nearest field centre.
struct FieldHit {
    // The hash of the wrapped cell, not an index: copies of a field across the seam share it, and
    // with it their colour and furrows.
    std::uint32_t id;
    double border;  // distance to the next field's edge, Huge pixels
};
// Uses the same wrapped lattice and 3 x 3 search as hillHeight, with one centre per cell. mx and
// my are map pixels; size is the wanted field spacing in Huge pixels.
FieldHit nearestField(const Ctx& c, double mx, double my, double size)
{
    const double hx = mx / c.sx, hy = my / c.sy;
    const double px = variantPeriodX(c.sheet.shape) / c.sx, py = variantPeriodY(c.sheet.shape) / c.sy;
    const int nx = std::max(1, int(std::lround(px / size))), ny = std::max(1, int(std::lround(py / size)));
    const double cx = px / nx, cy = py / ny;
    const int ix = int(std::floor(hx / cx)), iy = int(std::floor(hy / cy));
    double best = 1e18, second = 1e18;
    std::uint32_t id = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = ix + dx, gy = iy + dy;
            const std::uint32_t wx = std::uint32_t(((gx % nx) + nx) % nx), wy = std::uint32_t(((gy % ny) + ny) % ny);
            std::uint32_t h = (c.sheet.seed() ^ 0xF1E1Du) + wx * 0x9E3779B1u + wy * 0x85EBCA77u;
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 13;
            const std::uint32_t h2 = h * 0x297A2D39u ^ (h >> 16);
            const double fx = (gx + 0.15 + unitFloat(h) * 0.7) * cx, fy = (gy + 0.15 + unitFloat(h2) * 0.7) * cy;
            const double d = (hx - fx) * (hx - fx) + (hy - fy) * (hy - fy);
            // The former best becomes the second; otherwise the border would be measured against a
            // field farther off.
            if (d < best) {
                second = best;
                best = d;
                id = h;
            } else if (d < second) {
                second = d;
            }
        }
    // Half the difference of the two distances is 0 on the border. With centres 30 apart, a point
    // between them, 10 from one and 20 from the other, gets 5, its true distance to the midline;
    // off the line joining the centres the result is smaller than the true distance.
    return {id, (std::sqrt(second) - std::sqrt(best)) / 2};
}

void paintCropland(Ctx& c, bool bocage)
{
    const Rgb fields[3] = {rgb(0xA8A25A), rgb(0xC2B36A), rgb(0x8FA050)};
    const double size = bocage ? 22 : 30;
    c.paint([&](double x, double y, double mx, double my) {
        // Shifting the lookup position by noise, 3 Huge pixels for a value of 1, bends the
        // straight Voronoi borders.
        const double wx = mx + c.noise(1, mx, my, 20) * 3 * c.sx, wy = my + c.noise(2, mx, my, 20) * 3 * c.sy;
        const FieldHit f = nearestField(c, wx, wy, size);
        // Bocage is mostly pasture between its hedges; open cropland a patchwork of all three.
        Rgb col = bocage ? fields[(f.id % 4) == 0 ? 0 : 2] : fields[f.id % 3];
        col = lighten(col, (unitFloat(hashMix(f.id, 2)) - 0.5f) * 0.1f + c.noise(3, mx, my, 4) * c.amp(0.04f));
        if (c.detail >= 2) {
            // Furrows, each field ploughed its own way.
            constexpr double waves[4][2] = {{3, 0}, {0, 3}, {4.2, 4.2}, {4.2, -4.2}};
            // Takes bits above the two that pick a bocage colour, so a field's furrow direction
            // doesn't follow from its colour.
            const auto& w = waves[(f.id >> 4) % 4];
            col = lighten(col, float(std::sin(stripePhase(c.sheet.shape, mx, my, w[0], w[1]) * 6.2832)) * 0.06f);
        }
        // These branches replace the furrowed colour, so hedges and margins lie over the furrows.
        // The border is measured from both sides, so a threshold of 1.3 gives a hedge about 2.6
        // Huge pixels wide.
        if (c.detail == 0)
            col = mix(fields[0], fields[2], 0.5f + c.noise(6, mx, my, 40) * 0.2f);  // the tiny views: one tint
        else if (bocage && f.border < 1.3 + c.noise(4, mx, my, 5) * 0.5)
            col = lighten(rgb(0x3E5A2A), c.noise(5, mx, my, 2) * 0.12f);  // hedgerow
        else if (!bocage && f.border < 0.7 && c.detail >= 1)
            col = lighten(kMeadow, 0.05f);  // a grass margin between fields
        return PixelColour{col, c.cover(x, y)};
    });
    if (!bocage || c.detail < 2)
        return;
    // Hedgerow trees where the hedges meet.
    QPainter p(&c.canvas.image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const SpriteSpot& s : spriteSpots(c.sheet, c.cell, 9, 4, [&](double x, double y) { return c.cover(x, y); })) {
        // Spots are in box coordinates, while fields are looked up by map position, hence the
        // added origin.
        const FieldHit f = nearestField(c, c.cell.mapOrigin.x() + s.x, c.cell.mapOrigin.y() + s.y, size);
        if (f.border < 1.5 && unitFloat(hashMix(s.hash, 4)) < 0.5f)
            drawCrown(p, c.sheet.viewMode, QPointF(s.x, s.y), 2.6 * c.ss, rgb(0x3E5A2A), s.hash);
    }
}

}  // namespace

// Finds the painter by the sheet's base name, then paints and finishes all 80 cells, masks and
// variants alike. A name that isn't in the table throws before anything is drawn.
void drawTerrainSheet(ArtSheet& sheet)
{
    const std::string_view name = sheet.layout.baseName;
    // Built on the first call and kept; std::function lets plain functions share the table with
    // lambdas that fix the bool argument.
    static const std::pair<std::string_view, std::function<void(Ctx&)>> styles[] = {
        {"tiles_arid", paintArid},
        {"tiles_sandy", paintSandy},
        {"tiles_r_sandy", paintDunes},
        {"tiles_badlands", paintBadlands},
        {"tiles_hills", paintHills},
        {"tiles_hills_overlay", paintHillsOverlay},
        {"tiles_mountainous", [](Ctx& c) { paintMountains(c, false); }},
        {"tiles_impassable", [](Ctx& c) { paintMountains(c, true); }},
        {"tiles_marsh", [](Ctx& c) { paintMarsh(c, false); }},
        {"tiles_floodedmarsh", [](Ctx& c) { paintMarsh(c, true); }},
        {"tiles_rocky", paintRocky},
        {"tiles_snow", paintSnow},
        {"tiles_mud", paintMud},
        {"tiles_frozen", paintIce},
        {"tiles_l_cultivated", [](Ctx& c) { paintCropland(c, false); }},
        {"tiles_h_cultivated", [](Ctx& c) { paintCropland(c, true); }},
    };
    for (const auto& [styleName, style] : styles) {
        if (styleName != name)
            continue;
        for (int column = 0; column < 10; ++column)
            for (int row = 0; row < 8; ++row) {
                Ctx c(sheet, column, row);
                style(c);
                // Each style's QPainter ends with its function, so none is still active on the
                // image here.
                c.canvas.finish(!isSlanted(sheet.viewMode));
            }
        return;
    }
    throw ArtError(sheet.fileName + ": no ground style");
}
