// The unit view pictures: the 12-pixel symbols of "unitview", the 40-pixel badges of
// "unitviewNew" (and its 20-pixel copy) with the condition gauge and the progress pips, and the
// scenario editor's palette items on a hex of open ground.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

#include "art_families.h"
#include "graphics/unit_view_cells.h"
#include "icon_paths.h"
#include "ui_skin.h"

namespace {

constexpr Rgb kIconLight = rgb(0xE6DCC4);
constexpr Rgb kOutline = rgb(0x0C0E10);

// A picture of `key` filling `box`, light with a dark edge and a drop shadow, as on the buttons.
void drawIcon(QPainter& p, const QRectF& box, std::string_view key, Rgb colour = kIconLight, double inset = 0.1)
{
    const QPainterPath path = iconPath(key);
    const double scale = box.width() / 50.0 * (1 + 2 * inset);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(box);
    p.translate(box.center());
    p.scale(scale, scale);
    p.translate(-25, -25);
    if (box.width() < 20) {
        // Small: no shadow, a dark halo a pixel wide round a crisp light shape.
        p.fillPath(stroked(path, 2 / scale, Qt::RoundCap), toColor(kOutline, 0.85f));
        p.fillPath(path, toColor(colour));
        p.restore();
        return;
    }
    p.fillPath(path.translated(1 / scale * 1.2, 1 / scale * 1.2), QColor(0, 0, 0, 150));
    p.setPen(QPen(toColor(kOutline, 0.9f), std::max(1.0, 0.9 / scale)));
    p.setBrush(toColor(colour));
    p.drawPath(path);
    p.restore();
}

// The dark round badge behind each unit view picture, with a brass rim.
void drawBadge(QPainter& p, const QRectF& cell)
{
    const QRectF disc = cell.adjusted(cell.width() * 0.05, cell.height() * 0.05, -cell.width() * 0.05, -cell.height() * 0.05);
    QRadialGradient g(disc.center() - QPointF(disc.width() * 0.2, disc.height() * 0.2), disc.width() * 0.75);
    g.setColorAt(0, toColor(rgb(0x4A5058)));
    g.setColorAt(1, toColor(rgb(0x1E2226)));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(toColor(kOutline), std::max(1.0, cell.width() / 30)));
    p.setBrush(g);
    p.drawEllipse(disc);
    p.setBrush(Qt::NoBrush);
    QLinearGradient rim(disc.topLeft(), disc.bottomRight());
    rim.setColorAt(0, toColor(rgb(0xF0D48C)));
    rim.setColorAt(0.5, toColor(kBrass));
    rim.setColorAt(1, toColor(rgb(0x7A5A28)));
    const double w = std::max(1.0, cell.width() / 20);
    p.setPen(QPen(QBrush(rim), w));
    p.drawEllipse(disc.adjusted(w, w, -w, -w));
    p.restore();
}

// The condition gauge: six segments filled from the left, fewer and redder as it worsens; the
// hidden condition a question mark.
void drawCondition(QPainter& p, const QRectF& cell, int level)
{
    drawBadge(p, cell);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double k = cell.width() / 40.0;
    if (level == kUnitViewConditionLevels - 1) {
        p.translate(cell.topLeft());
        p.scale(k, k);
        const QPainterPath mark = letteringPath("?", 22, true, {20, 20});
        p.fillPath(mark.translated(1, 1), QColor(0, 0, 0, 150));
        p.fillPath(mark, toColor(rgb(0x9A9EA4)));
        p.restore();
        return;
    }
    static constexpr Rgb kLevels[6] = {rgb(0x4CB050), rgb(0x8CC040), rgb(0xD8C83C), rgb(0xE89A30), rgb(0xDC6A2C), rgb(0xC83A32)};
    const int filled = 6 - level;
    for (int s = 0; s < 6; ++s) {
        const QRectF seg(cell.left() + (8 + s * 4.2) * k, cell.top() + (26 - s * 2.4) * k, 3.2 * k, (6 + s * 2.4) * k);
        p.fillRect(seg.translated(0.7 * k, 0.7 * k), QColor(0, 0, 0, 120));
        p.fillRect(seg, s < filled ? toColor(kLevels[level]) : toColor(rgb(0x3A3F45)));
    }
    p.restore();
}

