// Equipment icons: a side view of each named equipment facing left, light khaki-grey with a dark
// outline, so it reads on the dark panels and on paper-coloured lists.
#include <QPainter>

#include <cmath>

#include "art_families.h"
#include "equipment_models.h"
#include "graphics/unit_art_layouts.h"
#include "model_render.h"
#include "unit_art_names.h"

namespace {

constexpr Rgb kSilhouette = rgb(0xC8C2A8);
constexpr Rgb kOutline = rgb(0x24221E);

// A side view fitted inside the cell less its one-pixel margin and the outline's pixel.
QImage sideView(const EquipmentModel& model, QSize cell)
{
    ModelView view{M_PI, 0.0, 1.0, {0, 0}};
    const QRectF unit = modelBounds(model, view);
    // Two pixels each side for the margin and the outline, one more for rounding the place.
    const double room = cell.width() - 5.0, height = cell.height() - 5.0;
    view.scale = std::min({room / unit.width(), height / unit.height(), 5.0});
    const QRectF placed = modelBounds(model, view);
    // Centred across, standing on the bottom of the room.
    view.origin = QPointF(std::round(cell.width() / 2.0 - placed.center().x()), std::floor(cell.height() - 2.0 - placed.bottom()));
    QImage image(cell, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    paintModel(image, model, view, [](PartRole role, float) {
        return role == PartRole::Dark || role == PartRole::Gun ? lighten(kSilhouette, -0.12f) : kSilhouette;
    });
    outlineDrawn(image, kOutline);
    return image;
}

}  // namespace

void drawEquipmentSheet(ArtSheet& sheet)
{
    const std::vector<std::string>& names = equipmentIconNameList();
    const QSize cell(sheet.geometry.cell.width, sheet.geometry.cell.height);
    QPainter p(&sheet.image);
    for (int n = 0; n < int(names.size()); ++n) {
        const QRect box = sheet.cell(n / kEquipmentSheetRows, n % kEquipmentSheetRows);
        const ModelClass c = modelClassOf(names[n]);
        EquipmentModel model = buildModel(c, hashMix(nameSeed(names[n]), std::uint32_t(n)));
        if (c == ModelClass::Crate)  // a spare slot: the crate alone, without its carrier
            model.parts = {{-1.2f, 1.2f, -0.8f, 0.8f, 0.0f, 1.2f, PartRole::Wood}, {-1.1f, 1.1f, -0.82f, 0.82f, 0.55f, 0.65f, PartRole::Dark}};
        p.drawImage(box.topLeft(), sideView(model, cell));
    }
}
