// World transforms of a drawing context: an affine map in GDI's XFORM layout.
#pragma once

#include "platform/geometry.h"

namespace platform {

// x' = x * m11 + y * m21 + dx;  y' = x * m12 + y * m22 + dy.
struct Transform {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    static Transform identity() { return {}; }
    static Transform translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static Transform scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // A turn by the angle in degrees as GDI's world transform takes it (eM11 = cos, eM12 = sin,
    // eM21 = -sin, eM22 = cos); -90 turns text drawn along x to run upwards on the screen.
    static Transform rotation(double degrees);
    // Scaling by s about (cx, cy): that point stays where it is.
    static Transform scalingAbout(double cx, double cy, double s);

    // This transform followed by next (GDI's CombineTransform(this, next)).
    Transform then(const Transform& next) const;

    bool isIdentity() const;
    // No rotation or shear: rectangles stay rectangles.
    bool isAxisAligned() const { return m12 == 0 && m21 == 0; }

    void map(double x, double y, double& ox, double& oy) const
    {
        ox = x * m11 + y * m21 + dx;
        oy = x * m12 + y * m22 + dy;
    }
    Point map(Point p) const;
    // The device rectangle of a logical one under an axis-aligned transform (edges rounded).
    Rect mapRect(const Rect& r) const;

    friend bool operator==(const Transform&, const Transform&) = default;
};

}  // namespace platform
