// The block model renderer.
#include "model_render.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Renders a model made of boxes by painting them from far to near, with no depth buffer. Corners
// are first turned by the view's facing, then projected without perspective; modelBounds and
// paintModel share these two steps, so the bounds match what is painted. In turned space x runs
// right, y away to the north and z up. outlineDrawn is a separate pass over finished pixels and
// belongs after painting.
struct Vec {
    double x, y, z;
};
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec turned(const ModelView& view, double x, double y, double z)
{
    const double c = std::cos(view.facing), s = std::sin(view.facing);
    return {x * c - y * s, x * s + y * c, z};
}

// Screen y grows downwards, hence the subtraction. At an elevation of 90 degrees only y moves a
// point up the picture, at 0 only its height does.
QPointF projected(const ModelView& view, Vec w)
{
    return {view.origin.x() + view.scale * w.x,
            view.origin.y() - view.scale * (w.y * std::sin(view.elevation) + w.z * std::cos(view.elevation))};
}

// Away from the viewer: north and down.
Vec depthAxis(const ModelView& view) { return {0, std::cos(view.elevation), -std::sin(view.elevation)}; }

}  // namespace

QRectF modelBounds(const EquipmentModel& model, const ModelView& view)
{
    QRectF bounds;
    for (const ModelPart& p : model.parts)
        for (double x : {p.x0, p.x1})
            for (double y : {p.y0, p.y1})
                for (double z : {p.z0, p.z1}) {
                    const QPointF s = projected(view, turned(view, x, y, z));
                    // QRectF::united ignores a null rectangle, so each corner gets a tiny size to
                    // make it count. A model without parts returns a null rectangle.
                    bounds = bounds.isNull() ? QRectF(s, QSizeF(0.001, 0.001)) : bounds.united(QRectF(s, QSizeF(0.001, 0.001)));
                }
    return bounds;
}

void paintModel(QImage& image, const EquipmentModel& model, const ModelView& view,
                const std::function<Rgb(PartRole, float)>& colour)
{
    const Vec depth = depthAxis(view);
    const double lightLength = std::sqrt(1.0 + 1.0 + 2.25);
    // Scaled to unit length, so `lit` is the cosine between face and light; a top face gets 1.5 /
    // 2.06, about 0.73, whatever the facing.
    const Vec light{-1.0 / lightLength, 1.0 / lightLength, 1.5 / lightLength};  // from the north-west, above
    std::vector<std::pair<double, const ModelPart*>> order;
    for (const ModelPart& p : model.parts) {
        const Vec c = turned(view, (p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2, (p.z0 + p.z1) / 2);
        // The key rises towards the viewer, so an ascending sort puts the farthest box first. The
        // small z0 term lets the higher of two equally deep boxes be painted later.
        order.push_back({-dot(c, depth) + 0.001 * p.z0, &p});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    for (const auto& [key, part] : order) {
        const ModelPart& p = *part;
        // The six faces: normal in model space and four corners.
        struct Face {
            Vec normal;
            std::array<Vec, 4> corners;
        };
        // Corners go round the face in order so the polygon doesn't cross itself. The normals
        // point outwards only while x0 <= x1, and likewise for y and z.
        const Face faces[6] = {
            {{1, 0, 0}, {{{p.x1, p.y0, p.z0}, {p.x1, p.y1, p.z0}, {p.x1, p.y1, p.z1}, {p.x1, p.y0, p.z1}}}},
            {{-1, 0, 0}, {{{p.x0, p.y0, p.z0}, {p.x0, p.y1, p.z0}, {p.x0, p.y1, p.z1}, {p.x0, p.y0, p.z1}}}},
            {{0, 1, 0}, {{{p.x0, p.y1, p.z0}, {p.x1, p.y1, p.z0}, {p.x1, p.y1, p.z1}, {p.x0, p.y1, p.z1}}}},
            {{0, -1, 0}, {{{p.x0, p.y0, p.z0}, {p.x1, p.y0, p.z0}, {p.x1, p.y0, p.z1}, {p.x0, p.y0, p.z1}}}},
            {{0, 0, 1}, {{{p.x0, p.y0, p.z1}, {p.x1, p.y0, p.z1}, {p.x1, p.y1, p.z1}, {p.x0, p.y1, p.z1}}}},
            {{0, 0, -1}, {{{p.x0, p.y0, p.z0}, {p.x1, p.y0, p.z0}, {p.x1, p.y1, p.z0}, {p.x0, p.y1, p.z0}}}},
        };
        for (const Face& f : faces) {
            const Vec n = turned(view, f.normal.x, f.normal.y, f.normal.z);
            if (dot(n, depth) >= -1e-6)
                continue;  // facing away, or edge on
            QPolygonF polygon;
            for (const Vec& corner : f.corners)
                polygon << projected(view, turned(view, corner.x, corner.y, corner.z));
            const float lit = float(std::max(0.0, dot(n, light)));
            painter.setBrush(toColor(colour(p.role, lit)));
            painter.drawPolygon(polygon);
        }
    }
}

void outlineDrawn(QImage& image, Rgb ink)
{
    // Neighbours are tested on a copy; otherwise freshly inked pixels would count as drawn and the
    // outline would spread across the picture.
    const QImage before = image.copy();
    const QRgb outline = toArgb(ink);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(before.pixel(x, y)) >= 128)
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = (dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() &&
                           qAlpha(before.pixel(nx, ny)) >= 128;
                }
            if (near)
                image.setPixel(x, y, outline);
        }
}
