// Inside the platform layer only: the state behind a DrawContext and toolkit painters over it.
#pragma once

#include "platform/draw_context.h"

#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <optional>
#include <vector>

namespace platform {

struct DrawContext::Impl {
    Surface* target = nullptr;
    ColorRef textColor = rgb(0, 0, 0);
    ColorRef backgroundColor = rgb(255, 255, 255);
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    StretchMode stretchMode = StretchMode::BlackOnWhite;
    Point brushOrigin;
    Pen pen;
    Brush brush;
    Font font;
    int charExtra = 0;
    std::optional<Region> clip;
    Transform transform;
    Point position;
    bool recordingPath = false;
    std::vector<std::vector<Point>> path;  // subpaths in logical coordinates
};

inline QColor qtColor(ColorRef c) { return QColor(getR(c), getG(c), getB(c)); }

inline QTransform qtTransform(const Transform& t) { return QTransform(t.m11, t.m12, t.m21, t.m22, t.dx, t.dy); }

// The device pixels drawing on the context may touch, as a toolkit region.
QRegion effectiveQtClip(const DrawContext& dc);
// The same pixels when they form one rectangle (or none): true with it in `out`, without building
// a region; false for a clip of several rectangles.
bool effectiveClipRect(const DrawContext& dc, Rect& out);

// Opens a painter on a colour target with the clip and world transform applied and aliased
// drawing; false when there is nothing to paint on (no target, a mask, or an empty clip).
bool beginPainter(const DrawContext& dc, QPainter& painter);

}  // namespace platform
