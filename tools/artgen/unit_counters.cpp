// Unit counters: the grey counter face with its bevel, the rim and face masks the program tints
// with a colour scheme, the 128 unit symbols, the strip of counter numbers and marks, and the
// condition dots.
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "art_families.h"
#include "digit_glyphs.h"
#include "graphics/unit_art_layouts.h"
#include "unit_symbols.h"

namespace {

// The three counter sizes by the prefix of the master's name.
struct CounterSize {
    int rim;     // the width of the rim the outside colour tints
    int corner;  // corner rounding
    QPointF frameAt;
    double scaleX;
    double scaleY;
};

CounterSize counterSize(std::string_view name)
{
    if (name.starts_with("h_"))
        return {4, 4, {12, 19}, 2.0, 2.0};
    if (name.starts_with("s_")) {
        // The frame's one-pixel lines (at 0.5 and width - 0.5) land on the middles of the Small
        // frame's edge pixels, 13 x 9 at (2, 2), so its hairlines are crisp.
        const double sx = 12.0 / (kSymbolFrameWidth - 1), sy = 8.0 / (kSymbolFrameHeight - 1);
        return {1, 1, {2.5 - 0.5 * sx, 2.5 - 0.5 * sy}, sx, sy};
    }
    return {2, 2, {kSymbolFrameX, kSymbolFrameY}, 1.0, 1.0};
}

// True for a pixel of the counter's face (every pixel but the rounded-off corners).
bool onFace(int x, int y, int w, int h, int corner)
{
    const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
    if (dx >= corner || dy >= corner)
        return true;
    if (corner <= 2)
        return dx + dy >= corner;  // small corners: a chamfer reads as round
    const double cx = corner - dx - 0.5, cy = corner - dy - 0.5;
    return cx * cx + cy * cy <= double(corner) * corner;
}

// How far in from the face's edge a pixel lies, and whether it faces the light (top and left).
int edgeDistance(int x, int y, int w, int h) { return std::min({x, y, w - 1 - x, h - 1 - y}); }
bool litSide(int x, int y, int w, int h) { return std::min(x, y) <= std::min(w - 1 - x, h - 1 - y); }

void drawCounterFaces(ArtSheet& sheet, int kind)
{
    const std::string_view name = sheet.layout.baseName;
    const CounterSize size = counterSize(name);
    const ArtSize cell = sheet.geometry.cell;
    const int w = cell.width, h = cell.height;
    const int highlight = std::max(1, size.rim / 2);
    for (int row = 0; row < sheet.layout.rows; ++row)
        for (int column = 0; column < sheet.layout.columns; ++column) {
            const QRect box = sheet.cell(column, row);
            for (int y = 0; y < h; ++y) {
                auto* line = reinterpret_cast<QRgb*>(sheet.image.scanLine(box.top() + y)) + box.left();
                for (int x = 0; x < w; ++x) {
                    if (!onFace(x, y, w, h, size.corner))
                        continue;
                    const int d = edgeDistance(x, y, w, h);
                    const bool rim = d < size.rim;
                    if (kind == 1) {  // outside mask
                        if (rim)
                            line[x] = qRgb(255, 0, 0);
                        continue;
                    }
                    if (kind == 2) {  // inside mask
                        if (!rim)
                            line[x] = qRgb(255, 0, 0);
                        continue;
                    }
                    // Greys about 128, so the overlay blend gives the scheme's colour on the face:
                    // the rim bevelled light at the top left and dark at the bottom right, a thin
                    // highlight inside it, and a faint slope and grain across the face.
                    const bool lit = litSide(x, y, w, h);
                    double grey;
                    if (rim)
                        grey = lit ? 186 - 26.0 * d / size.rim : 70 + 26.0 * d / size.rim;
                    else if (d < size.rim + highlight)
                        grey = lit ? 154 : 106;
                    else
                        grey = 128 + 7.0 * ((w / 2.0 - x) / w + (h / 2.0 - y) / h) +
                               3.0 * (unitFloat(hashMix(std::uint32_t(x), std::uint32_t(y), std::uint32_t(w))) - 0.5);
                    const int g = std::clamp(int(std::lround(grey)), 0, 255);
                    line[x] = qRgb(g, g, g);
                }
            }
        }
}

void drawCounterSymbols(ArtSheet& sheet)
{
    const CounterSize size = counterSize(sheet.layout.baseName);
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 0; n < kCounterSheetColumns * kCounterSheetRows; ++n) {
        const QRect box = sheet.cell(n % kCounterSheetColumns, n / kCounterSheetColumns);
        p.save();
        p.setClipRect(box);
        p.translate(box.topLeft() + size.frameAt);
        p.scale(size.scaleX, size.scaleY);
        drawUnitSymbol(p, unitSymbolRecipe(n), QColor(20, 20, 20), size.scaleX < 1.0);
        p.restore();
    }
}