void drawPip(QPainter& p, QPointF centre, double size, int kind)
{
    // 0 empty (a dark socket), 1 filled (a lit brass dot), 2 highlight (lit with a bright ring).
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double r = size / 2 - 0.5;
    p.setPen(QPen(toColor(kOutline), 1));
    QRadialGradient g(centre - QPointF(r * 0.35, r * 0.35), r * 1.3);
    if (kind == 0) {
        g.setColorAt(0, toColor(rgb(0x2A2E33)));
        g.setColorAt(1, toColor(rgb(0x4A5058)));
    } else {
        g.setColorAt(0, toColor(rgb(0xFBE7A8)));
        g.setColorAt(1, toColor(rgb(0xA07A34)));
    }
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
    if (kind == 2) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(toColor(rgb(0xFFF4D0)), 1.2));
        p.drawEllipse(centre, r - 1.2, r - 1.2);
    }
    p.restore();
}

void unitViewNew(ArtSheet& sheet)
{
    const double k = sheet.geometry.cell.width / double(kUnitViewCellSize);
    QPainter p(&sheet.image);
    static const char* const kPictures[25] = {"attack", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr, "rail", "air", "sea",
                                              "disembark", "helicopter", nullptr, nullptr, nullptr, nullptr, "proficiency",
                                              "readiness", "supply"};
    const char* const firstThree[3] = {"attack", "defence", "movement"};
    for (int index = 0; index < int(kUnitViewCells.size()); ++index) {
        const UnitViewCell c = kUnitViewCells[std::size_t(index)];
        const QRectF cell = sheet.cell(c.column, c.row);
        const int condition = index - kUnitViewFirstCondition;
        if (index < 3) {
            drawBadge(p, cell);
            drawIcon(p, cell.adjusted(6 * k, 6 * k, -6 * k, -6 * k), firstThree[index]);
        } else if (condition >= 0 && condition < kUnitViewConditionLevels) {
            drawCondition(p, cell, condition);
        } else if (kPictures[index]) {
            drawBadge(p, cell);
            drawIcon(p, cell.adjusted(6 * k, 6 * k, -6 * k, -6 * k), kPictures[index]);
        } else if (index != 21) {
            drawBadge(p, cell);  // plain, and the round display
        }
    }
    // The progress pips at the centres of column 5's first three cells (the filled one is also
    // picture 21).
    for (int kind = 0; kind < 3; ++kind)
        drawPip(p, QPointF((kUnitViewPipX + kUnitViewPipSize / 2.0) * k, (kUnitViewPipY[kind] + kUnitViewPipSize / 2.0) * k),
                kUnitViewPipSize * k, kind);
    // The cell no index reaches stays plain.
    drawBadge(p, sheet.cell(4, 3));
}

// The 12-pixel symbols: (column, row) of the 12-pixel grid and the picture.
void unitView(ArtSheet& sheet)
{
    struct Symbol {
        int column, row;
        const char* key;
    };
    static constexpr Symbol kSymbols[] = {{0, 0, "attack"}, {0, 1, "defence"}, {0, 2, "movement"}, {3, 0, "rail"},
                                          {3, 1, "air"},    {3, 2, "sea"},     {3, 3, "disembark"}, {4, 0, "helicopter"}};
    QPainter p(&sheet.image);
    for (const Symbol& s : kSymbols)
        drawIcon(p, sheet.cell(s.column, s.row), s.key, kIconLight, 0.0);
}

