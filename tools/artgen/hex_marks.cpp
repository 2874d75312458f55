// Marks drawn over a whole hex: the grid outline, the two cursors, possession borders, supply
// sources and the pieces of a planned movement path.
#include <QPainter>

#include <cmath>

#include "art_families.h"

namespace {

constexpr Rgb kBlue = rgb(0x3A6FD0);
constexpr Rgb kRed = rgb(0xC83A32);
constexpr Rgb kInk = rgb(0x1E1C1A);

QPointF cornerF(const HexShape& s, int k, QPointF at) { return at + QPointF(s.corners[k][0], s.corners[k][1]); }

// A ring along the inside of the hex, lit from the north-west.
void drawBevelRing(QPainter& p, const HexShape& shape, QPointF at, double width, Rgb base)
{
    const double inset = width / 2 + 0.5;
    const HexPoint c = hexCentre(shape);
    const QPointF centre = at + QPointF(c.x, c.y);
    for (int k = 0; k < 6; ++k) {
        QPointF a = cornerF(shape, k, at), b = cornerF(shape, (k + 1) % 6, at);
        // Pull each corner toward the centre by the inset (in proportion, so the ring stays inside).
        auto pull = [&](QPointF v) {
            const QPointF d = centre - v;
            const double len = std::hypot(d.x(), d.y());
            return v + d * (inset / len);
        };
        a = pull(a);
        b = pull(b);
        // Sides facing the north-west light (NW, N, SW in part) are brighter.
        const double light[6] = {0.35, 0.1, -0.3, -0.4, -0.05, 0.3};
        QPen pen(toColor(lighten(base, float(light[k]))), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawLine(a, b);
    }
}

// The grid: each hex darkens its own edge pixels along its N, NE and NW sides; the S, SE and SW
// sides are the neighbours' N, NW and NE, so every side is drawn once and the line stays thin.
void drawOutline(ArtSheet& sheet)
{
    CellCanvas canvas(sheet, 0, 0);
    const HexShape& s = sheet.shape;
    const int width = sheet.viewMode == 5 ? 2 : 1;
    const QRgb ink = toArgb(kInk, 0.35f);
    for (int y = 0; y < s.rowHeight; ++y)
        for (int x = 0; x < s.boxWidth; ++x) {
            if (!hexOwnsPixel(s, x, y))
                continue;
            bool edge = false;
            for (int d = 1; d <= width && !edge; ++d) {
                edge = !hexOwnsPixel(s, x, y - d);
                if (2 * y < s.rowHeight)
                    edge = edge || !hexOwnsPixel(s, x - d, y) || !hexOwnsPixel(s, x + d, y);
            }
            if (edge)
                canvas.image.setPixel(x, y, ink);
        }
    canvas.finish(false);
}

void drawCursor(ArtSheet& sheet, Rgb metal)
{
    CellCanvas canvas(sheet, 0, 0);
    QPainter p(&canvas.image);
    p.setRenderHint(QPainter::Antialiasing);
    const double width = std::max(1.0, 4.0 * scaleX(sheet.shape));
    drawBevelRing(p, sheet.shape, {}, width, metal);
    p.end();
    canvas.finish();
}

void drawBorders(ArtSheet& sheet)
{
    const Rgb colours[3] = {kBlue, kRed, rgb(0x8A3C9A)};
    for (int column = 0; column < 3; ++column) {
        for (int side = 0; side < 6; ++side) {
            CellCanvas canvas(sheet, column, side);
            const QRect box = canvas.image.rect();
            QPainter p(&canvas.image);
            p.setRenderHint(QPainter::Antialiasing);
            const double width = std::max(1.0, 5.0 * scaleX(sheet.shape));
            const QPointF a = cornerF(sheet.shape, side, box.topLeft());
            const QPointF b = cornerF(sheet.shape, (side + 1) % 6, box.topLeft());
            QPen pen(toColor(colours[column], column == 2 ? 1.0f : 0.85f), width, Qt::SolidLine, Qt::FlatCap);
            if (column == 2)
                pen.setDashPattern({2.0, 1.5});
            p.setPen(pen);
            p.drawLine(a, b);  // half of it falls outside and is cut with the hex
            p.end();
            canvas.finish();
        }
    }
}

// A depot badge: a disc with a dark rim and a crate. Drawn hard-edged, as a BMP keeps no alpha.
void drawSupply(ArtSheet& sheet)
{
    const bool slanted = sheet.viewMode == 2 || sheet.viewMode == 3;
    for (int row = 0; row < 3; ++row) {
        CellCanvas canvas(sheet, 0, row);
        const QRect box = canvas.image.rect();
        QPainter p(&canvas.image);
        const double w = sheet.shape.boxWidth, h = sheet.shape.rowHeight;
        const double cx = box.x() + (slanted ? w / 4 : w / 2);
        const double cy = box.y() + h / 2;
        const double radius = std::max(1.5, std::min(slanted ? w / 4 : w / 2, h / 2) * 0.42);
        const double rim = sheet.viewMode == 5 ? 2.0 : radius > 5 ? 1.0 : 0.0;
        const QRectF disc(cx - radius, cy - radius, 2 * radius, 2 * radius);
        p.setPen(Qt::NoPen);
        p.setBrush(toColor(rgb(0x2A2622)));
        p.drawEllipse(disc);
        const QRectF inner = disc.adjusted(rim, rim, -rim, -rim);
        if (row < 2) {
            p.setBrush(toColor(row == 0 ? kBlue : kRed));
            p.drawEllipse(inner);
        } else {
            p.setBrush(toColor(kBlue));
            p.drawPie(inner, 90 * 16, 180 * 16);
            p.setBrush(toColor(kRed));
            p.drawPie(inner, 270 * 16, 180 * 16);
        }
        if (radius >= 4) {
            const double s = radius * 0.5;
            p.setBrush(toColor(rgb(0xE8D8A8)));
            p.drawRect(QRectF(cx - s, cy - s * 0.8, 2 * s, 1.6 * s));
            p.setBrush(toColor(rgb(0x7A5C38)));
            p.drawRect(QRectF(cx - s, cy - s * 0.1, 2 * s, std::max(1.0, s * 0.25)));
        }
        p.end();
        canvas.finish(false);
    }
}

void drawArrowHead(QPainter& p, QPointF centre, QPointF tip, double width)
{
    const QPointF d = tip - centre;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    QPolygonF head;
    head << tip << tip - u * width * 2.2 + n * width * 1.5 << tip - u * width * 2.2 - n * width * 1.5;
    p.drawLine(centre, tip - u * width * 1.5);
    p.drawPolygon(head);
}

void drawMovementArrows(ArtSheet& sheet)
{
    const Rgb yellow = rgb(0xF2D03A);
    const double width = std::max(1.0, 5.0 * scaleX(sheet.shape));
    for (int mask = 1; mask <= 64; ++mask) {
        const int column = (mask - 1) / 8, row = (mask - 1) % 8;
        CellCanvas canvas(sheet, column, row);
        const QRect box = canvas.image.rect();
        QPainter p(&canvas.image);
        p.setRenderHint(QPainter::Antialiasing);
        const HexPoint c = hexCentre(sheet.shape);
        const QPointF centre = QPointF(box.topLeft()) + QPointF(c.x, c.y);
        // Two passes: the dark edge, then the yellow line over it.
        for (int pass = 0; pass < 2; ++pass) {
            const double w = pass == 0 ? width + std::max(1.0, width * 0.6) : width;
            const QColor colour = pass == 0 ? toColor(rgb(0x3A2E10), 0.85f) : toColor(yellow);
            p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(colour);
            if (column == 3 && row <= 5) {
                const int side = row;  // N, NE, SE, S, SW, NW
                const HexPoint m = hexSideMidpoint(sheet.shape, side);
                const QPointF tip = QPointF(box.topLeft()) + QPointF(m.x, m.y);
                drawArrowHead(p, centre + (tip - centre) * -0.2, centre + (tip - centre) * 0.8, w * 0.8);
            } else if (column == 3 && row == 6) {
                const double r = std::max(1.5, 7.0 * scaleX(sheet.shape));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(centre, r, r * sheet.shape.rowHeight / sheet.shape.boxWidth * 1.15);
                p.drawLine(centre + QPointF(-r * 0.6, -r * 0.6), centre + QPointF(r * 0.6, r * 0.6));
            } else if (mask == 64) {
                p.drawPoint(centre);
            } else {
                p.setBrush(Qt::NoBrush);
                p.drawPath(edgePath(sheet.shape, mask, box.topLeft(), 2 * w));
            }
        }
        p.end();
        canvas.finish();
    }
}

}  // namespace

void drawHexMarks(ArtSheet& sheet)
{
    const std::string_view name = sheet.layout.baseName;
    if (name == "hexoutline")
        drawOutline(sheet);
    else if (name == "brass_cursor")
        drawCursor(sheet, rgb(0xC89B3C));
    else if (name == "steel_cursor")
        drawCursor(sheet, rgb(0x8FA4B8));
    else if (name == "borders")
        drawBorders(sheet);
    else if (name == "supply")
        drawSupply(sheet);
    else if (name == "movement_arrows")
        drawMovementArrows(sheet);
    else
        throw ArtError(sheet.fileName + ": not a hex mark");
}