// ---- The numbers strip ----
constexpr QRgb kNumberGrey = qRgb(119, 119, 119);  // the program scales 119 to the scheme's colour

void setBlock(QImage& image, int x, int y, int scale, QRgb colour)
{
    for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
            if (x + dx >= 0 && y + dy >= 0 && x + dx < image.width() && y + dy < image.height())
                image.setPixel(x + dx, y + dy, colour);
}

// Rows top to bottom, bit 2 the left pixel.
constexpr unsigned char kCross[5] = {5, 5, 2, 5, 5};
constexpr unsigned char kBar[5] = {1, 1, 1, 1, 1};
constexpr unsigned char kPlus[5] = {0, 2, 7, 2, 0};
// Status marks: local reserve, tactical reserve, defending, entrenched, fortified, air
// interdiction, air superiority, combat support.
constexpr unsigned char kStatus[8][5] = {
    {4, 4, 4, 4, 7}, {6, 5, 6, 5, 5}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},
    {7, 4, 6, 4, 4}, {7, 2, 2, 2, 7}, {3, 4, 2, 1, 6}, {3, 4, 4, 4, 3},
};

void glyph(QImage& image, int x, int y, const unsigned char (&rows)[5], int width, int scale, QRgb colour)
{
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < width; ++column)
            if (rows[row] & ((1 << (width - 1)) >> column))
                setBlock(image, x + column * scale, y + row * scale, scale, colour);
}

// Size marks: ••, •••, I, II, III, X … XXXXXX, XXXXXX+, centred in 19 x 6.
void sizeMark(QImage& image, int left, int size, int s)
{
    struct Item {
        const unsigned char* rows;
        int width;
    };
    static constexpr unsigned char kDot[5] = {0, 0, 3, 3, 0};
    std::vector<Item> items;
    int gap = 1;
    if (size <= 1)
        items.assign(size + 2, Item{kDot, 2});
    else if (size <= 4)
        items.assign(size - 1, Item{kBar, 1});
    else {
        items.assign(std::min(size - 4, 6), Item{kCross, 3});
        if (size == 11)
            items.push_back({kPlus, 3});
    }
    auto widthWith = [&](int g) {
        int total = 0;
        for (const Item& i : items)
            total += i.width;
        return total + g * (int(items.size()) - 1);
    };
    // Tight marks share a column between neighbouring crosses.
    if (widthWith(1) > 17)
        gap = widthWith(0) > 17 ? -1 : 0;
    int x = left + (19 - widthWith(gap)) / 2;
    for (const Item& i : items) {
        unsigned char rows[5];
        std::copy(i.rows, i.rows + 5, rows);
        glyph(image, x * s, 0, rows, i.width, s, kNumberGrey);
        x += i.width + gap;
    }
}

