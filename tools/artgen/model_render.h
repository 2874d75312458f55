// Drawing the block models: boxes turned to a facing, seen from the south at a slant (0 for a
// plain side view), lit from the north-west, nearer boxes over farther ones.
#pragma once

#include <QImage>
#include <QRectF>

#include <functional>

#include "art_canvas.h"
#include "equipment_models.h"

struct ModelView {
    double facing;     // radians: the direction the model's front points, 0 east, pi/2 north
    double elevation;  // radians above the horizon
    double scale;      // pixels per model unit
    QPointF origin;    // where the model's ground centre lands
};

// The pixels a model covers in a view, before the outline.
QRectF modelBounds(const EquipmentModel& model, const ModelView& view);
// Paints the model's faces into `image` without antialiasing; `colour(role, light)` gives the
// colour of a face of a role lit by `light` (0 … 1).
void paintModel(QImage& image, const EquipmentModel& model, const ModelView& view,
                const std::function<Rgb(PartRole, float)>& colour);
// A one-pixel outline of `ink` round everything drawn (every clear pixel next to a drawn one).
void outlineDrawn(QImage& image, Rgb ink);
