// The 3d figures: every 3d picture name as a small painted model in six facings (north,
// north-east, south-east, south, south-west, north-west) and four camouflage tints, on the BMP's
// white; and the slanted base plates of the colour groups.
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "art_families.h"
#include "equipment_models.h"
#include "graphics/counter_colours.h"
#include "graphics/unit_art_layouts.h"
#include "model_render.h"
#include "unit_art_names.h"

namespace {

constexpr Rgb kTints[kD3TintCount] = {rgb(0x7A7E80), rgb(0x5E6A3A), rgb(0xB49A6A), rgb(0xC8B048)};
constexpr Rgb kOutline = rgb(0x1E1E1C);
// Facings of the six frames as the direction the front points (0 east, counter-clockwise).
constexpr double kFacings[kD3FigureFrames] = {90, 30, -30, -90, -150, 150};
// The 3d views squash the ground to 42 / 101 of its width (the 3d Large hex box), as seen from
// about 25 degrees above the horizon; the figures are seen the same way.
const double kElevation = std::asin(42.0 / 101.0);

Rgb roleColour(PartRole role, float light, Rgb tint)
{
    Rgb base = tint;
    switch (role) {
    case PartRole::Body: break;
    case PartRole::Dark: base = rgb(0x3C3A36); break;
    case PartRole::Gun: base = lighten(tint, -0.3f); break;
    case PartRole::Canvas: base = mix(tint, rgb(0x8A8466), 0.5f); break;
    case PartRole::Skin: base = rgb(0xC09070); break;
    case PartRole::Cloth: base = lighten(tint, -0.2f); break;
    case PartRole::Wood: base = rgb(0x7A5A38); break;
    }
    // Lit faces up to a quarter lighter, shaded ones down to a third darker; never near white.
    const Rgb c = lighten(base, -0.35f + 0.6f * light);
    return {std::min(c.r, 238.0f), std::min(c.g, 238.0f), std::min(c.b, 238.0f)};
}

// A fine grain over the painted faces (a few per cent of lightness), so they read as painted
// models rather than flat blocks; the same for every tint, so the tints stay alike.
void paintGrain(QImage& image, std::uint32_t seed)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            const float f = 1.0f + 0.07f * (unitFloat(hashMix(seed, std::uint32_t(x), std::uint32_t(y))) - 0.5f);
            const QRgb p = line[x];
            line[x] = toArgb({std::min(qRed(p) * f, 238.0f), std::min(qGreen(p) * f, 238.0f), std::min(qBlue(p) * f, 238.0f)});
        }
    }
}

ModelClass figureClass(int picture, const std::string& name)
{
    if (picture == 0)
        return ModelClass::TrackedApc;  // the generic vehicle every missing picture falls back to
    const ModelClass c = modelClassOf(name);
    // On the map a weapon is shown with its crew.
    if (c == ModelClass::Rifle || c == ModelClass::AssaultRifle || c == ModelClass::SubmachineGun)
        return ModelClass::Infantry;
    return c == ModelClass::MachineGun ? ModelClass::MachineGunTeam : c;
}

void drawFigure(ArtSheet& sheet, int picture, int tint)
{
    const std::string& name = d3PictureNameList().at(size_t(picture));
    EquipmentModel model = buildModel(figureClass(picture, name), hashMix(nameSeed(name), std::uint32_t(picture)));
    // Turned about the middle of its footprint, so a long gun does not push the model off centre.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const ModelPart& p : model.parts) {
        x0 = std::min(x0, p.x0), x1 = std::max(x1, p.x1), y0 = std::min(y0, p.y0), y1 = std::max(y1, p.y1);
    }
    for (ModelPart& p : model.parts) {
        p.x0 -= (x0 + x1) / 2, p.x1 -= (x0 + x1) / 2, p.y0 -= (y0 + y1) / 2, p.y1 -= (y0 + y1) / 2;
    }
    // One scale for all six frames, so the model keeps its size as it turns.
    double width = 0, height = 0, below = 0;
    for (double facing : kFacings) {
        const QRectF b = modelBounds(model, {facing * M_PI / 180, kElevation, 1.0, {0, 0}});
        width = std::max(width, 2 * std::max(std::abs(b.left()), std::abs(b.right())));
        height = std::max(height, b.height());
        below = std::max(below, b.bottom());
    }
    // Vehicles at one scale; people, guns and other small subjects drawn larger so they read.
    const double extent = std::max(x1 - x0, y1 - y0);
    const double scale = std::min({std::clamp(30.0 / extent, 4.6, 9.0), (kD3FigureFrame.width - 4) / width, (kD3FigureFrame.height - 6) / height});
    const double groundY = std::floor(kD3FigureFrame.height - 2.0 - below * scale);
    for (int frame = 0; frame < kD3FigureFrames; ++frame) {
        const QRect box = sheet.cell(frame, 0);
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        paintModel(image, model, {kFacings[frame] * M_PI / 180, kElevation, scale, {box.width() / 2.0, groundY}},
                   [&](PartRole role, float light) { return roleColour(role, light, kTints[tint]); });
        paintGrain(image, std::uint32_t(picture * 8 + frame));
        outlineDrawn(image, kOutline);
        QPainter p(&sheet.image);
        p.drawImage(box.topLeft(), image);
    }
}

// A slanted oval plate in the colours of the group's first scheme, lit from the north-west.
void drawBases(ArtSheet& sheet)
{
    const double s = sheet.geometry.cell.width / 56.0;
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int group = 0; group < sheet.layout.rows; ++group) {
        const CounterColourScheme& scheme = defaultCounterColourSchemes[size_t(group * kCounterColourVariants)];
        const Rgb face = rgb(scheme.inside), rim = rgb(scheme.outside);
        const QRectF cell = sheet.cell(0, group);
        p.save();
        p.translate(cell.topLeft());
        p.scale(s, s);
        const QRectF top(3, 6, 50, 18), side(3, 9, 50, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(toColor(lighten(rim, -0.35f)));
        p.drawEllipse(side);
        p.drawRect(QRectF(3, 15, 50, 3));
        QLinearGradient light(top.topLeft(), top.bottomRight());
        light.setColorAt(0, toColor(lighten(face, 0.25f)));
        light.setColorAt(1, toColor(lighten(face, -0.2f)));
        p.setBrush(light);
        p.setPen(QPen(toColor(rim), 1.5));
        p.drawEllipse(top);
        p.setPen(QPen(toColor(lighten(face, 0.45f), 0.8f), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawArc(top.adjusted(2, 1.5, -2, -1.5), 100 * 16, 110 * 16);
        p.restore();
    }
}

}  // namespace

void drawFigureSheet(ArtSheet& sheet)
{
    const std::string_view name = sheet.layout.baseName;
    if (name.ends_with("d3_bases")) {
        drawBases(sheet);
        return;
    }
    // A few hundred colours at most: with a colour table the 1,548 files take a third of the room.
    sheet.paletted = true;
    // "i" + five digits + tint letter.
    const int picture = std::stoi(std::string(name.substr(1, 5)));
    const size_t tint = kD3TintLetters.find(name.back());
    if (name.size() != 7 || picture >= kD3PictureCount || tint == std::string_view::npos)
        throw ArtError(sheet.fileName + ": not a 3d picture name");
    drawFigure(sheet, picture, int(tint));
}
