// Outlines for the small pictures (button faces, unit views, cursors): strokes made solid,
// polygons, arrowheads, and the pictures themselves by key.
#pragma once

#include <QPainterPath>

#include <initializer_list>
#include <optional>
#include <string_view>

// The area `width` wide round an open or closed path.
QPainterPath stroked(const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::RoundCap);
QPainterPath polygon(std::initializer_list<QPointF> points);
// A triangle pointing along `angle` (0 right, 90 down), centred on `c`.
QPainterPath triangle(QPointF c, double angle, double size = 11);
QPainterPath line(QPointF a, QPointF b);
// Open lines kept as separate strokes (a union of open paths would drop them).
QPainterPath lines(std::initializer_list<QPainterPath> parts);
// A flat-topped hexagon, `r` to the corners.
QPainterPath hexOutline(QPointF c, double r);

// The picture of `key` in a 50-unit box (empty for the empty plate); a key without a drawing
// stops the build.
QPainterPath iconPath(std::string_view key);
// The pictures of the game's own things (units, panels, briefings, tracks); none for another key.
std::optional<QPainterPath> gamePicture(std::string_view key);
