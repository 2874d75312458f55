// Frames, plates and the small parts of the dialogs' components: the frame styles, nine-slice
// caption plates and text fields, wide buttons in their states and the check boxes. Each sheet is
// drawn whole and cut by its users at fixed places, so the pieces are drawn where they are cut.
#include <QLinearGradient>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <filesystem>
#include <tuple>

#include "art_families.h"
#include "art_files.h"
#include "art_output.h"
#include "ui_skin.h"

namespace {

constexpr Rgb kOutline = rgb(0x0C0E10);

// The lines of a frame's 4-pixel band from the outside in; the second is lit on the top and left
// and shaded on the bottom and right, like the plates' bevels.
struct FrameBand {
    Rgb outer, lit, shaded, middle, inner;
};
// Metal with a brass line; style B trades the bevel for a brass one.
constexpr FrameBand kNeutralA{kOutline, kBevelLight, kBevelDark, kBrass, rgb(0x1A1D20)};
constexpr FrameBand kNeutralB{kOutline, rgb(0xE0BC70), rgb(0x7A5A28), kBrass, rgb(0x1A1D20)};
// The black frame, for the most contrast: black with one light line.
constexpr FrameBand kBlack{rgb(0x010101), rgb(0x010101), rgb(0x010101), rgb(0xD8D4C8), rgb(0x010101)};

// A frame over `area`: the band round the edge, clear inside it. Each line is one colour along
// its length, so pieces cut from it repeat without a seam.
void bandFrame(QImage& image, const QRect& area, const FrameBand& band)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int fromTopLeft = std::min(x - area.left(), y - area.top());
            const int fromBottomRight = std::min(area.right() - x, area.bottom() - y);
            const int depth = std::min(fromTopLeft, fromBottomRight);
            const Rgb colours[4] = {band.outer, fromTopLeft <= fromBottomRight ? band.lit : band.shaded, band.middle,
                                    band.inner};
            image.setPixel(x, y, depth < 4 ? toArgb(colours[depth]) : 0u);
        }
}

// Frame styles A (rows 0 … 55) and B (55 … 110) as their users cut them: 5 x 5 corners and
// 4-pixel edges. Each edge piece holds the whole band, so the right and bottom edges lie one
// pixel inside the corners' outer line. The right edge's first row is also the top right
// corner's last: it goes to the edge, which shows it every 46 rows down a tall box, where the
// corner shows it once. Row 55 is the outer dark line of A's bottom and B's top corners alike.
void frameStyle(QImage& image, int top, const FrameBand& band)
{
    QImage whole(99, 56, QImage::Format_ARGB32);
    bandFrame(whole, whole.rect(), band);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QPoint corner : {QPoint(0, 0), QPoint(94, 0), QPoint(0, 51), QPoint(94, 51)})
        p.drawImage(corner + QPoint(0, top), whole, QRect(corner, QSize(5, 5)));
    p.drawImage(QPoint(5, top), whole, QRect(5, 0, 88, 4));
    p.drawImage(QPoint(5, top + 51), whole, QRect(5, 52, 88, 4));
    p.drawImage(QPoint(0, top + 4), whole, QRect(0, 4, 4, 46));
    p.drawImage(QPoint(94, top + 4), whole, QRect(95, 4, 4, 46));
}

void frameSheet(ArtSheet& sheet, const FrameBand& a, const FrameBand& b)
{
    frameStyle(sheet.image, 0, a);
    frameStyle(sheet.image, 55, b);
    // The palette's tile frame is drawn whole.
    bandFrame(sheet.image, QRect(0, 110, 57, 52), a);
}
void neutralFrames(ArtSheet& sheet) { frameSheet(sheet, kNeutralA, kNeutralB); }
void blackFrames(ArtSheet& sheet) { frameSheet(sheet, kBlack, kBlack); }

