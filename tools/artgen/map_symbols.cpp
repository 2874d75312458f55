// Symbols and counter parts: place symbols beside map labels, arrowheads, digits, the movement
// state bars and the soft shadow under a counter.
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "art_families.h"
#include "digit_glyphs.h"

namespace {

// Paints small symbol sheets straight into the sheet's image. drawMapSymbols chooses one drawer by
// the layout's base name and throws ArtError for a name it doesn't know; the drawer then asks the
// sheet for its cell boxes and sizes its shapes from them, so one set of proportions serves
// different cell sizes. Shapes go through a QPainter local to the drawer, while digits and the
// shadow are written to the image without one. This dark ink is shared by the outlines, symbols
// and digit borders.
constexpr Rgb kInk = rgb(0x24201C);

// The ten place symbols on a light disc: capital, city, port, airfield, bridge, fort, monument,
// mine, oil, factory.
void drawPlaceSymbol(ArtSheet& sheet, int which)
{
    // Just the width of the box is used; positions are measured from the picture's top left
    // corner, where this cell is taken to begin.
    const QRect box = sheet.cell(0, 0);
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = box.width();
    const QPointF c(s / 2, s / 2);
    if (s <= 3) {
        // Three pixels: a coloured dot is all there is room for.
        const Rgb colours[10] = {rgb(0xC8A030), rgb(0xA85A48), rgb(0x3A6FD0), rgb(0x5A5A5E), rgb(0x8A7A60),
                                 rgb(0x5E564A), rgb(0xB0A890), rgb(0x6A5238), rgb(0x2A2622), rgb(0x7A4A3A)};
        p.setPen(Qt::NoPen);
        // `which` must be 0 to 9 here, as it indexes the ten colours directly.
        p.setBrush(toColor(colours[which]));
        p.drawEllipse(c, 1.4, 1.4);
        return;
    }
    p.setPen(QPen(toColor(kInk), std::max(0.6, s / 14)));
    p.setBrush(toColor(rgb(0xF2ECDA)));
    p.drawEllipse(c, s / 2 - 0.6, s / 2 - 0.6);
    // Symbols are laid out on a grid of 11 units across the disc, measured from its centre with y
    // downwards. In a 22-pixel cell a unit is 2 pixels, so pt(-3, 3) lies 6 pixels left and 6
    // below.
    const double u = s / 11.0;
    // Ink pen and ink fill are the starting state for the cases below; those that want open shapes
    // or other colours change it before they draw.
    p.setPen(QPen(toColor(kInk), std::max(0.7, u * 0.9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(toColor(kInk));
    auto pt = [&](double x, double y) { return c + QPointF(x * u, y * u); };
    switch (which) {
    case 0: {  // capital: a star
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Starts at the top (-90 degrees) and advances 36 degrees per corner, alternating
            // outer and inner radius, so ten corners make five points.
            const double a = -1.5708 + i * 0.6283, r = (i % 2 ? 1.5 : 3.6) * u;
            star << c + QPointF(std::cos(a) * r, std::sin(a) * r);
        }
        p.setBrush(toColor(rgb(0xC89B3C)));
        p.setPen(QPen(toColor(kInk), std::max(0.5, u * 0.5)));
        p.drawPolygon(star);
        break;
    }
    // The tower reaches half a unit into the block below it, so no seam shows between the two.
    case 1: p.drawRect(QRectF(pt(-2.5, -1), QSizeF(5 * u, 3.5 * u))); p.drawRect(QRectF(pt(-1, -3.5), QSizeF(2 * u, 3 * u))); break;
    case 2:  // port: an anchor
        p.setBrush(Qt::NoBrush);
        p.drawLine(pt(0, -3.5), pt(0, 3));
        p.drawLine(pt(-2, -2), pt(2, -2));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock; 200 to 340
        // degrees passes through the bottom and gives the anchor's upturned arms.
        p.drawArc(QRectF(pt(-3, -1), QSizeF(6 * u, 4.5 * u)), 200 * 16, 140 * 16);
        break;
    case 3: {  // airfield: a plane
        p.drawLine(pt(0, -3.5), pt(0, 3.5));
        p.drawLine(pt(-3.5, -0.5), pt(3.5, -0.5));
        p.drawLine(pt(-1.5, 3), pt(1.5, 3));
        break;
    }
    case 4:  // bridge: a span over water
        p.setBrush(Qt::NoBrush);
        // The upper half of an ellipse whose top is at y = -1, so the arch just touches the deck
        // line drawn next.
        p.drawArc(QRectF(pt(-3.5, -1), QSizeF(7 * u, 5 * u)), 0, 180 * 16);
        p.drawLine(pt(-3.8, -1 + 0.0), pt(3.8, -1));
        p.setPen(QPen(toColor(rgb(0x3A6FD0)), std::max(0.6, u * 0.7)));
        p.drawLine(pt(-3, 2.8), pt(3, 2.8));
        break;
    case 5: {  // fort: a bastion
        QPolygonF f;
        f << pt(-3, 3) << pt(-3, -1.5) << pt(-1.5, -1.5) << pt(-1.5, -3) << pt(1.5, -3) << pt(1.5, -1.5) << pt(3, -1.5)
          << pt(3, 3);
        p.drawPolygon(f);
        break;
    }
    case 6:  // monument: an obelisk
        p.drawPolygon(QPolygonF({pt(0, -4), pt(1.2, -2.5), pt(1.3, 2.5), pt(-1.3, 2.5), pt(-1.2, -2.5)}));
        p.drawRect(QRectF(pt(-2.4, 2.5), QSizeF(4.8 * u, 1 * u)));
        break;
    case 7:  // mine: crossed hammers
        p.drawLine(pt(-3, 3), pt(3, -3));
        p.drawLine(pt(3, 3), pt(-3, -3));
        p.drawLine(pt(1.5, -3.8), pt(3.8, -1.5));
        p.drawLine(pt(-1.5, -3.8), pt(-3.8, -1.5));
        break;
    case 8:  // oil: a derrick
        p.setBrush(Qt::NoBrush);
        p.drawLine(pt(-2.5, 3.5), pt(0, -3.5));
        p.drawLine(pt(2.5, 3.5), pt(0, -3.5));
        p.drawLine(pt(-1.6, 1), pt(1.6, 1));
        p.drawLine(pt(-3, 3.5), pt(3, 3.5));
        break;
    // Takes 9, and would take any other number without a case of its own.
    default: {  // factory: saw-tooth roof and a chimney
        QPolygonF f;
        f << pt(-3.5, 3) << pt(-3.5, -0.5) << pt(-1.5, -2) << pt(-1.5, -0.5) << pt(0.5, -2) << pt(0.5, -0.5)
          << pt(2, -0.5) << pt(2, -4) << pt(3.3, -4) << pt(3.3, 3);
        p.drawPolygon(f);
        break;
    }
    }
}

void drawArrowheads(ArtSheet& sheet)
{
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < 8; ++row) {
        const QRect box = sheet.cell(0, row);
        const double s = box.width();
        // Saved and restored per row, because translate and rotate add to the current transform
        // and would otherwise pile up from one arrow to the next.
        p.save();
        p.translate(box.x() + s / 2, box.y() + s / 2);
        p.rotate(row * 45.0);  // N, NE, E, SE, S, SW, W, NW
        QPolygonF head;
        // Drawn pointing up about the origin. The rear corners are hypot(0.4, 0.3) = 0.5 of the
        // cell from the centre, the farthest of the four, so the head keeps within a half-cell
        // radius at each angle.
        head << QPointF(0, -s * 0.45) << QPointF(s * 0.4, s * 0.3) << QPointF(0, s * 0.1) << QPointF(-s * 0.4, s * 0.3);
        p.setPen(QPen(toColor(kInk), std::max(0.6, s / 16)));
        p.setBrush(toColor(rgb(0xF2D03A)));
        p.drawPolygon(head);
        p.restore();
    }
}

void drawNumbers(ArtSheet& sheet)
{
    // Glyphs are enlarged by whole steps, which keeps their pixels square.
    const int scale = sheet.geometry.cell.width >= 12 ? 2 : 1;
    for (int digit = 0; digit < 10; ++digit) {
        const QRect box = sheet.cell(digit, 0);
        const int x = box.x() + (box.width() - kDigitGlyphWidth * scale) / 2;
        const int y = box.y() + (box.height() - kDigitGlyphHeight * scale) / 2;
        // A dark outline round light digits, readable on any ground.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    drawDigit(sheet.image, x + dx, y + dy, digit, scale, toArgb(kInk, 0.85f));
        // Drawn last, over the eight shifted dark copies, so that just their one-pixel rim remains
        // visible.
        drawDigit(sheet.image, x, y, digit, scale, toArgb(rgb(0xF6F0DC)));
    }
}

void drawPips(ArtSheet& sheet)
{
    const Rgb colours[4] = {rgb(0x4CA848), rgb(0xE0A028), rgb(0x8C8C88), rgb(0x3A6FD0)};
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const QRectF box = sheet.cell(i, 0);
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, toColor(lighten(colours[i], 0.3f)));
        g.setColorAt(1, toColor(lighten(colours[i], -0.25f)));
        // In bars under six pixels high an outline would take up too much of the colour, so it is
        // left off.
        p.setPen(box.height() >= 6 ? QPen(toColor(kInk, 0.8f), 1) : Qt::NoPen);
        p.setBrush(g);
        // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps its
        // straight sides sharp and inside the cell.
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 3, box.height() / 3);
    }
}