void drawCounterNumbers(ArtSheet& sheet)
{
    QImage& image = sheet.image;
    const int s = sheet.layout.baseName.starts_with("h_") ? 2 : 1;
    for (int d = 0; d < 10; ++d)
        drawDigit(image, (6 * d + 1) * s + (s - 1), 0, d, s, kNumberGrey);
    for (int size = 0; size < 12; ++size)
        sizeMark(image, 60 + 19 * size, size, s);
    // The emphasis pip: a round dot.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if ((x != 0 && x != 3) || (y != 0 && y != 3))
                setBlock(image, (291 + x) * s, y * s, s, kNumberGrey);
    // Status marks: letters alone. Digits, size marks and letters go without a halo: the scheme's
    // numbers colour already stands out from its face, and a black rim would swallow dark digits.
    const int statusLeft = s == 1 ? 296 : 595;
    for (int m = 0; m < 8; ++m)
        glyph(image, statusLeft + 3 * m * s, 0, kStatus[m], 3, s, kNumberGrey);
}

// ---- Condition dots ----
void drawSupplyState(ArtSheet& sheet)
{
    const Rgb levels[7] = {rgb(0x3FA34D), rgb(0x9CC23A), rgb(0xE2C234), rgb(0xE07B2A), rgb(0xC8362E), rgb(0xC8362E),
                           rgb(0x8A8A86)};
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing);
    const Rgb ink = rgb(0x1E1C1A);
    for (int level = 0; level < 7; ++level) {
        const Rgb c = levels[level];
        // The dot: lit from the top left, a dark rim.
        for (const auto& [size, top] : {std::pair{5, 0}, std::pair{10, 6}}) {
            const QRectF r(size * level + 0.5, top + 0.5, size - 1.0, size - 1.0);
            QRadialGradient shade(r.topLeft() + QPointF(r.width() * 0.35, r.height() * 0.35), r.width() * 0.8);
            shade.setColorAt(0, toColor(lighten(c, 0.35f)));
            shade.setColorAt(1, toColor(lighten(c, -0.2f)));
            p.setPen(QPen(toColor(ink), size >= 10 ? 1.0 : 0.7));
            p.setBrush(shade);
            p.drawEllipse(r);
        }
        // The panel icon: a gauge of four bars, fewer lit as the condition falls.
        const QRectF icon(12 * level + 0.5, 17.5, 11.0, 11.0);
        p.setPen(QPen(toColor(ink), 1.0));
        p.setBrush(toColor(lighten(c, -0.45f)));
        p.drawRoundedRect(icon, 2.0, 2.0);
        if (level == 6) {
            QFont font("DejaVu Sans");
            font.setPixelSize(10);
            font.setBold(true);
            p.setFont(font);
            p.setPen(toColor(rgb(0xE8E4DA)));
            p.drawText(icon, Qt::AlignCenter, "?");
            continue;
        }
        const int lit = 4 - std::min(level, 4);
        for (int bar = 0; bar < 4; ++bar) {
            const QRectF b(12 * level + 2.5 + bar * 2.0, 17.5 + 9.0 - (bar + 1) * 2.0, 1.5, (bar + 1) * 2.0);
            p.setPen(Qt::NoPen);
            p.setBrush(bar < std::max(lit, 1) ? toColor(lighten(c, 0.2f)) : toColor(rgb(0x4A4844)));
            p.drawRect(b);
        }
    }
}

}  // namespace

void drawCounterSheet(ArtSheet& sheet)
{
    std::string_view name = sheet.layout.baseName;
    if (name.starts_with("h_") || name.starts_with("s_"))
        name.remove_prefix(2);
    if (name == "CounterBackground")
        drawCounterFaces(sheet, 0);
    else if (name == "CounterOutsideColorMask")
        drawCounterFaces(sheet, 1);
    else if (name == "CounterInsideColorMask")
        drawCounterFaces(sheet, 2);
    else if (name == "CounterUnits")
        drawCounterSymbols(sheet);
    else if (name == "CounterNumbers")
        drawCounterNumbers(sheet);
    else if (name == "supplystate")
        drawSupplyState(sheet);
    else
        throw ArtError(sheet.fileName + ": not a counter picture");
}