// Nine-slice plates 60 x 32: pieces of 10 x 10 at x 0, 20, 50 and rows +0, +11, +22 below the
// variant's top; the texture repeats every 10 pixels from the middle row, so edges and middle tile.
void textButtons(ArtSheet& sheet)
{
    struct Variant {
        int top;
        PlateState state;
    };
    for (const Variant v : {Variant{0, PlateState::Normal}, Variant{34, PlateState::Hover}, Variant{110, PlateState::Down}})
        drawPlate(sheet.image, QRect(0, v.top, 60, 32), v.state, QPoint(0, v.top + 1));
}

// Buttons in three states side by side: normal, pressed, hover.
void stateRow(ArtSheet& sheet)
{
    const QRect first = sheet.cell(0, 0);
    for (int i = 0; i < 3; ++i) {
        const PlateState state = i == 0 ? PlateState::Normal : i == 1 ? PlateState::Down : PlateState::Hover;
        drawPlate(sheet.image, sheet.cell(i, 0), state, QPoint(first.width() * i, 0));
    }
}

// A sunken square with a brass tick in the lower one.
void checkBoxes(ArtSheet& sheet)
{
    const bool large = sheet.image.width() > 16;
    const QRect clear = large ? QRect(4, 4, 28, 26) : QRect(2, 2, 14, 13);
    const QRect checked = clear.translated(0, large ? 30 : 15);
    for (const QRect& box : {clear, checked}) {
        QPainter p(&sheet.image);
        p.fillRect(box, toColor(rgb(0x1E2226)));
        p.end();
        drawBevel(sheet.image, box, large ? 2 : 1, true);
    }
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = checked.width() / 14.0;
    QPainterPath tick;
    tick.moveTo(checked.left() + 3.0 * s, checked.top() + 6.5 * s);
    tick.lineTo(checked.left() + 6.0 * s, checked.top() + 9.5 * s);
    tick.lineTo(checked.left() + 11.0 * s, checked.top() + 3.0 * s);
    p.strokePath(tick.translated(0.7, 0.7), QPen(QColor(0, 0, 0, 160), 2.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(tick, QPen(toColor(rgb(0xE8C878)), 2.0 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A shape filled with a shade per column (a rod lit from the left), so pieces cut from it repeat
// down without a seam.
void columnShaded(QImage& image, const QRect& area, Rgb base, float depth)
{
    for (int x = area.left(); x <= area.right(); ++x) {
        const float t = float(x - area.left() + 0.5f) / float(area.width());
        const float lift = depth * (0.6f - 1.6f * t * t);
        const QRgb c = toArgb(lighten(base, lift));
        for (int y = area.top(); y <= area.bottom(); ++y)
            image.setPixel(x, y, c);
    }
}

void arrowGlyph(QPainter& p, const QRectF& box, bool up, bool pressed)
{
    const QPointF c = box.center() + (pressed ? QPointF(1, 1) : QPointF());
    const double s = box.width() * 0.22, dir = up ? -1 : 1;
    const QPolygonF tri({c + QPointF(-s, -dir * s * 0.55), c + QPointF(s, -dir * s * 0.55), c + QPointF(0, dir * s * 0.8)});
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPolygon(tri.translated(1, 1));
    p.setBrush(toColor(rgb(0xE6DCC4)));
    p.drawPolygon(tri);
}

// Arrows in four states (normal, pressed, hover, pressed hover), the track tile and the thumb.
void scrollBar(ArtSheet& sheet)
{
    constexpr int kArrowX[4] = {0, 17, 35, 53};
    constexpr PlateState kStates[4] = {PlateState::Normal, PlateState::Down, PlateState::Hover, PlateState::DownHover};
    for (int i = 0; i < 4; ++i)
        for (int y : {0, 38}) {
            const QRect box(kArrowX[i], y, 18, 18);
            drawPlate(sheet.image, box, kStates[i], box.topLeft());
            QPainter p(&sheet.image);
            arrowGlyph(p, box, y == 0, plateSunken(kStates[i]));
        }
    // The track: a sunken channel, the same on every row.
    columnShaded(sheet.image, QRect(19, 21, 18, 16), rgb(0x1A1D21), -0.3f);
    for (int y = 21; y < 37; ++y) {
        sheet.image.setPixel(19, y, toArgb(kBevelDark));
        sheet.image.setPixel(36, y, toArgb(kBevelLight, 0.6f));
    }
    // The thumb: top cap, a body that repeats down, bottom cap.
    columnShaded(sheet.image, QRect(1, 19, 16, 20), rgb(0x4A5058), 0.35f);
    QPainter p(&sheet.image);
    p.setPen(toColor(rgb(0x0C0E10)));
    p.drawLine(0, 19, 0, 38);
    p.drawLine(17, 19, 17, 38);
    p.drawLine(1, 19, 16, 19);
    p.setPen(toColor(kBevelLight));
    p.drawLine(1, 20, 16, 20);
    p.setPen(toColor(kBrass, 0.7f));
    for (int y : {28, 30})
        p.drawLine(5, y, 12, y);
    // Row 38 is both the thumb's bottom cap and the down arrows' top edge: a mid-tone line.
    p.setPen(toColor(rgb(0x2A2E33)));
    p.drawLine(0, 38, 70, 38);
}

// Tabs 109 wide: the selected one lit with a brass top edge, the other darker; caps 9 and 8
// wide round a 14-pixel body that repeats.
void tabs(ArtSheet& sheet)
{
    for (int i = 0; i < 2; ++i) {
        const bool selected = i == 0;
        const int left = selected ? 0 : 110;
        const QRect area(left, 0, 109, 64);
        static const QImage tile = metalTile(nameSeed("tab metal"), 14, rgb(0x3C4249), 0.03f);
        QImage body = tile;
        if (!selected) {
            QPainter shade(&body);
            shade.fillRect(body.rect(), QColor(0, 0, 0, 60));
        }
        QImage tab(area.size(), QImage::Format_ARGB32_Premultiplied);
        tab.fill(Qt::transparent);
        fillTiled(tab, tab.rect(), body, QPoint(9, 0));
        drawBevel(tab, tab.rect().adjusted(0, 0, 0, 8), 2, false);  // no bevel along the open bottom
        {
            QPainter p(&tab);
            p.setPen(toColor(rgb(0x0C0E10)));
            p.drawLine(0, 3, 0, 63);
            p.drawLine(108, 3, 108, 63);
            p.drawLine(3, 0, 105, 0);
            if (selected) {
                p.setPen(toColor(kBrass));
                p.drawLine(3, 1, 105, 1);
            }
            // Rounded top corners, within the caps.
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3 - y; ++x) {
                    p.fillRect(x, y, 1, 1, Qt::transparent);
                    p.fillRect(108 - x, y, 1, 1, Qt::transparent);
                }
        }
        QPainter(&sheet.image).drawImage(area.topLeft(), tab);
    }
}

void screw(QPainter& p, QPointF c, double r, double slotAngle)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawEllipse(c + QPointF(0.8, 1), r, r);
    QRadialGradient dome(c - QPointF(r * 0.35, r * 0.35), r * 1.4);
    dome.setColorAt(0.0, toColor(rgb(0xF4DC9C)));
    dome.setColorAt(0.5, toColor(kBrass));
    dome.setColorAt(1.0, toColor(rgb(0x5C4218)));
    p.setBrush(dome);
    p.drawEllipse(c, r, r);
    const QPointF d(std::cos(slotAngle) * r * 0.75, std::sin(slotAngle) * r * 0.75);
    p.setPen(QPen(toColor(rgb(0x2A1E0C)), std::max(1.2, r * 0.22), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c - d, c + d);
}

// A dial face 75 across: the later style black with white ticks, the earlier cream with dark.
void dial(QPainter& p, QPointF c, bool modern)
{
    const double r = 35;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    QLinearGradient bezel(c - QPointF(r, r), c + QPointF(r, r));
    bezel.setColorAt(0.0, toColor(modern ? rgb(0xB8C0C8) : rgb(0xF0D48C)));
    bezel.setColorAt(1.0, toColor(modern ? rgb(0x30363C) : rgb(0x6E5020)));
    p.setBrush(bezel);
    p.drawEllipse(c, r + 2, r + 2);
    QRadialGradient face(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    face.setColorAt(0.0, toColor(modern ? rgb(0x2A2F35) : rgb(0xEFE4C8)));
    face.setColorAt(1.0, toColor(modern ? rgb(0x101316) : rgb(0xC8B894)));
    p.setBrush(face);
    p.drawEllipse(c, r - 2, r - 2);
    const QColor ink = modern ? QColor(0xE8, 0xE4, 0xDA) : QColor(0x30, 0x26, 0x18);
    for (int k = 0; k < 40; ++k) {
        const double a = -M_PI * 1.25 + k * (M_PI * 1.5 / 39);
        const double inner = k % 5 == 0 ? r - 10 : r - 6;
        p.setPen(QPen(ink, k % 5 == 0 ? 1.6 : 0.9));
        p.drawLine(c + QPointF(std::cos(a) * inner, std::sin(a) * inner),
                   c + QPointF(std::cos(a) * (r - 3), std::sin(a) * (r - 3)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(modern ? toColor(rgb(0x505860)) : toColor(kBrass));
    p.drawEllipse(c, 3.5, 3.5);
}

// Corner screws, the gauge markers and the two dial faces.
void screws(ArtSheet& sheet)
{
    QPainter p(&sheet.image);
    const double slotAngles[4] = {0.5, -0.4, 1.1, 0.2};
    for (int i = 0; i < 4; ++i)
        screw(p, QPointF(i * 16 + 8, 8), 5.5, slotAngles[i]);
    // The bottom-right screw is also the "used" marker; "current" keeps clear of it, in 66 … 81.
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPolygonF pointer({QPointF(67, 2), QPointF(81, 2), QPointF(74, 15)});
    p.setPen(QPen(toColor(rgb(0x2A1E0C)), 1));
    p.setBrush(toColor(rgb(0xE8C060)));
    p.drawPolygon(pointer);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(toColor(rgb(0xE6DCC4)), 1.5));
    p.drawPolygon(pointer.translated(16, 0));
    dial(p, QPointF(37.5, 16 + 37.5), true);
    dial(p, QPointF(75 + 37.5, 16 + 37.5), false);
}

// The large box's pieces round a 60-pixel seamless middle, the divider pixel and the vertical
// tabs. The pieces share one 30-pixel texture, so the middle and the edges repeat cleanly.
void boxes(ArtSheet& sheet)
{
    const QImage tile = metalTile(nameSeed("box metal"), 30, rgb(0x2E3338), 0.035f);
    QImage& image = sheet.image;
    fillTiled(image, QRect(0, 0, 60, 60), tile);
    // A 61 x 61 box whose four 30-pixel corners are cut at 60 and 91 each way.
    auto framedBox = [&](const QRect& area, bool top, bool bottom, bool left, bool right) {
        fillTiled(image, area, tile);
        QPainter p(&image);
        const QColor outline = toColor(rgb(0x0C0E10)), brass = toColor(kBrass), light = toColor(kBevelLight);
        const QRect r = area;
        // A 3-pixel rim: the dark outline, brass, a light line inside.
        for (int i = 0; i < 3; ++i) {
            p.setPen(i == 0 ? outline : i == 1 ? brass : light);
            if (top)
                p.drawLine(r.left() + (left ? i : 0), r.top() + i, r.right() - (right ? i : 0), r.top() + i);
            if (bottom)
                p.drawLine(r.left() + (left ? i : 0), r.bottom() - i, r.right() - (right ? i : 0), r.bottom() - i);
            if (left)
                p.drawLine(r.left() + i, r.top() + (top ? i : 0), r.left() + i, r.bottom() - (bottom ? i : 0));
            if (right)
                p.drawLine(r.right() - i, r.top() + (top ? i : 0), r.right() - i, r.bottom() - (bottom ? i : 0));
        }
    };
    framedBox(QRect(60, 0, 61, 61), true, true, true, true);
    framedBox(QRect(120, 0, 30, 30), true, false, false, false);
    framedBox(QRect(120, 31, 30, 30), false, true, false, false);
    framedBox(QRect(151, 0, 30, 30), false, false, false, true);
    framedBox(QRect(151, 31, 30, 30), false, false, true, false);
    image.setPixel(151, 62, toArgb(rgb(0x8A6A30)));
    // Vertical tabs, 26 wide: top cap 8 high, a middle that repeats, bottom cap 9 high; the
    // columns 19 … 25 shade toward the page, as they are repeated as a strip.
    for (const bool selected : {false, true}) {
        const int top = selected ? 171 : 61, bottom = selected ? 272 : 162;
        const QRect tab(0, top, 26, bottom + 9 - top);
        columnShaded(image, tab, selected ? rgb(0x4A5058) : rgb(0x30353A), 0.25f);
        QPainter p(&image);
        p.setPen(toColor(rgb(0x0C0E10)));
        p.drawLine(0, top + 2, 0, bottom + 6);
        p.drawLine(2, top, 25, top);
        p.drawLine(2, bottom + 8, 25, bottom + 8);
        p.setPen(toColor(selected ? kBrass : kBevelLight));
        p.drawLine(1, top + 2, 1, bottom + 6);
        p.drawLine(2, top + 1, 25, top + 1);
        p.setPen(toColor(kBevelDark));
        p.drawLine(2, bottom + 7, 25, bottom + 7);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        for (int k = 0; k < 2; ++k) {
            p.fillRect(0, top + k, 2 - k, 1, Qt::transparent);
            p.fillRect(0, bottom + 8 - k, 2 - k, 1, Qt::transparent);
        }
    }
}

// Health pies: row 1 holds the pies by how full they are, row 0 stays empty. Columns 1 … 9 run
// from 95 % down to 15 %, column 0 is about 5 %, 10 full, 11 … 14 full with an outer arc for
// 110 … 149 %, 15 full with the whole ring; red when empty, green when full.
double pieFraction(int column)
{
    if (column == 0)
        return 0.05;
    if (column <= 9)
        return 1.05 - column * 0.1;
    return 1.0 + std::min(column - 10, 5) * 0.1;  // 15 stands for the whole ring
}

void healthPies(ArtSheet& sheet)
{
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int column = 0; column < 16; ++column) {
        const QRectF cell = sheet.cell(column, 1);
        const QPointF c = cell.center() + QPointF(0.5, 0.5);
        const double r = 10.5, fraction = pieFraction(column);
        const Rgb colour = fraction < 0.5 ? mix(rgb(0xC83C2C), rgb(0xD8B040), float(fraction * 2))
                                          : mix(rgb(0xD8B040), rgb(0x4CB040), float(std::min(1.0, fraction * 2 - 1)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawEllipse(c + QPointF(1, 1), r + 1, r + 1);
        p.setBrush(toColor(rgb(0x1E2226)));
        p.drawEllipse(c, r + 1, r + 1);
        QLinearGradient shade(c - QPointF(r, r), c + QPointF(r, r));
        shade.setColorAt(0, toColor(lighten(colour, 0.3f)));
        shade.setColorAt(1, toColor(lighten(colour, -0.35f)));
        p.setBrush(shade);
        const QRectF disc(c.x() - r, c.y() - r, 2 * r, 2 * r);
        if (fraction >= 1.0)
            p.drawEllipse(disc);
        else
            p.drawPie(disc, 90 * 16, -int(std::lround(std::min(fraction, 1.0) * 360 * 16)));
        if (fraction > 1.0) {
            // The part above full as an arc outside the pie.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(toColor(rgb(0x8CE070)), 2.2, Qt::SolidLine, Qt::FlatCap));
            const double outer = r + 3;
            p.drawArc(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), 90 * 16,
                      -int(std::lround(std::min(fraction - 1.0, 0.5) * 2 * 360 * 16)));
        }
        p.setPen(QPen(toColor(rgb(0x0C0E10), 0.9f), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disc);
    }
}

// Eight 16 x 16 arrows, north first and then clockwise.
void arrows(ArtSheet& sheet)
{
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPolygonF arrow({QPointF(0, -6.5), QPointF(5.5, 0), QPointF(2, 0), QPointF(2, 6), QPointF(-2, 6), QPointF(-2, 0), QPointF(-5.5, 0)});
    for (int k = 0; k < 8; ++k) {
        const QRectF cell = sheet.cell(k, 0);
        p.save();
        p.translate(cell.center());
        p.rotate(45.0 * k);
        p.setPen(QPen(toColor(rgb(0x1A140A)), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        QLinearGradient brass(-6, -6, 6, 6);
        brass.setColorAt(0, toColor(rgb(0xF4DC98)));
        brass.setColorAt(1, toColor(rgb(0x9C7430)));
        p.setBrush(brass);
        p.drawPolygon(arrow);
        p.restore();
    }
}

// Cooperation marks by level (free, limited, poor: whole chain, one link, a broken link) down the
// left column and the brass commitment frame beside them; the "h_" sheet is the same at double size.
void combatViewStuff(ArtSheet& sheet)
{
    const double k = sheet.image.width() / 47.0;
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(k, k);
    const Rgb colours[3] = {rgb(0x5CC050), rgb(0xE0B040), rgb(0xD04A38)};
    for (int level = 0; level < 3; ++level) {
        const double top = 24.0 * level;
        p.setBrush(Qt::NoBrush);
        for (int link = 0; link < 2; ++link) {
            if (level == 1 && link == 1)
                continue;
            const QRectF ring(3.5, top + 3 + link * 9, 7, 10);
            for (const auto& [colour, width, offset] :
                 {std::tuple{QColor(0, 0, 0, 170), 3.2, 0.6}, std::tuple{toColor(colours[level]), 2.2, 0.0}}) {
                p.setPen(QPen(colour, width));
                if (level == 2 && link == 1)
                    p.drawArc(ring.translated(offset + 1.5, offset + 1), 200 * 16, 220 * 16);  // the broken half
                else
                    p.drawEllipse(ring.translated(offset, offset));
            }
        }
    }
    p.setPen(Qt::NoPen);
    QPainterPath frame;
    frame.addRect(QRectF(14, 0, 33, 33));
    frame.addRect(QRectF(17, 3, 27, 27));
    frame.setFillRule(Qt::OddEvenFill);
    QLinearGradient brass(14, 0, 47, 33);
    brass.setColorAt(0, toColor(rgb(0xF4DC98)));
    brass.setColorAt(1, toColor(rgb(0x8A6428)));
    p.fillPath(frame, brass);
    p.setPen(QPen(toColor(rgb(0x2A1E0C)), 1 / k));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(14, 0, 33, 33).adjusted(0.5 / k, 0.5 / k, -0.5 / k, -0.5 / k));
}

// A brass pointer 10 x 10 aimed left at the map row where a weather zone ends: dark outline,
// clear corners.
void zoneMarker(ArtSheet& sheet)
{
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPolygonF wedge(
        {QPointF(0.8, 5), QPointF(4.4, 1.4), QPointF(8.4, 1.4), QPointF(8.4, 8.6), QPointF(4.4, 8.6)});
    QLinearGradient brass(0, 0, 10, 10);
    brass.setColorAt(0, toColor(rgb(0xF4DC98)));
    brass.setColorAt(1, toColor(rgb(0xB07A28)));
    p.setBrush(brass);
    p.setPen(QPen(toColor(rgb(0x1A140A)), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(wedge);
}

constexpr UiRecipe kRecipes[] = {
    {"neutralframe256", neutralFrames},
    {"blackframe256", blackFrames},
    {"textButtons", textButtons},
    {"widebuttons", stateRow},
    {"widetextbuttons", stateRow},
    {"doublewidetextbuttons", stateRow},
    {"checkBoxSmall", checkBoxes},
    {"checkBoxLarge", checkBoxes},
    {"scrollbar", scrollBar},
    {"tabs", tabs},
    {"screws", screws},
    {"boxes", boxes},
    {"healthpies", healthPies},
    {"arrows", arrows},
    {"weatherZoneMarker", zoneMarker},
    {"combatviewstuff", combatViewStuff},
    {"h_combatviewstuff", combatViewStuff},
};

}  // namespace

void drawFrames(ArtSheet& sheet) { drawByRecipe(sheet, kRecipes); }

namespace {

// Pieces by column and row: the corners, the edges and the middle; the edges and the middle repeat.
using SlicePieces = std::array<std::array<QRect, 3>, 3>;

void drawSliced(QPainter& p, const QImage& sheet, const SlicePieces& pieces, const QRect& target)
{
    const int right = pieces[2][0].width(), bottom = pieces[0][2].height();
    for (int y = target.top(), row = 0; y <= target.bottom(); row = row == 0 ? 1 : row) {
        if (y > target.bottom() - bottom)
            row = 2;
        const int rowHeight = row == 2 ? bottom : std::min(pieces[0][row].height(), target.bottom() - bottom + 1 - y);
        for (int x = target.left(), column = 0; x <= target.right(); column = column == 0 ? 1 : column) {
            if (x > target.right() - right)
                column = 2;
            const QRect piece = pieces[column][row];
            const int w = column == 2 ? right : std::min(piece.width(), target.right() - right + 1 - x);
            p.drawImage(QPoint(x, y), sheet, QRect(piece.topLeft(), QSize(w, rowHeight)));
            x += w;
        }
        y += rowHeight;
    }
}

// A frame of 4-pixel edges between 5 x 5 corners, corners last, as the boxes draw it.
void drawCutFrame(QPainter& p, const QImage& sheet, int top, const QRect& r)
{
    for (int at = r.left() + 4; at < r.right() - 3; at += 88) {
        const int w = std::min(r.right() - 3 - at, 88);
        p.drawImage(QPoint(at, r.top()), sheet, QRect(5, top, w, 4));
        p.drawImage(QPoint(at, r.bottom() - 3), sheet, QRect(5, top + 51, w, 4));
    }
    for (int at = r.top() + 4; at < r.bottom() - 3; at += 46) {
        const int h = std::min(r.bottom() - 3 - at, 46);
        p.drawImage(QPoint(r.left(), at), sheet, QRect(0, top + 4, 4, h));
        p.drawImage(QPoint(r.right() - 3, at), sheet, QRect(94, top + 4, 4, h));
    }
    p.drawImage(r.topLeft(), sheet, QRect(0, top, 5, 5));
    p.drawImage(QPoint(r.right() - 4, r.top()), sheet, QRect(94, top, 5, 5));
    p.drawImage(QPoint(r.left(), r.bottom() - 4), sheet, QRect(0, top + 51, 5, 5));
    p.drawImage(QPoint(r.right() - 4, r.bottom() - 4), sheet, QRect(94, top + 51, 5, 5));
}

}  // namespace

void writePlateReview(const std::string& pictureFolder, const std::string& reviewFolder)
{
    // The frames, plates, boxes, tabs and a scroll bar put together from their pieces at sizes
    // the dialogs use, over the inner plaque, twice their size so a seam shows.
    const auto load = [&](const char* name) {
        return QImage(QString::fromStdString(pictureFolder + "/" + name)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage neutral = load("neutralframe256.png"), black = load("blackframe256.png"), plates = load("textButtons.png"),
                 boxSheet = load("boxes.png"), tabSheet = load("tabs.png"), bar = load("scrollbar.png"),
                 plaque = load("innerPlaque.png");
    for (const QImage* image : {&neutral, &black, &plates, &boxSheet, &tabSheet, &bar, &plaque})
        if (image->isNull())
            return;  // a partial run without them
    QImage page(700, 340, QImage::Format_ARGB32_Premultiplied);
    fillTiled(page, page.rect(), plaque);
    QPainter p(&page);
    // Box frames 200 x 120: styles A and B, neutral and black (the black one round a black fill).
    for (int i = 0; i < 4; ++i) {
        const QRect box(10 + (i % 2) * 210, 10 + (i / 2) * 130, 200, 120);
        if (i >= 2)
            p.fillRect(box.adjusted(4, 4, -4, -4), Qt::black);
        drawCutFrame(p, i < 2 ? neutral : black, (i % 2) * 55, box);
    }
    // Caption plates: the raised, brass-lit and sunken variants, 15 and 40 high.
    constexpr int kPlateColumns[3] = {0, 20, 50};
    for (int v = 0; v < 3; ++v) {
        const int top = v == 0 ? 0 : v == 1 ? 34 : 110;
        SlicePieces pieces;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                pieces[c][r] = QRect(kPlateColumns[c], top + r * 11, 10, 10);
        drawSliced(p, plates, pieces, QRect(430, 10 + v * 25, 200, 15));
        drawSliced(p, plates, pieces, QRect(430, 90 + v * 50, 120, 40));
    }
    // The large box 200 x 60 round its seamless middle.
    const SlicePieces large{{{QRect(60, 0, 30, 30), QRect(151, 31, 30, 30), QRect(60, 31, 30, 30)},
                             {QRect(120, 0, 30, 30), QRect(0, 0, 60, 60), QRect(120, 31, 30, 30)},
                             {QRect(91, 0, 30, 30), QRect(151, 0, 30, 30), QRect(91, 31, 30, 30)}}};
    drawSliced(p, boxSheet, large, QRect(10, 270, 200, 60));
    // Tabs 60 and 150 wide, selected and not: caps of 9 and 8 round the 14-pixel body.
    constexpr int kTabX[4] = {220, 290, 360, 520};
    for (int i = 0; i < 4; ++i) {
        const int left = i % 2 == 0 ? 0 : 110;
        SlicePieces pieces;
        for (int r = 0; r < 3; ++r) {
            pieces[0][r] = QRect(left, 0, 9, 30);
            pieces[1][r] = QRect(left + 9, 0, 14, 30);
            pieces[2][r] = QRect(left + 101, 0, 8, 30);
        }
        drawSliced(p, tabSheet, pieces, QRect(kTabX[i], 270, i < 2 ? 60 : 150, 30));
    }
    // A scroll bar 18 x 150: arrows, the track repeated, a thumb of 40 in it.
    const QRect track(660, 10, 18, 150);
    p.drawImage(track.topLeft(), bar, QRect(0, 0, 18, 18));
    for (int y = track.top() + 18; y < track.bottom() - 17; y += 16)
        p.drawImage(QPoint(track.left(), y), bar, QRect(19, 21, 18, std::min(16, track.bottom() - 17 - y)));
    p.drawImage(QPoint(track.left(), track.bottom() - 17), bar, QRect(0, 38, 18, 18));
    p.drawImage(QPoint(track.left(), 60), bar, QRect(0, 19, 18, 6));
    for (int y = 66; y < 94; y += 6)
        p.drawImage(QPoint(track.left(), y), bar, QRect(0, 26, 18, 6));
    p.drawImage(QPoint(track.left(), 94), bar, QRect(0, 33, 18, 6));
    p.end();
    std::filesystem::create_directories(reviewFolder);
    writeFileAtomically(reviewFolder + "/plates.png", encodeQuickPng(page.scaled(page.size() * 2)));
}