void drawCounterShadow(ArtSheet& sheet)
{
    const QRect box = sheet.cell(0, 0);
    const int s = box.width();
    const double counter = s * 31.0 / 35.0;  // the counter covers the top left
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // Distance outside the counter square moved right and down by a tenth.
            const double off = s * 0.09;
            // Zero inside the shifted square, otherwise the distance to its nearer side. For s =
            // 35 the counter is 31 wide and the square runs from 3.15 to 33.15, so x = 34 gives
            // 0.85.
            const double dx = std::max(0.0, std::max(off - x, x - (counter + off - 1)));
            const double dy = std::max(0.0, std::max(off - y, y - (counter + off - 1)));
            const bool underCounter = x < counter && y < counter;
            const double d = std::hypot(dx, dy);
            const double spread = s * 0.08;
            // Full shadow has alpha 0.45 and fades to nothing over `spread`. In the same example
            // spread is 2.8, and with dy = 0 the alpha is (1 - 0.85 / 2.8) * 0.45, about 0.31.
            // Pixels beneath the counter stay clear.
            const float a = underCounter ? 0.0f : float(std::max(0.0, 1.0 - d / spread)) * 0.45f;
            sheet.image.setPixel(box.x() + x, box.y() + y, toArgb(rgb(0x101010), a));
        }
}

}  // namespace

void drawMapSymbols(ArtSheet& sheet)
{
    const std::string_view name = sheet.layout.baseName;
    // The symbol's number is the last character of the name, so "mapOptional7" draws symbol 7; a
    // name with this prefix has to end in a digit.
    if (name.substr(0, 11) == "mapOptional")
        drawPlaceSymbol(sheet, name.back() - '0');
    else if (name == "arrowheads")
        drawArrowheads(sheet);
    else if (name == "numbers")
        drawNumbers(sheet);
    else if (name == "counterPips")
        drawPips(sheet);
    else if (name == "CounterBackgroundShadow")
        drawCounterShadow(sheet);
    else
        throw ArtError(sheet.fileName + ": not a symbol");
}