// The editor's special items on a hex of open ground, one per cell.
void editorItems(ArtSheet& sheet)
{
    const HexShape large = hexShapeFor(0);
    for (int item = 0; item < 8; ++item) {
        const QRect cell = sheet.cell(0, item);
        QPainter p(&sheet.image);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QPainterPath hex = hexPath(large, cell.topLeft());
        QLinearGradient ground(cell.topLeft(), cell.bottomRight());
        ground.setColorAt(0, toColor(lighten(rgb(0x7E9A55), 0.06f)));
        ground.setColorAt(1, toColor(lighten(rgb(0x7E9A55), -0.1f)));
        p.fillPath(hex, ground);
        const QRectF icon(cell.center().x() - 17, cell.center().y() - 17, 34, 34);
        auto draw = [&](const QPainterPath& path, Rgb colour) {
            p.save();
            p.translate(icon.topLeft());
            p.scale(icon.width() / 50, icon.height() / 50);
            p.fillPath(path.translated(1.5, 1.5), QColor(0, 0, 0, 110));
            p.setPen(QPen(toColor(kOutline, 0.85f), 1.4));
            p.setBrush(toColor(colour));
            p.drawPath(path);
            p.restore();
        };
        switch (item) {
        case 0: {  // a destroyed bridge: two spans broken in the middle over water
            p.fillPath(hex.intersected(QPainterPath([&] {
                           QPainterPath w;
                           w.addRect(QRectF(cell.left(), cell.center().y() - 5, cell.width(), 10));
                           return w;
                       }())),
                       toColor(rgb(0x4F8FB0)));
            QPainterPath spans = polygon({{6, 22}, {22, 22}, {25, 27}, {6, 27}}) + polygon({{28, 24}, {44, 22}, {44, 27}, {27, 29}});
            draw(spans, rgb(0x9A8E7C));
            break;
        }
        case 1: draw(iconPath("portsFixed") - [] { QPainterPath bar; bar.addRect(0, 36, 50, 6); return bar; }(), kIconLight); break;
        case 2: {  // an airfield: a runway with a plane over it
            QPainterPath runway;
            runway.addRect(QRectF(8, 30, 34, 7));
            draw(runway, rgb(0x5A5A5E));
            draw(iconPath("air").translated(0, -6), kIconLight);
            break;
        }
        case 3: draw(polygon({{8, 40}, {22, 12}, {28, 22}, {32, 17}, {44, 40}}), rgb(0x8A8070)); break;  // a peak
        case 4: {  // contaminated ground: a yellow disc with three dark blades
            QPainterPath ringPath;
            ringPath.addEllipse(QPointF(25, 25), 14, 14);
            draw(ringPath, rgb(0xE8C83C));
            QPainterPath blades;
            for (int b = 0; b < 3; ++b) {
                const double a = (-90 + b * 120) * M_PI / 180;
                QPainterPath blade;
                blade.moveTo(25, 25);
                blade.arcTo(QRectF(13, 13, 24, 24), -(a * 180 / M_PI) - 30, 60);
                blade.closeSubpath();
                blades += blade;
            }
            QPainterPath hub;
            hub.addEllipse(QPointF(25, 25), 4, 4);
            draw((blades - hub) + [] { QPainterPath d; d.addEllipse(QPointF(25, 25), 2.2, 2.2); return d; }(), rgb(0x2A2622));
            break;
        }
        case 5: {  // not playable: a dark hatched veil over the hex
            p.fillPath(hex, QColor(30, 32, 36, 190));
            p.setClipPath(hex);
            p.setPen(QPen(QColor(120, 124, 130, 160), 1.5));
            for (int x = -44; x < 51; x += 6)
                p.drawLine(QPointF(cell.left() + x, cell.bottom()), QPointF(cell.left() + x + 44, cell.top()));
            break;
        }
        case 6: {  // muddy: brown ground with puddles and ruts
            p.fillPath(hex, toColor(rgb(0x6A5238), 0.9f));
            p.setClipPath(hex);
            p.setPen(QPen(toColor(rgb(0x4E3C28)), 2));
            p.drawLine(QPointF(cell.left() + 6, cell.top() + 16), QPointF(cell.right() - 6, cell.top() + 12));
            p.drawLine(QPointF(cell.left() + 6, cell.top() + 30), QPointF(cell.right() - 6, cell.top() + 26));
            p.setPen(Qt::NoPen);
            p.setBrush(toColor(rgb(0x5C7E8A), 0.8f));
            p.drawEllipse(QPointF(cell.left() + 18, cell.top() + 21), 6, 3);
            p.drawEllipse(QPointF(cell.left() + 34, cell.top() + 33), 5, 2.5);
            break;
        }
        case 7: {  // snowy: white cover with blue shade and a few drifts
            p.fillPath(hex, toColor(rgb(0xE8ECF0)));
            p.setClipPath(hex);
            p.setPen(Qt::NoPen);
            p.setBrush(toColor(rgb(0xC8D4E0)));
            p.drawEllipse(QPointF(cell.left() + 16, cell.top() + 30), 12, 4);
            p.drawEllipse(QPointF(cell.left() + 36, cell.top() + 18), 10, 3.5);
            break;
        }
        }
        p.end();
        // A thin grid line round the hex, as on the map.
        QPainter edge(&sheet.image);
        edge.setRenderHint(QPainter::Antialiasing, true);
        edge.setPen(QPen(QColor(20, 24, 20, 110), 1));
        edge.drawPath(hex);
    }
}

constexpr UiRecipe kRecipes[] = {
    {"unitview", unitView},
    {"unitviewNew", unitViewNew},
    {"s_unitviewNew", unitViewNew},
    {"editor_items", editorItems},
};

}  // namespace

void drawUnitViews(ArtSheet& sheet) { drawByRecipe(sheet, kRecipes); }
