// The large pictures of one hex's terrain (152 x 102) for the hex information panel and the
// combat dialogs, composed from the Huge terrain sheets: bases opaque, overlays fading out round
// their subject; and the bevelled frame round the Huge hex.
#include <QPainter>
#include <QRadialGradient>

#include <map>
#include <mutex>

#include "art_families.h"
#include "graphics/tile_cells.h"

namespace {

constexpr int kHuge = 5;

// A Huge sheet drawn in memory, once per run and shared by the pictures that use it.
const QImage& hugeSheet(std::string_view baseName)
{
    static std::mutex lock;
    static std::map<std::string, QImage, std::less<>> sheets;
    std::lock_guard guard(lock);
    const auto it = sheets.find(baseName);
    if (it != sheets.end())
        return it->second;
    const SheetLayout* layout = findSheetLayout(baseName);
    if (layout == nullptr)
        throw ArtError(std::string(baseName) + ": no such sheet for a terrain picture");
    ArtSheet sheet(*layout, kHuge);
    findArtFamily(layout->family)->draw(sheet);
    return sheets.emplace(std::string(baseName), sheet.image).first->second;
}

// Lays hexes over the picture as the map would: cell(column, row) names the sheet cell of each.
template <typename CellOf>
void layHexes(QPainter& p, const QImage& sheet, CellOf cellOf)
{
    const HexShape shape = hexShapeFor(kHuge);
    for (int column = -1; column <= 2; ++column)
        for (int row = -1; row <= 2; ++row) {
            const TileCell cell = cellOf(column, row);
            if (cell.column < 0)
                continue;
            const auto origin = hexBoxOrigin(shape, column, row);
            p.drawImage(QPoint(origin[0] - 26, origin[1] - 30), sheet,
                        QRect(cell.column * shape.boxWidth, cell.row * shape.boxHeight, shape.boxWidth, shape.boxHeight));
        }
}

void layFull(QPainter& p, std::string_view sheet)
{
    layHexes(p, hugeSheet(sheet), [](int c, int r) { return areaTileCell(63, c, r); });
}

// A line through the picture's middle hexes, north-west to south-east.
void layLine(QPainter& p, std::string_view sheet)
{
    layHexes(p, hugeSheet(sheet), [](int c, int r) {
        // The hexes on the diagonal through (0, 1) and (1, 1).
        if ((c == 0 && r == 1) || (c == 1 && r == 1))
            return edgeTileCell(0x20 | 0x04);
        if (c == -1 && r == 0)
            return edgeTileCell(0x04);
        if (c == 2 && r == 2)
            return edgeTileCell(0x20);
        return TileCell{-1, -1};
    });
}

// Overlays fade out toward the picture's edges, so they sit on any base.
void fadeEdges(QImage& image)
{
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QRadialGradient g(QPointF(image.width() / 2.0, image.height() / 2.0), image.width() * 0.62);
    g.setColorAt(0.0, QColor(0, 0, 0, 255));
    g.setColorAt(0.7, QColor(0, 0, 0, 255));
    g.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(image.rect(), g);
}

struct Picture {
    std::string_view name;
    std::string_view sheet;
    bool base;
    bool line;
};

constexpr Picture kPictures[] = {
    {"bk_open", "", true, false},
    {"bk_arid", "tiles_arid", true, false},
    {"bk_sandy", "tiles_sandy", true, false},
    {"bk_sandy_rough", "tiles_r_sandy", true, false},
    {"bk_badlands", "tiles_badlands", true, false},
    {"bk_hills", "tiles_hills", true, false},
    {"bk_mountains", "tiles_mountainous", true, false},
    {"bk_mountains_impassable", "tiles_impassable", true, false},
    {"bk_marsh", "tiles_marsh", true, false},
    {"bk_marsh_flooded", "tiles_floodedmarsh", true, false},
    {"bk_water_shallow", "tiles_s_water", true, false},
    {"bk_water_deep", "tiles_d_water", true, false},
    {"bk_cultivated", "tiles_l_cultivated", false, false},
    {"bk_urban_light", "tiles_l_urban", false, false},
    {"bk_urban_heavy", "tiles_h_urban", false, false},
    {"bk_urban_light_ruin", "tiles_rl_urban", false, false},
    {"bk_urban_heavy_ruin", "tiles_rh_urban", false, false},
    {"bk_forest_c", "tiles_c_forest", false, false},
    {"bk_forest_d", "tiles_d_forest", false, false},
    {"bk_forest_m", "tiles_m_forest", false, false},
    {"bk_forest_t", "tiles_t_forest", false, false},
    {"bk_river", "tiles_major_river", false, true},
    {"bk_road", "tiles_road", false, true},
    {"bk_road_improved", "tiles_improvedroad", false, true},
    {"bk_railroad", "tiles_railroad", false, true},
};

void drawInfoOutline(ArtSheet& sheet)
{
    const HexShape shape = hexShapeFor(kHuge);
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF at(15, 14);
    const QPainterPath inner = hexPath(shape, at);
    // The outer edge: the hex grown by the frame's width.
    QPainterPath outer;
    const HexPoint c = hexCentre(shape);
    const QPointF centre = at + QPointF(c.x, c.y);
    for (int k = 0; k <= 6; ++k) {
        const QPointF v = at + QPointF(shape.corners[k % 6][0], shape.corners[k % 6][1]);
        const QPointF d = v - centre;
        const QPointF o = v + d * (13.0 / std::hypot(d.x(), d.y()));
        k == 0 ? outer.moveTo(o) : outer.lineTo(o);
    }
    const QPainterPath frame = outer.subtracted(inner);
    QLinearGradient g(QPointF(0, 0), QPointF(sheet.image.width(), sheet.image.height()));
    g.setColorAt(0, toColor(rgb(0xD8C89A)));
    g.setColorAt(0.5, toColor(rgb(0xA88A50)));
    g.setColorAt(1, toColor(rgb(0x5A4626)));
    p.setPen(QPen(toColor(rgb(0x3A2E1C)), 1.2));
    p.setBrush(g);
    p.drawPath(frame);
    // An inner lip, lit from the north-west on its far side.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(toColor(rgb(0x2E2416), 0.8f), 2));
    p.drawPath(inner);
}

}  // namespace

void drawTerrainPicture(ArtSheet& sheet)
{
    if (sheet.layout.baseName == "h_TerrainInfoOutline") {
        drawInfoOutline(sheet);
        return;
    }
    for (const Picture& picture : kPictures) {
        if (picture.name != sheet.layout.baseName)
            continue;
        QPainter p(&sheet.image);
        if (picture.base) {
            layHexes(p, hugeSheet("tiles_misc"), [](int c, int r) { return areaTileCell(63, c, r); });
            if (!picture.sheet.empty())
                layFull(p, picture.sheet);
            return;
        }
        QImage overlay(sheet.image.size(), QImage::Format_ARGB32_Premultiplied);
        overlay.fill(Qt::transparent);
        {
            QPainter o(&overlay);
            picture.line ? layLine(o, picture.sheet) : layFull(o, picture.sheet);
        }
        fadeEdges(overlay);
        p.drawImage(0, 0, overlay);
        return;
    }
    throw ArtError(sheet.fileName + ": no terrain picture");
}
