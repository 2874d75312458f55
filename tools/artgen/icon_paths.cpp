// Outline helpers for the small pictures.
#include "icon_paths.h"

#include <QPainterPathStroker>

#include <cmath>

QPainterPath stroked(const QPainterPath& path, double width, Qt::PenCapStyle cap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

// A triangle pointing along `angle` (0 right, 90 down), centred on `c`.
QPainterPath triangle(QPointF c, double angle, double size)
{
    const double a = angle * M_PI / 180;
    const QPointF d(std::cos(a), std::sin(a)), n(-d.y(), d.x());
    return polygon({c + d * size, c - d * size * 0.6 + n * size, c - d * size * 0.6 - n * size});
}

QPainterPath line(QPointF a, QPointF b)
{
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

// Open lines kept as separate strokes (a union of open paths would drop them).
QPainterPath lines(std::initializer_list<QPainterPath> parts)
{
    QPainterPath path;
    for (const QPainterPath& part : parts)
        path.addPath(part);
    return path;
}

QPainterPath hexOutline(QPointF c, double r)
{
    QPainterPath path;
    for (int k = 0; k < 6; ++k) {
        const QPointF p = c + QPointF(r * std::cos(k * M_PI / 3), r * std::sin(k * M_PI / 3));
        k == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}
